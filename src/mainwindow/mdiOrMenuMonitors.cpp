// The main window's station monitors, their alerts and the clicks on them.

#include "mainwindow/mdiOrMenu.h"

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/ConnectionLoss.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modUserRights.h"
#include "mainwindow/AssistantCharacter.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/mainwindowdata.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace mainwindow {

namespace {
const QString kNotification = QStringLiteral("Notification");

// Splits a 0xRRGGBB number into its three bytes: 0xFFFFC0 gives red 255, green 255 and blue 192.
// The result is fully opaque.
QColor rgb(unsigned v)
{
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The blink colours by step, 0 to 11.
const unsigned kCommunicationBlink[12] = {0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000,
                                          0x404000, 0x808000, 0xC0C000, 0xFFFF00, 0xFFFF80, 0xFFFFC0};
const unsigned kLabBlink[12] = {0xFFC0C0, 0xFFC0C0, 0xFF8080, 0xFF8080, 0xFF8080, 0xFF8080,
                                0xC00000, 0xC00000, 0x800000, 0x800000, 0x400000, 0x400000};
const unsigned kClaimSlipBlink[12] = {0x004000, 0x008000, 0x00C000, 0x00FF00, 0x80FF80, 0xC0FFC0,
                                      0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000};
const unsigned kDischargeBlink[12] = {0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0x400000,
                                      0x400000, 0x800000, 0xC00000, 0xFF0000, 0xFF8080, 0xFFC0C0};
const QColor kInstructionsFlash(0xC0, 0xFF, 0xFF);

// Keeps a step inside the twelve-entry tables: 10 goes to 11, and 11 goes back to 0. A table of
// another length would need this limit changed with it.
int nextStep(int step)
{
    return step >= 11 ? 0 : step + 1;
}

} // namespace

// Reads back the palette role that paintBlink writes, which lets a blink use the button's own
// colour as its state.
QColor mdiOrMenu::BackColor(const QToolButton *button)
{
    return button->palette().color(QPalette::Button);
}

// The button is shown or hidden through the action kept for it in m_alertActions, since a widget
// placed on a QToolBar follows its action's visibility. A button without an entry there is left as
// it is.
void mdiOrMenu::setAlertVisible(QToolButton *button, bool visible)
{
    if (QAction *a = m_alertActions.value(button))
        a->setVisible(visible);
}

// Asks the action and not the widget, so the answer does not depend on whether the main window
// itself is showing. A button without an action counts as not shown.
bool mdiOrMenu::AlertShown(const QToolButton *button) const
{
    const QAction *a = m_alertActions.value(button);
    return a && a->isVisible();
}

// Works on a copy of the button's palette and changes just the Button role, so its other colours
// stay.
void mdiOrMenu::paintBlink(QToolButton *button, const QColor &colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

void mdiOrMenu::playAlertSound()
{
    ++m_soundPlays;
    m_sound->play();
}

// A check runs only when its previous run (and any message it showed) is
// over, and a lasting failure is told once, until it has recovered. A check
// that finds no server says nothing and offers no sign-on: it puts its alert
// away and tries again at its next tick; the nurse's next action tells her.
void mdiOrMenu::runCheck(const QString &name, const std::function<void()> &check)
{
    // The name is the key for the busy and failing sets and for the clean-up below, so it has to
    // be the same text in the caller and in those branches. Before sign-on no check runs.
    if (!core::IsSignedOn || m_busy.contains(name))
        return;
    // The mark stays until the end of the method, past any message box. A timer tick delivered
    // while that box is open therefore returns at once instead of starting a second run.
    m_busy.insert(name);
    try {
        // Lives for the try block only. It is already destroyed when a catch branch runs, so the
        // error message below is shown outside the unattended scope.
        core::UnattendedWork unattended;
        check();
        // A run that succeeds clears the mark, so the next failure of this check is told again.
        m_failing.remove(name);
    } catch (const std::exception &e) {
        // A lost connection leaves m_failing untouched: it neither counts as a told failure nor as
        // a recovery. A name without a branch here, such as tmrServerTime, simply ends quietly.
        if (core::IsConnectionLost(e)) {
            if (name == QLatin1String("tmrLabResults")) {
                // tmrButton is not stopped here, because it also drives the blink of the
                // communication alert.
                setAlertVisible(cmdLabHasResults, false);
            } else if (name == QLatin1String("tmrComm")) {
                setAlertVisible(cmdCommunication, false);
                tmrButton->stop();
            } else if (name == QLatin1String("tmrChkClaimSlip")) {
                setAlertVisible(cmdClaimSlip, false);
                tmrClaimSlip->stop();
            } else if (name == QLatin1String("tmrDCRInstructions")) {
                setAlertVisible(cmdDCRInstructionsMedicationSheet, false);
                tmrDCRInsMeds->stop();
            } else if (name == QLatin1String("tmrChkDischarge")) {
                setAlertVisible(cmdDischarge, false);
                tmrDischarge->stop();
                // The character may not be loaded, so it is tested before use.
                if (m_genie) {
                    m_genie->Stop();
                    m_genie->Hide();
                }
            } else if (name == QLatin1String("tmrNotice") && m_merlin) {
                m_merlin->Stop();
                m_merlin->Hide();
            }
        } else if (!m_failing.contains(name)) {
            // Marked before the message is shown, so later failing runs stay silent until one
            // succeeds.
            m_failing.insert(name);
            modGlobals::ShowErrorMessage(e);
        }
    }
    m_busy.remove(name);
}

// Returns true only when the window was opened. Callers use that to skip the refresh that would
// follow the window's work.
bool mdiOrMenu::openOrSayNotAvailable(const QString &name)
{
    if (core::OpenWindow(name))
        return true;
    core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
    return false;
}

// ---------------------------------------------------------------- start timer and clock

void mdiOrMenu::Timer1_Timer()
{
    // Stopped first so that this start-up step runs once: the splash below runs its own event
    // loop, in which a further tick could otherwise enter here again.
    Timer1->stop();
    tmrChkDischarge->start();
    tmrChkClaimSlip->start();
    tmrDCRInstructions->start();
    {
        // Created on the heap with the main window as parent and released through deleteLater()
        // once exec() has returned.
        auto *splash = new frmSplash(this);
        splash->exec();
        splash->deleteLater();
    }
    core::OpenWindow(QStringLiteral("frmSearch"));
    Toolbar1->setEnabled(true);
    // Looked at after the splash and the search window, so a character loaded in the meantime is
    // not loaded a second time.
    if (tmrChkDischarge->isActive() && !core::IsGenieLoaded)
        LoadGenie();
}

void mdiOrMenu::tmrServerTime_Timer()
{
    // The server date is fetched before the display is updated. If the fetch throws,
    // showServerTime() is skipped and the display keeps its last text.
    runCheck(QStringLiteral("tmrServerTime"), [this] {
        modGlobals::GetServerDate();
        showServerTime();
    });
}

// ---------------------------------------------------------------- row checks

void mdiOrMenu::labCheck()
{
    runCheck(QStringLiteral("tmrLabResults"), [this] {
        if (mainwindowdata::HasNewLabResults(core::StationCode)) {
            setAlertVisible(cmdLabHasResults, true);
            // Starting a running QTimer restarts its interval, so the next lab check comes a full
            // interval after this finding.
            tmrLabResults->start();
            tmrButton->start();
            // Played at each check that finds results, not just when the alert first appears.
            playAlertSound();
        } else {
            setAlertVisible(cmdLabHasResults, false);
        }
    });
}

void mdiOrMenu::resultsToPrintCheck()
{
    // Shows the alert and its blink together when the station has results to print, and puts them
    // away together otherwise. The click handler calls this too, so the alert is up to date right
    // after the window call.
    runCheck(QStringLiteral("tmrComm"), [this] {
        if (mainwindowdata::HasResultsToPrint(core::StationCode)) {
            setAlertVisible(cmdCommunication, true);
            tmrButton->start();
        } else {
            setAlertVisible(cmdCommunication, false);
            tmrButton->stop();
        }
    });
}

void mdiOrMenu::claimSlipCheck()
{
    // The blink timer follows the alert: it runs from the check that finds slips until one that
    // finds none or that loses the connection.
    runCheck(QStringLiteral("tmrChkClaimSlip"), [this] {
        if (mainwindowdata::HasClaimSlips(core::StationCode)) {
            setAlertVisible(cmdClaimSlip, true);
            tmrClaimSlip->start();
        } else {
            setAlertVisible(cmdClaimSlip, false);
            tmrClaimSlip->stop();
        }
    });
}

void mdiOrMenu::dischargeInstructionsCheck()
{
    runCheck(QStringLiteral("tmrDCRInstructions"), [this] {
        // One answer drives the alert's visibility, its enabled state and its blink, so the three
        // can't disagree after a completed check.
        const bool found = mainwindowdata::HasDischargeInstructions(core::StationCode);
        setAlertVisible(cmdDCRInstructionsMedicationSheet, found);
        cmdDCRInstructionsMedicationSheet->setEnabled(found);
        if (found)
            tmrDCRInsMeds->start();
        else
            tmrDCRInsMeds->stop();
    });
}

void mdiOrMenu::dischargeCheck()
{
    runCheck(QStringLiteral("tmrChkDischarge"), [this] {
        const mainwindowdata::DischargeCheck rows = mainwindowdata::PatientsForDischarge(core::StationCode);
        // Without patients for discharge the character is silenced and hidden along with the
        // alert, and the time comparison is skipped.
        if (!rows.found) {
            if (m_genie) {
                m_genie->Stop();
                m_genie->Hide();
            }
            setAlertVisible(cmdDischarge, false);
            return;
        }
        setAlertVisible(cmdDischarge, true);
        tmrDischarge->start();
        // Called ahead of the comparison, which reads core::ServerDate.
        modGlobals::GetServerDate();
        // Both times at whole seconds, as the list shows them.
        auto seconds = [](const QDateTime &t) {
            // Takes the milliseconds off: 10:00:59.900 becomes 10:00:59.000.
            return t.addMSecs(-t.time().msec());
        };
        // Counts from the row's time to the server's time. With goodUpTo at 10:00:00, a server
        // time of 10:19:00 gives 19 and no speech, while 10:20:00 gives 20 and the announcement.
        const qint64 overdue = legacy::MinutesBetween(seconds(rows.goodUpTo), seconds(core::ServerDate));
        // An invalid goodUpTo or an unloaded character only drops the speech. The alert and its
        // blink have already been started above.
        if (rows.goodUpTo.isValid() && overdue >= 20 && m_genie) {
            m_genie->Show();
            m_genie->SetLanguageID(1033);
            m_genie->Play(QStringLiteral("announce"));
            m_genie->Speak(QStringLiteral("There are available patients ready to be discharge."));
            m_genie->Speak(QStringLiteral(" Double click me to view the list."));
        }
    });
}

// The five tick handlers only pass on to the checks, which other methods also call directly when
// they want an answer before the next tick.
void mdiOrMenu::tmrLabResults_Timer() { labCheck(); }
void mdiOrMenu::tmrComm_Timer() { resultsToPrintCheck(); }
void mdiOrMenu::tmrChkClaimSlip_Timer() { claimSlipCheck(); }
void mdiOrMenu::tmrDCRInstructions_Timer() { dischargeInstructionsCheck(); }
void mdiOrMenu::tmrChkDischarge_Timer() { dischargeCheck(); }

void mdiOrMenu::tmrNotice_Timer()
{
    // The monitor rests while its query runs and restarts after it, also
    // after a failure.
    tmrNotice->stop();
    // runCheck catches standard exceptions itself, so the start() below is reached after a failed
    // query as well. It is also reached when the check was skipped before sign-on.
    runCheck(QStringLiteral("tmrNotice"), [this] {
        // The count is asked without a station, unlike the row checks above.
        if (mainwindowdata::DischargeNoticeCount() > 0) {
            AnnounceDischargeNotice();
        } else if (m_merlin) {
            m_merlin->Stop();
            m_merlin->Hide();
        }
    });
    tmrNotice->start();
}

void mdiOrMenu::AnnounceDischargeNotice()
{
    // Without the character there is no other sign of the notice here, so the method simply
    // returns.
    if (!m_merlin)
        return;
    m_merlin->Show();
    m_merlin->Play(QStringLiteral("announce"));
    m_merlin->Speak(QStringLiteral("You have discharge notice."));
}

// ---------------------------------------------------------------- blinks

void mdiOrMenu::tmrButton_Timer()
{
    // The two alerts share one timer and one step, so they change colour together. A hidden alert
    // is not painted, but the step still advances.
    if (AlertShown(cmdCommunication))
        paintBlink(cmdCommunication, rgb(kCommunicationBlink[AlertBlinkStep]));
    if (AlertShown(cmdLabHasResults))
        paintBlink(cmdLabHasResults, rgb(kLabBlink[AlertBlinkStep]));
    AlertBlinkStep = nextStep(AlertBlinkStep);
}

void mdiOrMenu::tmrClaimSlip_Timer()
{
    // This blink has its own step and timer, so stopping it leaves the others running. The step is
    // kept, and the next start continues from there.
    paintBlink(cmdClaimSlip, rgb(kClaimSlipBlink[ClaimSlipBlinkStep]));
    ClaimSlipBlinkStep = nextStep(ClaimSlipBlinkStep);
}

void mdiOrMenu::tmrDischarge_Timer()
{
    paintBlink(cmdDischarge, rgb(kDischargeBlink[DischargeBlinkStep]));
    DischargeBlinkStep = nextStep(DischargeBlinkStep);
}

// Switches between two colours without a counter: the button's present colour tells which one
// comes next. A colour that is neither of the two is left alone.
void mdiOrMenu::tmrDCRInsMeds_Timer()
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor now = BackColor(cmdDCRInstructionsMedicationSheet);
    if (now == face)
        paintBlink(cmdDCRInstructionsMedicationSheet, kInstructionsFlash);
    else if (now == kInstructionsFlash)
        paintBlink(cmdDCRInstructionsMedicationSheet, face);
}

// ---------------------------------------------------------------- alert clicks

void mdiOrMenu::cmdLabHasResults_Click()
{
    // The monitor rests during the window call. It is started again before labCheck(), which then
    // sets the alert at once instead of at the next tick.
    tmrLabResults->stop();
    openOrSayNotAvailable(QStringLiteral("frmForLabRelease"));
    tmrLabResults->start();
    labCheck();
}

void mdiOrMenu::cmdCommunication_Click()
{
    // The blink and the monitor both pause for the window call. The check at the end decides
    // whether the blink goes on.
    tmrButton->stop();
    tmrComm->stop();
    openOrSayNotAvailable(QStringLiteral("frmAutoPrint"));
    tmrButton->start();
    tmrComm->start();
    resultsToPrintCheck();
}

void mdiOrMenu::cmdDCRInstructionsMedicationSheet_Click()
{
    tmrDCRInsMeds->stop();
    // The sheet opens for the station's list, not for the chart's patient.
    core::DCRSheetFromChart = false;
    // The setting is read at each click, so a change of NewDischargeMedication picks the other
    // window from the next click on.
    openOrSayNotAvailable(core::Parameters().NewDischargeMedication()
                              ? QStringLiteral("frmDCRInstructionMedicationSheetNew")
                              : QStringLiteral("frmDCRInstructionMedicationSheet"));
    // Starts the blink again if the station still has instructions and leaves it stopped if not,
    // so no separate start() is needed.
    dischargeInstructionsCheck();
}

void mdiOrMenu::cmdClaimSlip_Click()
{
    // The admission is read again only when the window was opened; after a "not available" message
    // nothing can have changed through it.
    if (openOrSayNotAvailable(QStringLiteral("frmClaimBillSLip")))
        RefreshCurrentAdmission();
}

// Tells the user about a missing right itself, so its callers only have to return on false. The
// alert button and the character share it.
bool mdiOrMenu::mayDischarge()
{
    if (modGlobals::HasUserRight(QStringLiteral("4"), QString(), 0))
        return true;
    core::MsgBox(QStringLiteral("Sorry, you have no user rights to discharge patients."), core::vbInformation,
                 kNotification);
    return false;
}

void mdiOrMenu::cmdDischarge_Click()
{
    try {
        if (!mayDischarge())
            return;
        if (openOrSayNotAvailable(QStringLiteral("frmDischargeComm")))
            RefreshCurrentAdmission();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void mdiOrMenu::Agent1_DblClick(const QString &characterName)
{
    try {
        // This character leads to the notice list, which asks for no discharge right here.
        if (characterName == QLatin1String("merlin")) {
            ListDischargeNotices();
            return;
        }
        // The right is tested last, so its refusal message appears only for a double click on the
        // loaded genie.
        if (characterName != QLatin1String("genie") || !m_genie || !mayDischarge())
            return;
        m_genie->Stop();
        m_genie->Hide();
        // Stopped for the window call so that no tick brings the character back meanwhile, and
        // started again below whether or not the window was opened.
        tmrChkDischarge->stop();
        if (openOrSayNotAvailable(QStringLiteral("frmDischargeComm"))) {
            bool refreshed = false;
            RefreshCurrentAdmission(&refreshed);
            if (refreshed)
                dischargeCheck();
        }
        tmrChkDischarge->start();
        dischargeCheck();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void mdiOrMenu::ListDischargeNotices()
{
    tmrNotice->stop();
    if (m_merlin) {
        m_merlin->Stop();
        m_merlin->Hide();
    }
    // Cleared first, so a valid result left from an earlier opening can't lead to frmClearPatient.
    // The second window needs the first one opened and a valid result from it.
    DischargeNoticeResult = {};
    if (openOrSayNotAvailable(QStringLiteral("frmDischargeNotice")) && DischargeNoticeResult.Valid)
        openOrSayNotAvailable(QStringLiteral("frmClearPatient"));
    // Calling the tick handler directly checks for notices at once and restarts the timer, which
    // was stopped at the top.
    tmrNotice_Timer();
}

void mdiOrMenu::RefreshCurrentAdmission(bool *refreshed)
{
    // Set to false before the early returns, so a caller that passes a pointer gets a definite
    // answer on each path that returns. The pointer may be null.
    if (refreshed)
        *refreshed = false;
    // A number made of blanks counts as no patient.
    const QString id = core::CurrentIDNum.trimmed();
    if (id.isEmpty() || !components::PatientSearch)
        return;
    // The admission is validated before it is refreshed; if validation fails, nothing is refreshed
    // and the caller's flag stays false.
    if (components::PatientSearch->ValidateAdmission(id)) {
        components::PatientSearch->Admission().Refresh();
        if (refreshed)
            *refreshed = true;
    }
}

// ---------------------------------------------------------------- activation and display

void mdiOrMenu::MDIForm_Activate()
{
    // Before sign-on, activation does nothing, so no data is read for a user who is not there yet.
    if (!core::IsSignedOn)
        return;
    refreshAvailability();
    try {
        const QString next = mainwindowdata::NextChargeSlip();
        // The test is for a null string, not an empty one: null leaves the label's text as it was,
        // while an empty answer would blank it.
        if (!next.isNull())
            lblCS[1]->setText(next);
        Command(QStringLiteral("Entry"))->setVisible(!core::Parameters().HideNewEntryButton());
        QAction *received = Command(QStringLiteral("mnuListOfPatientLabResultReceived"));
        if (core::Parameters().EnableLabResultRelease()) {
            // The timer serves the later checks, and the direct call fills the alert at once. The
            // off branch stops the timer, so a change of the setting takes effect at the next
            // activation.
            tmrLabResults->start();
            labCheck();
            received->setVisible(true);
        } else {
            tmrLabResults->stop();
            received->setVisible(false);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void mdiOrMenu::SysInfo1_DisplayChanged()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QWidget *active = QApplication::activeWindow();
    if (!screen || !active)
        return;
    const QRect area = screen->availableGeometry();
    // Measured with the frame, since title bar and borders must fit the screen too.
    QRect g = active->frameGeometry();
    // Width and height are judged apart, and a window is only made smaller. On an area 1024 wide,
    // a frame of 1280 moves to the left edge and becomes 1024, while a height that fits is left
    // alone.
    if (area.width() < g.width()) {
        g.moveLeft(area.left());
        g.setWidth(area.width());
    }
    if (area.height() < g.height()) {
        g.moveTop(area.top());
        g.setHeight(area.height());
    }
    if (g != active->frameGeometry()) {
        active->move(g.topLeft());
        // resize() takes the size without the frame, so the frame's share is subtracted. If the
        // frame adds 16 by 39, a target of 1024 by 768 becomes resize(1008, 729).
        active->resize(g.size() - (active->frameGeometry().size() - active->size()));
    }
}

} // namespace mainwindow
