/*
 * Reads doctor fees, tank readings, pipe oxygen rates and open tanks for the charge dialogs, and
 * switches a tank through a procedure. The queries trim the ids they search by, so blanks around a
 * typed or padded value do not prevent a match. Each function stands alone and leaves it to the
 * caller to handle an empty recordset.
 */
#include "charges/chargedialogsdata.h"

#include "core/Trim.h"

using core::Db;

namespace chargedialogsdata {

core::Recordset DoctorFees(const QString &doctorID)
{
    // trim_scale drops trailing zeros, so 150.00 arrives as "150" and 150.50 as "150.5". A fee
    // whose amount is NULL fails the amount > 0 test and is left out.
    return Db().Open(QStringLiteral("SELECT description, trim_scale(amount)::text AS amount "
                                    "FROM build_file.tbcodoctorbill "
                                    "WHERE doctorid = ? AND status = 1 AND amount > 0 "
                                    "ORDER BY description"),
                     {core::TrimBlanks(doctorID)});
}

core::Recordset LatestTankReading(const QString &tankNum, const QString &itemID, bool anyItem)
{
    if (anyItem) {
        // The left join keeps a reading whose item has no row in tbcootherrevenue; its
        // otherrevenue is then NULL. Of two readings with the same transdate, the one with the
        // higher id counts as the latest.
        return Db().Open(QStringLiteral("SELECT o.itemid, o.tanknum, o.initialr, o.lastr, r.otherrevenue "
                                        "FROM inventory.tbcsroxygen o "
                                        "LEFT JOIN build_file.tbcootherrevenue r ON r.otherrevenueid = o.itemid "
                                        "WHERE o.tanknum = ? "
                                        "ORDER BY o.transdate DESC, o.id DESC LIMIT 1"),
                         {core::TrimBlanks(tankNum)});
    }
    return Db().Open(QStringLiteral("SELECT o.itemid, o.tanknum, o.initialr, o.lastr, r.otherrevenue "
                                    "FROM inventory.tbcsroxygen o "
                                    "LEFT JOIN build_file.tbcootherrevenue r ON r.otherrevenueid = o.itemid "
                                    "WHERE o.itemid = ? AND o.tanknum = ? "
                                    "ORDER BY o.transdate DESC, o.id DESC LIMIT 1"),
                     {core::TrimBlanks(itemID), core::TrimBlanks(tankNum)});
}

core::Recordset PipeOxygenRate(const QString &itemID)
{
    return Db().Open(QStringLiteral("SELECT trim_scale(ratea)::text AS ratea FROM build_file.tbcootherrevenue "
                                    "WHERE otherrevenueid = ? AND othersectionid = 'OX' AND isopenclose = '1'"),
                     {core::TrimBlanks(itemID)});
}

core::Recordset OpenTank(const QString &idNum)
{
    // There is no LIMIT, so an admission with several open tanks returns them all, the latest
    // opening first; equal opening times are ordered by id.
    return Db().Open(QStringLiteral("SELECT idnum, status, openingtime, closingtime FROM station.tbopenclosetank "
                                    "WHERE status = 1 AND idnum = ? ORDER BY openingtime DESC, id DESC"),
                     {core::TrimBlanks(idNum)});
}

void OpenCloseTank(const QString &stationCode, const QString &hospNum, const QString &idNum, const QString &itemID,
                   const QString &startingTime, const QString &employeeCode, const QString &switchCode)
{
    // Unlike the queries above, this passes its texts untrimmed, in the procedure's order.
    Db().ExecProc(QStringLiteral("Station..sp_OpenCloseTank"),
                  {stationCode, hospNum, idNum, itemID, startingTime, employeeCode, switchCode});
}

} // namespace chargedialogsdata
