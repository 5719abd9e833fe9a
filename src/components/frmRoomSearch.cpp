#include "components/frmRoomSearch.h"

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

core::Recordset RoomsBeginningWith(core::Connection &connection, const QString &text)
{
    return connection.Open(
        QStringLiteral("SELECT r.roomid::text AS roomid, coalesce(s.description, r.stationid::text, '') AS station, "
                       "coalesce(r.rate, rc.rate) AS rate FROM build_file.tbcoroom r "
                       "LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid "
                       "LEFT JOIN build_file.tbcostation s ON s.stationid = r.stationid "
                       "WHERE lower(r.roomid::text) COLLATE \"C\" LIKE public.like_prefix(?) "
                       "ORDER BY r.roomid LIMIT 500"),
        {text});
}

frmRoomSearch::frmRoomSearch(core::Connection &connection, QWidget *parent)
    : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmRoomSearch"));
    setWindowTitle(QStringLiteral("Rooms"));
    setFixedSize(core::PxSize(7800, 5400));
    auto *label = new QLabel(QStringLiteral("Room:"), this);
    label->setGeometry(core::PxRect(120, 150, 1200, 285));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(core::PxRect(1440, 120, 6120, 315));
    lvwRooms = new QTreeWidget(this);
    lvwRooms->setObjectName(QStringLiteral("lvwRooms"));
    lvwRooms->setGeometry(core::PxRect(120, 540, 7440, 4080));
    lvwRooms->setRootIsDecorated(false);
    lvwRooms->setHeaderLabels({QStringLiteral("Room"), QStringLiteral("Station"), QStringLiteral("Rate")});
    lvwRooms->header()->resizeSection(0, core::Px(1800));
    lvwRooms->header()->resizeSection(1, core::Px(3600));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(core::PxRect(5040, 4740, 1200, 420));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(core::PxRect(6360, 4740, 1200, 420));
    connect(txtSearch, &QLineEdit::textChanged, this, &frmRoomSearch::search);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmRoomSearch::take);
    connect(cmdOK, &QPushButton::clicked, this, &frmRoomSearch::take);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwRooms, &QTreeWidget::itemDoubleClicked, this, &frmRoomSearch::take);
    new ui::KeyPreview(this);
    search();
}

void frmRoomSearch::search()
{
    lvwRooms->clear();
    const QString text = core::TrimBlanks(txtSearch->text());
    core::Recordset rs = RoomsBeginningWith(m_connection, text);
    for (; !rs.EOF_(); rs.MoveNext()) {
        auto *item = new QTreeWidgetItem(lvwRooms, {rs.text(QStringLiteral("roomid")), rs.text(QStringLiteral("station")),
                                                    rs.Fields(QStringLiteral("rate")).toMoneyOr().toString()});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (lvwRooms->topLevelItemCount() > 0)
        lvwRooms->setCurrentItem(lvwRooms->topLevelItem(0));
    cmdOK->setEnabled(lvwRooms->topLevelItemCount() > 0);
}

void frmRoomSearch::take()
{
    const QTreeWidgetItem *item = lvwRooms->currentItem();
    if (!item)
        return;
    m_room = item->text(0);
    accept();
}

} // namespace components
