/*
 * Runs a modal window with two tabs, one to discharge the patient of the open chart and one to
 * move that patient to another room. The patient's ID and room are read from the loaded frmFinal
 * whenever they are needed, the admission from components::PatientSearch. Form_Load must succeed
 * before the window is shown, since it sets the dates, the tabs and what the user may do. A
 * discharge runs from SaveDischarge through passesChecks, which also stores the result and
 * disposition codes, to discharge(), which writes everything in one transaction. m_finished then
 * tells Open to unload the chart.
 */
#include "adt/frmDischargeMenu.h"

#include "adt/DischargeDetails.h"
#include "adt/ValidatedUser.h"
#include "adt/adtdata.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "ui/KeyPreview.h"
#include "ui/StandardIcon.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>

namespace adt {

using core::PxRect;
using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
// The form in which the discharge moment is handed to DischargePatient, which takes it as text and
// not as a QDateTime.
const QString kDateTimeText = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
// Sizes and positions here are in twips and must go through Px, PxSize or PxRect before Qt gets
// them, as Qt counts in pixels.
constexpr int kWidth = 9180;
constexpr int kHeight = 5820;
// Positions in optResults, and on the next line in optDisposition. They are indexes of buttons,
// not the codes that are saved; SelectedCode and the kDisposition constants supply those.
constexpr int kDied = 3;
constexpr int kTransferred = 1, kAutopsied = 3, kHama = 4;

QLabel *addLabel(QWidget *parent, const QString &caption, int left, int top, int width)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(PxRect(left, top, width, 255));
    return label;
}

// A locked box is read-only but not disabled, so its text can still be selected and copied.
QLineEdit *addBox(QWidget *parent, const QString &name, int left, int top, int width, bool locked)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(left, top, width, 315));
    box->setReadOnly(locked);
    return box;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(PxRect(left, top, 2040, 450));
    // Enter in a box never presses a button of this window.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Only builds and connects the controls. Both tab pages are built before the Click handler is
// connected, because that handler uses boxes of the second page.
frmDischargeMenu::frmDischargeMenu(QWidget *parent) : QDialog(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    SSTab1 = new ui::TabControl(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(PxRect(90, 90, kWidth - 180, kHeight - 180));
    SSTab1->addTab(buildDischargeTab(), QStringLiteral("Discharge Patient"));
    SSTab1->addTab(buildTransferTab(), QStringLiteral("Room Transfer"));
    // The maintained room is looked up again on each Click that finds tab 1 in front. The
    // exception is caught here because none may leave a Qt slot.
    connect(SSTab1, &ui::TabControl::Click, this, [this](int) {
        if (SSTab1->Tab() != 1)
            return;
        // At opening the focus cannot be set yet; a failed read leaves the boxes open.
        txtNewRoom->setFocus();
        try {
            loadMaintainedRoom();
        } catch (const std::exception &) {
        }
    });

    new ui::KeyPreview(this);
    // Installed on the application, so that key presses meant for a child box are seen before the
    // box gets them. Qt drops the filter by itself when the window is destroyed.
    qApp->installEventFilter(this);
}

QWidget *frmDischargeMenu::buildDischargeTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabDischarge"));

    fraDischargeInfo = new QGroupBox(QStringLiteral("Discharge Information"), page);
    fraDischargeInfo->setObjectName(QStringLiteral("fraDischargeInfo"));
    fraDischargeInfo->setGeometry(PxRect(120, 120, 4200, 1620));
    addLabel(fraDischargeInfo, QStringLiteral("Admission Date"), 150, 330, 1500);
    txtADMDate = addBox(fraDischargeInfo, QStringLiteral("txtADMDate"), 1700, 300, 2340, true);
    addLabel(fraDischargeInfo, QStringLiteral("Admission Time"), 150, 750, 1500);
    txtADMTime = addBox(fraDischargeInfo, QStringLiteral("txtADMTime"), 1700, 720, 2340, true);
    addLabel(fraDischargeInfo, QStringLiteral("Discharge Date"), 150, 1170, 1500);
    dtpDCR[0] = new QDateTimeEdit(fraDischargeInfo);
    dtpDCR[0]->setObjectName(QStringLiteral("dtpDCR(0)"));
    dtpDCR[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpDCR[0]->setCalendarPopup(true);
    dtpDCR[0]->setGeometry(PxRect(1700, 1140, 2340, 330));

    fraResult = new QGroupBox(QStringLiteral("Result"), page);
    fraResult->setObjectName(QStringLiteral("fraResult"));
    fraResult->setGeometry(PxRect(120, 1860, 2000, 2100));
    // Rows are 360 twips apart: the fifth button (i = 4) starts at 300 + 4 * 360 = 1740 and ends
    // at 2040, just inside the group's 2100. Another row needs a taller group.
    for (int i = 0; i < 5; ++i) {
        optResults[i] = new QRadioButton(QString::fromLatin1(kResultCaptions[i]), fraResult);
        optResults[i]->setObjectName(QStringLiteral("optResults(%1)").arg(i));
        optResults[i]->setGeometry(PxRect(180, 300 + i * 360, 1700, 300));
        // clicked comes from the user's action and not from setChecked, so an option set that way
        // by the code does not start resultClicked again.
        connect(optResults[i], &QRadioButton::clicked, this, &frmDischargeMenu::resultClicked);
    }

    fraDisposition = new QGroupBox(QStringLiteral("Disposition"), page);
    fraDisposition->setObjectName(QStringLiteral("fraDisposition"));
    fraDisposition->setGeometry(PxRect(2220, 1860, 2100, 2250));
    // The width of 1380 ends each button at 1560, which leaves the column from 1620 free for the
    // reason pictures.
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = new QRadioButton(QString::fromLatin1(kDispositionCaptions[i]), fraDisposition);
        optDisposition[i]->setObjectName(QStringLiteral("optDisposition(%1)").arg(i));
        optDisposition[i]->setGeometry(PxRect(180, 270 + i * 320, 1380, 300));
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { dispositionClicked(i); });
    }
    // The row is the index of the disposition, so the picture lines up with its radio button:
    // kHama = 4 gives 270 + 4 * 320 = 1550 for both. Pictures start hidden, and both are passed to
    // ShowReasonFrame and HideReasonFrame.
    const auto picture = [this](const QString &name, const QString &tip, int row) {
        auto *button = new QToolButton(fraDisposition);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setIcon(ui::StandardIcon(QStyle::SP_FileDialogDetailedView));
        button->setGeometry(PxRect(1620, 270 + row * 320, 360, 300));
        button->hide();
        return button;
    };
    pctTransferred = picture(QStringLiteral("pctTransferred"), QStringLiteral("Reason for Transfer"), kTransferred);
    pctHama = picture(QStringLiteral("pctHama"), QStringLiteral("Reason for DAMA/HAMA"), kHama);
    connect(pctTransferred, &QToolButton::clicked, this, [this] { showReasonOf(kDispositionTransferred); });
    connect(pctHama, &QToolButton::clicked, this, [this] { showReasonOf(kDispositionHama); });

    // Sits to the right of the groups, which end at 4320.
    frReason = new ReasonFrame(page);
    frReason->move(core::Px(4440), core::Px(120));

    cmdOptions[0] = addButton(page, QStringLiteral("cmdOptions(0)"), QStringLiteral("Save Discharge"), 4440, 4200);
    cmdOptions[1] = addButton(page, QStringLiteral("cmdOptions(1)"), QStringLiteral("Cancel"), 6600, 4200);
    connect(cmdOptions[0], &QPushButton::clicked, this, &frmDischargeMenu::SaveDischarge);
    // Leaves without setting m_finished, so cancelling does not make Open unload the chart.
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *frmDischargeMenu::buildTransferTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabRoomTransfer"));
    addLabel(page, QStringLiteral("Old Room Number  "), 300, 420, 1800);
    txtOldRoom = addBox(page, QStringLiteral("txtOldRoom"), 2200, 390, 2400, true);
    addLabel(page, QStringLiteral("Old Station            "), 300, 900, 1800);
    txtOldStation = addBox(page, QStringLiteral("txtOldStation"), 2200, 870, 4000, true);
    addLabel(page, QStringLiteral("New Room Number "), 300, 1500, 1800);
    txtNewRoom = addBox(page, QStringLiteral("txtNewRoom"), 2200, 1470, 2400, false);
    addLabel(page, QStringLiteral("New Station           "), 300, 1980, 1800);
    txtNewStation = addBox(page, QStringLiteral("txtNewStation"), 2200, 1950, 4000, true);
    lblTimeTransfer = addLabel(page, QStringLiteral("Time Transferrred  "), 300, 2580, 1800);
    lblTimeTransfer->setObjectName(QStringLiteral("lblTimeTransfer"));
    dtpTimeTransfer = new QTimeEdit(page);
    dtpTimeTransfer->setObjectName(QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpTimeTransfer->setGeometry(PxRect(2200, 2550, 2000, 330));
    chkAdditionBeds = new QCheckBox(QStringLiteral("Addition Beds"), page);
    chkAdditionBeds->setObjectName(QStringLiteral("chkAdditionBeds"));
    chkAdditionBeds->setGeometry(PxRect(2200, 3060, 2400, 300));
    cmdTransfer[0] = addButton(page, QStringLiteral("cmdTransfer(0)"), QStringLiteral("&Save New Room"), 4440, 4200);
    cmdTransfer[1] = addButton(page, QStringLiteral("cmdTransfer(1)"), QStringLiteral("&Close"), 6600, 4200);
    connect(cmdTransfer[1], &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, when all controls of the tab exist.
    wireTransferTab();
    return page;
}

// Not cached: each call reads the chart's box as it is now, and gives an empty string when no
// chart is loaded.
QString frmDischargeMenu::idNum() const
{
    frmFinal *chart = frmFinal::Loaded();
    return chart ? chart->txtId->text() : QString();
}

QString frmDischargeMenu::room() const
{
    frmFinal *chart = frmFinal::Loaded();
    return chart ? chart->txtRoom->text() : QString();
}

// Returns false after reporting an error, and Open then discards the window instead of showing it
// half filled.
bool frmDischargeMenu::Form_Load()
{
    try {
        // Must come first: core::ServerDate is the clock for the transfer time and for the upper
        // limit of the discharge date, so the workstation's own clock plays no part.
        modGlobals::GetServerDate();
        const QDateTime server = ToTheSecond(core::ServerDate);
        dtpTimeTransfer->setTime(server.time());
        IsRoomTransferNotice = false;
        SSTab1->setTab(0);

        const QDateTime admitted = components::PatientSearch
                                       ? ToTheSecond(components::PatientSearch->Admission().AdmissionDate)
                                       : QDateTime();
        txtADMDate->setText(legacy::FormatDate(admitted, QStringLiteral("MM/DD/YYYY")));
        txtADMTime->setText(legacy::FormatDate(admitted, QStringLiteral("hh:mm:ss AM/PM")));

        // The picker accepts moments from the admission up to the server time at opening. Admitted
        // on the 1st at 08:00 and opened on the 3rd at 14:30, it takes anything between the two.
        // With no admission, or one later than the server time, both limits are the server time
        // and the value cannot be moved.
        if (admitted.isValid() && admitted <= server)
            dtpDCR[0]->setDateTimeRange(admitted, server);
        else
            dtpDCR[0]->setDateTimeRange(server, server);
        dtpDCR[0]->setDateTime(server);

        txtOldRoom->setText(room());
        txtOldStation->setText(components::PatientSearch
                                   ? components::PatientSearch->Admission().Room.Station.Description
                                   : QString());
        m_dayRule.Withdraw();

        // Right 4 governs the discharge tab and right 5 the transfer tab. No user ID is given
        // here; SaveDischarge asks for right 4 again with the ID of the user who validates the
        // save.
        const bool canDischarge = modGlobals::HasUserRight(QStringLiteral("4"), QString(), 0);
        const bool canTransfer = modGlobals::HasUserRight(QStringLiteral("5"), QString(), 0);
        SSTab1->setTabEnabled(0, canDischarge);
        SSTab1->setTabEnabled(1, canTransfer);
        // The transfer tab comes to the front only when it is the one permitted. With both rights
        // or neither, the discharge tab does.
        SSTab1->setTab(!canDischarge && canTransfer ? 1 : 0);

        // Needs both the right and this client code. Kept as a member because eventFilter passes
        // it to the day rule together with the callback that starts SaveDischarge, a way to save
        // that does not use the button.
        m_dischargeOffered = canDischarge && modSettings::ClientCode == QLatin1String("BXO");
        // Under any other client code the discharge tab is hidden and the transfer tab is in front
        // whatever the rights; without right 5 it is shown disabled.
        if (modSettings::ClientCode != QLatin1String("BXO")) {
            SSTab1->setTabVisible(0, false);
            SSTab1->setTabEnabled(1, canTransfer);
            SSTab1->setTab(1);
        }

        // With this parameter on, the window presents itself as a request and shows no transfer
        // time, though the hidden field still holds the server time set above.
        if (core::Parameters().DisableRoomTransferNotice()) {
            setWindowTitle(QStringLiteral("Room Transfer Request"));
            lblTimeTransfer->hide();
            dtpTimeTransfer->hide();
        }
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
        return false;
    }
    return true;
}

// Without a row the boxes keep their contents and stay as they were. With one, its OldRoomID goes
// into the new room box and all four boxes are locked, so the room found cannot be typed over.
// Nothing in this method unlocks them later.
void frmDischargeMenu::loadMaintainedRoom()
{
    const core::Recordset rs =
        core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {TrimBlanks(idNum())});
    if (rs.EOF_())
        return;
    txtNewRoom->setText(rs.text(QStringLiteral("OldRoomID")));
    txtNewStation->setText(rs.text(QStringLiteral("Station")));
    for (QLineEdit *box : {txtOldRoom, txtOldStation, txtNewRoom, txtNewStation})
        box->setReadOnly(true);
}

// The order matters: the old texts are cleared before the stored reasons are filled in, or those
// would be wiped, and the frame is shown only once it is filled. Clearing on each click also keeps
// a reason typed for one disposition from passing to the next.
void frmDischargeMenu::dispositionClicked(int index)
{
    frReason->ClearTexts();
    SetResultForDisposition(index, optResults);
    try {
        if (index == kHama || index == kTransferred) {
            const QString code = index == kHama ? kDispositionHama : kDispositionTransferred;
            FillStoredReasons(frReason, code, idNum());
            showReasonOf(code);
        } else {
            HideReasonFrame(frReason, pctTransferred, pctHama);
        }
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

// Also called by the two pictures and by the reason check of a save. Unlike dispositionClicked it
// does not itself clear or refill the texts, so the frame can be brought back without losing what
// was typed.
void frmDischargeMenu::showReasonOf(const QString &dispositionId)
{
    ShowReasonFrame(frReason, dispositionId, pctTransferred, pctHama);
}

// Runs after any click on a result. With "Autopsied" chosen, a click on another result sets "Died"
// again; with any other disposition, a click on "Died" is taken back.
void frmDischargeMenu::resultClicked()
{
    // "Died" only through the disposition "Autopsied".
    SetOption(optResults[kDied], optDisposition[kAutopsied]->isChecked());
}

// Sees the key presses of the whole application and must pass on those of other windows. Receivers
// that are not widgets fail the cast, and isAncestorOf is false for dialogs opened above this one,
// so their keys do not reach the day rule. A key that a child ignores is offered to its parent and
// comes through here again, so one press can call KeyPressed more than once.
bool frmDischargeMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    // The answer decides the key's fate: true stops it here, false lets it go on to the focused
    // control.
    return m_dayRule.KeyPressed(static_cast<QKeyEvent *>(event)->key(), idNum(), m_dischargeOffered,
                                [this] { SaveDischarge(); });
}

void frmDischargeMenu::keyPressEvent(QKeyEvent *event)
{
    // No key leaves this window: Cancel or the close box does.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would turn Escape into reject(), so the key is consumed before the base class
        // sees it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}


// The first check that fails ends the attempt. Beyond answering, it stores m_resultId and
// m_dispositionId, which discharge() saves, so it must run before discharge().
bool frmDischargeMenu::passesChecks()
{
    const QString id = idNum();
    if (!m_dayRule.Passes(id, optResults, optDisposition))
        return false;

    const core::Recordset notice = data::ReadDischargeNotice(id);
    if (notice.EOF_()) {
        core::MsgBox(QStringLiteral("You are not allowed to discharge this patient. Please process/send first the "
                                    "Discharge Order to Billing Dept."),
                     core::vbExclamation, kNotification);
        return false;
    }
    // Trimmed because the column may be padded: "P" followed by blanks passes, while an empty or
    // any other status stops the discharge.
    if (TrimBlanks(notice.text(QStringLiteral("RecordStatus"))) != QLatin1String("P")) {
        core::MsgBox(QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print "
                                    "the Processing Sheet."),
                     core::vbExclamation, kNotification);
        return false;
    }
    if (!IsValidDischargeDate(dtpDCR[0]->dateTime())) {
        core::MsgBox(QStringLiteral("Please provide a valid discharge date."), core::vbExclamation, kNotification);
        return false;
    }
    // A single pending row is enough to refuse.
    if (!data::ReadPendingRequests(id).EOF_()) {
        core::MsgBox(QStringLiteral("Patient has pending request(s)! Can't discharge this patient."),
                     core::vbExclamation, kNotification);
        return false;
    }
    // A group without a choice keeps the code of the attempt before.
    if (const QString code = SelectedCode(optResults, 5); !code.isEmpty())
        m_resultId = code;
    // Empty only if neither this attempt nor an earlier one in this window found a chosen result.
    if (m_resultId.isEmpty()) {
        core::MsgBox(QStringLiteral("Please choose discharge result for the patient."), core::vbInformation,
                     kNotification);
        return false;
    }
    if (const QString code = SelectedCode(optDisposition, 6); !code.isEmpty())
        m_dispositionId = code;
    if (m_dispositionId.isEmpty()) {
        core::MsgBox(QStringLiteral("Please choose discharge disposition for the patient."), core::vbInformation,
                     kNotification);
        return false;
    }
    // Comes last because the reasons required depend on the disposition code stored just above.
    return DispositionReasonsGiven(m_dispositionId, frReason, [this] { showReasonOf(kDispositionTransferred); });
}

// Each early return and each error leaves the window open with its entries, so the user can
// correct them and try again. An exception from discharge() has already undone the transaction by
// the time it is caught here.
void frmDischargeMenu::SaveDischarge()
{
    try {
        if (!passesChecks())
            return;
        if (!AskForValidatedUser(QStringLiteral("Selected charge(s) will not be saved! \r\n"
                                                "Do you really want to discharge the patient?"),
                                 core::vbInformation, this))
            return;
        // Copied from the global so that the right check and every write of this save name the
        // same user.
        const QString userId = core::ValidatedUserID;
        // Asked again because the user who validates need not be the one for whom Form_Load
        // enabled the tab.
        if (!modGlobals::HasUserRight(QStringLiteral("4"), userId, 1)) {
            core::MsgBox(kNoDischargeRight, core::vbInformation, kNotification);
            return;
        }
        discharge(userId);
    } catch (const core::DbError &e) {
        core::MsgBox(QStringLiteral("Error While Discharging Patient  ") + e.description(), core::vbOKOnly,
                     QStringLiteral("Warning"));
    } catch (const std::exception &e) {
        core::MsgBox(QStringLiteral("Error While Discharging Patient  ") + QString::fromLocal8Bit(e.what()),
                     core::vbOKOnly, QStringLiteral("Warning"));
    }
}

void frmDischargeMenu::discharge(const QString &userId)
{
    const QString when = legacy::FormatDate(ToTheSecond(dtpDCR[0]->dateTime()), kDateTimeText);
    if (core::MsgBox(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"),
                     core::vbYesNo | core::vbCritical, QStringLiteral("WARNING")) != core::vbYes)
        return;
    // Read once, so that every write below concerns the same patient.
    const QString id = idNum();
    {
        // Discharge, maintained room and reasons stand or fall together: whatever leaves this
        // block before commit() undoes them all. The block closes before the success message, so
        // no transaction is open while that message waits for an answer.
        core::Transaction transaction(core::Db());
        // False means the discharge was refused. An error that is thrown passes up to
        // SaveDischarge instead, and neither way reaches the commit.
        if (!components::PatientSearch->Admission().DischargePatient(id, when, m_resultId, m_dispositionId, userId,
                                                                     room(), core::AttendingDoctor1Code)) {
            // The transaction rolls back as it goes out of scope.
            core::MsgBox(QStringLiteral("Patient was not discharged. The admission is not found or is already "
                                        "discharged."),
                         core::vbExclamation, kNotification);
            return;
        }
        // The same lookup as on the transfer tab. A patient without a maintained room has no row,
        // and the update is skipped.
        if (!core::Db()
                 .OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {TrimBlanks(id)})
                 .EOF_())
            core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"),
                                {TrimBlanks(id), userId, QStringLiteral("D")});
        // Called whatever the disposition, with the code beside the texts.
        SaveDischargeReasons(id, m_dispositionId, frReason->txtReason->toPlainText(),
                             frReason->txtTransferTo->text());
        transaction.commit();
    }
    // Set only after the commit and before accept(), which ends exec() in Open, where the flag is
    // read.
    m_finished = true;
    core::MsgBox(QStringLiteral("Patient Successfully Discharged ."), core::vbOKOnly);
    accept();
}

void frmDischargeMenu::Open()
{
    // The window has no parent to delete it, so each path below calls deleteLater. The QPointer
    // turns null if the window is destroyed while exec() runs its own event loop, hence the checks
    // after it.
    QPointer<frmDischargeMenu> window = new frmDischargeMenu;
    if (!window->Form_Load()) {
        window->deleteLater();
        return;
    }
    window->exec();
    // Read while the window still exists; a window already gone counts as not finished.
    const bool finished = window && window->Finished();
    if (window)
        window->deleteLater();
    // The chart is looked up afresh, since it may have been closed meanwhile. It is unloaded only
    // after a committed discharge and after exec() has ended, because the window reads the
    // patient's ID from it until then.
    if (finished)
        if (frmFinal *chart = frmFinal::Loaded())
            chart->Unload();
}

} // namespace adt
