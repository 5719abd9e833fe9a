/*
 * Looks up, lists, adds and corrects nurse's notes, partly by direct queries and partly by stored
 * procedures whose arguments are bound by position. Neither write calls StoredText, so a caller
 * that wants the stored form has to convert the text beforehand.
 */
#include "nursing/notesdata.h"

using core::Db;

namespace nursing::notesdata {

QString StoredText(const QString &typed)
{
    QString stored = typed;
    // One character replaces one, so the length stays the same: patient's becomes patient`s.
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    return stored;
}

core::Recordset ListNotes(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_GetNotes"), {idNum});
}

std::optional<Note> ReadNote(qlonglong transNum)
{
    // Read as a date and a time of day, never as a local moment: a time inside
    // a spring-forward hour exists on the ward's clock but not in the zone.
    const core::Recordset r = Db().Open(QStringLiteral("SELECT transdate::date AS transday, transdate::time AS transtime, "
                                                       "dayshift, notes, userid FROM station.tbnursenotes "
                                                       "WHERE transnum = ?"),
                                        {transNum});
    if (r.RecordCount() == 0)
        return std::nullopt;
    return Note{r.Fields(QStringLiteral("transday")).value().toDate(),
                r.Fields(QStringLiteral("transtime")).value().toTime(), r.text(QStringLiteral("dayshift")),
                r.text(QStringLiteral("notes")), r.text(QStringLiteral("userid"))};
}

bool IsNoteAuthor(qlonglong transNum, const QString &userID)
{
    // The ID is bound untrimmed, and a missing note gives the same false as another author's note.
    return Db().Open(QStringLiteral("SELECT 1 FROM station.tbnursenotes WHERE transnum = ? AND userid = ?"),
                     {transNum, userID})
               .RecordCount() > 0;
}

void SaveNote(const QString &idNum, const QString &dateTime, const QString &notes, const QString &dayShift,
              const QString &userID, const QString &stationCode)
{
    // If the procedure throws, commit is never reached and the transaction rolls back as t goes
    // out of scope.
    core::Transaction t(Db());
    Db().ExecProc(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                  {idNum, dateTime, notes, dayShift, userID, stationCode});
    t.commit();
}

void UpdateNote(const QString &dayShift, const QString &dateTime, const QString &notes, qlonglong transNum)
{
    // The order differs from SaveNote: the shift comes first and the note's number last.
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"), {dayShift, dateTime, notes, transNum});
}

} // namespace nursing::notesdata
