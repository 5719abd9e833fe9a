/*
 * Shows the room kept for an admission and lets the user revoke it after a confirmation. The base
 * window supplies the header, the boxes and the modal opening; this class adds the room fields and
 * the revoke step. A successful revoke is remembered in m_revoked, which Open() reads after the
 * window has closed to bring the main menu up to date.
 */
#include "adt/frmCancelMaintainedRoom.h"

#include "core/Database.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"

#include <QLineEdit>
#include <QPushButton>

namespace adt {

frmCancelMaintainedRoom::frmCancelMaintainedRoom(QWidget *parent)
    : MaintainedRoomWindow(QStringLiteral("frmCancelMaintainedRoom"), QStringLiteral("Revoke Maintained Room"), 3900,
                           parent)
{
    addCaption(QStringLiteral("Maintained Rm."), 240, 1800, 1440);
    txtRoom = addValueBox(QStringLiteral("txtRoom"), 1740, 1800, 1800);
    addCaption(QStringLiteral("Rm. Rate"), 240, 2220, 1440);
    txtRate = addValueBox(QStringLiteral("txtRate"), 1740, 2220, 1800);
    addCaption(QStringLiteral("Station Name"), 240, 2640, 1440);
    txtStation = addValueBox(QStringLiteral("txtStation"), 1740, 2640, 4740);
    addButton(0, QStringLiteral("&Revoke/Cancel"), 2820, 3240);
    addButton(1, QStringLiteral("&Exit"), 4740, 3240);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmCancelMaintainedRoom::revoke);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
}

// An admission without a maintained room still opens, with the three boxes left empty. Only a
// failed read returns false.
bool frmCancelMaintainedRoom::Form_Load()
{
    try {
        const MaintainedRoom room = LoadHeaderAndRoom();
        if (room.found) {
            txtRoom->setText(room.OldRoomID);
            txtRate->setText(room.RoomRate.toPlainString());
            txtStation->setText(room.Station);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    return true;
}

// Declining the question or a failing procedure leaves the window open and m_revoked unset.
void frmCancelMaintainedRoom::revoke()
{
    if (core::MsgBox(QStringLiteral("Are you sure you want to revoke this maintained Room?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    try {
        core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"),
                            {AdmissionNumber(), core::SessionUser().EmployeeCode, QStringLiteral("C")});
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // Set only once the procedure has gone through, and before accept(), because the step after
    // closing depends on it.
    m_revoked = true;
    core::MsgBox(QStringLiteral("Maintained room successfully revoked."), core::vbOKOnly | core::vbExclamation,
                 QStringLiteral("Notification"));
    accept();
}

void frmCancelMaintainedRoom::Open()
{
    OpenModal<frmCancelMaintainedRoom>([](frmCancelMaintainedRoom &window) {
        // Leaving without a revoke changed nothing, so the menu is left alone.
        if (!window.Revoked())
            return;
        try {
            // The menu entry follows a fresh look at the database instead of simply being switched
            // off. An error here is shown, but the revoke itself stands.
            core::SetMainCommandEnabled(QStringLiteral("mnuMaintained"),
                                        modGlobals::HasMaintainedRoom(window.AdmissionNumber()));
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    });
}

} // namespace adt
