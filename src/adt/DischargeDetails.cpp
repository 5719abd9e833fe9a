/*
 * Checks, collects and stores what a discharge needs besides its disposition: a date within the
 * stay, the reason for a transfer or DAMA/HAMA discharge, and the waiver of the PhilHealth day
 * rule. The windows hand in their option buttons and reason frame, and get back a yes or no that
 * lets the save go on or stops it. Stored reasons go through adt::data, written as a pair so that
 * one disposition's texts replace the other's. The waiver is a flag in PhilHealthDayRule, set by
 * F2 just before the save and used up by the next test.
 */
#include "adt/DischargeDetails.h"

#include "adt/adtdata.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/clssearcher.h"
#include "ui/StandardIcon.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace adt {

using core::PxRect;
using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
constexpr int kFrameWidth = 4300;
constexpr int kFrameHeight = 2640;
constexpr int kReasonWidth = 4060;
constexpr int kHamaReasonHeight = 1485;
// Sizes are in twips. For a transfer the reason box ends at 540 + 825 = 1365, above the hospital
// label at 1440; for DAMA/HAMA it runs to 540 + 1485 = 2025, over the place of the hidden hospital
// controls but still above the OK button at 2160.
constexpr int kTransferReasonHeight = 825;
} // namespace

QDateTime ToTheSecond(const QDateTime &when)
{
    const QTime t = when.time();
    return QDateTime(when.date(), QTime(t.hour(), t.minute(), t.second()));
}

bool IsValidDischargeDate(const QDateTime &when)
{
    // Without a PatientSearch the admission date is a null QDateTime, which the other overload
    // refuses, so no discharge date is valid then.
    return IsValidDischargeDate(
        when, components::PatientSearch ? components::PatientSearch->Admission().AdmissionDate : QDateTime());
}

bool IsValidDischargeDate(const QDateTime &when, const QDateTime &admitted)
{
    if (!admitted.isValid() || !when.isValid())
        return false;
    const QDateTime value = ToTheSecond(when);
    // Both ends are included and all three values are cut to the second. An admission at
    // 08:00:00.900 therefore still accepts a discharge entered as 08:00:00, which would otherwise
    // count as earlier.
    return ToTheSecond(admitted) <= value && value <= ToTheSecond(core::ServerDate);
}

void SetOption(QRadioButton *option, bool on)
{
    if (option->isChecked() == on)
        return;
    if (on) {
        option->setChecked(true);
        return;
    }
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for this one call. Without the restoring line the option would stop excluding its
    // neighbours.
    option->setAutoExclusive(false);
    option->setChecked(on);
    option->setAutoExclusive(true);
}

QString SelectedCode(QRadioButton *const *options, int count)
{
    // A code is the option's place plus one: with the fifth disposition checked, i is 4 and the
    // result is "5", which is kDispositionHama. The array must hold at least count buttons.
    for (int i = 0; i < count; ++i)
        if (options[i]->isChecked())
            return QString::number(i + 1);
    return {};
}

QString LoadHAMAReason(const QString &idNum) { return data::ReadHAMAReason(idNum); }
QString LoadReasonReferredTo(const QString &idNum) { return data::ReadReasonReferredTo(idNum); }
QString LoadTransferredTo(const QString &idNum) { return data::ReadTransferredTo(idNum); }
QString GetHospitalID(const QString &hospitalName) { return data::ReadHospitalID(hospitalName); }

void SaveHAMAReason(const QString &idNum, const QString &reason)
{
    data::WriteHAMAReason(idNum, TrimBlanks(reason));
}

void SaveReferral(const QString &idNum, const QString &reason, const QString &hospitalName)
{
    // The hospital's ID is looked up again from the name at each save, so the two are stored
    // together and the caller never passes an ID.
    data::WriteReferral(idNum, TrimBlanks(reason), hospitalName, TrimBlanks(GetHospitalID(hospitalName)));
}

void SaveDischargeReasons(const QString &idNum, const QString &dispositionId, const QString &reason,
                          const QString &hospitalName)
{
    // Each branch makes both writes whatever was stored before, so a change from "5" to "2" leaves
    // no DAMA/HAMA reason behind. They are two separate calls, and only the caller's transaction
    // keeps them together.
    if (dispositionId == kDispositionHama) {
        SaveReferral(idNum, QString(), QString());
        SaveHAMAReason(idNum, reason);
    } else if (dispositionId == kDispositionTransferred) {
        SaveHAMAReason(idNum, QString());
        SaveReferral(idNum, reason, hospitalName);
    } else {
        // Any other code, "1" for example, carries no reason, so the texts passed in are dropped.
        SaveReferral(idNum, QString(), QString());
        SaveHAMAReason(idNum, QString());
    }
}

ReasonFrame::ReasonFrame(QWidget *parent) : QGroupBox(QStringLiteral("Reason for"), parent)
{
    setObjectName(QStringLiteral("frReason"));
    resize(core::PxSize(kFrameWidth, kFrameHeight));
    lblReason = new QLabel(QStringLiteral("Descriptive reason:"), this);
    lblReason->setObjectName(QStringLiteral("lblReason"));
    lblReason->setGeometry(PxRect(120, 270, 2400, 255));
    txtReason = new QPlainTextEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    // Tab moves on to the next control instead of entering a tab character in the reason.
    txtReason->setTabChangesFocus(true);
    txtReason->setGeometry(PxRect(120, 540, kReasonWidth, kHamaReasonHeight));
    lblTransferTo = new QLabel(QStringLiteral("Transferred to:"), this);
    lblTransferTo->setObjectName(QStringLiteral("lblTransferTo"));
    lblTransferTo->setGeometry(PxRect(120, 1440, 2000, 255));
    txtTransferTo = new QLineEdit(this);
    txtTransferTo->setObjectName(QStringLiteral("txtTransferTo"));
    txtTransferTo->setMaxLength(120);
    txtTransferTo->setGeometry(PxRect(120, 1710, 3420, 315));
    cmdSearchHosp = new QToolButton(this);
    cmdSearchHosp->setObjectName(QStringLiteral("cmdSearchHosp"));
    cmdSearchHosp->setToolTip(QStringLiteral("Search Hospital"));
    cmdSearchHosp->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchHosp->setGeometry(PxRect(3600, 1695, 480, 345));
    cmdCloseHama = new QPushButton(QStringLiteral("OK"), this);
    cmdCloseHama->setObjectName(QStringLiteral("cmdCloseHama"));
    cmdCloseHama->setGeometry(PxRect(2980, 2160, 1200, 375));

    connect(cmdSearchHosp, &QToolButton::clicked, this, &ReasonFrame::searchHospital);
    connect(txtTransferTo, &QLineEdit::returnPressed, this, &ReasonFrame::searchHospital);
    // OK only hides the frame. The texts stay in it for the save to read, and they are tested by
    // IsReasonGiven, not here.
    connect(cmdCloseHama, &QPushButton::clicked, this, &QWidget::hide);
    setForeColor(QColor(0x00, 0x00, 0xC0));
    hide();
}

void ReasonFrame::setForeColor(const QColor &colour)
{
    m_foreColor = colour;
    setStyleSheet(QStringLiteral("QGroupBox { color: %1; font-weight: bold; }").arg(colour.name()));
}

void ReasonFrame::LayOut(const QString &dispositionId, bool asked)
{
    setForeColor(asked ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xC0));
    const bool transfer = dispositionId == kDispositionTransferred;
    setTitle(transfer ? QStringLiteral("Reason for Transfer") : QStringLiteral("Reason for DAMA/HAMA"));
    lblTransferTo->setVisible(transfer);
    txtTransferTo->setVisible(transfer);
    cmdSearchHosp->setVisible(transfer);
    txtReason->resize(core::PxSize(kReasonWidth, transfer ? kTransferReasonHeight : kHamaReasonHeight));
}

void ReasonFrame::ClearTexts()
{
    txtReason->clear();
    txtTransferTo->clear();
}

bool ReasonFrame::IsReasonGiven(const QString &what)
{
    // Blanks at the ends do not count towards the length: " Fever " has five characters left and
    // is too short, while "transfer" has exactly eight and passes.
    const QString reason = TrimBlanks(txtReason->toPlainText());
    QString message;
    if (reason.isEmpty())
        message = QStringLiteral("Please provide ") + what + QStringLiteral(".");
    else if (reason.size() < 8)
        message = QStringLiteral("Length of ") + what + QStringLiteral(" too short.");
    if (message.isEmpty())
        return true;
    core::MsgBox(message, core::vbInformation, kNotification);
    // The frame may have been hidden with OK before the save, so it is brought back for the reason
    // to be completed.
    show();
    raise();
    return false;
}

void ReasonFrame::searchHospital()
{
    clssearcher searcher(window());
    // The search starts from what is typed, and the box is changed only when it returns true.
    if (searcher.SearchHospital(txtTransferTo->text()))
        txtTransferTo->setText(searcher.Description());
}

OverrideAnswer AskPhilHealthOverride(const QString &idNum)
{
    // The outcome is read from the global core::ValidatedUserID, not from exec(); an empty ID
    // means that nobody was validated.
    frmTransaction_UserValidation::Instance()->exec();
    const QString user = TrimBlanks(core::ValidatedUserID);
    bool granted = !user.isEmpty();
    bool refusedRight = false;
    try {
        if (granted && !modGlobals::HasUserRight(QStringLiteral("4"), user, 1)) {
            granted = false;
            refusedRight = true;
        }
        // The log row is written before any message or question, so a denied attempt is recorded
        // too. An exception from the rights check or from the log ends in NotGranted, so no
        // override is given without its row.
        modGlobals::WriteStationLogOrThrow(
            TrimBlanks(idNum),
            QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ") +
                (granted ? QStringLiteral("ALLOWED") : QStringLiteral("DENIED")),
            user, core::StationCode);
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
        return OverrideAnswer::NotGranted;
    }
    // Only a validated user who lacks the right gets this message; a cancelled validation ends
    // without one.
    if (refusedRight)
        core::MsgBox(kNoDischargeRight, core::vbInformation,
                     kNotification);
    if (!granted)
        return OverrideAnswer::NotGranted;
    // The second button, No, is the default, so a stray Enter does not waive the rule.
    const int answer = core::MsgBox(
        QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. \r\n"
                       "PhilHealth requires that patients be confined for at least 24 hours in order to avail "
                       "PhilHealth benefits.\r\n\r\n"
                       "Please verify first from the patient if he/she has PhilHealth benefits before discharging."
                       "\r\n\r\nTo proceed, click Yes. You will have to provide again your login information for "
                       "verification."),
        core::vbYesNo | core::vbExclamation | core::vbDefaultButton2, QStringLiteral("Important Message"));
    return answer == core::vbYes ? OverrideAnswer::Proceed : OverrideAnswer::Declined;
}

// The options' places in their groups.
constexpr int kResultDied = 3;
// Places count from zero and codes from one: place 1 is code "2", place 4 is code "5". They index
// the caller's arrays and must follow the order of the captions.
constexpr int kDispositionTransferredOption = 1, kDispositionAbscondedOption = 2, kDispositionHamaOption = 4;

bool PhilHealthDayRule::KeyPressed(int key, const QString &idNum, bool offered, const std::function<void()> &save)
{
    // Withdrawn before the key is looked at, so even a second F2 has to earn the override again.
    m_override = false;
    if (key != Qt::Key_F2)
        return false;
    if (!modSettings::PHICOneDay || !offered)
        return true;
    const OverrideAnswer answer = AskPhilHealthOverride(idNum);
    if (answer != OverrideAnswer::Proceed)
        return true;
    // The flag must be set before save runs, because the Passes call within the save reads it. If
    // the save stops before reaching Passes, the flag stands until the next key or Withdraw.
    m_override = true;
    save();
    return true;
}

bool PhilHealthDayRule::Passes(const QString &idNum, QRadioButton *const *results, QRadioButton *const *dispositions)
{
    // The override is taken and cleared before any test, so it is used up even when a spared
    // option would have let the discharge through anyway.
    const bool waived = m_override;
    m_override = false;
    if (!modSettings::PHICOneDay || waived || results[kResultDied]->isChecked() ||
        dispositions[kDispositionTransferredOption]->isChecked() ||
        dispositions[kDispositionAbscondedOption]->isChecked() || dispositions[kDispositionHamaOption]->isChecked())
        return true;
    // The length of stay is looked up only for a PhilHealth patient; anyone else passes at the
    // first test.
    return !modGlobals::IsValidPHICPatient(idNum) || modGlobals::HasStayedOneDay(idNum);
}

// Only "Died" is touched: with "Improved" chosen, a transfer changes nothing, but with "Died"
// chosen it leaves no result at all, and SelectedCode returns an empty code until one is picked.
// Place 0, "Discharged", leaves the result as it is.
void SetResultForDisposition(int index, QRadioButton *const *results)
{
    constexpr int kAutopsiedOption = 3, kHprOption = 5;
    if (index == kDispositionTransferredOption || index == kDispositionAbscondedOption ||
        index == kDispositionHamaOption || index == kHprOption)
        SetOption(results[kResultDied], false);
    else if (index == kAutopsiedOption)
        SetOption(results[kResultDied], true);
}

void FillStoredReasons(ReasonFrame *frame, const QString &dispositionId, const QString &idNum)
{
    // Any code other than "5" is read as a transfer, so callers must pass only "2" or "5".
    if (dispositionId == kDispositionHama) {
        frame->txtReason->setPlainText(LoadHAMAReason(idNum));
    } else {
        frame->txtReason->setPlainText(LoadReasonReferredTo(idNum));
        frame->txtTransferTo->setText(LoadTransferredTo(idNum));
    }
}

void ShowReasonFrame(ReasonFrame *frame, const QString &dispositionId, QWidget *transferPicture, QWidget *hamaPicture,
                     bool show)
{
    const bool transfer = dispositionId == kDispositionTransferred;
    frame->LayOut(dispositionId,
                  transfer ? core::Parameters().AskForReasonTransfer() : core::Parameters().AskForHAMADetails());
    transferPicture->setVisible(transfer);
    hamaPicture->setVisible(!transfer);
    // With show false the frame keeps its present visibility; only its layout and the pictures
    // change.
    if (show) {
        frame->show();
        frame->raise();
    }
}

void HideReasonFrame(ReasonFrame *frame, QWidget *transferPicture, QWidget *hamaPicture)
{
    hamaPicture->hide();
    transferPicture->hide();
    frame->hide();
    // Clearing the texts keeps a reason typed for the earlier choice from turning up under a later
    // one.
    frame->ClearTexts();
}

bool DispositionReasonsGiven(const QString &dispositionId, ReasonFrame *frame,
                             const std::function<void()> &showTransferReason)
{
    // Where the site does not ask for a transfer reason, this block is skipped and the final test
    // lets the transfer through, even with both boxes empty.
    if (dispositionId == kDispositionTransferred && core::Parameters().AskForReasonTransfer()) {
        if (!frame->IsReasonGiven(QStringLiteral("reason for transfer")))
            return false;
        if (TrimBlanks(frame->txtTransferTo->text()).isEmpty()) {
            core::MsgBox(QStringLiteral("Please provide where patient was transferred to."), core::vbCritical,
                         kNotification);
            // IsReasonGiven brings up the frame itself; for a missing hospital the caller's
            // function has to do it.
            showTransferReason();
            return false;
        }
    }
    // IsReasonGiven comes last because it shows a message and the frame; the tests before it keep
    // that from happening for other dispositions.
    return !(dispositionId == kDispositionHama && core::Parameters().AskForHAMADetails() &&
             !frame->IsReasonGiven(QStringLiteral("reason for DAMA/HAMA")));
}

} // namespace adt
