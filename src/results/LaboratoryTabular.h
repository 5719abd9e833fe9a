#pragma once
// The laboratory results of an admission as one table: a row per examination
// under its section's title row, a column per calendar day from the first to
// the last result date. The table is built as plain data from the two
// recordsets of the database, then painted on the chart's grid.
//
// Also the chart's "Print Tabular Format": the plain print, or by station
// setting the historical print of a date range, for all examinations or for
// one picked in frmSelectLabExam.

#include "core/Database.h"

#include <QColor>

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class frmFinal;

namespace ui {
class FlexGrid;
}

namespace results {

struct LabTable {
    int rows = 0;
    int cols = 0;
    QVector<QStringList> cells;  // [row][col]; row 0 holds the headers
    QVector<int> widths;         // twips, per column
    bool coloured = false;       // the non-fixed cells take LabTableBackColor()
    QString text(int row, int col) const { return cells.at(row).at(col); }
};

QColor LabTableBackColor();

// dayRange: STATION..sp_Nurse_GetPatient_LabResult_MaxCol's recordset
// (maxcol, StartDate; empty without results). results: the rows of
// STATION..sp_Nurse_GetPatient_LabResult_NormalValues in their order.
LabTable BuildLabTable(core::Recordset &dayRange, core::Recordset &results);

// Clears the grid and shows the table, painting switched off meanwhile.
void PaintLabTable(const LabTable &table, ui::FlexGrid &grid);

class clsLaboratoryTabularFormat {
public:
    // Kept for the callers; the table does not use it.
    QString LabExamID() const { return m_labExamID; }
    void setLabExamID(const QString &id) { m_labExamID = id; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString &admission) { m_admissionNumber = admission; }

    // Reads the admission's results and rebuilds the grid from scratch.
    // Database errors reach the caller; the grid is then left as it was.
    void Load_Results(ui::FlexGrid *grid);

private:
    QString m_labExamID;
    QString m_admissionNumber;
};

// The program's one table builder, made by the chart's laboratory page.
inline std::unique_ptr<clsLaboratoryTabularFormat> LabTabularFormat;

// The Click of the chart's cmdPrintTab: prints the laboratory results of the
// chart's patient. Errors are reported with ShowErrorMessage.
void PrintLabTabular(frmFinal &chart);

// The template of the three prints, as OpenReport takes it.
QString LabTabularReportPath();

} // namespace results
