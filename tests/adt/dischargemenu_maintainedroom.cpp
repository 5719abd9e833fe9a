// The maintained-room windows against the real server: the header and the
// room of the selected admission, the change with the component's room form,
// station and whole rate (every argument the procedure receives), the look-up
// on Enter, on leaving the box for Save and through the search button, the
// refused room, Exit, and the revoke with its question, its row and the menu.

#include "AdtTestTools.h"
#include "adt/frmCancelMaintainedRoom.h"
#include "adt/frmMaintainedRoom.h"
#include "chart/ChartTestTools.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "SweepAudit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using adt::frmCancelMaintainedRoom;
using adt::frmMaintainedRoom;
using testing::MessageRecorder;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

// The one admission these tests use. Its id is also written out literally in the SQL of the
// set-up, of init and of several tests, and as the first field of each expected call, so a new
// value has to be changed in those places too.
const QString kId = QStringLiteral("MR-1");
const QString kUpdated = QStringLiteral("Maintained Room Successfully Updated.");
const QString kRevokeQuestion = QStringLiteral("Are you sure you want to revoke this maintained Room?");
const QString kRevoked = QStringLiteral("Maintained room successfully revoked.");
// PostgreSQL tells functions apart by name and argument types. These six types must match the
// parameter list in RecordedChange, or CREATE OR REPLACE would add a second overload beside the
// real procedure instead of taking its place.
const char *const kChangeSignature = "station.sp_nurse_change_maintained_room(text, text, text, numeric, text, text)";

// The admission's maintained room: room, station, rate, status, closed and changed by.
QString maintainedRoom()
{
    // concat_ws leaves out nulls, so the nullable columns become '-' to keep every field at its
    // place. The cast fixes the rate at two decimals: 1001 reads as 1001.00. The highest id wins,
    // so the newest row is the one returned.
    return one(QStringLiteral("SELECT concat_ws('|', roomid, coalesce(stationid, '-'), roomrate::numeric(18,2), "
                              "recordstatus, coalesce(closedby, '-'), coalesce(changedby, '-')) "
                              "FROM station.tbnursemaintainedroom WHERE idnum = ? ORDER BY id DESC LIMIT 1"),
               {kId});
}

// The change procedure replaced by one that records its six arguments.
class RecordedChange {
public:
    // The body only inserts into public.mr_calls, which initTestCase must have created. The rate
    // is written without a cast, so an unrounded 1500.5 would show up as such. A null argument
    // would drop out of the joined text and make the comparison fail. While this object lives, the
    // maintained room itself is not changed by the procedure.
    RecordedChange()
        : m_replaced(QString::fromLatin1(kChangeSignature),
                     QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_change_maintained_room(p_idnum text, "
                                    "p_roomid text, p_stationid text, p_roomrate numeric, p_userid text, p_oldroomid "
                                    "text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.mr_calls "
                                    "(args) VALUES (concat_ws('|', p_idnum, p_roomid, p_stationid, p_roomrate, "
                                    "p_userid, p_oldroomid)); END $$"))
    {
        // The table is an ordinary one and keeps its rows between tests and data rows, so each
        // recorder starts by emptying it.
        admin().Execute(QStringLiteral("DELETE FROM public.mr_calls"));
    }
    // Returns one string per call, in call order. Comparing the whole list with a one-element list
    // therefore also proves that Save called the procedure exactly once.
    QStringList calls() const
    {
        QStringList rows;
        for (core::Recordset rs = admin().Open(QStringLiteral("SELECT args FROM public.mr_calls ORDER BY id"));
             !rs.EOF_(); rs.MoveNext())
            rows << rs.Fields(0).text();
        return rows;
    }

private:
    // Held as a member so that the replacement lasts as long as the recorder. Tests that need the
    // real procedure, such as changeIsStored, simply declare no recorder.
    testing::ReplacedFunction m_replaced;
};

// Opens the window the way the menu does.
template <typename Window>
bool inWindow(const QString &opener, const std::function<void(Window *)> &body)
{
    // The opener is captured by copy, while the body may use the caller's locals by reference. A
    // failing QVERIFY or QCOMPARE inside the body returns from that lambda only, not from the
    // test, which is why many tests carry a flag out of the window and check it afterwards.
    return inModal<Window>([opener] { core::OpenWindow(opener); }, body);
}

// The name given to OpenWindow and the template type have to denote the same window, as nothing at
// compile time ties the string to the class.
bool inChange(const std::function<void(frmMaintainedRoom *)> &body)
{
    return inWindow<frmMaintainedRoom>(QStringLiteral("frmMaintainedRoom"), body);
}

bool inRevoke(const std::function<void(frmCancelMaintainedRoom *)> &body)
{
    return inWindow<frmCancelMaintainedRoom>(QStringLiteral("frmCancelMaintainedRoom"), body);
}

} // namespace

// Qt Test runs these slots in the order declared, with init before every test and every data row,
// and a _data slot supplying the rows of the test it is named after. What the tests share is the
// single maintained-room row, the current patient in core, the room chooser and the menu action;
// init puts all four back, so no test relies on what an earlier one left behind.
class tst_maintainedroom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void bothWindowsShowTheAdmission();
    void changeSendsTheLookedUpRoom_data();
    void changeSendsTheLookedUpRoom();
    void changeIsStored();
    void refusedRoomKeepsTheFocus_data();
    void refusedRoomKeepsTheFocus();
    void searchButtonTakesThePickedRoom();
    void exitWritesNothing();
    void changedMeanwhileElsewhere_data();
    void changedMeanwhileElsewhere();
    void revokeAsksFirst();
    void revokeWithoutAMaintainedRoom();

private:
    // Registered with core by pointer, so the registration must be taken back before this object
    // is destroyed; cleanupTestCase does that.
    QAction m_menu;
};

void tst_maintainedroom::initTestCase()
{
    // A failure here makes Qt Test skip all the tests, since none of them can work without the
    // session.
    QVERIFY(setUpAdtSession());
    addRoomsOfTwoStations();
    // The admission's own room is NUR-1 while its maintained room, added in init, is 305, so a
    // window that showed the admission's room would be noticed. The afternoon time with seconds,
    // 14:05:09, exercises the 12-hour header text 02:05:09 PM.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, "
                                   "birthdate) VALUES ('MRH1', 'DIZON', 'BABY BOY', 'CRUZ', 'M', '2024-05-01')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "stationid) VALUES ('MR-1', 'MRH1', '2024-05-01 14:05:09', 'NUR-1', 'MRH1', 'DRA')"));
    // The table may already exist from an earlier run; its old rows do no harm because each
    // RecordedChange clears them.
    admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.mr_calls (id serial PRIMARY KEY, args text)"));
    // A PostgreSQL function runs with its caller's rights unless declared otherwise, so the
    // nurse's role needs the table and also the sequence from which the serial id draws its next
    // value.
    admin().Execute(QStringLiteral("GRANT ALL ON public.mr_calls, public.mr_calls_id_seq TO nurse_station"));
    // The main window's menu, as the patient list enables it for the selected admission.
    m_menu.setObjectName(QStringLiteral("mnuMaintained"));
    core::RegisterMainCommand(QStringLiteral("mnuMaintained"), &m_menu);
}

void tst_maintainedroom::init()
{
    // Deleting before inserting leaves exactly one row, whatever the previous test changed or
    // revoked. The status is not given and comes from the table itself; exitWritesNothing reads it
    // back as 'A'.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursemaintainedroom WHERE idnum = 'MR-1'"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid, stationid, roomrate) "
                                   "VALUES ('MR-1', '305', 'PED', 1001)"));
    // The patient list's selection.
    core::CurrentIDNum = kId;
    core::CurrentPatientName = QStringLiteral("DIZON, BABY BOY CRUZ");
    // If this check fails, Qt Test does not run the test that follows, so no window is opened
    // without a valid admission.
    QVERIFY(components::PatientSearch->ValidateAdmission(kId));
    // A successful revoke disables the menu. Without this line revokeWithoutAMaintainedRoom, which
    // runs after revokeAsksFirst, would find it disabled already.
    m_menu.setEnabled(true);
    // The chooser set by searchButtonTakesThePickedRoom refers to that test's locals, which are
    // gone once it ends, so it must not stay installed.
    components::clsPatientSearch::SetRoomChooser({});
}

void tst_maintainedroom::cleanupTestCase()
{
    components::clsPatientSearch::SetRoomChooser({});
    // The action dies with the test object, and core would otherwise keep a pointer to it.
    core::RegisterMainCommand(QStringLiteral("mnuMaintained"), nullptr);
}

void tst_maintainedroom::bothWindowsShowTheAdmission()
{
    MessageRecorder messages;
    QStringList findings;
    // Takes the common base class of both windows, so that the same four header boxes are compared
    // with the same expected values in each.
    const auto header = [](adt::MaintainedRoomWindow *w) {
        return QStringList{w->txtPatientName->text(), w->txtAdmDate->text(), w->txtHospNum->text(),
                           w->txtAdmNum->text()};
    };
    const QStringList expected{QStringLiteral("DIZON, BABY BOY CRUZ"), QStringLiteral("05/01/2024 02:05:09 PM"),
                               QStringLiteral("MRH1"), kId};
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Change Maintained Room"));
        QCOMPARE(header(w), expected);
        QCOMPARE(w->txtRoom->text() + '|' + w->txtStation->text(), QStringLiteral("305|PEDIATRIC WARD"));
        QCOMPARE(QApplication::focusWidget(), w->txtRoom);
        // The tab order: room box, search button, Save, Exit.
        QStringList order;
        // The focus chain also holds widgets that are hidden or do not take the Tab key. The inner
        // loop steps at least once and goes on until it reaches a visible Tab stop, so the list
        // holds what the nurse would meet when pressing Tab.
        QWidget *at = w->txtRoom;
        for (int i = 0; i < 4; ++i) {
            order << at->objectName();
            do
                at = at->nextInFocusChain();
            while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible());
        }
        QCOMPARE(order, (QStringList{"txtRoom", "cmdRoom", "cmdOption(0)", "cmdOption(1)"}));
        QCOMPARE(w->cmdOption[0]->text() + '|' + w->cmdOption[1]->text(), QStringLiteral("&Save|&Exit"));
        QVERIFY(w->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // Pictures are saved only when the environment variable names a folder; an ordinary run
        // writes no files.
        if (!qEnvironmentVariableIsEmpty("NURSE_ADT_SCREENS"))
            w->grab().save(qEnvironmentVariable("NURSE_ADT_SCREENS") + QStringLiteral("/change.png"));
        // Findings of both windows are collected and compared with an empty list at the end, so a
        // finding in the first window does not keep the second from being examined.
        for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmMaintainedRoom")))
            findings << f.line();
    }));
    QVERIFY(inRevoke([&](frmCancelMaintainedRoom *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Revoke Maintained Room"));
        QCOMPARE(header(w), expected);
        QCOMPARE(w->txtRoom->text() + '|' + w->txtRate->text() + '|' + w->txtStation->text(),
                 QStringLiteral("305|1001|PEDIATRIC WARD"));
        QCOMPARE(w->cmdOption[0]->text() + '|' + w->cmdOption[1]->text(), QStringLiteral("&Revoke/Cancel|&Exit"));
        if (!qEnvironmentVariableIsEmpty("NURSE_ADT_SCREENS"))
            w->grab().save(qEnvironmentVariable("NURSE_ADT_SCREENS") + QStringLiteral("/revoke.png"));
        for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmCancelMaintainedRoom")))
            findings << f.line();
    }));
    QCOMPARE(findings, QStringList());
    QCOMPARE(messages.texts(), QStringList());
}

void tst_maintainedroom::changeSendsTheLookedUpRoom_data()
{
    // "shown" holds the room and the station's name, "sent" the six recorded arguments: admission,
    // new room, station code, rate, user and old room.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    // A rate halfway between two whole numbers goes to the even one: 1500.5 becomes 1500, while
    // the next row's 1501.5 becomes 1502. Rounding halves upwards would give 1501 here.
    QTest::newRow("412 at 1500.5, looked up as the box is left")
        << "412" << false << "412|PEDIATRIC WARD" << "MR-1|412|PED|1500|N01|305";
    QTest::newRow("icu-2 at 1501.5, looked up by Enter")
        << "icu-2" << true << "ICU-2|NEONATAL ICU" << "MR-1|ICU-2|DRA|1502|N01|305";
    // 40000 is above 32767, the largest signed 16-bit value, so a rate held in such an integer
    // would overflow.
    QTest::newRow("a rate beyond 16 bits") << "ICU-3" << true << "ICU-3|NEONATAL ICU" << "MR-1|ICU-3|DRA|40000|N01|305";
    // With nothing typed the loaded room goes out as both the new and the old room, and saving it
    // is accepted.
    QTest::newRow("the loaded room, looked up by Save itself") << "" << false << "305|PEDIATRIC WARD"
                                                               << "MR-1|305|PED|1001|N01|305";
}

void tst_maintainedroom::changeSendsTheLookedUpRoom()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    RecordedChange change;
    MessageRecorder messages;
    QString seen;
    bool closed = false;
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        if (!typed.isEmpty()) {
            // Selecting the text first makes the typed room replace the loaded 305 instead of
            // being added to it.
            w->txtRoom->selectAll();
            testing::type(w->txtRoom, typed);
            if (enter)
                QTest::keyClick(w->txtRoom, Qt::Key_Return);
        }
        // The boxes are read at the moment the window accepts, which shows what the look-up left
        // in them. The handler writes through a pointer to a local of the test, which outlives the
        // window.
        QObject::connect(w, &QDialog::accepted, w,
                         [w, out = &seen] { *out = w->txtRoom->text() + '|' + w->txtStation->text(); });
        testing::click(w->cmdOption[0]);
        closed = !w->isVisible();
    }));
    QVERIFY(closed);
    QCOMPARE(seen, shown);
    QCOMPARE(change.calls(), QStringList{sent});
    QCOMPARE(messages.texts(), QStringList{kUpdated});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().style, int(core::vbOKOnly));
}

void tst_maintainedroom::changeIsStored()
{
    // There is no recorder here, so the change runs through the real procedure. The stored row
    // must carry the rounded rate, 1500.00 for a room at 1500.5, remain active and name N01 as the
    // one who changed it, with nobody in the closing field.
    MessageRecorder messages;
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        w->txtRoom->selectAll();
        testing::type(w->txtRoom, QStringLiteral("412"));
        testing::click(w->cmdOption[0]);
    }));
    QCOMPARE(messages.texts(), QStringList{kUpdated});
    QCOMPARE(maintainedRoom(), QStringLiteral("412|PED|1500.00|A|-|N01"));
    // Calls the rounding directly with both halves. Each parsed value is dereferenced at once,
    // which needs a text that parses.
    QCOMPARE(frmMaintainedRoom::WholeRate(*core::Money::parse(QStringLiteral("1501.5"))), qint64(1502));
    QCOMPARE(frmMaintainedRoom::WholeRate(*core::Money::parse(QStringLiteral("1500.5"))), qint64(1500));
}

void tst_maintainedroom::refusedRoomKeepsTheFocus_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::newRow("unknown room, Enter") << "999" << true;
    QTest::newRow("unknown room, Save") << "999" << false;
    // The quote would end an SQL literal built by joining strings, and the percent sign would act
    // as a wildcard in a LIKE pattern. Taken literally, the text names no room and must be refused
    // like 999.
    QTest::newRow("quote and wildcard, Save") << "41'2%" << false;
}

void tst_maintainedroom::refusedRoomKeepsTheFocus()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    RecordedChange change;
    MessageRecorder messages;
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        // A good look-up first: the kept station and rate must not survive into a refused room.
        QTest::keyClick(w->txtRoom, Qt::Key_Return);
        w->txtRoom->selectAll();
        testing::type(w->txtRoom, typed);
        if (enter)
            QTest::keyClick(w->txtRoom, Qt::Key_Return);
        else
            testing::click(w->cmdOption[0]);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtRoom->text(), typed);
        // The station box keeps the text of the last good look-up even though the room was
        // refused, so a filled station is no sign that the typed room is valid.
        QCOMPARE(w->txtStation->text(), QStringLiteral("PEDIATRIC WARD"));
        QCOMPARE(QApplication::focusWidget(), w->txtRoom);
        // Save once more: still refused, still nothing sent.
        testing::click(w->cmdOption[0]);
        QVERIFY(w->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->txtRoom);
    }));
    QCOMPARE(change.calls(), QStringList());
    // The refusal is silent: only the focus, which stays in the room box, tells the nurse.
    QCOMPARE(messages.texts(), QStringList());
}

void tst_maintainedroom::searchButtonTakesThePickedRoom()
{
    RecordedChange change;
    MessageRecorder messages;
    QStringList offered;
    int pick = -1;
    // Both locals are captured by reference, so the test can change the answer between clicks. The
    // first click returns -1, which abandons the choice, and also fills the offered list from
    // which the second click's index is found.
    components::clsPatientSearch::SetRoomChooser([&](const QStringList &choices) {
        offered = choices;
        return pick;
    });
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        testing::click(w->cmdRoom);  // abandoned
        QCOMPARE(w->txtRoom->text() + '|' + w->txtStation->text(), QStringLiteral("305|PEDIATRIC WARD"));
        // A choice reads room, station name and rate with two decimals. A missing entry would give
        // -1, the same value as abandoning, so it is ruled out before the button is clicked again.
        pick = int(offered.indexOf(QStringLiteral("ICU-2 - NEONATAL ICU - 1501.50")));
        QVERIFY2(pick >= 0, qPrintable(offered.join(QLatin1Char('/'))));
        testing::click(w->cmdRoom);
        QCOMPARE(w->txtRoom->text() + '|' + w->txtStation->text(), QStringLiteral("ICU-2|NEONATAL ICU"));
        testing::click(w->cmdOption[0]);
    }));
    QCOMPARE(change.calls(), QStringList{QStringLiteral("MR-1|ICU-2|DRA|1502|N01|305")});
    QCOMPARE(messages.texts(), QStringList{kUpdated});
}

void tst_maintainedroom::exitWritesNothing()
{
    RecordedChange change;
    MessageRecorder messages;
    QString left;
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        w->txtRoom->selectAll();
        testing::type(w->txtRoom, QStringLiteral("icu-2"));
        // A look-up would have turned the text into ICU-2, as the Enter row of the change test
        // shows, so finding it still in lower case proves that none took place.
        QObject::connect(w, &QDialog::rejected, w, [w, out = &left] { *out = w->txtRoom->text(); });
        testing::click(w->cmdOption[1]);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(left, QStringLiteral("icu-2"));  // leaving for Exit looked nothing up
    QCOMPARE(change.calls(), QStringList());
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(maintainedRoom(), QStringLiteral("305|PED|1001.00|A|-|-"));
}

void tst_maintainedroom::changedMeanwhileElsewhere_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // Each row holds the statement run elsewhere, the message Save must give and the record
    // afterwards. The stored text is exactly what the statement left behind, so the refused Save
    // must not have written 412 over it.
    QTest::newRow("revoked") << "UPDATE station.tbnursemaintainedroom SET recordstatus = 'C' WHERE idnum = 'MR-1'"
                             << "The patient has no maintained room." << "305|PED|1001.00|C|-|-";
    QTest::newRow("changed") << "UPDATE station.tbnursemaintainedroom SET roomid = 'ICU-2' WHERE idnum = 'MR-1'"
                             << "The maintained room is now ICU-2: it was changed at another workstation."
                             << "ICU-2|PED|1001.00|A|-|-";
}

// The real procedure has to be in place here, because the recording one accepts any old room.
void tst_maintainedroom::changedMeanwhileElsewhere()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    MessageRecorder messages;
    bool open = false;
    QVERIFY(inChange([&](frmMaintainedRoom *w) {
        // This must come after the window has loaded 305 and before Save. Done earlier, the window
        // would simply load the new state and there would be no conflict.
        admin().Execute(elsewhere);  // another workstation, while the window is open
        w->txtRoom->selectAll();
        testing::type(w->txtRoom, QStringLiteral("412"));
        testing::click(w->cmdOption[0]);
        open = w->isVisible();
        // Escape does not drop what was typed: Exit leaves.
        QTest::keyClick(w->txtRoom, Qt::Key_Escape);
        QVERIFY(w->isVisible());
    }));
    QVERIFY(open);
    QCOMPARE(messages.texts(), QStringList{message + QStringLiteral("\n\nPlease notify your IT department.")});
    QCOMPARE(maintainedRoom(), stored);
}

void tst_maintainedroom::revokeAsksFirst()
{
    MessageRecorder messages;
    // The No serves the first question only; the second click's question is answered so that the
    // revoke goes through, which gives the message order checked below.
    messages.answer(core::vbNo);
    bool openAfterNo = false;
    QString afterNo;
    QVERIFY(inRevoke([&](frmCancelMaintainedRoom *w) {
        testing::click(w->cmdOption[0]);
        openAfterNo = w->isVisible();
        // Read between the two clicks, because the second one changes the row for good.
        afterNo = maintainedRoom();
        testing::click(w->cmdOption[0]);
        QVERIFY(!w->isVisible());
    }));
    QVERIFY(openAfterNo);
    QCOMPARE(afterNo, QStringLiteral("305|PED|1001.00|A|-|-"));
    QCOMPARE(messages.texts(), (QStringList{kRevokeQuestion, kRevokeQuestion, kRevoked}));
    QCOMPARE(messages.messages().at(0).style, int(core::vbYesNo | core::vbQuestion));
    QCOMPARE(messages.messages().at(0).title, QStringLiteral("Confirmation"));
    QCOMPARE(messages.last().style, int(core::vbOKOnly | core::vbExclamation));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // The row is kept rather than deleted: its status becomes 'C' and N01 stands in the closing
    // field, while the changing field stays empty.
    QCOMPARE(maintainedRoom(), QStringLiteral("305|PED|1001.00|C|N01|-"));
    QVERIFY(!m_menu.isEnabled());
}

void tst_maintainedroom::revokeWithoutAMaintainedRoom()
{
    // Removes the row init has just added, so the window opens with its room, rate and station
    // boxes empty. The question is still asked first, and only the attempt itself reports that
    // there is nothing to revoke.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursemaintainedroom WHERE idnum = 'MR-1'"));
    MessageRecorder messages;
    bool open = false;
    QVERIFY(inRevoke([&](frmCancelMaintainedRoom *w) {
        QCOMPARE(w->txtRoom->text() + w->txtRate->text() + w->txtStation->text(), QString());
        testing::click(w->cmdOption[0]);
        open = w->isVisible();
    }));
    QVERIFY(open);
    QCOMPARE(messages.texts(),
             (QStringList{kRevokeQuestion,
                          QStringLiteral("The patient has no maintained room.\n\nPlease notify your IT department.")}));
    QVERIFY(m_menu.isEnabled());  // only a revoke that took place changes the menu
}

// Returns the result of qExec, which is 0 when everything passed. The test object is local, so its
// menu action is destroyed on return.
int RunMaintainedRoomTests(int argc, char **argv)
{
    tst_maintainedroom tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargemenu_maintainedroom.moc"
