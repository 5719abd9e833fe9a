/*
 * Lets the user pick one item of the catalogue and hands its code back to the caller. A ShowList
 * call builds a modal window on the stack, fills it by a first Search and blocks in exec until the
 * window closes. Inside the window, typing runs Search again, while Enter, a double click or
 * Select goes to choose, which sets Code before it accepts. ShowList reads Code after exec, so an
 * empty string stands for no choice. The dynamic type of the list object decides whether the
 * window works by generic name.
 */
#include "components/clsListDrugs.h"

#include "components/SharedConnection.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/KeyPreview.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace components {

// The argument is ignored, as the connection is the shared one. Connected() repeats the state
// found here and does not follow later changes.
bool clsListDrugs::InitConnection(const QString &)
{
    m_connected = SharedConnectionOpen();
    return m_connected;
}

QString clsListDrugs::ShowList(const QLineEdit *entryBox, bool, const QString &locationID)
{
    const QString searchText = entryBox ? entryBox->text() : QString();
    // clsListGeneric adds no code of its own; its type alone switches the window to generic names,
    // so the cast must stay if these classes are rearranged.
    frmListDrugs window(DrugsORCSR, dynamic_cast<clsListGeneric *>(this) != nullptr, nullptr, locationID);
    window.txtSearch->setText(searchText);
    // Setting the text from code does not emit textEdited, so the first search has to be started
    // by hand. An error thrown here leaves before the window is shown.
    window.Search(searchText);
    window.exec();
    return window.Code;
}

QString clsListDrugs::ShowList(const QLineEdit *entryBox, bool flag)
{
    // Passing a QString selects the overload below; a null box searches from the empty text.
    return ShowList(entryBox ? entryBox->text() : QString(), flag);
}

QString clsListDrugs::ShowList(const QString &searchText, bool)
{
    frmListDrugs window(DrugsORCSR, dynamic_cast<clsListGeneric *>(this) != nullptr);
    window.txtSearch->setText(searchText);
    window.Search(searchText);
    window.exec();
    return window.Code;
}

frmListDrugs::frmListDrugs(bool drugsOnly, bool byGeneric, QWidget *parent, QString locationID)
    : QDialog(parent), m_drugsOnly(drugsOnly), m_byGeneric(byGeneric), m_locationID(std::move(locationID))
{
    setObjectName(QStringLiteral("frmListDrugs"));
    core::RegisterForm(this);
    setModal(true);
    setWindowTitle(drugsOnly ? QStringLiteral("List of Drugs and Medicines") : QStringLiteral("List of Items"));
    setFixedSize(core::PxSize(8400, 6000));

    auto *caption = new QLabel(QStringLiteral("Search:"), this);
    caption->setGeometry(core::PxRect(120, 150, 900, 315));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(core::PxRect(1080, 120, 7200, 345));
    lvwItems = new ui::ListView(this);
    lvwItems->setObjectName(QStringLiteral("lvwItems"));
    lvwItems->setGeometry(core::PxRect(120, 600, 8160, 4560));
    lvwItems->AddColumnHeader(QStringLiteral("Code"), 1500);
    lvwItems->AddColumnHeader(QStringLiteral("Item"), 3900);
    lvwItems->AddColumnHeader(QStringLiteral("Generic Name"), 2700);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(core::PxRect(5760, 5340, 1215, 435));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(core::PxRect(7065, 5340, 1215, 435));

    // Exceptions must not escape into Qt's event loop, so a failed search while typing is reported
    // here, unlike the first one, which reaches ShowList's caller.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString &text) {
        try {
            Search(text);
        } catch (...) {
            modGlobals::ShowErrorMessage();
        }
    });
    // Enter takes the first row when rows are listed but none is current; with an empty list
    // choose does nothing.
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (lvwItems->ListItemCount() > 0 && !lvwItems->currentItem())
            lvwItems->setCurrentItem(lvwItems->ListItem(1));
        choose();
    });
    connect(lvwItems, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmListDrugs::choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Code.clear();
        reject();
    });
    auto *keys = new ui::KeyPreview(this);
    // Escape goes through the Cancel button, so both clear Code the same way.
    keys->onEscape([this] { cmdCancel->click(); });
}

void frmListDrugs::Search(const QString &text)
{
    // Cleared before the queries run, so rows of the former text never mix with new ones, even
    // when a query throws.
    lvwItems->ClearListItems();
    if (m_byGeneric) {
        core::Recordset generics = core::Db().Open(
            QStringLiteral("SELECT g.genericid, g.genericname, coalesce(c.description, '') AS classification"
                           "  FROM inventory.tbinvgeneric g"
                           "  LEFT JOIN inventory.tbinvclassification c ON c.classificationid = g.classificationid"
                           " WHERE lower(g.genericname) COLLATE \"C\" LIKE public.like_prefix(?) ESCAPE '\\'"
                           "    OR lower(g.genericid::text) COLLATE \"C\" LIKE public.like_prefix(?) ESCAPE '\\'"
                           " ORDER BY g.genericname, g.genericid"),
            {text, text});
        // Generics come before the medicines, and their classification fills the third column.
        for (; !generics.EOF_(); generics.MoveNext())
            lvwItems->AddListItem(generics.text(QStringLiteral("genericid")).trimmed(),
                                  {generics.text(QStringLiteral("genericname")),
                                   generics.text(QStringLiteral("classification"))});
    }
    // A condition is switched off by its parameter: with m_drugsOnly false, NOT ? is true and each
    // item passes; a blank location skips the stock test. A NULL isdrug counts as a drug and a
    // NULL recordstatus as 'A'. The values are positional, so m_locationID and m_byGeneric are
    // given twice, in the order of their marks.
    core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT itemid, description, coalesce(genericname, '') AS genericname"
                       "  FROM inventory.tbinvmaster m"
                       " WHERE coalesce(recordstatus, 'A') = 'A'"
                       "   AND (NOT ? OR coalesce(isdrug, true))"
                       "   AND (coalesce(rtrim(?::text), '') = '' OR EXISTS (SELECT 1 FROM inventory.tbinvstock s"
                       "            WHERE s.itemid = m.itemid AND s.locationid = rtrim(?::text)::code))"
                       "   AND (lower(CASE WHEN ? THEN coalesce(genericname, '') ELSE description END) COLLATE \"C\""
                       "            LIKE public.like_prefix(?) ESCAPE '\\'"
                       "        OR lower(itemid::text) COLLATE \"C\" LIKE public.like_prefix(?) ESCAPE '\\')"
                       " ORDER BY CASE WHEN ? THEN coalesce(genericname, '') ELSE description END, itemid"),
        {m_drugsOnly, m_locationID, m_locationID, m_byGeneric, text, text, m_byGeneric});
    for (; !rs.EOF_(); rs.MoveNext())
        lvwItems->AddListItem(rs.text(QStringLiteral("itemid")).trimmed(),
                              {rs.text(QStringLiteral("description")), rs.text(QStringLiteral("genericname"))});
    // The first row becomes current, so Enter or Select can take it at once.
    if (lvwItems->ListItemCount() > 0)
        lvwItems->setCurrentItem(lvwItems->ListItem(1));
}

void frmListDrugs::choose()
{
    QTreeWidgetItem *item = lvwItems->currentItem();
    if (!item)
        return;
    // The code was trimmed when listed. In the generic list it may be a genericid rather than an
    // itemid.
    Code = item->text(0);
    accept();
}

} // namespace components
