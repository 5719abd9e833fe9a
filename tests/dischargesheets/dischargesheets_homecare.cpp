// The home care plan page of both sheet windows for the chart's admission
// HC-1: the save in the validated user's name with its question loop and
// error paths, the plan text search, the print in the window's viewer and
// the plan read back when the patient is opened again. The server's clock
// is pinned to 03/10/2025 09:30:00.

#include "SheetFixture.h"

#include "core/Globals.h"
#include "core/modSettings.h"
#include "mainwindow/frmSearchHCP.h"
#include "reports/ReportReadBack.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/frmReportViewer.h"
#include "reports/ReportView.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <memory>

using sheettest::Admin;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Works the home care page through clicks and typed text in both window classes, then compares the
// message boxes, the stored row and the printed report. A test gets its window from open(),
// prepares the answers for the dialogs to come and then clicks a save label, because the dialogs
// run inside that click. The tests share the chart, the global admission number and the plan
// table; init() sets these and pins the clock, and cleanup() removes the windows, viewers and
// settings. Expected dates and rows rest on that pinned time.
const QDateTime kServerNow(QDate(2025, 3, 10), QTime(9, 30, 0));
// init() puts this number both in the chart's box and in core::DCRSheetIDNo, and the expected rows
// and the printed values repeat it.
const QString kAdmission = QStringLiteral("HC-1");

using Window = dischargesheets::DischargeSheetWindow;

// Goes through the tab bar as a user does. False means that the click failed or that the tab did
// not become the current one.
bool clickTab(QTabWidget *tabs, int index)
{
    return testing::click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()) && tabs->currentIndex() == index;
}

// The stored plans, one line per admission: its columns joined by "|".
QStringList storedPlans()
{
    // concat_ws drops a NULL column together with its separator, while an empty text keeps its
    // place between two bars. A NULL where an empty text is expected therefore shortens the row
    // and fails the comparison.
    core::Recordset rs = Admin().Open(QStringLiteral(
        "SELECT concat_ws('|', rtrim(idnum), patientname, age, to_char(plandate, 'MM/DD/YYYY HH24:MI'), activitylevel, "
        "dietinstruction, treatment, whattoobserve, consideration, rtrim(descriptionid), docname, "
        "to_char(docdate, 'MM/DD/YYYY HH24:MI'), receivedby, to_char(receiveddate, 'MM/DD/YYYY HH24:MI'), "
        "guardianname, dischargenurse, rtrim(userid)) AS plan FROM station.tbnursehomecareplan ORDER BY idnum"));
    QStringList out;
    // Without plans the loop does not run and the list is empty, which is how the tests check that
    // nothing was written.
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.text(QStringLiteral("plan"));
    return out;
}

// The page's boxes in the order of the save, for one comparison.
QStringList page(const Window &w)
{
    // Twelve values: the five plan texts, the hidden code, the search box, the doctor's date,
    // receiver and received date, guardian and nurse. The follow-up doctor's box txtDoc is not
    // among them, so tests that need it compare it separately.
    return {w.txtActivityLevel->toPlainText(), w.txtDietInstructions->toPlainText(), w.txtTreatments->toPlainText(),
            w.txtObserve->toPlainText(), w.txtConsideration->toPlainText(), w.txtDescID->text(), w.txtSearch->text(),
            w.dtDocDate->dateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm")), w.txtReceivedBy->text(),
            w.dtReceivedDate->dateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm")), w.txtGuardian->text(),
            w.txtDiscNurse->text()};
}

// Replaces a plan box's text as a nurse pastes it.
bool paste(QPlainTextEdit *box, const QString &text)
{
    // The click gives the box the focus, without which the paste key would not reach it.
    if (!testing::click(box))
        return false;
    // Selecting everything first makes the paste replace the old text instead of adding to it.
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Also False when the box shortened or altered the pasted text.
    return box->toPlainText() == text;
}

// A copy of what a viewer showed, so that the checks can run after the viewer is closed and the
// same checks serve both kinds.
struct Viewed {
    QString kind;  // "modal" or "main"
    QString caption;
    QString file;
    QStringList values;
    QString text;
};

// Without a report the file, values and text stay empty, and the caller's comparison of the file
// name fails instead of a null pointer being followed.
Viewed readBack(const QString &kind, const QString &caption, const std::shared_ptr<reports::Report> &report)
{
    Viewed v{kind, caption, {}, {}, {}};
    if (!report)
        return v;
    v.file = report->fileName();
    v.values = reporttest::valueTexts(*report);
    v.text = reporttest::pageText(*report);
    return v;
}

// Searches the application's widgets, as the tests hold no pointer to a viewer that a window
// opens. The result is a list of its own, so cleanup() can delete the viewers while going through
// it.
QList<frmReportViewer *> mainViewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w))
            out << v;
    return out;
}

} // namespace

// One object serves both windows, with the rows choosing between them by the "newer" flag. The
// chart provider refers to m_chart, so it has to be removed in cleanupTestCase() before this
// object goes.
class tst_sheethomecare : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;
    // Owns the window. The pointer that open() returns is borrowed and ends with the next open()
    // or with cleanup().
    std::unique_ptr<Window> m_window;

    // The window opened for the chart's patient, shown on its Home Care Plan tab.
    Window *open(bool newer)
    {
        // Set before the window is built and loaded, so that it starts in the mode that takes its
        // patient from the chart.
        core::DCRSheetFromChart = true;
        // The former window is gone before the next one is made, so two sheet windows do not exist
        // side by side.
        m_window.reset();
        if (newer)
            m_window = std::make_unique<frmDCRInstructionMedicationSheetNew>();
        else
            m_window = std::make_unique<frmDCRInstructionMedicationSheet>();
        m_window->Load();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        // Typing and pasting need the active window, hence the wait. The page is tab 2; a null
        // return makes the caller's QVERIFY(w) stop the test.
        if (!QTest::qWaitForWindowActive(m_window.get()) || !clickTab(m_window->tabDcr, 2))
            return nullptr;
        return m_window.get();
    }

    // The draft label, or "Save & Print" where the page offers it.
    static QLabel *saveLabel(const Window &w)
    {
        return w.lblHomeCare[2]->isVisible() ? w.lblHomeCare[2] : w.lblHomeCare[1];
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes first: it connects the database and registers the windows that the rest of this
        // set-up and the tests need.
        QVERIFY(sheettest::SetUpSheets(m_chart));
        sheettest::AddAdmission({kAdmission, QStringLiteral("HHC1"), QStringLiteral("DELA PAZ"),
                                 QStringLiteral("BABY BOY"), QStringLiteral("LUNA"),
                                 QDateTime(QDate(2025, 3, 6), QTime(4, 20)), QDateTime(), QStringLiteral("D01"),
                                 QStringLiteral("NEONATAL JAUNDICE")});
        // A second nurse of the station, validated at this workstation for the saves.
        Admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) "
            "VALUES ('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA') ON CONFLICT DO NOTHING"));
        // Together with the employee row above and the access code below, this prepares N02 for
        // validation. The ON CONFLICT clauses let the set-up run again on a database that already
        // holds the rows.
        Admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                       "VALUES ('N02', 'DRA'), ('N02', 'DRAV') ON CONFLICT DO NOTHING"));
        // Has to agree with the code that the tests hand to validateAs() for N02.
        Admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
        // The three HC-50 texts test the percent sign as a plain character. For "50%" HC-50A
        // begins with it, HC-50B would match if the sign acted as a wildcard, and HC-50C has it in
        // the middle.
        Admin().Execute(QStringLiteral(
            "INSERT INTO station.tbhcpinterpretation (code, stationid, description, status, activitylevel, "
            "dietinstruction, treatment, whattoobserve, consideration) VALUES "
            "('HC-AMB', 'DRA', 'AMBULATORY NEWBORN CARE', 1, 'Room-in with mother.', 'Breastfeed on demand.', "
            " 'Cord care twice a day.', 'Fever or poor feeding.', 'Check-up in one week.'), "
            "('HC-50A', 'DRA', '50% DEXTROSE FEEDING', 1, 'a', 'b', 'c', 'd', 'e'), "
            "('HC-50B', 'DRA', '500 ML FLUID PLAN', 1, 'a', 'b', 'c', 'd', 'e'), "
            "('HC-50C', 'DRA', 'FEEDING 50% DILUTED', 1, 'a', 'b', 'c', 'd', 'e') ON CONFLICT DO NOTHING"));
        // The blanks around the name and the address are deliberate: the print test expects both
        // without them.
        modSettings::HospitalName = QStringLiteral(" ST. AGNES MEDICAL CENTER ");
        modSettings::HospitalAddress = QStringLiteral(" 1 Rizal Avenue, Marikina City ");
    }
    void init()
    {
        // Pinned before a window opens, as the page's date boxes and the stored dates are compared
        // with this time.
        TestDatabase::pinServerTime(kServerNow);
        // Starts with no plans, so storedPlans() shows just what the running test has written.
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursehomecareplan"));
        // Both places are set again for each run, because the refused-admission rows change them
        // to another number.
        m_chart.txtId = kAdmission;
        core::DCRSheetIDNo = kAdmission;
    }
    void cleanup()
    {
        // Runs after failed tests as well. The window goes first, then the viewers, since the
        // older window's viewer stays open after the window has closed.
        m_window.reset();
        for (frmReportViewer *v : mainViewers())
            delete v;
        // An empty time ends the pinning.
        TestDatabase::pinServerTime({});
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QString());
        core::DCRSheetFromChart = false;
    }
    // Takes back the chart provider, which refers to m_chart, and the search components.
    void cleanupTestCase() { sheettest::TearDownSheets(); }

    // The seventeen values in the procedure's order: every box empty, or each
    // box its own text (so a value in the wrong place shows in the row).
    void saveSendsThePageInOrderAndCloses_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("stored");
        // Admission, patient name, an empty age and the plan date. The plan date is stored at
        // midnight, while the two dates further on keep the pinned 09:30.
        const QString header = QStringLiteral("HC-1|DELA PAZ, BABY BOY LUNA||03/10/2025 00:00|");
        // The seven bars stand for seven empty columns: five plan texts, the description code and
        // the doctor's name. The row ends with N02, the validated user, although the session
        // belongs to N01.
        const QString empty = header + QStringLiteral("|||||||03/10/2025 09:30||03/10/2025 09:30|||N02");
        // What to observe goes trimmed, the other texts as typed.
        const QString typed = header + QStringLiteral(" ambulate as tolerated |DIET 1|TREAT 1|ambulate as tolerated|"
                                                      " CONSIDER |||03/10/2025 09:30|MOTHER|03/10/2025 09:30|"
                                                      "ANA DELA PAZ|NURSE ONE|N02");
        QTest::newRow("older, every box empty") << false << false << empty;
        QTest::newRow("newer, every box empty") << true << false << empty;
        QTest::newRow("older, typed plan") << false << true << typed;
        QTest::newRow("newer, typed plan") << true << true << typed;
    }
    void saveSendsThePageInOrderAndCloses()
    {
        QFETCH(bool, newer);
        QFETCH(bool, typed);
        QFETCH(QString, stored);
        Window *w = open(newer);
        QVERIFY(w);
        if (typed) {
            // The same text with blanks goes into this box and into txtObserve, so the stored row
            // shows that just one of them is trimmed.
            QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral(" ambulate as tolerated ")));
            QVERIFY(testing::type(w->txtDietInstructions, QStringLiteral("DIET 1")));
            QVERIFY(testing::type(w->txtObserve, QStringLiteral(" ambulate as tolerated ")));
            QVERIFY(testing::type(w->txtConsideration, QStringLiteral(" CONSIDER ")));
            // Treatments, receiver, guardian and nurse are on the second inner tab, which has to
            // be in front before they can be typed into.
            QVERIFY(clickTab(w->SSTab1, 1));
            QVERIFY(testing::type(w->txtTreatments, QStringLiteral("TREAT 1")));
            QVERIFY(testing::type(w->txtReceivedBy, QStringLiteral("MOTHER")));
            QVERIFY(testing::type(w->txtGuardian, QStringLiteral("ANA DELA PAZ")));
            QVERIFY(testing::type(w->txtDiscNurse, QStringLiteral("NURSE ONE")));
        }
        // Created before the click, since the messages come up while the click is being handled.
        MessageRecorder messages;
        // Prepared beforehand, because the validation dialog opens inside the click and the click
        // does not return until it is answered.
        testing::validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        // Label 2 saves the draft without printing.
        QVERIFY(testing::click(w->lblHomeCare[2]));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Home care plan successfully saved.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        // The window is hidden but still owned by m_window, so using w here is valid.
        QVERIFY(!w->isVisible());
        // One row is expected, so a double save under another key would fail too.
        QCOMPARE(storedPlans(), QStringList{stored});
    }

    // A refused validation asks the window's question; Yes shows the dialog
    // again, No keeps the window with the typed plan and writes nothing.
    void refusedValidationKeepsThePlanUnsaved_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("question");
        // The two windows' questions differ in a single character, a full stop against an
        // exclamation mark, and both have a blank before the line break.
        QTest::newRow("older") << false
                               << "Selected transaction(s) will not be saved. \r\n"
                                  "Are you sure you want to save Home Care Plan record?";
        QTest::newRow("newer") << true
                               << "Selected transaction(s) will not be saved! \r\n"
                                  "Are you sure you want to save Home Care Plan record?";
    }
    void refusedValidationKeepsThePlanUnsaved()
    {
        QFETCH(bool, newer);
        QFETCH(QString, question);
        Window *w = open(newer);
        QVERIFY(w);
        QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral("KEEP WARM")));
        MessageRecorder messages;
        // Two refusals lead to two questions: the first is answered Yes and brings the dialog
        // back, the second is answered No and ends the save.
        testing::cancelValidationTwiceThenGiveUp(messages);
        QVERIFY(testing::click(w->lblHomeCare[2]));
        QCOMPARE(messages.texts(), (QStringList{question, question}));
        for (const core::MessageRecord &m : messages.messages()) {
            QCOMPARE(m.title, QStringLiteral("Confirmation"));
            QCOMPARE(m.icon, int(core::vbQuestion));
            QCOMPARE(m.buttons, int(core::vbYesNo));
        }
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtActivityLevel->toPlainText(), QStringLiteral("KEEP WARM"));
        // The click as a whole was accepted, so it is this check that shows nothing reached the
        // table.
        QCOMPARE(storedPlans(), QStringList());
    }

    // A failing save: the newer window shows the error's text alone, the
    // older the common error message; no success message, nothing printed,
    // the window stays with what was typed. A refused admission leaves the
    // page without an admission number, which the save refuses.
    void failedSaveKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("refusedAdmission");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // Must be the same text as the exception raised by the replaced procedure below; the newer
        // window shows it unchanged.
        const QString fault = QStringLiteral("the plan table is locked on purpose");
        const QString empty = QStringLiteral("Admission number is empty.");
        const QString common = QStringLiteral("\n\nPlease notify your IT department.");
        // The older window reports even a failure as "Notification" with the information icon; the
        // newer one uses "Warning" and the critical icon.
        QTest::newRow("older, failing procedure") << false << false << fault + common << "Notification"
                                                  << int(core::vbInformation);
        QTest::newRow("newer, failing procedure") << true << false << fault << "Warning" << int(core::vbCritical);
        QTest::newRow("older, refused admission") << false << true << empty + common << "Notification"
                                                  << int(core::vbInformation);
        QTest::newRow("newer, refused admission") << true << true << empty << "Warning" << int(core::vbCritical);
    }
    void failedSaveKeepsTheWindow()
    {
        QFETCH(bool, newer);
        QFETCH(bool, refusedAdmission);
        QFETCH(QString, said);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // A pointer, since just one branch needs the replacement. It lives until the test returns,
        // also when a check fails early.
        std::unique_ptr<testing::ReplacedFunction> failing;
        if (refusedAdmission) {
            // Both sources of the number have to change, and before open(), because the window
            // reads its patient while loading.
            m_chart.txtId = QStringLiteral("ZZ-404");
            core::DCRSheetIDNo = QStringLiteral("ZZ-404");
        } else {
            // The seventeen argument types must match the existing procedure. PostgreSQL treats
            // another list of types as a new overload, and the window would go on calling the
            // working one; it also refuses to replace a function when its parameter names change.
            failing = std::make_unique<testing::ReplacedFunction>(
                QStringLiteral("station.save_nurse_homecareplan(text,text,text,timestamp,text,text,text,text,text,"
                               "text,text,timestamp,text,timestamp,text,text,text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.save_nurse_homecareplan(p_idnum text, "
                               "p_patientname text, p_age text, p_plandate timestamp, p_activitylevel text, "
                               "p_dietinstruction text, p_treatment text, p_whattoobserve text, p_consideration text, "
                               "p_descriptionid text, p_docname text, p_docdate timestamp, p_receivedby text, "
                               "p_receiveddate timestamp, p_guardianname text, p_dischargenurse text, p_userid text) "
                               "RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'the plan table is locked on purpose'; END $$"));
        }
        // Offers "Save & Print", so that the missing viewer further down shows that a failed save
        // stops the print as well.
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QStringLiteral("1"));
        Window *w = open(newer);
        QVERIFY(w);
        // Confirms the starting point: a refused admission leaves the number box empty, an
        // accepted one fills it.
        QCOMPARE(w->txtAdmNum->text().isEmpty(), refusedAdmission);
        QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral("KEEP WARM")));
        MessageRecorder messages;
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->lblHomeCare[1]));
        QCOMPARE(messages.texts(), QStringList{said});
        QCOMPARE(messages.last().title, title);
        QCOMPARE(messages.last().icon, icon);
        QVERIFY(w->isVisible());
        QVERIFY(mainViewers().isEmpty());
        QCOMPARE(w->txtActivityLevel->toPlainText(), QStringLiteral("KEEP WARM"));
        QCOMPARE(storedPlans(), QStringList());
    }

    // Typed letters arrive in capitals; Enter opens the search with the
    // text, which lists only the station's texts beginning with it.
    void searchTakesTheTypedTextInCapitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("lower case") << "ambu" << "AMBU" << QStringList{QStringLiteral("HC-AMB")};
        // Of the three texts containing "50", HC-50A alone begins with "50%".
        QTest::newRow("percent sign") << "50%" << "50%" << QStringList{QStringLiteral("HC-50A")};
    }
    void searchTakesTheTypedTextInCapitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        QFETCH(QStringList, listed);
        Window *w = open(true);
        QVERIFY(w);
        QVERIFY(testing::type(w->txtSearch, typed));
        // The capitals are already there while typing, before Enter is pressed.
        QCOMPARE(w->txtSearch->text(), searched);
        QString handed;
        QStringList codes;
        // Set up before the key press, since the search runs as a modal dialog inside it. The
        // contents are copied here because they are compared after the dialog has closed.
        testing::whenModal<frmSearchHCP>([&](frmSearchHCP *p) {
            handed = p->txtSearchStr->text();
            // Row 0 is the heading; the codes are in column 1.
            for (int r = 1; r < p->grdDispWindow->Rows(); ++r)
                codes << p->grdDispWindow->TextMatrix(r, 1);
            // Leaving by Cancel must change nothing, so the last two checks expect the typed text
            // and an empty code.
            testing::click(p->cmdCancel);
        });
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QCOMPARE(handed, searched);
        QCOMPARE(codes, listed);
        QCOMPARE(w->txtSearch->text(), searched);
        QVERIFY(w->txtDescID->text().isEmpty());
    }

    // A pick replaces the five plan texts and the search box, sets the
    // hidden code and leaves the follow-up as typed.
    void pickReplacesThePlanTextsOnly()
    {
        Window *w = open(false);
        QVERIFY(w);
        // Has to disappear: the picked text replaces the box's content and is not added to it.
        QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral("OLD TEXT")));
        QVERIFY(clickTab(w->SSTab1, 1));
        QVERIFY(testing::type(w->txtDoc, QStringLiteral("LIM, CARLO")));
        QVERIFY(testing::type(w->txtGuardian, QStringLiteral("ANA DELA PAZ")));
        // The search box is on the first inner tab, so that tab has to come back to the front.
        QVERIFY(clickTab(w->SSTab1, 0));
        QVERIFY(testing::type(w->txtSearch, QStringLiteral("ambu")));
        testing::whenModal<frmSearchHCP>([](frmSearchHCP *p) {
            ui::FlexGrid *grid = p->grdDispWindow;
            // In the model row 0 is the first listed text, whereas TextMatrix() counts the heading
            // as row 0.
            const QRect cell = grid->visualRect(grid->model()->index(0, 2));
            testing::click(grid->viewport(), cell.center());
            // The double click takes the text over into the page and ends the dialog.
            testing::doubleClick(grid->viewport(), cell.center());
        });
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        // The search box now holds the description instead of "AMBU". The dates are still the
        // pinned time and the guardian is as typed.
        QCOMPARE(page(*w), (QStringList{"Room-in with mother.", "Breastfeed on demand.", "Cord care twice a day.",
                                        "Fever or poor feeding.", "Check-up in one week.", "HC-AMB",
                                        "AMBULATORY NEWBORN CARE", "03/10/2025 09:30", "", "03/10/2025 09:30",
                                        "ANA DELA PAZ", ""}));
        // page() leaves this box out, so the doctor's name typed before the pick is checked here.
        QCOMPARE(w->txtDoc->text(), QStringLiteral("LIM, CARLO"));
    }

    // "Save & Print" (offered in patient mode by AllowPrintHCPDraft): the
    // plan is saved, then printed in the window's viewer with the hospital's
    // name and address and the admission; the page holds the saved plan.
    void savePrintShowsThePlanInTheWindowsViewer_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("older: the main viewer") << false;
        QTest::newRow("newer: the modal viewer") << true;
    }
    void savePrintShowsThePlanInTheWindowsViewer()
    {
        QFETCH(bool, newer);
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QStringLiteral("1"));
        Window *w = open(newer);
        QVERIFY(w);
        // With the parameter set, label 1 takes the place of label 2; the two are not offered
        // together.
        QVERIFY(w->lblHomeCare[1]->isVisible());
        QVERIFY(!w->lblHomeCare[2]->isVisible());
        QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral("ROOM-IN WITH MOTHER")));
        QVERIFY(testing::type(w->txtObserve, QStringLiteral("YELLOW SKIN")));
        QVERIFY(clickTab(w->SSTab1, 1));
        QVERIFY(testing::type(w->txtTreatments, QStringLiteral("PHOTOTHERAPY AT HOME")));
        QVERIFY(testing::type(w->txtGuardian, QStringLiteral("ANA DELA PAZ")));
        MessageRecorder messages;
        Viewed modal;
        testing::validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        // The newer window's viewer is modal and opens inside the click, so it has to be read and
        // closed from this callback; otherwise the click would not return.
        if (newer)
            testing::whenModal<frmReportMedicationsheet>([&modal](frmReportMedicationsheet *v) {
                // Read while the viewer is still open, into a copy that the checks below use.
                modal = readBack(QStringLiteral("modal"), v->windowTitle(), v->CRViewer1->reportSource());
                v->close();
            }, 15000);
        QVERIFY(testing::click(w->lblHomeCare[1]));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Home care plan successfully saved.")});
        QVERIFY(!w->isVisible());
        Viewed shown = modal;
        // The older window's viewer is not modal and stays open after the click, so it can be
        // found and read now.
        if (!newer) {
            const QList<frmReportViewer *> viewers = mainViewers();
            QCOMPARE(viewers.size(), 1);
            shown = readBack(QStringLiteral("main"), viewers.constFirst()->windowTitle(), viewers.constFirst()->report());
            QVERIFY(!viewers.constFirst()->isModal());
        } else {
            QVERIFY(mainViewers().isEmpty());
        }
        QCOMPARE(shown.kind, newer ? QStringLiteral("modal") : QStringLiteral("main"));
        QCOMPARE(shown.caption, QStringLiteral("Home Care Plan"));
        // Found although the call names it ".RPT".
        QCOMPARE(shown.file, QStringLiteral("NurseHomeCarePlan.rpt"));
        // The hospital's name and address arrive without the blanks they were set up with,
        // followed by the admission number.
        QCOMPARE(shown.values, (QStringList{"ST. AGNES MEDICAL CENTER", "1 Rizal Avenue, Marikina City", "HC-1"}));
        // Each heading with its saved text, and the follow-up under its own.
        for (const QString &line : {QStringLiteral("ACTIVITY LEVEL +ROOM-IN WITH MOTHER"),
                                    QStringLiteral("WHAT TO OBSERVE +YELLOW SKIN"),
                                    QStringLiteral("TREATMENTS +PHOTOTHERAPY AT HOME"),
                                    QStringLiteral("Parent/Guardian: +ANA DELA PAZ"),
                                    QStringLiteral("Patient Name: +DELA PAZ, BABY BOY LUNA +Admission No.: +HC-1")})
            QVERIFY2(QRegularExpression(line).match(shown.text).hasMatch(), qPrintable(line + QLatin1Char('\n') + shown.text));
        QVERIFY(shown.text.contains(QLatin1String("ST. AGNES MEDICAL CENTER")));
        // Printing must not store a second plan.
        QCOMPARE(storedPlans().size(), 1);
    }

    // A print that fails after the save keeps the saved plan; the window
    // stays open and says so through the common error message.
    void failedPrintKeepsTheSavedPlan()
    {
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QStringLiteral("1"));
        Window *w = open(true);
        QVERIFY(w);
        QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral("KEEP WARM")));
        // Renamed after the window is loaded and the text typed. The save succeeds without this
        // table and the print fails on it, which separates the two steps.
        Admin().Execute(QStringLiteral("ALTER TABLE station.tbhcpinterpretation RENAME TO tbhcpinterpretation_gone"));
        MessageRecorder messages;
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        // The result is kept and checked later, because a failing QVERIFY here would return before
        // the table gets its name back.
        const bool clicked = testing::click(w->lblHomeCare[1]);
        Admin().Execute(QStringLiteral("ALTER TABLE station.tbhcpinterpretation_gone RENAME TO tbhcpinterpretation"));
        QVERIFY(clicked);
        // Two messages in a fixed order: the save's success first, then the print's error.
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.texts().constFirst(), QStringLiteral("Home care plan successfully saved."));
        QVERIFY2(messages.last().text.contains(QLatin1String("tbhcpinterpretation")), qPrintable(messages.last().text));
        QVERIFY(messages.last().text.endsWith(QLatin1String("Please notify your IT department.")));
        // After a successful print the window closes; here it has to stay although the plan is
        // stored.
        QVERIFY(w->isVisible());
        QCOMPARE(storedPlans().size(), 1);
    }

    // The plan saved twice stays one plan with the second save's values;
    // the patient opened again shows it, dates included, and a long text
    // with apostrophes and line breaks exactly as typed. The older window
    // takes the plan's follow-up doctor, the newer keeps its sheet's.
    void savedPlanIsReadWhenThePatientIsOpenedAgain_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("older") << false;
        QTest::newRow("newer") << true;
    }
    void savedPlanIsReadWhenThePatientIsOpenedAgain()
    {
        QFETCH(bool, newer);
        QString longText;
        // Numbered lines with apostrophes and line breaks, cut to exactly 5000 characters, so a
        // shortened text or a badly quoted one shows in the comparison.
        for (int i = 1; longText.size() < 5000; ++i)
            longText += QStringLiteral("Line %1: keep the baby's cord dry, 'as the nurse showed'.\n").arg(i);
        longText.truncate(5000);

        Window *w = open(newer);
        QVERIFY(w);
        QVERIFY(testing::type(w->txtSearch, QStringLiteral("ambu")));
        // Picks the HC-AMB text, which fills the plan boxes that this test does not type into.
        testing::whenModal<frmSearchHCP>([](frmSearchHCP *p) {
            ui::FlexGrid *grid = p->grdDispWindow;
            const QRect cell = grid->visualRect(grid->model()->index(0, 2));
            testing::click(grid->viewport(), cell.center());
            testing::doubleClick(grid->viewport(), cell.center());
        });
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        // The search dialog had taken the activation; the page needs it back before the paste.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Replaces the activity text that came with the pick; the other four picked texts stay.
        QVERIFY(paste(w->txtActivityLevel, longText));
        QVERIFY(clickTab(w->SSTab1, 1));
        QVERIFY(testing::type(w->txtDoc, QStringLiteral("LIM, CARLO")));
        // The nurse clicks the picker and chooses the date; the choice is set
        // directly (a calendar pick is the picker's own, not this page's).
        QVERIFY(testing::click(w->dtDocDate));
        // Far from the pinned day, so a date filled in from the clock on reopening could not pass
        // for the stored one.
        w->dtDocDate->setDate(QDate(2099, 12, 31));
        QCOMPARE(w->dtDocDate->date(), QDate(2099, 12, 31));
        QVERIFY(testing::type(w->txtGuardian, QStringLiteral("ANA O'NEIL")));
        testing::validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        {
            // The block ends this recorder before the second save sets up its own.
            MessageRecorder messages;
            QVERIFY(testing::click(w->lblHomeCare[2]));
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Home care plan successfully saved.")});
        }

        // Opened again: the plan as saved; the received date as a date.
        w = open(newer);
        QVERIFY(w);
        // The received date was on the pinned 03/10/2025 and returns at 00:00; the doctor's date
        // also comes back at midnight.
        QCOMPARE(page(*w), (QStringList{longText, "Breastfeed on demand.", "Cord care twice a day.",
                                        "Fever or poor feeding.", "Check-up in one week.", "HC-AMB",
                                        "AMBULATORY NEWBORN CARE", "12/31/2099 00:00", "", "03/10/2025 00:00",
                                        "ANA O'NEIL", ""}));
        // The plan was saved with the doctor's name in both rows, but the newer window shows its
        // own sheet's doctor, here none.
        QCOMPARE(w->txtDoc->text(), newer ? QString() : QStringLiteral("LIM, CARLO"));

        // A second save replaces the first as a whole.
        QVERIFY(testing::click(w->txtDietInstructions));
        // Selects the first plan's diet text, so that typing replaces it.
        w->txtDietInstructions->selectAll();
        QVERIFY(testing::type(w->txtDietInstructions, QStringLiteral("SECOND DIET")));
        MessageRecorder messages;
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->lblHomeCare[2]));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Home care plan successfully saved.")});
        QVERIFY(!w->isVisible());
        const QStringList stored = storedPlans();
        QCOMPARE(stored.size(), 1);
        // The bars on both sides show that the column holds exactly the new text. The ending shows
        // that the user was replaced too: N01 validated this save, N02 the first.
        QVERIFY2(stored.constFirst().contains(QLatin1String("|SECOND DIET|")) && stored.constFirst().endsWith(QLatin1String("|N01")),
                 qPrintable(stored.constFirst()));
        w = open(newer);
        QVERIFY(w);
        QCOMPARE(w->txtDietInstructions->toPlainText(), QStringLiteral("SECOND DIET"));
        // The long text has now been read into the page and saved from there once more without a
        // change.
        QCOMPARE(w->txtActivityLevel->toPlainText(), longText);
        QCOMPARE(w->dtDocDate->date(), QDate(2099, 12, 31));
    }

    void closeLeavesWithoutSaving()
    {
        Window *w = open(false);
        QVERIFY(w);
        QVERIFY(testing::type(w->txtActivityLevel, QStringLiteral("KEEP WARM")));
        MessageRecorder messages;
        // Label 0 closes the page. No validation answer is prepared, as closing must neither
        // validate nor ask, even with typed text on the page.
        QVERIFY(testing::click(w->lblHomeCare[0]));
        QCOMPARE(messages.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(storedPlans(), QStringList());
    }
};

// Needs an existing QApplication, since the tests build windows. Returns 0 when the tests pass and
// another number otherwise.
int RunSheetHomeCareTests(int argc, char **argv)
{
    tst_sheethomecare tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_homecare.moc"
