// Rate look-ups against the real server: rate classes of both site rules,
// prices by the room's class (and how their errors are reported), doctors'
// and package rates, out-patient classes, HMO patients and packages.

#include "core/modRates.h"
#include "support/TestSupport.h"

#include <QTest>

using core::Money;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {
// The text must be one that Money::parse accepts, because the result is unwrapped with no check.
Money money(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// Renames a procedure for the duration of a test, so that calling it fails.
class MissingFunction {
public:
    // The signature carries the schema and argument types that pick the function to alter, while
    // RENAME TO accepts only a bare name, hence the two arguments. For
    // station.nurse_getratebyclass(code, code, code) the new name is nurse_getratebyclass_gone.
    MissingFunction(QString signature, QString name) : m_signature(std::move(signature)), m_name(std::move(name))
    {
        TestDatabase::admin().Execute(QStringLiteral("ALTER FUNCTION %1 RENAME TO %2_gone").arg(m_signature, m_name));
    }
    // Undoing the rename here also covers a QCOMPARE that fails and returns from the test early,
    // so the following tests find the function again.
    ~MissingFunction()
    {
        QString gone = m_signature;
        // The function now answers only to its new name, so the signature has to be rewritten
        // before it can be altered back: radiology.radiology_checkifhmo(code) becomes
        // radiology.radiology_checkifhmo_gone(code). Matching the name together with its bracket
        // means that the signature must have no blank between the two.
        gone.replace(m_name + QLatin1Char('('), m_name + QStringLiteral("_gone("));
        TestDatabase::admin().Execute(QStringLiteral("ALTER FUNCTION %1 RENAME TO %2").arg(gone, m_name));
    }

private:
    QString m_signature;
    QString m_name;
};
} // namespace

// The database is set up once and not reset between slots, so a row changed by one test is what
// the next one sees. Qt Test runs the slots in the order they are declared. Tests that alter
// seeded rows through the admin connection therefore put back what later look-ups rely on, and
// some depend on the order of their own steps.
class tst_modRates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }

    // Every row sends one admission through both rules, so that their differences stand side by
    // side. All use room PRV-1, so an expected C is the class of the room itself, while A, B and F
    // come from the rules.
    void rateClasses_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<QString>("pravinoClass");
        // Room PRV-1 is of class C. A-1: types 0/0 (in-patient), A-2: '9'/'JC', O-1B: 0/0 (out-patient).
        QTest::newRow("unknown admission") << "X-9" << "I" << "C" << "A";
        // The same record gives A by the first rule and B by the second.
        QTest::newRow("out-patient of type 0") << "O-1B" << "O" << "A" << "B";
        QTest::newRow("in-patient of type 0") << "A-1" << "I" << "C" << "C";
        QTest::newRow("special types 9 and JC") << "A-2" << "I" << "F" << "F";
        // The kind is compared untrimmed: "O " falls through to the room's class C, although the
        // same admission with "O" gives A and B.
        QTest::newRow("kind O with a trailing blank is not O") << "O-1B" << "O " << "C" << "C";
        // Blanks around the admission number, unlike those around the kind, make no difference.
        QTest::newRow("trimmed admission number") << " O-1B " << "O" << "A" << "B";
    }
    void rateClasses()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, kind);
        QFETCH(QString, rateClass);
        QFETCH(QString, pravinoClass);
        QCOMPARE(modGlobals::GetRateClass(idNum, kind, QStringLiteral("PRV-1")), rateClass);
        QCOMPARE(modGlobals::GetPravinoRateClass(idNum, kind, QStringLiteral("PRV-1")), pravinoClass);
    }

    // Each row gives the two type columns of one temporary in-patient record, T-1: the first is
    // for GetRateClass, the second for GetPravinoRateClass.
    void numericTypeOneAndOtherValues_data()
    {
        QTest::addColumn<QString>("isSpecial");
        QTest::addColumn<QString>("pravino");
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<QString>("pravinoClass");
        QTest::newRow("type 1") << "1" << "1" << "F" << "F";
        QTest::newRow("other values") << "5" << "ZZ" << "C" << "C";
        // Null strings are stored as SQL Null below, and both rules then fall back to the room's
        // class.
        QTest::newRow("null") << QString() << QString() << "C" << "C";
        // These are the special values of A-2 with the columns swapped. Neither rule accepts the
        // other's value, so both answer the room's C instead of F.
        QTest::newRow("9 counts only for the first rule") << "JC" << "9" << "C" << "C";
    }
    void numericTypeOneAndOtherValues()
    {
        QFETCH(QString, isSpecial);
        QFETCH(QString, pravino);
        QFETCH(QString, rateClass);
        QFETCH(QString, pravinoClass);
        // A null string is bound as an empty QVariant, so that the column receives Null and not a
        // text.
        TestDatabase::admin().Execute(QStringLiteral("INSERT INTO station.tbnursepatienttype VALUES ('T-1', 'I', ?, ?)"),
                                      {isSpecial.isNull() ? QVariant() : QVariant(isSpecial),
                                       pravino.isNull() ? QVariant() : QVariant(pravino)});
        QCOMPARE(modGlobals::GetRateClass(QStringLiteral("T-1"), QStringLiteral("I"), QStringLiteral("PRV-1")), rateClass);
        QCOMPARE(modGlobals::GetPravinoRateClass(QStringLiteral("T-1"), QStringLiteral("I"), QStringLiteral("PRV-1")),
                 pravinoClass);
        // The next data row inserts T-1 again, so the record has to go first.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnursepatienttype WHERE idnum = 'T-1'"));
    }

    void roomClassification()
    {
        // Blanks and letter case of the room number are ignored: " prv-1 " finds PRV-1.
        QCOMPARE(modGlobals::GetRoomClassification(QStringLiteral(" prv-1 ")), QStringLiteral("C"));
        // QCOMPARE holds a null and an empty QString equal, so this accepts either for an unknown
        // room.
        QCOMPARE(modGlobals::GetRoomClassification(QStringLiteral("NOWHERE")), QString());
    }

    // The same item is priced through different rooms, so only the room's class can change the
    // result: CBC costs 350 in class C and 300 in class B, and 50 less at the HMO rate in both.
    void ratesByTheRoomsClass_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Money>("rate");
        QTest::addColumn<Money>("hmoRate");
        QTest::newRow("class C") << "PRV-1" << "CBC" << money("350") << money("300");
        QTest::newRow("class B") << "NUR-1" << "CBC" << money("300") << money("250");
        QTest::newRow("no price for the class") << "NICU-1" << "CBC" << Money() << Money();
        QTest::newRow("room without class") << "NOWHERE" << "CBC" << Money() << Money();
    }
    void ratesByTheRoomsClass()
    {
        QFETCH(QString, room);
        QFETCH(QString, item);
        QFETCH(Money, rate);
        QFETCH(Money, hmoRate);
        // A missing price and a missing class both have to answer zero without a message, which
        // the count at the end checks.
        MessageRecorder box;
        // The admission number is not read.
        QCOMPARE(modGlobals::GetRateByClass(QStringLiteral("ignored"), room, QStringLiteral("LB"), item), rate);
        QCOMPARE(modGlobals::GetHMORateByClass(QString(), room, QStringLiteral("LB"), item), hmoRate);
        QCOMPARE(box.count(), 0);
    }

    // This pins the order of the steps: the room's class is read first, and an empty class ends
    // the look-up. If the procedure were called anyway, its absence would raise a box, as the next
    // test shows for PRV-1.
    void roomWithoutClassDoesNotAskForARate()
    {
        // Even with the rate procedure gone, an unknown room answers 0 quietly.
        MissingFunction gone(QStringLiteral("station.nurse_getratebyclass(code, code, code)"),
                             QStringLiteral("nurse_getratebyclass"));
        MessageRecorder box;
        QCOMPARE(modGlobals::GetRateByClass(QString(), QStringLiteral("NOWHERE"), QStringLiteral("LB"),
                                          QStringLiteral("CBC")),
                 Money());
        QCOMPARE(box.count(), 0);
    }

    // The recorder outlives the inner block, so it counts the errors of both steps. The function
    // must be back before the second step, which is about a Null price and not a missing
    // procedure.
    void rateErrorsAreReportedAndAnswerZero()
    {
        MessageRecorder box;
        {
            MissingFunction gone(QStringLiteral("station.nurse_getratebyclass(code, code, code)"),
                                 QStringLiteral("nurse_getratebyclass"));
            QCOMPARE(modGlobals::GetRateByClass(QString(), QStringLiteral("PRV-1"), QStringLiteral("LB"),
                                              QStringLiteral("CBC")),
                     Money());
        }
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QVERIFY(box.last().text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
        // The server's own message names the function it could not find, so the cause survives
        // into the box.
        QVERIFY(box.last().text.contains(QStringLiteral("nurse_getratebyclass")));

        // A Null price is an error too, never a silent zero.
        QCOMPARE(modGlobals::GetHMORateByClass(QString(), QStringLiteral("PRV-1"), QStringLiteral("LB"),
                                             QStringLiteral("NULLRATE")),
                 Money());
        QCOMPARE(box.count(), 2);
        QVERIFY(box.last().text.startsWith(QStringLiteral("Invalid use of Null")));
    }

    void doctorRates()
    {
        // The doctor's number is trimmed before the look-up.
        QCOMPARE(modGlobals::GetDoctorRate(QStringLiteral(" D01 "), QStringLiteral("B")), money("750.25"));
        // No rate for the class is a plain zero.
        QCOMPARE(modGlobals::GetDoctorRate(QStringLiteral("D01"), QStringLiteral("A")), Money());
        TestDatabase::admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctorrate VALUES ('D01', 'Z', NULL)"));
        // Unlike the rates by room class, a Null here is not turned into a box and a zero: the
        // exception passes to the caller.
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::GetDoctorRate(QStringLiteral("D01"), QStringLiteral("Z")));
    }

    // The rate comes back as text in which the first place belongs to the sign: 1500 gives " 1500"
    // with a blank, -20 gives "-20". A fraction below one has no leading zero, so 0.75 gives "
    // .75".
    void packageRates_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("rate");
        QTest::newRow("A") << "A" << " 1500";
        QTest::newRow("B with a fraction") << " B " << " 1250.5";
        QTest::newRow("D below one") << "D" << " .75";
        QTest::newRow("E negative") << "E" << "-20";
        QTest::newRow("F") << "F" << "";
        // The letter is trimmed, as the row for B shows, but its case counts: a small a answers an
        // empty text where A gives a rate.
        QTest::newRow("small a") << "a" << "";
    }
    void packageRates()
    {
        QFETCH(QString, letter);
        QFETCH(QString, rate);
        QCOMPARE(modGlobals::GetPackageRate(QStringLiteral("P1"), letter), rate);
    }

    void packageRateEdges()
    {
        // An unknown package is no error and answers an empty text.
        QCOMPARE(modGlobals::GetPackageRate(QStringLiteral("NOPKG"), QStringLiteral("A")), QString());
        // A Null rate reaches the caller.
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::GetPackageRate(QStringLiteral("P1"), QStringLiteral("C")));
    }

    // The order matters: the Null case needs the rate type of O-1B as it was seeded, before the
    // update gives it a value.
    void outPatientClassification()
    {
        // A Null rate type reaches the caller.
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::GetOPDClassification(QStringLiteral("O-1B")));
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tboutpatient SET ratetype = 'B' WHERE idnum = 'O-1B'"));
        QCOMPARE(modGlobals::GetOPDClassification(QStringLiteral(" O-1B ")), QStringLiteral("B"));
        QCOMPARE(modGlobals::GetOPDClassification(QStringLiteral("NO-SUCH-B")), QString());
    }

    // The answer hangs on the company behind the patient's account, so the steps change first the
    // account of A-2 and then the class of the company HMO1, and watch the result flip each time.
    void hmoPatients()
    {
        MessageRecorder box;
        QVERIFY(!modGlobals::IsHMOPatient(QStringLiteral("A-2")));   // ACME, class C
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET accountnum = 'HMO1' WHERE idnum = 'A-2'"));
        QVERIFY(modGlobals::IsHMOPatient(QStringLiteral(" A-2 ")));
        TestDatabase::admin().Execute(QStringLiteral("UPDATE build_file.tbcocompany SET class = 'p' WHERE accountnum = 'HMO1'"));
        QVERIFY(!modGlobals::IsHMOPatient(QStringLiteral("A-2")));  // a small p is not P
        // An unknown admission is simply not an HMO patient and raises no message.
        QVERIFY(!modGlobals::IsHMOPatient(QStringLiteral("X-9")));
        QCOMPARE(box.count(), 0);
        {
            MissingFunction gone(QStringLiteral("radiology.radiology_checkifhmo(code)"),
                                 QStringLiteral("radiology_checkifhmo"));
            // With the procedure gone the error is caught, shown once, and answered as "not HMO".
            QVERIFY(!modGlobals::IsHMOPatient(QStringLiteral("A-2")));
        }
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        // Both changes are undone, the account of A-2 and the class of HMO1, since the rows
        // outlive this test.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET accountnum = 'ACME' WHERE idnum = 'A-2'"));
        TestDatabase::admin().Execute(QStringLiteral("UPDATE build_file.tbcocompany SET class = 'P' WHERE accountnum = 'HMO1'"));
    }

    void admissionPackages()
    {
        // Without a package on the record the answer is empty.
        QCOMPARE(modGlobals::GetAdmissionPackage(QStringLiteral("A-1"), QStringLiteral("I")), QString());
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = 'NB1' WHERE idnum = 'A-1'"));
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tboutpatient SET packageid = 'NB1' WHERE idnum = 'O-1B'"));
        // The record holds only the id NB1, which is resolved to the package's name. Both
        // arguments are trimmed here, the kind included.
        QCOMPARE(modGlobals::GetAdmissionPackage(QStringLiteral(" A-1 "), QStringLiteral(" I ")),
                 QStringLiteral("NEWBORN CARE PACKAGE"));
        // Any kind but "I" reads the out-patient record.
        QCOMPARE(modGlobals::GetAdmissionPackage(QStringLiteral("A-1"), QStringLiteral("O")), QString());
        // The in-patient A-1 also has NB1 at this point, so the empty answer above comes from the
        // choice of table and not from a missing package.
        QCOMPARE(modGlobals::GetAdmissionPackage(QStringLiteral("O-1B"), QStringLiteral("O")),
                 QStringLiteral("NEWBORN CARE PACKAGE"));
        // Setting both ids back to Null restores the state that the first check of this test
        // started from.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = NULL WHERE idnum = 'A-1'"));
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tboutpatient SET packageid = NULL WHERE idnum = 'O-1B'"));
    }
};

QTEST_MAIN(tst_modRates)
#include "tst_modRates.moc"
