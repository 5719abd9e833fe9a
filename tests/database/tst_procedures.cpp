// Every PL/pgSQL function of the database, checked statically by the
// plpgsql_check extension: a misspelt column, a wrong type or a shadowing
// variable on a path that no other test runs still fails here. Trigger
// functions are checked with the table of each of their triggers.
//
// Also the procedures that no window of their own calls yet: the
// admission's maintained room, checked and closed; and the home care plan's
// save and retrieve as every caller relies on them (one plan per admission,
// refusals that write nothing).
//
// A finding that is right by design is silenced in the function itself, with
// a reason beside it, by the checker's in-comment option, e.g.
//     -- p_unused keeps the callers' argument order.
//     -- @plpgsql_check_options: extra_warnings = false

#include "core/Database.h"
#include "core/modPatientChecks.h"
#include "support/TestSupport.h"

#include <QTest>

using testing::TestDatabase;

namespace {

// One statement for the whole database: the checker runs inside the server.
const char *const kCheckAll = R"SQL(
WITH fn AS (
    SELECT f.oid, f.prorettype = 'trigger'::regtype AS is_trigger
    FROM pg_proc f
    JOIN pg_namespace n ON n.oid = f.pronamespace
    JOIN pg_language l ON l.oid = f.prolang
    WHERE l.lanname = 'plpgsql'
      AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\_%'
      AND NOT EXISTS (SELECT 1 FROM pg_depend d
                      WHERE d.classid = 'pg_proc'::regclass AND d.objid = f.oid AND d.deptype = 'e')
), target AS (
    SELECT fn.oid, 0::oid AS relid, NULL::name AS oldtable, NULL::name AS newtable
    FROM fn WHERE NOT fn.is_trigger
    UNION
    SELECT fn.oid, t.tgrelid, t.tgoldtable, t.tgnewtable
    FROM fn JOIN pg_trigger t ON t.tgfoid = fn.oid AND NOT t.tgisinternal
    WHERE fn.is_trigger
)
SELECT target.oid::regprocedure::text AS function, nullif(target.relid, 0)::regclass::text AS tablename,
       c.lineno, c.statement, c.sqlstate, c.level, c.message, c.detail, c.hint, c.query
FROM target
CROSS JOIN LATERAL plpgsql_check.plpgsql_check_function_tb(
    target.oid, target.relid::regclass,
    fatal_errors => false, other_warnings => true, extra_warnings => true,
    performance_warnings => true, security_warnings => true,
    oldtable => target.oldtable, newtable => target.newtable) c
UNION ALL
SELECT fn.oid::regprocedure::text, NULL, NULL, NULL, NULL, 'error',
       'trigger function belongs to no trigger, so it cannot be checked', NULL,
       'Create its trigger in the same file, or drop the function.', NULL
FROM fn
WHERE fn.is_trigger
  AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgfoid = fn.oid AND NOT t.tgisinternal)
ORDER BY 1, 2, 3
)SQL";

// Each finding as one readable entry: where, what, and the checker's help.
QStringList findings(core::Connection &c)
{
    // The query's own ORDER BY (function, table, line) fixes the order of the entries, so a
    // failing run prints the same list each time. No rows give an empty list, which callers read
    // as a pass.
    core::Recordset rs = c.Open(QString::fromUtf8(kCheckAll));
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The entry must open with the bare signature: reportsFaultsOnPathsNoTestRuns picks out
        // its fixture's findings by the signature followed by a blank or a colon, so nothing may
        // be put before it.
        QString entry = rs.text(QStringLiteral("function"));
        // Null for a plain function, whose relid 0 the query turns into null, and for a trigger
        // function without a trigger. A trigger function shared by two tables is checked once for
        // each, and this part tells the two results apart.
        if (!rs.Fields(QStringLiteral("tablename")).isNull())
            entry += QStringLiteral(" on table ") + rs.text(QStringLiteral("tablename"));
        if (!rs.Fields(QStringLiteral("lineno")).isNull())
            entry += QStringLiteral(" line ") + rs.text(QStringLiteral("lineno"));
        if (!rs.text(QStringLiteral("statement")).isEmpty())
            entry += QStringLiteral(" (") + rs.text(QStringLiteral("statement")) + QLatin1Char(')');
        entry += QStringLiteral(": ") + rs.text(QStringLiteral("level"));
        // 00000 is SQL's code for success and says nothing about a mere warning, so it is left
        // out. A real code follows the level, as in "error 42703", the form the fixtures look for.
        const QString state = rs.text(QStringLiteral("sqlstate"));
        if (!state.isEmpty() && state != QLatin1String("00000"))
            entry += QLatin1Char(' ') + state;
        entry += QStringLiteral(": ") + rs.text(QStringLiteral("message"));
        // The query text may span several lines; simplified() folds it into one, so each help
        // stays on its own indented line. Both values go in through one arg call, so a "%1" inside
        // a query is not taken for a place marker.
        for (const char *extra : {"detail", "hint", "query"}) {
            const QString text = rs.text(QLatin1String(extra)).simplified();
            if (!text.isEmpty())
                entry += QStringLiteral("\n    %1: %2").arg(QLatin1String(extra), text);
        }
        out << entry;
    }
    return out;
}

} // namespace

// Qt Test runs the slots in the order they are declared, against one database. The checker tests
// roll their fixtures back, but the maintained room and home care tests leave their rows behind:
// the former therefore use different admissions, and the latter counts on a plan table that starts
// empty.
class tst_Procedures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots, and a failure here keeps them from running. Without the
    // extension the checker's query would fail on an unknown function; this gives a message that
    // says what to install.
    void initTestCase()
    {
        TestDatabase::setUp();
        // Extension names are unique in pg_extension, so the count is 1 or 0.
        const bool installed = TestDatabase::admin()
                                   .Open(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'plpgsql_check'"))
                                   .RecordCount() == 1;
        QVERIFY2(installed, "the test template lacks the plpgsql_check extension (scripts/test creates it)");
    }

    // A finding of any level fails the test, performance and extra warnings included. The query
    // passes fatal_errors => false, so checking goes on after an error and one run lists what
    // there is to mend.
    void everyFunctionPassesTheChecker()
    {
        const QStringList found = findings(TestDatabase::admin());
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("the PL/pgSQL checker reports:\n") + found.join(QLatin1Char('\n'))));
    }

    // The check itself can fail: faults of each kind it is meant to catch,
    // created for a moment in this test's own database.
    void reportsFaultsOnPathsNoTestRuns_data()
    {
        // The statements run in list order, so a table must come before the trigger that names it.
        QTest::addColumn<QStringList>("statements");
        // Must be spelt as regprocedure prints it: with its schema, the argument types only, and
        // no blank after a comma. Another spelling would match no finding.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("expected");   // empty: no finding

        QTest::newRow("misspelt column in an untaken branch")
            << QStringList{QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_name(p_hospnum code, p_full boolean) RETURNS text
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_name text;
BEGIN
    IF p_full THEN
        SELECT m.lastname || ', ' || m.fristname INTO v_name
        FROM patient_data.tbmaster m WHERE m.hospnum = p_hospnum;
    ELSE
        SELECT m.lastname INTO v_name FROM patient_data.tbmaster m WHERE m.hospnum = p_hospnum;
    END IF;
    RETURN v_name;
END
$$)SQL")}
            << QStringLiteral("station.zz_fixture_name(code,boolean)")
            << QStringList{QStringLiteral(" line 6 "), QStringLiteral("error 42703"),
                           QStringLiteral("column m.fristname does not exist")};

        QTest::newRow("trigger function checked with its table")
            << QStringList{QStringLiteral("CREATE TABLE station.zz_fixture_rows (id int, noted timestamp)"),
                           QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_stamp() RETURNS trigger LANGUAGE plpgsql AS
$$
BEGIN
    NEW.notedon := station.getdate();
    RETURN NEW;
END
$$)SQL"),
                           QStringLiteral("CREATE TRIGGER zz_fixture_stamp BEFORE INSERT ON station.zz_fixture_rows "
                                          "FOR EACH ROW EXECUTE FUNCTION station.zz_fixture_stamp()")}
            << QStringLiteral("station.zz_fixture_stamp()")
            << QStringList{QStringLiteral("on table station.zz_fixture_rows line 3"),
                           QStringLiteral("record \"new\" has no field \"notedon\"")};

        // Reported by the second half of the query, not by the checker. The entry has neither
        // table nor line, so a colon directly follows the signature.
        QTest::newRow("trigger function without a trigger")
            << QStringList{QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_orphan() RETURNS trigger LANGUAGE plpgsql AS
$$
BEGIN
    RETURN NEW;
END
$$)SQL")}
            << QStringLiteral("station.zz_fixture_orphan()")
            << QStringList{QStringLiteral("belongs to no trigger")};

        // The parameter is joined into the statement text as it is, which the checker reports at
        // the level "security" because the query turns security_warnings on.
        QTest::newRow("text run as SQL")
            << QStringList{QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_count(p_table text) RETURNS bigint LANGUAGE plpgsql AS
$$
DECLARE
    v_n bigint;
BEGIN
    EXECUTE 'SELECT count(*) FROM ' || p_table INTO v_n;
    RETURN v_n;
END
$$)SQL")}
            << QStringLiteral("station.zz_fixture_count(text)")
            << QStringList{QStringLiteral("security"), QStringLiteral("SQL injection")};

        // Comes from extra_warnings. The function is marked STABLE so that the unread p_user is
        // its one intended fault.
        QTest::newRow("parameter never read")
            << QStringList{QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_unread(p_idnum code, p_user code) RETURNS boolean
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = p_idnum);
END
$$)SQL")}
            << QStringLiteral("station.zz_fixture_unread(code,code)")
            << QStringList{QStringLiteral("unused parameter \"p_user\"")};

        // With no volatility given, PostgreSQL takes a function as VOLATILE, although this one
        // only reads a table. performance_warnings brings the finding.
        QTest::newRow("volatility stronger than needed")
            << QStringList{QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_volatile(p_idnum code) RETURNS boolean LANGUAGE plpgsql AS
$$
BEGIN
    RETURN EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = p_idnum);
END
$$)SQL")}
            << QStringLiteral("station.zz_fixture_volatile(code)")
            << QStringList{QStringLiteral("performance"), QStringLiteral("should be STABLE")};

        // The same body as zz_fixture_unread, so the option comment accounts for the missing
        // finding: it overrides the extra_warnings => true of the query. It does not cover
        // performance warnings, so STABLE is needed here for an empty result.
        QTest::newRow("silenced in the function with a reason")
            << QStringList{QStringLiteral(R"SQL(
CREATE FUNCTION station.zz_fixture_silenced(p_idnum code, p_user code) RETURNS boolean
    LANGUAGE plpgsql STABLE AS
$$
-- p_user keeps the callers' argument order.
-- @plpgsql_check_options: extra_warnings = false
BEGIN
    RETURN EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = p_idnum);
END
$$)SQL")}
            << QStringLiteral("station.zz_fixture_silenced(code,code)")
            << QStringList{};
    }

    // Creates the fixture, runs the same whole-database check as everyFunctionPassesTheChecker,
    // keeps the fixture's own findings and compares them once the transaction is undone.
    void reportsFaultsOnPathsNoTestRuns()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, function);
        QFETCH(QStringList, expected);

        core::Connection &admin = TestDatabase::admin();
        // Declared outside the block so that the findings outlive the rollback.
        QStringList mine;
        {
            // PostgreSQL undoes CREATE FUNCTION, TABLE and TRIGGER with the transaction. The check
            // must run on this same connection, as no other one sees objects that are not
            // committed.
            core::Transaction scratch(admin);   // rolled back: the fixture never stays
            for (const QString &s : statements)
                admin.Execute(s);
            const QStringList all = findings(admin);
            // The check covers the whole database, so findings of other functions are dropped
            // here. Matching at the start also drops an entry that merely mentions the fixture in
            // its message or query.
            for (const QString &f : all)
                if (f.startsWith(function + QLatin1Char(' ')) || f.startsWith(function + QLatin1Char(':')))
                    mine << f;
        }
        const QString shown = mine.join(QLatin1Char('\n'));
        // Needs its own branch: for an empty list all_of is true, so the test below would pass on
        // any finding at all and fail on none, the reverse of what is meant.
        if (expected.isEmpty()) {
            QVERIFY2(mine.isEmpty(), qPrintable(shown));
            return;
        }
        // One finding must hold every expected fragment; a line number from one entry and a
        // message from another do not count. Further findings for the fixture are allowed.
        const bool named = std::any_of(mine.cbegin(), mine.cend(), [&](const QString &f) {
            return std::all_of(expected.cbegin(), expected.cend(), [&](const QString &e) { return f.contains(e); });
        });
        QVERIFY2(named, qPrintable(QStringLiteral("findings of %1:\n%2").arg(function, shown)));
    }

    // Takes one row for A-2 through its life: open, three refused updates, closed, and a second
    // close refused. The admin connection prepares and inspects the tables, while the procedures
    // are called through core::Db().
    void aMaintainedRoomIsCheckedAndClosed()
    {
        core::Connection &admin = TestDatabase::admin();
        // An ICU station already there is kept as it is; its description must then be INTENSIVE
        // CARE too, since the check below expects that text.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcostation (stationid, description) "
                                     "VALUES ('ICU', 'INTENSIVE CARE') ON CONFLICT DO NOTHING"));
        // No recordstatus is given, so a row left at the column's default has to count as open.
        admin.Execute(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid, stationid, roomrate) "
                                     "VALUES ('A-2', '305', 'ICU', 1500.5)"));
        // Asks with "a-2 " for the row stored as A-2: the procedure has to ignore case and outer
        // blanks.
        const auto check = [] {
            return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"),
                                       {QStringLiteral("a-2 ")});
        };
        core::Recordset rs = check();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("OldRoomID")), QStringLiteral("305"));
        QCOMPARE(rs.text(QStringLiteral("Station")), QStringLiteral("INTENSIVE CARE"));
        QCOMPARE(rs.text(QStringLiteral("StationID")), QStringLiteral("ICU"));
        QCOMPARE(rs.Fields(QStringLiteral("RoomRate")).toMoney().toPlainString(), QStringLiteral("1500.5"));
        // The application's own yes-or-no answer must agree with the procedure, here while the
        // room is open and again after it is closed.
        QVERIFY(modGlobals::HasMaintainedRoom(QStringLiteral("A-2")));

        // Refused before anything is written: an unknown status, a user not of this session.
        const auto update = [](const QString &user, const QString &status) {
            // Turns the outcome into text: the database's message when refused, an empty string
            // when the call went through. Success is therefore tested by comparing with QString().
            try {
                core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"),
                                    {QStringLiteral("A-2"), user, status});
            } catch (const core::DbError &e) {
                return e.description();
            }
            return QString();
        };
        QVERIFY(update(QStringLiteral("N01"), QStringLiteral("X")).contains(QLatin1String("Unknown maintained room status.")));
        QVERIFY(update(QStringLiteral("N01"), QString()).contains(QLatin1String("Unknown maintained room status.")));
        // D is a valid status, as the close further down shows, so the user is the reason for this
        // refusal. N01 passes the same check there.
        QVERIFY(update(QStringLiteral("C01"), QStringLiteral("D"))
                    .contains(QLatin1String("The user is neither signed on nor validated at this workstation.")));
        // Still one open room, so none of the three refusals closed it.
        QCOMPARE(check().RecordCount(), 1);

        // The closing time comes from the server, not from the caller, so it is pinned around this
        // one update and can be compared to the minute below.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 17), QTime(15, 5)));
        QCOMPARE(update(QStringLiteral("N01"), QStringLiteral("D")), QString());
        TestDatabase::pinServerTime({});
        // Read from the table itself, because the procedure no longer reports a closed room. The
        // row stays, with who closed it and when.
        rs = admin.Open(QStringLiteral("SELECT recordstatus, closedby, closedate FROM station.tbnursemaintainedroom "
                                       "WHERE idnum = 'A-2'"));
        QCOMPARE(rs.text(QStringLiteral("recordstatus")), QStringLiteral("D"));
        QCOMPARE(rs.text(QStringLiteral("closedby")), QStringLiteral("N01"));
        QCOMPARE(rs.Fields(QStringLiteral("closedate")).toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(15, 5)));
        QCOMPARE(check().RecordCount(), 0);
        QVERIFY(!modGlobals::HasMaintainedRoom(QStringLiteral("A-2")));

        // Closed already: a stray second call writes nothing.
        QVERIFY(update(QStringLiteral("N01"), QStringLiteral("C")).contains(QLatin1String("The patient has no maintained room.")));
        // The second call sent C. D still standing shows that the first closing was not
        // overwritten.
        QCOMPARE(admin.Open(QStringLiteral("SELECT recordstatus FROM station.tbnursemaintainedroom WHERE idnum = 'A-2'"))
                     .text(QStringLiteral("recordstatus")),
                 QStringLiteral("D"));
    }

    // A row kept before station and rate were recorded answers the room's own.
    void anOlderMaintainedRoomAnswersItsRoomsStationAndRate()
    {
        // Station and rate are left null, so DRA and 5000 below can only come from room PRV-1
        // itself. A-1 is used because A-2 already has its closed row from the test before.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursemaintainedroom (idnum, roomid) VALUES ('A-1', 'PRV-1')"));
        core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"),
                                                 {QStringLiteral("A-1")});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("StationID")), QStringLiteral("DRA"));
        QCOMPARE(rs.Fields(QStringLiteral("RoomRate")).toMoney(), core::Money::fromWhole(5000));
    }

    // One plan per admission: a second save replaces the first as a whole,
    // the plan text's description comes from the prepared texts, and a
    // refused save leaves the kept plan as it was.
    void aHomeCarePlanIsKeptOncePerAdmissionAndRefusalsWriteNothing()
    {
        // The follow-up date and the receiving date, a day after this one, differ on purpose: if
        // the procedures mixed them up, the comparisons of docdate and receiveddate would fail.
        const QDateTime planned(QDate(2026, 12, 17), QTime(9, 30));
        const QDateTime followUp(QDate(2099, 12, 31), QTime(0, 0));
        // Only the four values that matter to the cases vary; the rest are fixed. Like update in
        // the room test, it answers the refusal's text, or an empty string when the plan was
        // saved.
        const auto save = [&](const QString &idNum, const QString &activity, const QString &descId,
                              const QString &user) {
            try {
                // Seventeen values matched by position, so their order must follow the procedure's
                // parameters.
                core::Db().ExecProc(QStringLiteral("STATION..Save_Nurse_HomeCarePlan"),
                                    {idNum, QStringLiteral("DELA PAZ, BABY BOY"), QStringLiteral("2 days"), planned,
                                     activity, QStringLiteral("diet"), QStringLiteral("treat"),
                                     QStringLiteral("observe"), QStringLiteral("consider"), descId,
                                     QStringLiteral("DR. REYES"), followUp, QStringLiteral("MOTHER"),
                                     planned.addDays(1), QStringLiteral("ANA DELA PAZ"), QStringLiteral("NURSE ONE"),
                                     user});
            } catch (const core::DbError &e) {
                return e.description();
            }
            return QString();
        };
        const auto retrieve = [](const QString &idNum) {
            return core::Db().OpenProc(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve"), {idNum});
        };

        // An admission without a plan answers no row, rather than an error or a blank record.
        QCOMPARE(retrieve(QStringLiteral("A-2")).RecordCount(), 0);
        QCOMPARE(save(QStringLiteral("A-2"), QStringLiteral(" first plan "), QStringLiteral("C1"), QStringLiteral("N01")),
                 QString());
        core::Recordset rs = retrieve(QStringLiteral(" a-2"));
        QCOMPARE(rs.RecordCount(), 1);
        // The blanks around the plan text come back as typed, although those around the admission
        // number are ignored.
        QCOMPARE(rs.text(QStringLiteral("Activitylevel")), QStringLiteral(" first plan "));
        QCOMPARE(rs.text(QStringLiteral("descriptionid")), QStringLiteral("C1"));
        // The save handed over only the id C1, so this text was looked up.
        QCOMPARE(rs.text(QStringLiteral("Description")), QStringLiteral("JAUNDICE CARE"));
        QCOMPARE(rs.Fields(QStringLiteral("docdate")).toDateTime(), followUp);
        QCOMPARE(rs.Fields(QStringLiteral("receiveddate")).toDateTime(), planned.addDays(1));
        // These columns are only tested for holding something; the column's name is the failure
        // message.
        for (const char *column : {"dietinstruction", "treatment", "whattoobserve", "consideration", "DocName",
                                   "receivedby", "guardianname", "dischargenurse"})
            QVERIFY2(!rs.text(QLatin1String(column)).isEmpty(), column);

        // Written over by the next save; a plan started from no prepared text has no description.
        QCOMPARE(save(QStringLiteral("a-2 "), QStringLiteral("second plan"), QString(), QStringLiteral("N01")), QString());
        rs = retrieve(QStringLiteral("A-2"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("Activitylevel")), QStringLiteral("second plan"));
        // C1 from the first save is gone: an empty id clears the old one instead of leaving it in
        // place.
        QCOMPARE(rs.text(QStringLiteral("descriptionid")), QString());
        QVERIFY(rs.Fields(QStringLiteral("Description")).isNull());
        // Counts the whole table, not just A-2, so a second row stored under the differently typed
        // "a-2 " would show.
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT count(*) AS n FROM station.tbnursehomecareplan"))
                     .Fields(QStringLiteral("n")).toInt(),
                 1);

        // The first two rows have a valid user, so the admission number is what is refused. The
        // others try a wrong or empty user on A-2, which has a plan that could be overwritten, and
        // on A-3, where a new one could be added.
        const struct {
            const char *idNum, *user, *refusal;
        } refused[] = {
            {"", "N01", "Admission number is empty."},
            {"  ", "N01", "Admission number is empty."},
            {"A-2", "C01", "The user is neither signed on nor validated at this workstation."},
            {"A-2", "", "The user is neither signed on nor validated at this workstation."},
            {"A-3", "C01", "The user is neither signed on nor validated at this workstation."},
        };
        for (const auto &r : refused) {
            const QString said = save(QLatin1String(r.idNum), QStringLiteral("refused plan"), QString(),
                                      QLatin1String(r.user));
            QVERIFY2(said.contains(QLatin1String(r.refusal)), qPrintable(said));
        }
        // Read without a filter, so a plan added for A-3 or for a blank number would make a second
        // row, and an overwritten one would read "refused plan".
        rs = TestDatabase::admin().Open(QStringLiteral("SELECT idnum, activitylevel, userid FROM station.tbnursehomecareplan"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("activitylevel")), QStringLiteral("second plan"));
        QCOMPARE(rs.text(QStringLiteral("userid")).trimmed(), QStringLiteral("N01"));
    }
};

// Supplies main() and runs the slots. The class with Q_OBJECT stands in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(tst_Procedures)
#include "tst_procedures.moc"
