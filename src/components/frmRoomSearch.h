#pragma once
// The room pick list of the patient search: the rooms whose code begins with
// the typed text, with their station and rate, listed as the nurse types; OK,
// Enter or a double-click takes the current line, Escape or Cancel none.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace core {
class Connection;
class Recordset;
}

namespace components {

// The rooms whose code begins with the text (every room for an empty text),
// in code order: roomid, station (its name, else its code) and rate.
core::Recordset RoomsBeginningWith(core::Connection &connection, const QString &text);

class frmRoomSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmRoomSearch(core::Connection &connection, QWidget *parent = nullptr);

    // The room taken; empty until OK.
    QString SelectedRoom() const { return m_room; }

    QLineEdit *txtSearch = nullptr;
    QTreeWidget *lvwRooms = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void search();
    void take();

    core::Connection &m_connection;
    QString m_room;
};

} // namespace components
