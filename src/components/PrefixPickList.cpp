/*
 * Builds a fixed-size pick dialog and runs its cycle of search and choice. Every change of the
 * search text empties the list and has fill load it again for the trimmed text; OK or a
 * double-click passes the current line to taken and then closes the dialog as accepted. No search
 * runs during construction, so the list starts empty.
 */
#include "components/PrefixPickList.h"

#include "core/Trim.h"
#include "core/Twips.h"
#include "ui/KeyPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace components {

PrefixPickList::PrefixPickList(const QString &name, const QString &title, const QString &caption, int labelWidth,
                               const QStringList &columns, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setFixedSize(core::PxSize(7800, 5400));
    auto *label = new QLabel(caption, this);
    label->setGeometry(core::PxRect(120, 150, labelWidth, 285));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // Box and list share a right edge whatever the label width: with 1000 the box starts at 1160
    // and is 6400 wide, ending at 7560, as the list does (120 + 7440).
    txtSearch->setGeometry(core::PxRect(labelWidth + 160, 120, 7440 - labelWidth - 40, 315));
    m_lines = new QTreeWidget(this);
    m_lines->setGeometry(core::PxRect(120, 540, 7440, 4080));
    m_lines->setRootIsDecorated(false);
    m_lines->setHeaderLabels(columns);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(core::PxRect(5040, 4740, 1200, 420));
    // As the default button, OK also answers Enter typed in the search box.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(core::PxRect(6360, 4740, 1200, 420));
    connect(txtSearch, &QLineEdit::textChanged, this, &PrefixPickList::search);
    connect(cmdOK, &QPushButton::clicked, this, &PrefixPickList::take);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lines, &QTreeWidget::itemDoubleClicked, this, &PrefixPickList::take);
    new ui::KeyPreview(this);
}

void PrefixPickList::search()
{
    // clear deletes the old items, so no pointer to a line may be kept across searches.
    m_lines->clear();
    fill(core::TrimBlanks(txtSearch->text()));
    // Preselecting the first line lets OK take the top match without a click in the list.
    if (m_lines->topLevelItemCount() > 0)
        m_lines->setCurrentItem(m_lines->topLevelItem(0));
    cmdOK->setEnabled(m_lines->topLevelItemCount() > 0);
}

void PrefixPickList::take()
{
    const QTreeWidgetItem *item = m_lines->currentItem();
    if (!item)
        return;
    // taken runs before accept so that the choice is already stored when the caller's exec
    // returns.
    taken(*item);
    accept();
}

} // namespace components
