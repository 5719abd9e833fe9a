// Tab 1 of the discharge window: the chart's patient moved to another room,
// or a transfer request sent where the hospital moves patients on request.

#include "adt/DischargeDetails.h"
#include "adt/LeaveCheck.h"
#include "adt/ValidatedUser.h"
#include "adt/adtdata.h"
#include "adt/frmDischargeMenu.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "requests/UpperCaseKeys.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

namespace adt {

using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
const QString kNoTransferRight =
    QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient.");
const QString kPendingRequests =
    QStringLiteral("Patient can't be transferred at this time. There are still pending requests.");

// Letter case is ignored, so "12a" and "12A" are one code. Two empty codes also count as equal.
bool sameCode(const QString &a, const QString &b)
{
    return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

// The chart's pending-requests list holds a first request. Full refills all
// three request lists of the chart, else only the pending one.
bool hasPendingRequest(const QString &idNum, bool full)
{
    // The answer comes from the loaded chart's grid where there is one, after a reload, so the
    // chart shows the same requests the decision was based on. Without a chart the requests are
    // read straight from the database.
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return !data::ReadPendingRequests(idNum).EOF_();
    if (full)
        chart->Get_CanPenProc();
    else
        chart->Reload_PendingRequests();
    // Only the cell at row 1, column 1 is tested: a blank there means no request. One of the
    // reloads above must run first, or the answer would come from an older list.
    return !TrimBlanks(chart->mshflexProcessed[1]->TextMatrix(1, 1)).isEmpty();
}

// The server date as last read, with the picked time: "MM/DD/YYYY hh:mm:ss AM/PM".
QDateTime transferDateTime(const QTimeEdit *picker)
{
    // Rebuilding the time from hours, minutes and seconds drops the milliseconds, so it compares
    // exactly with values cut by ToTheSecond. The day is the one in core::ServerDate: with the
    // server at 00:10, a picked 23:50 means 23:50 of the new day, which transferTimeValid refuses
    // as still to come.
    const QTime t = picker->time();
    return QDateTime(core::ServerDate.date(), QTime(t.hour(), t.minute(), t.second()));
}
} // namespace

void frmDischargeMenu::wireTransferTab()
{
    requests::UpperCaseTypedLetters(txtNewRoom);
    connect(txtNewRoom, &QLineEdit::returnPressed, this, [this] {
        try {
            // The result is not needed here: Return only fills in the new room or shows the
            // refusal. SaveNewRoom runs the same check again before anything is written.
            CheckNewRoom();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    });
    connect(cmdTransfer[0], &QPushButton::clicked, this, &frmDischargeMenu::SaveNewRoom);
    // "&Close" leaves without the time check; every other control checks it.
    new LeaveCheck(
        dtpTimeTransfer,
        [this] {
            // An error while checking counts as a failed check and is shown here, so no exception
            // passes into LeaveCheck.
            try {
                return transferTimeChecked();
            } catch (const std::exception &e) {
                modGlobals::ShowErrorMessage(e);
                return false;
            }
        },
        [this](QWidget *next) { return next != cmdTransfer[1]; });
}

bool frmDischargeMenu::transferTimeValid()
{
    // The server date must be read before transferDateTime is called, because that function takes
    // its day from core::ServerDate.
    modGlobals::GetServerDate();
    const QDateTime server = ToTheSecond(core::ServerDate);
    const QDateTime when = transferDateTime(dtpTimeTransfer);
    const QDateTime admitted =
        components::PatientSearch ? ToTheSecond(components::PatientSearch->Admission().AdmissionDate) : QDateTime();
    // Both limits are included. Admitted at 08:15:30 with the server at 14:00:00 the same day, the
    // times 08:15:30 and 14:00:00 pass and 14:00:01 fails. An unknown admission date drops the
    // lower limit only.
    return (!admitted.isValid() || admitted <= when) && when <= server;
}

bool frmDischargeMenu::transferTimeChecked()
{
    if (transferTimeValid())
        return true;
    core::MsgBox(QStringLiteral("Invalid Transfer Time ."), core::vbCritical, kNotification);
    dtpTimeTransfer->setFocus();
    // The message may have stood open for some time, so the server date is read again before the
    // picker is set back to it.
    modGlobals::GetServerDate();
    dtpTimeTransfer->setTime(ToTheSecond(core::ServerDate).time());
    return false;
}

// Needs components::PatientSearch to be set. The order matters: the room is validated first, then
// compared with the old one, and only then are the boxes and the rate filled, which the later
// refusals rely on.
bool frmDischargeMenu::CheckNewRoom()
{
    components::clsPatientSearch &search = *components::PatientSearch;
    if (!search.ValidateRoom(txtNewRoom->text()))
        return false;
    const components::clsRoom &room = search.Room();
    // Codes compare without regard to case and trailing blanks, so a room typed
    // otherwise is still the patient's own.
    if (sameCode(txtOldRoom->text(), txtNewRoom->text()) || sameCode(txtOldRoom->text(), room.RoomID)) {
        core::MsgBox(QStringLiteral("Invalid entry. Old room is the same with the new room."), core::vbInformation,
                     kNotification);
        return false;
    }
    txtNewRoom->setText(room.RoomID);
    txtNewStation->setText(room.Station.Description);
    // Each accepted room sets the full rate afresh. This also undoes the halving that transferRoom
    // does in place, so a second attempt after a failed one does not halve the rate twice.
    TransferRoomRate = room.RoomRate;

    // Empties both new-room boxes after the message and returns false, so a caller can return its
    // result directly. TransferRoomRate keeps the refused room's rate until the next room is
    // checked.
    const auto refuse = [this](const QString &first, const QString &second) {
        core::MsgBox(first + QStringLiteral("\n\r \n\r") + second, core::vbCritical, kNotification);
        txtNewRoom->clear();
        txtNewStation->clear();
        return false;
    };
    // Only a dearer room needs approval: against a present rate of 1500, a room at 1500 passes and
    // one at 1800 is refused. The full rate is compared, before any halving for an additional bed.
    if (modSettings::IsValidateRoomTransfer && TransferRoomRate > search.Admission().RoomRate())
        return refuse(QStringLiteral("You can't transfer this patient to other room at this time."),
                      QStringLiteral("Please call BILLING Department for approval of Room Transfer."));
    if (modSettings::IsAllowRoomTransferWithPendingRequest)
        return true;
    // A move within the station leaves the pending requests where they are.
    if (sameCode(room.Station.Code, core::StationCode))
        return true;
    if (!hasPendingRequest(idNum(), true))
        return true;
    return refuse(
        QStringLiteral("You can`t transfer this patient to other stations at this time. There are still pending requests."),
        QStringLiteral("Please verify to the department(s) concerned to process your pending request(s)."));
}

void frmDischargeMenu::SaveNewRoom()
{
    // The messages and the user validation below wait for input, and the window may be destroyed
    // meanwhile. The pointer is therefore tested before m_finished is written.
    QPointer<frmDischargeMenu> self(this);
    try {
        if (!transferTimeChecked())
            return;
        if (!CheckNewRoom()) {
            // A refused room closes the window, as does answering No to the question below. The
            // other refusals in this method return with the window still open and its entries
            // kept.
            reject();
            return;
        }
        if (modGlobals::IsAccountClosed(idNum()))
            return;
        const QString newRoom = txtNewRoom->text();
        if (TrimBlanks(newRoom).isEmpty()) {
            core::MsgBox(QStringLiteral("Please provide a new room."), core::vbInformation, kNotification);
            return;
        }
        if (!modSettings::IsAllowRoomTransferWithPendingRequest && hasPendingRequest(idNum(), false)) {
            core::MsgBox(kPendingRequests, core::vbInformation, kNotification);
            return;
        }
        if (core::MsgBox(QStringLiteral("Are you sure you want to transfer this patient ") +
                             QStringLiteral(" to Room ") + newRoom,
                         core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes) {
            reject();
            return;
        }
        if (!AskForValidatedUser(QStringLiteral("Selected patient will not be transfered to room ") + newRoom +
                                     QStringLiteral(" \r\nAre you sure you want to transfer this patient?"),
                                 core::vbQuestion, this))
            return;
        // The right is checked for the user just validated, and the same copied ID goes to the
        // stored procedure, so the check and the record name one person.
        const QString userId = core::ValidatedUserID;
        if (!modGlobals::HasUserRight(QStringLiteral("5"), userId, 1)) {
            core::MsgBox(kNoTransferRight, core::vbInformation, kNotification);
            return;
        }
        // The parameter chooses between sending a request and moving the patient at once. False
        // comes back only for an open tank; database errors arrive as exceptions and end in the
        // catch below, with m_finished still false.
        const bool done = core::Parameters().DisableRoomTransferNotice() ? requestRoomTransfer(userId, newRoom)
                                                                          : transferRoom(userId, newRoom);
        if (!done || !self)
            return;
        m_finished = true;
        accept();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

bool frmDischargeMenu::transferRoom(const QString &userId, const QString &newRoom)
{
    IsRoomTransferNotice = true;
    // Half a unit as a factor halves the rate: 1500 becomes 750. The field itself is changed, so
    // this must run once per CheckNewRoom. A transfer request sends the full rate.
    if (chkAdditionBeds->isChecked())
        TransferRoomRate = TransferRoomRate.times(core::Money::fromUnits(core::Money::Unit / 2));
    const QString id = idNum();
    if (modSettings::isallowopenclosetank && modGlobals::HasOpenTank(id)) {
        core::MsgBox(QStringLiteral("You can't transfer patient right now, please turn-off the tank first."),
                     core::vbCritical, kNotification);
        return false;
    }
    modGlobals::GetServerDate();
    const QString when =
        legacy::FormatDate(transferDateTime(dtpTimeTransfer), QStringLiteral("MM/DD/YYYY hh:mm:ss AM/PM"));
    {
        // The move and the maintained room's close stand or fall together.
        core::Transaction transaction(core::Db());
        core::Db().ExecProc(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                            {id, newRoom, when, userId, QVariant::fromValue(TransferRoomRate),
                             IsRoomTransferNotice ? QStringLiteral("1") : QStringLiteral("0"), core::StationCode});
        // The maintained room is closed only when the check returns a row for this admission. An
        // exception in any of these calls skips commit(), and the move is undone with it.
        if (!core::Db()
                 .OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {TrimBlanks(id)})
                 .EOF_())
            core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"),
                                {TrimBlanks(id), userId, QStringLiteral("R")});
        transaction.commit();
    }
    // Shown after the transaction's block has ended, so nothing stays locked in the database while
    // the message waits for an answer.
    core::MsgBox(QStringLiteral("Patient successfully transfered to ") + newRoom + QStringLiteral("."),
                 core::vbInformation, kNotification);
    // An open chart gets the new room at once. requestRoomTransfer leaves the chart alone, since
    // the patient has not moved yet.
    if (frmFinal *chart = frmFinal::Loaded()) {
        chart->txtRoom->setText(newRoom);
        chart->Timer1->start();
    }
    return true;
}

bool frmDischargeMenu::requestRoomTransfer(const QString &userId, const QString &newRoom)
{
    // The picker, hidden in this mode, still holds the server's time at opening.
    const QString when =
        legacy::FormatDate(transferDateTime(dtpTimeTransfer), QStringLiteral("MM/DD/YYYY hh:mm:ss AM/PM"));
    // A single call, so it needs no transaction of its own. A failure leaves by exception, which
    // is why the method can end with true.
    core::Db().ExecProc(QStringLiteral("STATION..NurseReq_RmTransfer"),
                        {idNum(), newRoom, when, TrimBlanks(userId), QVariant::fromValue(TransferRoomRate),
                         IsRoomTransferNotice ? QStringLiteral("1") : QStringLiteral("0")});
    core::MsgBox(QStringLiteral("Request for room transfer to ") + newRoom + QStringLiteral(" sent."),
                 core::vbInformation, kNotification);
    return true;
}

} // namespace adt
