/*
 * Runs the room query for a typed prefix, turns its rows into lines of a tree and keeps the code
 * of the line that was taken.
 */
#include "components/frmRoomSearch.h"

#include "core/Database.h"
#include "core/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace components {

// The room's own rate comes before its class's rate, and the left joins keep a room that has no
// class or station. Only the column is lowered here, and the list stops at 500 rooms, so a short
// prefix may not show them all.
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
    : PrefixPickList(QStringLiteral("frmRoomSearch"), QStringLiteral("Rooms"), QStringLiteral("Room:"), 1200,
                     {QStringLiteral("Room"), QStringLiteral("Station"), QStringLiteral("Rate")}, parent),
      m_connection(connection)
{
    lvwRooms = lines();
    lvwRooms->setObjectName(QStringLiteral("lvwRooms"));
    lvwRooms->header()->resizeSection(0, core::Px(1800));
    lvwRooms->header()->resizeSection(1, core::Px(3600));
    // fill() adds its lines to lvwRooms, so the pointer has to be set before the first search.
    search();
}

void frmRoomSearch::fill(const QString &text)
{
    core::Recordset rs = RoomsBeginningWith(m_connection, text);
    for (; !rs.EOF_(); rs.MoveNext()) {
        auto *item = new QTreeWidgetItem(lvwRooms, {rs.text(QStringLiteral("roomid")), rs.text(QStringLiteral("station")),
                                                    rs.Fields(QStringLiteral("rate")).toMoneyOr().toString()});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmRoomSearch::taken(const QTreeWidgetItem &line)
{
    // Column 0 holds roomid because fill() puts it first; a change of the column order there must
    // be followed here.
    m_room = line.text(0);
}

} // namespace components
