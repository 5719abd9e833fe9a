#pragma once
// "Change Maintained Room": the selected admission's maintained room replaced
// by another room, with that room's station and its rate as a whole number.
// Opened modally from the main window's "&Maintained Room" menu; records the
// signed-on user, without the validation dialog.

#include "adt/MaintainedRoomWindow.h"

class QToolButton;

namespace adt {

class frmMaintainedRoom : public MaintainedRoomWindow {
    Q_OBJECT
public:
    explicit frmMaintainedRoom(QWidget *parent = nullptr);

    // Fills the header and the room box; false (after the error message)
    // when the window could not be filled.
    bool Form_Load();
    static void Open();

    // The component's rate kept as a whole number, halves to the even one.
    static qint64 WholeRate(const core::Money &rate);

    QLineEdit *txtRoom = nullptr;
    QToolButton *cmdRoom = nullptr;
    QLineEdit *txtStation = nullptr;

private:
    bool lookUp(const QString &roomId);
    void save();

    QString m_oldRoomId;
    // Of the last room the look-up accepted.
    QString m_lookedUpRoom;
    QString m_station;
    qint64 m_rate = 0;
};

} // namespace adt
