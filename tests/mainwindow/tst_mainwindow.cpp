// The main window's start-up, shut-down and commands against the real server,
// with the sign-on driven as the test nurse would.

#include "tst_mainwindow_support.h"
#include "support/NurseActions.h"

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
#include "components/clsRequest.h"
#include "components/clsResults.h"
#include "components/frmCF4Entry.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/frmSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "corewindows/frmUserRights.h"
#include "mainwindow/Registrations.h"
#include "reports/modReports.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using mainwindow::mdiOrMenu;
using testing::MessageRecorder;
using testing::TestDatabase;
using namespace mwtest;

namespace {
// Filled by the destructors of Recording in the order the services are released. It is shared by
// the whole run, so a test must clear it before relying on it.
QStringList g_released;

// Services that note, when released, whether they were terminated first.
template <typename Base>
class Recording : public Base {
public:
    explicit Recording(const char *name) : m_name(name) {}
    // Terminated() is asked in the derived destructor, while the Base part still exists. A service
    // named "results" leaves "results+" when it was terminated first and "results-" when it was
    // not. The this-> is required because Base is a template parameter.
    ~Recording() override { g_released << QString::fromLatin1(m_name) + (this->Terminated() ? "+" : "-"); }

private:
    // Only the pointer is kept, so the name must outlive the service; the callers pass string
    // literals.
    const char *m_name;
};

// A clsDrug in everything but the connection, which it turns down. It lets a test break the chain
// of links without touching the database.
class RefusingDrug : public components::clsDrug {
public:
    bool InitConnect(const QString &) override { return false; }
};

int logRows()
{
    // Tests compare this count before and after a start, so rows left by earlier tests don't
    // matter.
    return count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs"));
}

} // namespace

// The tests share the database, the component registry and the globals of core and components. A
// test that registers a substitute or sets a current patient therefore puts things back before it
// ends, or later tests would start from its leftovers.
class tst_MainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A fixed clock for the start, so the time and date panels have known texts.
    const QDateTime m_now{QDate(2026, 12, 14), QTime(16, 9, 0)};

private Q_SLOTS:
    // The lock path has to be set before the first window starts. It points into a temporary
    // directory, so a program already running on the machine can't make the starts here fail.
    void initTestCase()
    {
        TestDatabase::setUp();
        mainwindow::InstanceLock::SetPath(m_dir.filePath(QStringLiteral("run.lock")));
        mainwindow::RegisterMainWindowFamily();
    }

    // Qt Test calls this before each test function and each data row. It sets an empty client
    // code; a test that needs a certain site calls setSite again before it starts the window.
    void init() { setSite(QString()); }

    // A second lock object on the same path plays the other running program. Form_Load must then
    // give up before the sign-on, leaving one message, no log row and no session.
    void secondInstanceOnlySaysSo()
    {
        QLockFile other(mainwindow::InstanceLock::Path());
        QVERIFY(other.tryLock(0));
        const int before = logRows();
        MessageRecorder messages;
        bool signOnShown = false;
        // Should the sign-on appear after all, it is noted and rejected, so the test fails instead
        // of hanging in a modal window.
        testing::whenModal<components::frmSignOn>([&](components::frmSignOn *d) {
            signOnShown = true;
            d->reject();
        }, 300);
        mdiOrMenu w;
        QVERIFY(!w.Form_Load());
        // Waits a little longer than the 300 given to whenModal, so a sign-on that came up late
        // would still have been noticed.
        QTest::qWait(350);
        QVERIFY(!signOnShown);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Program is already loaded."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(logRows(), before);
        QVERIFY(!components::SessionUser);
    }

    // Cancelling must undo the start as a whole: no log row, no session user, no services and the
    // signed-on flag down.
    void cancelledSignOnEndsWithoutTrace()
    {
        const int before = logRows();
        MessageRecorder messages;
        mdiOrMenu w;
        QVERIFY(!start(w, {}, true));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Connection Failed.")});
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(logRows(), before);
        QVERIFY(!components::SessionUser);
        QVERIFY(!components::PatientSearch);
        QVERIFY(!components::RequestService);
        QVERIFY(!core::IsSignedOn);
        // The lock went with the ended run: the next start may sign on.
        QLockFile again(mainwindow::InstanceLock::Path());
        // The window w still exists here, so the lock must have been released by the failed start
        // itself and not by the window's destructor. tryLock(0) doesn't wait for it.
        QVERIFY(again.tryLock(0));
    }

    // The client code decides the station code and the early discharge monitor. Case counts: "QVR"
    // gives DRAV with the monitor on, while "qvr" is treated like a site without a code and gives
    // DRA.
    void startUpBySite_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("station");
        QTest::addColumn<bool>("earlyDischargeMonitor");
        QTest::newRow("QVR") << "QVR" << "DRAV" << true;
        QTest::newRow("KRE") << "KRE" << "DRAV" << false;
        QTest::newRow("GAW") << "GAW" << "DRA" << false;
        QTest::newRow("lower-case qvr is another site") << "qvr" << "DRA" << false;
        QTest::newRow("no client code") << "" << "DRA" << false;
    }
    void startUpBySite()
    {
        QFETCH(QString, client);
        QFETCH(QString, station);
        QFETCH(bool, earlyDischargeMonitor);
        setSite(client);
        // Emptied so that the one row expected below can only come from this start.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
        // The flag is global and outlives a window. Without this reset, the row after GAW could
        // still see the true that GAW left behind.
        core::IsClientGAW = false;
        MessageRecorder messages;
        {
            mdiOrMenu w;
            QVERIFY(start(w, m_now));
            QCOMPARE(messages.count(), 0);
            QCOMPARE(core::StationCode, station);
            // Only the QVR row expects this timer to run. KRE shares its station code DRAV but not
            // the monitor, so the station code alone doesn't decide it.
            QCOMPARE(w.tmrChkDischarge->isActive(), earlyDischargeMonitor);
            QVERIFY(w.Timer1->isActive());
            QCOMPARE(w.tmrComm->isActive(), client == QLatin1String("GAW"));
            QCOMPARE(core::IsClientGAW, client == QLatin1String("GAW"));
            QCOMPARE(w.windowTitle(), QStringLiteral("Dudira Wembra - Nursery Room 1.0.0"));
            QCOMPARE(w.StbEr[1]->text(), QStringLiteral("USER'S INITIAL "));
            QCOMPARE(w.StbEr[2]->text(), QStringLiteral("ACR"));
            QCOMPARE(w.StbEr[3]->text(), QStringLiteral("REYES, ANA CRUZ"));
            // From m_now: 16:09 is shown on the 12-hour clock as 04:09 PM, and the date below as
            // month, day and year.
            QCOMPARE(w.StbEr[6]->text(), QStringLiteral("04:09 PM"));
            QCOMPARE(w.StbEr[7]->text(), QStringLiteral("12/14/2026"));
            QCOMPARE(components::SessionUser->SQLConnection().CommandTimeout(), 120);
            QVERIFY(core::IsSignedOn);
            QVERIFY(core::ReportPrintAllowed);

            // Read through the admin connection, not the session's own, so the row is seen as
            // another connection sees it.
            core::Recordset rs = TestDatabase::admin().Open(
                QStringLiteral("SELECT idnum, userid, remarks, stationid, transdate FROM station.tbstationlogs"));
            // One start writes exactly one log row.
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs.text(QStringLiteral("idnum")).trimmed(), QStringLiteral("N01"));
            QCOMPARE(rs.text(QStringLiteral("userid")).trimmed(), QStringLiteral("N01"));
            QCOMPARE(rs.text(QStringLiteral("remarks")), QStringLiteral("Log In: Version: 1.0.0"));
            QCOMPARE(rs.text(QStringLiteral("stationid")).trimmed(), station);
            // The station's components are there for the run.
            QVERIFY(components::PatientSearch && components::DrugService && components::RequestService
                    && components::ResultsService && components::ConfinementService
                    && components::ConfinementResultsService && components::ChargeSlipList
                    && components::IssuedMedicinesList && components::PatientInfo && components::CodeSearch
                    && components::ICDSearch && components::KeyPressHelper && components::LabResultViewer);
            // Closing alone has to release the components and the sign-on; the checks that follow
            // run while the window object still exists.
            w.close();
            QVERIFY(!components::SessionUser);
            QVERIFY(!components::PatientSearch);
            QVERIFY(!core::IsSignedOn);
        }
        // Checked again after the window is destroyed, since closing and destroying it must not
        // raise a message either.
        QCOMPARE(messages.count(), 0);
    }

    void serverPanel_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("shown");
        // Asked from the connection in use, so the expected texts hold for whatever server the
        // tests run against. It relies on initTestCase having set the database up.
        const QString server = TestDatabase::admin().ServerName();
        QTest::newRow("shown") << false << QString() << QString() << server;
        QTest::newRow("hidden, nothing known") << true << QString() << QString() << "UNKNOWN SERVER";
        QTest::newRow("hidden, live") << true << server << QString() << "LIVE SERVER";
        QTest::newRow("hidden, test") << true << QString() << server << "TEST SERVER";
        // The added X keeps the names different even where upper case changes nothing, as with a
        // name made of digits. No known name then matches, and the panel falls back to UNKNOWN
        // SERVER.
        QTest::newRow("hidden, other case") << true << server.toUpper() + "X" << QString() << "UNKNOWN SERVER";
    }
    void serverPanel()
    {
        QFETCH(bool, hide);
        QFETCH(QString, live);
        QFETCH(QString, test);
        QFETCH(QString, shown);
        QList<QPair<QString, QString>> p;
        // A parameter is passed only when the row has a value for it, so an empty column stands
        // for a parameter that is absent, not for one set to an empty text.
        if (hide)
            p << qMakePair(QStringLiteral("HideServerIP"), QStringLiteral("1"));
        if (!live.isEmpty())
            p << qMakePair(QStringLiteral("LiveServerIP"), live);
        if (!test.isEmpty())
            p << qMakePair(QStringLiteral("TestServerIP"), test);
        setSite(QString(), p);
        mdiOrMenu w;
        QVERIFY(start(w));
        QCOMPARE(w.StbEr[8]->text(), QStringLiteral("Server Name : ") + shown);
    }

    // Three starts in turn: one where the links succeed, one where the drug service refuses its
    // link, and one with the hospital set to generic names. Each needs a new window, because the
    // links are made during the start.
    void componentsTakeTheConnectionInTurn()
    {
        {
            mdiOrMenu w;
            QVERIFY(start(w));
            QVERIFY(components::PatientSearch->Admission().IDNum.isEmpty());
            QVERIFY(components::DrugService->Connected());
            QVERIFY(components::DrugList->Connected());
            // The cast gives null here, which shows the plain list is in use; the third start
            // expects the generic list from the same cast.
            QVERIFY(!dynamic_cast<components::clsListGeneric *>(components::DrugList.get()));
            // The stock list exists without a connection in this mode. Its DrugsORCSR is false
            // while that of DrugList is true, so the two lists must not be mixed up.
            QVERIFY(!components::StockItemList->Connected());
            QVERIFY(!components::StockItemList->DrugsORCSR);
            QVERIFY(components::DrugList->DrugsORCSR);
            QVERIFY(components::PatientInfo->Connected());
            QVERIFY(components::IssuedMedicinesList->Connected());
            QVERIFY(components::ChargeSlipList->Connected());
            // Addresses are compared: both searches must use the session's own connection object
            // and not one of their own. They can't be used once SessionUser is gone.
            QCOMPARE(components::ICDSearch->ActiveConnection, &components::SessionUser->SQLConnection());
            QCOMPARE(components::CodeSearch->Connection, &components::SessionUser->SQLConnection());
            QVERIFY(components::CodeSearch->SearchMode && components::CodeSearch->Initialized());
            QCOMPARE(components::CodeSearch->CompanyName, QStringLiteral("TEST HOSPITAL"));
            QVERIFY(components::SessionUser->WEMBRAClasses().UseClasses);
        }
        // A refused link leaves the rest of the chain unconnected; the run goes on.
        components::RegisterComponent(QStringLiteral("Bramwick.clsDrug"),
                                      [] { return std::make_unique<RefusingDrug>(); });
        {
            mdiOrMenu w;
            QVERIFY(start(w));
            // The refusal comes from DrugService, yet the drug list, patient info, issued
            // medicines and charge slips are all left unconnected: a link is made only when the
            // one before it succeeded.
            QVERIFY(!components::DrugList->Connected());
            QVERIFY(!components::PatientInfo->Connected());
            QVERIFY(!components::IssuedMedicinesList->Connected());
            QVERIFY(!components::ChargeSlipList->Connected());
            // In the full start above this flag is false; with the chain broken it is true. The
            // session's class settings and Timer1 are not affected by the refusal.
            QVERIFY(components::StockItemList->DrugsORCSR);
            QVERIFY(components::SessionUser->WEMBRAClasses().UseClasses);
            QVERIFY(w.Timer1->isActive());
        }
        // Puts the real drug service back, for the third start below and for the tests that
        // follow.
        components::RegisterComponent(QStringLiteral("Bramwick.clsDrug"),
                                      [] { return std::make_unique<components::clsDrug>(); });
        // By generic name the stock list is a list of its own, connected.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET bygeneric = true"));
        mdiOrMenu w;
        QVERIFY(start(w));
        QVERIFY(dynamic_cast<components::clsListGeneric *>(components::DrugList.get()));
        QVERIFY(components::StockItemList->Connected());
        QVERIFY(!components::StockItemList->DrugsORCSR);
    }

    // An empty factory makes the component impossible to create. The start must then fail with one
    // message naming the class, and release what it had already created, the session user
    // included.
    void missingComponentEndsTheStart()
    {
        const int before = logRows();
        components::RegisterComponent(QStringLiteral("Brevanne.clsRequest"), {});
        MessageRecorder messages;
        {
            mdiOrMenu w;
            QVERIFY(!start(w));
            QCOMPARE(messages.texts(),
                     QStringList{QStringLiteral("Cannot create object Brevanne.clsRequest. Register this DLL.")});
            QVERIFY(!w.Timer1->isActive());
            QVERIFY(!components::SessionUser);
            QVERIFY(!components::PatientSearch);
        }
        // Restored before the last check, so that a failure there can't leave the registry without
        // its request service.
        components::RegisterComponent(QStringLiteral("Brevanne.clsRequest"),
                                      [] { return std::make_unique<components::clsRequest>(); });
        // The log-in row was written before the components.
        QCOMPARE(logRows(), before + 1);
    }

    // Four services are replaced by recording ones, whose destructors write down the order of
    // release and whether each was terminated before it.
    void shutDownTerminatesTheServicesInOrder()
    {
        using namespace components;
        RegisterComponent(QStringLiteral("Brevanne.clsRequest"),
                          [] { return std::make_unique<Recording<clsRequest>>("request"); });
        RegisterComponent(QStringLiteral("Brevanne.clsResults"),
                          [] { return std::make_unique<Recording<clsResults>>("results"); });
        RegisterComponent(QStringLiteral("Brevanne.clsConfinement"),
                          [] { return std::make_unique<Recording<clsConfinement>>("confinement"); });
        RegisterComponent(QStringLiteral("Brevanne.clsConfinementResults"),
                          [] { return std::make_unique<Recording<clsConfinementResults>>("confinement results"); });
        g_released.clear();
        {
            mdiOrMenu w;
            QVERIFY(start(w));
            // The start itself must not create and drop a service, which would show up here as an
            // early entry.
            QVERIFY(g_released.isEmpty());
            w.close();
            // One comparison covers both rules: results go first, then request, confinement and
            // confinement results, and each "+" says the service was terminated before its
            // release.
            QCOMPARE(g_released, (QStringList{"results+", "request+", "confinement+", "confinement results+"}));
        }
        // Closing twice (the window's end) runs nothing again.
        QCOMPARE(g_released.size(), 4);
        // The plain services return, so later tests don't go on adding to g_released.
        RegisterComponent(QStringLiteral("Brevanne.clsRequest"), [] { return std::make_unique<clsRequest>(); });
        RegisterComponent(QStringLiteral("Brevanne.clsResults"), [] { return std::make_unique<clsResults>(); });
        RegisterComponent(QStringLiteral("Brevanne.clsConfinement"), [] { return std::make_unique<clsConfinement>(); });
        RegisterComponent(QStringLiteral("Brevanne.clsConfinementResults"),
                          [] { return std::make_unique<clsConfinementResults>(); });
    }

    void switchesBySiteAndParameters()
    {
        // The last argument turns newborn entry on, which is why its two commands are expected to
        // be visible below although HideNewEntryButton is set as well.
        setSite(QStringLiteral("HOBEX"),
                {{QStringLiteral("DRAVShowReprintLab"), QStringLiteral("1")},
                 {QStringLiteral("ShowNewFormatIncomeReport"), QStringLiteral("1")},
                 {QStringLiteral("HideNewEntryButton"), QStringLiteral("1")}},
                true);
        mdiOrMenu w;
        QVERIFY(start(w));
        // Visibility here is the command's own flag, so it can be asked although the window is
        // never shown.
        auto visible = [&](const char *name) { return w.Command(QString::fromLatin1(name))->isVisible(); };
        QVERIFY(visible("mnuApgar") && visible("mnuLabImmunoSerology") && visible("mnuMaturity"));
        QVERIFY(!visible("mnuMonthly") && !visible("mnuPackages") && !visible("mnuLogbook"));
        QVERIFY(!visible("mnuDrugConsumption") && !visible("mnuPriceList"));
        QVERIFY(visible("mnuReprintLab"));
        // The TARK pair of reports takes the place of the plain detailed and summary ones: when
        // one pair is visible the other is hidden.
        QVERIFY(visible("mnuDetailedTARK") && visible("mnuSummaryTARK"));
        QVERIFY(!visible("mnuDetailed") && !visible("mnuSummary"));
        QVERIFY(!visible("mnuCF4") && !visible("mnuStocksMonitoring"));
        QVERIFY(visible("mnuNewBornRequests"));
        QVERIFY(visible("Entry"));
        // Each activation hides the newborn entry button by its own parameter.
        w.MDIForm_Activate();
        // HideNewEntryButton acts on activation and not at the start: Entry was visible a moment
        // ago and is hidden now. It touches only this command; mnuNewBornRequests stays.
        QVERIFY(!visible("Entry"));
        QVERIFY(visible("mnuNewBornRequests"));
        // DRAVShowCF4 isn't among the parameters, so the CF4 object stays null and its menu
        // command stays hidden.
        QVERIFY(!components::CF4Entry);
        // Captions keep their trailing blanks.
        QCOMPARE(w.Command(QStringLiteral("Open"))->text(), QStringLiteral("Patient List        "));
        QCOMPARE(w.Command(QStringLiteral("Exit"))->text(), QStringLiteral("Exit Application      "));
        // Every command is found by its name by the other windows too.
        QCOMPARE(core::MainCommand(QStringLiteral("mnuInfo")), w.Command(QStringLiteral("mnuInfo")));
        QCOMPARE(core::MainMenu(QStringLiteral("mnuInquiry")), w.Menu(QStringLiteral("mnuInquiry")));
        QCOMPARE(core::MainWorkArea(), w.workArea);
    }

    void commandsWithoutTheirWindowStayDisabled()
    {
        mdiOrMenu w;
        QVERIFY(start(w));
        // The maintained-room window is not registered here: its command stays disabled.
        QAction *change = w.Command(QStringLiteral("mnuChange"));
        QVERIFY(!change->isEnabled());
        QVERIFY(w.Command(QStringLiteral("mnuUserLog"))->isEnabled());
        QVERIFY(w.Command(QStringLiteral("mnuPSettings"))->isEnabled());
        // Registered windows are offered.
        QVERIFY(w.Command(QStringLiteral("mnuOpen"))->isEnabled());
        QVERIFY(w.Command(QStringLiteral("Open"))->isEnabled());
        QVERIFY(w.Command(QStringLiteral("mnuCensus"))->isEnabled());
        QVERIFY(w.Command(QStringLiteral("Report.Census"))->isEnabled());
        // Once the window is there the menu offers it the next time it opens.
        int opened = 0;
        // The opener holds a reference to the local counter, so it has to be unregistered before
        // this function returns.
        core::RegisterWindowOpener(QStringLiteral("frmMaintainedRoom"), [&] { ++opened; });
        // Emitting the signal stands for opening the menu without a popup on screen. The enabled
        // state is worked out at this moment, not when the opener is registered.
        Q_EMIT w.Menu(QStringLiteral("mnuMaintained"))->aboutToShow();
        QVERIFY(change->isEnabled());
        change->trigger();
        QCOMPARE(opened, 1);
        // An empty opener takes the registration away again, which returns the window to the state
        // the test began with.
        core::RegisterWindowOpener(QStringLiteral("frmMaintainedRoom"), {});
        // A command that the patient list disabled stays disabled.
        Q_EMIT w.Menu(QStringLiteral("mnuInquiry"))->aboutToShow();
        QVERIFY(!w.Command(QStringLiteral("mnuInfo"))->isEnabled());
    }

    // Rights are a text of numbers, each led by a bar. "|1|280" contains the characters "|28" but
    // not right 28, so a plain text search would wrongly let that user in.
    void programSettingsAskForTheValidatedUsersRight_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<bool>("opens");
        QTest::newRow("validated, right 28") << "|1|28" << true << true;
        QTest::newRow("validated, no right 28") << "|1|280" << true << false;
        // Holding the right isn't enough: when the validation is cancelled the settings stay
        // closed and the same refusal is shown.
        QTest::newRow("right 28, validation cancelled") << "|28" << false << false;
    }
    void programSettingsAskForTheValidatedUsersRight()
    {
        QFETCH(QString, rights);
        QFETCH(bool, validate);
        QFETCH(bool, opens);
        setRights(QStringLiteral("N01"), rights);
        mdiOrMenu w;
        QVERIFY(start(w));
        MessageRecorder messages;
        bool settingsShown = false;
        // Armed before the command is triggered, because the modal window runs its own event loop
        // and the lines after trigger() may have to wait until it is closed.
        testing::whenModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation *d) {
            if (validate) {
                testing::type(d->txtUserID, QStringLiteral("N01"));
                QTest::keyClick(d->txtUserID, Qt::Key_Return);
                testing::type(d->txtAccessCode, QStringLiteral("ana123"));
                // Armed before the last Return key for the same reason: that key completes the
                // validation, and the settings window may open straight from it.
                testing::whenModal<core::frmSettings>([&](core::frmSettings *s) {
                    settingsShown = true;
                    testing::click(s->cmdClose);
                }, 2000);
                QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
            } else {
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        w.Command(QStringLiteral("mnuPSettings"))->trigger();
        // Waits for the settings window where one is expected. Where none is, the flag is already
        // false and the check passes at once, leaving the proof to the message below.
        QTRY_COMPARE(settingsShown, opens);
        if (!opens) {
            QCOMPARE(messages.texts(),
                     QStringList{QStringLiteral("Sorry, you don't have access right for DRAV Program Settings.")});
            QCOMPARE(messages.last().icon, int(core::vbInformation));
        } else {
            QCOMPARE(messages.count(), 0);
        }
    }

    // Unticking newborn entry must act on the commands as soon as it is saved, without a new
    // start, and must reach the database too.
    void newBornEntrySwitchFromTheSettingsWindow()
    {
        setSite(QString(), {}, true);
        setRights(QStringLiteral("N01"), QStringLiteral("|28"));
        mdiOrMenu w;
        QVERIFY(start(w));
        QVERIFY(w.Command(QStringLiteral("mnuNewBornRequests"))->isVisible());
        QVERIFY(w.Command(QStringLiteral("Entry"))->isVisible());
        MessageRecorder messages;
        // Both flags begin as true, so the test can't pass if the settings window never opens;
        // only the inner callback can turn them to false.
        bool requestsShown = true;
        bool entryShown = true;
        testing::whenModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation *d) {
            testing::type(d->txtUserID, QStringLiteral("N01"));
            QTest::keyClick(d->txtUserID, Qt::Key_Return);
            testing::type(d->txtAccessCode, QStringLiteral("ana123"));
            testing::whenModal<core::frmSettings>([&](core::frmSettings *s) {
                // A failure here leaves only the callback, before anything is saved. The flags
                // then stay true and the final checks fail as well.
                QVERIFY(s->chkNewBornEntry->isChecked());
                s->chkNewBornEntry->setChecked(false);
                testing::click(s->cmdSave);
                // At once, while the settings window is still open.
                requestsShown = w.Command(QStringLiteral("mnuNewBornRequests"))->isVisible();
                entryShown = w.Command(QStringLiteral("Entry"))->isVisible();
                // Saving may have closed the window already, so Close is clicked only while it is
                // still there.
                if (s->isVisible())
                    testing::click(s->cmdClose);
            }, 2000);
            QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
        });
        w.Command(QStringLiteral("mnuPSettings"))->trigger();
        QTRY_VERIFY(!requestsShown);
        QVERIFY(!entryShown);
        // No settings row may still allow newborn entry, so the change was stored and not just
        // shown.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnursing_settings WHERE isallownewbornentry")), 0);
    }

    // Run twice in the same session: cancelling the password window counts as a wrong password,
    // and the accepted password leads on to the rights window.
    void userSettingsAskThePasswordAgain()
    {
        mdiOrMenu w;
        QVERIFY(start(w));
        MessageRecorder messages;
        testing::whenModal<components::frmPasswordCheck>(
            [](components::frmPasswordCheck *d) { testing::click(d->cmdCancel); });
        w.Command(QStringLiteral("mnuUser"))->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Invalid Password.")});
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QCOMPARE(messages.last().icon, int(core::vbCritical));

        bool rightsShown = false;
        testing::whenModal<components::frmPasswordCheck>([&](components::frmPasswordCheck *d) {
            // The rights window's handler is set up before OK is clicked, since that click may
            // open the window while this callback is still running.
            testing::whenModal<frmUserRights>([&](frmUserRights *r) {
                rightsShown = true;
                testing::click(r->cmdClose);
            });
            d->txtPassword->setText(QStringLiteral("tnurse"));
            testing::click(d->cmdOK);
        });
        w.Command(QStringLiteral("mnuUser"))->trigger();
        QVERIFY(rightsShown);
        // Still the one message of the first attempt; the accepted password adds none.
        QCOMPARE(messages.count(), 1);
    }

    void cf4EntryGetsThePatient()
    {
        setSite(QString(), {{QStringLiteral("DRAVShowCF4"), QStringLiteral("1")}});
        mdiOrMenu w;
        QVERIFY(start(w));
        QVERIFY(w.Command(QStringLiteral("mnuCF4"))->isVisible());
        // CF4Entry points at an object inside the session user and owns nothing, so it is valid
        // only as long as SessionUser is.
        QCOMPARE(components::CF4Entry, &components::SessionUser->WEMBRAClasses().clsCF4());
        core::CurrentPatientName = QStringLiteral("DELA CRUZ, JUAN");
        core::CurrentIDNum = QStringLiteral("A-1");
        MessageRecorder messages;
        QString caption;
        QString shownIdNum;
        // Caption and number are copied while the window is open, because it can't be counted on
        // to exist once trigger() has returned.
        testing::whenModal<components::frmCF4Entry>([&](components::frmCF4Entry *d) {
            caption = d->windowTitle();
            shownIdNum = d->txtIdNum->text();
            testing::click(d->cmdClose);
        });
        w.Command(QStringLiteral("mnuCF4"))->trigger();
        // Built from the two globals set above: the name, then the number in brackets with a blank
        // on either side. The two blanks before the dash belong to the text.
        QCOMPARE(caption, QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, JUAN ( A-1 )"));
        QCOMPARE(shownIdNum, QStringLiteral("A-1"));
        QCOMPARE(components::CF4Entry->Title, caption);
        QCOMPARE(components::CF4Entry->IdNum, QStringLiteral("A-1"));
        // DRA is the station code of a site without a client code, which is what this test sets.
        QCOMPARE(components::CF4Entry->StationID, QStringLiteral("DRA"));
        QCOMPARE(components::CF4Entry->EmployeeCode, QStringLiteral("N01"));
        QCOMPARE(components::CF4Entry->HospitalName, QStringLiteral("TEST HOSPITAL"));
        QCOMPARE(messages.count(), 0);
        // These globals outlive the window; cleared so that a later test doesn't begin with a
        // patient selected.
        core::CurrentPatientName.clear();
        core::CurrentIDNum.clear();
    }

    void receivableAndReprintCommands()
    {
        int receivables = 0;
        int reprints = 0;
        // Counting openers take the place of the real windows, so the test sees whether a command
        // gets as far as opening one.
        core::RegisterWindowOpener(QStringLiteral("frmRecievable"), [&] { ++receivables; });
        core::RegisterWindowOpener(QStringLiteral("frmReprintLabForm"), [&] { ++reprints; });
        setRights(QStringLiteral("N01"), QStringLiteral("|1"));
        mdiOrMenu w;
        QVERIFY(start(w));
        MessageRecorder messages;
        // Set to false first, so that finding it true afterwards proves the command set it, even
        // though the user was refused.
        core::ReportPrintAllowed = false;
        w.Command(QStringLiteral("mnuRecvbles"))->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Sorry, you don't have access right for Receivable Entry.")});
        QVERIFY(core::ReportPrintAllowed);
        QCOMPARE(receivables, 0);

        // Changed while the window is running: the next use of the command already follows the new
        // rights, so no new sign-on is needed. Right 13 is what the first attempt lacked.
        setRights(QStringLiteral("N01"), QStringLiteral("|1|13"));
        // Enabled by hand first; otherwise finding the four disabled after the command would prove
        // nothing.
        for (const char *n : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
            w.Command(QString::fromLatin1(n))->setEnabled(true);
        w.Command(QStringLiteral("mnuRecvbles"))->trigger();
        QCOMPARE(receivables, 1);
        for (const char *n : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
            QVERIFY2(!w.Command(QString::fromLatin1(n))->isEnabled(), n);

        messages.clear();
        // Without a current patient number, reprinting must stop at the message and not reach the
        // opener.
        core::CurrentIDNum.clear();
        w.Command(QStringLiteral("mnuReprintLab"))->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select patient.")});
        QCOMPARE(reprints, 0);
        core::CurrentIDNum = QStringLiteral("A-1");
        w.Command(QStringLiteral("mnuReprintLab"))->trigger();
        QCOMPARE(reprints, 1);
        core::CurrentIDNum.clear();
        // Both openers refer to local counters, so they must not stay registered after this
        // function ends.
        core::RegisterWindowOpener(QStringLiteral("frmRecievable"), {});
        core::RegisterWindowOpener(QStringLiteral("frmReprintLabForm"), {});
    }

    // There are two ways out: Exit asks first and can be refused, while mnuExitApps closes the
    // window without a question. Both must end the session.
    void exits()
    {
        MessageRecorder messages;
        {
            mdiOrMenu w;
            QVERIFY(start(w));
            w.show();
            // The answer is set before the command runs, because the question is asked and
            // answered inside trigger().
            messages.answer(core::vbNo);
            w.Command(QStringLiteral("Exit"))->trigger();
            QCOMPARE(messages.last().text, QStringLiteral("Do wish to Exit?"));
            QCOMPARE(messages.last().title, QStringLiteral("Message"));
            QCOMPARE(messages.last().buttons, int(core::vbYesNo));
            // Gives a close that was merely queued the chance to run, so a window still visible
            // after this has really stayed open.
            QCoreApplication::processEvents();
            QVERIFY(w.isVisible());
            QVERIFY(components::SessionUser);
            messages.answer(core::vbYes);
            w.Command(QStringLiteral("Exit"))->trigger();
            // The window may close only after trigger() has returned, so this waits for it.
            QTRY_VERIFY(!w.isVisible());
            QVERIFY(!components::SessionUser);
        }
        // Emptied so that the count of 0 at the end speaks for the second way out alone.
        messages.clear();
        mdiOrMenu w;
        QVERIFY(start(w));
        w.show();
        w.Command(QStringLiteral("mnuExitApps"))->trigger();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(messages.count(), 0);
        QVERIFY(!components::SessionUser);
    }

    void viewersAndTheChargeSlipLabelBelongToTheMainWindow()
    {
        // Leaves 4711 as the only number the label can be read from.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        TestDatabase::admin().Execute(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip) VALUES (4711)"));
        mdiOrMenu w;
        QVERIFY(start(w));
        w.show();
        // Retried, since the label may be filled only after the start has returned and events have
        // run.
        QTRY_COMPARE(w.lblCS[1]->text(), QStringLiteral("4711"));
        QCOMPARE(reports::CurrentMdiArea(), w.workArea);
        core::WriteNextChargeSlipLabel(QStringLiteral("C4712"));
        // The text is shown just as passed, with its letter, and it gets to the label through core
        // without the caller knowing the main window.
        QCOMPARE(w.lblCS[1]->text(), QStringLiteral("C4712"));
        // A main report viewer opens inside the work area.
        modGlobals::OpenReport(QStringLiteral("\\Reports\\NurseLogs.RPT"),
                               {QStringLiteral("A"), m_now.date(), m_now.date(), QString()});
        // The report named by OpenReport is the one shown here, so the two calls belong together
        // in this order. Exactly one window in the work area must result.
        modGlobals::ShowReport(false, QStringLiteral("User Logs"), false, false);
        QCOMPARE(w.workArea->subWindowList().size(), 1);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
