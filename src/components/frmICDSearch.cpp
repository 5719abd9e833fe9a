#include "components/frmICDSearch.h"

#include "core/Database.h"
#include "core/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace components {

frmICDSearch::frmICDSearch(core::Connection &connection, const QString &text, QWidget *parent)
    : PrefixPickList(QStringLiteral("frmICDSearch"), QStringLiteral("ICD-10 Code Search"),
                     QStringLiteral("Code or description:"), 2000,
                     {QStringLiteral("Code"), QStringLiteral("Description")}, parent),
      m_connection(connection)
{
    lvwCodes = lines();
    lvwCodes->setObjectName(QStringLiteral("lvwCodes"));
    lvwCodes->header()->resizeSection(0, core::Px(1200));
    const QSignalBlocker quiet(txtSearch);
    txtSearch->setText(text);
    search();
}

void frmICDSearch::fill(const QString &text)
{
    core::Recordset rs = m_connection.Open(
        QStringLiteral("SELECT icdcode::text AS icdcode, description FROM build_file.tbcoicd10 "
                       "WHERE lower(icdcode::text) COLLATE \"C\" LIKE public.like_prefix(?) "
                       "OR lower(description) COLLATE \"C\" LIKE public.like_prefix(?) ORDER BY icdcode LIMIT 500"),
        {text, text});
    for (; !rs.EOF_(); rs.MoveNext())
        new QTreeWidgetItem(lvwCodes, {rs.text(QStringLiteral("icdcode")), rs.text(QStringLiteral("description"))});
}

void frmICDSearch::taken(const QTreeWidgetItem &line)
{
    m_code = line.text(0);
    m_description = line.text(1);
}

} // namespace components
