// The patient and admission component: loading, refreshing and not finding.

#include "components/clsPatientSearch.h"
#include "components/frmRoomSearch.h"
#include "core/Globals.h"
#include "core/modPatientChecks.h"
#include "support/NurseActions.h"
#include "support/OtherWorkstation.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using components::clsPatientSearch;
using testing::TestDatabase;

namespace {
// Statements go through TestDatabase::admin(), not through core::Db(), which the tests hand to
// InitConnection and open their transactions on.
void admin(const QString &sql)
{
    TestDatabase::admin().Execute(sql);
}

// A fresh admission in room NUR-1 with an open discharge slip.
void admitForDischarge(const QString &idNum)
{
    // The number is pasted into the SQL text, so it has to be a plain code without quotes. There
    // is no ON CONFLICT clause, so a number can be admitted only once; the discharge tests
    // therefore each take their own, such as DC-1 or DC-U1.
    admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, stationid) "
                         "VALUES ('%1', 'H001', '2026-12-10 06:40', 'NUR-1', 'DRA')").arg(idNum));
    // The status column is left out. While the slip is open the tests expect it to read as empty,
    // and as 'D' after a discharge.
    admin(QStringLiteral("INSERT INTO billing.tbbilldischargeslip (idnum, stationid, gooduptodate) "
                         "VALUES ('%1', 'DRA', '2026-12-20 12:00')").arg(idNum));
}

QString one(const QString &sql)
{
    core::Recordset rs = TestDatabase::admin().Open(sql);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.text(rs.fieldName(0));
}

// The month comes first and the clock has twelve hours; the same moment is read back from the
// table as 2026-12-17 14:30:00.
const QString kWhen = QStringLiteral("12/17/2026 02:30:00 PM");
} // namespace

// Qt Test runs the slots in the order they are declared, and they share one database that is set
// up once. Changes therefore carry over: A-1 and A-2 keep the billing dates given in the first two
// tests, and the room picking test lists ICU-2 and ICU-3, which roomsAreFoundByTheirCode inserts.
// Mind this when moving a test or running one alone.
class tst_PatientSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }

    void admissionSeesABillingDateSetElsewhere()
    {
        clsPatientSearch search;
        QString server;
        // Only this test and the next make this call. The later ones search with a fresh object
        // straight away and still find their records.
        QVERIFY(search.InitConnection(core::Db(), server));
        QVERIFY(search.ValidateAdmission(QStringLiteral("A-1")));
        // Two forms of "not set" meet here: a missing billing date is an invalid QDateTime,
        // whereas a missing discharge date is core::ZeroDate(). Testing the discharge date with
        // isValid() alone would not be the same check.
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
        // The loaded admission is a copy taken at load time. The update is already in the table,
        // yet the old value stays until Refresh() reads the row again.
        QVERIFY(!search.Admission().BillingDate.isValid());
        QVERIFY(search.Admission().Refresh());
        QCOMPARE(search.Admission().BillingDate, QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    }

    // IsAccountClosed gets nothing but an id number, yet its effect shows in search.Admission().
    // The check and the search object work on the same loaded admission, so the admission has to
    // be loaded before the check.
    void sharedChecksReadTheLoadedAdmission()
    {
        clsPatientSearch search;
        QString server;
        search.InitConnection(core::Db(), server);
        QVERIFY(search.ValidateAdmission(QStringLiteral("A-2")));
        // The recorder is in place before both checks, so the single message counted at the end
        // also shows that the check on the open account stayed silent.
        testing::MessageRecorder messages;
        QVERIFY(!modGlobals::IsAccountClosed(QStringLiteral("A-2")));
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-16 11:00' WHERE idnum = 'A-2'"));
        // The loaded admission, however typed, is refreshed in the component.
        QVERIFY(modGlobals::IsAccountClosed(QStringLiteral("a-2 ")));
        // No Refresh() is called here; the new date can only have arrived through the check above.
        QCOMPARE(search.Admission().BillingDate, QDateTime(QDate(2026, 12, 16), QTime(11, 0)));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    }

    void companyAccount()
    {
        clsPatientSearch search;
        // Case and trailing blanks in a typed number do not matter: "a-2 " finds A-2. The billing
        // date set on A-2 by the test before does not keep it from loading.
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
        // The three names are compared without regard to case: "dela paz" finds the patient stored
        // under H002. H001 has the same last name, so the last name alone would not settle it.
        QVERIFY(search.ValidatePatient(last, first, middle));
        QCOMPARE(search.PatientMaster().HospitalNumber, QStringLiteral("H002"));

        QString number = QStringLiteral("H003"), none1, none2;
        // The same three-argument call also takes a hospital number in the first place when the
        // other two are empty.
        QVERIFY(search.ValidatePatient(number, none1, none2));
        QCOMPARE(search.PatientMaster().FirstName, QStringLiteral("BABY GIRL"));
        // Not recorded: the zero date.
        QCOMPARE(search.PatientMaster().BirthDate, core::ZeroDate());

        // Twins of one name: no guess.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename) VALUES "
            "('T1', 'SANTOS', 'BABY BOY', 'CRUZ'), ('T2', 'SANTOS', 'BABY BOY', 'CRUZ')"));
        QString tl = QStringLiteral("SANTOS"), tf = QStringLiteral("BABY BOY"), tm = QStringLiteral("CRUZ");
        // Two rows match, so the call answers False instead of taking the first. Neither this
        // failure nor the unknown number after it replaces H003, which is checked at the end.
        QVERIFY(!search.ValidatePatient(tl, tf, tm));

        QVERIFY(!search.ValidatePatient(QStringLiteral("H999")));
        // A failed search keeps the patient that was loaded.
        QCOMPARE(search.PatientMaster().HospitalNumber, QStringLiteral("H003"));
    }

    void outPatients()
    {
        clsPatientSearch search;
        // A reference into search, not a copy: each OpenOutPatient below fills this same object,
        // and search has to outlive op.
        auto &op = search.PatientClass().clsOutPatient;
        QVERIFY(op.OpenOutPatient(QStringLiteral("O-1B"), QStringLiteral("H003")));
        QCOMPARE(op.AdmissionDate, QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        // Both numbers must belong together. O-1B exists, but under H003, so asking for it with
        // H001 fails.
        QVERIFY(!op.OpenOutPatient(QStringLiteral("O-1B"), QStringLiteral("H001")));

        // The third attending doctor and the account of the record.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
            "VALUES ('D3X', 'REYES', 'ANA', 'MARIE') ON CONFLICT DO NOTHING"));
        TestDatabase::admin().Execute(QStringLiteral(
            "UPDATE patient_data.tboutpatient SET attendingdr3 = 'D3X', accountnum = 'ACME' WHERE idnum = 'O-1B'"));
        // The record has to be opened again, because op still holds the values read before the
        // update.
        QVERIFY(op.OpenOutPatient(QStringLiteral("O-1B"), QStringLiteral("H003")));
        QCOMPARE(op.Doctor3.CompleteName, QStringLiteral("REYES, ANA MARIE"));
        QCOMPARE(op.Account.AccountNumber, QStringLiteral("ACME"));
        QCOMPARE(op.Account.Company, QStringLiteral("ACME CORPORATION"));
        // A doctor who is not recorded gives an empty name, not a lone comma from joining empty
        // parts.
        QCOMPARE(op.Doctor1.CompleteName, QString());
        // Puts the shared record O-1B back to having no third doctor and no account. The doctor
        // row D3X stays, which its ON CONFLICT clause allows for.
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
        // ValidateAdmission also finds out-patient numbers; IsOutPatient() tells afterwards which
        // kind was loaded.
        QVERIFY(search.Admission().IsOutPatient());
        QVERIFY(search.ValidateAdmission(QStringLiteral("o-1b ")));
        QVERIFY(search.Admission().IsOutPatient());
        QVERIFY(!search.ValidateAdmission(QStringLiteral("NO-SUCH")));
    }

    void admissionNamesItsReferringDoctorStationAndProcedures()
    {
        // DO UPDATE forces the description even if the station is already there, since the exact
        // text is compared below. DO NOTHING would keep whatever description the row had.
        admin(QStringLiteral("INSERT INTO build_file.tbcostation (stationid, description) "
                             "VALUES ('DRA', 'NEONATAL ICU') ON CONFLICT (stationid) DO UPDATE "
                             "SET description = excluded.description"));
        // The last name is stored with a trailing blank on purpose of the check below: the full
        // name must read "GARCIA, LUZ BAUTISTA", without a blank before the comma.
        admin(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
                             "VALUES ('RF1', 'GARCIA ', 'LUZ', 'BAUTISTA') ON CONFLICT DO NOTHING"));
        // The code is written in small letters here but stored as 'RF1' with the doctor. The
        // admission must still find the doctor and report the code as RF1.
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET referringdr = 'rf1' WHERE idnum = 'A-1'"));
        admin(QStringLiteral("UPDATE patient_data.tbpatienthistory SET procedures = 'INTUBATION; UMBILICAL LINE' "
                             "WHERE idnum = 'A-1'"));
        clsPatientSearch search;
        QVERIFY(search.ValidateAdmission(QStringLiteral("A-1")));
        const auto &a = search.Admission();
        QCOMPARE(a.ReferringDoctor.Code, QStringLiteral("RF1"));
        QCOMPARE(a.ReferringDoctor.CompleteName, QStringLiteral("GARCIA, LUZ BAUTISTA"));
        QCOMPARE(a.Room.Station.Code, QStringLiteral("DRA"));
        QCOMPARE(a.Room.Station.Description, QStringLiteral("NEONATAL ICU"));
        QCOMPARE(a.History.procedures, QStringLiteral("INTUBATION; UMBILICAL LINE"));
        // RoomRate() on the admission gives the same 3500 that the first test reads from
        // Room.RoomRate.
        QCOMPARE(a.RoomRate(), core::Money::fromWhole(3500));
        // Without a referring doctor: no code, no name.
        QVERIFY(search.ValidateAdmission(QStringLiteral("A-2")));
        // The same search object held A-1 with its doctor and procedures a moment ago. Empty
        // values here show that loading another admission leaves nothing of the previous one
        // behind.
        QCOMPARE(search.Admission().ReferringDoctor.Code, QString());
        QCOMPARE(search.Admission().ReferringDoctor.CompleteName, QString());
        QCOMPARE(search.Admission().History.procedures, QString());
    }

    void roomsAreFoundByTheirCode()
    {
        admin(QStringLiteral("INSERT INTO build_file.tbcostation (stationid, description) VALUES "
                             "('ICU', 'INTENSIVE CARE'), ('DRA', 'NEONATAL ICU') ON CONFLICT DO NOTHING"));
        // The two rooms differ in their rate: ICU-2 has its own 1500.5, while ICU-3 has NULL and
        // falls back on class A, whose rate is 3500.
        admin(QStringLiteral("INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description) "
                             "VALUES ('ICU-2', 'A', 'ICU', 1500.5, 'ICU BED 2'), ('ICU-3', 'A', 'ICU', NULL, 'ICU BED 3') "
                             "ON CONFLICT DO NOTHING"));
        clsPatientSearch search;
        testing::MessageRecorder messages;
        QVERIFY(search.ValidateRoom(QStringLiteral("icu-2 ")));
        QCOMPARE(search.Room().RoomID, QStringLiteral("ICU-2"));
        QCOMPARE(search.Room().Station.Code, QStringLiteral("ICU"));
        QCOMPARE(search.Room().Station.Description, QStringLiteral("INTENSIVE CARE"));
        QCOMPARE(search.Room().RoomRate.toPlainString(), QStringLiteral("1500.5"));
        // A room without a rate of its own is charged at its class's rate.
        QVERIFY(search.ValidateRoom(QStringLiteral("ICU-3")));
        QCOMPARE(search.Room().RoomRate, core::Money::fromWhole(3500));
        // Unknown rooms, also with an apostrophe and a wildcard: False, no message,
        // and the room found before stays.
        QVERIFY(!search.ValidateRoom(QStringLiteral("NOPE")));
        QVERIFY(!search.ValidateRoom(QStringLiteral("O'BRIEN%")));
        // As a pattern this would match ICU-2 and ICU-3; as a plain code it matches no room.
        QVERIFY(!search.ValidateRoom(QStringLiteral("ICU%")));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(search.Room().RoomID, QStringLiteral("ICU-3"));
    }

    void anEmptyRoomLetsTheNursePick()
    {
        clsPatientSearch search;
        QStringList offered;
        // The chooser answers with a position counted from zero, so 2 picks the third line
        // offered, NICU-1.
        int answer = 2;
        // The chooser is set on the class, not on this object, and the lambda refers to local
        // variables. It has to be taken out again before the test ends, or a later call would
        // reach variables that no longer exist.
        clsPatientSearch::SetRoomChooser([&](const QStringList &choices) {
            offered = choices;
            return answer;
        });
        // A code of blanks counts as empty and leads to the chooser, just like QString().
        QVERIFY(search.ValidateRoom(QStringLiteral("  ")));
        // Each line shows room, station and rate with two decimals, so 1500.5 appears as 1500.50.
        // ICU-3 is already offered at its class's rate. Only the first three lines are compared,
        // which leaves space for other rooms after them.
        QCOMPARE(offered.mid(0, 3), (QStringList{"ICU-2 - INTENSIVE CARE - 1500.50", "ICU-3 - INTENSIVE CARE - 3500.00",
                                                 "NICU-1 - NEONATAL ICU - 3500.00"}));
        QCOMPARE(search.Room().RoomID, QStringLiteral("NICU-1"));
        QCOMPARE(search.Room().Station.Description, QStringLiteral("NEONATAL ICU"));
        // A negative answer means nothing was picked: the call gives False and NICU-1 stays
        // loaded.
        answer = -1;
        QVERIFY(!search.ValidateRoom(QString()));
        QCOMPARE(search.Room().RoomID, QStringLiteral("NICU-1"));
        // With an empty chooser, the calls below open the frmRoomSearch dialog instead.
        clsPatientSearch::SetRoomChooser({});

        // The pick list itself: the typed letters narrow it, Enter takes the line.
        QStringList listed;
        // The handler has to be registered before ValidateRoom, because that call does not return
        // until the modal dialog is closed. The handler does its typing while the dialog is open.
        testing::whenModal<components::frmRoomSearch>([&](components::frmRoomSearch *d) {
            // The letters match from the start of the code, in either case: "ic" keeps ICU-2 and
            // ICU-3 but drops NICU-1, which has the same letters further in.
            testing::type(d->txtSearch, QStringLiteral("ic"));
            for (int i = 0; i < d->lvwRooms->topLevelItemCount(); ++i)
                listed << d->lvwRooms->topLevelItem(i)->text(0);
            // No line is selected first, so Enter takes the top one, ICU-2.
            QTest::keyClick(d->txtSearch, Qt::Key_Return);
        });
        QVERIFY(search.ValidateRoom(QString()));
        QCOMPARE(listed, (QStringList{"ICU-2", "ICU-3"}));
        QCOMPARE(search.Room().RoomID, QStringLiteral("ICU-2"));
        QCOMPARE(search.Room().RoomRate.toPlainString(), QStringLiteral("1500.5"));

        // A wildcard typed there is a letter like any other; Escape picks nothing.
        int shown = -1;
        testing::whenModal<components::frmRoomSearch>([&](components::frmRoomSearch *d) {
            testing::type(d->txtSearch, QStringLiteral("%"));
            shown = d->lvwRooms->topLevelItemCount();
            QTest::keyClick(d->txtSearch, Qt::Key_Escape);
        });
        QVERIFY(!search.ValidateRoom(QString()));
        // The count starts at -1, so 0 shows both that the dialog was opened and that "%" matched
        // no room.
        QCOMPARE(shown, 0);
        QCOMPARE(search.Room().RoomID, QStringLiteral("ICU-2"));
    }

    void dischargeInsideTheCallersTransaction()
    {
        admitForDischarge(QStringLiteral("DC-1"));
        // No admission is loaded beforehand. DischargePatient works on the number it is given, and
        // "dc-1 " reaches DC-1 in spite of its case and blank.
        clsPatientSearch search;
        {
            // The caller owns the transaction and has to commit it. The block ends before the
            // tables are read, because one() reads through the admin connection, which sees only
            // committed rows.
            core::Transaction t(core::Db());
            QVERIFY(search.Admission().DischargePatient(QStringLiteral("dc-1 "), kWhen, QStringLiteral("2"),
                                                        QStringLiteral("1"), QStringLiteral("N01"),
                                                        QStringLiteral("NUR-1"), QStringLiteral("RF1")));
            t.commit();
        }
        // concat_ws leaves out NULL values, so a column that was not written would shorten the
        // text and fail the comparison.
        QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', dcrdate, resultid, dispositionid, dischargedby, dcrroomid, "
                                    "dcrdoctorid) FROM patient_data.tbpatient WHERE idnum = 'DC-1'")),
                 QStringLiteral("2026-12-17 14:30:00|2|1|N01|NUR-1|RF1"));
        // The one call also closes the billing slip; nothing else in this test touches it.
        QCOMPARE(one(QStringLiteral("SELECT status FROM billing.tbbilldischargeslip WHERE idnum = 'DC-1'")),
                 QStringLiteral("D"));

        // Once discharged, never again: False and nothing changes.
        {
            core::Transaction t(core::Db());
            // Date, result, disposition and room all differ from the first discharge, so if one of
            // them were overwritten the comparison below would show it. The refusal is an ordinary
            // False, not an error, and the transaction can still be committed.
            QVERIFY(!search.Admission().DischargePatient(QStringLiteral("DC-1"), QStringLiteral("12/18/2026 09:00:00 AM"),
                                                         QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("N01"),
                                                         QStringLiteral("NICU-1"), QString()));
            t.commit();
        }
        QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', dcrdate, resultid, dispositionid, dcrroomid) "
                                    "FROM patient_data.tbpatient WHERE idnum = 'DC-1'")),
                 QStringLiteral("2026-12-17 14:30:00|2|1|NUR-1"));
        // An admission that is gone.
        QVERIFY(!search.Admission().DischargePatient(QStringLiteral("NO-SUCH"), kWhen, QStringLiteral("1"),
                                                     QStringLiteral("1"), QStringLiteral("N01"), QString(), QString()));
    }

    void twoWorkstationsDischargeOnce()
    {
        admitForDischarge(QStringLiteral("DC-2"));
        // The other workstation discharges first and holds its transaction
        // until this one waits for the admission.
        bool otherAnswer = false;
        // The lambda runs the procedure on a connection of its own, without going through the
        // component. Its discharge is at 14:30 with result 1 and room NUR-1, values that differ
        // from those used further down.
        testing::OtherWorkstation other([&](core::Connection &c) {
            core::Recordset rs = c.OpenProc(QStringLiteral("PATIENT_DATA..sp_Adm_DischargePatient"),
                                            {QStringLiteral("DC-2"), kWhen, QStringLiteral("1"), QStringLiteral("1"),
                                             QStringLiteral("N01"), QStringLiteral("NUR-1"), QString()});
            otherAnswer = rs.Fields(0).toBool();
        });
        // Makes sure the other discharge is written before this workstation starts. Without this
        // the order would be open, and either side could win.
        QVERIFY(other.Written());
        // Starts as true so that the False expected below has to come from the call itself.
        bool mine = true;
        {
            core::Transaction t(core::Db());
            mine = clsPatientSearch().Admission().DischargePatient(
                QStringLiteral("DC-2"), QStringLiteral("12/17/2026 03:00:00 PM"), QStringLiteral("3"),
                QStringLiteral("2"), QStringLiteral("N01"), QStringLiteral("NICU-1"), QString());
            t.commit();
        }
        // otherAnswer is set by the other workstation's lambda, so it is read only after Finish().
        // An error over there is compared first, as it would explain a missing answer.
        other.Finish();
        QCOMPARE(other.Error(), QString());
        QVERIFY(otherAnswer);
        QVERIFY(!mine);
        // The first discharge must have survived whole. Had the second one written, the text would
        // read 15:00:00, 3 and NICU-1.
        QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', dcrdate, resultid, dcrroomid) FROM patient_data.tbpatient "
                                    "WHERE idnum = 'DC-2'")),
                 QStringLiteral("2026-12-17 14:30:00|1|NUR-1"));
    }

    void aFailedDischargeIsRolledBackWhole()
    {
        admitForDischarge(QStringLiteral("DC-3"));
        admin(QStringLiteral("CREATE FUNCTION billing.zz_refuse_slip() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'slip locked by billing'; END $$"));
        // The trigger fires on UPDATE only, so slips can still be inserted, but closing one raises
        // the error. The discharge thus fails at the slip rather than for want of an admission.
        admin(QStringLiteral("CREATE TRIGGER zz_refuse_slip BEFORE UPDATE ON billing.tbbilldischargeslip "
                             "FOR EACH ROW EXECUTE FUNCTION billing.zz_refuse_slip()"));
        clsPatientSearch search;
        QString error;
        {
            // When DischargePatient throws, commit() is skipped and t goes out of scope
            // uncommitted. That has to undo the discharge date as well, as the checks below
            // require.
            core::Transaction t(core::Db());
            try {
                search.Admission().DischargePatient(QStringLiteral("DC-3"), kWhen, QStringLiteral("1"),
                                                    QStringLiteral("1"), QStringLiteral("N01"),
                                                    QStringLiteral("NUR-1"), QString());
                t.commit();
            } catch (const core::DbError &e) {
                error = e.description();
            }
        }
        // The clean-up comes before the checks, since a failing QVERIFY2 leaves the test at once
        // and the trigger would then block the slips of later tests. It also has to wait for the
        // block above to end, because dropping a trigger needs a lock on the table. The trigger
        // goes before the function it depends on.
        admin(QStringLiteral("DROP TRIGGER zz_refuse_slip ON billing.tbbilldischargeslip"));
        admin(QStringLiteral("DROP FUNCTION billing.zz_refuse_slip()"));
        QVERIFY2(error.contains(QLatin1String("slip locked by billing")), qPrintable(error));
        QCOMPARE(one(QStringLiteral("SELECT coalesce(dcrdate::text, 'open') FROM patient_data.tbpatient "
                                    "WHERE idnum = 'DC-3'")),
                 QStringLiteral("open"));
        QCOMPARE(one(QStringLiteral("SELECT status FROM billing.tbbilldischargeslip WHERE idnum = 'DC-3'")), QString());
    }

    void aDischargeInTheNameOfAnotherUserIsRefused_data()
    {
        // The column name has to be the same as the variable name in QFETCH below, which looks the
        // value up by it.
        QTest::addColumn<QString>("user");
        QTest::newRow("signed on elsewhere") << "C01";
        QTest::newRow("no such employee") << "X99";
        QTest::newRow("nobody") << "";
    }

    void aDischargeInTheNameOfAnotherUserIsRefused()
    {
        QFETCH(QString, user);
        // The test function runs once for each data row, and the admissions stay in the database.
        // The static counter goes on across the rows and gives DC-U1, DC-U2 and DC-U3, so that no
        // insert meets an existing number.
        static int row = 0;
        const QString idNum = QStringLiteral("DC-U%1").arg(++row);
        admitForDischarge(idNum);
        QString error;
        // No transaction is opened by the caller here. If the call did not throw, error would stay
        // empty and the check on the message would fail.
        try {
            clsPatientSearch().Admission().DischargePatient(idNum, kWhen, QStringLiteral("1"), QStringLiteral("1"),
                                                            user, QStringLiteral("NUR-1"), QString());
        } catch (const core::DbError &e) {
            error = e.description();
        }
        QVERIFY2(error.contains(QLatin1String("The user is neither signed on nor validated at this workstation.")),
                 qPrintable(error));
        QCOMPARE(one(QStringLiteral("SELECT concat(dcrdate, dischargedby, '|', s.status) FROM patient_data.tbpatient p "
                                    "JOIN billing.tbbilldischargeslip s USING (idnum) WHERE p.idnum = '%1'")
                         .arg(idNum)),
                 QStringLiteral("|"));
    }
};

// Supplies main() with the application object that the room dialog needs. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_PatientSearch)
#include "tst_patientsearch.moc"
