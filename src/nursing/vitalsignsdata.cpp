/*
 * Adds, corrects and deletes sets of vital signs, each in one transaction with its companion
 * write, and tells who recorded a set. Corrections and deletions name both the set and its
 * admission, so a number from another admission matches nothing. They learn from the returned rows
 * whether anything was changed.
 */
#include "nursing/vitalsignsdata.h"

#include "core/Database.h"
#include "core/modGlobals.h"

using core::Db;

namespace nursing::vitalsignsdata {

namespace {

// The remarks of a correction's log row: the number and every new value.
QString correctionRemarks(const QString &transNum, const VitalSet &s)
{
    // Empty values keep their semicolons, so positions hold: set 15 always has its time second and
    // its blood pressure third.
    return QStringLiteral("UPDATE VITAL SIGNS: ") + transNum + QLatin1Char(';') + s.dateTime + QLatin1Char(';') +
           s.bloodPressure + QLatin1Char(';') + s.temperature + QLatin1Char(';') + s.pulseRate + QLatin1Char(';') +
           s.respiratoryRate + QLatin1Char(';') + s.o2Sat + QLatin1Char(';') + s.protocol + QLatin1Char(';') +
           s.protocolNumber;
}

// A transaction number as the grid holds it; 0 when it is none.
qlonglong number(const QString &transNum)
{
    bool ok = false;
    // Blanks around the digits are accepted, so " 42 " gives 42, while "12a" and an empty text
    // give 0. The statements then look for number 0 instead of failing on a conversion.
    const qlonglong n = transNum.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

void AddSet(const VitalSet &s, const QString &userID)
{
    core::Transaction t(Db());
    // Both procedures take their arguments by position; the marker call below has no time and no
    // o2Sat.
    Db().ExecProc(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                  {s.idNum, s.dateTime, s.bloodPressure, s.temperature, s.pulseRate, s.respiratoryRate, userID,
                   s.o2Sat, s.protocol, s.protocolNumber, QStringLiteral("DONE"), QString()});
    Db().ExecProc(QStringLiteral("STATION..sp_Update_MarkerForMonitor"),
                  {s.idNum, s.bloodPressure, s.temperature, s.pulseRate, s.respiratoryRate, userID, s.protocol,
                   s.protocolNumber, QStringLiteral("DONE")});
    t.commit();
}

bool CorrectSet(const QString &transNum, const VitalSet &s, const QString &userID, const QString &stationCode)
{
    core::Transaction t(Db());
    // Open is used for an update because RETURNING yields one row per changed set. The correcting
    // user replaces ninitial, so IsVitalSignAuthor afterwards answers true for that user.
    const core::Recordset changed = Db().Open(
        QStringLiteral("UPDATE station.tbnursevitalsigns SET transdate = station.nurse_parse_datetime(?), bp = ?, "
                       "temperature = ?, pulserate = ?, resprate = ?, ninitial = ?, o2sat = ?, protocol = ?, "
                       "procitemid = ? WHERE transnum = ? AND idnum = ? RETURNING transnum"),
        {s.dateTime, s.bloodPressure, s.temperature, s.pulseRate, s.respiratoryRate, userID.trimmed(), s.o2Sat,
         s.protocol, s.protocolNumber, number(transNum), s.idNum.trimmed()});
    if (changed.RecordCount() == 0)
        return false;  // the transaction rolls back: no log row
    // The throwing form of the log call makes a failed log row undo the correction as well.
    modGlobals::WriteStationLogOrThrow(s.idNum, correctionRemarks(transNum, s), userID, stationCode);
    t.commit();
    return true;
}

bool DeleteSet(const QString &transNum, const QString &idNum, const QString &userID, const QString &stationCode)
{
    core::Transaction t(Db());
    const core::Recordset removed =
        Db().Open(QStringLiteral("DELETE FROM station.tbnursevitalsigns WHERE transnum = ? AND idnum = ? "
                                 "RETURNING transnum"),
                  {number(transNum), idNum.trimmed()});
    // Leaving here skips the commit and the log. The log row of a real deletion carries only the
    // set's number, not its values.
    if (removed.RecordCount() == 0)
        return false;
    modGlobals::WriteStationLogOrThrow(idNum, QStringLiteral("DELETE VITAL SIGNS: ") + transNum, userID, stationCode);
    t.commit();
    return true;
}

bool IsVitalSignAuthor(const QString &transNum, const QString &idNum, const QString &userID)
{
    try {
        return Db().Open(QStringLiteral("SELECT 1 FROM station.tbnursevitalsigns WHERE transnum = ? AND idnum = ? "
                                        "AND ninitial = ? LIMIT 1"),
                         {number(transNum), idNum.trimmed(), userID.trimmed()})
                   .RecordCount() > 0;
    } catch (...) {
        // A database error thus reads the same as a set recorded by someone else.
        return false;
    }
}

} // namespace nursing::vitalsignsdata
