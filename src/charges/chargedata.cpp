/*
 * Runs the Post Charges window's queries on posted charges and oxygen tanks and records unused
 * package items. Each function sends one statement through the shared connection and keeps no
 * state.
 */
#include "charges/chargedata.h"

namespace charges::data {

using core::Db;

core::Recordset PostedCharges(const QString &hospitalNumber, const QString &idNum, const QString &stationCode)
{
    return Db().OpenProc(QStringLiteral("STATION..List_All_NURCharges"), {hospitalNumber, idNum, stationCode});
}

bool TankExists(const QString &referenceNumber, const QString &idNum)
{
    // A row found means EOF_() is false, hence the negation. A tank with status 0 counts here but
    // not in IsTankOpen.
    return !Db().Open(QStringLiteral("SELECT 1 FROM station.tbopenclosetank WHERE idnum = ? AND refnum = ? LIMIT 1"),
                      {idNum, referenceNumber})
                .EOF_();
}

bool IsTankOpen(const QString &referenceNumber, const QString &idNum)
{
    return !Db().Open(QStringLiteral("SELECT 1 FROM station.tbopenclosetank "
                                     "WHERE idnum = ? AND refnum = ? AND status = 1 LIMIT 1"),
                      {idNum, referenceNumber})
                .EOF_();
}

void SavePackageItemUnused(const QString &idNum, const QString &packageID, const QString &itemID,
                           const QString &departmentCode, const QString &quantity, const QString &unitPrice,
                           const QString &locationID, const QString &userID, const QString &chargeSlip)
{
    // The values are matched by position alone; as all nine are texts, two swapped ones would not
    // be noticed at compile time.
    Db().ExecProc(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                  {idNum, packageID, itemID, departmentCode, quantity, unitPrice, locationID, userID, chargeSlip});
}

} // namespace charges::data
