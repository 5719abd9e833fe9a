/*
 * Runs a prefix search over the ICD-10 table and lists at most 500 codes in code order, with the
 * insurer package as a third column on request. The constructor starts the first search with the
 * given text; fill adds the lines for a text, and taken keeps the code and description of the line
 * handed to it.
 */
#include "components/frmICDSearch.h"

#include "core/Database.h"
#include "core/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace components {

namespace {

// The order must match the cells built in fill and the positions 0 and 1 read in taken.
QStringList columns(bool withCaseRates)
{
    QStringList names{QStringLiteral("Code"), QStringLiteral("Description")};
    if (withCaseRates)
        names << QStringLiteral("Case Rate");
    return names;
}

} // namespace

frmICDSearch::frmICDSearch(core::Connection &connection, const QString &text, bool withCaseRates, QWidget *parent)
    : PrefixPickList(QStringLiteral("frmICDSearch"), QStringLiteral("ICD-10 Code Search"),
                     QStringLiteral("Code or description:"), 2000, columns(withCaseRates), parent),
      m_connection(connection), m_withCaseRates(withCaseRates)
{
    lvwCodes = lines();
    lvwCodes->setObjectName(QStringLiteral("lvwCodes"));
    lvwCodes->header()->resizeSection(0, core::Px(1200));
    if (withCaseRates)
        lvwCodes->header()->resizeSection(1, core::Px(3600));
    // Keeps setText from signalling a change, so the list is filled by the explicit search()
    // alone, also when the text is empty. lvwCodes must be set by then, because fill adds its
    // lines there.
    const QSignalBlocker quiet(txtSearch);
    txtSearch->setText(text);
    search();
}

void frmICDSearch::fill(const QString &text)
{
    const QString matching =
        QStringLiteral("WHERE lower(c.icdcode::text) COLLATE \"C\" LIKE public.like_prefix(?) "
                       "OR lower(c.description) COLLATE \"C\" LIKE public.like_prefix(?) ORDER BY c.icdcode LIMIT 500");
    // The lateral LIMIT 1 takes one case-rate row, so a code with three of them is not listed
    // three times; the left joins keep codes that have none, with a blank package. The text is
    // bound twice, once for the code and once for the description.
    core::Recordset rs = m_connection.Open(
        m_withCaseRates
            ? QStringLiteral("SELECT c.icdcode::text AS icdcode, c.description, coalesce(p.package, '') AS package "
                             "FROM build_file.tbcoicd10 c LEFT JOIN LATERAL ("
                             "SELECT r.packageid FROM medicare.tbmed_medicalcaserates r "
                             "WHERE r.icdcode = c.icdcode LIMIT 1) r ON true "
                             "LEFT JOIN medicare.tbmedpackage p ON p.packageid = r.packageid ") + matching
            : QStringLiteral("SELECT c.icdcode::text AS icdcode, c.description FROM build_file.tbcoicd10 c ") +
                  matching,
        {text, text});
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList line{rs.text(QStringLiteral("icdcode")), rs.text(QStringLiteral("description"))};
        if (m_withCaseRates)
            line << rs.text(QStringLiteral("package"));
        new QTreeWidgetItem(lvwCodes, line);
    }
}

void frmICDSearch::taken(const QTreeWidgetItem &line)
{
    m_code = line.text(0);
    m_description = line.text(1);
}

} // namespace components
