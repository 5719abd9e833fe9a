// Exam request checks against the real server: pending and processed
// requests with their messages, specimens, priority by the server's clock,
// laboratory profiles in the orders grid, request locks, quantities and
// medicines not yet administered.

#include "LookupTestSupport.h"

#include "core/Globals.h"
#include "core/modExamChecks.h"
#include "core/modSettings.h"
#include "support/TestSupport.h"

#include <QTest>

using core::Db;
using testing::FakeChart;
using testing::FakeRemarks;
using testing::MessageRecorder;
using testing::PlainGrid;
using testing::TestDatabase;

namespace {

// Writes one log book row. Leaving out processDate gives an unprocessed request; giving one also
// fills processby with LAB1, so the two columns stay consistent. The last two numbers matter only
// for medicines.
void logRequest(const QString &requestNum, const QString &idNum, const QString &dept, const QString &item,
                const QString &status, const QString &station, const QString &requestDate,
                const QString &processDate = QString(), double quantity = 1, double administered = 0)
{
    // The process date is bound twice, once for the CASE that picks processby and once for its own
    // column, so the value list holds it twice in that order. An empty text is passed as Null
    // because the server can't cast '' to a timestamp.
    TestDatabase::admin().Execute(
        QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, recordstatus, "
                       "stationid, requestdate, processby, processdate, quantity, qtyadministered) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?::timestamp, CASE WHEN ?::timestamp IS NULL THEN NULL ELSE 'LAB1' END, "
                       "?::timestamp, ?, ?)"),
        {requestNum, idNum, dept, item, status, station, requestDate,
         processDate.isEmpty() ? QVariant() : QVariant(processDate),
         processDate.isEmpty() ? QVariant() : QVariant(processDate), quantity, administered});
}

void clearLogBook()
{
    TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
}

// The text must have exactly this form, with two digits for each part and 24-hour time. Anything
// else gives an invalid QDateTime.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The checks read shared state as well as their arguments: the log book, the server's clock, the
// two pending message parts and the registered chart. init() sets the first three before each test
// and each data row, and cleanup() drops the chart, so tests need to prepare only what differs.
class tst_modExamChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }
    void init()
    {
        clearLogBook();
        core::PendingExamMessageHead = QStringLiteral("The same exam had been requested at...");
        core::PendingExamMessageTail = QStringLiteral("   and it is pending.");
        // Today is therefore Monday 2026-12-14 for the checks that ask the server, whatever day
        // the tests run. Tests that depend on the hour pin their own time afterwards.
        TestDatabase::pinServerTime(at(QStringLiteral("2026-12-14 16:09:00")));
    }
    // The provider points to a FakeChart on a test's stack, which is gone once that test returns.
    void cleanup() { core::SetChartWindowProvider({}); }

    void pendingRequestIsToldAndAnswersTrue()
    {
        MessageRecorder box;
        // With an empty log book the answer is false and nothing is shown, so the message further
        // down belongs to the request logged in between.
        QVERIFY(!modGlobals::CheckExamRequested(QStringLiteral("A-1"), QStringLiteral("CBC"), QStringLiteral("LB")));
        QCOMPARE(box.count(), 0);

        logRequest(QStringLiteral("R-1"), QStringLiteral("A-1"), QStringLiteral("LB"), QStringLiteral("CBC"),
                   QString(), QStringLiteral("DRA"), QStringLiteral("2026-12-14 08:30:00"));
        // Blanks around the arguments are trimmed before the look-up.
        QVERIFY(modGlobals::CheckExamRequested(QStringLiteral(" A-1 "), QStringLiteral("CBC "), QStringLiteral("LB")));
        QCOMPARE(box.count(), 1);
        // The text is head, request time and tail joined without added blanks; the blanks before
        // "and" are part of the tail. The hour has no leading zero, unlike in the messages of
        // CheckRequestLocked.
        QCOMPARE(box.last().text, QStringLiteral("The same exam had been requested at...12/14/2026 8:30:00 AM"
                                                 "   and it is pending."));
        QCOMPARE(box.last().title, QStringLiteral("Confirmation"));
        // The user is told and has nothing to choose, so true comes from the pending request and
        // not from a button.
        QCOMPARE(box.last().style, int(core::vbOKOnly));

        // Before the chart was ever created both message parts are empty.
        core::PendingExamMessageHead.clear();
        core::PendingExamMessageTail.clear();
        // The request is still logged and still pending. With both parts empty only the time
        // remains, and the answer does not change.
        QVERIFY(modGlobals::CheckExamRequested(QStringLiteral("A-1"), QStringLiteral("CBC"), QStringLiteral("LB")));
        QCOMPARE(box.last().text, QStringLiteral("12/14/2026 8:30:00 AM"));

        // A processed or revoked request is not pending.
        clearLogBook();
        logRequest(QStringLiteral("R-2"), QStringLiteral("A-1"), QStringLiteral("LB"), QStringLiteral("CBC"),
                   QStringLiteral("X"), QStringLiteral("DRA"), QStringLiteral("2026-12-14 08:30:00"),
                   QStringLiteral("2026-12-14 09:00:00"));
        QVERIFY(!modGlobals::CheckExamRequested(QStringLiteral("A-1"), QStringLiteral("CBC"), QStringLiteral("LB")));
    }

    // The answer true means that the request should stop. Yes to repeating therefore gives false,
    // and No gives true, for exams and items alike.
    void processedTodayAsksToRepeat_data()
    {
        QTest::addColumn<bool>("item");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        QTest::newRow("exam, repeat it") << false << int(core::vbYes) << false;
        QTest::newRow("exam, do not repeat") << false << int(core::vbNo) << true;
        QTest::newRow("item, repeat it") << true << int(core::vbYes) << false;
        QTest::newRow("item, do not repeat") << true << int(core::vbNo) << true;
    }
    void processedTodayAsksToRepeat()
    {
        QFETCH(bool, item);
        QFETCH(int, answer);
        QFETCH(bool, expected);
        // Processed on the pinned day. The request time differs from the process time, so the
        // message shows which of the two is used: 13:05:09 becomes 1:05:09 PM.
        logRequest(QStringLiteral("R-1"), QStringLiteral("A-1"), QStringLiteral("LB"), QStringLiteral("CBC"),
                   QStringLiteral("X"), QStringLiteral("DRA"), QStringLiteral("2026-12-14 08:00:00"),
                   QStringLiteral("2026-12-14 13:05:09"));
        MessageRecorder box;
        // The answer has to be queued before the call, because the question is asked inside it.
        box.answer(answer);
        const bool result = item ? modGlobals::CheckItemPostedToday(QStringLiteral("A-1"), QStringLiteral("CBC"),
                                                                       QStringLiteral("LB"))
                                 : modGlobals::CheckExamProcessedToday(QStringLiteral("A-1"), QStringLiteral("CBC"),
                                                                          QStringLiteral("LB"));
        QCOMPARE(result, expected);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().buttons, int(core::vbYesNo));
        QCOMPARE(box.last().icon, int(core::vbCritical));
        // The texts are compared to the last character. The two titles differ only in the blank at
        // the end of the exam's title, so they can't be merged without changing what is expected
        // here.
        if (item) {
            QCOMPARE(box.last().title, QStringLiteral("Confirmation"));
            QCOMPARE(box.last().text,
                     QStringLiteral("This item has been POSTED TODAY AT 12/14/2026 1:05:09 PM. Do you wish to REPEAT it ?"));
        } else {
            QCOMPARE(box.last().title, QStringLiteral("Confirmation "));
            QCOMPARE(box.last().text, QStringLiteral("This Request has been PROCCESSED TODAY AT 12/14/2026 1:05:09 PM! "
                                                     "Do you wish to REPEAT it ?"));
        }
    }

    void processedOnAnotherDayOrPostedToTheBill()
    {
        MessageRecorder box;
        // Processed 16 hours before the pinned time but on the day before. The check goes by
        // calendar day, not by the last 24 hours, so nothing is asked.
        logRequest(QStringLiteral("R-1"), QStringLiteral("A-1"), QStringLiteral("LB"), QStringLiteral("CBC"),
                   QStringLiteral("X"), QStringLiteral("DRA"), QStringLiteral("2026-12-13 08:00:00"),
                   QStringLiteral("2026-12-13 23:59:59"));
        QVERIFY(!modGlobals::CheckExamProcessedToday(QStringLiteral("A-1"), QStringLiteral("CBC"), QStringLiteral("LB")));
        QCOMPARE(box.count(), 0);

        // An item charged to the bill today counts as posted.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, amount, transdate) "
            "VALUES ('A-1', 'C-77', 'CS', 'GLOVES', 12, '2026-12-14 07:45:00')"));
        box.answer(core::vbNo);
        // GLOVES has no row in the log book, so this answer rests on the billing row alone.
        QVERIFY(modGlobals::CheckItemPostedToday(QStringLiteral("A-1"), QStringLiteral("GLOVES"), QStringLiteral("CS")));
        QVERIFY(box.last().text.contains(QStringLiteral("AT 12/14/2026 7:45:00 AM.")));
        // init() empties the log book but not the bill, so the charge must be taken out here.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM billing.tbbilldailybill"));
    }

    void specimens_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("several");
        QTest::newRow("one specimen") << "CBC" << "BLOOD" << "BLD" << false;
        // An exam without a specimen still gives fixed values, "None" and "0", which differ from
        // the empty texts for an exam with several.
        QTest::newRow("no specimen") << "PLT" << "None" << "0" << false;
        // With two specimens no single one can be named, so description and code stay empty and
        // the flag tells the caller why.
        QTest::newRow("two specimens") << "HGB" << "" << "" << true;
    }
    void specimens()
    {
        QFETCH(QString, exam);
        QFETCH(QString, description);
        QFETCH(QString, code);
        QFETCH(bool, several);
        // The flag starts as the opposite of what is expected and both codes start as stale, so
        // the look-up must write all three. An empty code for HGB then proves that old values are
        // cleared.
        core::HasSeveralSpecimens = !several;
        core::ExamSpecimenCode = QStringLiteral("stale");
        QString specimen = QStringLiteral("stale");
        // One call gives its result in four places: the return value, the reference argument, the
        // global code and the global flag.
        QCOMPARE(modGlobals::GetLabExamSpecimen(exam, specimen), description);
        QCOMPARE(specimen, code);
        QCOMPARE(core::ExamSpecimenCode, code);
        QCOMPARE(core::HasSeveralSpecimens, several);
    }

    // Exams with an empty stat setting follow the server's clock and leave both choices open. A
    // setting of Y or N decides regardless of the clock and disables the other choice.
    void priorityByStatSettingWeekdayAndHour_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("selected");   // "Routine", "Stat" or "" (unchanged)
        QTest::addColumn<bool>("routineEnabled");
        QTest::addColumn<bool>("statEnabled");
        // 2026-12-14 is a Monday, 2026-12-19 a Saturday.
        QTest::newRow("weekday 17:00:00") << "CBC" << "2026-12-14 17:00:00" << "Routine" << true << true;
        QTest::newRow("weekday 17:00:01") << "CBC" << "2026-12-14 17:00:01" << "Stat" << true << true;
        QTest::newRow("weekday morning, empty stat") << "PLT" << "2026-12-14 09:00:00" << "Routine" << true << true;
        // The same hour that gives Routine on a Monday gives Stat on a Saturday.
        QTest::newRow("Saturday morning") << "CBC" << "2026-12-19 09:00:00" << "Stat" << true << true;
        // Sunday morning is treated like a weekday morning and not like Saturday.
        QTest::newRow("Sunday morning") << "CBC" << "2026-12-20 09:00:00" << "Routine" << true << true;
        // On a Monday at 09:00 the clock alone would choose Routine, so Stat here comes from the
        // setting.
        QTest::newRow("stat Y forces Stat") << "STATX" << "2026-12-14 09:00:00" << "Stat" << false << true;
        // The opposite case: Saturday evening would give Stat by the clock, and the setting still
        // wins.
        QTest::newRow("stat N forces Routine") << "ROUTX" << "2026-12-19 20:00:00" << "Routine" << true << false;
        // The time would call for Stat, but an exam that is not found leaves the window as it was,
        // with nothing selected and both choices enabled.
        QTest::newRow("unknown exam") << "NOPE" << "2026-12-19 20:00:00" << "" << true << true;
    }
    void priorityByStatSettingWeekdayAndHour()
    {
        QFETCH(QString, exam);
        QFETCH(QString, now);
        QFETCH(QString, selected);
        QFETCH(bool, routineEnabled);
        QFETCH(bool, statEnabled);
        TestDatabase::pinServerTime(at(now));
        FakeRemarks remarks;
        modGlobals::SetLabExamPriority(exam, remarks);
        // With an empty expected text both comparisons ask for an unchecked button. This depends
        // on a new FakeRemarks starting with neither one selected.
        QCOMPARE(remarks.routine().isChecked(), selected == QLatin1String("Routine"));
        QCOMPARE(remarks.stat().isChecked(), selected == QLatin1String("Stat"));
        QCOMPARE(remarks.routine().isEnabled(), routineEnabled);
        QCOMPARE(remarks.stat().isEnabled(), statEnabled);
    }

    void profileExamsAreAddedWithoutClearing()
    {
        // Five columns, the header and one blank row, the form of an empty grid in these tests.
        PlainGrid profile(5, 2);
        // CBC is an exam but not a profile: the answer is false and the blank row is left alone.
        QVERIFY(!modGlobals::LoadProfileExams(QStringLiteral("CBC"), profile));
        QCOMPARE(profile.Rows(), 2);

        QVERIFY(modGlobals::LoadProfileExams(QStringLiteral(" PROF1 "), profile));
        // Two exams bring the grid from 2 rows to 3, because the first one fills the blank row and
        // only the second needs a new one.
        QCOMPARE(profile.Rows(), 3);
        // Columns 1 and 2 hold the exam's ID and name, 3 and 4 those of the profile. The checks
        // for ordered exams take their message texts from such a grid.
        QCOMPARE(profile.column(1), (QStringList{"CBC", "PLT"}));
        QCOMPARE(profile.column(2), (QStringList{"COMPLETE BLOOD COUNT", "PLATELET COUNT"}));
        QCOMPARE(profile.column(3), (QStringList{"PROF1", "PROF1"}));
        QCOMPARE(profile.column(4), (QStringList{"NEWBORN PROFILE", "NEWBORN PROFILE"}));

        // A second load appends to what is there.
        QVERIFY(modGlobals::LoadProfileExams(QStringLiteral("PROF1"), profile));
        // Two more rows, 3 + 2 = 5, although the exams are already there. Loading does not look
        // for duplicates, so a caller that wants a fresh list must clear the grid first.
        QCOMPARE(profile.Rows(), 5);
    }

    void orderedExamsInAProfileAreWarnedAbout()
    {
        PlainGrid profile(5, 2);
        modGlobals::LoadProfileExams(QStringLiteral("PROF1"), profile);
        MessageRecorder box;
        // The last argument of CheckOrdersInProfile names the column with the exam ID, 2 in this
        // layout. The blanks around PLT show that order cells are trimmed before they are
        // compared.
        PlainGrid orders = PlainGrid::withRows(13, {{"", "1", "HGB"}, {"", "2", " PLT "}});
        QVERIFY(modGlobals::CheckOrdersInProfile(profile, orders, 2));
        QCOMPARE(box.count(), 1);
        // The order row holds nothing but the ID, so the exam's name in this text must come from
        // the profile grid. HGB is not in the profile and adds no message.
        QCOMPARE(box.last().text,
                 QStringLiteral("The Exam PLATELET COUNT in the ORDER LIST is included in this Profile(NEWBORN PROFILE)"));
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QCOMPARE(box.last().icon, int(core::vbExclamation));

        PlainGrid others = PlainGrid::withRows(13, {{"", "1", "HGB"}});
        QVERIFY(!modGlobals::CheckOrdersInProfile(profile, others, 2));

        // The counterpart for a single exam that is not in the orders grid yet: it takes the ID
        // itself and searches the same profile grid.
        QVERIFY(modGlobals::CheckExamInProfile(QStringLiteral("CBC"), profile));
        QCOMPARE(box.last().text,
                 QStringLiteral("This Exam COMPLETE BLOOD COUNT is included in this Profile(NEWBORN PROFILE)"));
        QCOMPARE(box.last().icon, int(core::vbExclamation));
        QVERIFY(!modGlobals::CheckExamInProfile(QStringLiteral("HGB"), profile));
        // One message from each of the two positive checks, none from the two negative ones.
        QCOMPARE(box.count(), 2);
    }

    // The row counts include the header. A grid does not shrink below 2 rows, so when the last
    // order goes its row is blanked and kept.
    void profileExamsLeaveTheOrdersGrid_data()
    {
        QTest::addColumn<QStringList>("orderedExams");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("rows");
        // The matches are the first and the last row. Removing the first moves the others up, and
        // the last must still be found.
        QTest::newRow("two of three in the profile") << QStringList{"CBC", "HGB", "PLT"} << QStringList{"HGB"} << 2;
        QTest::newRow("the only order") << QStringList{"CBC"} << QStringList{""} << 2;
        QTest::newRow("empty grid") << QStringList{""} << QStringList{""} << 2;
        QTest::newRow("none in the profile") << QStringList{"HGB", "MAXQ"} << QStringList{"HGB", "MAXQ"} << 3;
        // One row is removed and the other blanked, which leaves the header and an empty row. Both
        // steps have to work in one call.
        QTest::newRow("all of several") << QStringList{"PLT", "CBC"} << QStringList{""} << 2;
    }
    void profileExamsLeaveTheOrdersGrid()
    {
        QFETCH(QStringList, orderedExams);
        QFETCH(QStringList, remaining);
        QFETCH(int, rows);
        PlainGrid profile(5, 2);
        modGlobals::LoadProfileExams(QStringLiteral("PROF1"), profile);
        std::vector<QStringList> cells;
        // An empty ID stands for the blank row of an empty grid, so its mark and amount are left
        // empty too.
        for (const QString &exam : orderedExams)
            cells.push_back({QString(), exam.isEmpty() ? QString() : QStringLiteral("x"), exam, QStringLiteral("LB"),
                             QString(), exam.isEmpty() ? QString() : QStringLiteral("100.00")});
        PlainGrid orders = PlainGrid::withRows(16, cells);
        // Exam IDs in column 2; no chart is registered and column 11 is empty,
        // so no catalogue line goes back to a list.
        modGlobals::RemoveProfileExamsFromOrders(profile, orders, 2);
        QCOMPARE(orders.Rows(), rows);
        QCOMPARE(orders.column(2), remaining);
        // The blanking must reach every column, including the department, the mark and the amount.
        // A leftover amount would still belong to a row without an exam.
        if (orderedExams == QStringList{"CBC"}) {
            // The only order is blanked, not removed: every cell of its row is empty.
            for (int c = 0; c < orders.Cols(); ++c)
                QCOMPARE(orders.TextMatrix(1, c), QString());
        }
    }

    void removedLaboratoryOrdersGoBackIntoTheChartsList()
    {
        FakeChart chart;
        // Three lines, so that removing the one in the middle shows which index was used.
        chart.laboratoryList = QStringList{"line 0", "line 1", "line 2"};
        core::SetChartWindowProvider([&chart] { return &chart; });
        PlainGrid profile(5, 2);
        modGlobals::LoadProfileExams(QStringLiteral("PROF1"), profile);
        PlainGrid orders = PlainGrid::withRows(
            16, {{"", "x", "HGB", "", "", "", "", "", "", "", "HEMOGLOBIN line", "0"},
                 {"", "x", "CBC", "", "", "", "", "", "", "", "COMPLETE BLOOD COUNT line", "1"}});
        modGlobals::RemoveProfileExamsFromOrders(profile, orders, 2);
        QCOMPARE(orders.column(2), QStringList{"HGB"});
        // For CBC the entry at index 1 is taken out and the text from column 10 goes to the end of
        // the list. The order of the list therefore changes, and its length stays at 3.
        QCOMPARE(chart.laboratoryList, (QStringList{"line 0", "line 2", "COMPLETE BLOOD COUNT line"}));

        // An index the list does not have is an error for the caller.
        PlainGrid bad = PlainGrid::withRows(16, {{"", "x", "CBC", "", "", "", "", "", "", "", "t", "9"}});
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::RemoveProfileExamsFromOrders(profile, bad, 2));
    }

    void examLeavesAGridByColumnThree()
    {
        // Two rows match, the first and the last, with blanks on different sides of the ID in the
        // cell and in the argument. Both must go in one call, so both sides are trimmed.
        PlainGrid grid = PlainGrid::withRows(5, {{"", "a", "b", "CBC", "d"}, {"", "a", "b", "HGB", "d"},
                                                 {"", "a", "b", " CBC", "d"}});
        modGlobals::RemoveExamFromGrid(QStringLiteral("CBC "), grid);
        QCOMPARE(grid.column(3), QStringList{"HGB"});
        // HGB is now the only order, so its row is blanked and kept, just as
        // RemoveProfileExamsFromOrders does.
        modGlobals::RemoveExamFromGrid(QStringLiteral("HGB"), grid);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.column(1), QStringList{""});
        QCOMPARE(grid.column(4), QStringList{""});
    }

    void lockedRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("allowTransfer");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("text");
        // Both locking texts name who acted and when, here from revokeby and revokedate. The hour
        // is written with two digits, 09:15:00 AM.
        QTest::newRow("revoked") << "R-100" << false << true
                                 << "Item(s)/exam(s) requested has been revoked By: N01 at 12/14/2026 09:15:00 AM";
        // The afternoon time also keeps two digits: 13:05:09 becomes 01:05:09 PM, where
        // CheckExamProcessedToday writes 1:05:09 PM.
        QTest::newRow("processed") << "R-200" << false << true
                                   << "Item(s)/exam(s) requested has been processed By: LAB1 at 12/14/2026 01:05:09 PM";
        // R-300 is revoked as well, but it belongs to ICU and not to DRA. The message about the
        // station is the one expected, so the station is decided before the status.
        QTest::newRow("other station") << "R-300" << false << true
                                       << "You can't revoked item(s)/exam(s) requested from station: ICU";
        // The same request with transfers allowed is not locked and nothing is said, even though
        // its status is revoked.
        QTest::newRow("other station, transfers allowed") << "R-300" << true << false << "";
        QTest::newRow("pending at this station") << "R-400" << false << false << "";
        // A number that is not in the log book counts as not locked, so a false answer doesn't
        // prove that the request exists.
        QTest::newRow("unknown request") << "R-999" << false << false << "";
    }
    void lockedRequests()
    {
        QFETCH(QString, request);
        QFETCH(bool, allowTransfer);
        QFETCH(bool, locked);
        QFETCH(QString, text);
        // All four requests are inserted for each data row, so the look-up also has to pick the
        // right one. init() has emptied the log book before, which keeps them from piling up.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, recordstatus, stationid, "
            "requestdate, revokeby, revokedate, processby, processdate) VALUES "
            "('R-100', 'A-1', 'LB', 'CBC', 'R', 'DRA', '2026-12-14 08:00', 'N01', '2026-12-14 09:15:00', NULL, NULL), "
            "('R-200', 'A-1', 'LB', 'PLT', 'X', 'DRA', '2026-12-14 08:00', NULL, NULL, 'LAB1', '2026-12-14 13:05:09'), "
            "('R-300', 'A-1', 'LB', 'HGB', 'R', 'ICU', '2026-12-14 08:00', 'N02', '2026-12-14 10:00', NULL, NULL), "
            "('R-400', 'A-1', 'LB', 'HGB', '', 'DRA', '2026-12-14 08:00', NULL, NULL, NULL, NULL)"));
        // The station that the requests are compared with. It is a global and keeps this value
        // after the test.
        core::StationCode = QStringLiteral("DRA");
        modSettings::IsAllowRoomTransferWithPendingRequest = allowTransfer;
        MessageRecorder box;
        // The blanks put around the number must be trimmed before the look-up.
        QCOMPARE(modGlobals::CheckRequestLocked(QLatin1Char(' ') + request + QLatin1Char(' ')), locked);
        // A global setting, so it is switched off again before the messages are checked.
        modSettings::IsAllowRoomTransferWithPendingRequest = false;
        if (text.isEmpty()) {
            QCOMPARE(box.count(), 0);
        } else {
            QCOMPARE(box.count(), 1);
            QCOMPARE(box.last().text, text);
            QCOMPARE(box.last().title, QStringLiteral("Notification"));
            QCOMPARE(box.last().icon, int(core::vbInformation));
        }
    }

    void largestQuantities_data()
    {
        QTest::addColumn<int>("kind");   // 0 laboratory, 1 x-ray, 2 ultrasound
        QTest::addColumn<QString>("exam");
        QTest::addColumn<double>("maxQty");
        // An open quantity without a maximum falls back to 1 and is not treated as unlimited.
        QTest::newRow("procedure, open quantity, Null MaxQty") << 0 << "MAXQ" << 1.0;
        // The blanks around the ID are trimmed. This is the laboratory case where the stored
        // maximum is used.
        QTest::newRow("procedure, open quantity, MaxQty 5") << 0 << " MAXQ5 " << 5.0;
        QTest::newRow("quantity not open") << 0 << "MAXQ0" << 1.0;
        QTest::newRow("not a procedure") << 0 << "CBC" << 1.0;
        // An unknown exam gives 1 like the other fallbacks, not 0 and not an error, so the result
        // can't be used to test whether an exam exists.
        QTest::newRow("no such exam") << 0 << "NOPE" << 1.0;
        QTest::newRow("x-ray") << 1 << "CXR" << 3.0;
        // A Null in the procedure flag is taken as no, which leads to the fallback of 1.
        QTest::newRow("ultrasound with Null Isprocedure") << 2 << "CRAN" << 1.0;
    }
    void largestQuantities()
    {
        QFETCH(int, kind);
        QFETCH(QString, exam);
        QFETCH(double, maxQty);
        const double got = kind == 0   ? modGlobals::GetLabExamMaxQty(exam)
                           : kind == 1 ? modGlobals::GetXrayExamMaxQty(exam)
                                       : modGlobals::GetUltrasoundExamMaxQty(exam);
        QCOMPARE(got, maxQty);
    }

    void medicinesNotAdministered()
    {
        MessageRecorder box;
        QVERIFY(!modGlobals::HasNotAdministeredMeds(QStringLiteral("A-1"), QStringLiteral("PARA250"), 2));
        // Three ordered and three administered: nothing is open, although there is a row for the
        // medicine.
        logRequest(QStringLiteral("P-1"), QStringLiteral("A-1"), QStringLiteral("PH"), QStringLiteral("PARA250"),
                   QStringLiteral("X"), QStringLiteral("DRA"), QStringLiteral("2026-12-14 08:00:00"),
                   QStringLiteral("2026-12-14 08:30:00"), 3, 3);
        QVERIFY(!modGlobals::HasNotAdministeredMeds(QStringLiteral("A-1"), QStringLiteral("PARA250"), 2));
        // Two ordered and one administered leaves one open, and this alone turns the answer to
        // true. The fully administered request above does not hide it.
        logRequest(QStringLiteral("P-2"), QStringLiteral("A-1"), QStringLiteral("PH"), QStringLiteral("PARA250"),
                   QString(), QStringLiteral("DRA"), QStringLiteral("2026-12-14 12:00:00"), QString(), 2, 1);
        QVERIFY(modGlobals::HasNotAdministeredMeds(QStringLiteral("A-1"), QStringLiteral("PARA250"), 2));
        // Open medicines are reported by the answer alone; telling the user is left to the caller.
        QCOMPARE(box.count(), 0);

        // Any error is shown as a warning with its code and answers false.
        TestDatabase::admin().Execute(QStringLiteral(
            "ALTER FUNCTION station.check_notadministeredmeds(code, code, integer) RENAME TO check_gone"));
        // One dose is still open, so without the error this call would answer true. The result is
        // checked only after the function has its name back, so a failed check can't leave it
        // renamed.
        const bool answer = modGlobals::HasNotAdministeredMeds(QStringLiteral("A-1"), QStringLiteral("PARA250"), 2);
        TestDatabase::admin().Execute(QStringLiteral(
            "ALTER FUNCTION station.check_gone(code, code, integer) RENAME TO check_notadministeredmeds"));
        QVERIFY(!answer);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().title, QStringLiteral("Warning"));
        QCOMPARE(box.last().icon, int(core::vbCritical));
        // Only the start is compared, because the server goes on with the argument types and
        // further wording of its own.
        QVERIFY2(box.last().text.startsWith(QStringLiteral("function station.check_notadministeredmeds(")),
                 qPrintable(box.last().text));
        // The code comes last, after two blanks. 42883 is what PostgreSQL reports for a function
        // that does not exist.
        QVERIFY(box.last().text.endsWith(QStringLiteral("  42883")));
    }

    // CheckExamRequested passes a database error on as DbError and shows nothing, while
    // HasNotAdministeredMeds shows the error and answers false. Callers of the first therefore
    // need their own handling.
    void errorsReachTheCaller()
    {
        MessageRecorder box;
        TestDatabase::admin().Execute(QStringLiteral(
            "ALTER FUNCTION station.nurse_checkexamstatus(code, code, code) RENAME TO nurse_checkexamstatus_x"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::CheckExamRequested(QStringLiteral("A-1"),
                                                                                  QStringLiteral("CBC"),
                                                                                  QStringLiteral("LB")));
        TestDatabase::admin().Execute(QStringLiteral(
            "ALTER FUNCTION station.nurse_checkexamstatus_x(code, code, code) RENAME TO nurse_checkexamstatus"));
        // No message may appear before the exception leaves the function, or a caller that reports
        // it would tell the user twice.
        QCOMPARE(box.count(), 0);
    }
};

QTEST_MAIN(tst_modExamChecks)
#include "tst_modExamChecks.moc"
