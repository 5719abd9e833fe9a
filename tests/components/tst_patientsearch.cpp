// The patient and admission component: loading, refreshing and not finding.

#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/modPatientChecks.h"
#include "support/TestSupport.h"

#include <QTest>

using components::clsPatientSearch;
using testing::TestDatabase;

class tst_PatientSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }

    void admissionSeesABillingDateSetElsewhere()
    {
        clsPatientSearch search;
        QString server;
        QVERIFY(search.InitConnection(core::Db(), server));
        QVERIFY(search.ValidateAdmission(QStringLiteral("A-1")));
        QVERIFY(!search.Admission().BillingDate.isValid());
        QCOMPARE(search.Admission().DischargeDate, core::ZeroDate());
        QCOMPARE(search.Admission().AdmissionDate, QDateTime(QDate(2026, 12, 10), QTime(6, 40)));
        QCOMPARE(search.Admission().Room.RoomID, QStringLiteral("NICU-1"));
        QCOMPARE(search.Admission().Room.RoomClassID, QStringLiteral("A"));
        QCOMPARE(search.Admission().Room.RoomRate, core::Money::fromWhole(3500));
        QCOMPARE(search.Admission().History.admittingdiagnosis, QStringLiteral("PRETERM, 34 WEEKS"));

        // The billing office, on another workstation, closes the account.
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-16 10:00' WHERE idnum = 'A-1'"));
        QVERIFY(!search.Admission().BillingDate.isValid());
        QVERIFY(search.Admission().Refresh());
        QCOMPARE(search.Admission().BillingDate, QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    }

    void sharedChecksReadTheLoadedAdmission()
    {
        clsPatientSearch search;
        QString server;
        search.InitConnection(core::Db(), server);
        QVERIFY(search.ValidateAdmission(QStringLiteral("A-2")));
        testing::MessageRecorder messages;
        QVERIFY(!modGlobals::IsAccountClosed());
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-16 11:00' WHERE idnum = 'A-2'"));
        QVERIFY(modGlobals::IsAccountClosed());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    }

    void companyAccount()
    {
        clsPatientSearch search;
        QVERIFY(search.ValidateAdmission(QStringLiteral("a-2 ")));
        QCOMPARE(search.Admission().Account.AccountNumber, QStringLiteral("ACME"));
        QCOMPARE(search.Admission().Account.Company, QStringLiteral("ACME CORPORATION"));
    }

    void patients()
    {
        clsPatientSearch search;
        QVERIFY(search.ValidatePatient(QStringLiteral("H001")));
        QCOMPARE(search.PatientMaster().Lastname, QStringLiteral("DELA PAZ"));
        QCOMPARE(search.PatientMaster().BirthDate, QDateTime(QDate(2026, 12, 10), QTime(6, 15)));
        QCOMPARE(search.PatientMaster().Address.CompleteAddress,
                 QStringLiteral("12 Mabini St., San Roque, Marikina, Metro Manila"));

        QString last = QStringLiteral("dela paz"), first = QStringLiteral("MARIA"), middle = QStringLiteral("LUNA");
        QVERIFY(search.ValidatePatient(last, first, middle));
        QCOMPARE(search.PatientMaster().HospitalNumber, QStringLiteral("H002"));

        QString number = QStringLiteral("H003"), none1, none2;
        QVERIFY(search.ValidatePatient(number, none1, none2));
        QCOMPARE(search.PatientMaster().FirstName, QStringLiteral("BABY GIRL"));
        // Not recorded: the zero date.
        QCOMPARE(search.PatientMaster().BirthDate, core::ZeroDate());

        // Twins of one name: no guess.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename) VALUES "
            "('T1', 'SANTOS', 'BABY BOY', 'CRUZ'), ('T2', 'SANTOS', 'BABY BOY', 'CRUZ')"));
        QString tl = QStringLiteral("SANTOS"), tf = QStringLiteral("BABY BOY"), tm = QStringLiteral("CRUZ");
        QVERIFY(!search.ValidatePatient(tl, tf, tm));

        QVERIFY(!search.ValidatePatient(QStringLiteral("H999")));
        // A failed search keeps the patient that was loaded.
        QCOMPARE(search.PatientMaster().HospitalNumber, QStringLiteral("H003"));
    }

    void outPatients()
    {
        clsPatientSearch search;
        auto &op = search.PatientClass().clsOutPatient;
        QVERIFY(op.OpenOutPatient(QStringLiteral("O-1B"), QStringLiteral("H003")));
        QCOMPARE(op.AdmissionDate, QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        QVERIFY(!op.OpenOutPatient(QStringLiteral("O-1B"), QStringLiteral("H001")));

        // The third attending doctor and the account of the record.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
            "VALUES ('D3X', 'REYES', 'ANA', 'MARIE') ON CONFLICT DO NOTHING"));
        TestDatabase::admin().Execute(QStringLiteral(
            "UPDATE patient_data.tboutpatient SET attendingdr3 = 'D3X', accountnum = 'ACME' WHERE idnum = 'O-1B'"));
        QVERIFY(op.OpenOutPatient(QStringLiteral("O-1B"), QStringLiteral("H003")));
        QCOMPARE(op.Doctor3.CompleteName, QStringLiteral("REYES, ANA MARIE"));
        QCOMPARE(op.Account.AccountNumber, QStringLiteral("ACME"));
        QCOMPARE(op.Account.Company, QStringLiteral("ACME CORPORATION"));
        QCOMPARE(op.Doctor1.CompleteName, QString());
        TestDatabase::admin().Execute(QStringLiteral(
            "UPDATE patient_data.tboutpatient SET attendingdr3 = NULL, accountnum = NULL WHERE idnum = 'O-1B'"));

        // The record's patient loads by hospital number; an unknown one keeps it.
        QVERIFY(op.Patient.LoadPatient(QStringLiteral("H001")));
        QCOMPARE(op.Patient.HospitalNumber, QStringLiteral("H001"));
        QCOMPARE(op.Patient.Lastname, QStringLiteral("DELA PAZ"));
        QVERIFY(!op.Patient.Age.isEmpty());
        QVERIFY(!op.Patient.LoadPatient(QStringLiteral("H999")));
        QCOMPARE(op.Patient.HospitalNumber, QStringLiteral("H001"));
        QVERIFY(search.ValidateAdmission(QStringLiteral("O-1B")));
        QVERIFY(search.Admission().IsOutPatient());
        QVERIFY(search.ValidateAdmission(QStringLiteral("o-1b ")));
        QVERIFY(search.Admission().IsOutPatient());
        QVERIFY(!search.ValidateAdmission(QStringLiteral("NO-SUCH")));
    }
};

QTEST_MAIN(tst_PatientSearch)
#include "tst_patientsearch.moc"
