/*
 * Confirms an ICD code in two steps: an exact lookup in the code table, then a modal search window
 * when that finds nothing. Both public forms go through confirm, which also sets the description.
 */
#include "components/ICDCodeSearch.h"

#include "components/SharedConnection.h"
#include "components/frmICDSearch.h"
#include "core/Database.h"
#include "core/Trim.h"

#include <QApplication>

namespace components {

core::Connection &ICDCodeSearch::connection() const
{
    // A connection set on this object wins over the shared one, and the program's own connection
    // is the last resort.
    if (ActiveConnection)
        return *ActiveConnection;
    if (core::Connection *shared = SharedConnection())
        return *shared;
    return core::Db();
}

QString ICDCodeSearch::ValidateICDCode(const QString &code)
{
    return confirm(code, false);
}

bool ICDCodeSearch::ValidateICDCode(const QString &text, const QString &kind)
{
    Q_UNUSED(kind);
    // A closed window stores an empty code, so an earlier confirmed code does not survive a
    // cancel.
    clsICD.ICDCode = confirm(text, clsICD.isphilhealth);
    return !clsICD.ICDCode.isEmpty();
}

QString ICDCodeSearch::confirm(const QString &code, bool withCaseRates)
{
    // Cleared first so that a cancelled search does not keep the description of an earlier code.
    m_description.clear();
    const QString given = core::TrimBlanks(code);
    if (!given.isEmpty()) {
        const core::Recordset rs = connection().Open(
            QStringLiteral("SELECT icdcode::text AS icdcode, description FROM build_file.tbcoicd10 WHERE icdcode = ?"),
            {given});
        if (!rs.EOF_()) {
            m_description = rs.text(QStringLiteral("description"));
            // Returns the table's spelling of the code, not the typed text.
            return rs.text(QStringLiteral("icdcode"));
        }
    }
    frmICDSearch window(connection(), given, withCaseRates, QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted)
        return QString();
    m_description = window.SelectedDescription();
    return window.SelectedCode();
}

} // namespace components
