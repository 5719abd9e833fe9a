// The connection layer against the real server: results, values, errors,
// transactions and the code comparison rule.

#include "core/Database.h"
#include "core/Money.h"
#include "support/TestSupport.h"

#include <QTest>

using core::Db;
using testing::TestDatabase;

// Sends SQL through Db() to a live PostgreSQL server and checks what comes back: rows, field
// values, errors, transaction outcomes, time limits and message counts. The tests share the Db()
// connection, so its timeout, counters and prepared statements outlast a single test; those that
// depend on such state reset or restore it themselves. Schema changes and grants go through
// TestDatabase::admin() instead. Where a slot has a partner ending in _data, QtTest runs the slot
// once for each row the partner adds.
class tst_Database : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the other slots, so the database is set up before the first of
    // them asks for Db().
    void initTestCase() { TestDatabase::setUp(); }

    void interleavedResultsKeepTheirRowsAndCounts()
    {
        // Result a stays open while b is opened and read on the same connection. If a second
        // result disturbed the first, a would lose its position or its count and the loop would
        // not pass five times.
        core::Recordset a = Db().Open(QStringLiteral("SELECT g AS n FROM generate_series(1, 5) g"));
        QCOMPARE(a.RecordCount(), 5);
        int seen = 0;
        while (!a.EOF_()) {
            // The value from a's current row sets the size of b: on the third pass n is 3, so b
            // must count 3 rows. The field is asked for as "N" here and as "n" below, since names
            // match without regard to case.
            core::Recordset b = Db().Open(QStringLiteral("SELECT g AS m FROM generate_series(1, ?) g"),
                                          {a.Fields(QStringLiteral("N")).toInt()});
            QCOMPARE(b.RecordCount(), a.Fields(QStringLiteral("n")).toInt());
            ++seen;
            a.MoveNext();
        }
        QCOMPARE(seen, 5);
    }

    void fieldsByNameNullAndEmpty()
    {
        // PostgreSQL folds unquoted aliases to lower case, so the columns arrive as nothing, empty
        // and mixedcase. The look-ups below use other spellings on purpose.
        core::Recordset rs = Db().Open(QStringLiteral("SELECT NULL::text AS Nothing, ''::text AS empty, "
                                                      "'x'::text AS MixedCase"));
        QVERIFY(rs.Fields(QStringLiteral("NOTHING")).isNull());
        // A null reads as empty text, which compares equal to a real empty string; isNull() is
        // what tells the two apart.
        QCOMPARE(rs.text(QStringLiteral("nothing")), QString());
        QVERIFY(!rs.Fields(QStringLiteral("Empty")).isNull());
        QCOMPARE(rs.text(QStringLiteral("mixedcase")), QStringLiteral("x"));
        QVERIFY(!rs.hasField(QStringLiteral("absent")));
        QVERIFY_THROWS_EXCEPTION(core::DbError, rs.Fields(QStringLiteral("absent")));
        // A null has no number to give: toInt() throws instead of passing off the null as 0.
        QVERIFY_THROWS_EXCEPTION(core::DbError, rs.Fields(QStringLiteral("nothing")).toInt());
    }

    void valuesArePassedAsParametersNotText()
    {
        const QString evil = QStringLiteral("O'Hara'); DROP TABLE station.tbstationlogs; --?");
        // Two question marks but one bound value: the one inside the quoted literal is text and
        // must not be counted as a placeholder. The bound string itself holds a quote, a
        // semicolon, a comment mark and a question mark, and has to come back unchanged.
        core::Recordset rs = Db().Open(QStringLiteral("SELECT ?::text AS v, '?' AS q"), {evil});
        QCOMPARE(rs.text(QStringLiteral("v")), evil);
        QCOMPARE(rs.text(QStringLiteral("q")), QStringLiteral("?"));
        // to_regclass gives NULL for a table that does not exist, so a non-null answer shows the
        // DROP inside the value was never run.
        QVERIFY(!Db().Open(QStringLiteral("SELECT to_regclass('station.tbstationlogs') AS t")).Fields(0).isNull());
    }

    void moneyIsExact()
    {
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3. Bound and added as
        // numeric(18,4), the sum is exactly 0.3000, and any detour through a double could break
        // the equality below.
        core::Recordset rs = Db().Open(QStringLiteral("SELECT ?::numeric(18,4) + ?::numeric(18,4) AS total"),
                                       {QVariant::fromValue(core::Money::parse(QStringLiteral("0.1")).value()),
                                        QVariant::fromValue(core::Money::parse(QStringLiteral("0.2")).value())});
        QCOMPARE(rs.Fields(QStringLiteral("total")).toMoney(), core::Money::parse(QStringLiteral("0.3")).value());
        QCOMPARE(rs.Fields(QStringLiteral("total")).toMoney().toString(2), QStringLiteral("0.30"));
    }

    void dateTimesRoundTripAcrossTimeZones()
    {
        // The tests run in a client zone different from the server's.
        const QDateTime when(QDate(2026, 12, 14), QTime(16, 9, 30, 250));
        core::Recordset rs = Db().Open(QStringLiteral("SELECT ?::timestamp AS t, to_char(?::timestamp, "
                                                      "'YYYY-MM-DD HH24:MI:SS') AS s"),
                                       {when, when});
        // The comparison includes the 250 milliseconds. The text form beside it shows what the
        // server itself received, so two opposite zone shifts on the way in and out cannot cancel
        // each other unnoticed.
        QCOMPARE(rs.Fields(QStringLiteral("t")).toDateTime(), when);
        QCOMPARE(rs.text(QStringLiteral("s")), QStringLiteral("2026-12-14 16:09:30"));
        core::Recordset now = Db().Open(QStringLiteral("SELECT station.getdate() AS t"));
        // Two minutes allow for slow runs and small clock differences, while a mistaken time zone
        // would put the clocks much further apart.
        const qint64 drift = qAbs(now.Fields(0).toDateTime().secsTo(QDateTime::currentDateTime()));
        QVERIFY2(drift < 120, "server time read back in the workstation's zone");
    }

    void errorsCarryTheServersMessage()
    {
        try {
            Db().Open(QStringLiteral("SELECT * FROM station.no_such_table"));
            QFAIL("no error");
        } catch (const core::DbError &e) {
            // The description is the server's bare message, without a severity prefix or the
            // statement text; the code for an undefined table, 42P01, is kept separately.
            QCOMPARE(e.description(), QStringLiteral("relation \"station.no_such_table\" does not exist"));
            QCOMPARE(e.sqlState(), QStringLiteral("42P01"));
        }
        try {
            Db().Open(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'Account is closed.'; END $$"));
            QFAIL("no error");
        } catch (const core::DbError &e) {
            // Text raised by a procedure reaches the caller word for word, so it can be shown to
            // the user as it is.
            QCOMPARE(e.description(), QStringLiteral("Account is closed."));
        }
    }

    void procedureNames_data()
    {
        // An empty function column means the name must be refused; otherwise it holds the expected
        // schema.function in lower case. The database part becomes the schema, and the owner part,
        // blank or dbo, is dropped.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("function");
        QTest::newRow("two dots") << "STATION..sp_Nurse_Get_ProfileList" << "station.sp_nurse_get_profilelist";
        QTest::newRow("dbo") << "Build_File.dbo.fn_GetDoctorsName" << "build_file.fn_getdoctorsname";
        QTest::newRow("mixed case db") << "Patient_Data..sp_Adm_RoomTransfer" << "patient_data.sp_adm_roomtransfer";
        QTest::newRow("unknown database") << "MASTER..sp_who" << "";
        QTest::newRow("not a name") << "STATION..x;drop" << "";
    }
    void procedureNames()
    {
        QFETCH(QString, given);
        QFETCH(QString, function);
        // functionName() is static and needs no connection. It has to throw for a bad name,
        // because a name cannot be bound as a parameter: "x;drop" would otherwise become part of
        // the statement.
        if (function.isEmpty())
            QVERIFY_THROWS_EXCEPTION(core::DbError, core::Connection::functionName(given));
        else
            QCOMPARE(core::Connection::functionName(given), function);
    }

    void procedureCallsAndVoidProcedures()
    {
        core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..getdate"));
        QCOMPARE(rs.RecordCount(), 1);
        TestDatabase::admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.tst_void(p code) RETURNS void LANGUAGE sql AS $$ SELECT $$"));
        TestDatabase::admin().Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION station.tst_void(code) TO nurse_station"));
        // Selecting from a void function gives one row with an empty value in PostgreSQL. OpenProc
        // must report no rows, so that callers do not take that row for data.
        QCOMPARE(Db().OpenProc(QStringLiteral("STATION..tst_Void"), {QStringLiteral("x")}).RecordCount(), 0);
    }

    void transactionsRollBackAndFailuresCanBeIgnored()
    {
        // Counts on the same connection that writes, so it also sees rows not yet committed. The
        // expected numbers assume that no 'tx' row exists when the test starts.
        const auto countLogs = [] {
            return Db().Open(QStringLiteral("SELECT count(*) AS n FROM station.tbnursecmremarks WHERE remarks = 'tx'"))
                .Fields(0).toInt();
        };
        {
            core::Transaction t(Db());
            Db().Execute(QStringLiteral("INSERT INTO station.tbnursecmremarks (remarktype, remarks) VALUES (99, 'tx')"));
            // A failing write whose error is ignored leaves the transaction usable.
            QVERIFY(!Db().TryExecute(QStringLiteral("INSERT INTO station.nowhere VALUES (1)")));
            // After an error PostgreSQL refuses further statements in a transaction until it is
            // rolled back, at least to a savepoint. That this count still runs and finds the row
            // shows that TryExecute undid no more than its own statement.
            QCOMPARE(countLogs(), 1);
        }
        // The block ended without commit(), so the Transaction rolled back as it went out of
        // scope.
        QCOMPARE(countLogs(), 0);
        {
            core::Transaction t(Db());
            Db().Execute(QStringLiteral("INSERT INTO station.tbnursecmremarks (remarktype, remarks) VALUES (99, 'tx')"));
            t.commit();
        }
        QCOMPARE(countLogs(), 1);
        // An error caught inside the transaction: the commit must not pass for a save.
        {
            core::Transaction t(Db());
            Db().Execute(QStringLiteral("INSERT INTO station.tbnursecmremarks (remarktype, remarks) VALUES (99, 'tx')"));
            try {
                Db().Execute(QStringLiteral("SELECT 1/0"));
            } catch (const core::DbError &) {
            }
            // Unlike TryExecute, a plain Execute leaves the transaction aborted even when the
            // caller catches the error. PostgreSQL answers a COMMIT in that state by rolling back
            // without an error, so commit() has to throw or the lost row would look saved.
            QVERIFY_THROWS_EXCEPTION(core::DbError, t.commit());
        }
        QVERIFY(!Db().inTransaction());
        // Still the one row from the second block; the third block's insert is gone.
        QCOMPARE(countLogs(), 1);
    }

    void codesCompareWithoutCaseAndTrailingBlanks_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("case and trailing blank") << "abc" << "ABC " << true;
        QTest::newRow("shorter") << "abc" << "ab" << false;
        QTest::newRow("leading blank counts") << " abc" << "abc" << false;
        QTest::newRow("inner blank counts") << "a bc" << "abc" << false;
        QTest::newRow("hyphen counts") << "A-1" << "A1" << false;
        QTest::newRow("same") << "DRA" << "dra" << true;
    }
    void codesCompareWithoutCaseAndTrailingBlanks()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        // As a bound value against a code column, as procedures and windows compare.
        core::Recordset rs = Db().Open(QStringLiteral("SELECT count(*) AS n FROM (SELECT ?::code AS c) x WHERE c = ?"),
                                       {a, b});
        // The subquery has a single row, so the count is 1 when the codes match and 0 when they do
        // not.
        QCOMPARE(rs.Fields(0).toInt() == 1, equal);
        // Keys: a second row differing only in case or trailing blanks is a duplicate.
        if (equal) {
            TestDatabase::admin().Execute(QStringLiteral("CREATE TEMP TABLE k (c code PRIMARY KEY)"));
            TestDatabase::admin().Execute(QStringLiteral("INSERT INTO k VALUES (?)"), {a});
            QVERIFY_THROWS_EXCEPTION(core::DbError, TestDatabase::admin().Execute(
                                                        QStringLiteral("INSERT INTO k VALUES (?)"), {b}));
            // A temporary table lasts as long as its session, and more than one data row is equal:
            // without the drop, the next CREATE of k would fail.
            TestDatabase::admin().Execute(QStringLiteral("DROP TABLE k"));
        }
    }

    void storedCodesKeepTheirBlanks()
    {
        // Ignoring trailing blanks is a matter of comparison, not storage: "O " equals "O" but is
        // still read back with two characters.
        core::Recordset rs = Db().Open(QStringLiteral("SELECT ?::code AS c"), {QStringLiteral("O ")});
        QCOMPARE(rs.text(QStringLiteral("c")), QStringLiteral("O "));
    }

    void prefixSearchEscapesWildcards()
    {
        core::Recordset rs = Db().Open(QStringLiteral(
            "SELECT count(*) AS n FROM (VALUES ('DELA PAZ'), ('DE_LA'), ('DEXLA')) v(name) "
            "WHERE lower(name) COLLATE \"C\" LIKE public.like_prefix(?)"), {QStringLiteral("de_")});
        // An unescaped underscore matches any character, so "de_" would find all three names.
        // Escaped, it finds just DE_LA.
        QCOMPARE(rs.Fields(0).toInt(), 1);
    }

    void commandTimeoutStopsLongStatements()
    {
        Db().SetCommandTimeout(1);
        QCOMPARE(Db().CommandTimeout(), 1);
        // With a limit of one second, a sleep of three has to be cut off and reported as an error.
        QVERIFY_THROWS_EXCEPTION(core::DbError, Db().Open(QStringLiteral("SELECT pg_sleep(3)")));
        // Restored because later tests use this connection. Reading the setting back, which the
        // server shows as 2min for 120 seconds, also proves that the connection still works after
        // the cancelled statement.
        Db().SetCommandTimeout(120);
        QCOMPARE(Db().Open(QStringLiteral("SELECT current_setting('statement_timeout') AS t")).text(QStringLiteral("t")),
                 QStringLiteral("2min"));
    }

    void preparedStatementsSurviveWhatTheSessionForgets()
    {
        const QString twice = QStringLiteral("SELECT ?::int * 2 AS n");
        Db().resetCounters();
        QCOMPARE(Db().OpenPrepared(twice, {2}).Fields(0).toInt(), 4);
        QCOMPARE(Db().OpenPrepared(twice, {21}).Fields(0).toInt(), 42);
        // Prepared once: one message more than the runs.
        QCOMPARE(Db().counters().statements, 2);
        // One message to prepare and two to run make three round trips, while the preparation is
        // not counted as a statement.
        QCOMPARE(Db().counters().roundTrips, 3);

        // The session drops what it had prepared: the next run prepares afresh.
        Db().Execute(QStringLiteral("DEALLOCATE ALL"));
        // The connection still believes the statement is prepared. It must notice the server's
        // refusal, prepare again and run, without the caller seeing an error.
        QCOMPARE(Db().OpenPrepared(twice, {5}).Fields(0).toInt(), 10);

        // A table whose columns change under the kept plan.
        TestDatabase::admin().Execute(QStringLiteral("DROP TABLE IF EXISTS station.tst_prepared"));
        TestDatabase::admin().Execute(QStringLiteral("CREATE TABLE station.tst_prepared (a int)"));
        TestDatabase::admin().Execute(QStringLiteral("INSERT INTO station.tst_prepared VALUES (1)"));
        TestDatabase::admin().Execute(QStringLiteral("GRANT SELECT ON station.tst_prepared TO nurse_station"));
        const QString all = QStringLiteral("SELECT * FROM station.tst_prepared");
        QCOMPARE(Db().OpenPrepared(all).fieldCount(), 1);
        TestDatabase::admin().Execute(QStringLiteral("ALTER TABLE station.tst_prepared ADD COLUMN b int DEFAULT 7"));
        // PostgreSQL rejects a kept plan whose result columns have changed, so this run also has
        // to prepare afresh. The existing row shows the new column's default, 7.
        const core::Recordset widened = Db().OpenPrepared(all);
        QCOMPARE(widened.fieldCount(), 2);
        QCOMPARE(widened.Fields(QStringLiteral("b")).toInt(), 7);

        // Inside a transaction the loss spoils the transaction: it is reported, not hidden.
        {
            core::Transaction t(Db());
            Db().Execute(QStringLiteral("DEALLOCATE ALL"));
            // The failed run has already aborted the transaction, so a silent second try could not
            // succeed and earlier work in it would be lost unseen. The error therefore goes to the
            // caller.
            QVERIFY_THROWS_EXCEPTION(core::DbError, Db().OpenPrepared(twice, {1}));
        }
        // Outside the transaction the same text is prepared again and works: 8 gives 16.
        QCOMPARE(Db().OpenPrepared(twice, {8}).Fields(0).toInt(), 16);
        // A statement the server refuses is not kept.
        QVERIFY_THROWS_EXCEPTION(core::DbError, Db().OpenPrepared(QStringLiteral("SELECT nothing FROM nowhere")));
        // The repeat must fail just as the first did; a refused statement remembered as prepared
        // would be run under a name the server does not know.
        QVERIFY_THROWS_EXCEPTION(core::DbError, Db().OpenPrepared(QStringLiteral("SELECT nothing FROM nowhere")));
        TestDatabase::admin().Execute(QStringLiteral("DROP TABLE station.tst_prepared"));
    }

    void sessionsCompileNoPlans()
    {
        // Asks the session itself, so the answer is the value in force for statements sent on this
        // connection.
        QCOMPARE(Db().Open(QStringLiteral("SELECT current_setting('jit') AS j")).text(QStringLiteral("j")),
                 QStringLiteral("off"));
    }

    void countsStatements()
    {
        Db().resetCounters();
        Db().Open(QStringLiteral("SELECT 1"));
        // A bound value travels with its statement, so this costs one round trip, unlike the first
        // run of OpenPrepared, which needs two.
        Db().Execute(QStringLiteral("SELECT ?::int"), {1});
        QCOMPARE(Db().counters().statements, 2);
        QCOMPARE(Db().counters().roundTrips, 2);
    }
};

// QTEST_MAIN supplies main() and runs the private slots in the order they are declared. The moc
// file is included after it because a Q_OBJECT class defined in a .cpp needs its generated code in
// the same unit.
QTEST_MAIN(tst_Database)
#include "tst_database.moc"
