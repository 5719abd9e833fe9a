#pragma once
// Small shared operations that windows of every subsystem call.

#include "core/Database.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

class QProgressBar;
class QTextEdit;

namespace modGlobals {

// Reads the server's date and time into ServerDate. Errors reach the caller.
void GetServerDate();

// One row of the station log; never fails and reports nothing.
void WriteStationLog(const QString &idNum, const QString &remarks, const QString &userID,
                     const QString &stationID);
// The same row for a change whose log must not be lost: a failure throws, so
// the caller's transaction can roll the change back with it.
void WriteStationLogOrThrow(const QString &idNum, const QString &remarks, const QString &userID,
                            const QString &stationID);

// The error box: the error's description, two line breaks and
// "Please notify your IT department.", titled "Notification".
void ShowErrorMessage(const QString &description);
void ShowErrorMessage(const std::exception &error);
// For use inside a catch block: reports the exception being handled.
void ShowErrorMessage();

// Unloads every loaded window but the first, last loaded first. Ignores errors.
void UnloadAllForms();
// True while UnloadAllForms runs: the program is ending, and a window's close
// box question (which could not keep it) is not asked.
bool IsUnloadingAllForms();

// A Null value becomes " "; otherwise the value as text. The argument is replaced by the text.
QString NullToSpace(QVariant &value);
QString PadRightText(const QString &text, qint16 width, qint16 mode);
void SplitPatientName(const QString &fullName, QString &lastName, QString &firstName, QString &middleName);
bool IsAllDigits(const QString &text);
qint16 TrimmedLength(const QString &text);
// Keeps 0, 8 and 46 to 57 ("." "/" and digits); any other key becomes 0.
void FilterNumericKey(qint16 &keyAscii);

// The chart's clinical summary box. The chart registers how to reach it
// (loading the chart when it is not loaded); until then nothing is written.
using ChartTextBoxProvider = std::function<QTextEdit *()>;
void SetChartTextBoxProvider(ChartTextBoxProvider provider);
// Writes formatted text at the box's selection. The colour is a 0x00BBGGRR value.
void AppendChartText(const QString &text, qint16 fontSize, const QString &fontName, qint32 colour,
                     bool italic, bool before);
// The same, into a given box.
void AppendChartTextTo(QTextEdit *box, const QString &text, qint16 fontSize, const QString &fontName,
                       qint32 colour, bool italic, bool before);

void SetProgressRange(QProgressBar *bar, qint16 first, qint16 last);

// Catalogue probes of the database named as the windows name it ("STATION").
qint16 GetProcedureParamCount(const QString &databaseName, const QString &procedureName);
bool IsProcedureMissing(const QString &databaseName, const QString &procedureName);
bool FieldExists(const core::Recordset &result, const QString &fieldName);

// A legacy colour value 0x00BBGGRR as a QColor.
QColor ColorFromVb(qint32 value);

} // namespace modGlobals
