// The credit-limit check and the PhilHealth checks against the real server.

#include "LookupTestSupport.h"

#include "core/Database.h"
#include "core/modCreditPhilHealth.h"
#include "support/TestSupport.h"

#include <QTest>

using core::Money;
using testing::FakeChart;
using testing::MessageRecorder;
using testing::PlainGrid;
using testing::TestDatabase;
using namespace modGlobals;

namespace {

// Set-up statements, and the renames that provoke database errors, go through here. The values
// bind to the question marks in order, so their number must match.
void admin(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}

// Takes text and not a double, so an expected amount such as 0.50 or 10.125 reaches Money without
// passing through binary fractions.
Money money(const QString &text)
{
    return Money::parse(text).value();
}

// Amounts for admission A-1: billed rows, pending log book rows and its credit line.
void setAmounts(const QStringList &billed, const QStringList &pending, const QVariant &creditLine)
{
    // Both tables are emptied completely, not just for A-1, so rows left by an earlier test or
    // data row can't enter the sums.
    admin(QStringLiteral("DELETE FROM billing.tbbilldailybill"));
    admin(QStringLiteral("DELETE FROM station.tbnurselogbook"));
    for (const QString &a : billed)
        admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, amount) VALUES ('A-1', 'C-1', ?)"), {a});
    // recordstatus is left to its column default. pendingMeansAnEmptyStatus relies on that default
    // counting as pending.
    for (const QString &a : pending)
        admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, amount) "
                             "VALUES ('R-1', 'A-1', 'LB', 'CBC', ?)"),
              {a});
    // The admission must exist already, because this is an update. A QVariant is taken so that a
    // test can write a Null credit line with QVariant().
    admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET creditline = ? WHERE idnum = 'A-1'"), {creditLine});
}

// A grid with the given amounts in the column, from row 1.
PlainGrid amountGrid(int column, const QStringList &amounts)
{
    // 16 columns and the header row alone, which leaves room for either amount column, 5 for the
    // chart and 6 for charge entry.
    PlainGrid grid(16, 1);
    for (const QString &a : amounts) {
        // The row has to exist before its cell is set. For the first amount Rows() goes from 1 to
        // 2, so the amount lands in row 1.
        grid.AddRow();
        grid.SetTextMatrix(grid.Rows() - 1, column, a);
    }
    // Without amounts the grid still gets one blank row below the header. A grid with no row at
    // all is a separate case, built by hand in gridTotals.
    if (grid.Rows() == 1)
        grid.AddRow();
    return grid;
}

} // namespace

// The database is prepared once for the whole class and changes to its rows stay there, so a test
// that depends on amounts or memberships sets them itself first. The window providers and the CF4
// start date are the only things put back between tests.
class tst_modCreditPhilHealth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }
    void cleanup()
    {
        // Runs after each test and after each data row. The providers hand out pointers to grids
        // that live on a test's stack, so they must be dropped before the next test could call
        // them.
        core::SetChartWindowProvider({});
        core::SetChargeEntryGridProvider({});
        testing::SetParameter(QStringLiteral("CF4RequireStart"), QString());
    }

    // The current bill and the credit line are whole numbers, so they are int columns. The pending
    // bill keeps its fractions and is compared as Money.
    void amountsAreRoundedOrKeepTheirFractions_data()
    {
        QTest::addColumn<QStringList>("billed");
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QString>("creditLine");
        QTest::addColumn<int>("currentBill");
        QTest::addColumn<QString>("pendingBill");
        QTest::addColumn<int>("line");
        // The sum is rounded, not the rows: 100.50 + 100.40 = 200.90, which gives 201. Rounding
        // each row first would give 100 + 100 = 200.
        QTest::newRow("100.50 + 100.40 gives 201") << QStringList{"100.50", "100.40"} << QStringList{} << "1000"
                                                   << 201 << "0" << 1000;
        // A half goes to the even neighbour: 200.50 becomes 200 and 1500.5 becomes 1500. Ordinary
        // rounding up would give 201 and 1501. The pending rows add up to 0.50 and stay unrounded.
        QTest::newRow("half to even, down") << QStringList{"200.50"} << QStringList{"0.25", "0.25"} << "1500.5"
                                            << 200 << "0.50" << 1500;
        // Here the even neighbour is the upper one, 202 and 1502, so cutting off the fraction
        // would fail. The third decimal of 10.125 must survive as well.
        QTest::newRow("half to even, up") << QStringList{"201.50"} << QStringList{"10.125"} << "1501.5"
                                          << 202 << "10.125" << 1502;
        // A sum over no rows has to come out as 0, without an error about Null.
        QTest::newRow("nothing billed") << QStringList{} << QStringList{} << "0" << 0 << "0" << 0;
    }
    void amountsAreRoundedOrKeepTheirFractions()
    {
        QFETCH(QStringList, billed);
        QFETCH(QStringList, pending);
        QFETCH(QString, creditLine);
        QFETCH(int, currentBill);
        QFETCH(QString, pendingBill);
        QFETCH(int, line);
        setAmounts(billed, pending, creditLine);
        MessageRecorder box;
        QCOMPARE(GetTotalCurrentBill(QStringLiteral("A-1")), currentBill);
        QCOMPARE(GetTotalPendingBill(QStringLiteral("A-1")), money(pendingBill));
        QCOMPARE(GetCreditLine(QStringLiteral("A-1")), line);
        QCOMPARE(box.count(), 0);
    }

    void pendingMeansAnEmptyStatus()
    {
        setAmounts({}, {"10"}, 0);
        // The three amounts tell which rows were counted: 10 is the empty status alone, 30 would
        // mean that Null counts too, and 50 that the processed row does.
        admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, amount, recordstatus) "
                             "VALUES ('R-2', 'A-1', 'LB', 'CBC', 20, NULL), ('R-3', 'A-1', 'LB', 'CBC', 40, 'X')"));
        QCOMPARE(GetTotalPendingBill(QStringLiteral("A-1")), money(QStringLiteral("10")));
    }

    void missingRowsAndEmptyNumbers()
    {
        MessageRecorder box;
        // An admission that does not exist has a credit line of 0 and raises no message. This
        // differs from an existing admission whose line is Null, which creditLimitFailsClosed
        // expects to be reported.
        QCOMPARE(GetCreditLine(QStringLiteral("X-9")), 0);
        QCOMPARE(GetCreditLine(QStringLiteral("   ")), 0);
        QCOMPARE(GetTotalCurrentBill(QString()), 0);
        QCOMPARE(GetTotalPendingBill(QStringLiteral(" ")), Money());
        // No credit line: a positive total is over it, nothing at all is within.
        QVERIFY(IsWithinCreditLimit(QStringLiteral("X-9"), ChargeEntryGrid));
        // One centavo would do as well: with a line of 0 any positive total is over it, while the
        // total of 0 above was equal to the line and so within.
        PlainGrid grid = amountGrid(6, {"1.00"});
        core::SetChargeEntryGridProvider([&grid] { return &grid; });
        QVERIFY(!IsWithinCreditLimit(QStringLiteral("X-9"), ChargeEntryGrid));
        QCOMPARE(box.count(), 0);
    }

    void creditLimit_data()
    {
        QTest::addColumn<QStringList>("billed");
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("creditLine");
        QTest::addColumn<bool>("within");
        // 500 + 250.25 + 249.70 + 0.05 is exactly 1000.00, and a total equal to the line is still
        // within. The blank cell in the middle counts as 0 and does not end the sum.
        QTest::newRow("total equal to the line") << QStringList{"500"} << QStringList{"250.25"}
                                                 << QStringList{"249.70", "", "0.05"} << "1000" << true;
        // 500 + 250.25 + 249.76 = 1000.01.
        QTest::newRow("one centavo over") << QStringList{"500"} << QStringList{"250.25"} << QStringList{"249.76"}
                                          << "1000" << false;
        // Pending 0.3 and grid 0.7 make exactly 1. In binary doubles 0.1 + 0.2 already lies
        // slightly above 0.3, so a sum kept in doubles could end up over the line.
        QTest::newRow("fractions that do not add up exactly in binary")
            << QStringList{} << QStringList{"0.1", "0.2"} << QStringList{"0.1", "0.2", "0.3", "0.1"} << "1" << true;
        QTest::newRow("rounded current bill") << QStringList{"100.50", "100.40"} << QStringList{} << QStringList{}
                                              << "201" << true;
        // The separator must be read as part of the number. Reading that stopped at the comma
        // would give 1, which is within 999.
        QTest::newRow("grid with separators") << QStringList{} << QStringList{} << QStringList{"1,000.00"} << "999"
                                              << false;
    }
    void creditLimit()
    {
        QFETCH(QStringList, billed);
        QFETCH(QStringList, pending);
        QFETCH(QStringList, grid);
        QFETCH(QString, creditLine);
        QFETCH(bool, within);
        setAmounts(billed, pending, creditLine);
        // The same rule for both windows, each with its own amount column.
        PlainGrid entry = amountGrid(6, grid);
        FakeChart chart;
        chart.orders = amountGrid(5, grid);
        core::SetChargeEntryGridProvider([&entry] { return &entry; });
        core::SetChartWindowProvider([&chart] { return &chart; });
        MessageRecorder box;
        // Starts as true so that the check below proves the call itself wrote false after a
        // successful read.
        bool failed = true;
        QCOMPARE(IsWithinCreditLimit(QStringLiteral("A-1"), ChargeEntryGrid, &failed), within);
        QVERIFY(!failed);
        // The failure flag is optional, and this call leaves it out.
        QCOMPARE(IsWithinCreditLimit(QStringLiteral("A-1"), ChartOrdersGrid), within);
        QCOMPARE(box.count(), 0);
    }

    void gridTotals()
    {
        MessageRecorder box;
        QCOMPARE(GetGridOrdersTotal(ChargeEntryGrid), Money());   // no window registered
        PlainGrid entry = amountGrid(6, {"10.50", "", "1,200.25"});
        // Row 0 is not summed: this header text is no number and would be reported as a type
        // mismatch.
        entry.SetTextMatrix(0, 6, QStringLiteral("Amount"));
        // Column 5 is where the chart keeps its amounts, so mixing up the two columns would add
        // 999 to the expected 10.50 + 1200.25 = 1210.75.
        entry.SetTextMatrix(1, 5, QStringLiteral("999"));   // another column
        FakeChart chart;
        chart.orders = amountGrid(5, {"7", "8.5"});
        core::SetChargeEntryGridProvider([&entry] { return &entry; });
        core::SetChartWindowProvider([&chart] { return &chart; });
        QCOMPARE(GetGridOrdersTotal(ChargeEntryGrid), money(QStringLiteral("1210.75")));
        QCOMPARE(GetGridOrdersTotal(ChartOrdersGrid), money(QStringLiteral("15.5")));
        QCOMPARE(GetGridOrdersTotal(0), money(QStringLiteral("15.5")));     // any other source: the chart
        // The provider returns the same chart object, so the new grid is seen without registering
        // again. It has one blank row, which sums to 0.
        chart.orders = amountGrid(5, {});
        QCOMPARE(GetGridOrdersTotal(ChartOrdersGrid), Money());
        // With the header alone there is no row 1 to read, and the total must still be 0.
        PlainGrid headerOnly(16, 1);
        core::SetChargeEntryGridProvider([&headerOnly] { return &headerOnly; });
        QCOMPARE(GetGridOrdersTotal(ChargeEntryGrid), Money());
        QCOMPARE(box.count(), 0);

        // A cell that is not a number: reported, and the cells before it count.
        PlainGrid bad = amountGrid(6, {"5", "abc", "7"});
        core::SetChargeEntryGridProvider([&bad] { return &bad; });
        // The sum stops at the bad cell. A result of 12 would mean that the cell was skipped and
        // the 7 after it counted.
        QCOMPARE(GetGridOrdersTotal(ChargeEntryGrid), money(QStringLiteral("5")));
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, QStringLiteral("Type mismatch\n\nPlease notify your IT department."));
    }

    void creditLimitFailsClosed()
    {
        MessageRecorder box;
        // A Null credit line is an error: reported, counted as 0 on its own ...
        setAmounts({}, {}, QVariant());
        QCOMPARE(GetCreditLine(QStringLiteral("A-1")), 0);
        QCOMPARE(box.count(), 1);
        QVERIFY(box.last().text.startsWith(QStringLiteral("Invalid use of Null")));
        // ... and the check never lets the save through, even with nothing to add.
        box.clear();
        // Starts as false, the opposite of the creditLimit test, so the call has to set it.
        bool failed = false;
        // Total and line would both be 0 here, which normally is within. The answer must come from
        // the failed read, not from comparing the 0 that GetCreditLine falls back to.
        QVERIFY(!IsWithinCreditLimit(QStringLiteral("A-1"), ChargeEntryGrid, &failed));
        QVERIFY2(failed, "the caller must be able to tell a failed read from an exceeded line");
        // One message for the failure and none about the credit amount, since no comparison took
        // place.
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QVERIFY(!box.last().text.contains(QStringLiteral("Credit amount not enough")));

        // A lost billing table, or a grid cell that is not a number, fail closed too.
        setAmounts({}, {}, 1000000);
        box.clear();
        admin(QStringLiteral("ALTER TABLE billing.tbbilldailybill RENAME TO gone"));
        // The answer is kept and checked after the table has its name back. A failing QVERIFY
        // leaves the function at once and would otherwise leave the table lost for later tests.
        const bool withoutBill = IsWithinCreditLimit(QStringLiteral("A-1"), ChargeEntryGrid);
        admin(QStringLiteral("ALTER TABLE billing.gone RENAME TO tbbilldailybill"));
        QVERIFY(!withoutBill);
        QCOMPARE(box.count(), 1);
        PlainGrid bad = amountGrid(6, {"12..5"});
        core::SetChargeEntryGridProvider([&bad] { return &bad; });
        QVERIFY(!IsWithinCreditLimit(QStringLiteral("A-1"), ChargeEntryGrid));
        // The recorder was not cleared after the lost table, so this is one message from each of
        // the two failures.
        QCOMPARE(box.count(), 2);
    }

    void twentyFourHourStay()
    {
        // A-1 was admitted on 2026-12-10 at 06:40.
        MessageRecorder box;
        // 23 hours, 59 minutes and 59 seconds after admission, the last second that is too early.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 11), QTime(6, 39, 59)));
        QVERIFY(!HasStayedOneDay(QStringLiteral("A-1")));
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed "
                                                 "until the time has expired."));
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QCOMPARE(box.last().icon, int(core::vbInformation));
        QCOMPARE(box.last().buttons, int(core::vbOKOnly));
        // Exactly 24 hours is enough. The message count stays at 1 because a positive answer is
        // silent.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 11), QTime(6, 40)));
        QVERIFY(HasStayedOneDay(QStringLiteral("A-1")));
        QCOMPARE(box.count(), 1);
        TestDatabase::pinServerTime(QDateTime());

        // A database error leaves HasStayedOneDay as an exception, so the caller has to handle it.
        // IsPNF below deals with its own errors.
        admin(QStringLiteral("ALTER FUNCTION station.checkifstayedoneday(code) RENAME TO stayed_gone"));
        const auto call = [] { return HasStayedOneDay(QStringLiteral("A-1")); };
        QVERIFY_THROWS_EXCEPTION(core::DbError, call());
        admin(QStringLiteral("ALTER FUNCTION station.stayed_gone(code) RENAME TO checkifstayedoneday"));
    }

    void pnfList()
    {
        MessageRecorder box;
        QVERIFY(IsPNF(QStringLiteral("PARA250")));
        QVERIFY(!IsPNF(QStringLiteral("AMOX500")));
        admin(QStringLiteral("ALTER TABLE build_file.tbcopnf RENAME TO gone"));
        // Even for a code that is on the list the answer is false when the list can't be read, and
        // the error is shown once.
        const bool answer = IsPNF(QStringLiteral("PARA250"));
        admin(QStringLiteral("ALTER TABLE build_file.gone RENAME TO tbcopnf"));
        QVERIFY(!answer);
        QCOMPARE(box.count(), 1);
    }

    void cf4Requirement_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("phic");
        QTest::addColumn<bool>("required");
        // Without a start date there is no cut-off, so membership alone decides, whatever the
        // admission date.
        QTest::newRow("no start date, valid member") << "" << "T-1231" << true << true;
        QTest::newRow("no start date, not a member") << "" << "T-1231" << false << false;
        // T-1231 was admitted one second before midnight and T-0101 at midnight, so the two rows
        // fix the boundary: the start date itself is included.
        QTest::newRow("admitted the day before the start") << "2026-01-01" << "T-1231" << true << false;
        QTest::newRow("admitted on the start date") << "2026-01-01" << "T-0101" << true << true;
        QTest::newRow("on the start date, not a member") << "2026-01-01" << "T-0101" << false << false;
        QTest::newRow("start with blanks") << " 2026-01-01 " << "T-0101" << true << true;
        // An out-patient number is looked up too. The same record is required with a start of
        // 2026-12-15 and not one day later, so its own date is compared like an admission date.
        QTest::newRow("out-patient record") << "2026-12-15" << "O-1B" << true << true;
        QTest::newRow("out-patient before the start") << "2026-12-16" << "O-1B" << true << false;
    }
    void cf4Requirement()
    {
        QFETCH(QString, start);
        QFETCH(QString, idNum);
        QFETCH(bool, phic);
        QFETCH(bool, required);
        // This runs again for each data row, so the conflict clause lets the second and later
        // inserts pass.
        admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum) VALUES "
                             "('T-1231', 'H001', '2025-12-31 23:59:59', 'NICU-1', 'H001'), "
                             "('T-0101', 'H001', '2026-01-01 00:00:00', 'NICU-1', 'H001') ON CONFLICT DO NOTHING"));
        // Memberships are emptied first, so that a row with phic false doesn't find the member
        // inserted by the row before.
        admin(QStringLiteral("DELETE FROM patient_data.tbpatientphic"));
        if (phic)
            admin(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber) VALUES (?, '19-000111222-3')"),
                  {idNum});
        testing::SetParameter(QStringLiteral("CF4RequireStart"), start);
        MessageRecorder box;
        // Membership is checked on its own first, which shows whether a wrong CF4 answer comes
        // from the membership or from the date.
        QCOMPARE(IsValidPHICPatient(idNum), phic);
        QCOMPARE(IsCF4Required(idNum), required);
        QCOMPARE(box.count(), 0);
    }

    void phicMembershipLapsed()
    {
        admin(QStringLiteral("DELETE FROM patient_data.tbpatientphic"));
        // Both memberships end on the same day and the admissions differ by one, so the end is
        // measured against the admission date. Being admitted on the last valid day still counts.
        admin(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, validuntil) "
                             "VALUES ('A-1', '19-1', '2026-12-09'), ('A-2', '19-2', '2026-12-09')"));
        QVERIFY(!IsValidPHICPatient(QStringLiteral("A-1")));   // admitted 2026-12-10
        QVERIFY(IsValidPHICPatient(QStringLiteral("A-2")));    // admitted 2026-12-09
        // A-2 has just passed the date check, so its refusal now comes from the eligible flag
        // alone.
        admin(QStringLiteral("UPDATE patient_data.tbpatientphic SET eligible = false"));
        QVERIFY(!IsValidPHICPatient(QStringLiteral("A-2")));
    }

    void phicErrorsAreReported()
    {
        MessageRecorder box;
        // With a start date set, IsCF4Required has both a date and a membership to look at.
        testing::SetParameter(QStringLiteral("CF4RequireStart"), QStringLiteral("2026-01-01"));
        admin(QStringLiteral("ALTER TABLE patient_data.tbpatientphic RENAME TO gone"));
        const bool valid = IsValidPHICPatient(QStringLiteral("A-1"));
        const bool required = IsCF4Required(QStringLiteral("A-1"));
        admin(QStringLiteral("ALTER TABLE patient_data.gone RENAME TO tbpatientphic"));
        QVERIFY(!valid);
        QVERIFY(!required);
        // One message from each call: IsCF4Required reports the lost table once, not a second time
        // through its membership check.
        QCOMPARE(box.count(), 2);
    }
};

QTEST_MAIN(tst_modCreditPhilHealth)
#include "tst_modCreditPhilHealth.moc"
