/*
 * Builds the program's main window and carries it from start-up to shut-down. The constructor
 * creates menus, toolbar, alerts and timers without touching the database; Form_Load() then signs
 * the user on, loads the settings, shows or hides commands for the client and creates the
 * components the rest of the program shares. Menus and toolbar fill two tables, m_commands (name
 * to action) and m_opens (name to window key), which refreshAvailability() and the site switches
 * work from. Form_Unload() takes everything down once, whether it is called after a failed start,
 * on closing or from the destructor.
 */
#include "mainwindow/mdiOrMenu.h"

#include "components/CF4Entry.h"
#include "components/Component.h"
#include "components/ICDCodeSearch.h"
#include "components/KeyPress.h"
#include "components/Labresultviewer.h"
#include "components/Patient.h"
#include "components/clsChargeSlip.h"
#include "components/clsCodeSearch.h"
#include "components/clsConfinement.h"
#include "components/clsConfinementResults.h"
#include "components/clsCurrentuser.h"
#include "components/clsDrug.h"
#include "components/clsIssuedMedicines.h"
#include "components/clsListDrugs.h"
#include "components/clsPatientSearch.h"
#include "components/clsPhoneme.h"
#include "components/clsRequest.h"
#include "components/clsResults.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/ShutDown.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/frmSettings.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "mainwindow/AssistantCharacter.h"
#include "mainwindow/Assets.h"
#include "reports/modReports.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#ifndef NURSE_VERSION
// Used only when the build does not define a version itself.
#define NURSE_VERSION "0.0.0"
#endif

namespace mainwindow {

namespace {
// The free functions and the callbacks given to other modules reach the window through this. A
// QPointer turns null when the window is destroyed, so each of them tests it before use.
QPointer<mdiOrMenu> g_mainWindow;

const QString kNotification = QStringLiteral("Notification");

// Client codes compare exactly.
bool isClient(const char *code)
{
    return modSettings::ClientCode == QLatin1String(code);
}
} // namespace

QString ProgramVersion()
{
    return QStringLiteral(NURSE_VERSION);
}

void EnableDischargeNoticeMonitor()
{
    // The timer is created stopped, and this starts it. Starting a running QTimer begins its
    // interval anew, so a repeated call puts the next tick a full 60 seconds off.
    if (g_mainWindow && g_mainWindow->tmrNotice)
        g_mainWindow->tmrNotice->start();
}

// The order of the build steps matters: the alerts are placed on the toolbar and need it to exist,
// and the closing refreshAvailability() needs the tables that the menus and the toolbar have
// filled. Nothing here needs a signed-on user.
mdiOrMenu::mdiOrMenu(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiOrMenu"));
    setWindowTitle(QStringLiteral("Dudira Wembra - Nursery Room"));
    core::RegisterForm(this);
    g_mainWindow = this;

    workArea = new QMdiArea(this);
    workArea->setObjectName(QStringLiteral("workArea"));
    workArea->setBackground(QColor(54, 89, 131));
    setCentralWidget(workArea);
    // The area in which the picture is drawn is the viewport, so its resize events are the ones to
    // watch.
    workArea->viewport()->installEventFilter(this);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    buildAlerts();
    buildTimers();
    wireCommands();

    m_sound = new QSoundEffect(this);
    m_sound->setSource(QUrl::fromLocalFile(AssetPath(QStringLiteral("alarm-sound.wav"))));

    // The program's own help page.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [] { QDesktopServices::openUrl(QUrl::fromLocalFile(AssetPath(QStringLiteral("help.html")))); });

    connect(workArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        // The signal also comes with null when no child window is active, and can come again for
        // the same one. Only a change to a different child counts as an activation.
        if (w && w != m_lastActiveChild) {
            m_lastActiveChild = w;
            MDIForm_Activate();
        }
    });
    if (QScreen *s = QGuiApplication::primaryScreen())
        connect(s, &QScreen::availableGeometryChanged, this, &mdiOrMenu::SysInfo1_DisplayChanged);

    // The other windows reach the work area, the commands and the label.
    core::SetMainWindow(this, workArea);
    // The callbacks handed out from here on capture nothing and look the window up when they are
    // called, so they do no harm after it has gone.
    reports::SetMdiAreaProvider([] { return g_mainWindow ? g_mainWindow->workArea : nullptr; });
    core::SetNewBornEntrySwitch([](bool visible) {
        if (!g_mainWindow)
            return;
        if (QAction *a = g_mainWindow->Command(QStringLiteral("Entry")))
            a->setVisible(visible);
        if (QAction *a = g_mainWindow->Command(QStringLiteral("mnuNewBornRequests")))
            a->setVisible(visible);
    });
    core::SetNextChargeSlipLabelWriter([](const QString &text) {
        if (g_mainWindow)
            g_mainWindow->lblCS[1]->setText(text);
    });
    refreshAvailability();
}

mdiOrMenu::~mdiOrMenu()
{
    Form_Unload();
    // The callbacks are taken back only if this window is the registered one, so destroying
    // another instance does not cut off the current one.
    if (g_mainWindow == this) {
        core::SetMainWindow(nullptr, nullptr);
        reports::SetMdiAreaProvider({});
        core::SetNewBornEntrySwitch({});
        core::SetNextChargeSlipLabelWriter({});
    }
    // Form_Unload() sets the pointer to null once it has scheduled the object for deletion, and
    // deleting null does nothing.
    delete m_merlin;
    delete m_genie;
}

// ---------------------------------------------------------------- building

QMenu *mdiOrMenu::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    // Without a parent the menu goes on the menu bar, otherwise it becomes a submenu.
    QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus.insert(name, m);
    // The menu's own action is stored under the menu's name too. That lets Command() hide or
    // disable a whole submenu, such as "mnuDetailedTARK", as if it were a single entry.
    m_commands.insert(name, m->menuAction());
    core::RegisterMainMenu(name, m);
    core::RegisterMainCommand(name, m->menuAction());
    // Availability is worked out again each time the menu opens, so a window registered after
    // construction becomes reachable without a restart.
    connect(m, &QMenu::aboutToShow, this, &mdiOrMenu::refreshAvailability);
    return m;
}

// Creates an action and enters it under its name in m_commands and in the program-wide register. A
// null menu puts it straight on the menu bar. With a window key in opens, the trigger is connected
// here and the key is noted for refreshAvailability(); without one, the action gets no trigger
// here.
QAction *mdiOrMenu::addCommand(QMenu *menu, const QString &name, const QString &caption, const QString &opens)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (menu)
        menu->addAction(a);
    else
        menuBar()->addAction(a);
    m_commands.insert(name, a);
    core::RegisterMainCommand(name, a);
    if (!opens.isEmpty()) {
        m_opens.insert(name, opens);
        connect(a, &QAction::triggered, this, [opens] { core::OpenWindow(opens); });
    }
    return a;
}

void mdiOrMenu::buildMenus()
{
    QMenu *file = addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addCommand(file, QStringLiteral("mnuOpen"), QStringLiteral("&Patient List"), QStringLiteral("frmSearch"));
    // Entries hidden in this function stay in m_commands, so the site switches or other code can
    // show them later by name.
    addCommand(file, QStringLiteral("mnuChargeSlip"), QStringLiteral("Charge Slip Setting"))->setVisible(false);
    addCommand(file, QStringLiteral("mnuListOfPatientLabResultReceived"),
               QStringLiteral("List Of Patient Lab Result Received"), QStringLiteral("frmPatientLabResultReceived"));
    addCommand(file, QStringLiteral("mnuUserLog"), QStringLiteral("User Logs"), QStringLiteral("frmUserLogs"));
    addCommand(file, QStringLiteral("mnuUser"), QStringLiteral("User Settings"));
    addCommand(file, QStringLiteral("mnuPackages"), QStringLiteral("View Packages"), QStringLiteral("frmListPackage"))
        ->setVisible(false);
    addCommand(file, QStringLiteral("mnuPSettings"), QStringLiteral("Program Settings"));

    QMenu *rep = addMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("R&eports"));
    // For these entries the command name is also the window key: choosing "mnuAudit" calls
    // OpenWindow("mnuAudit").
    auto report = [&](QMenu *m, const char *name, const char *caption, bool visible = true) {
        const QString n = QString::fromLatin1(name);
        addCommand(m, n, QString::fromLatin1(caption), n)->setVisible(visible);
    };
    report(rep, "mnuAudit", "Audit Report");
    report(rep, "mnuMonthly", "Monthly Report", false);
    report(rep, "mnuDiet", "Diet List");
    report(rep, "mnuCensus", "Census Report");
    report(rep, "mnuDischarge", "Discharges for the Day");
    report(rep, "mnuDetailed", "Income Report (Detailed)");
    report(rep, "mnuSummary", "Income Report (Summary)");
    // Two single entries and two submenus carry the same captions. applySiteSwitches() shows one
    // pair and hides the other, depending on the income report parameter.
    QMenu *detailed = addMenu(rep, QStringLiteral("mnuDetailedTARK"), QStringLiteral("Income Report (Detailed)"));
    report(detailed, "TARKIncomeFormatDetailed", "New Format");
    report(detailed, "mnuOldIncomeFormatDetailed", "Old Format");
    QMenu *summary = addMenu(rep, QStringLiteral("mnuSummaryTARK"), QStringLiteral("Income Report (Summary)"));
    report(summary, "TARKIncomeSummary", "New Format");
    report(summary, "mnuOldIncomeSummary", "Old Format");
    report(rep, "mnuPriceList", "Price List", false);
    report(rep, "mnuLedger", "Patient's Ledger");
    // Disabled by hand, so refreshAvailability() leaves it alone: it enables again only what it
    // has disabled itself.
    Command(QStringLiteral("mnuLedger"))->setEnabled(false);
    report(rep, "mnuAdmCenus", "Admission Census", false);
    report(rep, "mnuCash", "Cash Basis", false);
    report(rep, "mnuBorder", "Borders List Report", false);
    addCommand(rep, QStringLiteral("mnuNewBornRequests"), QStringLiteral("New Born Admission Requests"),
               QStringLiteral("frmNewBornRequests"))
        ->setVisible(false);
    report(rep, "mnuDrugConsumption", "Drug Consumption Report", false);
    report(rep, "mnuInventoryMonitoring", "Inventory Monitoring", false);
    report(rep, "mnuStocksMonitoring", "Stocks Monitoring");
    report(rep, "mnuOccupancyReport", "Occupancy Report");
    report(rep, "mnuLabResultReceivingReport", "Laboratory Result Receiving Report");

    QMenu *inq = addMenu(nullptr, QStringLiteral("mnuInquiry"), QStringLiteral("&Inquiry"));
    addCommand(inq, QStringLiteral("mnuNewBorn"), QStringLiteral("Add New Born"), QStringLiteral("mnuNewBorn"))
        ->setVisible(false);
    report(inq, "mnuApgar", "Apgar Score", false);
    addCommand(inq, QStringLiteral("mnuCF4"), QStringLiteral("CF4 (Philhealth)"));
    report(inq, "mnuNewBornClassification", "Classification of Newborns", false);
    addCommand(inq, QStringLiteral("mnuFluidIO"), QStringLiteral("Fluid Input and Ouptut"), QStringLiteral("frmFluid"));
    report(inq, "mnuLabChemistry", "Laboratory Chemistry Result", false);
    report(inq, "mnuLabHematology", "Laboratory Hematology Result", false);
    report(inq, "mnuLabImmunoSerology", "Laboratory Immuno/Serology Result", false);
    report(inq, "mnuLabMicrobiology", "Laboratory Microbiology Result", false);
    report(inq, "mnuLabMicroscopic", "Laboratory Microscopic Result", false);
    report(inq, "mnuNewBornDiscInstructions", "Newborn Discharge Instructions", false);
    report(inq, "mnuMaturity", "Newborn Maturity Rating", false);
    report(inq, "mnuScreening", "Newborn Screening Test Agreement Form", false);
    report(inq, "mnuDischargeNoticeStatus", "Patient Discharge Notice Status");
    addCommand(inq, QStringLiteral("mnuInfo"), QStringLiteral("Personal Info"), QStringLiteral("frmInfo"))
        ->setEnabled(false);
    report(inq, "mnuCrib", "Print Crib Tag");
    report(inq, "mnuPrintDSheet", "Print Data Sheet");
    report(inq, "mnuPrintWristBand", "Print Wristband");
    addCommand(inq, QStringLiteral("mnuReprintLab"), QStringLiteral("Reprint Laboratory Request Forms"));
    report(inq, "mnuRS", "Request Status");
    Command(QStringLiteral("mnuRS"))->setEnabled(false);
    report(inq, "mnuClinicalAbstract", "Clinical Abstract");
    report(inq, "mnuDischargeSummary", "Discharge Summary");

    addCommand(nullptr, QStringLiteral("mnuRecvbles"), QStringLiteral("&Receivable Update"));

    QMenu *maintained = addMenu(nullptr, QStringLiteral("mnuMaintained"), QStringLiteral("&Maintained Room"));
    maintained->menuAction()->setEnabled(false);
    addCommand(maintained, QStringLiteral("mnuChange"), QStringLiteral("Change Maintained Room"),
               QStringLiteral("frmMaintainedRoom"));
    addCommand(maintained, QStringLiteral("mnuCancel"), QStringLiteral("Cancel Maintained Room"),
               QStringLiteral("frmCancelMaintainedRoom"));

    QMenu *window = addMenu(nullptr, QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    // This menu has no fixed entries; they are rebuilt from the open child windows at each
    // opening.
    connect(window, &QMenu::aboutToShow, this, &mdiOrMenu::fillWindowMenu);

    QMenu *exit = addMenu(nullptr, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));
    addCommand(exit, QStringLiteral("mnuExitApps"), QStringLiteral("Exit Application"));

    addCommand(nullptr, QStringLiteral("mnuListDischargeNotice"), QStringLiteral("&List Discharge Notices"));
    addCommand(nullptr, QStringLiteral("mnuLogbook"), QStringLiteral("Nursery LogBook"), QStringLiteral("frmPatientIndex"))
        ->setVisible(false);
}

void mdiOrMenu::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The whole toolbar, with the alert buttons added to it later, starts out disabled.
    Toolbar1->setEnabled(false);

    // The lambda registers a toolbar action just as addCommand() does a menu entry, but leaves
    // m_opens and the trigger to the caller. Toolbar keys such as "Open" differ from menu names
    // such as "mnuOpen", so both can lead to the same window and are enabled or disabled
    // separately.
    auto button = [&](const QString &key, const QString &caption, const QString &tip) {
        auto *a = new QAction(caption, this);
        a->setObjectName(key);
        if (!tip.isEmpty())
            a->setToolTip(tip);
        Toolbar1->addAction(a);
        m_commands.insert(key, a);
        core::RegisterMainCommand(key, a);
        return a;
    };
    auto buttonMenuEntry = [&](QMenu *m, const QString &key, const QString &entryKey, const QString &caption) {
        auto *a = m->addAction(caption);
        // The button's key and the entry's key are joined by a dot, which keeps names unique:
        // "Report" and "Audit" give "Report.Audit".
        const QString name = key + QLatin1Char('.') + entryKey;
        a->setObjectName(name);
        m_commands.insert(name, a);
        core::RegisterMainCommand(name, a);
        return a;
    };

    QAction *open = button(QStringLiteral("Open"), QStringLiteral("Patient List        "), QStringLiteral("Patient List"));
    m_opens.insert(QStringLiteral("Open"), QStringLiteral("frmSearch"));
    connect(open, &QAction::triggered, this, [] { core::OpenWindow(QStringLiteral("frmSearch")); });

    QAction *entry = button(QStringLiteral("Entry"), QStringLiteral("New Born Entry"), QString());
    m_opens.insert(QStringLiteral("Entry"), QStringLiteral("frmNewBornEntry"));
    connect(entry, &QAction::triggered, this, [] { core::OpenWindow(QStringLiteral("frmNewBornEntry")); });

    QAction *report = button(QStringLiteral("Report"), QStringLiteral("View Reports"), QStringLiteral("Reports"));
    auto *reportMenu = new QMenu(this);
    reportMenu->setObjectName(QStringLiteral("Report"));
    m_menus.insert(QStringLiteral("Report"), reportMenu);
    core::RegisterMainMenu(QStringLiteral("Report"), reportMenu);
    connect(reportMenu, &QMenu::aboutToShow, this, &mdiOrMenu::refreshAvailability);
    const struct { const char *key; const char *caption; const char *command; } reports[] = {
        {"Audit", "Audit Report", "mnuAudit"},
        {"Month", "Monthly Report", "mnuMonthly"},
        {"Diet", "Diet List", "mnuDiet"},
        {"Census", "Census Report", "mnuCensus"},
        {"Discharge", "Discharges For the Day", "mnuDischarge"},
    };
    for (const auto &r : reports) {
        QAction *a = buttonMenuEntry(reportMenu, QStringLiteral("Report"), QString::fromLatin1(r.key),
                                     QString::fromLatin1(r.caption));
        const QString command = QString::fromLatin1(r.command);
        // The dotted name is linked to the menu command's window key. "Report.Audit" therefore
        // follows the availability of "mnuAudit", the same window as in the Reports menu.
        m_opens.insert(a->objectName(), command);
        connect(a, &QAction::triggered, this, [command] { core::OpenWindow(command); });
    }
    report->setMenu(reportMenu);
    // The toolbar makes the button for an action itself, so it has to be fetched to set the popup
    // mode. This mode splits it: the body triggers the action and the arrow opens the menu.
    if (auto *b = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(report)))
        b->setPopupMode(QToolButton::MenuButtonPopup);

    QAction *exit = button(QStringLiteral("Exit"), QStringLiteral("Exit Application      "),
                           QStringLiteral("Exit Application"));
    auto *exitMenu = new QMenu(this);
    exitMenu->setObjectName(QStringLiteral("Exit"));
    m_menus.insert(QStringLiteral("Exit"), exitMenu);
    core::RegisterMainMenu(QStringLiteral("Exit"), exitMenu);
    QAction *exitEntry = buttonMenuEntry(exitMenu, QStringLiteral("Exit"), QStringLiteral("Exit"),
                                         QStringLiteral("Exit Application"));
    connect(exitEntry, &QAction::triggered, this, &mdiOrMenu::ExitApplication);
    exit->setMenu(exitMenu);
    // The body of the split button runs ToolbarExit_Click, while the entry under its arrow runs
    // ExitApplication.
    connect(exit, &QAction::triggered, this, &mdiOrMenu::ToolbarExit_Click);
    if (auto *b = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(exit)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
}

void mdiOrMenu::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StbEr"));
    bar->setSizeGripEnabled(false);
    // The panels are numbered from 1 to 8, so index 0 only fills the gap and no label is made for
    // it.
    const char *texts[9] = {nullptr, "USER'S INITIAL ", "User", "Menu", "CAPS", "NUM", "", "", "Server Name"};
    for (int i = 1; i <= 8; ++i) {
        StbEr[i] = new QLabel(QString::fromLatin1(texts[i]), bar);
        StbEr[i]->setObjectName(QStringLiteral("StbEr(%1)").arg(i));
        StbEr[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StbEr[i]->setContentsMargins(4, 0, 4, 0);
        // Panels 3 and 8 take the spare width, as they hold the longest texts: the employee's name
        // and the server.
        if (i == 3 || i == 8)
            bar->addWidget(StbEr[i], 1);
        else
            bar->addWidget(StbEr[i]);
    }
    // The lock keys' panels are shown, but the platform offers no state to read.
    StbEr[4]->setEnabled(false);
    StbEr[5]->setEnabled(false);
}

void mdiOrMenu::buildAlerts()
{
    auto *spacer = new QWidget(Toolbar1);
    // The expanding blank widget takes the free space, which pushes the alerts after it to the
    // right end of the toolbar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);

    auto alert = [&](const QString &name, const QString &caption, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setFixedSize(core::PxSize(675, 585));
        b->setAutoFillBackground(true);
        b->setAutoRaise(false);
        // A widget placed on a toolbar is shown and hidden through the action that addWidget()
        // returns; calling hide() on the button itself does not work reliably. The action is
        // therefore kept in m_alertActions under its button, and each alert starts hidden.
        QAction *a = Toolbar1->addWidget(b);
        a->setObjectName(name + QStringLiteral("Action"));
        a->setVisible(false);
        m_alertActions.insert(b, a);
        return b;
    };
    cmdLabHasResults = alert(QStringLiteral("cmdLabHasResults"), QStringLiteral("L"),
                             QStringLiteral("There are available patients to be acknowledged."));
    QFont f(QStringLiteral("Arial Black"), 18, QFont::Bold);
    f.setUnderline(true);
    cmdLabHasResults->setFont(f);
    cmdCommunication = alert(QStringLiteral("cmdCommunication"), QStringLiteral("Print"),
                             QStringLiteral("There are available verified result(s) for printing! Click to view the results...."));
    cmdDCRInstructionsMedicationSheet =
        alert(QStringLiteral("cmdDCRInstructionsMedicationSheet"), QStringLiteral("DI"),
              QStringLiteral("Discharge Instructions and Medications Sheet Entry"));
    cmdDCRInstructionsMedicationSheet->setEnabled(false);
    cmdClaimSlip = alert(QStringLiteral("cmdClaimSlip"), QStringLiteral("Claim"),
                         QStringLiteral("There are available Bill Claim Slip(s) ready for printing!"));
    cmdDischarge = alert(QStringLiteral("cmdDischarge"), QStringLiteral("DC"),
                         QStringLiteral("There are available Patient(s) ready to be Discharge!"));

    connect(cmdLabHasResults, &QToolButton::clicked, this, &mdiOrMenu::cmdLabHasResults_Click);
    connect(cmdCommunication, &QToolButton::clicked, this, &mdiOrMenu::cmdCommunication_Click);
    connect(cmdDCRInstructionsMedicationSheet, &QToolButton::clicked, this,
            &mdiOrMenu::cmdDCRInstructionsMedicationSheet_Click);
    connect(cmdClaimSlip, &QToolButton::clicked, this, &mdiOrMenu::cmdClaimSlip_Click);
    connect(cmdDischarge, &QToolButton::clicked, this, &mdiOrMenu::cmdDischarge_Click);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // The first label holds the caption, the second the number that other code writes through the
    // label writer set in the constructor. Both start hidden.
    for (int i = 0; i < 2; ++i) {
        lblCS[i] = new QLabel(Picture2);
        lblCS[i]->setObjectName(QStringLiteral("lblCS(%1)").arg(i));
        lblCS[i]->setVisible(false);
    }
    lblCS[0]->setText(QStringLiteral("Next Charge Slip #"));
    Toolbar1->addWidget(Picture2);
}

void mdiOrMenu::buildTimers()
{
    // Makes a timer with its interval in milliseconds but does not start it. The parent matters as
    // well: Form_Unload() stops the timers it finds among the window's direct children, so one
    // created elsewhere would run on.
    auto timer = [&](const QString &name, int interval, void (mdiOrMenu::*tick)()) {
        auto *t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    Timer1 = timer(QStringLiteral("Timer1"), 1000, &mdiOrMenu::Timer1_Timer);
    tmrServerTime = timer(QStringLiteral("tmrServerTime"), 30000, &mdiOrMenu::tmrServerTime_Timer);
    tmrLabResults = timer(QStringLiteral("tmrLabResults"), 5000, &mdiOrMenu::tmrLabResults_Timer);
    tmrComm = timer(QStringLiteral("tmrComm"), 5000, &mdiOrMenu::tmrComm_Timer);
    tmrButton = timer(QStringLiteral("tmrButton"), 50, &mdiOrMenu::tmrButton_Timer);
    tmrChkDischarge = timer(QStringLiteral("tmrChkDischarge"), 10000, &mdiOrMenu::tmrChkDischarge_Timer);
    tmrDischarge = timer(QStringLiteral("tmrDischarge"), 50, &mdiOrMenu::tmrDischarge_Timer);
    tmrChkClaimSlip = timer(QStringLiteral("tmrChkClaimSlip"), 10000, &mdiOrMenu::tmrChkClaimSlip_Timer);
    tmrClaimSlip = timer(QStringLiteral("tmrClaimSlip"), 50, &mdiOrMenu::tmrClaimSlip_Timer);
    tmrDCRInstructions = timer(QStringLiteral("tmrDCRInstructions"), 10000, &mdiOrMenu::tmrDCRInstructions_Timer);
    tmrDCRInsMeds = timer(QStringLiteral("tmrDCRInsMeds"), 500, &mdiOrMenu::tmrDCRInsMeds_Timer);
    tmrNotice = timer(QStringLiteral("tmrNotice"), 60000, &mdiOrMenu::tmrNotice_Timer);
    // The server clock runs from the start; its tick waits for the sign-on.
    tmrServerTime->start();
}

void mdiOrMenu::refreshAvailability()
{
    // Disables each command whose window is not available and remembers its name in
    // m_disabledForMissing. When the window becomes available, only a remembered command is
    // enabled again. For example, "mnuInfo" is disabled at build time for another reason: it is
    // never remembered, so it stays disabled even though its window exists.
    for (auto it = m_opens.cbegin(); it != m_opens.cend(); ++it) {
        QAction *a = m_commands.value(it.key());
        if (!a)
            continue;
        const bool available = core::IsWindowAvailable(it.value());
        if (!available && a->isEnabled()) {
            a->setEnabled(false);
            m_disabledForMissing.insert(it.key());
        } else if (available && m_disabledForMissing.remove(it.key())) {
            a->setEnabled(true);
        }
    }
}

void mdiOrMenu::fillWindowMenu()
{
    QMenu *m = Menu(QStringLiteral("mnuWindow"));
    m->clear();
    const QList<QMdiSubWindow *> windows = workArea->subWindowList();
    int n = 0;
    for (QMdiSubWindow *w : windows) {
        // The entries are numbered from 1, and the digit after "&" is the shortcut key: the first
        // window titled "Notes" becomes "&1 Notes". From the tenth on, the key is 1 again, because
        // only the first digit after "&" counts.
        QAction *a = m->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == workArea->activeSubWindow());
        connect(a, &QAction::triggered, workArea, [this, w] { workArea->setActiveSubWindow(w); });
    }
}

// ---------------------------------------------------------------- start-up

bool mdiOrMenu::Form_Load()
{
    // Set before the start is tried, because Form_Unload() does nothing while it is false and a
    // failed start has to be cleaned up.
    m_loaded = true;
    const bool ok = startUp();
    if (!ok)
        Form_Unload();
    return ok;
}

bool mdiOrMenu::startUp()
{
    using namespace components;
    // Asked before anything is created, so a second start of the program ends without a sign-on or
    // a database connection.
    if (!m_instance.Acquire()) {
        core::MsgBox(QStringLiteral("Program is already loaded."), core::vbInformation, kNotification);
        return false;
    }
    modSettings::isAllowEditAmount = false;
    m_merlin = new AssistantCharacter(QStringLiteral("merlin"));
    connect(m_merlin, &AssistantCharacter::DblClick, this, &mdiOrMenu::Agent1_DblClick);

    // Stays false until the connection stands. Form_Unload() reads it to decide whether the
    // services have to be terminated.
    core::IsSignedOn = false;
    SessionUser = CreateComponentAs<clsCurrentuser>(QStringLiteral("Wembra_User.clsCurrentuser"));
    if (!SessionUser)
        return false;
    // The department code and the parent window's handle are set before ShowMain(), and
    // Connected() is asked only after it has returned.
    SessionUser->PasswordDeptCode = QStringLiteral("DRAV");
    SessionUser->hwndParentForm = qintptr(winId());
    SessionUser->ShowMain();
    if (!SessionUser->Connected()) {
        core::MsgBox(QStringLiteral("Connection Failed."), core::vbCritical, kNotification);
        return false;
    }
    core::ReportPrintAllowed = true;
    core::IsSignedOn = true;

    // From here on the steps read the database and may throw. Any exception ends in the message
    // below and a false result, on which Form_Load() undoes what was already done.
    try {
        m_picture.load(AssetPath(QStringLiteral("Main Menu1.jpg")));
        fitPicture();
        StbEr[2]->setText(SessionUser->Initial());
        StbEr[3]->setText(SessionUser->EmployeeName());

        // The order counts: showServerTime() formats core::ServerDate, and the panel, the client
        // tests and the switches further down depend on the loaded settings.
        modGlobals::GetServerDate();
        modSettings::LoadSettings();
        showServerTime();
        setServerPanel();

        SessionUser->SQLConnection().SetCommandTimeout(120);
        SessionUser->SQLConnection().CursorLocation = 3;

        setWindowTitle(QStringLiteral("Dudira Wembra - Nursery Room ") + ProgramVersion());

        // The client KRE gets "DRAV" and others "DRA", but QVR is then changed to "DRAV" as well
        // and also starts its discharge check. The code must be settled before the log entry
        // below, which records it.
        core::StationCode = isClient("KRE") ? QStringLiteral("DRAV") : QStringLiteral("DRA");
        if (isClient("QVR")) {
            tmrChkDischarge->start();
            core::StationCode = QStringLiteral("DRAV");
        }
        modGlobals::WriteStationLog(SessionUser->EmployeeCode(), QStringLiteral("Log In: Version: ") + ProgramVersion(),
                                    SessionUser->EmployeeCode(), core::StationCode);
        applySiteSwitches();

        if (!createComponents())
            return false;
        // This points into an object held by SessionUser and is not owned here, so it is only
        // valid as long as SessionUser lives. Without the parameter it is not set.
        if (core::Parameters().ShowCF4())
            CF4Entry = &SessionUser->WEMBRAClasses().clsCF4();
        connectComponents();
        // The spell checker is optional, but once the parameter asks for it, a failure to create
        // it stops the start.
        if (core::Parameters().EnableSpellChecker()) {
            SpellChecker = CreateComponentAs<clsPhoneme>(QStringLiteral("Yonderix.clsPhoneme"));
            if (!SpellChecker)
                return false;
        }
        SessionUser->WEMBRAClasses().UseClasses = true;
        SessionUser->WEMBRAClasses().InitWithDB();
    } catch (const std::exception &e) {
        // A half-finished start never runs on.
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    core::IsGenieLoaded = false;
    // Started last, so its ticks find the components created and connected.
    Timer1->start();
    return true;
}

// Shows or hides commands for the client and its parameters. The client tests only switch things
// on, so a command left out of them keeps the state from buildMenus(). The parameter lines set the
// state both ways. For KEV, for instance, the monthly report, the logbook and the packages appear,
// while the reprint entry depends on its parameter alone.
void mdiOrMenu::applySiteSwitches()
{
    const core::clsParameters &p = core::Parameters();
    auto show = [this](std::initializer_list<const char *> names, bool visible = true) {
        // Names without a registered command are skipped silently, so a misspelt name shows up
        // only as an entry that does not change.
        for (const char *n : names)
            if (QAction *a = Command(QString::fromLatin1(n)))
                a->setVisible(visible);
    };
    if (isClient("KEV"))
        show({"mnuMonthly", "mnuLogbook", "mnuPackages"});
    if (isClient("GAW")) {
        tmrComm->start();
        tmrButton->start();
    }
    if (isClient("HOBEX"))
        show({"mnuApgar", "mnuScreening", "mnuNewBornClassification", "mnuNewBornDiscInstructions", "mnuMaturity",
              "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic",
              "mnuLabImmunoSerology"});
    if (isClient("QE"))
        show({"mnuDrugConsumption", "mnuInventoryMonitoring"});
    show({"mnuReprintLab"}, p.ShowReprintLab());
    // The two lines use opposite conditions, so exactly one form of the income reports is visible.
    show({"mnuDetailedTARK", "mnuSummaryTARK"}, p.ShowNewFormatIncomeReport());
    show({"mnuDetailed", "mnuSummary"}, !p.ShowNewFormatIncomeReport());
    show({"mnuCF4"}, p.ShowCF4());
    show({"mnuStocksMonitoring"}, p.ShowStocksMonitoring());
    if (isClient("ZOTAV"))
        show({"mnuPriceList"});
    SetSiteFlags();
    ShowNewbornEntryCommands();
}

void mdiOrMenu::SetSiteFlags()
{
    // The flag is only ever set here; for another client it keeps the value it had.
    if (isClient("GAW"))
        core::IsClientGAW = true;
}

void mdiOrMenu::ShowNewbornEntryCommands()
{
    // These are the same two commands that the newborn entry switch handed out in the constructor
    // controls, so other code can change their visibility after the start.
    const bool visible = modSettings::isAllowNewBornEntry;
    Command(QStringLiteral("Entry"))->setVisible(visible);
    Command(QStringLiteral("mnuNewBornRequests"))->setVisible(visible);
}

// Creates the shared components one after another and stops at the first that cannot be made.
// Those already made stay in their pointers, and Form_Unload() releases them after the failed
// start. Nothing is connected to the database here; that follows in connectComponents().
bool mdiOrMenu::createComponents()
{
    using namespace components;
    // Every component is created on this machine; the component server
    // setting names no other.
    DrugList = CreateComponentAs<clsListDrugs>(modSettings::Bygeneric ? QStringLiteral("Gorvinel.clsListGeneric")
                                                                      : QStringLiteral("Tessaly.clsListDrugs"));
    if (!DrugList)
        return false;
    if (!(PatientSearch = CreateComponentAs<clsPatientSearch>(QStringLiteral("Quendrix.clsPatientSearch"))))
        return false;
    if (!(DrugService = CreateComponentAs<clsDrug>(QStringLiteral("Bramwick.clsDrug"))))
        return false;
    // This list is of the plain drug class even when Bygeneric makes DrugList the generic one, so
    // the two are separate objects in either case.
    if (!(StockItemList = CreateComponentAs<clsListDrugs>(QStringLiteral("Tessaly.clsListDrugs"))))
        return false;
    if (!(LabResultViewer = CreateComponentAs<Labresultviewer>(QStringLiteral("Sanquora.Labresultviewer"))))
        return false;
    if (!(KeyPressHelper = CreateComponentAs<KeyPress>(QStringLiteral("Vintreq.KeyPress"))))
        return false;
    if (!(CodeSearch = CreateComponentAs<clsCodeSearch>(QStringLiteral("Harnuvo.clsCodeSearch"))))
        return false;
    if (!(ICDSearch = CreateComponentAs<ICDCodeSearch>(QStringLiteral("Mirelko.ICDCodeSearch"))))
        return false;
    if (!(RequestService = CreateComponentAs<clsRequest>(QStringLiteral("Brevanne.clsRequest"))))
        return false;
    if (!(ResultsService = CreateComponentAs<clsResults>(QStringLiteral("Brevanne.clsResults"))))
        return false;
    if (!(ConfinementResultsService =
              CreateComponentAs<clsConfinementResults>(QStringLiteral("Brevanne.clsConfinementResults"))))
        return false;
    if (!(ConfinementService = CreateComponentAs<clsConfinement>(QStringLiteral("Brevanne.clsConfinement"))))
        return false;
    if (!(ChargeSlipList = CreateComponentAs<clsChargeSlip>(QStringLiteral("Colmatrix.clsChargeSlip"))))
        return false;
    if (!(IssuedMedicinesList = CreateComponentAs<clsIssuedMedicines>(QStringLiteral("Fennoway.clsIssuedMedicines"))))
        return false;
    if (!(PatientInfo = CreateComponentAs<Patient>(QStringLiteral("Garsolin.Patient"))))
        return false;
    return true;
}

void mdiOrMenu::connectComponents()
{
    using namespace components;
    core::Connection &c = SessionUser->SQLConnection();
    ICDSearch->ActiveConnection = &c;
    CodeSearch->MTS_Server = modSettings::ComponentServerName;
    CodeSearch->SearchMode = true;
    CodeSearch->Initialize_Classes();
    CodeSearch->Connection = &c;
    CodeSearch->CompanyName = modSettings::HospitalName;

    // Each link runs only when the one before took its connection.
    QString server = modSettings::ComponentServerName;
    // The order of the chain decides who is still served after a refusal: if DrugList fails, then
    // PatientInfo, IssuedMedicinesList, ChargeSlipList and StockItemList are not reached.
    if (!PatientSearch->InitConnection(c, server))
        return;
    if (!DrugService->InitConnect(c.ConnectionString()))
        return;
    if (!DrugList->InitConnection(c.ConnectionString()))
        return;
    if (!PatientInfo->InitConnect(c.ConnectionString()))
        return;
    if (!IssuedMedicinesList->InitConnection(c.ConnectionString()))
        return;
    if (!ChargeSlipList->InitConnection(c.ConnectionString()))
        return;
    if (modSettings::Bygeneric) {
        if (StockItemList->InitConnection(c.ConnectionString()))
            StockItemList->DrugsORCSR = false;
    } else {
        StockItemList->DrugsORCSR = false;
    }
}

void mdiOrMenu::showServerTime()
{
    // In the first pattern "mm" stands for minutes, as it follows the hours; in the second it
    // stands for the month. Both panels show core::ServerDate and read no clock themselves.
    StbEr[6]->setText(legacy::FormatDate(core::ServerDate, QStringLiteral("hh:mm AM/PM")));
    StbEr[7]->setText(legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy")));
}

void mdiOrMenu::setServerPanel()
{
    const core::clsParameters &p = core::Parameters();
    const QString server = components::SessionUser->ServerName();
    // Without the hiding parameter the real name is shown. With it, the name is only compared with
    // the configured live and test servers, and anything else reads "UNKNOWN SERVER".
    QString shown = server;
    if (p.HideServerIP()) {
        if (server == p.LiveServer())
            shown = QStringLiteral("LIVE SERVER");
        else if (server == p.TestServer())
            shown = QStringLiteral("TEST SERVER");
        else
            shown = QStringLiteral("UNKNOWN SERVER");
    }
    // Appends to the text from buildStatusBar(), giving for example "Server Name : LIVE SERVER". A
    // second call would append again, so it belongs in the start only.
    StbEr[8]->setText(StbEr[8]->text() + QStringLiteral(" : ") + shown);
}

void mdiOrMenu::LoadGenie()
{
    m_genie = new AssistantCharacter(QStringLiteral("genie"));
    connect(m_genie, &AssistantCharacter::DblClick, this, &mdiOrMenu::Agent1_DblClick);
    // Form_Unload() releases the assistant only while this flag is set, so the flag and m_genie
    // have to change together.
    core::IsGenieLoaded = true;
}

// ---------------------------------------------------------------- shut-down

void mdiOrMenu::Form_Unload()
{
    // Several paths lead here, often more than one in the same run: closing the window calls this,
    // and so does the destructor later. The first call after Form_Load() does the work and the
    // others return at once. A window that was built but never loaded has nothing to undo.
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    using namespace components;
    // The timers stop first, so that no tick can use a component that is released below. The
    // search takes direct children only and leaves the timers of other windows alone.
    for (QTimer *t : findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();
    // These four are told to end before they are released, and this happens while SessionUser
    // still exists. Each is tested for null because createComponents() may have stopped half way.
    // Without a sign-on they were never created.
    if (core::IsSignedOn) {
        if (ResultsService)
            ResultsService->Class_Terminate();
        ResultsService.reset();
        if (RequestService)
            RequestService->Class_Terminate();
        RequestService.reset();
        if (ConfinementService)
            ConfinementService->Class_Terminate();
        ConfinementService.reset();
        if (ConfinementResultsService)
            ConfinementResultsService->Class_Terminate();
        ConfinementResultsService.reset();
    }
    PatientSearch.reset();
    DrugService.reset();
    DrugList.reset();
    StockItemList.reset();
    KeyPressHelper.reset();
    SessionUser.reset();
    CodeSearch.reset();
    LabResultViewer.reset();
    // The program-wide objects of later subsystems (the laboratory table builder).
    core::RunShutDownSteps();
    ICDSearch.reset();
    PatientInfo.reset();
    IssuedMedicinesList.reset();
    ChargeSlipList.reset();
    CF4Entry = nullptr;
    SpellChecker.reset();
    // Cleared only now, because the block above still needs the value from the session.
    core::IsSignedOn = false;

    modGlobals::UnloadAllForms();
    if (core::IsGenieLoaded) {
        // deleteLater() leaves the object alive until control is back in the event loop, so an
        // unload begun from one of its own signals does not destroy it in the middle of the call.
        if (m_genie)
            m_genie->deleteLater();
        m_genie = nullptr;
    }
    core::IsGenieLoaded = false;
    if (m_merlin)
        m_merlin->deleteLater();
    m_merlin = nullptr;
    // The claim on the single instance is given up last, so a new start of the program is let in
    // only after this one has been taken down.
    m_instance.Release();
}

void mdiOrMenu::fitPicture()
{
    const QSize size = workArea->viewport()->size();
    // Without a loaded picture the plain colour from the constructor stays. An empty size comes up
    // before the window has been laid out, and the resize that follows calls this again.
    if (m_picture.isNull() || size.isEmpty())
        return;
    // Covers the whole area, centred, so no seam or tile shows.
    const QPixmap scaled = m_picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap fitted(size);
    fitted.fill(QColor(54, 89, 131));
    QPainter p(&fitted);
    // The scaled picture is at least as large as the area, so an offset is zero or negative and
    // the overhang is cut off evenly. A picture of 800 by 600 in an area of 1200 by 600 is scaled
    // to 1200 by 900 and drawn at (0, -150).
    p.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    // Painting must end before the pixmap is used as the brush.
    p.end();
    workArea->setBackground(QBrush(fitted));
}

bool mdiOrMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed; it still goes on to the base class, so the work area lays itself
    // out as usual.
    if (watched == workArea->viewport() && event->type() == QEvent::Resize)
        fitPicture();
    return QMainWindow::eventFilter(watched, event);
}

void mdiOrMenu::closeEvent(QCloseEvent *event)
{
    // The components are released while the window still exists, and the close is then accepted
    // without a question to the user.
    Form_Unload();
    event->accept();
}

void mdiOrMenu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first showing after a successful load counts, so showing the window again later
    // does not repeat this. The activation is queued rather than called, which lets the showing
    // finish first.
    if (!m_activatedOnce && m_loaded && !m_unloaded) {
        m_activatedOnce = true;
        QTimer::singleShot(0, this, &mdiOrMenu::MDIForm_Activate);
    }
}

} // namespace mainwindow
