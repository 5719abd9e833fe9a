#pragma once
// The statements of the pharmacy transcription notes (frmTranscription) and
// their status list (frmTranscriptionStatus). Values always go bound; errors
// reach the caller as core::DbError with the server's text.

#include "core/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace medication::transcriptiondata {

// The 20 values of one transcription line, in the procedure's order.
using TranscriptionLine = QStringList;
constexpr int kNumberValue = 18;  // value 19: the transcription number

// Saves the lines in one transaction on the connection and answers their
// transcription number: "AS" and the assessment counter as it stood, the
// counter then raised by one. Every line gets that number as value 19; with
// no counter row the number is empty. An error rolls everything back,
// counter included. No lines: nothing is written, "" is answered.
QString SaveTranscription(core::Connection &connection, const QList<TranscriptionLine> &lines);

// The admission's transcription lines: number, patient name, code,
// description, transcription number, amount and status.
core::Recordset TranscriptionStatus(const QString &idNum);

// Revokes the pending lines of the code under the transcription number; a
// line already revoked or processed raises the server's refusal.
void RevokeTranscriptionNotes(const QString &idNum, const QString &code, const QString &assessNum);

} // namespace medication::transcriptiondata
