// The main window's commands that do more than open one window.

#include "mainwindow/mdiOrMenu.h"

#include "components/clsCurrentuser.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmTransaction_UserValidation.h"

#include <QAction>
#include <QCoreApplication>

namespace mainwindow {

namespace {
// The same caption serves the refusals and the reminder to select a patient in this namespace,
// while the password failure and the exit question carry their own.
const QString kNotification = QStringLiteral("Notification");

// The transaction validation dialog, then the right for the validated user
// (an empty, cancelled validation holds none).
bool validatedUserHolds(const QString &right)
{
    // The dialog has to finish before the next line, because core::ValidatedUserID is read only
    // after exec() returns.
    frmTransaction_UserValidation::Instance()->exec();
    return modGlobals::HasUserRight(right, core::ValidatedUserID, 1);
}
} // namespace

void mdiOrMenu::wireCommands()
{
    // Ties an action, looked up by name, to a member handler, so a name given here has to be one
    // that Command() knows.
    auto on = [this](const char *name, void (mdiOrMenu::*handler)()) {
        connect(Command(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("mnuChargeSlip", &mdiOrMenu::mnuChargeSlip_Click);
    on("mnuUser", &mdiOrMenu::mnuUser_Click);
    on("mnuPSettings", &mdiOrMenu::mnuPSettings_Click);
    on("mnuCF4", &mdiOrMenu::mnuCF4_Click);
    on("mnuReprintLab", &mdiOrMenu::mnuReprintLab_Click);
    on("mnuRecvbles", &mdiOrMenu::mnuRecvbles_Click);
    on("mnuExitApps", &mdiOrMenu::ExitApplication);
    on("mnuListDischargeNotice", &mdiOrMenu::ListDischargeNotices);
    // These open one window each after their own gate; they stay disabled
    // while that window is not built.
    m_opens.insert(QStringLiteral("mnuChargeSlip"), QStringLiteral("frmChargeSlipVerification"));
    // The window names repeat those the handlers pass to core::OpenWindow, so renaming a window
    // means changing the entry here and the handler together.
    m_opens.insert(QStringLiteral("mnuUser"), QStringLiteral("frmUserRights"));
    m_opens.insert(QStringLiteral("mnuPSettings"), QStringLiteral("frmSettings"));
    m_opens.insert(QStringLiteral("mnuCF4"), QStringLiteral("frmCF4Entry"));
    m_opens.insert(QStringLiteral("mnuReprintLab"), QStringLiteral("frmReprintLabForm"));
    m_opens.insert(QStringLiteral("mnuRecvbles"), QStringLiteral("frmRecievable"));
    // "List Discharge Notices" stays enabled without its window: it says the
    // list is not available and starts the notice monitor all the same.
}

void mdiOrMenu::mnuChargeSlip_Click()
{
    if (validatedUserHolds(QStringLiteral("20")))
        core::OpenWindow(QStringLiteral("frmChargeSlipVerification"));
    else
        core::MsgBox(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."),
                     core::vbInformation, kNotification);
}

void mdiOrMenu::mnuUser_Click()
{
    // The null test comes first, so without a session user the check is not called and the same
    // refusal is shown as for a failed check.
    if (components::SessionUser && components::SessionUser->checkusersettings())
        core::OpenWindow(QStringLiteral("frmUserRights"));
    else
        core::MsgBox(QStringLiteral("Invalid Password."), core::vbCritical, QStringLiteral("Warning"));
}

void mdiOrMenu::mnuPSettings_Click()
{
    if (validatedUserHolds(QStringLiteral("28")))
        core::OpenWindow(QStringLiteral("frmSettings"));
    else
        core::MsgBox(QStringLiteral("Sorry, you don't have access right for DRAV Program Settings."),
                     core::vbInformation, kNotification);
}

// Hands the current patient, station, hospital and employee to the CF4 component and then shows
// its entry. The fields are filled before ShowEntry() is called, and a standard exception on the
// way is shown as a message instead of leaving the function.
void OpenCF4Entry()
{
    try {
        components::clsCF4Entry &cf4 = components::SessionUser->WEMBRAClasses().clsCF4();
        cf4.IdNum = core::CurrentIDNum;
        cf4.StationID = core::StationCode;
        // The two literals each bring a blank, so patient P with number 123 gives "PhilHealth CF4
        // Entries  - P ( 123 )", with two blanks before the dash.
        cf4.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + core::CurrentPatientName
                    + QStringLiteral(" ( ") + core::CurrentIDNum + QStringLiteral(" )");
        cf4.ShowPrint = core::Parameters().NursePrintCF4();
        cf4.HospitalName = modSettings::HospitalName;
        cf4.HospitalAddress = modSettings::HospitalAddress;
        cf4.ReportPath = QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports");
        cf4.EmployeeCode = components::SessionUser->EmployeeCode();
        cf4.ShowEntry();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void mdiOrMenu::mnuCF4_Click()
{
    // No right is asked for here. The window is reached through its registered name, like the
    // others.
    core::OpenWindow(QStringLiteral("frmCF4Entry"));
}

void mdiOrMenu::mnuReprintLab_Click()
{
    try {
        // Without a current patient there is nothing to list, so the user is told and no window is
        // opened.
        if (core::CurrentIDNum.isEmpty()) {
            core::MsgBox(QStringLiteral("Please select patient."), core::vbInformation, kNotification);
            return;
        }
        // The reprint window lists the current patient's forms.
        core::OpenWindow(QStringLiteral("frmReprintLabForm"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void mdiOrMenu::mnuRecvbles_Click()
{
    // Set before the right is looked up, so it holds whichever branch follows.
    core::ReportPrintAllowed = true;
    if (modGlobals::HasUserRight(QStringLiteral("13"), QString(), 0)) {
        // The receivable entry works on a patient of its own search.
        for (const char *n : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
            core::SetMainCommandEnabled(QString::fromLatin1(n), false);
        // Opened after the four patient commands are disabled, so they are already off when the
        // window comes up. This handler does not enable them again.
        core::OpenWindow(QStringLiteral("frmRecievable"));
    } else {
        core::MsgBox(QStringLiteral("Sorry, you don't have access right for Receivable Entry."), core::vbInformation,
                     kNotification);
    }
}

void mdiOrMenu::ToolbarExit_Click()
{
    // An answer other than Yes leaves the program running. The menu's exit command is wired
    // straight to ExitApplication and asks nothing here.
    if (core::MsgBox(QStringLiteral("Do wish to Exit?"), core::vbYesNo | core::vbCritical, QStringLiteral("Message"))
        == core::vbYes)
        ExitApplication();
}

void mdiOrMenu::ExitApplication()
{
    // Closed after the command's own handler has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace mainwindow
