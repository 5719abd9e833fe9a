#pragma once
// The reads and writes of the nurse's notes on the shared connection. Every
// value is bound; errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace nursing::notesdata {

// A note's text as it is stored: every apostrophe a backquote.
QString StoredText(const QString &typed);

// The admission's notes for the grid: date and time, shift, author's name,
// author's ID and the note's number, newest first.
core::Recordset ListNotes(const QString &idNum);

// The date and time as written, zone-free: a workstation clock change never
// moves or loses them.
struct Note {
    QDate date;
    QTime time;
    QString dayShift, notes, userID;
};
// Note transNum; none when it is no longer there.
std::optional<Note> ReadNote(qlonglong transNum);
// True when note transNum was written by userID (compared as codes).
bool IsNoteAuthor(qlonglong transNum, const QString &userID);

// A new note in one transaction, committed before it returns.
// dateTime is "mm/dd/yyyy hh:mm:ss AM/PM"; the text goes as given.
void SaveNote(const QString &idNum, const QString &dateTime, const QString &notes, const QString &dayShift,
              const QString &userID, const QString &stationCode);

// The correction of note transNum; a note no longer there is an error.
void UpdateNote(const QString &dayShift, const QString &dateTime, const QString &notes, qlonglong transNum);

} // namespace nursing::notesdata
