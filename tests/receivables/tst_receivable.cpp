// The receivable entry opened through the registry in a main window's work
// area, and its patient search: the fresh window, the search boxes and the
// list's colours, the pick (invoiced, own account), the patient load of an
// in-patient, an out-patient and an admission that does not load, the
// closing that gives the patient list its patient back, and bad input. The
// entry box's steps follow (receivable_entry.cpp).

#include "ReceivableTesting.h"
#include "components/Component.h"
#include "components/KeyPress.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "receivables/Registrations.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The two colours are compared with CellForeColor in listAndColours, where a row that is neither
// billed nor on cash basis takes the palette's text colour instead.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Runs a statement on the admin connection rather than through core::Db(), which the search
// component is given; the seed rows and the call log are written this way.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// Reads from row 1, since row 0 holds the headings. A list without results still has two rows, so
// it comes back as one empty text and not as an empty list.
QStringList Column(ui::FlexGrid *g, int col)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

// Matches column 2, the admission number, and returns the grid row counted with the heading, so a
// hit is 1 or more. The -1 for no match must not be passed on as a row.
int RowOf(ui::FlexGrid *g, const QString &idNum)
{
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 2) == idNum)
            return r;
    }
    return -1;
}

// The grid counts its heading as row 0 while the model starts at the first data row, so grid row 3
// is model row 2; the column needs no shift. visualRect answers in viewport coordinates, which is
// why the clicks built on it go to viewport() and not to the grid itself.
QPoint CellCentre(ui::FlexGrid *g, int row, int col)
{
    return g->visualRect(g->model()->index(row - 1, col)).center();
}

} // namespace

// The tests run in the order they are declared and share one seeded database, one main window and
// the patient globals in core. The seed rows are written once in initTestCase, so a test that
// changed them would alter the lists expected by later ones. init() resets the selected admission
// and the menu commands, and cleanup() removes windows between tests.
class tst_receivable : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Owned by m_main, which gets it as parent and central widget; this pointer is valid only as
    // long as m_main lives.
    QMdiArea *m_area = nullptr;
    // Looks up by name the actions registered as main window commands. The test object is their
    // parent and deletes them.
    std::map<QString, QAction *> m_commands;

    // Goes through the registry by name, as the program does, then asks the module for its window.
    // With a window already open the same pointer comes back, which freshWindow checks.
    frmRecievable *open()
    {
        core::OpenWindow(QStringLiteral("frmRecievable"));
        return receivables::ReceivableWindow();
    }

    void close(frmRecievable *w)
    {
        // The guard turns null when the window is destroyed, so the wait below tests for real
        // deletion and not just for a hidden window. The caller's pointer is dangling once this
        // helper returns.
        QPointer<frmRecievable> guard(w);
        MessageRecorder messages;
        // The answer is queued before the click because the question is asked while the click is
        // still being handled.
        messages.answer(core::vbYes);
        testing::click(w->Command1[2]);
        QVERIFY(testing::waitFor([&] {
            // Deferred deletes can stay pending while a test pumps events itself, so they are sent
            // explicitly on each pass of the wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull();
        }));
        // Comparing the whole list also proves that leaving asked exactly one question and showed
        // nothing else.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure you want to leave Receivable Entry?")});
    }

    // Search by last name and pick the admission's row, the search window shown by Search Patient.
    void searchAndPick(frmRecievable *w, const QString &lastName, const QString &idNum)
    {
        bool picked = false;
        // The callback has to be in place before the click on Command1[3] below: the search is
        // modal, so that click does not return until the search is gone.
        testing::whenModal<frmSearchRecievable>([&](frmSearchRecievable *s) {
            testing::click(s->txtSearch[0]);
            testing::type(s->txtSearch[0], lastName);
            testing::click(s->Command1);
            const int row = RowOf(s->MSHFlexList, idNum);
            QVERIFY(row > 0);
            // Double-clicks the admission number cell. The result is carried out in picked,
            // because a QVERIFY inside the lambda leaves only the lambda.
            picked = testing::doubleClick(s->MSHFlexList->viewport(), CellCentre(s->MSHFlexList, row, 2));
            // A refused pick leaves the search open, as pick() shows for an invoiced account.
            // Hiding it here ends the modal search so that the click on Command1[3] can return.
            if (s->isVisible())
                s->hide();
        });
        testing::click(w->Command1[3]);
        // Also fails when the search never appeared or the row was not found, since picked is then
        // still false.
        QVERIFY(picked);
    }

    // at() throws for a name that was never registered, where operator[] would insert a null
    // action and then dereference it.
    bool enabled(const char *name) { return m_commands.at(QString::fromLatin1(name))->isEnabled(); }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // A fixed server clock keeps results independent of the day the test runs. Noon on 16
        // December 2026 lies after every date seeded below.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        components::KeyPressHelper = components::CreateComponentAs<components::KeyPress>(QStringLiteral("Vintreq.KeyPress"));
        QVERIFY(components::KeyPressHelper);
        // The commands are registered as plain actions, so the tests can see which of them the
        // search enables or disables without building the real menus.
        for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"}) {
            auto *a = new QAction(QString::fromLatin1(name), this);
            m_commands[QString::fromLatin1(name)] = a;
            core::RegisterMainCommand(QString::fromLatin1(name), a);
        }
        // Must come before the first open(), which finds the window by its registered name.
        receivables::RegisterReceivableWindows();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1280, 800);
        // Tells core which area windows open in; afterwards the receivable window's parentWidget()
        // is its MDI sub-window.
        core::SetMainWindow(m_main.get(), m_area);
        m_main->show();

        // Codes that are already in the table are left as they are, so the seed does not fail on a
        // duplicate.
        Admin(QStringLiteral("INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder) VALUES "
                             "('PH', false, 1), ('MS', false, 2), ('OX', false, 3), ('LB', true, 4) "
                             "ON CONFLICT DO NOTHING"));
        // Two rows carry special cases: RV03 has no birth date, which must show as an empty box,
        // and RV05's last name really begins with a percent sign, which badInput searches for.
        Admin(QStringLiteral(
            "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype) VALUES "
            "('RV01', 'RVBILLED', 'BABY BOY', 'CRUZ', 'M', '2026-11-01 05:00', 'AB+'),"
            "('RV02', 'RVCASH', 'BABY GIRL', 'LIM', 'F', '2026-11-02 05:00', NULL),"
            "('RV03', 'RVPLAIN', 'BABY BOY', 'GO', 'M', NULL, NULL),"
            "('RV04', 'RVINVOICED', 'BABY GIRL', 'SY', 'F', '2026-11-04 05:00', NULL),"
            "('RV05', '%RVPCT', 'BABY', 'X', 'M', NULL, NULL),"
            "('RV06', 'RVOPEN', 'BABY', 'Y', 'M', NULL, NULL)"));
        // Each row is one case. RV-1 is billed but not invoiced, RV-4 is both, and RV-2 is
        // discharged but not billed. RV-3 has its own hospital number as account, while RV-1 has
        // none at all. RV-6 is neither discharged nor billed and must stay out of the list. RV-7
        // is an earlier stay of RV-1's patient, which tests the order within one name.
        Admin(QStringLiteral(
            "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, invoicedate, roomid, "
            "accountnum, stationid) VALUES "
            "('RV-1', 'RV01', '2026-11-01 06:00', '2026-11-09 10:00', '2026-11-09 08:30', NULL, 'NICU-1', NULL, 'DRA'),"
            "('RV-2', 'RV02', '2026-11-02 06:00', '2026-11-10 10:00', NULL, NULL, 'NUR-1', 'ACME', 'DRA'),"
            "('RV-3', 'RV03', '2026-11-03 06:00', '2026-11-11 10:00', NULL, NULL, 'NUR-1', 'RV03', 'DRA'),"
            "('RV-4', 'RV04', '2026-11-04 06:00', '2026-11-12 10:00', '2026-11-12 08:00', '2026-11-20 09:00', "
            "'NUR-1', NULL, 'DRA'),"
            "('RV-5', 'RV05', '2026-11-05 06:00', '2026-11-13 10:00', NULL, NULL, 'NUR-1', NULL, 'DRA'),"
            "('RV-6', 'RV06', '2026-11-06 06:00', NULL, NULL, NULL, 'NUR-1', NULL, 'DRA'),"
            "('RV-7', 'RV01', '2026-10-01 06:00', '2026-10-05 10:00', NULL, NULL, 'NUR-1', NULL, 'DRA')"));
        // A false okeydrav puts an admission on cash basis. RV-1 is false as well as billed, to
        // show that the billed colour wins; RV-7 has no row here and must keep the plain colour.
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, dietid) VALUES "
                             "('RV-1', false, 'BM'), ('RV-2', false, NULL), ('RV-3', true, NULL), ('RV-4', true, NULL)"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis) VALUES "
                             "('RV-1', 'PRETERM, 35 WEEKS')"));
        // An out-patient record of the patient RV02, whose name loadOtherPatients expects to come
        // from tbmaster.
        Admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, dcrdate, billingdate, "
                             "stationid) VALUES ('RV-8B', 'RV02', '2026-12-01 09:00', '2026-12-01 11:00', "
                             "'2026-12-01 10:30', 'DRA')"));
    }

    void init()
    {
        // A pick writes these globals, so without the reset a patient from one test would look
        // like the patient list's selection to the next.
        core::CurrentIDNum.clear();
        core::CurrentHospitalNumber.clear();
        // Closing the receivable window disables the commands, so they are enabled again for each
        // test.
        for (auto &[name, action] : m_commands)
            action->setEnabled(true);
    }

    // Runs after failed tests too. A window left behind would otherwise be handed to the next test
    // by open(), with its old contents.
    void cleanup() { QVERIFY(receivabletest::CloseWindowAndDialogs()); }

    // The fresh window, its road and a second opening.
    void freshWindow()
    {
        QVERIFY(core::IsWindowAvailable(QStringLiteral("frmRecievable")));
        // Stale values are planted here so that the checks for empty texts further down prove that
        // opening the window clears them.
        core::ReceivableIDNum = QStringLiteral("OLD");
        core::ReceivableCompany = QStringLiteral("OLD");
        frmRecievable *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Receivable Update"));
        QVERIFY(w->parentWidget()->isMaximized());
        // One heading row and one entry row. The line number in column 0 has a leading space,
        // which the comparison below includes.
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->Cols(), 19);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral(" 1"));
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
        QVERIFY(w->txtEntry->isVisible());
        QVERIFY(!w->Command1[0]->isEnabled());
        QVERIFY(!w->cmdOption[0]->isEnabled());
        QVERIFY(!w->cmdOption[1]->isEnabled());
        QVERIFY(core::ReceivableIDNum.isEmpty());
        QVERIFY(core::ReceivableCompany.isEmpty());

        // The expected codes come from the database function itself, in its order, so the check
        // does not depend on which codes the database already held. ListItem counts from 1, but
        // its text columns count from 0.
        core::Recordset codes = TestDatabase::admin().Open(QStringLiteral("SELECT revenueid FROM station.sp_nur_chargingcodes()"));
        QStringList expected;
        for (; !codes.EOF_(); codes.MoveNext())
            expected << codes.text(QStringLiteral("revenueid"));
        QStringList listed;
        for (int i = 1; i <= w->lvwDepartments->ListItemCount(); ++i)
            listed << w->lvwDepartments->ListItem(i)->text(0);
        QCOMPARE(listed, expected);
        // Without this check two empty lists would compare equal and the test would prove nothing.
        QVERIFY(!listed.isEmpty());

        // A second opening brings the same window forward.
        m_area->activatePreviousSubWindow();
        QCOMPARE(open(), w);
        QCOMPARE(m_area->activeSubWindow()->widget(), static_cast<QWidget *>(w));
        // Activating the window is not enough; a second sub-window in the area would mean that the
        // registry had built another one.
        QCOMPARE(m_area->subWindowList().size(), 1);

        // Digits only in the quantity and amount; letters in capitals, three at most, in the department.
        testing::type(w->txtEntry, QStringLiteral("phxy"));
        // Of the four letters typed the fourth is dropped and the rest become capitals.
        QCOMPARE(w->txtEntry->text(), QStringLiteral("PHX"));
        // With a line in the grid the close box asks Exit's question; No keeps the window.
        w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("PH"));
        {
            MessageRecorder asked;
            asked.answer(core::vbNo);
            w->parentWidget()->close();
            // Had the close box scheduled the window for deletion in spite of the No, this would
            // carry it out, and the ReceivableWindow() check would then notice.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(asked.texts(), QStringList{QStringLiteral("Are you sure you want to leave Receivable Entry?")});
            QCOMPARE(receivables::ReceivableWindow(), w);
        }
        close(w);
    }

    // The box over a department code is drawn one row up once the grid has more than 9 rows; F3 blanks row 1.
    void boxPlacementAndF3()
    {
        frmRecievable *w = open();
        ui::FlexGrid *g = w->mshflexEntry;
        g->setRows(11);
        for (int r = 1; r < 11; ++r)
            g->setTextMatrix(r, 0, QStringLiteral(" %1").arg(r));
        // The arguments are column and row. Row 10 of an 11-row grid is past the limit, so the box
        // is expected at the top of row 9.
        w->Editor()->PutTextBox(1, 10);
        const QPoint origin = g->mapTo(w->txtEntry->parentWidget(), QPoint(0, 0));
        // RowPos and the offset of 25 are in twips and are converted together by Px. The grid's
        // origin is first mapped into the parent of the box, because y() is relative to that
        // parent.
        QCOMPARE(w->txtEntry->y(), origin.y() + core::Px(g->RowPos(9) + 25));
        g->setRows(2);
        g->setTextMatrix(1, 1, QStringLiteral("PH"));
        g->setCell(1, 1);
        // F3 is sent to the entry box, not to the grid, and clears the line number in column 0
        // together with the code.
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(g->TextMatrix(1, 0), QString());
        QCOMPARE(g->TextMatrix(1, 1), QString());
        close(w);
    }

    // The search boxes: one criterion, capitals, no digits in the last name, the values bound as typed.
    void searchBoxes()
    {
        // The search is shown directly and not modally here, so the test can go on step by step
        // without a callback.
        frmSearchRecievable s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(!s.Command1->isEnabled());
        testing::click(s.txtSearch[0]);
        // The digit and the quote are dropped and the letter is raised, which leaves a single A.
        testing::type(s.txtSearch[0], QStringLiteral("5a'"));
        QCOMPARE(s.txtSearch[0]->text(), QStringLiteral("A"));
        QVERIFY(s.Command1->isEnabled());
        testing::click(s.txtSearch[1]);
        QCOMPARE(s.txtSearch[0]->text(), QString());
        testing::type(s.txtSearch[1], QStringLiteral("12'34"));
        QCOMPARE(s.txtSearch[1]->text(), QStringLiteral("1234"));

        // The replaced function writes its arguments to this table. It is granted to everyone
        // because the function runs under the role of the connection that searches, and emptied so
        // that rows from an earlier run are not counted.
        Admin(QStringLiteral("CREATE TABLE IF NOT EXISTS public.rv_calls (args text[])"));
        Admin(QStringLiteral("GRANT ALL ON public.rv_calls TO PUBLIC"));
        Admin(QStringLiteral("DELETE FROM public.rv_calls"));
        {
            // The replacement logs its four arguments and returns no rows. It lasts only for this
            // block, so later tests search with the real function.
            testing::ReplacedFunction logged(
                QStringLiteral("station.sp_get_recievable_nupatient(text,text,text,text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_get_recievable_nupatient(p_type text, p_lastname text, "
                               "p_hospnum text, p_idnum text) RETURNS TABLE (\"Hospital #\" text, \"Admission #\" text, \"Patient Name\" text, "
                               "\"Admission Date\" timestamp, \"Discharged Date\" timestamp, \"Billing Date\" timestamp, "
                               "cashbasis integer) LANGUAGE plpgsql AS $f$ BEGIN "
                               "INSERT INTO public.rv_calls VALUES (ARRAY[p_type, p_lastname, p_hospnum, p_idnum]); RETURN; END $f$"));
            testing::click(s.Command1);
        }
        core::Recordset calls = TestDatabase::admin().Open(QStringLiteral("SELECT array_to_string(args, '|') AS a FROM public.rv_calls"));
        // One click must make one call, no more.
        QCOMPARE(calls.RecordCount(), 1);
        // The leading A is p_type and not the letter typed earlier, which was cleared when the
        // second box was clicked. array_to_string skips nulls, so the empty places between the
        // bars also prove that unused criteria are sent as empty texts: with nulls the result
        // would be A|1234.
        QCOMPARE(calls.text(QStringLiteral("a")), QStringLiteral("A||1234|"));
        QCOMPARE(core::PatientTypeCode, QStringLiteral("I"));
        // Nothing found: an empty, disabled list and no message.
        QCOMPARE(s.MSHFlexList->Rows(), 2);
        QVERIFY(!s.MSHFlexList->isEnabled());

        // Deleting the last character disables Search.
        testing::click(s.txtSearch[1]);
        QTest::keyClick(s.txtSearch[1], Qt::Key_End);
        // Four strokes, one for each character of 1234; the button must go off when the box
        // becomes empty.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(s.txtSearch[1], Qt::Key_Backspace);
        QVERIFY(!s.Command1->isEnabled());
    }

    // The list: discharged and billed admissions only, by name, newest first; billed blue, cash basis red.
    void listAndColours()
    {
        frmSearchRecievable s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        MessageRecorder messages;
        testing::click(s.txtSearch[0]);
        testing::type(s.txtSearch[0], QStringLiteral("rv"));
        // Return in the box must search just as the button does.
        QTest::keyClick(s.txtSearch[0], Qt::Key_Return);
        QCOMPARE(messages.count(), 0);
        // The names sort as RVBILLED, RVCASH, RVINVOICED, RVPLAIN, and of the two RVBILLED stays
        // November comes before October. RV-5 is absent because its name does not start with RV,
        // and RV-6 because it is still open.
        QCOMPARE(Column(s.MSHFlexList, 2), (QStringList{QStringLiteral("RV-1"), QStringLiteral("RV-7"),
                                                          QStringLiteral("RV-2"), QStringLiteral("RV-4"),
                                                          QStringLiteral("RV-3")}));
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 3), QStringLiteral("RVBILLED, BABY BOY CRUZ"));
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 4), QStringLiteral("11/01/2026 06:00:00 AM"));
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 5), QStringLiteral("11/09/2026 10:00:00 AM"));
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 6), QStringLiteral("11/09/2026 08:30:00 AM"));
        QCOMPARE(s.MSHFlexList->TextMatrix(RowOf(s.MSHFlexList, QStringLiteral("RV-2")), 6), QString());
        QVERIFY(s.MSHFlexList->isEnabled());
        QVERIFY(s.ProgressBar1->isHidden());
        struct Expect {
            const char *idNum;
            QColor colour;
        };
        const QColor plain = s.palette().color(QPalette::WindowText);
        const Expect table[] = {
            {"RV-1", kBlue},   // billed (and on cash basis): blue
            {"RV-4", kBlue},   // billed and invoiced
            {"RV-2", kRed},    // not billed, on cash basis
            {"RV-3", plain},   // not billed, on account
            {"RV-7", plain},   // no tbpatient2 row
        };
        for (const Expect &e : table) {
            const int row = RowOf(s.MSHFlexList, QString::fromLatin1(e.idNum));
            // The colour belongs to the whole row, so columns 1 to 6 are all checked.
            for (int c = 1; c <= 6; ++c)
                QCOMPARE(s.MSHFlexList->CellForeColor(row, c), e.colour);
        }

        // By hospital number and by admission number, exactly.
        testing::click(s.txtSearch[1]);
        // RV0 begins every seeded hospital number, so a prefix match would list patients here; an
        // empty list proves an exact match.
        testing::type(s.txtSearch[1], QStringLiteral("RV0"));
        testing::click(s.Command1);
        QCOMPARE(s.MSHFlexList->Rows(), 2);
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 2), QString());
        testing::click(s.txtSearch[2]);
        QCOMPARE(s.txtSearch[1]->text(), QString());
        testing::type(s.txtSearch[2], QStringLiteral("RV-3"));
        testing::click(s.Command1);
        QCOMPARE(Column(s.MSHFlexList, 2), QStringList{QStringLiteral("RV-3")});
    }

    // Bad input: wildcard characters are plain, a long name finds nothing without an error.
    void badInput()
    {
        frmSearchRecievable s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        MessageRecorder messages;
        testing::click(s.txtSearch[0]);
        // As a wildcard this would match every name. Only RV-5 may be found, whose name contains
        // the character itself.
        testing::type(s.txtSearch[0], QStringLiteral("%"));
        testing::click(s.Command1);
        QCOMPARE(Column(s.MSHFlexList, 2), QStringList{QStringLiteral("RV-5")});
        // "_" is no single-character wildcard either.
        s.txtSearch[0]->setText(QStringLiteral("R_"));
        testing::click(s.Command1);
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 2), QString());
        // A pasted long text (typing 2 000 keys would only slow the test).
        s.txtSearch[0]->setText(QString(2000, QLatin1Char('R')));
        testing::click(s.Command1);
        QCOMPARE(s.MSHFlexList->Rows(), 2);
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 2), QString());
        // setText does not go through key presses, so the long value reaches the search without
        // the filtering that typed keys get.
        s.txtSearch[2]->setText(QString(2000, QLatin1Char('9')));
        testing::click(s.Command1);
        QCOMPARE(s.MSHFlexList->TextMatrix(1, 2), QString());
        QCOMPARE(messages.count(), 0);
    }

    // The pick: an invoiced account is refused; an own account is "PERSONAL"; three menus enabled.
    void pick()
    {
        frmSearchRecievable s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        testing::click(s.txtSearch[0]);
        testing::type(s.txtSearch[0], QStringLiteral("RV"));
        testing::click(s.Command1);

        MessageRecorder messages;
        const int invoiced = RowOf(s.MSHFlexList, QStringLiteral("RV-4"));
        // Clicks the name column, while searchAndPick clicks the admission number; both cells pick
        // the row.
        testing::doubleClick(s.MSHFlexList->viewport(), CellCentre(s.MSHFlexList, invoiced, 3));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n "
                                            "Please contact Accounts Receivable Section.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // A refusal must leave no trace: the receivable globals stay empty and the search stays
        // open for another choice.
        QVERIFY(core::ReceivableHospitalNumber.isEmpty());
        QVERIFY(core::ReceivableIDNum.isEmpty());
        QVERIFY(s.isVisible());

        messages.clear();
        // All commands are switched off first, so the ones found enabled later were enabled by the
        // pick. mnuInfo must stay off.
        for (auto &[name, action] : m_commands)
            action->setEnabled(false);
        const int own = RowOf(s.MSHFlexList, QStringLiteral("RV-1"));
        // The keyboard way to pick: set the current row, give the list the focus and press Return.
        s.MSHFlexList->setCell(own, 1);
        s.MSHFlexList->setFocus();
        QTest::keyClick(s.MSHFlexList, Qt::Key_Return);
        QCOMPARE(messages.count(), 0);
        QVERIFY(!s.isVisible());
        QCOMPARE(core::ReceivableHospitalNumber, QStringLiteral("RV01"));
        QCOMPARE(core::ReceivableIDNum, QStringLiteral("RV-1"));
        QCOMPARE(core::CurrentHospitalNumber, QStringLiteral("RV01"));
        QCOMPARE(core::CurrentIDNum, QStringLiteral("RV-1"));
        // RV-1 has no account number, so its hospital number RV01 takes that place; an account
        // equal to the hospital number is then the patient's own and gives PERSONAL.
        QCOMPARE(core::CurrentAccountNumber, QStringLiteral("RV01"));
        QCOMPARE(core::ReceivableCompany, QStringLiteral("PERSONAL"));
        QCOMPARE(core::CurrentPatientName, QStringLiteral("RVBILLED, BABY BOY CRUZ"));
        QCOMPARE(core::CurrentRoomID, QStringLiteral("NICU-1"));
        QCOMPARE(core::SelectedPatientRow, own);
        QVERIFY(enabled("mnuLedger") && enabled("mnuRS") && enabled("mnuCrib"));
        QVERIFY(!enabled("mnuInfo"));

        // Another company's account keeps its company.
        s.show();
        // The list still holds the rows of the first search after being shown again, so no new
        // search is needed. RV-2's account differs from its hospital number RV02, so a company
        // name is expected instead of PERSONAL.
        s.MSHFlexList->setCell(RowOf(s.MSHFlexList, QStringLiteral("RV-2")), 1);
        s.MSHFlexList->setFocus();
        QTest::keyClick(s.MSHFlexList, Qt::Key_Return);
        QCOMPARE(core::CurrentAccountNumber, QStringLiteral("ACME"));
        QCOMPARE(core::ReceivableCompany, QStringLiteral("ACME CORPORATION"));
    }

    // Search Patient loads the picked in-patient; closing gives the patient list its patient back.
    void loadInPatientAndClose()
    {
        // These stand for the patient selected in the patient list. They must be set before open()
        // and the pick, which overwrites the same globals.
        core::CurrentIDNum = QStringLiteral("A-1");
        core::CurrentHospitalNumber = QStringLiteral("H001");
        core::CurrentPatientName = QStringLiteral("DELA PAZ, BABY BOY LUNA");
        core::CurrentAccountNumber = QStringLiteral("H001");
        frmRecievable *w = open();
        searchAndPick(w, QStringLiteral("RVBILLED"), QStringLiteral("RV-1"));
        QCOMPARE(w->txtPatient->text(), QStringLiteral("RVBILLED, BABY BOY CRUZ"));
        QCOMPARE(w->txtId->text(), QStringLiteral("RV-1"));
        QCOMPARE(w->txtPno->text(), QStringLiteral("RV01"));
        QCOMPARE(w->txtRoom->text(), QStringLiteral("NICU-1"));
        QCOMPARE(w->txtDateAdmitted->text(), QStringLiteral("11/01/2026 06:00:00 AM"));
        QCOMPARE(w->txtDateDischarged->text(), QStringLiteral("11/09/2026 10:00:00 AM"));
        QCOMPARE(w->txtDiagnosis->text(), QStringLiteral("PRETERM, 35 WEEKS"));
        // The diet is stored as the code BM and shown by its description.
        QCOMPARE(w->txtAdiet->text(), QStringLiteral("BREAST MILK ON DEMAND"));
        QCOMPARE(w->txtBloodType->text(), QStringLiteral("AB+"));
        QVERIFY(!w->txtDob->text().isEmpty());
        QCOMPARE(w->PatientKind, QStringLiteral("I"));
        QCOMPARE(core::CurrentRoomClassID, QStringLiteral("A"));
        QVERIFY(w->Command1[0]->isEnabled());
        // The search component is shared, and loading the receivable patient has moved it to RV-1.
        // That is why closing must reload it and not merely restore the globals.
        QCOMPARE(components::PatientSearch->Admission().IDNum, QStringLiteral("RV-1"));

        close(w);
        QCOMPARE(core::CurrentIDNum, QStringLiteral("A-1"));
        QCOMPARE(core::CurrentHospitalNumber, QStringLiteral("H001"));
        QCOMPARE(core::CurrentPatientName, QStringLiteral("DELA PAZ, BABY BOY LUNA"));
        QCOMPARE(core::CurrentAccountNumber, QStringLiteral("H001"));
        // Proves that the component itself was loaded again with A-1, which the globals alone
        // would not show.
        QCOMPARE(components::PatientSearch->Admission().IDNum, QStringLiteral("A-1"));
        // The search went with the window and disabled the patient menus.
        for (const char *n : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
            QVERIFY2(!enabled(n), n);
    }

    // A birth date of 0, an out-patient record, an admission that does not load; no patient in the list.
    void loadOtherPatients()
    {
        frmRecievable *w = open();
        searchAndPick(w, QStringLiteral("RVPLAIN"), QStringLiteral("RV-3"));
        QCOMPARE(w->txtPatient->text(), QStringLiteral("RVPLAIN, BABY BOY GO"));
        QCOMPARE(w->txtDob->text(), QString());
        QCOMPARE(w->txtAdiet->text(), QString());

        // The out-patient option is hidden: the record is loaded as the search would hand it over.
        core::ReceivableIDNum = QStringLiteral("RV-8B");
        core::ReceivableHospitalNumber = QStringLiteral("RV02");
        // LoadPatient takes the admission from the two globals set just above, so they have to be
        // filled before the call.
        w->LoadPatient();
        QCOMPARE(w->PatientKind, QStringLiteral("O"));
        QCOMPARE(w->txtRoom->text(), QStringLiteral("ER/OPD"));
        QCOMPARE(w->txtId->text(), QStringLiteral("RV-8B"));
        QCOMPARE(w->txtPatient->text(), QStringLiteral("RVCASH, BABY GIRL LIM"));
        QCOMPARE(w->txtDateAdmitted->text(), QStringLiteral("12/01/2026 09:00:00 AM"));
        QCOMPARE(core::CurrentRoomClassID, QStringLiteral("A"));
        // An out-patient has no room: the box shows ER/OPD, while the global holds the shorter
        // OPD.
        QCOMPARE(core::CurrentRoomID, QStringLiteral("OPD"));
        QCOMPARE(w->txtAdiet->text(), QString());
        QCOMPARE(w->txtBloodType->text(), QString());

        // An admission the component cannot load, as a pick refused with "No Records Found." leaves it.
        close(w);
        // A new window is opened so that empty boxes mean nothing was loaded, and not that an
        // earlier patient was cleared.
        w = open();
        testing::whenModal<frmSearchRecievable>([](frmSearchRecievable *s) {
            core::ReceivableIDNum = QStringLiteral("RV-NONE");
            core::ReceivableHospitalNumber = QStringLiteral("RV09");
            // Leaves the search by its other button, so no pick replaces the admission number
            // planted above, for which no row was seeded.
            testing::click(s->Command2);
        });
        testing::click(w->Command1[3]);
        QCOMPARE(w->txtId->text(), QString());
        QCOMPARE(w->txtPatient->text(), QString());
        QVERIFY(!w->Command1[0]->isEnabled());

        // With no admission selected in the patient list nothing is reloaded on closing.
        searchAndPick(w, QStringLiteral("RVCASH"), QStringLiteral("RV-2"));
        close(w);
        // init() emptied the current admission before the window opened, so there is nothing to go
        // back to and the component stays on the last patient loaded.
        QCOMPARE(components::PatientSearch->Admission().IDNum, QStringLiteral("RV-2"));
    }
};

namespace receivabletest {
// The entry box's Enter steps (receivable_entry.cpp), the posting
// (receivable_posting.cpp) and the list with its reprint and revocation
// (receivable_list.cpp), run after these.
int RunReceivableEntryTests(int argc, char **argv);
int RunReceivablePostingTests(int argc, char **argv);
int RunReceivableListTests(int argc, char **argv);
} // namespace receivabletest

int main(int argc, char *argv[])
{
    // Has to exist before the first widget is created, and is shared by all four test runs.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = 0;
    {
        // The block destroys this test object, with its main window and actions, before the entry
        // tests start.
        tst_receivable window;
        failed += QTest::qExec(&window, argc, argv);
    }
    // The groups run one after another whether or not an earlier one failed. Their failure counts
    // are added, so the exit code is 0 when everything passed.
    failed += receivabletest::RunReceivableEntryTests(argc, argv);
    failed += receivabletest::RunReceivablePostingTests(argc, argv);
    failed += receivabletest::RunReceivableListTests(argc, argv);
    return failed;
}

#include "tst_receivable.moc"
