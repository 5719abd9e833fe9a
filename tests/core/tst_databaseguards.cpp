// What the database enforces whatever client an employee uses: the settings
// tables are read-only for employees, the settings save needs a recent
// validation of an employee with right 28 in the same session, the station
// log takes only the signed-on or a validated employee, and the access-code
// check reads the whole code.

#include "core/DepartmentAccess.h"
#include "core/Globals.h"
#include "core/modEncryption.h"
#include "core/modGlobals.h"
#include "support/TestSupport.h"

#include <QTest>

using testing::TestDatabase;

namespace {

core::Connection &admin() { return TestDatabase::admin(); }

// The check the validation dialogs make, on a given connection.
bool validate(core::Connection &c, const QString &user, const QString &code)
{
    return c.OpenProc(QStringLiteral("Station..sp_Check_User_Department_Access"),
                      {user, modEncryption::EncodeAccessCode(code), QStringLiteral("DRAV")})
               .RecordCount() == 1;
}

// The settings save as any client can call it; "" when it was accepted.
QString saveSettings(core::Connection &c, bool newBorn)
{
    try {
        c.Open(QStringLiteral("SELECT station.spnurse_save_programsettings(?, ?) AS n"), {newBorn, false});
        return QString();
    } catch (const core::DbError &e) {
        return e.description();
    }
}

bool newBornEntry()
{
    return admin().Open(QStringLiteral("SELECT isallownewbornentry AS v FROM station.tbnursing_settings"))
        .Fields(0).toBool();
}

int logRows(const QString &remarks)
{
    return admin().Open(QStringLiteral("SELECT count(*) AS n FROM station.tbstationlogs WHERE remarks = ?"), {remarks})
        .Fields(0).toInt();
}

const QString kRefused = QStringLiteral("Sorry, you don't have access right for DRAV Program Settings.");
// 35 characters encode to the 72 bytes the slow hash reads.
const QString kLongCode = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345678");

} // namespace

class tst_DatabaseGuards : public QObject {
    Q_OBJECT
private:
    std::shared_ptr<core::Connection> m_clerk;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        auto &a = admin();
        // N01 holds right 28; C01 may work at the station but does not.
        a.Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                                 "('N01', '|1|28'), ('C01', '|1|2|3|280') ON CONFLICT (employeeid) DO UPDATE "
                                 "SET employeerights = excluded.employeerights"));
        a.Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                 "VALUES ('C01', 'DRAV') ON CONFLICT DO NOTHING"));
        a.Execute(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, "
                                 "middlename, station) VALUES ('N09', 'tn09', 'LONGCODE', 'LIA', 'M', 'DRA')"));
        a.Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES ('N09', 'DRAV')"));
        a.Open(QStringLiteral("SELECT station.nurse_set_accesscode('N09', ?)"), {kLongCode});
        a.Execute(QStringLiteral("TRUNCATE station.tbnursing_settings"));
        a.Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isallownewbornentry) VALUES (false)"));
        // The clerk's own database account (employee C01), as a client other than the program would use it.
        m_clerk = TestDatabase::connectAs(QStringLiteral("tclerk"), QStringLiteral("tclerk"), QStringLiteral("clerk"));
    }
    void cleanupTestCase() { m_clerk.reset(); }

    void settingsTablesAreReadOnlyForEmployees_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("nursing settings") << "UPDATE station.tbnursing_settings SET isallownewbornentry = true";
        QTest::newRow("program parameters")
            << "INSERT INTO station.tbnursesetup (field, value, status) VALUES ('CheckCredLim', '1', '1')";
        QTest::newRow("hospital information") << "UPDATE patient_data.tbhospitalinfo SET clientname = 'QE'";
        QTest::newRow("forged validation")
            << "INSERT INTO station.tbnursesessionvalidations (backendpid, employeeid, dblogin, validatedon) "
               "VALUES (pg_backend_pid(), 'N01', session_user, localtimestamp)";
        QTest::newRow("validation types") << "UPDATE station.tbnurseuserlogtypes SET remarkprefix = ''";
    }
    void settingsTablesAreReadOnlyForEmployees()
    {
        QFETCH(QString, statement);
        try {
            m_clerk->Execute(statement);
            QFAIL("an employee wrote a table that steers every workstation");
        } catch (const core::DbError &e) {
            QCOMPARE(e.sqlState(), QStringLiteral("42501"));
        }
        // Reading stays open to them.
        for (const char *table : {"station.tbnursing_settings", "station.tbnursesetup", "patient_data.tbhospitalinfo"})
            m_clerk->Open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        QVERIFY(!newBornEntry());
    }

    // Administrators keep editing the settings with their own accounts.
    void settingsAdministratorsStillWriteThem()
    {
        admin().Execute(QStringLiteral(
            "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tsettingsadmin') THEN "
            "CREATE ROLE tsettingsadmin LOGIN PASSWORD 'tsettingsadmin' IN ROLE nurse_station, nurse_settings_admin; "
            "END IF; END $$"));
        auto settingsAdmin = TestDatabase::connectAs(QStringLiteral("tsettingsadmin"), QStringLiteral("tsettingsadmin"),
                                                     QStringLiteral("settings-admin"));
        settingsAdmin->Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) "
                                              "VALUES ('TestServerIP', 'test-db', '1')"));
        settingsAdmin->Execute(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET phonenum = phonenum"));
        settingsAdmin->Execute(QStringLiteral("UPDATE station.tbnursing_settings SET showprecautions = showprecautions"));
        settingsAdmin->Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = 'TestServerIP'"));
        settingsAdmin.reset();
        QVERIFY(!newBornEntry());
    }

    void settingsSaveNeedsARecentValidationOfRight28()
    {
        // No validation in this session.
        QCOMPARE(saveSettings(*m_clerk, true), kRefused);
        QVERIFY(!newBornEntry());
        // A validation at another workstation does not count here.
        QVERIFY(validate(core::Db(), QStringLiteral("N01"), QStringLiteral("ana123")));
        QCOMPARE(saveSettings(*m_clerk, true), kRefused);
        // A wrong access code records nothing.
        QVERIFY(!validate(*m_clerk, QStringLiteral("N01"), QStringLiteral("ana124")));
        QCOMPARE(saveSettings(*m_clerk, true), kRefused);
        // The employee with right 28, validated in this session.
        QVERIFY(validate(*m_clerk, QStringLiteral("N01"), QStringLiteral("ana123")));
        QCOMPARE(saveSettings(*m_clerk, true), QString());
        QVERIFY(newBornEntry());
        // The last validation is of an employee without it ("280" is no "28").
        QVERIFY(validate(*m_clerk, QStringLiteral("C01"), QStringLiteral("ben456")));
        QCOMPARE(saveSettings(*m_clerk, false), kRefused);
        QVERIFY(newBornEntry());
    }

    void settingsValidationExpires()
    {
        const QDateTime at(QDate(2026, 12, 14), QTime(9, 0));
        TestDatabase::pinServerTime(at);
        QVERIFY(validate(core::Db(), QStringLiteral("N01"), QStringLiteral("ana123")));
        TestDatabase::pinServerTime(at.addSecs(4 * 60));
        QCOMPARE(saveSettings(core::Db(), false), QString());
        TestDatabase::pinServerTime(at.addSecs(6 * 60));
        QCOMPARE(saveSettings(core::Db(), true), kRefused);
        QVERIFY(!newBornEntry());
        TestDatabase::pinServerTime(QDateTime());
    }

    void stationLogTakesOnlyTheSignedOnOrAValidatedEmployee()
    {
        // The clerk's session: C01 is the employee signed on, N01 has not signed in here.
        auto clerkLog = [this](const QString &remarks, const QString &user) {
            return m_clerk->TryExecute(QStringLiteral("SELECT station.sp_save_station_logs(?, ?, ?, ?)"),
                                       {QStringLiteral("A-1"), remarks, user, QStringLiteral("DRA")});
        };
        QVERIFY(clerkLog(QStringLiteral("the clerk's own row"), QStringLiteral("C01")));
        // N09 has signed in at no workstation yet.
        QVERIFY(!clerkLog(QStringLiteral("in another nurse's name"), QStringLiteral("N09")));
        QCOMPARE(logRows(QStringLiteral("in another nurse's name")), 0);
        QVERIFY(validate(*m_clerk, QStringLiteral("N09"), kLongCode));
        // The server's clock a day on: the row takes the server's time, not the workstation's.
        const QDateTime later = admin()
                                    .Open(QStringLiteral("SELECT date_trunc('minute', station.getdate()) + "
                                                         "interval '1 day' AS t"))
                                    .Fields(0).toDateTime();
        m_clerk->Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', ?, false)"),
                         {later.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        QVERIFY(clerkLog(QStringLiteral("posted by the validated nurse"), QStringLiteral("n09 ")));
        m_clerk->Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', '', false)"));
        core::Recordset rs = admin().Open(QStringLiteral(
            "SELECT idnum, transdate, userid, hostname, stationid, dblogin FROM station.tbstationlogs "
            "WHERE remarks = 'posted by the validated nurse'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("transdate")).toDateTime(), later);
        QCOMPARE(rs.text(QStringLiteral("userid")).trimmed(), QStringLiteral("n09"));
        QCOMPARE(rs.text(QStringLiteral("dblogin")), QStringLiteral("tclerk"));
        QCOMPARE(rs.text(QStringLiteral("hostname")), core::WorkstationName());

        // Direct writes: none, whatever time or name they would carry.
        for (const char *statement :
             {"INSERT INTO station.tbstationlogs (idnum, transdate, remarks, userid, stationid) "
              "VALUES ('A-1', '2020-01-01', 'back-dated', 'N01', 'DRA')",
              "UPDATE station.tbstationlogs SET userid = 'N01'", "DELETE FROM station.tbstationlogs"})
            QVERIFY_THROWS_EXCEPTION(core::DbError, m_clerk->Execute(QLatin1String(statement)));
        QCOMPARE(logRows(QStringLiteral("back-dated")), 0);
    }

    // WriteStationLog keeps its callers' rows and still fails silently.
    void writeStationLogGoesThroughTheDatabaseCheck()
    {
        testing::MessageRecorder messages;
        // The main window's log-in row, in the signed-on employee's name.
        modGlobals::WriteStationLog(QStringLiteral("N01"), QStringLiteral("Log In: Version: 1.0.0"), QStringLiteral("N01"),
                                    QStringLiteral("DRA"));
        QCOMPARE(logRows(QStringLiteral("Log In: Version: 1.0.0")), 1);
        QCOMPARE(admin().Open(QStringLiteral("SELECT dblogin FROM station.tbstationlogs "
                                             "WHERE remarks = 'Log In: Version: 1.0.0' AND userid = 'N01'")).text(QStringLiteral("dblogin")),
                 QStringLiteral("tnurse"));
        // An employee validated only at another workstation: no row, no message.
        modGlobals::WriteStationLog(QStringLiteral("A-1"), QStringLiteral("N09 was never here"), QStringLiteral("N09"),
                                    QStringLiteral("DRA"));
        QCOMPARE(logRows(QStringLiteral("N09 was never here")), 0);
        QVERIFY(core::CheckDepartmentAccess(QStringLiteral("N09"), kLongCode));
        {
            core::Transaction t(core::Db());
            modGlobals::WriteStationLog(QStringLiteral("A-1"), QStringLiteral("N09 signed in"), QStringLiteral("N09"),
                                        QStringLiteral("DRA"));
            t.commit();
        }
        QCOMPARE(logRows(QStringLiteral("N09 signed in")), 1);
        QCOMPARE(messages.count(), 0);
    }

    // The slow hash reads 72 bytes, which 35 characters fill: a longer code
    // that begins with the right 35 is still wrong.
    void accessCodesAreReadWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the code") << kLongCode << true;
        QTest::newRow("the code plus WRONG") << kLongCode + QStringLiteral("WRONG") << false;
        QTest::newRow("the code plus one") << kLongCode + QStringLiteral("9") << false;
        QTest::newRow("one short") << kLongCode.chopped(1) << false;
    }
    void accessCodesAreReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(core::CheckDepartmentAccess(QStringLiteral("N09"), typed), accepted);
        QCOMPARE(core::ValidatedUserName, accepted ? QStringLiteral("LONGCODE, LIA M") : QString());
    }
};

QTEST_MAIN(tst_DatabaseGuards)
#include "tst_databaseguards.moc"
