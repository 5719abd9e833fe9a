// The site settings load: which column fills which setting, what is cleared
// and what is kept when a column is missing, Null or unreadable, and the
// parameters' share in NoRequestingAfterFinalNotice.

#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "support/TestSupport.h"

#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;
namespace ms = modSettings;

namespace {

// Ties a database column to the global setting it fills. The table of these drives the inserts,
// the updates and the checks, so a new flag is covered by adding one entry.
struct FlagColumn {
    // Goes into the SQL text as it stands, and also decides in insertFullRows which of the two
    // inserts names the column.
    const char *table;
    const char *column;
    // The address of the global itself. It is used to read the value and also to recognise a
    // single setting, such as Bygeneric, among the others.
    bool *setting;
};

const FlagColumn kFlags[] = {
    {"patient_data.tbhospitalinfo", "bygeneric", &ms::Bygeneric},
    {"patient_data.tbhospitalinfo", "isnurseprint", &ms::IsNursePrint},
    {"patient_data.tbhospitalinfo", "islbdirectcharging", &ms::IsLBDirectCharging},
    {"patient_data.tbhospitalinfo", "isxrdirectcharging", &ms::IsXRDirectCharging},
    {"patient_data.tbhospitalinfo", "isusdirectcharging", &ms::IsUSDirectCharging},
    {"patient_data.tbhospitalinfo", "isctdirectcharging", &ms::IsCTDirectCharging},
    {"patient_data.tbhospitalinfo", "ishsdirectcharging", &ms::IsHSDirectCharging},
    {"patient_data.tbhospitalinfo", "isshowamount", &ms::IsShowAmount},
    {"patient_data.tbhospitalinfo", "isprintchargeslip", &ms::IsPrintChargeSlip},
    {"patient_data.tbhospitalinfo", "iscutoffclearance", &ms::IsCutoffClearance},
    {"patient_data.tbhospitalinfo", "isvalidateroomtransfer", &ms::IsValidateRoomTransfer},
    {"patient_data.tbhospitalinfo", "isallowroomtransferwithpendingrequest",
     &ms::IsAllowRoomTransferWithPendingRequest},
    {"patient_data.tbhospitalinfo", "isallowdravpostchargesifcashbasis", &ms::ISAllowDRAVPostChargesIfCashBasis},
    {"patient_data.tbhospitalinfo", "isallowsupervisorcodeforcancellationofcharges",
     &ms::IsAllowSupervisorCodeForCancellationOfCharges},
    {"patient_data.tbhospitalinfo", "isallowpostreturnmedicinesinnursery", &ms::IsAllowPostReturnMedicinesInNursery},
    {"patient_data.tbhospitalinfo", "isallowclinicalassessmentwithoutvalidation",
     &ms::IsAllowClinicalAssessmentWithoutValidation},
    {"patient_data.tbhospitalinfo", "isallowentryofreasonforcancellation", &ms::IsAllowEntryOfReasonForCancellation},
    {"patient_data.tbhospitalinfo", "isallowbypassclinicaldepartmentcashbasis",
     &ms::IsAllowByPassClinicalDepartmentCashBasis},
    {"patient_data.tbhospitalinfo", "isallowopenclosetank", &ms::isallowopenclosetank},
    {"patient_data.tbhospitalinfo", "isstat", &ms::isstat},
    {"patient_data.tbhospitalinfo", "allowzeroonhand", &ms::AllowZeroOnHand},
    {"patient_data.tbhospitalinfo", "islistcost", &ms::islistcost},
    {"patient_data.tbhospitalinfo", "iscompanyprice", &ms::isCompanyPrice},
    {"patient_data.tbhospitalinfo", "isalloweditamount", &ms::isAllowEditAmount},
    {"patient_data.tbhospitalinfo", "allowviewlabverifiedresult", &ms::AllowViewLabVerifiedResult},
    {"patient_data.tbhospitalinfo", "isclearfinaldiag", &ms::isClearFinalDiag},
    {"patient_data.tbhospitalinfo", "blnrequireradioreason", &ms::blnRequireRadioReason},
    {"patient_data.tbhospitalinfo", "useicdnursedischarge", &ms::UseICDNurseDischarge},
    {"patient_data.tbhospitalinfo", "requirenursemedicalfee", &ms::RequireNurseMedicalFee},
    {"patient_data.tbhospitalinfo", "isallowbillingchecklistentry", &ms::IsAllowBillingCheckListEntry},
    {"patient_data.tbhospitalinfo", "multipledxnursecaserate", &ms::MultipleDxNurseCaseRate},
    {"patient_data.tbhospitalinfo", "requirecaseratetag", &ms::RequireCaseRateTag},
    {"patient_data.tbhospitalinfo", "enablesavebuttondischargeorder", &ms::EnableSaveButtonDischargeOrder},
    {"patient_data.tbhospitalinfo", "highalert", &ms::HighAlert},
    {"patient_data.tbhospitalinfo", "isautosavingofdischargeorderdatetime", &ms::IsAutoSavingOfDischargeOrderDateTime},
    {"patient_data.tbhospitalinfo", "isallownursetodischarge", &ms::IsAllowNurseToDischarge},
    {"station.tbnursing_settings", "dravnopreprinted", &ms::DRAVNoPreprinted},
    {"station.tbnursing_settings", "validateunusedmedclearance", &ms::ValidateUnusedMedClearance},
    {"station.tbnursing_settings", "isallownewbornentry", &ms::isAllowNewBornEntry},
    {"station.tbnursing_settings", "showprecautions", &ms::ShowPrecautions},
    {"station.tbnursing_settings", "dordercaserate", &ms::DOrderCaseRate},
    {"station.tbnursing_settings", "admmedsadvqty", &ms::AdmMedsAdvQty},
    {"station.tbnursing_settings", "noroomtransfer", &ms::NoRoomTransfer},
    {"station.tbnursing_settings", "norequestingafterfinalnotice", &ms::NoRequestingAfterFinalNotice},
    {"station.tbnursing_settings", "printphcsrequest", &ms::PrintPHCSRequest},
    {"station.tbnursing_settings", "appenddrugdesccharge", &ms::AppendDrugDescCharge},
    {"station.tbnursing_settings", "nurseresultdispositiononly", &ms::NurseResultDispositionOnly},
    {"station.tbnursing_settings", "phiconeday", &ms::PHICOneDay},
    {"station.tbnursing_settings", "autobillingdate", &ms::AutoBillingDate},
    {"station.tbnursing_settings", "editvsbyauthor", &ms::EditVSByAuthor},
    {"station.tbnursing_settings", "vsallowinc", &ms::VSAllowINC},
    {"station.tbnursing_settings", "alloweditdeletevitalsigns", &ms::AllowEditDeleteVitalSigns},
};

// Used to change rows, columns and rights. The load runs with the rights of nurse_station, which
// is why a REVOKE from that role can make its query fail.
core::Connection &admin() { return TestDatabase::admin(); }

void emptyTables()
{
    // The parameter table is emptied too, because LoadSettings also loads the parameters and a
    // leftover row could switch on NoRequestingAfterFinalNotice.
    admin().Execute(QStringLiteral("TRUNCATE patient_data.tbhospitalinfo, station.tbnursing_settings, "
                                   "station.tbnursesetup RESTART IDENTITY"));
}

// A hospital row and a nursing row with every flag set and distinct values elsewhere.
void insertFullRows()
{
    QStringList hospitalFlags, nursingFlags;
    // Sorts the column names by table, since each table gets its own insert.
    for (const FlagColumn &f : kFlags)
        (QLatin1String(f.table) == QLatin1String("station.tbnursing_settings") ? nursingFlags : hospitalFlags)
            << QString::fromLatin1(f.column);
    // %1 takes the flag columns and %2 one ", true" for each of them: two columns a and b would
    // give "a, b" and ", true, true". The nine question marks belong to the nine columns written
    // out, in the same order as the values below.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, mtsservername, "
                                   "phonenum, clientname, cutoffclearancetime, psioxygencomputationtype, "
                                   "cashstatrate, chargestatrate, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                        .arg(hospitalFlags.join(QStringLiteral(", ")),
                             QStringLiteral(", true").repeated(hospitalFlags.size())),
                    {QStringLiteral("MERIDIAN HEALTH CENTER"), QStringLiteral("1200 Acacia Avenue"),
                     QStringLiteral("db-main"), QStringLiteral("(02) 8555-0142"), QStringLiteral("MHC"),
                     QDateTime(QDate(1899, 12, 30), QTime(15, 30)), 3, 0.25, 0.35});
    // Here the one value that is not a flag is written into the text, and the repeated ", true"
    // follows it directly.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (assessmentmaxitems, %1) VALUES (25%2)")
                        .arg(nursingFlags.join(QStringLiteral(", ")),
                             QStringLiteral(", true").repeated(nursingFlags.size())));
}

// Adds one active parameter and leaves the existing rows in place.
void setParameter(const QString &key, const QString &value)
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"),
                    {key, value});
}

} // namespace

// The settings are globals and outlive each test, while only the tables are emptied in between. A
// test about kept values therefore loads full rows first, so that it knows what there is to keep.
class tst_Settings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }
    // Qt calls this before each test and before each data row, so the flag set for one column is
    // gone when the next one is tried.
    void init() { emptyTables(); }

    void eachFlagColumnFillsOnlyItsSetting_data()
    {
        QTest::addColumn<int>("index");
        // The data row carries only the index, and is named after the column so that a failure
        // tells which one it was.
        for (int i = 0; i < int(std::size(kFlags)); ++i)
            QTest::newRow(kFlags[i].column) << i;
    }

    void eachFlagColumnFillsOnlyItsSetting()
    {
        QFETCH(int, index);
        // Both tables need a row, or the UPDATE below would find nothing to change.
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company) VALUES ('X')"));
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (assessmentmaxitems) VALUES (0)"));
        // Table and column names cannot be bound as parameters, so they are placed in the text.
        admin().Execute(QStringLiteral("UPDATE %1 SET %2 = true")
                            .arg(QLatin1String(kFlags[index].table), QLatin1String(kFlags[index].column)));
        ms::LoadSettings();
        // All flags are compared, not just the one that was set: two swapped columns would show up
        // as one flag false and another true. It also shows that the flag from the previous data
        // row was cleared.
        for (int i = 0; i < int(std::size(kFlags)); ++i)
            QVERIFY2(*kFlags[i].setting == (i == index), kFlags[i].column);
    }

    void everyOtherColumnFillsItsSettingFromTheFirstRowOnly()
    {
        insertFullRows();
        // Second rows, which the load does not read.
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, clientname, "
                                       "psioxygencomputationtype) VALUES ('OTHER', 'QVR', 1)"));
        // Differs from the 25 in the first row, so reading on to this one would be noticed.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (assessmentmaxitems) VALUES (9)"));
        MessageRecorder messages;
        ms::LoadSettings();
        QCOMPARE(ms::HospitalName, QStringLiteral("MERIDIAN HEALTH CENTER"));
        QCOMPARE(ms::HospitalAddress, QStringLiteral("1200 Acacia Avenue"));
        QCOMPARE(ms::ComponentServerName, QStringLiteral("db-main"));
        QCOMPARE(ms::HospitalPhone, QStringLiteral("(02) 8555-0142"));
        QCOMPARE(ms::ClientCode, QStringLiteral("MHC"));
        QCOMPARE(ms::CutoffClearanceTime, QDateTime(QDate(1899, 12, 30), QTime(15, 30)));
        // The second row holds 1.
        QCOMPARE(ms::PSIOxygenComputationType, qint16(3));
        // The two rates differ, so swapping them would fail.
        QCOMPARE(ms::CashStatRate, 0.25);
        QCOMPARE(ms::chargeStatRate, 0.35);
        QCOMPARE(ms::AssessmentMaxItems, qint16(25));
        for (const FlagColumn &f : kFlags)
            QVERIFY2(*f.setting, f.column);
        QCOMPARE(messages.count(), 0);
    }

    void emptyTablesClearTheFlagsAndKeepTheRest()
    {
        // Everything is filled and loaded first, so that below a cleared setting can be told from
        // one that was simply empty before.
        insertFullRows();
        ms::LoadSettings();
        emptyTables();
        // Added after the tables were emptied, to show that the parameters are loaded even when
        // neither settings table has a row.
        setParameter(QStringLiteral("DRAVShowCF4"), QStringLiteral("1"));
        ms::LoadSettings();
        // The expected value is true for Bygeneric alone: the load clears the other flags before
        // it reads, but leaves this one as it was.
        for (const FlagColumn &f : kFlags)
            QVERIFY2(*f.setting == (f.setting == &ms::Bygeneric), f.column);
        // These two numbers are cleared like the flags, from 3 and 25 to 0, while the texts, the
        // time and the rate below keep what the first load gave them.
        QCOMPARE(ms::PSIOxygenComputationType, qint16(0));
        QCOMPARE(ms::AssessmentMaxItems, qint16(0));
        QCOMPARE(ms::HospitalName, QStringLiteral("MERIDIAN HEALTH CENTER"));
        QCOMPARE(ms::ClientCode, QStringLiteral("MHC"));
        QCOMPARE(ms::CutoffClearanceTime, QDateTime(QDate(1899, 12, 30), QTime(15, 30)));
        QCOMPARE(ms::CashStatRate, 0.25);
        QVERIFY(core::Parameters().ShowCF4());
    }

    void nullKeepsThePreviousValueOrTheClearedOne()
    {
        insertFullRows();
        ms::LoadSettings();
        // Takes columns from both groups, those cleared before reading and those kept, because a
        // Null ends differently in each.
        admin().Execute(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET clientname = NULL, company = NULL, "
                                       "bygeneric = NULL, isshowamount = NULL, cutoffclearancetime = NULL, "
                                       "cashstatrate = NULL, psioxygencomputationtype = NULL"));
        admin().Execute(QStringLiteral("UPDATE station.tbnursing_settings SET assessmentmaxitems = NULL, "
                                       "phiconeday = NULL"));
        ms::LoadSettings();
        QCOMPARE(ms::ClientCode, QStringLiteral("MHC"));
        QCOMPARE(ms::HospitalName, QStringLiteral("MERIDIAN HEALTH CENTER"));
        // A Null assigns nothing. Bygeneric was not cleared beforehand and so stays true, while
        // IsShowAmount was cleared and stays false.
        QVERIFY(ms::Bygeneric);
        QVERIFY(!ms::IsShowAmount);
        QCOMPARE(ms::CutoffClearanceTime, QDateTime(QDate(1899, 12, 30), QTime(15, 30)));
        QCOMPARE(ms::CashStatRate, 0.25);
        QCOMPARE(ms::PSIOxygenComputationType, qint16(0));
        QCOMPARE(ms::AssessmentMaxItems, qint16(0));
        QVERIFY(!ms::PHICOneDay);
        // The columns around them are still read.
        QVERIFY(ms::IsPrintChargeSlip);
        QCOMPARE(ms::HospitalAddress, QStringLiteral("1200 Acacia Avenue"));
        QVERIFY(ms::AutoBillingDate);
    }

    void aMissingColumnLeavesOnlyItsSetting()
    {
        insertFullRows();
        // The name changes between the two loads, so SECOND NAME can only appear if the second
        // load really read the row.
        admin().Execute(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET company = 'FIRST NAME'"));
        ms::LoadSettings();
        admin().Execute(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET company = 'SECOND NAME'"));
        // One flag and one text are dropped, since the flag should end up cleared and the text
        // should keep its old value.
        admin().Execute(QStringLiteral("ALTER TABLE patient_data.tbhospitalinfo DROP COLUMN allowzeroonhand, "
                                       "DROP COLUMN phonenum"));
        admin().Execute(QStringLiteral("ALTER TABLE station.tbnursing_settings DROP COLUMN showprecautions"));
        MessageRecorder messages;
        ms::LoadSettings();
        // The columns come back before any check, because a failed check returns at once and the
        // later tests insert into them. They now stand last in the table, so those tests also run
        // with a changed column order.
        admin().Execute(QStringLiteral("ALTER TABLE patient_data.tbhospitalinfo ADD COLUMN allowzeroonhand "
                                       "boolean DEFAULT false, ADD COLUMN phonenum varchar(60)"));
        admin().Execute(QStringLiteral("ALTER TABLE station.tbnursing_settings ADD COLUMN showprecautions "
                                       "boolean DEFAULT false"));
        QVERIFY(!ms::AllowZeroOnHand);
        QVERIFY(!ms::ShowPrecautions);
        QCOMPARE(ms::HospitalPhone, QStringLiteral("(02) 8555-0142"));
        QCOMPARE(ms::HospitalName, QStringLiteral("SECOND NAME"));
        // Columns on both sides of the dropped ones must still be read; a load that stopped at the
        // first unknown column would leave the rest cleared.
        for (const FlagColumn &f : kFlags)
            if (f.setting != &ms::AllowZeroOnHand && f.setting != &ms::ShowPrecautions)
                QVERIFY2(*f.setting, f.column);
        QCOMPARE(messages.count(), 0);
    }

    // Columns of another type than ours, as other programs may keep them.
    void valuesThatDoNotConvert()
    {
        insertFullRows();
        ms::LoadSettings();
        auto &a = admin();
        // USING gives each row the odd value. The old default is dropped first, as PostgreSQL
        // would otherwise have to convert that to the new type as well.
        a.Execute(QStringLiteral("ALTER TABLE patient_data.tbhospitalinfo "
                                 "ALTER COLUMN isshowamount DROP DEFAULT, "
                                 "ALTER COLUMN isshowamount TYPE varchar USING 'abc', "
                                 "ALTER COLUMN isprintchargeslip DROP DEFAULT, "
                                 "ALTER COLUMN isprintchargeslip TYPE smallint USING 2, "
                                 "ALTER COLUMN psioxygencomputationtype DROP DEFAULT, "
                                 "ALTER COLUMN psioxygencomputationtype TYPE integer USING 40000, "
                                 "ALTER COLUMN cutoffclearancetime TYPE varchar USING 'half past three', "
                                 "ALTER COLUMN cashstatrate DROP DEFAULT, "
                                 "ALTER COLUMN cashstatrate TYPE varchar USING 'none'"));
        ms::LoadSettings();
        // The original types return before the checks, for the same reason as the dropped columns
        // in the test above. The values given here do not matter, as the tables are emptied before
        // the next test.
        a.Execute(QStringLiteral("ALTER TABLE patient_data.tbhospitalinfo "
                                 "ALTER COLUMN isshowamount TYPE boolean USING false, "
                                 "ALTER COLUMN isshowamount SET DEFAULT false, "
                                 "ALTER COLUMN isprintchargeslip TYPE boolean USING false, "
                                 "ALTER COLUMN isprintchargeslip SET DEFAULT false, "
                                 "ALTER COLUMN psioxygencomputationtype TYPE smallint USING 0, "
                                 "ALTER COLUMN psioxygencomputationtype SET DEFAULT 0, "
                                 "ALTER COLUMN cutoffclearancetime TYPE timestamp USING NULL, "
                                 "ALTER COLUMN cashstatrate TYPE double precision USING 0, "
                                 "ALTER COLUMN cashstatrate SET DEFAULT 0"));
        // The text 'abc' is no truth value, so the flag stays as the load cleared it.
        QVERIFY(!ms::IsShowAmount);
        QVERIFY(ms::IsPrintChargeSlip);  // a non-zero number is true
        // 40000 is refused and not wrapped to -25536; the 0 is the cleared value, not the 3 loaded
        // before.
        QCOMPARE(ms::PSIOxygenComputationType, qint16(0));  // beyond 16 bits
        // Unreadable text for the time and the rate counts like a Null: the values of the first
        // load stay.
        QCOMPARE(ms::CutoffClearanceTime, QDateTime(QDate(1899, 12, 30), QTime(15, 30)));
        QCOMPARE(ms::CashStatRate, 0.25);
        // Cleared when the load began, so its true proves that reading went on past the values
        // that did not convert.
        QVERIFY(ms::IsCutoffClearance);
        QCOMPARE(ms::chargeStatRate, 0.35);
    }

    void aFailingQueryLeavesThatTableAndTheLoadGoesOn()
    {
        insertFullRows();
        ms::LoadSettings();
        // 250 differs from the default 100, so the check below tells a parameter load that ran
        // from one that was skipped.
        setParameter(QStringLiteral("RadioPortableAmount"), QStringLiteral("250"));
        admin().Execute(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET company = 'CHANGED'"));
        // Only the hospital table becomes unreadable; the other two can still be queried.
        admin().Execute(QStringLiteral("REVOKE SELECT ON patient_data.tbhospitalinfo FROM nurse_station"));
        MessageRecorder messages;
        // No exception may come out of this call, unlike LoadParameters on its own, which passes a
        // failed query on.
        ms::LoadSettings();
        admin().Execute(QStringLiteral("GRANT SELECT ON patient_data.tbhospitalinfo TO nurse_station"));
        QCOMPARE(ms::HospitalName, QStringLiteral("MERIDIAN HEALTH CENTER"));
        QVERIFY(ms::Bygeneric);
        // The flags are cleared before the query, so its failure leaves them false although the
        // row still says true. The name, which is not cleared, stays at its old value and does not
        // become CHANGED.
        QVERIFY(!ms::IsLBDirectCharging);
        // Comes from the nursing table, which is read in spite of the failure.
        QVERIFY(ms::DRAVNoPreprinted);
        QCOMPARE(core::Parameters().PortableAmount(), 250);
        QCOMPARE(messages.count(), 0);
    }

    void noChargesAfterDOrderAlsoSetsNoRequestingAfterFinalNotice()
    {
        // The column says false and the parameter says 1, and the result is true. The parameter
        // must therefore be applied after the column, or the column's false would overwrite it.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (norequestingafterfinalnotice) "
                                       "VALUES (false)"));
        setParameter(QStringLiteral("NoChargesAfterDOrder"), QStringLiteral("1"));
        ms::LoadSettings();
        QVERIFY(core::Parameters().NoChargesAfterDOrder());
        QVERIFY(ms::NoRequestingAfterFinalNotice);

        // With the parameter gone, the column's false counts again: this load resets the setting,
        // which LoadParameters alone does not do.
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup"));
        ms::LoadSettings();
        QVERIFY(!core::Parameters().NoChargesAfterDOrder());
        QVERIFY(!ms::NoRequestingAfterFinalNotice);

        // The third case is the column alone. Together the three show that either source is
        // enough, and that a setting switched on by the column does not turn on the parameter.
        admin().Execute(QStringLiteral("UPDATE station.tbnursing_settings SET norequestingafterfinalnotice = true"));
        ms::LoadSettings();
        QVERIFY(!core::Parameters().NoChargesAfterDOrder());
        QVERIFY(ms::NoRequestingAfterFinalNotice);
    }
};

QTEST_MAIN(tst_Settings)
#include "tst_settings.moc"
