#pragma once
// The room pick list of the patient search: the rooms whose code begins with
// the typed text, with their station and rate, listed as the nurse types.

#include "components/PrefixPickList.h"

namespace core {
class Connection;
class Recordset;
}

namespace components {

// The rooms whose code begins with the text (every room for an empty text),
// in code order: roomid, station (its name, else its code) and rate.
core::Recordset RoomsBeginningWith(core::Connection &connection, const QString &text);

class frmRoomSearch : public PrefixPickList {
    Q_OBJECT
public:
    explicit frmRoomSearch(core::Connection &connection, QWidget *parent = nullptr);

    // The room taken; empty until OK.
    QString SelectedRoom() const { return m_room; }

    QTreeWidget *lvwRooms = nullptr;

private:
    void fill(const QString &text) override;
    void taken(const QTreeWidgetItem &line) override;

    core::Connection &m_connection;
    QString m_room;
};

} // namespace components
