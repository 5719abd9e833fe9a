/*
 * Turns an admission's laboratory results into a table with examinations down and days across, and
 * prints the tabular reports. Load_Results runs two procedures, BuildLabTable arranges their
 * records as plain cells and widths, and PaintLabTable copies those to a grid. The arranging
 * compares each record only with the one before, so it relies on records that arrive grouped by
 * section and examination. PrintLabTabular does not use that table: it passes the chart's header
 * values to a report or a selection dialog.
 */
#include "results/LaboratoryTabular.h"

#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "mainwindow/frmReport.h"
#include "reports/modReports.h"
#include "results/frmSelectLabExam.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QLineEdit>

using core::TrimBlanks;

namespace results {

namespace {

const QString kDayFormat = QStringLiteral("mm/dd/yy");

QString fieldText(const core::Recordset &r, const char *name)
{
    return r.Fields(QString::fromLatin1(name)).text();
}

// A result's day as the day headers read; a result without a date has none.
QString dayText(const core::Field &date)
{
    // The result is matched with the day headings as text, so both have to be made with the same
    // format.
    return date.isNull() ? QString() : legacy::FormatDate(date.toDateTime(), kDayFormat);
}

} // namespace

QColor LabTableBackColor()
{
    return QColor(255, 192, 192);
}

LabTable BuildLabTable(core::Recordset &dayRange, core::Recordset &results)
{
    // Without a day range the count stays 0 and the table has just the name, normal value and code
    // columns.
    int days = 0;
    QDateTime start;
    if (!dayRange.EOF_()) {
        days = dayRange.Fields(QStringLiteral("maxcol")).toInt();
        const core::Field s = dayRange.Fields(QStringLiteral("StartDate"));
        if (!s.isNull())
            start = s.toDateTime();
    }
    // Columns 0 and 1 hold the name and the normal value, the days follow from column 2, and the
    // code comes last. With 4 days they are columns 2 to 5, the code is in 6 and there are 7
    // columns.
    const int idCol = days + 2;

    LabTable t;
    t.cols = days + 3;
    t.widths = QVector<int>(t.cols, 0);
    t.widths[0] = 3500;
    t.widths[1] = 2000;
    const QStringList emptyRow = QVector<QString>(t.cols).toList();
    t.cells << emptyRow;
    if (results.EOF_()) {
        // Makes three empty rows in all, so that the page can read row 2 to find out whether there
        // is an examination.
        t.cells << emptyRow << emptyRow;
    } else {
        for (int c = 2; c <= days + 1; ++c)
            t.widths[c] = 800;
        // A start that reads "01/01/00" counts as no date and leaves the day headings empty.
        // Otherwise column 2 is the start day and column 5 is three days later.
        if (start.isValid() && legacy::FormatDate(start, kDayFormat) != QLatin1String("01/01/00"))
            for (int c = 2; c <= days + 1; ++c)
                t.cells[0][c] = legacy::FormatDate(start.addDays(c - 2), kDayFormat);
        t.cells[0][0] = QStringLiteral("             EXAMINATION");
        t.cells[0][1] = QStringLiteral("NORMAL VALUES");

        QString section;
        QString exam;          // the examination of the current examination row
        int examRow = -1;      // none yet in this section
        bool first = true;
        for (results.MoveFirst(); !results.EOF_(); results.MoveNext()) {
            const QString rowSection = TrimBlanks(fieldText(results, "Section"));
            // The flag is needed for a first record with an empty section name: it equals the
            // initial value of section and would otherwise start no section row.
            if (first || rowSection != section) {
                first = false;
                section = rowSection;
                t.cells << emptyRow;
                t.cells.last()[0] = rowSection;
                // Makes the next record open a new row even if its examination has the same name
                // as the last one of the section before.
                examRow = -1;
                t.coloured = true;
            }
            const QString rowExam = fieldText(results, "Exam");
            const QString day = dayText(results.Fields(QStringLiteral("Resultdate")));
            const QString result = TrimBlanks(fieldText(results, "result"));
            if (examRow >= 0 && rowExam == exam) {
                QStringList &cells = t.cells[examRow];
                cells[0] = QLatin1Char(' ') + rowExam;
                // A repeated examination overwrites the normal value, so the last record's value
                // is the one that stays.
                cells[1] = TrimBlanks(fieldText(results, "NormalValue"));
                for (int c = 2; c <= days + 1; ++c) {
                    // The empty test matters when the headings are empty too: an undated result
                    // would match every one of them. A day that matches no heading puts its result
                    // in no column.
                    if (day.isEmpty() || t.cells[0][c] != day)
                        continue;
                    // Results of one day are joined in order of arrival: "5.1" followed by "5.4"
                    // reads "5.1, 5.4".
                    cells[c] = cells[c].isEmpty() ? result : TrimBlanks(cells[c]) + QStringLiteral(", ") + result;
                }
            } else {
                t.cells << emptyRow;
                // An index is kept, not a reference, because appending further rows can move the
                // cells in memory.
                examRow = int(t.cells.size()) - 1;
                exam = rowExam;
                QStringList &cells = t.cells[examRow];
                cells[0] = QLatin1Char(' ') + rowExam;
                cells[1] = fieldText(results, "NormalValue");
                // Written once, when the row is made; the page later reads it from the last column
                // to open the graph.
                cells[idCol] = fieldText(results, "LabExamID");
                for (int c = 2; c <= days + 1; ++c)
                    if (!day.isEmpty() && t.cells[0][c] == day)
                        cells[c] = result;
            }
        }
    }
    t.rows = int(t.cells.size());

    // Days without any result, and the code column, take no room.
    for (int c = 2; c <= idCol; ++c) {
        // The search starts below the heading, whose day text does not count as a result.
        bool empty = true;
        for (int r = 1; r < t.rows && empty; ++r)
            empty = TrimBlanks(t.cells[r][c]).isEmpty();
        if (empty)
            t.widths[c] = 0;
    }
    return t;
}

void PaintLabTable(const LabTable &table, ui::FlexGrid &grid)
{
    grid.setRedraw(false);
    grid.Clear();
    // Dropping to one row first discards the previous table's rows before the column count
    // changes; the full row count is set last.
    grid.setRows(1);
    grid.setCols(table.cols);
    grid.setFixedCols(2);
    grid.setRows(table.rows);
    for (int c = 0; c < table.cols; ++c)
        grid.setColWidth(c, table.widths[c]);
    const QColor back = LabTableBackColor();
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            // Empty cells need no write, as the grid has just been cleared.
            if (!table.cells[r][c].isEmpty())
                grid.setTextMatrix(r, c, table.cells[r][c]);
            // The heading row and the two fixed columns keep their own colours, and a table
            // without results is not coloured at all.
            if (table.coloured && r > 0 && c >= 2)
                grid.setCellBackColor(r, c, back);
        }
    }
    grid.setRedraw(true);
}

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid *grid)
{
    core::Connection &db = core::Db();
    // Both procedures get the same trimmed number: the first gives the day count and start date,
    // the second the results themselves.
    const QString admission = TrimBlanks(m_admissionNumber);
    core::Recordset dayRange = db.OpenProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {admission});
    core::Recordset results =
        db.OpenProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {admission});
    PaintLabTable(BuildLabTable(dayRange, results), *grid);
}

QString LabTabularReportPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\LabResultPrinting-Tabular.RPT");
}

void PrintLabTabular(frmFinal &chart)
{
    try {
        const QString hospNo = TrimBlanks(chart.txtPno->text());
        const QString name = TrimBlanks(chart.txtPatient->text());
        const QString sex = TrimBlanks(chart.txtSex->text());
        const QString age = TrimBlanks(chart.txtAge->text());
        const QString doctor = TrimBlanks(chart.txtDoctor2->text());
        const QString bloodType = TrimBlanks(chart.txtBloodType->text());
        // Values go by position: the three empty strings hold places 6 to 8 so that the blood type
        // stays ninth.
        const QVariantList values = {hospNo, name, sex, age, doctor, QString(), QString(), QString(), bloodType};
        // Without the historical format the report is shown at once and no dates are asked for.
        if (!core::Parameters().HistoricalUseLabFormat()) {
            modGlobals::OpenReport(QCoreApplication::applicationDirPath()
                                       + QStringLiteral("\\Reports\\LabResultPrinting-Tabular.rpt"),
                                   values);
            modGlobals::ShowReport(false, QStringLiteral("LABORATORY Result"), false, false);
            return;
        }
        frmReport::Ask(QStringLiteral("Enter Report Date for Historical Laboratory Result"));
        // The dialog's answer is read from the two shared dates, and either one being empty ends
        // the print without a message.
        if (core::ReportDateFrom.isEmpty() || core::ReportDateTo.isEmpty())
            return;
        // With selection on, the dialog takes over the job: it gets the patient and dates before
        // exec, which blocks until it closes, and no report is opened here afterwards.
        if (core::Parameters().LabTabularSelection()) {
            frmSelectLabExam pick(&chart);
            pick.setHospNo(hospNo);
            pick.setPName(name);
            pick.setSex(sex);
            pick.setAge(age);
            pick.setDoctor(doctor);
            pick.setBloodType(bloodType);
            pick.setStartDate(core::ReportDateFrom);
            pick.setEndDate(core::ReportDateTo);
            pick.exec();
            return;
        }
        modGlobals::OpenReport(LabTabularReportPath(), values);
        const QVariantList range = {hospNo, core::ReportDateFrom, core::ReportDateTo};
        // Subreports are named without their parent, so they have to come after OpenReport and
        // before ShowReport. Both take the hospital number and the dates in place of the main
        // report's values.
        modGlobals::OpenSubreport(QStringLiteral("Historical1.rpt"), range);
        modGlobals::OpenSubreport(QStringLiteral("Historical2.rpt"), range);
        modGlobals::ShowReport(false, QStringLiteral("LABORATORY Tabular Result"), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace results
