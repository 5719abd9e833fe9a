/*
 * Prints a stored radiology result through a report that is fed from a print row in the database.
 * PrintRadiologyResult is the common path: it fetches the result, replaces the user's print row
 * for the admission on this workstation, commits, and then opens and shows the report. The chart
 * calls it with values it gathers itself, while the three auto-print functions go through
 * printFromGrid, which takes them from the current grid row and then marks the request. A constant
 * table of members supplies what differs between the sections.
 */
#include "results/RadiologyPrint.h"

#include "core/Database.h"
#include "core/LegacyValues.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace results {

namespace {

// The accessors below pick these rows by position, so reordering them changes what each accessor
// returns. Ultrasound stands before CT in the chart rows and after it in the auto-print rows, but
// kind stays 3 for ultrasound and 2 for CT in both.
const RadiologyPrintMember kMembers[6] = {
    {1, "X-RAY SECTION", "Xray Result", false, ""},
    {3, "ULTRASOUND SECTION", "ULTRASOUND Result", false, ""},
    {2, "C.T. SCAN SECTION", "CTSCAN Result", false, ""},
    {1, "X-RAY SECTION", "Xray Result", true, "XR"},
    {2, "CT-SCAN SECTION", "CT Result", true, "CT"},
    {3, "ULTRASOUND SECTION", "Ultrasound Result", true, "US"},
};

// A null field becomes an empty string, so the print row gets text for every column read this way.
QString fieldText(const core::Recordset &r, const char *name, bool trim)
{
    const core::Field f = r.Fields(QString::fromLatin1(name));
    const QString t = f.isNull() ? QString() : f.text();
    return trim ? core::TrimBlanks(t) : t;
}

void printFromGrid(const RadiologyPrintMember &member, ui::FlexGrid &grid)
{
    try {
        const int row = grid.Row();
        RadiologyPrintSource source;
        source.transactionNumber = core::TrimBlanks(grid.TextMatrix(row, 5));
        source.admission = core::TrimBlanks(grid.TextMatrix(row, 6));
        // Indexed by value number and giving the grid column: value 2 comes from column 7, value
        // 10 from column 8. Zero means no grid column; PrintRadiologyResult takes values 9 and 12
        // from the result row instead.
        static const int kColumn[15] = {0, 1, 7, 13, 2, 12, 10, 9, 6, 0, 8, 3, 0, 14, 11};
        for (int v = 1; v <= 14; ++v) {
            if (kColumn[v])
                source.values[v] = core::TrimBlanks(grid.TextMatrix(row, kColumn[v]));
        }
        source.values[11] = AutoPrintDateText(source.values[11]);
        PrintRadiologyResult(member, source, true);
        QApplication::restoreOverrideCursor();
        // Comes after the print because an exception above jumps to the handler and so leaves the
        // request unmarked.
        core::Db().ExecProc(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"),
                            {source.transactionNumber, QString::fromLatin1(member.department)});
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace

const RadiologyPrintMember &ChartXrayMember() { return kMembers[0]; }
const RadiologyPrintMember &ChartUltrasoundMember() { return kMembers[1]; }
const RadiologyPrintMember &ChartCTMember() { return kMembers[2]; }
const RadiologyPrintMember &AutoPrintXrayMember() { return kMembers[3]; }
const RadiologyPrintMember &AutoPrintCTMember() { return kMembers[4]; }
const RadiologyPrintMember &AutoPrintUltrasoundMember() { return kMembers[5]; }

namespace {
QDateTime readDate(const QString &text)
{
    const QString t = text.trimmed();
    const QLocale c = QLocale::c();
    QDateTime dt;
    // Each pattern must fit the whole text, and the first that does wins. "3/7/2024 14:05:00" has
    // no AM/PM and so falls through to the third pattern; "2024-03-07" fits only the last and
    // reads as midnight. If none fits, the invalid value of the last try is returned.
    for (const char *pattern : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm",
                                "M/d/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        dt = c.toDateTime(t, QString::fromLatin1(pattern));
        if (dt.isValid())
            break;
    }
    return dt;
}
} // namespace

QString AutoPrintDateText(const QString &text)
{
    const QDateTime dt = readDate(text);
    if (!dt.isValid())
        return text.trimmed();
    return legacy::FormatDate(dt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

bool ReadsAsDate(const QString &text)
{
    return readDate(text).isValid();
}

bool PrintRadiologyResult(const RadiologyPrintMember &member, const RadiologyPrintSource &source, bool trimResult)
{
    core::Connection &db = core::Db();
    const core::Recordset result = db.OpenProc(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                                               {source.transactionNumber, member.kind});
    if (result.EOF_())
        return false;
    const QString user = core::SessionUser().EmployeeCode;
    const QString xrayNum = fieldText(result, "XrayNum", trimResult);
    // The order is the procedure's parameter order, so positions matter: the ninth is the x-ray
    // number and the twelfth the interpretation. RadCode is trimmed whatever trimResult says.
    const QVariantList values = {
        source.values[1], source.values[2], source.values[3], source.values[4], source.values[5],
        source.values[6], source.values[7], source.values[8], xrayNum, source.values[10], source.values[11],
        // The interpretation as the department stored it; the report reads the RTF.
        fieldText(result, "Interpretation", false), source.values[13], source.values[14],
        fieldText(result, "TelNum", trimResult), fieldText(result, "XrayNum", false),
        fieldText(result, "ControlNum", false), user, fieldText(result, "Radiologist2", trimResult),
        fieldText(result, "Remarks", trimResult), QStringLiteral(""), fieldText(result, "RadCode", true),
        fieldText(result, "Radiologist3", trimResult), fieldText(result, "Radiologist4", trimResult)};
    {
        // This workstation's previous row of the user and admission gives way.
        core::Transaction tx(db);
        // Delete and insert share one transaction, so the old row is not given up unless the new
        // one is written. The block ends before the report is opened, which therefore finds the
        // committed row.
        db.Execute(QStringLiteral("DELETE FROM radiology.tbradioresult WHERE hostname = station.host_name() "
                                  "AND userid = ?::code AND admnum = ?::code"),
                   {core::TrimBlanks(user), core::TrimBlanks(source.admission)});
        db.ExecProc(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), values);
        tx.commit();
    }
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\RadioResult.Rpt"),
                           {QString::fromLatin1(member.sectionTitle), core::TrimBlanks(modSettings::HospitalName),
                            core::TrimBlanks(modSettings::HospitalAddress), core::TrimBlanks(user),
                            core::TrimBlanks(source.admission)});
    modGlobals::ShowReport(false, QString::fromLatin1(member.caption), member.directPrint, false);
    return true;
}

void PrintXrayResult(ui::FlexGrid &grid)
{
    printFromGrid(AutoPrintXrayMember(), grid);
}

void PrintCTResult(ui::FlexGrid &grid)
{
    printFromGrid(AutoPrintCTMember(), grid);
}

void PrintUltrasoundResult(ui::FlexGrid &grid)
{
    printFromGrid(AutoPrintUltrasoundMember(), grid);
}

} // namespace results
