#pragma once
// "Revoke Maintained Room": the selected admission's maintained room closed
// as cancelled ("C"). Opened modally from the main window's "&Maintained
// Room" menu; records the signed-on user, without the validation dialog.

#include "adt/MaintainedRoomWindow.h"

namespace adt {

class frmCancelMaintainedRoom : public MaintainedRoomWindow {
    Q_OBJECT
public:
    explicit frmCancelMaintainedRoom(QWidget *parent = nullptr);

    // Fills the header and the maintained room; false (after the error
    // message) when the window could not be filled.
    bool Form_Load();
    bool Revoked() const { return m_revoked; }
    // Opens the window; after a revoke the main window's menu follows the
    // admission, which no longer has a maintained room.
    static void Open();

    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtRate = nullptr;
    QLineEdit *txtStation = nullptr;

private:
    void revoke();

    bool m_revoked = false;
};

} // namespace adt
