/*
 * Replaces the maintained room of an admission through a stored procedure. Enter in the room box,
 * the search button and Save go through one look-up, which on success fills both boxes and
 * remembers the room, station code and rate as a set. Saving sends that set, so the look-up is
 * repeated when the box no longer matches the remembered room. The room read at load is kept apart
 * and sent as the old one, so loading has to come before saving.
 */
#include "adt/frmMaintainedRoom.h"

#include "adt/LeaveCheck.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/StandardIcon.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace adt {

using core::TrimBlanks;

frmMaintainedRoom::frmMaintainedRoom(QWidget *parent)
    : MaintainedRoomWindow(QStringLiteral("frmMaintainedRoom"), QStringLiteral("Change Maintained Room"), 3480, parent)
{
    addCaption(QStringLiteral("Maintained Rm."), 240, 1800, 1440);
    txtRoom = addValueBox(QStringLiteral("txtRoom"), 1740, 1800, 1800, false);
    cmdRoom = new QToolButton(this);
    cmdRoom->setObjectName(QStringLiteral("cmdRoom"));
    cmdRoom->setToolTip(QStringLiteral("Search Room"));
    cmdRoom->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdRoom->setGeometry(core::PxRect(3600, 1800, 360, 315));
    addCaption(QStringLiteral("Station Name"), 240, 2250, 1440);
    txtStation = addValueBox(QStringLiteral("txtStation"), 1740, 2250, 4740);
    addButton(0, QStringLiteral("&Save"), 2820, 2820);
    addButton(1, QStringLiteral("&Exit"), 4740, 2820);
    setTabOrder(txtRoom, cmdRoom);
    setTabOrder(cmdRoom, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);

    connect(txtRoom, &QLineEdit::returnPressed, this, [this] { lookUp(txtRoom->text()); });
    // The search button picks a room and takes it; an abandoned search changes nothing.
    connect(cmdRoom, &QToolButton::clicked, this, [this] { lookUp(QString()); });
    connect(cmdOption[0], &QPushButton::clicked, this, &frmMaintainedRoom::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    // Only Save looks the room up as the box is left.
    new LeaveCheck(
        txtRoom, [this] { return lookUp(txtRoom->text()); }, [this](QWidget *next) { return next == cmdOption[0]; });
}

// Rounding comes first, so the division by Unit is exact and cuts nothing off: 2.50 gives 2 and
// 3.50 gives 4.
qint64 frmMaintainedRoom::WholeRate(const core::Money &rate)
{
    return rate.roundedToWhole().units() / core::Money::Unit;
}

// An admission without a room still loads: the boxes stay empty and the result is true. Only an
// exception gives false.
bool frmMaintainedRoom::Form_Load()
{
    try {
        const MaintainedRoom room = LoadHeaderAndRoom();
        if (room.found) {
            txtRoom->setText(room.OldRoomID);
            m_oldRoomId = room.OldRoomID;
            txtStation->setText(room.Station);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    txtRoom->setFocus();
    return true;
}

// The remembered room, station and rate change only after acceptance, so a refused or failing
// look-up leaves the previous set whole.
bool frmMaintainedRoom::lookUp(const QString &roomId)
{
    try {
        if (!components::PatientSearch || !components::PatientSearch->ValidateRoom(roomId))
            return false;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    const components::clsRoom &room = components::PatientSearch->Room();
    txtRoom->setText(room.RoomID);
    txtStation->setText(room.Station.Description);
    m_lookedUpRoom = room.RoomID;
    m_station = room.Station.Code;
    m_rate = WholeRate(room.RoomRate);
    return true;
}

void frmMaintainedRoom::save()
{
    // Save sends only a room the look-up accepted, with that room's station and rate.
    if (m_lookedUpRoom.isEmpty() || TrimBlanks(txtRoom->text()) != TrimBlanks(m_lookedUpRoom)) {
        // Reached when the text was never looked up or was edited since. A refusal puts the focus
        // back in the box and sends nothing.
        if (!lookUp(txtRoom->text())) {
            txtRoom->setFocus();
            return;
        }
    }
    try {
        // The values are matched by position, with the old room last. An exception leaves the
        // window open with its entries.
        core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Change_Maintained_Room"),
                            {AdmissionNumber(), TrimBlanks(txtRoom->text()), TrimBlanks(m_station),
                             QVariant::fromValue(qlonglong(m_rate)), core::SessionUser().EmployeeCode, m_oldRoomId});
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Maintained Room Successfully Updated."), core::vbOKOnly,
                 QStringLiteral("Notification"));
    accept();
}

void frmMaintainedRoom::Open()
{
    OpenModal<frmMaintainedRoom>();
}

} // namespace adt
