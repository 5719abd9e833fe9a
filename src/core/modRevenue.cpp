/*
 * Answers the small questions of charge entry with one database statement each: codes, locations,
 * and whether a number or a matching row exists. The credit memo procedures for appending and
 * erasing are called from here as well. The routines keep no state of their own, but two act on
 * the rest of the program: GetRevenueLocation sets core::RevenueLocationID, and ShowNextChargeSlip
 * writes to a label. Yes-or-no answers mostly rest on whether a row came back.
 */
#include "core/modRevenue.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/LookupHelpers.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"

namespace modGlobals {

using core::Db;
using core::lookup::Trim;

namespace {

// Errors pass through, so a caller that must answer false on an error needs its own try around
// this call.
bool HasRow(const QString &statement, const QVariantList &values)
{
    return !Db().Open(statement, values).EOF_();
}

} // namespace

QString GetARCode(const QString &revenueCode, const QString &locationCode, const QString &kindDigit)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Get_ARCodes"),
                                       {Trim(revenueCode), Trim(locationCode), Trim(kindDigit)});
    if (rs.EOF_())
        return QString();
    return rs.text(QStringLiteral("ARCode"));
}

// A Null type is turned into '' by the query, so it gives the same answer as an unknown location.
QString GetInventoryType(const QString &locationID)
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(inventorytype, '') AS inventorytype "
                                                  "FROM inventory.tbinvlocation WHERE locationid = ?"),
                                   {Trim(locationID)});
    if (rs.EOF_())
        return QString();
    return rs.text(QStringLiteral("InventoryType"));
}

// Only displays the counter; nothing here advances or reserves it.
void ShowNextChargeSlip()
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT * FROM station.tbnurchargeslip"));
    // With no counter row the label keeps what it showed before.
    if (rs.EOF_())
        return;
    const qlonglong counter = rs.Fields(QStringLiteral("Chargeslip")).value().toLongLong();
    core::WriteNextChargeSlipLabel(QString());
    core::WriteNextChargeSlipLabel(QString::number(counter));
}

bool IsRefNumUsed(const QString &referenceNumber) { return IsRefNumUsed(Db(), referenceNumber); }

// The connection serves the number search only; the choice of format still comes from the shared
// parameters. The answer holds for the moment of the query, as nothing is reserved.
bool IsRefNumUsed(core::Connection &c, const QString &referenceNumber)
{
    const QString refNum = Trim(referenceNumber);
    // Each SELECT has its own placeholder, so the number is bound once per table, four times here
    // and three times below. A table added to the union needs one more refNum in the list. LIMIT 1
    // is enough because only existence matters.
    if (core::Parameters().FifteenCSlipFormat()) {
        // In that format cash assessments share the number series.
        return !c.Open(QStringLiteral("SELECT refnum FROM billing.tbbilldailybill WHERE refnum = ? "
                                      "UNION ALL SELECT refnum FROM billing.tbbillopdailyout WHERE refnum = ? "
                                      "UNION ALL SELECT refnum FROM billing.tbcashassessment WHERE refnum = ? "
                                      "UNION ALL SELECT refnum FROM inventory.tbinvstockcard WHERE refnum = ? LIMIT 1"),
                       {refNum, refNum, refNum, refNum})
                    .EOF_();
    }
    return !c.Open(QStringLiteral("SELECT refnum FROM billing.tbbilldailybill WHERE refnum = ? "
                                  "UNION ALL SELECT refnum FROM billing.tbbillopdailyout WHERE refnum = ? "
                                  "UNION ALL SELECT refnum FROM inventory.tbinvstockcard WHERE refnum = ? LIMIT 1"),
                   {refNum, refNum, refNum})
                .EOF_();
}

// The values go to the procedure exactly as given, as in AppendCreditMemo; IsCreditMemoUsed, by
// contrast, trims its number.
void EraseCreditMemo(const QString &userID, const QString &idNum, const QString &referenceNumber)
{
    Db().ExecProc(QStringLiteral("Inventory.dbo.Pharma_EraseCM"), {userID, idNum, referenceNumber});
}

bool IsCreditMemoUsed(const QString &creditMemoNumber)
{
    return Db().Open(QStringLiteral("SELECT creditmemonum FROM inventory.tbinvstockcard WHERE creditmemonum = ?"),
                     {Trim(creditMemoNumber)})
               .RecordCount() > 0;
}

void AppendCreditMemo(const QString &userID, const QString &referenceNumber, const QString &description,
                      double quantity, core::Money amount, const QString &chargeSlip, qint16 quantityIssued,
                      const QString &idNum)
{
    // The values are matched to the procedure's parameters by position, so their order must not
    // change. The amount is wrapped as core::Money and does not pass through a double.
    Db().ExecProc(QStringLiteral("Inventory.dbo.Pharma_AppendCM"),
                  {userID, referenceNumber, description.left(90), quantity, QVariant::fromValue(amount), chargeSlip,
                   int(quantityIssued), idNum});
}

// A bill counts only with status 1 and an amount above zero; a Null amount fails the comparison
// and does not count.
bool HasDoctorBill(const QString &doctorID)
{
    return HasRow(QStringLiteral("SELECT 1 FROM build_file.tbcodoctorbill "
                                 "WHERE doctorid = ? AND status = 1 AND amount > 0 LIMIT 1"),
                  {Trim(doctorID)});
}

bool IsNRSectionPRC(const QString &otherRevenueID)
{
    // The section 'NR' is fixed in the query, so an id that exists only under another section
    // answers false, as does a Null section id.
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(sectionid, '') AS sectionid "
                                                  "FROM build_file.tbcootherrevenue "
                                                  "WHERE othersectionid = 'NR' AND otherrevenueid = ?"),
                                   {Trim(otherRevenueID)});
    if (rs.EOF_())
        return false;
    return Trim(rs.text(QStringLiteral("SectionID"))) == QLatin1String("PRC");
}

// On false the global keeps the location of an earlier call, so callers must test the result
// before they read it.
bool GetRevenueLocation(const QString &revenueID)
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(locationid, '') AS locationid "
                                                  "FROM build_file.tbcorevenuecode WHERE revenueid = ?"),
                                   {Trim(revenueID)});
    if (rs.EOF_())
        return false;
    const QString location = rs.text(QStringLiteral("locationid"));
    if (Trim(location).isEmpty())
        return false;
    // Trim served only the test for blank; the location is stored as it was read.
    core::RevenueLocationID = location;
    return true;
}

// The id is compared as given, without the trimming that GetRevenueLocation does; the same holds
// for IsPharmacyRevenue.
bool IsRevenueDRCRP(const QString &revenueID)
{
    try {
        return HasRow(QStringLiteral("SELECT 1 FROM build_file.tbcorevenuecode "
                                     "WHERE revenueid = ? AND drcr = 'P' LIMIT 1"),
                      {revenueID});
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

// The test is on stockcardrevenueid, not on the code's own id, so a code with a different id
// counts as pharmacy when it points to 'PH'.
bool IsPharmacyRevenue(const QString &revenueID)
{
    try {
        return HasRow(QStringLiteral("SELECT 1 FROM build_file.tbcorevenuecode "
                                     "WHERE revenueid = ? AND stockcardrevenueid = 'PH' LIMIT 1"),
                      {revenueID});
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

// A missing switch row and a Null value both read as off.
bool GetInventorySwitch89()
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(keyvalue, 0) AS keyvalue "
                                                  "FROM inventory.tbinvswitch WHERE idkey = '89'"));
    if (rs.RecordCount() == 0)
        return false;
    return rs.Fields(QStringLiteral("KeyValue")).toBool();
}

} // namespace modGlobals
