#pragma once
// The heart station page of the chart's results (tab 4 of tabSSTab2): the
// admission's heart-station examinations with results, a clicked row's
// details, Refresh, View (the row printed by its form type letter, or a
// package's members one by one) and the double-click that writes an ECG or
// pulmonary report row. Built the first time a chart uses it; the patient
// comes from the chart's header.

#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class frmFinal;

namespace ui {
class FlexGrid;
}

namespace results {

struct HeartPrintSource;

class HeartResults : public QObject {
    Q_OBJECT
public:
    // The page of this chart, built on first use.
    static HeartResults *For(frmFinal &chart);

    // Refills the list for the chart's admission and empties the value
    // labels. Errors reach the caller.
    void Get_HeartResults();
    // The clicked row's details; View enabled.
    void ListClick();
    // cmdExitResultE: 1 Refresh, 2 View. Errors are reported; after one
    // View keeps its state.
    void ButtonClick(int index);
    // Prints every member of a package request by its letter. Errors are
    // reported here and end the walk.
    void PrintHeartStationResult(const QString &admission, const QString &requestNumber);
    // The ECG ("E") or pulmonary ("R") report row of the current row, by the
    // kind in its ninth column; any other kind does nothing. Errors are reported.
    void ListDoubleClick();

    ui::FlexGrid *mshflexHeart = nullptr;
    QGroupBox *fraHeart = nullptr;
    QLabel *lblHEart[12] = {};
    QPushButton *cmdExitResultE[3] = {};  // 1 Refresh, 2 View

private:
    explicit HeartResults(frmFinal &chart);
    void build();
    void view();
    void writeReportRow();
    HeartPrintSource source(const QString &requestNumber) const;

    frmFinal &m_chart;
};

} // namespace results
