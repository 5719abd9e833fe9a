// The pharmacy and supplies menu against the real server: its two modes and
// heights, the returns button, the pharmacy request gates with the STAT
// bypass, the choice of the entry window, the supplies roads; and the
// reprint of request forms with its two lists and the duplicate copy.

#include "chart/ChartRoads.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "core/ChartHandOver.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "medication/Registrations.h"
#include "medication/frmPharmacyRequest.h"
#include "medication/frmRequestReprint.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;

namespace {

// These texts are compared whole, with "msg:" in front, against what the Journal recorded, so any
// change of wording or spacing in the program fails the rows that expect them.
const QString kCashBasis = QStringLiteral(
    "The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the Billing Officer. Please "
    "advise the patient/watcher to see the Billing staff immediately for further instructions.");
// The line breaks here are \n\r, while kRetry and kClosed use \r\n. The comparison is exact, so
// each text must keep its own order.
const QString kBypass = QStringLiteral(
    "Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\rProvided that you will "
    "enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\rDo you want to proceed?");
// Besides being an expected text, this is the one message for which the Journal has its own
// fallback answer.
const QString kRetry = QStringLiteral(
    "Selected transaction will not continue! \r\nAre you sure you want to by pass the cash basis condition if the "
    "request is really a 'STAT'?");
const QString kCleared = QStringLiteral(
    "Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing staff "
    "immediately for further instructions.");
const QString kClosed = QStringLiteral(
    "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the "
    "Billing staff immediately for further instructions.");
// Shown by Print when no items are listed: with an empty logbook, and after the read of the items
// has failed.
const QString kSelect = QStringLiteral("Please select request transaction to reprint.");

// What the menu did, in order: message boxes ("msg:" and the text) and the
// stand-in windows opened ("open:" and the name, with what they were handed).
struct Journal {
    // Messages and windows share one list, so a test can check their order against each other, for
    // example that the bypass at QVR is offered after the entry window.
    QStringList events;
    // Answers for the coming message boxes, taken from the front, one for each box whatever its
    // text. Leftovers do no harm: a test may queue two answers and see one message.
    std::deque<int> answers;
    MessageRecorder messages;

    Journal()
    {
        // The handler captures this, so a Journal must stay where it was built and must not be
        // copied while its recorder is in use.
        messages.answerWith([this](const core::MessageRecord &r) {
            events << QStringLiteral("msg:") + r.text;
            // With the queue empty, a retry question is answered No, which ends the round of
            // supervisor log-ins instead of starting another; other boxes get the default answer
            // for their style.
            if (answers.empty())
                return r.text == kRetry ? int(core::vbNo) : core::DefaultAnswer(r.style);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    QStringList opened() const { return events.filter(QRegularExpression(QStringLiteral("^open:"))); }
};

Journal *g_journal = nullptr;

// Puts recorders in place of the real entry windows, so a click on the menu leaves a line in the
// journal instead of a form waiting for input. It is called after RegisterMedicationWindows(), so
// that these are the later registrations.
void registerStandIns()
{
    for (const char *name : {"frmPHEntry", "frmPHEntrywithDosage", "frmPHEntrywithRouting", "frmCSREntry",
                             "frmTranscription"}) {
        const QString window = QString::fromLatin1(name);
        // The name is captured by value because the opener is called long after this turn of the
        // loop has ended.
        core::RegisterWindowOpener(window, [window] {
            if (!g_journal)
                return;
            QString event = QStringLiteral("open:") + window;
            // The STAT state is read while the window is being opened, since the menu clears it
            // afterwards. A bypass granted by N03 gives "open:frmPHEntry STAT N03"; without a
            // bypass the event is just "open:frmPHEntry".
            if (core::IsStatBypass)
                event += QStringLiteral(" STAT ") + core::ValidatedUserID;
            g_journal->events << event;
        });
    }
    // Records the three globals the menu hands to the returns window. For patient O-1 from the
    // pharmacy menu the event reads "open:frmReturn PH O-1 1".
    core::RegisterWindowOpener(QStringLiteral("frmReturn"), [] {
        if (g_journal)
            g_journal->events << QStringLiteral("open:frmReturn %1 %2 %3")
                                     .arg(core::ReturnIsCSRMode ? QStringLiteral("CS") : QStringLiteral("PH"),
                                          core::ReturnPatientID, QString::number(core::ReturnOrAdjustment));
    });
}

// Replaces the hospital row as a whole, so flags from an earlier test cannot remain, and then
// reloads the settings. Call it before building a Menu, whose Form_Load sets up the buttons from
// them.
void setSite(const QString &client, bool allowBypass, bool allowReturns = false)
{
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, clientname, "
                                   "isallowbypassclinicaldepartmentcashbasis, isallowpostreturnmedicinesinnursery) "
                                   "VALUES ('TEST HOSPITAL', '5 Mabini St.', ?, ?, ?)"),
                    {client, allowBypass, allowReturns});
    modSettings::LoadSettings();
}

// Does the same for the nursing settings: whether request forms are printed, and whether a final
// discharge notice stops new requests. The second defaults to off, so a test that leaves it out is
// not stopped by a notice.
void setNursing(bool printForms, bool noRequestAfterNotice = false)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (printphcsrequest, "
                                   "norequestingafterfinalnotice) VALUES (?, ?)"),
                    {printForms, noRequestAfterNotice});
    modSettings::LoadSettings();
}

// The menu as the chart shows it: loaded for the mode, then shown.
struct Menu {
    frmPharmacyRequest window;
    // The revenue must be set before Form_Load, which picks the titles and the layout for the
    // mode. The wait for exposure lets the tests rely on real geometry and visibility.
    explicit Menu(const QString &revenue)
    {
        window.setSetRevenue(revenue);
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Two saves of pharmacy requests for O-1 and one of supplies: keys K-OLD
// (two medicines), K-NEW (one medicine) and K-CS (one supply).
void addSavedRequests()
{
    // The logbook is emptied first because the tests compare the complete lists, and a row from
    // elsewhere would change them.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
    // R1 and R2 share the key K-OLD and so count as one save with two items. R5 belongs to patient
    // O-2 and is there to be left out, as the open chart is that of O-1.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, dosage, "
        "remarks, recordstatus, requestdate, stationid, userid, requestkey) VALUES "
        "('R1', 'O-1', 'PH', 'PAR250', 'PARACETAMOL 250MG/5ML SYRUP', 1, 'Q4', 'FOR FEVER', '', "
        "'2026-12-15 08:10:00', 'DRA', 'N01', 'K-OLD'), "
        "('R2', 'O-1', 'PH', 'AMP500', 'AMPICILLIN 500MG VIAL', 4, 'Q6', '', '', '2026-12-15 08:10:00', 'DRA', "
        "'N01', 'K-OLD'), "
        "('R3', 'O-1', 'PH', 'VITK1', 'PHYTOMENADIONE 1MG AMPULE', 1, 'OD', '', '', '2026-12-16 14:30:00', 'DRA', "
        "'N02', 'K-NEW'), "
        "('R4', 'O-1', 'CS', 'SYR3', 'SYRINGE 3CC', 5, '', 'FOR IV', '', '2026-12-16 15:00:00', 'DRA', 'N01', "
        "'K-CS'), "
        "('R5', 'O-2', 'PH', 'ZINC', 'ZINC DROPS', 1, 'OD', '', '', '2026-12-16 16:00:00', 'DRA', 'N01', 'K-O2')"));
}

// Turns the data rows into text for comparison, with both column limits included. Row 0 holds the
// headings and is skipped. A blank row read over columns 1 to 5 gives five empty cells, so "||||".
QStringList gridRows(const ui::FlexGrid *grid, int fromCol, int toCol)
{
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = fromCol; c <= toCol; ++c)
            cells << grid->TextMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Clicks a data row of a grid the way the nurse does.
void clickRow(ui::FlexGrid *grid, int row)
{
    // Click carries no row number, so the row has to be current before the signal is sent.
    grid->setRow(row);
    Q_EMIT grid->Click();
}

} // namespace

// Qt Test runs the private slots in the order declared, and runs a test once for each row of the
// _data slot of the same name. init() and cleanup() surround each of those runs, so rows do not
// inherit database changes that init() resets.
class tst_pharmacymenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void modeAndHeight_data();
    void modeAndHeight();
    void returnsButton_data();
    void returnsButton();
    void requestGates_data();
    void requestGates();
    void gateErrorKeepsTheMenuOpen();
    void refusedSupervisorOpensNothing();
    void grantedSupervisorServesOneWindow();
    void entryWindowChoice_data();
    void entryWindowChoice();
    void suppliesButtons();
    void chartButtonsOpenTheMenu_data();
    void chartButtonsOpenTheMenu();

    void reprintListsSavesAndItems();
    void reprintSendsTheShownSave();
    void suppliesReprint();
    void cancelledValidationPrintsNothing();
    void failedItemReadPrintsNothing();
    void reprintWithoutRequests();
};

// Prepares what the whole run shares: the session, the patients, the window openers and two more
// nurses. N02 validates the reprints and N03 acts as the supervisor for the STAT bypass. ON
// CONFLICT DO NOTHING lets the script run on a database that already has these rows.
void tst_pharmacymenu::initTestCase()
{
    QVERIFY(setUpChartSession());
    addOrderingPatients();
    medication::RegisterMedicationWindows();
    registerStandIns();
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) VALUES "
        "('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA'), ('N03', 'tn03', 'MENDOZA', 'LUZ', 'DRA') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                                   "('N02', 'DRAV'), ('N03', 'DRAV') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
    admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N03', 'luz789')"));
    // N03 is the user the supervisor dialog accepts in the granted case. The rights that init()
    // gives N01 do not include 29.
    setRights(QStringLiteral("N03"), QStringLiteral("|29"));
}

// Brings settings, patient flags and globals back to a state in which a pharmacy request meets no
// gate, so each test sets only what it is about. The chart is opened last, when the data it reads
// has been reset.
void tst_pharmacymenu::init()
{
    setRights(QStringLiteral("N01"), QStringLiteral("|1|3|4|5|6|9|10|11|12|16|17|19"));
    setSite(QStringLiteral("NUR"), false);
    setNursing(false);
    setParameter(QStringLiteral("NurseShowDosage"), false);
    setParameter(QStringLiteral("NurseShowRoute"), false);
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseclearance"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice"));
    // Undoes the cash basis and, with the next statement, the closed account that the gate tests
    // set on O-1.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyph = true, okeycs = true"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL"));
    // These globals live as long as the process, so a value left by a test that failed halfway
    // would otherwise reach the next one.
    core::IsStatBypass = false;
    core::SupervisorUserID.clear();
    core::ValidatedUserID.clear();
    QVERIFY(openChart(QStringLiteral("OH1"), QStringLiteral("O-1")));
}

// Runs after a failed test as well. The journal is detached before the chart closes, so nothing
// opened during the closing can write to a Journal that no longer exists.
void tst_pharmacymenu::cleanup()
{
    g_journal = nullptr;
    closeChart();
}

// Heights and positions are in twips. Reprint and Close trade places between 1560 and 2100:
// without request forms Close moves up to 1560 and the window shrinks from 2760 to 2205, which
// leaves the reprint button at 2100 below the visible part.
void tst_pharmacymenu::modeAndHeight_data()
{
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<bool>("printForms");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("returns");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("reprintTop");
    QTest::addColumn<int>("closeTop");
    QTest::newRow("pharmacy, no request forms")
        << "PH" << false << "Pharmacy Menu" << "Post Returned Medicines" << 2205 << 2100 << 1560;
    QTest::newRow("supplies, request forms")
        << "CS" << true << "Supplies Menu" << "Post Returned Supplies" << 2760 << 1560 << 2100;
}

void tst_pharmacymenu::modeAndHeight()
{
    QFETCH(QString, revenue);
    QFETCH(bool, printForms);
    QFETCH(QString, title);
    QFETCH(QString, returns);
    QFETCH(int, height);
    QFETCH(int, reprintTop);
    QFETCH(int, closeTop);
    // Set before the Menu is built, because the layout is chosen while the form loads.
    setNursing(printForms);
    Menu menu(revenue);
    frmPharmacyRequest &w = menu.window;
    QCOMPARE(w.lblPharmacy->text(), title);
    QCOMPARE(w.cmdRequest[3]->text(), returns);
    QCOMPARE(w.OuterHeightTwips(), height);
    QCOMPARE(core::Twips(w.cmdRequest[4]->y()), reprintTop);
    QCOMPARE(core::Twips(w.cmdRequest[2]->y()), closeTop);
    // Close is always inside the window; the reprint button only with request forms.
    QVERIFY(w.rect().contains(w.cmdRequest[2]->geometry()));
    // Tests for any overlap at all, so without request forms not even the upper edge of the
    // reprint button may show.
    QCOMPARE(w.rect().intersects(w.cmdRequest[4]->geometry()), printForms);
    // A button outside the visible area could still be reached with the Tab key, so it must also
    // refuse the focus.
    QCOMPARE(w.cmdRequest[4]->focusPolicy() != Qt::NoFocus, printForms);
    // The first button of the array stays hidden and disabled in both modes.
    QVERIFY(!w.cmdRequest[0]->isVisible() && !w.cmdRequest[0]->isEnabled());
}

// The two modes follow different settings. Pharmacy returns depend on allowReturns, and the first
// row shows that request forms do not help there; supplies returns depend on printForms, as the
// last row shows with allowReturns off.
void tst_pharmacymenu::returnsButton_data()
{
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<bool>("allowReturns");
    QTest::addColumn<bool>("printForms");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("pharmacy, returns off") << "PH" << false << true << false;
    QTest::newRow("pharmacy, returns on") << "PH" << true << false << true;
    QTest::newRow("supplies, returns off") << "CS" << false << false << false;
    QTest::newRow("supplies, returns off, request forms") << "CS" << false << true << true;
}

void tst_pharmacymenu::returnsButton()
{
    QFETCH(QString, revenue);
    QFETCH(bool, allowReturns);
    QFETCH(bool, printForms);
    QFETCH(bool, enabled);
    setSite(QStringLiteral("NUR"), false, allowReturns);
    setNursing(printForms);
    Journal journal;
    g_journal = &journal;
    Menu menu(revenue);
    QCOMPARE(menu.window.cmdRequest[3]->isEnabled(), enabled);
    // A click on a disabled button does nothing, so the rows with the button off end here.
    if (!enabled)
        return;
    menu.window.cmdRequest[3]->click();
    // The revenue of the row fills the place marked %1. The closing 1 is the value the menu put in
    // ReturnOrAdjustment.
    QCOMPARE(journal.events, QStringList{QStringLiteral("open:frmReturn %1 O-1 1").arg(revenue)});
    // Back from the window the menu reads the settings again.
    admin().Execute(
        QStringLiteral("UPDATE patient_data.tbhospitalinfo SET isallowpostreturnmedicinesinnursery = false"));
    // Both flags are turned off because the pharmacy row hangs on the one above and the supplies
    // row on this one. LoadSettings() is left out on purpose of the check: only the menu's own
    // reload after the second click can disable the button.
    admin().Execute(QStringLiteral("UPDATE station.tbnursing_settings SET printphcsrequest = false"));
    menu.window.cmdRequest[3]->click();
    QVERIFY(!menu.window.cmdRequest[3]->isEnabled());
}

// Each row gives the site, the settings, the statements that put the patient in a given state, and
// the complete list of events expected. Rows with two obstacles fix the order of the gates: closed
// account and clearance together must yield the closed message alone, and clearance with a notice
// the clearance message alone.
void tst_pharmacymenu::requestGates_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("allowBypass");
    QTest::addColumn<bool>("noRequestAfterNotice");
    QTest::addColumn<QStringList>("setUp");
    QTest::addColumn<QStringList>("events");
    const QString closed = QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-16' "
                                          "WHERE idnum = 'O-1'");
    const QString cleared = QStringLiteral("INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) "
                                           "VALUES ('O-1', 'PH', '2026-12-16 10:00')");
    const QString notice = QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) "
                                          "VALUES ('O-1', 'F')");
    const QString cash = QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyph = false WHERE idnum = 'O-1'");
    const QString finalNotice = QStringLiteral("msg:Final discharge order was already sent for GARCIA, BABY BOY .");
    // The notice setting is on here but O-1 has no notice, so the setting by itself must not stop
    // a request.
    QTest::newRow("charged to the account") << "NUR" << false << true << QStringList{} << QStringList{"open:frmPHEntry"};
    // The name as the chart's header box holds it (no middle name: a trailing blank).
    QTest::newRow("closed account stops before the clearance")
        << "NUR" << false << false << QStringList{closed, cleared} << QStringList{"msg:" + kClosed};
    QTest::newRow("clearance stops before the final notice")
        << "NUR" << false << true << QStringList{cleared, notice} << QStringList{"msg:" + kCleared};
    QTest::newRow("final notice checked when the setting is on")
        << "NUR" << false << true << QStringList{notice} << QStringList{finalNotice};
    QTest::newRow("final notice passed over when the setting is off")
        << "NUR" << false << false << QStringList{notice} << QStringList{"open:frmPHEntry"};
    QTest::newRow("cash basis without bypass") << "NUR" << false << false << QStringList{cash}
                                               << QStringList{"msg:" + kCashBasis};
    // At QVR the cash basis warns but does not stop: the entry window opens after the message,
    // where the NUR row above ends with the message.
    QTest::newRow("cash basis at QVR without bypass")
        << "QVR" << false << false << QStringList{cash} << QStringList{"msg:" + kCashBasis, "open:frmPHEntry"};
    // With the bypass allowed as well, the question comes third, after the window has been opened.
    // It is answered No, so no supervisor dialog follows.
    QTest::newRow("cash basis at QVR: the bypass is offered after the window")
        << "QVR" << true << false << QStringList{cash}
        << QStringList{"msg:" + kCashBasis, "open:frmPHEntry", "msg:" + kBypass};
    QTest::newRow("cash basis, bypass declined")
        << "NUR" << true << false << QStringList{cash} << QStringList{"msg:" + kCashBasis, "msg:" + kBypass};
}

void tst_pharmacymenu::requestGates()
{
    QFETCH(QString, client);
    QFETCH(bool, allowBypass);
    QFETCH(bool, noRequestAfterNotice);
    QFETCH(QStringList, setUp);
    QFETCH(QStringList, events);
    setSite(client, allowBypass);
    setNursing(false, noRequestAfterNotice);
    // The statements run after init() has opened the chart, so the gates must work from the
    // server's present state and not from what the chart loaded.
    for (const QString &statement : setUp)
        admin().Execute(statement);
    Journal journal;
    // OK goes to the first message and No to the second. In the declined row these are the cash
    // basis warning and the bypass question; rows with one message leave the No unused.
    journal.answers = {core::vbOK, core::vbNo};
    g_journal = &journal;
    Menu menu(QStringLiteral("PH"));
    menu.window.cmdRequest[1]->click();
    // Compares the complete list, so an extra message or window fails the row just as a missing
    // one does.
    QCOMPARE(journal.events, events);
    QVERIFY(menu.window.isVisible());
    QVERIFY(!core::IsStatBypass);
}

// Makes the clearance check fail on the server by renaming its function, and expects one error
// message, no entry window and a menu that is still open.
void tst_pharmacymenu::gateErrorKeepsTheMenuOpen()
{
    Journal journal;
    g_journal = &journal;
    Menu menu(QStringLiteral("PH"));
    // Renamed after the menu has loaded, so the click is the step that meets the error.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_nurse_check_cleareddepartment(code, code) "
                                   "RENAME TO sp_nurse_check_cleareddepartment_off"));
    menu.window.cmdRequest[1]->click();
    // The name is put back before the checks, because a failed check returns at once and would
    // leave the function missing for the tests that follow.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_nurse_check_cleareddepartment_off(code, code) "
                                   "RENAME TO sp_nurse_check_cleareddepartment"));
    QCOMPARE(journal.opened(), QStringList());
    QCOMPARE(journal.events.size(), 1);
    // Only the fixed ending is compared; the part before it is left open.
    QVERIFY(journal.events.first().endsWith(QStringLiteral("Please notify your IT department.")));
    QVERIFY(menu.window.isVisible());
}

void tst_pharmacymenu::refusedSupervisorOpensNothing()
{
    setSite(QStringLiteral("NUR"), true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyph = false WHERE idnum = 'O-1'"));
    Journal journal;
    // The warning, Yes to the bypass, Yes to try again after the first refusal, No after the second.
    journal.answers = {core::vbOK, core::vbYes, core::vbYes, core::vbNo};
    g_journal = &journal;
    int asked = 0;
    // Declared before it is assigned so that the lambda can call it by reference. It and the
    // counter must outlive the click below, during which both dialogs appear.
    std::function<void()> refuse;
    refuse = [&] {
        whenModal<frmSupervisorAccessCode>([&](frmSupervisorAccessCode *d) {
            // The hook for the second dialog is set while the first is still open, since the click
            // on the next line leads through the retry question straight to that dialog. The
            // second time asked is 2 and no further hook is set.
            if (++asked == 1)
                refuse();
            d->cmdOption[1]->click();
        });
    };
    refuse();
    Menu menu(QStringLiteral("PH"));
    menu.window.cmdRequest[1]->click();
    QCOMPARE(asked, 2);
    // Four messages take the four queued answers: OK to the warning, Yes to the bypass, Yes to the
    // first retry and No to the second. No window event may stand among them.
    QCOMPARE(journal.events, (QStringList{"msg:" + kCashBasis, "msg:" + kBypass, "msg:" + kRetry, "msg:" + kRetry}));
    QVERIFY(!core::IsStatBypass);
}

void tst_pharmacymenu::grantedSupervisorServesOneWindow()
{
    setSite(QStringLiteral("NUR"), true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyph = false WHERE idnum = 'O-1'"));
    Journal journal;
    journal.answers = {core::vbOK, core::vbYes};
    g_journal = &journal;
    // Must be set before the click, which does not return until the modal dialog has been
    // answered.
    whenModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode *d) {
        d->txtUserID->setText(QStringLiteral("N03"));
        d->txtAccessCode->setText(QStringLiteral("luz789"));
        d->cmdOption[0]->click();
    });
    Menu menu(QStringLiteral("PH"));
    menu.window.cmdRequest[1]->click();
    QCOMPARE(journal.events, (QStringList{"msg:" + kCashBasis, "msg:" + kBypass, "open:frmPHEntry STAT N03"}));
    QVERIFY(!core::IsStatBypass);
    QCOMPARE(core::SupervisorUserID, QString());
    QCOMPARE(core::ValidationRemark, QString());
}

// Dosage takes precedence over route: with both on, the dosage window opens. The routing window
// appears when route is on alone.
void tst_pharmacymenu::entryWindowChoice_data()
{
    QTest::addColumn<bool>("dosage");
    QTest::addColumn<bool>("route");
    QTest::addColumn<QString>("window");
    QTest::newRow("dosage and route") << true << true << "frmPHEntrywithDosage";
    QTest::newRow("dosage") << true << false << "frmPHEntrywithDosage";
    QTest::newRow("route") << false << true << "frmPHEntrywithRouting";
    QTest::newRow("neither") << false << false << "frmPHEntry";
}

void tst_pharmacymenu::entryWindowChoice()
{
    QFETCH(bool, dosage);
    QFETCH(bool, route);
    QFETCH(QString, window);
    setParameter(QStringLiteral("NurseShowDosage"), dosage);
    setParameter(QStringLiteral("NurseShowRoute"), route);
    Journal journal;
    g_journal = &journal;
    Menu menu(QStringLiteral("PH"));
    menu.window.cmdRequest[1]->click();
    QCOMPARE(journal.events, QStringList{"open:" + window});
}

// Goes through the supplies menu's entry, reprint and close buttons in one visit, which also shows
// that the menu stays usable after each window it opened.
void tst_pharmacymenu::suppliesButtons()
{
    // Request forms are switched on so that the reprint button lies inside the window and belongs
    // to the menu.
    setNursing(true);
    // The pharmacy's clearance is no gate of the supplies menu.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) "
                                   "VALUES ('O-1', 'PH', '2026-12-16 10:00')"));
    Journal journal;
    g_journal = &journal;
    Menu menu(QStringLiteral("CS"));
    menu.window.cmdRequest[1]->click();
    QCOMPARE(journal.events, QStringList{"open:frmCSREntry"});
    QString revenue;
    whenModal<frmRequestReprint>([&](frmRequestReprint *r) {
        // Read inside the hook, while the reprint window is still open; the click after it closes
        // the window and lets the menu continue.
        revenue = r->revenueID();
        r->cmdClose->click();
    });
    menu.window.cmdRequest[4]->click();
    QCOMPARE(revenue, QStringLiteral("CS"));
    menu.window.cmdRequest[2]->click();
    QVERIFY(!menu.window.isVisible());
}

void tst_pharmacymenu::chartButtonsOpenTheMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("pharmacy") << 1 << "Pharmacy Menu";
    QTest::newRow("supplies") << 2 << "Supplies Menu";
}

// Takes the real road from the chart's action buttons, without the Menu helper, so the revenue is
// set by the program and the title shows which mode it chose.
void tst_pharmacymenu::chartButtonsOpenTheMenu()
{
    QFETCH(int, button);
    QFETCH(QString, title);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(chart);
    QString shown;
    whenModal<frmPharmacyRequest>([&](frmPharmacyRequest *m) {
        shown = m->lblPharmacy->text();
        // The menu is modal here, so it has to be closed from the hook before
        // ActionButtonClicked() can return.
        m->cmdRequest[2]->click();
    });
    MessageRecorder messages;
    chart::ActionButtonClicked(*chart, button);
    QCOMPARE(shown, title);
    QCOMPARE(messages.texts(), QStringList());
}

void tst_pharmacymenu::reprintListsSavesAndItems()
{
    addSavedRequests();
    MessageRecorder messages;
    frmRequestReprint w;
    w.setRevenueID(QStringLiteral("PH"));
    w.Form_Load();
    w.show();
    QCOMPARE(messages.texts().join(QLatin1Char('~')), QString());
    QCOMPARE(w.windowTitle(), QStringLiteral("REQUEST FORM REPRINTING"));
    // One row per save, the newest first, with the time, the nurse, the number of items and the
    // key. R1 and R2 make the single K-OLD row with count 2; the supplies save and the one for O-2
    // are absent.
    QCOMPARE(gridRows(w.mshPerTransaction, 1, 4),
             (QStringList{"12/16/2026 02:30:00 PM|SISON, RAFAEL|1|K-NEW", "12/15/2026 08:10:00 AM|REYES, ANA|2|K-OLD"}));
    // The key column has no width: the nurse does not see it, but its text can still be read from
    // the row.
    QCOMPARE(w.mshPerTransaction->ColWidth(4), 0);
    // The expected width is taken to pixels and back, so it carries the same rounding as a width
    // kept in whole pixels.
    QCOMPARE(w.mshDetailed->ColWidth(3), core::Twips(core::Px(1300)));
    // Until a save is clicked, the items grid holds one blank row.
    QCOMPARE(gridRows(w.mshDetailed, 1, 5), QStringList{"||||"});
    clickRow(w.mshPerTransaction, 2);
    QCOMPARE(gridRows(w.mshDetailed, 1, 5),
             (QStringList{"PAR250|PARACETAMOL 250MG/5ML SYRUP|Q4|1|FOR FEVER", "AMP500|AMPICILLIN 500MG VIAL|Q6|4|"}));
}

namespace {

// Every request form viewer shown while it lives: its report and caption,
// and the viewer closed at once.
class ViewerWatch : public QObject {
public:
    // Installed on the application, the filter sees the events of its widgets, so the viewer is
    // caught without a pointer to it from the code that opens it.
    ViewerWatch() { qApp->installEventFilter(this); }
    ~ViewerWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    // Shared ownership keeps the report readable after the viewer has closed. It stays null until
    // a viewer is shown, so tests check it before calling value().
    std::shared_ptr<reports::Report> report;
    QString caption;
    QString value(int k) const
    {
        const auto &v = report->parameterValues();
        return v.hasValue(k - 1) ? v.values[size_t(k - 1)]->toString() : QStringLiteral("<none>");
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *v = qobject_cast<frmReportMedicationsheet *>(watched)) {
                ++shown;
                caption = v->windowTitle();
                report = v->CRViewer1->reportSource();
                // The show event is still being delivered here, so the closing waits for the event
                // loop. With the viewer as context, the call is dropped if the viewer is destroyed
                // first.
                QTimer::singleShot(0, v, &QWidget::close);
            }
        }
        // False passes the event on, so the viewer is shown as usual.
        return false;
    }
};

// Exports the caught report to a file in the caller's temporary folder and returns the text read
// back from it, so the printed page itself can be checked, not just its parameters. The folder
// must exist until this returns.
QString pdfOf(const ViewerWatch &shown, const QTemporaryDir &dir)
{
    const QString pdf = dir.filePath(QStringLiteral("reprint.pdf"));
    reports::ExportPdf(shown.report->document(), pdf);
    return reporttest::pdfText(pdf);
}

} // namespace

// Follows one reprint from the chosen save to the PDF: the click picks K-OLD, the validation names
// the nurse, and the watch catches the report with its parameters.
void tst_pharmacymenu::reprintSendsTheShownSave()
{
    addSavedRequests();
    frmRequestReprint w;
    w.setRevenueID(QStringLiteral("PH"));
    w.Form_Load();
    w.show();
    clickRow(w.mshPerTransaction, 2);
    MessageRecorder messages;
    // N02 validates although N01 made the save, so parameters 8 and 11 can show that the form
    // names the nurse who reprints it.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    ViewerWatch shown;
    w.cmdPrint->click();
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(shown.report);
    QCOMPARE(shown.caption, QStringLiteral("PHARMACY REQUEST FORM"));
    QCOMPARE(shown.value(1), QStringLiteral("DUPLICATE COPY"));
    // The patient as the chart's header boxes show it.
    const frmFinal *chart = frmFinal::Loaded();
    QCOMPARE(shown.value(2), chart->txtPatient->text());
    QVERIFY(shown.value(2).startsWith(QStringLiteral("GARCIA, BABY BOY")));
    QCOMPARE(shown.value(3), QStringLiteral("OH1"));
    QCOMPARE(shown.value(4), chart->txtAge->text() + QLatin1Char('/') + chart->txtSex->text());
    QCOMPARE(shown.value(5), QString());
    QCOMPARE(shown.value(6), chart->txtPxAccount->text());
    QCOMPARE(shown.value(7), chart->txtRoom->text());
    QCOMPARE(shown.value(8), core::ValidatedUserName);
    QVERIFY(core::ValidatedUserName.contains(QStringLiteral("SISON")));
    QCOMPARE(shown.value(9), QStringLiteral("PH"));
    QCOMPARE(shown.value(10), QStringLiteral("O-1"));
    QCOMPARE(shown.value(11), QStringLiteral("N02"));
    // Index 11 is parameter 12, read directly because it is compared as a boolean and not as text.
    QCOMPARE(shown.report->parameterValues().values[11]->toBool(), true);
    QCOMPARE(shown.value(13), QStringLiteral("K-OLD"));
    QTemporaryDir dir;
    const QString text = pdfOf(shown, dir);
    QVERIFY2(text.contains(QStringLiteral("DUPLICATE COPY")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("PARACETAMOL 250MG/5ML SYRUP")));
    QVERIFY(text.contains(QStringLiteral("AMPICILLIN 500MG VIAL")));
    // This medicine belongs to K-NEW, so its absence shows that the form is limited to the chosen
    // save.
    QVERIFY(!text.contains(QStringLiteral("PHYTOMENADIONE")));
    // The list is read again; the items stay those of the save printed.
    QCOMPARE(w.mshPerTransaction->Rows(), 3);
    QCOMPARE(w.mshDetailed->TextMatrix(1, 1), QStringLiteral("PAR250"));
}

void tst_pharmacymenu::suppliesReprint()
{
    addSavedRequests();
    frmRequestReprint w;
    w.setRevenueID(QStringLiteral("CS"));
    // Created before Form_Load, so a message from the loading would also fail the check further
    // down.
    MessageRecorder messages;
    w.Form_Load();
    w.show();
    QCOMPARE(gridRows(w.mshPerTransaction, 1, 4), QStringList{"12/16/2026 03:00:00 PM|REYES, ANA|1|K-CS"});
    // Supplies have no dosage, so that column is hidden. It keeps its place all the same, which is
    // why the row below has an empty third cell.
    QCOMPARE(w.mshDetailed->ColWidth(3), 0);
    clickRow(w.mshPerTransaction, 1);
    QCOMPARE(gridRows(w.mshDetailed, 1, 5), QStringList{"SYR3|SYRINGE 3CC||5|FOR IV"});
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    ViewerWatch shown;
    w.cmdPrint->click();
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(shown.report);
    QCOMPARE(shown.caption, QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"));
    QCOMPARE(shown.value(9), QStringLiteral("CS"));
    QCOMPARE(shown.value(13), QStringLiteral("K-CS"));
}

void tst_pharmacymenu::cancelledValidationPrintsNothing()
{
    addSavedRequests();
    frmRequestReprint w;
    w.setRevenueID(QStringLiteral("PH"));
    w.Form_Load();
    w.show();
    clickRow(w.mshPerTransaction, 1);
    // Both lists are noted before Print, to show that a cancelled validation leaves the selection
    // and the items as they were.
    const QStringList transactions = gridRows(w.mshPerTransaction, 1, 4);
    const QStringList items = gridRows(w.mshDetailed, 1, 5);
    MessageRecorder messages;
    ViewerWatch viewers;
    testing::cancelValidation();
    w.cmdPrint->click();
    QCOMPARE(viewers.shown, 0);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(gridRows(w.mshPerTransaction, 1, 4), transactions);
    QCOMPARE(gridRows(w.mshDetailed, 1, 5), items);
}

void tst_pharmacymenu::failedItemReadPrintsNothing()
{
    addSavedRequests();
    frmRequestReprint w;
    w.setRevenueID(QStringLiteral("PH"));
    w.Form_Load();
    w.show();
    clickRow(w.mshPerTransaction, 1);
    // Makes sure the items of K-NEW are really listed, since the test is about their disappearance
    // when the next read fails.
    QCOMPARE(w.mshDetailed->TextMatrix(1, 1), QStringLiteral("VITK1"));
    MessageRecorder messages;
    ViewerWatch viewers;
    // The function has two overloads, told apart by their arguments. Renaming the one with four
    // breaks the read of the items and leaves the list of saves, which uses three, working.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.getrequestbyrevenueid(text, text, integer, text) "
                                   "RENAME TO getrequestbyrevenueid_off"));
    clickRow(w.mshPerTransaction, 2);
    admin().Execute(QStringLiteral("ALTER FUNCTION station.getrequestbyrevenueid_off(text, text, integer, text) "
                                   "RENAME TO getrequestbyrevenueid"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    // The old items must go: if VITK1 were still listed while row 2 is selected, Print could act
    // on items that do not match the selected save.
    QCOMPARE(gridRows(w.mshDetailed, 1, 5), QStringList{"||||"});
    // Drops the read error, so the next comparison sees only what Print says.
    messages.clear();
    w.cmdPrint->click();
    QCOMPARE(messages.texts(), QStringList{kSelect});
    QCOMPARE(viewers.shown, 0);
}

void tst_pharmacymenu::reprintWithoutRequests()
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
    MessageRecorder messages;
    frmRequestReprint w;
    w.setRevenueID(QStringLiteral("PH"));
    w.Form_Load();
    w.show();
    // An empty list still has two rows, the heading and one blank, so the row count alone does not
    // tell that there is a save to print.
    QCOMPARE(w.mshPerTransaction->Rows(), 2);
    QCOMPARE(w.mshPerTransaction->TextMatrix(0, 1), QStringLiteral("Date/Time Requested "));
    w.cmdPrint->click();
    QCOMPARE(messages.texts(), QStringList{kSelect});
    // A failed read of the list is told, and the window stays usable.
    messages.clear();
    // This time the overload with three arguments is renamed, the one behind the list of saves,
    // and the list is then read directly without loading the window again.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.getrequestbyrevenueid(text, text, integer) "
                                   "RENAME TO getrequestbyrevenueid_off"));
    w.LoadRequestTransactions();
    admin().Execute(QStringLiteral("ALTER FUNCTION station.getrequestbyrevenueid_off(text, text, integer) "
                                   "RENAME TO getrequestbyrevenueid"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a source file, so its moc output has to be included after it.
QTEST_MAIN(tst_pharmacymenu)
#include "tst_pharmacymenu.moc"
