#pragma once
// The main window: the program's start-up and shut-down, its menus and
// toolbar, the status bar, and the station monitors with their alerts.
//
// Use: build it, call Form_Load(); False means the program ends (the reason
// was shown). Closing the window runs the shut-down once. Commands and alerts
// open their windows through the window-opener registry.

#include "mainwindow/InstanceLock.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QSet>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QSoundEffect;
class QTimer;
class QToolBar;
class QToolButton;

namespace mainwindow {

class AssistantCharacter;

// The discharge notice list hands back its choice here, and its unload starts
// the notice monitor; the clearance window reads the chosen admission.
struct DischargeNoticeChoice {
    bool Valid = false;
    QString IdNum;
};
inline DischargeNoticeChoice DischargeNoticeResult;
// Starts the main window's discharge notice monitor (nothing without one).
void EnableDischargeNoticeMonitor();

// The program's version, major.minor.revision.
QString ProgramVersion();

class mdiOrMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiOrMenu(QWidget *parent = nullptr);
    ~mdiOrMenu() override;

    // The start-up road. False when the program must end.
    bool Form_Load();
    // The shut-down; runs once (closing the window runs it).
    void Form_Unload();

    // A menu entry or toolbar command by its given name (null when none).
    QAction *Command(const QString &name) const { return m_commands.value(name); }
    QMenu *Menu(const QString &name) const { return m_menus.value(name); }

    QMdiArea *workArea = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QLabel *StbEr[9] = {};  // panels 1 to 8
    QWidget *Picture2 = nullptr;
    QLabel *lblCS[2] = {};

    QToolButton *cmdLabHasResults = nullptr;
    QToolButton *cmdCommunication = nullptr;
    QToolButton *cmdDCRInstructionsMedicationSheet = nullptr;
    QToolButton *cmdClaimSlip = nullptr;
    QToolButton *cmdDischarge = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *tmrServerTime = nullptr;
    QTimer *tmrLabResults = nullptr;
    QTimer *tmrComm = nullptr;
    QTimer *tmrButton = nullptr;
    QTimer *tmrChkDischarge = nullptr;
    QTimer *tmrDischarge = nullptr;
    QTimer *tmrChkClaimSlip = nullptr;
    QTimer *tmrClaimSlip = nullptr;
    QTimer *tmrDCRInstructions = nullptr;
    QTimer *tmrDCRInsMeds = nullptr;
    QTimer *tmrNotice = nullptr;

    // The characters; genie is null until the start timer loads it.
    AssistantCharacter *merlin() const { return m_merlin; }
    AssistantCharacter *genie() const { return m_genie; }
    // Times the alert sound was started.
    int AlertSoundPlays() const { return m_soundPlays; }
    // The back colour an alert button shows.
    static QColor BackColor(const QToolButton *button);
    // Whether an alert button is shown in the toolbar.
    bool AlertShown(const QToolButton *button) const;

public Q_SLOTS:
    // Timer ticks.
    void Timer1_Timer();
    void tmrServerTime_Timer();
    void tmrLabResults_Timer();
    void tmrComm_Timer();
    void tmrButton_Timer();
    void tmrChkDischarge_Timer();
    void tmrDischarge_Timer();
    void tmrChkClaimSlip_Timer();
    void tmrClaimSlip_Timer();
    void tmrDCRInstructions_Timer();
    void tmrDCRInsMeds_Timer();
    void tmrNotice_Timer();

    // Alert clicks and the characters' double-click.
    void cmdLabHasResults_Click();
    void cmdCommunication_Click();
    void cmdDCRInstructionsMedicationSheet_Click();
    void cmdClaimSlip_Click();
    void cmdDischarge_Click();
    void Agent1_DblClick(const QString &characterName);

    // The main window's activation: first show and a change of active child.
    void MDIForm_Activate();
    // Keeps the active window inside the screen's work area.
    void SysInfo1_DisplayChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Building.
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildAlerts();
    void buildTimers();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption, const QString &opens = {});
    QMenu *addMenu(QMenu *parent, const QString &name, const QString &caption);
    void wireCommands();
    // Disables the commands whose window is not registered (and enables
    // them again once it is).
    void refreshAvailability();
    void fillWindowMenu();

    // Start-up steps.
    bool startUp();
    bool createComponents();
    void connectComponents();
    void applySiteSwitches();
    void ShowNewbornEntryCommands();
    void SetSiteFlags();
    void showServerTime();
    void setServerPanel();
    void LoadGenie();

    // Monitors.
    void runCheck(const QString &name, const std::function<void()> &check);
    void labCheck();
    void resultsToPrintCheck();
    void claimSlipCheck();
    void dischargeInstructionsCheck();
    void dischargeCheck();
    void AnnounceDischargeNotice();
    void ListDischargeNotices();
    void RefreshCurrentAdmission(bool *refreshed = nullptr);
    bool mayDischarge();
    void paintBlink(QToolButton *button, const QColor &colour);
    void setAlertVisible(QToolButton *button, bool visible);
    void playAlertSound();
    // Opens a window by name; says it is not available when it is not.
    bool openOrSayNotAvailable(const QString &name);

    // Commands.
    void mnuChargeSlip_Click();
    void mnuUser_Click();
    void mnuPSettings_Click();
    void mnuCF4_Click();
    void mnuReprintLab_Click();
    void mnuRecvbles_Click();
    void ToolbarExit_Click();
    void ExitApplication();

    QHash<QString, QAction *> m_commands;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QString> m_opens;       // command -> window it opens
    QSet<QString> m_disabledForMissing;
    QHash<const QToolButton *, QAction *> m_alertActions;

    AssistantCharacter *m_merlin = nullptr;
    AssistantCharacter *m_genie = nullptr;
    QSoundEffect *m_sound = nullptr;
    QPixmap m_picture;  // the work area's picture, fitted to its size
    void fitPicture();
    int m_soundPlays = 0;

    int AlertBlinkStep = 0;
    int ClaimSlipBlinkStep = 0;
    int DischargeBlinkStep = 0;

    // Monitors that are running their check (or its message) and those
    // whose last check failed, by name.
    QSet<QString> m_busy;
    QSet<QString> m_failing;

    InstanceLock m_instance;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_activatedOnce = false;
    QPointer<QMdiSubWindow> m_lastActiveChild;
};

} // namespace mainwindow
