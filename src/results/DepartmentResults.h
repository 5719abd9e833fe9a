#pragma once
// The rehabilitation medicine, nuclear, pulmonary and neurology pages of the
// chart's results (tabs 5 to 8 of tabSSTab2): each lists the admission's
// results of its department from a station procedure; a click shows the
// result's details; the pulmonary page prints ABG results and the neurology
// page EEG and EMG-NCV results. The chart's shell holds the pulmonary list,
// frame, headings and buttons; this class builds the rest of the four pages
// the first time a chart uses it, and reads the patient from the chart's
// header (txtId, txtPno). Nothing here writes to the database.

#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class frmFinal;

namespace ui {
class FlexGrid;
}

namespace results {

class DepartmentResults : public QObject {
    Q_OBJECT
public:
    // The pages of this chart, built on first use.
    static DepartmentResults *For(frmFinal &chart);

    // Refill a page's list for the chart's admission, emptying the page's
    // details first. Errors reach the caller; rows filled before stay.
    void Get_PTResults();
    void Get_NuclearResults();
    void Get_PulmoResults();
    void Get_NeuroResults();

    // A click on a list: the current row's details (the neurology list
    // enables View instead).
    void PTClick();
    void NuclearClick();
    void PulmoClick();
    void NeuroClick();

    // The button arrays cmdNuclear, cmdPulmo and cmdNeuro: 0 "Refresh"
    // reloads; cmdPulmo(2) and cmdNeuro(1) "View" print the current row.
    // Errors are reported.
    void NuclearButton(int index);
    void PulmoButton(int index);
    void NeuroButton(int index);
    // The prints themselves; errors reach the caller.
    void PulmoView();
    void NeuroView();

    ui::FlexGrid *mshflexPT = nullptr;
    QGroupBox *fraPT[3] = {};
    QPlainTextEdit *txtPT[3] = {};

    ui::FlexGrid *mshflexNuclear = nullptr;
    QLabel *lblNuclearInfo[10] = {};
    QGroupBox *fraInterpretation = nullptr;
    QPlainTextEdit *txtNucInterp = nullptr;
    QPushButton *cmdNuclear[1] = {};

    QLabel *lblPulmoInfo[10] = {};
    QPlainTextEdit *txtPulmoInterpretation = nullptr;

    ui::FlexGrid *mshflexNeuro = nullptr;
    QPushButton *cmdNeuro[2] = {};

private:
    explicit DepartmentResults(frmFinal &chart);
    void buildRehabilitation();
    void buildNuclear();
    void buildPulmonary();
    void buildNeurology();
    // Shows the row's details in labels 5 to 9 and the box (nuclear, pulmonary).
    void showExamDetails(const ui::FlexGrid &grid, QLabel *const *labels, QPlainTextEdit *box);

    frmFinal &m_chart;
};

} // namespace results
