/*
 * Saves transcription lines under one shared number, lists an admission's lines and revokes them.
 * The save draws its number from a counter row and writes the lines in one transaction on the
 * caller's connection; the list and the revoke are single procedure calls through Db().
 */
#include "medication/transcriptiondata.h"

#include "core/Trim.h"

namespace medication::transcriptiondata {

QString SaveTranscription(core::Connection &connection, const QList<TranscriptionLine> &lines)
{
    // Leaving before the transaction starts keeps an empty save from using up a number.
    if (lines.isEmpty())
        return QString();
    core::Transaction transaction(connection);
    // The row lock taken here holds another station's save until this one
    // ends, so two saves never share a number and a rollback gives it back.
    const core::Recordset counter = connection.Open(
        QStringLiteral("UPDATE billing.tbassessmentnum SET assessmentnum = assessmentnum + 1 "
                       "RETURNING (assessmentnum - 1)::text AS assessmentnum"));
    // The statement returns the value from before the raise: a counter at 41 becomes 42 and the
    // lines get "AS41".
    const QString number =
        counter.EOF_() ? QString() : QStringLiteral("AS") + core::TrimBlanks(counter.text(QStringLiteral("assessmentnum")));
    // Each line is a copy, so the caller's list keeps its own value 19.
    for (TranscriptionLine line : lines) {
        Q_ASSERT(line.size() == 20);
        line[kNumberValue] = number;
        QVariantList values;
        for (const QString &v : line)
            values << v;
        connection.ExecProc(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"), values);
    }
    transaction.commit();
    return number;
}

core::Recordset TranscriptionStatus(const QString &idNum)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), {core::TrimBlanks(idNum)});
}

void RevokeTranscriptionNotes(const QString &idNum, const QString &code, const QString &assessNum)
{
    core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
                        {core::TrimBlanks(idNum), core::TrimBlanks(code), core::TrimBlanks(assessNum)});
}

} // namespace medication::transcriptiondata
