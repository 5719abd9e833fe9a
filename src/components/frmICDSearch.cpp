#include "components/frmICDSearch.h"

#include "core/Database.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "ui/KeyPreview.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace components {

frmICDSearch::frmICDSearch(core::Connection &connection, const QString &text, QWidget *parent)
    : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmICDSearch"));
    setWindowTitle(QStringLiteral("ICD-10 Code Search"));
    setFixedSize(core::PxSize(7800, 5400));
    auto *label = new QLabel(QStringLiteral("Code or description:"), this);
    label->setGeometry(core::PxRect(120, 150, 2000, 285));
    txtSearch = new QLineEdit(text, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(core::PxRect(2160, 120, 5400, 315));
    lvwCodes = new QTreeWidget(this);
    lvwCodes->setObjectName(QStringLiteral("lvwCodes"));
    lvwCodes->setGeometry(core::PxRect(120, 540, 7440, 4080));
    lvwCodes->setRootIsDecorated(false);
    lvwCodes->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    lvwCodes->header()->resizeSection(0, core::Px(1200));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(core::PxRect(5040, 4740, 1200, 420));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(core::PxRect(6360, 4740, 1200, 420));
    connect(txtSearch, &QLineEdit::textChanged, this, &frmICDSearch::search);
    connect(cmdOK, &QPushButton::clicked, this, &frmICDSearch::take);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwCodes, &QTreeWidget::itemDoubleClicked, this, &frmICDSearch::take);
    new ui::KeyPreview(this);
    search();
}

void frmICDSearch::search()
{
    lvwCodes->clear();
    const QString text = core::TrimBlanks(txtSearch->text());
    core::Recordset rs = m_connection.Open(
        QStringLiteral("SELECT icdcode::text AS icdcode, description FROM build_file.tbcoicd10 "
                       "WHERE lower(icdcode::text) COLLATE \"C\" LIKE public.like_prefix(?) "
                       "OR lower(description) COLLATE \"C\" LIKE public.like_prefix(?) ORDER BY icdcode LIMIT 500"),
        {text, text});
    for (; !rs.EOF_(); rs.MoveNext())
        new QTreeWidgetItem(lvwCodes, {rs.text(QStringLiteral("icdcode")), rs.text(QStringLiteral("description"))});
    if (lvwCodes->topLevelItemCount() > 0)
        lvwCodes->setCurrentItem(lvwCodes->topLevelItem(0));
    cmdOK->setEnabled(lvwCodes->topLevelItemCount() > 0);
}

void frmICDSearch::take()
{
    const QTreeWidgetItem *item = lvwCodes->currentItem();
    if (!item)
        return;
    m_code = item->text(0);
    m_description = item->text(1);
    accept();
}

} // namespace components
