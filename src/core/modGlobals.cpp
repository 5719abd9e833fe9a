/*
 * Gives windows a set of small shared helpers: the server clock, the station log, the error box,
 * closing windows, text and key handling, writing into the chart's text box, and catalogue
 * look-ups. Most stand alone and keep no state. The exceptions are the flag that is set while
 * windows are being unloaded and the registered function that finds the chart's box. The error box
 * overloads form a chain: the one without arguments rethrows the current exception, passes it on
 * by type, and ends in the one that shows text.
 */
#include "core/modGlobals.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"

#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QProgressBar>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextEdit>

namespace modGlobals {

using core::Db;

// Without a row ServerDate keeps its earlier value, so a caller cannot tell from it alone that the
// read gave nothing.
void GetServerDate()
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT station.getdate() AS tdate"));
    if (!rs.EOF_())
        core::ServerDate = rs.Fields(QStringLiteral("tdate")).toDateTime();
}

void WriteStationLog(const QString &idNum, const QString &remarks, const QString &userID,
                     const QString &stationID)
{
    try {
        if (!core::HasDb())
            return;
        // The database sets the time and the workstation and refuses a user
        // who is neither signed on nor validated here; that refusal is
        // ignored like any other failure of the log.
        Db().TryExecute(QStringLiteral("SELECT station.sp_save_station_logs(?, ?, ?, ?)"),
                        {idNum, remarks, userID, stationID});
    } catch (...) {
    }
}

void WriteStationLogOrThrow(const QString &idNum, const QString &remarks, const QString &userID,
                            const QString &stationID)
{
    Db().Execute(QStringLiteral("SELECT station.sp_save_station_logs(?, ?, ?, ?)"), {idNum, remarks, userID, stationID});
}

void ShowErrorMessage(const QString &description)
{
    core::MsgBox(description + QStringLiteral("\n\nPlease notify your IT department."), core::vbInformation,
                 QStringLiteral("Notification"));
}

// A DbError shows its own description; for other exceptions the text of what() is read as UTF-8.
void ShowErrorMessage(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const core::DbError *>(&error))
        ShowErrorMessage(db->description());
    else
        ShowErrorMessage(QString::fromUtf8(error.what()));
}

void ShowErrorMessage()
{
    try {
        // Rethrowing lets the handlers below sort the exception by type. With no exception being
        // handled, this statement ends the program through std::terminate, so call it only from a
        // catch block.
        throw;
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
    } catch (...) {
        ShowErrorMessage(QStringLiteral("Unexpected error"));
    }
}

namespace {
bool g_unloadingAllForms = false;
} // namespace

bool IsUnloadingAllForms() { return g_unloadingAllForms; }

void UnloadAllForms()
{
    g_unloadingAllForms = true;
    // Stands outside the try so that the flag is cleared on every way out, including after a
    // swallowed exception.
    const auto done = qScopeGuard([] { g_unloadingAllForms = false; });
    try {
        const QList<QWidget *> forms = core::LoadedForms();
        // Stops at index 1, so the first window stays open: with four loaded windows, 3, 2 and 1
        // are closed in that order.
        for (qsizetype i = forms.size() - 1; i >= 1; --i) {
            QWidget *w = forms[i];
            if (!w)
                continue;
            QWidget *frame = w;
            // A window shown in an MDI area sits inside a sub-window; the frame is closed and
            // deleted, and its content goes with it.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                frame = sub;
            frame->close();
            // Deletion is deferred to the event loop, so handlers still running for the window can
            // finish. It is requested whatever close() answered.
            frame->deleteLater();
        }
    } catch (...) {
    }
}

QString NullToSpace(QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        value = QStringLiteral(" ");
        return QStringLiteral(" ");
    }
    const QString text = value.toString();
    value = text;
    return text;
}


// Mode 1 pads with blanks on the right: "ab" with width 5 gives "ab" and three blanks. Any other
// mode gives an empty string. Text that already fills the width comes back as it was passed,
// neither trimmed nor cut.
QString PadRightText(const QString &text, qint16 width, qint16 mode)
{
    const QString t = core::TrimBlanks(text);
    if (mode != 1)
        return QString();
    if (t.size() < width)
        return t + QString(width - t.size(), QLatin1Char(' '));
    return text;
}

// Splits at the first two commas: "Doe, Jane, Ann" gives Doe, Jane and Ann. Without a comma the
// whole text is the last name. A third comma stays in the middle name. Parts that are not found
// are cleared, so no old value remains in the caller's variables.
void SplitPatientName(const QString &fullName, QString &lastName, QString &firstName, QString &middleName)
{
    const qsizetype comma = fullName.indexOf(QLatin1Char(','));
    if (comma < 0) {
        lastName = core::TrimBlanks(fullName);
        firstName.clear();
        middleName.clear();
        return;
    }
    lastName = core::TrimBlanks(fullName.left(comma));
    const QString rest = core::TrimBlanks(fullName.mid(comma + 1));
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    if (second < 0) {
        firstName = rest;
        middleName.clear();
    } else {
        firstName = core::TrimBlanks(rest.left(second));
        middleName = core::TrimBlanks(rest.mid(second + 1));
    }
}

// Accepts only the characters 0 to 9, so a sign, a blank or a decimal point answers false. Empty
// text answers true; callers that need a value must test for that themselves.
bool IsAllDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

qint16 TrimmedLength(const QString &text)
{
    return qint16(core::TrimBlanks(text).size());
}

void FilterNumericKey(qint16 &keyAscii)
{
    // 8 is the backspace key, which must pass for the user to be able to correct an entry.
    if (keyAscii == 0 || keyAscii == 8 || (keyAscii >= 46 && keyAscii <= 57))
        return;
    keyAscii = 0;
}

namespace {
ChartTextBoxProvider g_chartBox;
}

void SetChartTextBoxProvider(ChartTextBoxProvider provider)
{
    g_chartBox = std::move(provider);
}

QColor ColorFromVb(qint32 value)
{
    // The low byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
    const quint32 v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void AppendChartTextTo(QTextEdit *box, const QString &text, qint16 fontSize, const QString &fontName,
                       qint32 colour, bool italic, bool before)
{
    if (!box)
        return;
    // textCursor() returns a copy, so the box does not follow the edit until setTextCursor is
    // called at the end.
    QTextCursor cursor = box->textCursor();
    QTextCharFormat format;
    // The named family comes first (it is what the text keeps); where a
    // Courier family is missing a monospace one stands in, so columns align.
    QStringList families{fontName};
    if (fontName.contains(QLatin1String("Courier"), Qt::CaseInsensitive) && !QFontDatabase::hasFamily(fontName))
        families << QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    format.setFontFamilies(families);
    format.setForeground(ColorFromVb(colour));
    format.setFontPointSize(fontSize);
    format.setFontItalic(italic);
    const QString selected = cursor.selectedText();
    // The selection is written again together with the new text, so it takes on the new format
    // too. With "fever" selected, the text "no " and before set, the result is "no fever". With
    // nothing selected the text goes in at the cursor.
    const QString replacement = before ? text + selected : selected + text;
    cursor.insertText(replacement, format);
    box->setTextCursor(cursor);
}

void AppendChartText(const QString &text, qint16 fontSize, const QString &fontName, qint32 colour, bool italic,
                     bool before)
{
    if (!g_chartBox)
        return;
    AppendChartTextTo(g_chartBox(), text, fontSize, fontName, colour, italic, before);
}

void SetProgressRange(QProgressBar *bar, qint16 first, qint16 last)
{
    if (last == 0 || !bar)
        return;
    bar->setMinimum(0);
    // The range counts both ends: first 5 and last 14 give a bar from 0 to 10.
    bar->setMaximum(qint16(last - first + 1));
}

namespace {
// The schema of one of the ten databases; empty for any other name.
QString schemaOf(const QString &databaseName)
{
    const QString s = databaseName.trimmed().toLower();
    return core::Connection::schemaNames().contains(s) ? s : QString();
}
} // namespace

// Where a procedure is overloaded, the largest number of input parameters counts. max() returns a
// row even when nothing matches, with a null that becomes 0. An unknown database name or a failed
// query shows the error box and also answers 0.
qint16 GetProcedureParamCount(const QString &databaseName, const QString &procedureName)
{
    qint16 answer = 0;
    try {
        const QString schema = schemaOf(databaseName);
        if (schema.isEmpty())
            throw core::DbError(QStringLiteral("Database '%1' does not exist.").arg(databaseName));
        core::Recordset rs = Db().Open(
            QStringLiteral("SELECT max(p.pronargs) AS paramcount FROM pg_catalog.pg_proc p "
                           "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = ? AND p.proname = lower(?)"),
            {schema, procedureName});
        if (!rs.EOF_())
            answer = qint16(rs.Fields(QStringLiteral("ParamCount")).toIntOr(0));
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
    }
    return answer;
}

// Starts from "missing" and changes only when a row is found. After an error it shows the box and
// answers true, so true does not prove that the procedure is absent.
bool IsProcedureMissing(const QString &databaseName, const QString &procedureName)
{
    bool answer = true;
    try {
        const QString schema = schemaOf(databaseName);
        if (schema.isEmpty())
            throw core::DbError(QStringLiteral("Database '%1' does not exist.").arg(databaseName));
        core::Recordset rs = Db().Open(
            QStringLiteral("SELECT 1 AS found FROM pg_catalog.pg_proc p "
                           "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = ? AND p.proname = lower(?)"),
            {schema, procedureName});
        if (!rs.EOF_())
            answer = false;
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
        return true;
    }
    return answer;
}

bool FieldExists(const core::Recordset &result, const QString &fieldName)
{
    // Both names are compared in upper case, so the spelling used in the query does not matter.
    const QString wanted = fieldName.toUpper();
    for (const QString &n : result.fieldNames()) {
        if (n.toUpper() == wanted)
            return true;
    }
    return false;
}

} // namespace modGlobals
