#include "nursing/notesdata.h"

using core::Db;

namespace nursing::notesdata {

QString StoredText(const QString &typed)
{
    QString stored = typed;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    return stored;
}

core::Recordset ListNotes(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_GetNotes"), {idNum});
}

std::optional<Note> ReadNote(qlonglong transNum)
{
    const core::Recordset r = Db().Open(QStringLiteral("SELECT * FROM station.tbnursenotes WHERE transnum = ?"),
                                        {transNum});
    if (r.RecordCount() == 0)
        return std::nullopt;
    return Note{r.Fields(QStringLiteral("transdate")).toDateTime(), r.text(QStringLiteral("dayshift")),
                r.text(QStringLiteral("notes")), r.text(QStringLiteral("userid"))};
}

bool IsNoteAuthor(qlonglong transNum, const QString &userID)
{
    return Db().Open(QStringLiteral("SELECT 1 FROM station.tbnursenotes WHERE transnum = ? AND userid = ?"),
                     {transNum, userID})
               .RecordCount() > 0;
}

void SaveNote(const QString &idNum, const QString &dateTime, const QString &notes, const QString &dayShift,
              const QString &userID, const QString &stationCode)
{
    core::Transaction t(Db());
    Db().ExecProc(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                  {idNum, dateTime, notes, dayShift, userID, stationCode});
    t.commit();
}

void UpdateNote(const QString &dayShift, const QString &dateTime, const QString &notes, qlonglong transNum)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"), {dayShift, dateTime, notes, transNum});
}

} // namespace nursing::notesdata
