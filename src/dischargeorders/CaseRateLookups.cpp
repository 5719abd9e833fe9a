/*
 * Most functions here bind their codes into one SQL statement and pass it through FirstText or
 * AnyRow, which reduce the result to a text or a yes/no. Descriptions and package names then pass
 * through CaseRateText, which settles their letter case in one place; ids, units and amounts skip
 * it. The fee shares are worked out inside the SQL, so no arithmetic on them happens here. The
 * remaining functions serve the window itself: they total a grid column, filter keys, show a
 * message and fill the sub-description list. Nothing is kept between calls, so they may be called
 * in any order.
 */
#include "dischargeorders/CaseRateLookups.h"

#include "core/Database.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "corewindows/frmCustomMessage.h"
#include "ui/FlexGrid.h"

#include <QStringList>

#include <limits>

namespace modGlobals {

using core::Db;

namespace {

// The first row's only column as text ("" for Null or no row).
QString FirstText(const QString &statement, const QVariantList &values)
{
    const core::Recordset rs = Db().Open(statement, values);
    // The end-of-result test has to come before the field is read, since an empty result has no
    // row to read from.
    return rs.EOF_() ? QString() : rs.Fields(0).text();
}

bool AnyRow(const QString &statement, const QVariantList &values)
{
    return !Db().Open(statement, values).EOF_();
}

// The answer of a (U) look-up.
QString CaseRateText(const QString &text)
{
    return core::Parameters().DisableAutoUCaseHBPS() ? text : text.toUpper();
}

} // namespace

QString GetCaseRatePackageByICD(const QString &icdCode)
{
    return FirstText(QStringLiteral("SELECT packageid FROM medicare.tbmed_medicalcaserates WHERE icdcode = ? LIMIT 1"),
                     {icdCode});
}

bool IsValidICDCode(const QString &code)
{
    // The hospital's list first; an active case-rate row only when the list lacks the code.
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM build_file.tbicddiagmain WHERE code = ?) "
                       "OR EXISTS (SELECT 1 FROM medicare.tbmed_medicalcaserates WHERE icdcode = ? AND status = '1')"),
        {code, code});
    // A SELECT of EXISTS tests returns exactly one row, so the field is read without an
    // end-of-result test.
    return rs.Fields(0).toBool();
}

bool AllowsSecondCaseRate(const QString &packageID)
{
    // A Null isallowsecondcr fails the comparison, so such a package counts as not allowed.
    return AnyRow(QStringLiteral("SELECT 1 FROM medicare.tbmedpackage "
                                 "WHERE packageid = ? AND isallowsecondcr = 1 LIMIT 1"),
                  {packageID});
}

QString GetPackageName(const QString &packageID)
{
    return CaseRateText(FirstText(
        QStringLiteral("SELECT package FROM medicare.tbmedpackage WHERE packageid = ? LIMIT 1"), {packageID}));
}

QString GetCaseRateICDDescription(const QString &icdCode)
{
    return CaseRateText(FirstText(
        QStringLiteral("SELECT description FROM medicare.tbmed_medicalcaserates WHERE icdcode = ? LIMIT 1"),
        {icdCode}));
}

QString GetICDDescription(const QString &icdCode)
{
    return CaseRateText(FirstText(
        QStringLiteral("SELECT description FROM build_file.tbicddiagmain WHERE code = ? LIMIT 1"), {icdCode}));
}

// The left join keeps an RVS row that has no case-rate procedure. coalesce passes over Null only,
// so a procedure description stored as empty text still wins over the list's.
QString GetRVSDescription(const QString &rvsCode)
{
    // A code missing from the RVS list has no description, even as a case-rate procedure.
    return CaseRateText(FirstText(QStringLiteral("SELECT coalesce(p.description, r.description) "
                                                 "FROM medicare.tbmedrvs r "
                                                 "LEFT JOIN medicare.tbmed_procedures p ON p.rvscode = r.node_key "
                                                 "WHERE r.node_key = ? LIMIT 1"),
                                  {rvsCode}));
}

QString GetRVSUnit(const QString &rvsCode)
{
    return FirstText(QStringLiteral("SELECT unit FROM medicare.tbmedrvs WHERE node_key = ? LIMIT 1"), {rvsCode});
}

QString GetPackageIDByRVS(const QString &rvsCode)
{
    return FirstText(QStringLiteral("SELECT packageid FROM medicare.tbmed_procedures WHERE rvscode = ? LIMIT 1"),
                     {rvsCode});
}

QString GetProcedurePackageName(const QString &rvsCode)
{
    // For a code without a package the second statement still runs, with an empty package id.
    return GetPackageName(GetPackageIDByRVS(rvsCode));
}

// The shares are figured in the server's numeric and come back as text
// without trailing zeros, so 3500.0000 reads "3500" and nothing is rounded.
QString GetCaseRateAmount(const QString &packageID, qint16 caseRateOrder)
{
    // Any order other than 2 takes the ELSE branch, as does a second case rate whose percentage is
    // not 50. With amount 10000, PF 3000, caseratepercentage 50 and hcipercentage 35, order 1
    // gives "7000" and order 2 gives "3500".
    return FirstText(QStringLiteral("SELECT trim_scale(CASE "
                                    "WHEN ?::integer = 2 AND coalesce(caseratepercentage, 100) = 50 "
                                    "THEN coalesce(amount, 0) * (coalesce(hcipercentage, 100) / 100) "
                                    "ELSE coalesce(amount, 0) - coalesce(pf, 0) END)::text "
                                    "FROM medicare.tbmedpackage WHERE packageid = ? LIMIT 1"),
                     {int(caseRateOrder), packageID});
}

QString GetCaseRatePF(const QString &packageID, qint16 caseRateOrder)
{
    // The CASE condition must stay the same as in GetCaseRateAmount, or the two shares of one
    // package would follow different rules. With amount 10000, PF 3000 and pfpercentage 15 on a
    // package paid at half, order 1 gives "3000" and order 2 "1500".
    return FirstText(QStringLiteral("SELECT trim_scale(CASE "
                                    "WHEN ?::integer = 2 AND coalesce(caseratepercentage, 100) = 50 "
                                    "THEN coalesce(amount, 0) * (coalesce(pfpercentage, 100) / 100) "
                                    "ELSE coalesce(pf, 0) END)::text "
                                    "FROM medicare.tbmedpackage WHERE packageid = ? LIMIT 1"),
                     {int(caseRateOrder), packageID});
}

QString GetSavedICDDescription(const QString &icdCode, const QString &idNum)
{
    // The values are bound in the order of the placeholders, admission first, which is the reverse
    // of the parameter order.
    return CaseRateText(FirstText(
        QStringLiteral("SELECT icddescription FROM station.tbpxicdrvs WHERE idnum = ? AND icd = ? LIMIT 1"),
        {idNum, icdCode}));
}

QString GetSavedRVSDescription(const QString &rvsCode, const QString &idNum)
{
    return CaseRateText(FirstText(
        QStringLiteral("SELECT rvsdescription FROM station.tbpxicdrvs WHERE idnum = ? AND rvs = ? LIMIT 1"),
        {idNum, rvsCode}));
}

bool HasActualClaim(const QString &idNum)
{
    return AnyRow(QStringLiteral("SELECT 1 FROM medicare.tbmedactual WHERE idnum = ? LIMIT 1"), {idNum});
}

qint32 SumGridColumn2(const ui::FlexGrid &grid)
{
    core::Money total;
    try {
        for (int r = 1; r < grid.Rows(); ++r) {
            QString cell = grid.TextMatrix(r, 2);
            cell.remove(QLatin1Char(','));
            // Rounding inside the loop makes the result depend on each step: 2.50 and 2.50 give 2,
            // then 4.50 becomes 4, where rounding once at the end would give 5.
            total = (total + legacy::ValMoney(cell)).roundedToWhole();
        }
    } catch (const core::MoneyOutOfRange &) {
        // Turned into the same error as the 32-bit check below, so callers meet one kind of
        // overflow.
        throw legacy::ValueError("Overflow");
    }
    // The total is already whole after the last rounding, so this division drops nothing.
    const qint64 whole = total.units() / core::Money::Unit;
    // Checked while still 64 bits wide, because the narrowing cast below would not report a lost
    // value.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        throw legacy::ValueError("Overflow");
    return qint32(whole);
}

void FilterDigitKey(qint16 &keyAscii)
{
    // Enter (13), the minus sign, the point and the comma fail this test and are swallowed too.
    if (keyAscii <= 0 || keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9'))
        return;
    keyAscii = 0;
}

void ShowCustomMessage(const QString &text)
{
    frmCustomMessage::ShowCustomMessage(text);
}

bool LoadPhilHealthSubDescriptions(const QString &fallback, const QString &code, qint16 mode, ui::FlexGrid &list)
{
    const QString trimmedCode = core::TrimBlanks(code);

    // One column of texts, no fixed column, under the heading "Description".
    list.Clear();
    // Fixed columns go to 0 before the column count drops to 1, so the single column is never a
    // fixed one.
    list.setFixedCols(0);
    list.setCols(1);
    // Row 1 is a blank placeholder under the heading; it stays when there is nothing to list.
    list.setRows(2);
    list.setColWidth(0, core::Twips(list.width()));
    list.setTextMatrix(0, 0, QStringLiteral("Description"));

    const core::Recordset rs = Db().Open(QStringLiteral("SELECT subdesc AS description FROM station.tbphicsubdesc "
                                                        "WHERE code = ? ORDER BY \"order\""),
                                         {trimmedCode});
    // Even a single sub-description counts as a choice here, unlike a single fallback part.
    if (rs.RecordCount() > 0) {
        list.setDataSource(rs, ui::FlexGrid::Headings::Keep);
        return true;
    }

    // An empty fallback has no parts at all.
    const QStringList parts = fallback.isEmpty() ? QStringList() : fallback.split(QLatin1Char(';'));
    // Empty parts count: "A;" splits into "A" and "", giving two rows and True.
    const bool offersChoice = parts.size() >= 2;
    if (!offersChoice && mode == 34)
        return false;
    for (const QString &part : parts)
        list.AddItem(core::TrimBlanks(part));
    // The parts were added below the blank row 1, so "A; B" stands as heading, blank, A, B until
    // this removes the blank. It goes last, and only when at least one part replaces it.
    if (!parts.isEmpty())
        list.RemoveItem(1);
    // A single part in a mode other than 34 is listed, yet the answer is False.
    return offersChoice;
}

} // namespace modGlobals
