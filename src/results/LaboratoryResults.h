#pragma once
// The laboratory page of the chart's results (tab 3 of tabSSTab2): the
// admission's results as a list coloured by section, opened in the
// laboratory result viewer per charge slip or per examination, or as the
// table by examination and day, whose examination rows open their graph.
// Built the first time a chart uses it; the two forms share one place and
// one shows at a time.

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

class QPushButton;
class frmFinal;

namespace ui {
class FlexGrid;
}

namespace results {

// The colour of a section's cells: the name trimmed of blanks and compared
// exactly; none for a name not in the table.
std::optional<QColor> LabSectionColor(const QString &sectionName);

class LaboratoryResults : public QObject {
    Q_OBJECT
public:
    static LaboratoryResults *For(frmFinal &chart);

    // Refills the list and the table for the chart's admission; keeps the
    // form that is shown. Errors reach the caller.
    void LoadLabResults();
    // "Refresh": the load, its failure reported.
    void RefreshClick();
    // A click on the list: its row's charge slip remembered, both view buttons enabled.
    void ListClick();
    // "View Result Per Exam" (0) or "View Result Per ChargeSlip" (1): the
    // viewer for the remembered charge slip. A failure is reported.
    void ViewClick(int index);
    // "View Tabular Format" / "View Complete List".
    void TabularClick();
    // A click on the table: an examination row's graph, after the question.
    void TabularGridClick();

    ui::FlexGrid *mshflexLab = nullptr;
    ui::FlexGrid *mshflexLabTabular = nullptr;
    QPushButton *cmdPrintTab = nullptr;
    QPushButton *cmdTabular = nullptr;
    QPushButton *cmdLabView[2] = {};
    // The array has the one member 1, "Refresh".
    QPushButton *cmdExitResultL[2] = {};

    // The charge slip (column 6, trimmed) of the list row clicked last; a load keeps it.
    QString SelectedLabReference;

private:
    explicit LaboratoryResults(frmFinal &chart);
    void build();

    frmFinal &m_chart;
};

// The graph template, as OpenReport takes it.
QString LabGraphReportPath();

} // namespace results
