// HasUserRight against stored rights texts, and the rights and access-code
// procedures' own rules.

#include "core/Database.h"
#include "core/SessionUserInfo.h"
#include "core/modEncryption.h"
#include "core/modUserRights.h"
#include "support/TestSupport.h"

#include <QTest>

using modGlobals::HasUserRight;
using testing::TestDatabase;

namespace {
// Upserts through the admin connection, so a test can put any text in the column, however
// malformed, and call this again for the same employee to replace it. core::Db() would not do:
// rightsChangeOnlyThroughTheProcedure expects a direct UPDATE there to throw.
void storeRights(const QString &employee, const QVariant &rights)
{
    TestDatabase::admin().Execute(
        QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (?, ?) "
                       "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
        {employee, rights});
}

// Takes the access code as plain text and encodes it before it becomes the procedure's second
// argument. An accepted check returns one row and a refused one returns none, so callers compare
// RecordCount().
core::Recordset checkAccess(const QString &user, const QString &code, const QString &dept)
{
    return core::Db().OpenProc(QStringLiteral("Station..sp_Check_User_Department_Access"),
                               {user, modEncryption::EncodeAccessCode(code), dept});
}
} // namespace

class tst_UserRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // Signs on N01 for the whole run. HasUserRight with a blank ID and flag 0 answers for this
        // user, and spNurse_SaveUserRights is expected to accept only this ID as the saving user.
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
    }

    void holdsExactTrimmedCodes_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: no row
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("held");
        // A code must equal a whole piece between pipes. In "|1|22" the pieces are 1 and 22, so 2
        // fails although "22" contains it, and 12 fails although the digits run 1, 2, 2.
        QTest::newRow("|1|22 holds 1") << QVariant(QStringLiteral("|1|22")) << QStringLiteral("1") << true;
        QTest::newRow("|1|22 holds 22") << QVariant(QStringLiteral("|1|22")) << QStringLiteral("22") << true;
        QTest::newRow("|1|22 not 2") << QVariant(QStringLiteral("|1|22")) << QStringLiteral("2") << false;
        QTest::newRow("|1|22 not 12") << QVariant(QStringLiteral("|1|22")) << QStringLiteral("12") << false;
        // What stands before the first pipe does not count: "1|2" holds 2 but not 1.
        QTest::newRow("1|2 holds 2") << QVariant(QStringLiteral("1|2")) << QStringLiteral("2") << true;
        QTest::newRow("1|2 not 1") << QVariant(QStringLiteral("1|2")) << QStringLiteral("1") << false;
        // Blanks are trimmed on both sides: here around the stored code, in the next row around
        // the code asked for.
        QTest::newRow("| 5 | holds 5") << QVariant(QStringLiteral("| 5 |")) << QStringLiteral("5") << true;
        QTest::newRow("code with blanks") << QVariant(QStringLiteral("|1|22")) << QStringLiteral(" 22 ") << true;
        QTest::newRow("case matters") << QVariant(QStringLiteral("|a")) << QStringLiteral("A") << false;
        QTest::newRow("no row") << QVariant() << QStringLiteral("1") << false;
        // Unlike the "no row" case, this variant is valid but null, so isValid() lets storeRights
        // run and the employee has a row with null rights.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << QStringLiteral("1") << false;
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << QStringLiteral("1") << false;
        // Cutting "|" at its pipe leaves an empty piece that would equal the empty code, yet the
        // answer must be false.
        QTest::newRow("one pipe") << QVariant(QStringLiteral("|")) << QStringLiteral("") << false;
        QTest::newRow("one character") << QVariant(QStringLiteral("1")) << QStringLiteral("1") << false;
    }

    void holdsExactTrimmedCodes()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, code);
        QFETCH(bool, held);
        // The rows of this test share one table, so the text left by the row before must go first.
        // Without this, "no row" would still find the last stored rights.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid = 'N01'"));
        if (stored.isValid())
            storeRights(QStringLiteral("N01"), stored);
        // The signed-on user, the same user given by ID (blanks and case of
        // the ID do not matter), and with the flag.
        QCOMPARE(HasUserRight(code, QString(), 0), held);
        QCOMPARE(HasUserRight(code, QStringLiteral(" n01 "), 0), held);
        QCOMPARE(HasUserRight(code, QStringLiteral("N01"), 1), held);
    }

    // Flag 1 turns off the fallback to the signed-on user: a blank ID then means nobody and gives
    // false, while flag 0 with the same blank ID answers for N01.
    void flagOneWithBlankIdReadsNothing()
    {
        // N01 is given 29 so that the last check, which asks for 29 under C01, would fail if the
        // signed-on user's rights were used for another ID.
        storeRights(QStringLiteral("N01"), QStringLiteral("|1|29"));
        // A cancelled validation: not the signed-on user's rights, and no read.
        core::Db().resetCounters();
        QVERIFY(!HasUserRight(QStringLiteral("1"), QString(), 1));
        QVERIFY(!HasUserRight(QStringLiteral("1"), QStringLiteral("   "), 1));
        // Checked before the flag 0 call below, whose answer depends on N01's stored text.
        QCOMPARE(core::Db().counters().statements, 0);
        QVERIFY(HasUserRight(QStringLiteral("1"), QString(), 0));
        // Another employee's rights are that employee's.
        QVERIFY(!HasUserRight(QStringLiteral("29"), QStringLiteral("C01"), 0));
    }

    void rightsChangeOnlyThroughTheProcedure()
    {
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 core::Db().Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET "
                                                                   "employeerights = '|29' WHERE employeeid = 'N01'")));
        // The arguments are the employee, the new rights text and the saving user. The two refused
        // calls further down each break one of these rules and nothing else.
        core::Db().ExecProc(QStringLiteral("STATION..spNurse_SaveUserRights"),
                            {QStringLiteral("C01"), QStringLiteral("|3"), QStringLiteral("N01")});
        QVERIFY(HasUserRight(QStringLiteral("3"), QStringLiteral("C01"), 1));
        const core::Recordset rs = TestDatabase::admin().Open(
            QStringLiteral("SELECT updatedby FROM station.tbnurseuserrights WHERE employeeid = 'C01'"));
        // Trimmed before comparing, so padding of the stored ID does not matter.
        QCOMPARE(rs.text(QStringLiteral("updatedby")).trimmed(), QStringLiteral("N01"));
        // The saving user must be the one signed on; the employee must exist.
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::Db().ExecProc(QStringLiteral("STATION..spNurse_SaveUserRights"),
                                                                    {QStringLiteral("C01"), QStringLiteral("|29"),
                                                                     QStringLiteral("C01")}));
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::Db().ExecProc(QStringLiteral("STATION..spNurse_SaveUserRights"),
                                                                    {QStringLiteral("ZZZ"), QStringLiteral("|29"),
                                                                     QStringLiteral("N01")}));
        // Both refused saves carried "|29", one of them for C01. If it had been written before the
        // error, C01 would now hold 29 instead of the 3 saved earlier.
        QVERIFY(!HasUserRight(QStringLiteral("29"), QStringLiteral("C01"), 1));
    }

    void departmentAccessCheck()
    {
        // Right user, right code, a department of the user: the name comes back.
        core::Recordset ok = checkAccess(QStringLiteral("n01"), QStringLiteral("ana123"), QStringLiteral("DRAV"));
        // The ID was given as "n01" and still matches, so the case of the user ID is ignored. The
        // case of the access code is not: "ANA123" is refused below.
        QCOMPARE(ok.RecordCount(), 1);
        QCOMPARE(ok.text(QStringLiteral("Lastname")), QStringLiteral("REYES"));
        QCOMPARE(ok.text(QStringLiteral("FirstName")), QStringLiteral("ANA"));
        QCOMPARE(ok.text(QStringLiteral("MiddleName")), QStringLiteral("CRUZ"));
        QCOMPARE(checkAccess(QStringLiteral("N01"), QStringLiteral("ANA123"), QStringLiteral("DRAV")).RecordCount(), 0);
        QCOMPARE(checkAccess(QStringLiteral("N01"), QString(), QStringLiteral("DRAV")).RecordCount(), 0);
        // This code is C01's own, as the OPD check after it shows, so the department alone causes
        // the refusal here. The last check of the group keeps OPD and swaps in N01's code, which
        // is refused too.
        QCOMPARE(checkAccess(QStringLiteral("C01"), QStringLiteral("ben456"), QStringLiteral("DRAV")).RecordCount(), 0);
        QCOMPARE(checkAccess(QStringLiteral("C01"), QStringLiteral("ben456"), QStringLiteral("OPD")).RecordCount(), 1);
        QCOMPARE(checkAccess(QStringLiteral("C01"), QStringLiteral("ana123"), QStringLiteral("OPD")).RecordCount(), 0);
        // An employee who left no longer validates.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE build_file.tbcoemployee SET active = false WHERE employeeid = 'C01'"));
        QCOMPARE(checkAccess(QStringLiteral("C01"), QStringLiteral("ben456"), QStringLiteral("OPD")).RecordCount(), 0);
        // Makes C01 active again, so the change does not outlast this test.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE build_file.tbcoemployee SET active = true WHERE employeeid = 'C01'"));
    }
};

// The class is declared in a .cpp file, so the meta-object code for Q_OBJECT has to be included
// from the .moc file at the end.
QTEST_MAIN(tst_UserRights)
#include "tst_userrights.moc"
