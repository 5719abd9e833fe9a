// Patient and account checks against the real server: a closed account seen
// after another workstation closed it, for the admission asked about whatever
// the patient component holds, clearances, cash basis, account
// companies, the checks that report or ignore their errors, and the chart
// patient's other information and caption.

#include "LookupTestSupport.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/modPatientChecks.h"
#include "support/TestSupport.h"

#include <QTest>

using core::Db;
using testing::FakeChart;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Runs one statement through TestDatabase::admin() rather than Db(), the accessor TestAdmission
// reads with. Values fill the ? placeholders in order, and the empty default serves statements
// whose literals are written out. Table names cannot be bound that way, so callers insert them
// with arg().
void admin(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}

// The patient component's admission: reads the billing date when refreshed.
class TestAdmission : public core::PatientAdmission {
public:
    // Reads the billing date at once, so a new object already holds the database state of that
    // moment and its refresh counter stands at 1, not 0. Tests that count refreshes therefore
    // compare with a value taken after construction.
    explicit TestAdmission(QString idNum) : m_idNum(std::move(idNum)) { Refresh(); }
    void Refresh() override
    {
        // Counted before the query, so an attempt counts even if the read throws.
        ++refreshes;
        core::Recordset rs = Db().Open(QStringLiteral("SELECT billingdate FROM patient_data.tbpatient WHERE idnum = ?"),
                                       {m_idNum});
        // EOF_() is tested first so that Fields(0) is not read from an empty result. A missing
        // admission and a null billing date both end as an invalid QDateTime.
        m_billingDate = rs.EOF_() || rs.Fields(0).isNull() ? QDateTime() : rs.Fields(0).toDateTime();
    }
    // Returns the value of the last Refresh(). A billing date written to the table afterwards
    // stays unseen until somebody refreshes, which is the stale state the closed-account tests
    // depend on.
    QDateTime BillingDate() const override { return m_billingDate; }
    QString AdmissionNumber() const override { return m_idNum; }
    int refreshes = 0;

private:
    QString m_idNum;
    QDateTime m_billingDate;
};

// Renames a table for the duration of a test, so that reading it fails.
class MissingTable {
public:
    // Takes the name with its schema, because the destructor splits it at the dot. Use it in its
    // own block when later statements need the table back. Two at once in the same schema would
    // collide on the name "gone".
    explicit MissingTable(QString table) : m_table(std::move(table))
    {
        admin(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(m_table));
    }
    ~MissingTable()
    {
        // RENAME TO leaves the table in its schema, so the way back starts from schema.gone. For
        // "patient_data.tbpatient2" section 0 is "patient_data" and the rest is "tbpatient2",
        // giving ALTER TABLE patient_data.gone RENAME TO tbpatient2. Being in the destructor, this
        // also runs when a failed QVERIFY or QCOMPARE returns from the test early.
        admin(QStringLiteral("ALTER TABLE %1.gone RENAME TO %2").arg(m_table.section('.', 0, 0), m_table.section('.', 1)));
    }

private:
    QString m_table;
};

// Compared as a whole, so the blank before the first line break and the \r\n pairs count too.
const QString kClosedText = QStringLiteral(
    "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the "
    "Billing staff immediately for further instructions.");

} // namespace

// Qt Test runs the slots in the order they are declared, and the database is set up only once, so
// rows written by one test are still there for the next. Several tests end by putting back the
// columns they changed; a new test placed in between has to take the rows left behind into
// account.
class tst_modPatientChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }
    // Runs after each test function and after each data row, failed ones included. The providers
    // registered by the tests return pointers to local objects, so they must be dropped before
    // another test could reach one that no longer exists.
    void cleanup()
    {
        core::SetChartWindowProvider({});
        core::SetPatientAdmissionProvider({});
    }

    void accountClosedByTheBillingOfficeMeanwhile()
    {
        // Built while the account is still open, so it keeps a null billing date until the check
        // refreshes it.
        TestAdmission admission(QStringLiteral("A-1"));
        core::SetPatientAdmissionProvider([&admission] { return &admission; });
        MessageRecorder box;
        // Fixes the starting point: an open account answers false and shows no message, so the
        // single message counted later belongs to the second call.
        QVERIFY(!modGlobals::IsAccountClosed(QStringLiteral("A-1")));
        QCOMPARE(box.count(), 0);

        // The billing office closes the account from its own workstation.
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-14 15:00' WHERE idnum = 'A-1'"));
        // The component still holds the null date read at construction. A true answer is only
        // possible if the check reads the billing date again instead of trusting the held one.
        QVERIFY(modGlobals::IsAccountClosed(QStringLiteral("A-1")));
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, kClosedText);
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QCOMPARE(box.last().icon, int(core::vbExclamation));
        QCOMPARE(box.last().buttons, int(core::vbOKOnly));
        // Reopens A-1 for the tests that follow.
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL WHERE idnum = 'A-1'"));
    }

    // The component serves every window: while it holds A-1, a window working
    // on another admission must be answered for that admission.
    void accountOfTheCheckedAdmission_data()
    {
        QTest::addColumn<bool>("component");      // A-1 loaded in the patient component
        QTest::addColumn<bool>("loadedClosed");   // A-1 billed
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("otherClosed");    // A-2 and O-1B billed
        QTest::addColumn<QString>("answer");      // "open", "closed" or "error"
        QTest::addColumn<bool>("refreshed");      // the component was asked

        // A-2 and O-1B are closed here while A-1 is open, so an answer taken from the wrong
        // admission would show up as "closed".
        QTest::newRow("loaded, open") << true << false << "A-1" << true << "open" << true;
        // Blanks and letter case do not matter when the number is matched with the loaded one: "
        // a-1  " still counts as A-1, and the component is refreshed.
        QTest::newRow("loaded, closed, typed otherwise") << true << true << " a-1  " << false << "closed" << true;
        // For an admission other than the loaded one the component must be left alone, hence false
        // in the last column although it is registered.
        QTest::newRow("other open, loaded open") << true << false << "A-2" << false << "open" << false;
        QTest::newRow("other closed, loaded open") << true << false << "A-2" << true << "closed" << false;
        QTest::newRow("other open, loaded closed") << true << true << "A-2 " << false << "open" << false;
        QTest::newRow("other closed, loaded closed") << true << true << "A-2" << true << "closed" << false;
        // O-1B has its billing date in tboutpatient, not tbpatient, so this row and the next cover
        // the second table.
        QTest::newRow("out-patient closed") << true << false << "O-1B" << true << "closed" << false;
        QTest::newRow("out-patient open") << true << true << "O-1B" << false << "open" << false;
        // An admission that is not found must raise an error; answering "open" or "closed" would
        // pass off a guess, or the state of the loaded A-1, as a fact.
        QTest::newRow("unknown, loaded open") << true << false << "X-9" << false << "error" << false;
        QTest::newRow("unknown, loaded closed") << true << true << "X-9" << true << "error" << false;
        // An empty number must not fall back on the loaded admission, even though one is there.
        QTest::newRow("no admission number") << true << false << "" << false << "error" << false;
        QTest::newRow("no component, closed") << false << false << "A-2" << true << "closed" << false;
        QTest::newRow("no component, unknown") << false << false << "X-9" << false << "error" << false;
    }
    void accountOfTheCheckedAdmission()
    {
        QFETCH(bool, component);
        QFETCH(bool, loadedClosed);
        QFETCH(QString, checked);
        QFETCH(bool, otherClosed);
        QFETCH(QString, answer);
        QFETCH(bool, refreshed);
        // CASE without ELSE yields NULL, so the same statement closes the account for true and
        // reopens it for false. %1 takes the table name, and the two placeholders take the flag
        // and the admission number.
        const QString bill = QStringLiteral("UPDATE patient_data.%1 SET billingdate = "
                                            "CASE WHEN ? THEN timestamp '2026-12-14 15:00' END WHERE idnum = ?");
        // A-1 is written before the component is built, so the component starts out with the right
        // state for A-1. The other two accounts are changed after that.
        admin(bill.arg(QStringLiteral("tbpatient")), {loadedClosed, QStringLiteral("A-1")});
        TestAdmission admission(QStringLiteral("A-1"));
        // In the rows without a component the object exists but is not registered, so its counter
        // cannot move and "refreshed" is false.
        if (component)
            core::SetPatientAdmissionProvider([&admission] { return &admission; });
        admin(bill.arg(QStringLiteral("tbpatient")), {otherClosed, QStringLiteral("A-2")});
        admin(bill.arg(QStringLiteral("tboutpatient")), {otherClosed, QStringLiteral("O-1B")});
        // Taken after construction, which has already counted one refresh.
        const int refreshesBefore = admission.refreshes;

        MessageRecorder box;
        if (answer == QLatin1String("error")) {
            // Passes only if the call throws a DbError; returning normally or throwing another
            // type fails the row.
            QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::IsAccountClosed(checked));
        } else {
            QCOMPARE(modGlobals::IsAccountClosed(checked), answer == QLatin1String("closed"));
        }
        // Only a closed account is announced. An open one and an error both leave the recorder
        // empty.
        QCOMPARE(box.count(), answer == QLatin1String("closed") ? 1 : 0);
        if (box.count())
            QCOMPARE(box.last().text, kClosedText);
        // Asks whether the component was refreshed at all, not how often: from 1 to 2 or from 1 to
        // 3 both count as refreshed.
        QCOMPARE(admission.refreshes > refreshesBefore, refreshed);

        admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL WHERE idnum IN ('A-1', 'A-2')"));
        admin(QStringLiteral("UPDATE patient_data.tboutpatient SET billingdate = NULL WHERE idnum = 'O-1B'"));
    }

    void departmentClearance()
    {
        QVERIFY(!modGlobals::IsDepartmentCleared(QStringLiteral("A-1"), QStringLiteral("PH")));
        // The two rows differ in cleardate. PH has a row without a date and must still count as
        // not cleared; LB has a date and counts as cleared, also when both arguments carry blanks.
        admin(QStringLiteral("INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) "
                             "VALUES ('A-1', 'PH', NULL), ('A-1', 'LB', '2026-12-14 10:00')"));
        QVERIFY(!modGlobals::IsDepartmentCleared(QStringLiteral("A-1"), QStringLiteral("PH")));
        QVERIFY(modGlobals::IsDepartmentCleared(QStringLiteral(" A-1 "), QStringLiteral(" LB ")));
    }

    void admissionFlags()
    {
        QVERIFY(modGlobals::IsOnCashBasis(QStringLiteral("A-1")));
        // Cash basis needs a detail row with okeydrav unset, so an admission without that row is
        // not on cash basis, just as one with the flag set is not.
        QVERIFY(!modGlobals::IsOnCashBasis(QStringLiteral("X-9")));   // no tbPatient2 row
        QVERIFY(!modGlobals::HasPatientsOwnMedicines(QStringLiteral("A-1")));
        // Sets both flags together, with opposite effects: okeydrav ends the cash basis, while
        // patientsmed makes HasPatientsOwnMedicines true.
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true, patientsmed = true WHERE idnum = 'A-1'"));
        QVERIFY(!modGlobals::IsOnCashBasis(QStringLiteral(" A-1 ")));
        QVERIFY(modGlobals::HasPatientsOwnMedicines(QStringLiteral(" A-1 ")));
        QVERIFY(!modGlobals::HasPatientsOwnMedicines(QStringLiteral("X-9")));
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = false, patientsmed = false WHERE idnum = 'A-1'"));
    }

    void roomsReceivablesAndSeniorCitizens()
    {
        QVERIFY(!modGlobals::HasMaintainedRoom(QStringLiteral("A-1")));
        // A row with status C must not count as a maintained room.
        admin(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid, recordstatus) "
                             "VALUES ('A-1', 'NUR-1', 'C')"));
        QVERIFY(!modGlobals::HasMaintainedRoom(QStringLiteral("A-1")));
        // Leaves out recordstatus, so the row gets the column's default and counts, next to the C
        // row that is still there.
        admin(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid) VALUES ('A-1', 'PRV-1')"));
        QVERIFY(modGlobals::HasMaintainedRoom(QStringLiteral(" A-1")));

        QVERIFY(!modGlobals::IsReceivableUpdate(QStringLiteral("A-1")));
        QVERIFY(!modGlobals::IsReceivableUpdate(QStringLiteral("X-9")));
        // The out-patient row is used, which shows that the check also finds dcrdate in
        // tboutpatient.
        admin(QStringLiteral("UPDATE patient_data.tboutpatient SET dcrdate = '2026-12-15 12:00' WHERE idnum = 'O-1B'"));
        QVERIFY(modGlobals::IsReceivableUpdate(QStringLiteral("O-1B")));

        QVERIFY(!modGlobals::IsSeniorCitizen(QStringLiteral("A-2")));
        // The check is given admission A-2, but the birth date is in the master row H002, so the
        // answer has to go from the admission to its patient.
        admin(QStringLiteral("UPDATE patient_data.tbmaster SET birthdate = '1950-01-01' WHERE hospnum = 'H002'"));
        QVERIFY(modGlobals::IsSeniorCitizen(QStringLiteral("A-2")));
        admin(QStringLiteral("UPDATE patient_data.tbmaster SET birthdate = '1995-03-02' WHERE hospnum = 'H002'"));
    }

    void masterFields_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("sex") << "H001" << "SEX" << "M";
        QTest::newRow("middle name") << "H002" << "MIDDLENAME" << "LUNA";
        QTest::newRow("empty middle name") << "H003" << "MIDDLENAME" << "";
        // Field names are matched exactly: "SEX" gives M for H001, while "sex" gives an empty
        // string and no error.
        QTest::newRow("field name in small letters") << "H001" << "sex" << "";
        // A field the function does not serve reads as empty, the same answer as for an unknown
        // patient, so callers cannot tell the two apart.
        QTest::newRow("other field") << "H001" << "LASTNAME" << "";
        QTest::newRow("unknown patient") << "H999" << "SEX" << "";
    }
    void masterFields()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QCOMPARE(modGlobals::GetPatientMasterField(hospNum, field), value);
    }

    void precautions()
    {
        MessageRecorder box;
        admin(QStringLiteral("UPDATE patient_data.tbpatienthistory SET precautions = 'CONTACT PRECAUTIONS' WHERE idnum = 'A-1'"));
        admin(QStringLiteral("INSERT INTO patient_data.tboutpatienthistory (idnum, precautions) VALUES ('O-1B', 'FALL RISK')"));
        // A decoy: the same number in the in-patient history. The expected "FALL RISK" shows that
        // an out-patient's text comes from tboutpatienthistory even when both tables have a row.
        admin(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, precautions) VALUES ('O-1B', 'WRONG TABLE')"));
        QCOMPARE(modGlobals::GetPrecautions(QStringLiteral(" A-1 ")), QStringLiteral("CONTACT PRECAUTIONS"));
        QCOMPARE(modGlobals::GetPrecautions(QStringLiteral("O-1B")), QStringLiteral("FALL RISK"));
        QCOMPARE(modGlobals::GetPrecautions(QStringLiteral("A-2")), QString());   // no history row
        QCOMPARE(box.count(), 0);
        {
            // The inner block brings the table back before the checks below it. The result is
            // empty here as well, so only the message tells a failed read from a patient without
            // precautions.
            MissingTable gone(QStringLiteral("patient_data.tbpatienthistory"));
            QCOMPARE(modGlobals::GetPrecautions(QStringLiteral("A-1")), QString());
        }
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QVERIFY(box.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    }

    void dischargeNotices()
    {
        // Goes through three states of one admission: no notice, a notice with status C, and the
        // same notice with status F. Only the last counts as open.
        QVERIFY(!modGlobals::HasOpenDischargeNotice(QStringLiteral("A-2")));
        admin(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('A-2', 'C')"));
        QVERIFY(!modGlobals::HasOpenDischargeNotice(QStringLiteral("A-2")));
        // One notice per admission: the cleared one sent again as final.
        admin(QStringLiteral("UPDATE station.tbnursedischargenotice SET recordstatus = 'F' WHERE idnum = 'A-2'"));
        QVERIFY(modGlobals::HasOpenDischargeNotice(QStringLiteral(" A-2 ")));
    }

    void accountCompanies_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("companies");
        // H002 is the patient's own hospital number, the one A-2 belongs to, and such an account
        // is shown as PERSONAL instead of being looked up as a company.
        QTest::newRow("personal") << "H002" << "" << "PERSONAL";
        QTest::newRow("company with a personal second account") << "ACME" << "H002" << "ACME CORPORATION/PERSONAL";
        QTest::newRow("two companies") << "ACME" << "HMO1" << "ACME CORPORATION/CAREWELL HMO";
        QTest::newRow("account without company row") << "NOCO" << "" << "";
        // The slash depends on there being a second account, not on its name being found:
        // "PERSONAL", "/" and an empty name give "PERSONAL/".
        QTest::newRow("second account without company row") << "H002" << "NOCO" << "PERSONAL/";
    }
    void accountCompanies()
    {
        QFETCH(QString, account);
        QFETCH(QString, second);
        QFETCH(QString, companies);
        // nullif stores the empty string of the data rows as NULL, so "no second account" is
        // tested as a null column.
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET accountnum = ?, accountnumii = nullif(?, '') "
                             "WHERE idnum = 'A-2'"),
              {account, second});
        QCOMPARE(modGlobals::GetAccountCompanies(QStringLiteral("A-2")), companies);
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET accountnum = 'ACME', accountnumii = NULL WHERE idnum = 'A-2'"));
    }

    void accountCompaniesIgnoreErrors()
    {
        MessageRecorder box;
        // No patient row and, below, a failed read both give an empty string, and neither shows a
        // message, unlike GetPrecautions.
        QCOMPARE(modGlobals::GetAccountCompanies(QStringLiteral("X-9")), QString());
        {
            MissingTable gone(QStringLiteral("build_file.tbcocompany"));
            QCOMPARE(modGlobals::GetAccountCompanies(QStringLiteral("A-2")), QString());
        }
        QCOMPARE(box.count(), 0);
    }

    void companyClassS()
    {
        QVERIFY(modGlobals::IsCompanyClassS(QStringLiteral(" EMP ")));
        QVERIFY(!modGlobals::IsCompanyClassS(QStringLiteral("ACME")));
        // NOCO has no company row, which means false and not an error.
        QVERIFY(!modGlobals::IsCompanyClassS(QStringLiteral("NOCO")));
    }

    void packagesAndTheirSilentErrors()
    {
        MessageRecorder box;
        QVERIFY(!modGlobals::HasPackage(QStringLiteral("A-1")));
        // An empty package ID must count as no package, the same as a null one.
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = '' WHERE idnum = 'A-1'"));
        QVERIFY(!modGlobals::HasPackage(QStringLiteral("A-1")));
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = 'NB1' WHERE idnum = 'A-1'"));
        QVERIFY(modGlobals::HasPackage(QStringLiteral(" A-1 ")));
        {
            MissingTable gone(QStringLiteral("patient_data.tbpatient2"));
            // A-1 has package NB1 at this point, so the false answer can only come from the failed
            // read, which stays silent.
            QVERIFY(!modGlobals::HasPackage(QStringLiteral("A-1")));
        }
        QCOMPARE(box.count(), 0);
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = NULL WHERE idnum = 'A-1'"));
    }

    void reportedChecks()
    {
        MessageRecorder box;
        QVERIFY(!modGlobals::HasPendingRoomTransfer(QStringLiteral("A-1")));
        // A-1 gets a request with status X, which is not pending, and A-2 one with status P, which
        // is. A-2 is asked about again further down with the table gone.
        admin(QStringLiteral("INSERT INTO station.tbroomtransferrequest (idnum, roomid, recordstatus) "
                             "VALUES ('A-1', 'NUR-1', 'X'), ('A-2', 'PRV-1', 'P')"));
        QVERIFY(!modGlobals::HasPendingRoomTransfer(QStringLiteral("A-1")));
        QVERIFY(modGlobals::HasPendingRoomTransfer(QStringLiteral("A-2")));

        QVERIFY(!modGlobals::HasUnpaidAssessments(QStringLiteral("A-1"), QStringLiteral("NU")));
        // The receipt number decides: A-1 has OR-5 and counts as paid, A-2 has NULL and counts as
        // unpaid.
        admin(QStringLiteral("INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, amount, ornumber) "
                             "VALUES ('A-1', 'CA-1', 'NU', 900, 'OR-5'), ('A-2', 'CA-2', 'NU', 900, NULL)"));
        QVERIFY(!modGlobals::HasUnpaidAssessments(QStringLiteral("A-1"), QStringLiteral("NU")));
        QVERIFY(modGlobals::HasUnpaidAssessments(QStringLiteral("A-2"), QStringLiteral("NU")));
        // Ordinary answers, true or false, show nothing, so the messages counted below come from
        // the two failed reads.
        QCOMPARE(box.count(), 0);

        {
            MissingTable gone(QStringLiteral("station.tbroomtransferrequest"));
            // The same question was answered true above. On an error the check reports it and
            // falls back to false.
            QVERIFY(!modGlobals::HasPendingRoomTransfer(QStringLiteral("A-2")));
        }
        {
            MissingTable gone(QStringLiteral("billing.tbcashassessment"));
            QVERIFY(!modGlobals::HasUnpaidAssessments(QStringLiteral("A-2"), QStringLiteral("NU")));
        }
        // One message for each failed check.
        QCOMPARE(box.count(), 2);
        for (const auto &m : box.messages()) {
            QCOMPARE(m.title, QStringLiteral("Notification"));
            QVERIFY(m.text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
        }
    }

    void unreportedChecksLeaveErrorsToTheCaller()
    {
        // This check does not catch the error, so a caller must be ready for a DbError instead of
        // getting false as from HasPackage, which reads the same table.
        MissingTable gone(QStringLiteral("patient_data.tbpatient2"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::IsOnCashBasis(QStringLiteral("A-1")));
    }

    void chartCaption_data()
    {
        QTest::addColumn<QString>("packageID");
        QTest::addColumn<bool>("vip");
        QTest::addColumn<bool>("senior");
        QTest::addColumn<QString>("caption");
        QTest::newRow("nothing to note") << "" << false << false << "Clinical Procedure";
        QTest::newRow("VIP") << "" << true << false << "Clinical Procedure          ( Patient is Tag As VIP PATIENT )";
        // EX1 replaces "Clinical Procedure", whereas NB1 in the last row is appended to it without
        // a blank in between. The VIP remark follows whichever caption came out, after ten blanks;
        // the senior citizen remark follows after one.
        QTest::newRow("executive package replaces the caption")
            << "EX1" << false << false << "Executive Package Type : GOLD";
        QTest::newRow("executive package and VIP")
            << "EX1" << true << false << "Executive Package Type : GOLD          ( Patient is Tag As VIP PATIENT )";
        QTest::newRow("senior citizen") << "" << false << true << "Clinical Procedure ( Patient is Senior Citizen )";
        QTest::newRow("admission package")
            << "NB1" << false << false << "Clinical ProcedureExecutive Package Type : NEWBORN CARE PACKAGE";
    }
    void chartCaption()
    {
        QFETCH(QString, packageID);
        QFETCH(bool, vip);
        QFETCH(bool, senior);
        QFETCH(QString, caption);
        // Package, VIP flag and birth date are written for each row, so no row depends on the one
        // before it.
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = nullif(?, ''), vip = ? WHERE idnum = 'A-2'"),
              {packageID, vip});
        admin(QStringLiteral("UPDATE patient_data.tbmaster SET birthdate = ? WHERE hospnum = 'H002'"),
              {senior ? QStringLiteral("1950-01-01") : QStringLiteral("1995-03-02")});
        FakeChart chart;
        chart.admission = QStringLiteral("A-2");
        core::SetChartWindowProvider([&chart] { return &chart; });
        // Takes the admission from the chart window and writes the caption back to it, so the
        // provider must be registered first.
        modGlobals::LoadOtherInfo();
        QCOMPARE(chart.caption, caption);
        // After the remarks dialog saves, the caption is built again, never doubled.
        modGlobals::LoadOtherInfo();
        QCOMPARE(chart.caption, caption);
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = NULL, vip = false WHERE idnum = 'A-2'"));
        admin(QStringLiteral("UPDATE patient_data.tbmaster SET birthdate = '1995-03-02' WHERE hospnum = 'H002'"));
    }

    void savingOtherInfoNeverMakesADetailRow()
    {
        // Without a detail row the account is not on cash basis; saving the
        // codes must not change that by making a row with default flags.
        admin(QStringLiteral("DELETE FROM patient_data.tbpatient2 WHERE idnum = 'A-2'"));
        FakeChart chart;
        chart.admission = QStringLiteral("A-2");
        core::SetChartWindowProvider([&chart] { return &chart; });
        QVERIFY(!modGlobals::IsOnCashBasis(QStringLiteral("A-2")));
        core::TransplantCode = QStringLiteral("1");
        core::DialysisCode = QStringLiteral("0");
        // With no detail row to update, saving must fail loudly and must not insert one.
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::SaveOtherInfo());
        QVERIFY(!modGlobals::IsOnCashBasis(QStringLiteral("A-2")));
        // Counts the rows directly, because the unchanged answer of IsOnCashBasis alone would not
        // rule out a new row with other flags.
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT count(*) AS n FROM patient_data.tbpatient2 WHERE idnum = 'A-2'"))
                     .Fields(0).toInt(),
                 0);
        // Gives A-2 its detail row back, with the column defaults for everything but the number.
        admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('A-2')"));
        core::SetChartWindowProvider({});
    }

    void otherInfoIsSavedAndLoadedBack()
    {
        FakeChart chart;
        chart.admission = QStringLiteral("A-1");
        core::SetChartWindowProvider([&chart] { return &chart; });
        // Run before anything is saved, to fix the values that null columns turn into.
        modGlobals::LoadOtherInfo();
        QCOMPARE(core::TransplantCode, QStringLiteral("0"));   // Null codes read as "0"
        QCOMPARE(core::TransplantText, QStringLiteral("Non_Transplant"));
        QCOMPARE(core::DialysisText, QStringLiteral("None"));

        core::TransplantCode = QStringLiteral("1");
        core::DialysisCode = QStringLiteral("2");
        modGlobals::SaveOtherInfo();
        // The codes are globals, so without clearing them the checks below would pass even if
        // loading did nothing.
        core::TransplantCode.clear();
        core::DialysisCode.clear();
        modGlobals::LoadOtherInfo();
        QCOMPARE(core::TransplantCode, QStringLiteral("1"));
        QCOMPARE(core::DialysisCode, QStringLiteral("2"));
        QCOMPARE(core::TransplantText, QStringLiteral("Transplant"));
        QCOMPARE(core::DialysisText, QStringLiteral("Post-Dialysis"));

        // Codes without a text leave the texts as they were.
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET transplantid = '7', dialysisid = '9' WHERE idnum = 'A-1'"));
        // The codes are taken over as stored, but 7 and 9 have no text, so the texts of the
        // previous load, for 1 and 2, remain.
        modGlobals::LoadOtherInfo();
        QCOMPARE(core::TransplantCode, QStringLiteral("7"));
        QCOMPARE(core::TransplantText, QStringLiteral("Transplant"));
        QCOMPARE(core::DialysisText, QStringLiteral("Post-Dialysis"));

        // An admission without detail row changes nothing.
        chart.admission = QStringLiteral("X-9");
        // A marker that loading would overwrite if it built a caption for the unknown admission.
        chart.caption = QStringLiteral("as it was");
        modGlobals::LoadOtherInfo();
        QCOMPARE(chart.caption, QStringLiteral("as it was"));
        QCOMPARE(core::TransplantCode, QStringLiteral("7"));
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET transplantid = NULL, dialysisid = NULL WHERE idnum = 'A-1'"));
    }
};

// Supplies main(). The .moc file is included after it because the Q_OBJECT class is declared in a
// source file, not in a header.
QTEST_MAIN(tst_modPatientChecks)
#include "tst_modPatientChecks.moc"
