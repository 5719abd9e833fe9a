// The code search's lists against the real masters: a code taken at once, a
// begins-with pick list, the whole list for an empty text, the section of the
// other revenues, and the records the callers read.

#include "components/clsCodeSearch.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>

using components::clsCodeSearch;
using components::MasterRecord;
using testing::TestDatabase;

namespace {

// What the pick list offered last, and the answer it gave.
struct ChooserSpy {
    QStringList offered;
    // Zero shows that a code was taken without asking; a cancelled list still counts as one call.
    int calls = 0;
    // The index of the entry to pick in the offered list, or -1 for a cancelled list.
    int answer = -1;
};

} // namespace

// The masters are filled once for the whole class, while init gives each test and each data row a
// new search object and a new spy. Rows changed by one test stay changed for those after it.
class tst_CodeSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<clsCodeSearch> m_search;
    // Shared with the chooser function, which belongs to the class clsCodeSearch and not to one
    // search object. It may outlive a test, and its own share keeps the spy valid until another
    // chooser is set.
    std::shared_ptr<ChooserSpy> m_spy;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        core::Connection &admin = TestDatabase::admin();
        const char *rates = "ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh";
        // The fraction in the third rate shows later whether decimals come through as text
        // unharmed.
        const char *values = "101, 102, 103.5, 104, 105, 106, 107, 108";
        // Each entry ends inside the column list: the table's name, the opening bracket and its
        // own key column. The statement below adds the columns that these tables have in common,
        // so one text serves all seven.
        for (const char *table : {"tbcoctexam (ctexamid", "tbcohsexam (hsexamid", "tbcoptexam (ptexamid",
                                  "tbcortsexam (rtsexamid", "tbconuclearexam (nuclearexamid",
                                  "tbcoxrayexam (xrayexamid", "tbcoultraexam (ultraexamid"}) {
            admin.Execute(QStringLiteral("INSERT INTO build_file.%1, description, status, %2) VALUES "
                                         "('K1', 'KIND EXAM', 'A', %3)")
                              .arg(QLatin1String(table), QLatin1String(rates), QLatin1String(values)));
        }
        // The rows are chosen against each other: 0123 and 123 differ by a zero, GLU begins GLU2,
        // HBA matches by its name alone, and OLDG is inactive. The percent sign in P% is left
        // alone by arg, as no digit follows it.
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, status, labsectionid, %1) VALUES "
            "('K1', 'KIND EXAM', 'A', 'HE', %2), ('0123', 'LEADING ZERO', 'A', 'CC', %2), "
            "('123', 'NO LEADING ZERO', 'A', 'CC', %2), ('GLU', 'GLUCOSE', 'A', 'CC', %2), "
            "('GLU2', 'GLUCOSE 2 HOURS', 'A', 'CC', %2), ('HBA', 'GLYCATED HEMOGLOBIN', 'A', 'CC', %2), "
            "('OLDG', 'GLUCOSE, OLD METHOD', 'I', 'CC', %2), ('P%', 'PERCENT', 'A', 'CC', %2)")
                          .arg(QLatin1String(rates), QLatin1String(values)));
        // The two rows lie in different sections, and this table has a ninth rate, which WK1
        // leaves null.
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, status, %1, ratei) "
            "VALUES ('K1', 'KIND EXAM', 'MR', 'A', %2, 109), ('WK1', 'WOUND CARE', 'WC', 'A', %2, NULL)")
                          .arg(QLatin1String(rates), QLatin1String(values)));
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES "
                                     "('OD', 'ONCE A DAY', 1), ('TID', 'THREE TIMES A DAY', 3), "
                                     "('Q4', 'EVERY FOUR HOURS', 6), ('HALF', 'HALF A DOSE', 0.5)"));
        // Emptied first, because a test below expects the whole list to be exactly these four
        // diets.
        admin.Execute(QStringLiteral("DELETE FROM build_file.tbcodiet"));
        // The remarks cover the three cases of null, a text and an empty string.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcodiet (dietid, diet, remarks) VALUES "
                                     "('D1', 'REGULAR', NULL), ('D2', 'LOW SALT', 'no soy'), "
                                     "('D3', 'SOFT DIET', 'mashed, no nuts'), ('SD2', 'SOFT DIET, LOW FAT', '')"));
        // Other doctors may be in the table already; these three have last names that sort to the
        // front of the list.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) VALUES "
                                     "('DR1', 'ABAD', 'LUIS'), ('DR2', 'ABELLA', 'MARIA'), ('DR3', 'CRUZ', 'JOSE')"));
    }

    void init()
    {
        m_search = std::make_unique<clsCodeSearch>();
        m_spy = std::make_shared<ChooserSpy>();
        // Takes the place of the pick list dialog, so the tests see what would be offered and
        // answer at once without a window. It must be set before a search, which is why it is done
        // here.
        clsCodeSearch::SetChooser([spy = m_spy](const QStringList &choices) {
            ++spy->calls;
            spy->offered = choices;
            return spy->answer;
        });
    }

    // The chooser would otherwise stay set after this class is done. An empty one brings back the
    // real dialog.
    void cleanupTestCase() { clsCodeSearch::SetChooser({}); }

    void everyKindFillsItsRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<int>("rates");
        // The kinds are written as plain numbers, so these rows hold on to the values themselves
        // and not just to the names of the constants.
        QTest::newRow("CT") << 14 << "CTExam" << 8;
        QTest::newRow("heart station") << 17 << "HSExam" << 8;
        QTest::newRow("laboratory") << 18 << "LabExam" << 8;
        QTest::newRow("nuclear") << 20 << "NuclearExam" << 8;
        // The one kind with nine rates; in the others RateI has to read as empty.
        QTest::newRow("other revenue") << 21 << "OtherRevenue" << 9;
        QTest::newRow("physical therapy") << 23 << "PTExam" << 8;
        QTest::newRow("pulmonary") << 25 << "RTSExam" << 8;
        QTest::newRow("ultrasound") << 27 << "UltraExam" << 8;
        QTest::newRow("x-ray") << 29 << "XrayExam" << 8;
    }

    void everyKindFillsItsRecord()
    {
        QFETCH(int, kind);
        QFETCH(QString, nameField);
        QFETCH(int, rates);
        // Other revenues are found within their section, and K1 was filed under MR. The setting
        // makes no difference to the other kinds tested here.
        m_search->OtherSectionID = QStringLiteral("MR");
        // Taken before the search on purpose: callers may hold on to this pointer, so a search has
        // to fill the same record and not make a new one.
        const MasterRecord *record = m_search->Record(qint16(kind));
        QVERIFY(record);
        // Letter case and trailing blanks do not matter for a code.
        QVERIFY(m_search->SearchListing(QStringLiteral("k1  "), qint16(kind)));
        // K1 is a whole code, so it is taken without the pick list, and the kind alone decides
        // which master it comes from.
        QCOMPARE(m_spy->calls, 0);
        // The record the caller took before the search now holds the row.
        QCOMPARE(m_search->Record(qint16(kind)), record);
        QCOMPARE(record->Field(QStringLiteral("ResultCode")), QStringLiteral("K1"));
        QCOMPARE(record->Field(nameField), QStringLiteral("KIND EXAM"));
        // Rates come as text without padding: 101 has no decimals and 103.5 keeps its one.
        QCOMPARE(record->Field(QStringLiteral("RateA")), QStringLiteral("101"));
        QCOMPARE(record->Field(QStringLiteral("RateC")), QStringLiteral("103.5"));
        // Rate takes the letter alone, where Field wants the full name RateH.
        QCOMPARE(record->Rate(QStringLiteral("H")), QStringLiteral("108"));
        QCOMPARE(record->Field(QStringLiteral("RateI")), rates == 9 ? QStringLiteral("109") : QString());
        // The section is a field of the laboratory record; asking another kind for it gives an
        // empty text and not an error, just as an unknown name does.
        QCOMPARE(record->Field(QStringLiteral("LabSectionID")), kind == 18 ? QStringLiteral("HE") : QString());
        QCOMPARE(record->Field(QStringLiteral("Unknown")), QString());
        // Other revenues and heart-station exams have a fixed rate unless marked otherwise.
        const bool fixRateKind = kind == clsCodeSearch::HSExam || kind == clsCodeSearch::OtherRevenue;
        QCOMPARE(record->FixRate, fixRateKind ? QStringLiteral("Y") : QString());
    }

    void textsThatAreNotOneCodeOfferAPickList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("offered");
        // OLDG is named GLUCOSE, OLD METHOD and would match too, but its status is I.
        QTest::newRow("name prefix, inactive left out")
            << "gluc" << QStringList{QStringLiteral("GLU - GLUCOSE"), QStringLiteral("GLU2 - GLUCOSE 2 HOURS")};
        // GLU and GLU2 match by code and by name, HBA by its name GLYCATED HEMOGLOBIN alone.
        QTest::newRow("code or name prefix")
            << "gl" << QStringList{QStringLiteral("GLU - GLUCOSE"), QStringLiteral("GLU2 - GLUCOSE 2 HOURS"),
                                   QStringLiteral("HBA - GLYCATED HEMOGLOBIN")};
        QTest::newRow("one match is still offered") << "glyc" << QStringList{QStringLiteral("HBA - GLYCATED HEMOGLOBIN")};
        // Read as a wildcard of LIKE, the sign would match the whole master; as a plain character
        // no code or name begins with it.
        QTest::newRow("a percent sign is a plain character") << "%" << QStringList{};
        // As a wildcard the underscore would stand for the U of GLU and the Y of GLYCATED.
        QTest::newRow("an underscore is a plain character") << "gl_" << QStringList{};
        QTest::newRow("a code with a percent sign") << "p" << QStringList{QStringLiteral("P% - PERCENT")};
        // Even the exact code of an inactive exam is not taken.
        QTest::newRow("an inactive code") << "oldg" << QStringList{};
        QTest::newRow("a quote stays a value") << "x' OR '1'='1" << QStringList{};
    }

    void textsThatAreNotOneCodeOfferAPickList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, offered);
        // Picks the last entry offered, so a search that ignored the answer and took the first
        // would show. With nothing offered this becomes -1.
        m_spy->answer = int(offered.size()) - 1;
        const bool found = m_search->SearchListing(text, clsCodeSearch::LabExam);
        QCOMPARE(found, !offered.isEmpty());
        // Where nothing matches, the chooser has not filled the list, which is still empty from
        // init.
        QCOMPARE(m_spy->offered, offered);
        if (found)
            QCOMPARE(m_search->LabExamRecord().ResultCode + QStringLiteral(" - ") + m_search->LabExamRecord().Name,
                     offered.last());
    }

    void leadingZerosAreKept()
    {
        // Codes are compared as text. As numbers both would be 123, and the two rows could not be
        // told apart.
        QVERIFY(m_search->SearchListing(QStringLiteral("0123"), clsCodeSearch::LabExam));
        QCOMPARE(m_search->LabExamRecord().Name, QStringLiteral("LEADING ZERO"));
        QVERIFY(m_search->SearchListing(QStringLiteral("123"), clsCodeSearch::LabExam));
        QCOMPARE(m_search->LabExamRecord().Name, QStringLiteral("NO LEADING ZERO"));
        QCOMPARE(m_spy->calls, 0);
    }

    void aCancelledPickKeepsTheRecord()
    {
        // GLU is taken at once although GLU2 begins with it too: a whole code goes before the
        // list.
        QVERIFY(m_search->SearchListing(QStringLiteral("GLU"), clsCodeSearch::LabExam));
        m_spy->answer = -1;
        QVERIFY(!m_search->SearchListing(QStringLiteral("GLY"), clsCodeSearch::LabExam));
        // The one call belongs to GLY; the search for GLU before it did not ask.
        QCOMPARE(m_spy->calls, 1);
        QCOMPARE(m_search->LabExamRecord().ResultCode, QStringLiteral("GLU"));
        // A kind without a master answers False.
        QVERIFY(!m_search->SearchListing(QStringLiteral("GLU"), 99));
    }

    void dosagesAreListedWithTheirFrequency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("offered");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("frequency");
        // The list is sorted by description: EVERY FOUR HOURS, HALF A DOSE, ONCE A DAY, THREE
        // TIMES A DAY. Index 3 is therefore TID and index 0 is Q4, whatever the order of the
        // codes.
        QTest::newRow("an empty text lists every dosage") << "" << 3 << 4 << "TID" << "3";
        QTest::newRow("the first one listed") << "" << 0 << 4 << "Q4" << "6";
        // The answer 0 is not used, as a whole code asks nothing; the count of zero proves it.
        QTest::newRow("a code is taken at once") << "half" << 0 << 0 << "HALF" << "0.5";
        QTest::newRow("cancelled") << "" << -1 << 4 << "" << "";
    }
    void dosagesAreListedWithTheirFrequency()
    {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(int, offered);
        QFETCH(QString, code);
        QFETCH(QString, frequency);
        m_spy->answer = answer;
        QCOMPARE(m_search->SearchListing(text, clsCodeSearch::Dosage), !code.isEmpty());
        QCOMPARE(int(m_spy->offered.size()), offered);
        if (offered)
            QCOMPARE(m_spy->offered.first(), QStringLiteral("Q4 - EVERY FOUR HOURS"));
        // The frequency is read as text, so 3 and 6 come without decimals and HALF gives 0.5.
        if (!code.isEmpty()) {
            QCOMPARE(m_search->DosageRecord().Field(QStringLiteral("ResultCode")), code);
            QCOMPARE(m_search->DosageRecord().Field(QStringLiteral("Frequency")), frequency);
        }
    }

    void otherRevenueIsSearchedInItsSection()
    {
        m_search->OtherSectionID = QStringLiteral("WC");
        // K1 exists, but in section MR, so even its exact code is not found from WC.
        QVERIFY(!m_search->SearchListing(QStringLiteral("K1"), clsCodeSearch::OtherRevenue));
        QVERIFY(m_search->SearchListing(QStringLiteral("WK1"), clsCodeSearch::OtherRevenue));
        QCOMPARE(m_search->OtherRevenueRecord().Name, QStringLiteral("WOUND CARE"));
        // The null rate reads as an empty text and not as 0.
        QCOMPARE(m_search->OtherRevenueRecord().Rate(QStringLiteral("I")), QString());
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE build_file.tbcootherrevenue SET fixrate = 'N' WHERE otherrevenueid = 'WK1'"));
        // The row is read again on each search, so the N stored a moment ago replaces the Y that
        // this kind has otherwise.
        QVERIFY(m_search->SearchListing(QStringLiteral("WK1"), clsCodeSearch::OtherRevenue));
        QCOMPARE(m_search->OtherRevenueRecord().Field(QStringLiteral("FixRate")), QStringLiteral("N"));
        m_search->OtherSectionID = QStringLiteral("MR");
        QVERIFY(!m_search->SearchListing(QStringLiteral("WK1"), clsCodeSearch::OtherRevenue));
    }

    void dietsAreListedWithTheirRemarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("picked");  // code|diet|remarks, empty for False
        // Sorted by the diet's name, which puts D2, LOW SALT, before D1, REGULAR.
        const QStringList all{QStringLiteral("D2 - LOW SALT"), QStringLiteral("D1 - REGULAR"),
                              QStringLiteral("D3 - SOFT DIET"), QStringLiteral("SD2 - SOFT DIET, LOW FAT")};
        QTest::newRow("an empty text lists every diet") << "" << 2 << all << "D3|SOFT DIET|mashed, no nuts";
        QTest::newRow("cancelled") << "" << -1 << all << "";
        QTest::newRow("a code is taken at once") << "d2 " << 0 << QStringList{} << "D2|LOW SALT|no soy";
        // D3 matches by its name and SD2 by both code and name. The answer 1 takes SD2, whose
        // empty remarks leave nothing after the last bar.
        QTest::newRow("code or name prefix")
            << "s" << 1 << QStringList{QStringLiteral("D3 - SOFT DIET"), QStringLiteral("SD2 - SOFT DIET, LOW FAT")}
            << "SD2|SOFT DIET, LOW FAT|";
        QTest::newRow("no match") << "x" << 0 << QStringList{} << "";
    }
    void dietsAreListedWithTheirRemarks()
    {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(QStringList, offered);
        QFETCH(QString, picked);
        // The record keeps the last pick when a search answers False.
        QVERIFY(m_search->SearchListing(QStringLiteral("D1"), clsCodeSearch::Diet));
        // Set after the search for D1, which as a whole code does not ask and leaves the offered
        // list empty for the comparison below.
        m_spy->answer = answer;
        QCOMPARE(m_search->SearchListing(text, clsCodeSearch::Diet), !picked.isEmpty());
        QCOMPARE(m_spy->offered, offered);
        const components::DietRow &diet = m_search->DietRecord();
        // The three fields are joined so that one comparison covers them. When the search answers
        // False the record must still be D1, whose null remarks read as empty.
        QCOMPARE(diet.ResultCode + QLatin1Char('|') + diet.Diet + QLatin1Char('|') + diet.Remarks,
                 picked.isEmpty() ? QStringLiteral("D1|REGULAR|") : picked);
    }

    void doctorsAreListedWholeForAnEmptyText()
    {
        // Index 1 of the list sorted by last name is DR2, ABELLA.
        m_spy->answer = 1;
        QVERIFY(m_search->SearchListing(QString(), clsCodeSearch::Doctor));
        // Every doctor, by last name.
        QCOMPARE(int(m_spy->offered.size()),
                 TestDatabase::admin().Open(QStringLiteral("SELECT count(*) FROM build_file.tbcodoctor")).Fields(0).value().toInt());
        // An entry shows the code, then the last name, a comma and the first name; only the front
        // of the list is compared because of the other doctors in the table.
        QCOMPARE(m_spy->offered.mid(0, 3), (QStringList{QStringLiteral("DR1 - ABAD, LUIS"), QStringLiteral("DR2 - ABELLA, MARIA"),
                                                        QStringLiteral("DR3 - CRUZ, JOSE")}));
        QCOMPARE(m_search->DoctorRecord().ResultCode, QStringLiteral("DR2"));
        QCOMPARE(m_search->DoctorRecord().Lastname, QStringLiteral("ABELLA"));
        QCOMPARE(m_search->DoctorRecord().FirstName, QStringLiteral("MARIA"));
        // A code is taken at once; a last-name prefix with one match too.
        QVERIFY(m_search->SearchListing(QStringLiteral("dr3"), clsCodeSearch::Doctor));
        QCOMPARE(m_search->DoctorRecord().Lastname, QStringLiteral("CRUZ"));
        // The search with the empty text has asked once already, so the counter starts again here.
        m_spy->calls = 0;
        // ABE fits ABELLA and not ABAD, and the one match is taken without a list. The laboratory
        // exams differ: there a single match is still offered.
        QVERIFY(m_search->SearchListing(QStringLiteral("abe"), clsCodeSearch::Doctor));
        QCOMPARE(m_spy->calls, 0);
        QCOMPARE(m_search->DoctorRecord().ResultCode, QStringLiteral("DR2"));
        m_spy->answer = -1;
        // AB fits both ABAD and ABELLA, so the list comes up and is cancelled; ZZ then matches
        // nobody. Neither may touch the record.
        QVERIFY(!m_search->SearchListing(QStringLiteral("ab"), clsCodeSearch::Doctor));
        QVERIFY(!m_search->SearchListing(QStringLiteral("zz"), clsCodeSearch::Doctor));
        QCOMPARE(m_search->DoctorRecord().ResultCode, QStringLiteral("DR2"));
    }

    void companies()
    {
        // The conflict clause lets the insert pass over accounts that are already there; ACME is
        // not added here but expected in the test database.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcocompany (accountnum, company, class) VALUES "
            "('ACLINK', 'ACCESS LINK INC.', 'C'), ('SELF', 'ACTIVE SELF-EMPLOYED', 'S'), "
            "('ZEN', 'ZENITH MUTUAL', 'C') ON CONFLICT DO NOTHING"));
        // An account number typed in any case, with blanks, is taken at once.
        QVERIFY(m_search->SearchListing(QStringLiteral("acme "), clsCodeSearch::Company));
        QCOMPARE(m_spy->calls, 0);
        QCOMPARE(m_search->CompanyRecord().AccountNumber, QStringLiteral("ACME"));
        QCOMPARE(m_search->CompanyRecord().CompanyName, QStringLiteral("ACME CORPORATION"));

        // The first letters of accounts or names: every match is offered.
        m_spy->answer = 1;
        QVERIFY(m_search->SearchListing(QStringLiteral("AC"), clsCodeSearch::Company));
        // ACLINK and ACME match by account, SELF by its name ACTIVE SELF-EMPLOYED, and ZEN not at
        // all. Index 1 is thus ACME and, in the next search, index 2 is SELF.
        QCOMPARE(m_spy->offered, (QStringList{"ACLINK - ACCESS LINK INC.", "ACME - ACME CORPORATION",
                                               "SELF - ACTIVE SELF-EMPLOYED"}));
        QCOMPARE(m_search->CompanyRecord().AccountNumber, QStringLiteral("ACME"));

        // A company of class "S" is still returned: its caller checks the class.
        m_spy->answer = 2;
        QVERIFY(m_search->SearchListing(QStringLiteral("ac"), clsCodeSearch::Company));
        QCOMPARE(m_search->CompanyRecord().AccountNumber, QStringLiteral("SELF"));

        // Cancelled, or nothing begins so: False, and the record keeps its company.
        m_spy->answer = -1;
        QVERIFY(!m_search->SearchListing(QStringLiteral("AC"), clsCodeSearch::Company));
        // Kept to show that AC% does not ask again: as a wildcard it would match the same
        // companies as AC and bring up the list.
        const int calls = m_spy->calls;
        QVERIFY(!m_search->SearchListing(QStringLiteral("AC%"), clsCodeSearch::Company));
        QCOMPARE(m_spy->calls, calls);
        QCOMPARE(m_search->CompanyRecord().AccountNumber, QStringLiteral("SELF"));
    }

    void doctorsCarryTheirMiddleName()
    {
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE build_file.tbcodoctor SET middlename = 'REYES' WHERE doctorid = 'DR3'"));
        QVERIFY(m_search->SearchListing(QStringLiteral("dr3"), clsCodeSearch::Doctor));
        QCOMPARE(m_search->DoctorRecord().MiddleName, QStringLiteral("REYES"));
        // Found by the last name too.
        QVERIFY(m_search->SearchListing(QStringLiteral("CRU"), clsCodeSearch::Doctor));
        QCOMPARE(m_search->DoctorRecord().MiddleName, QStringLiteral("REYES"));
        QVERIFY(m_search->SearchListing(QStringLiteral("DR1"), clsCodeSearch::Doctor));
        // DR1 has none, and the REYES of the doctor found before must not remain in the record.
        QCOMPARE(m_search->DoctorRecord().MiddleName, QString());
    }

    void thePickListAnswersEnterDoubleClickAndEscape_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("picked");
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("double-click") << "double" << true;
        QTest::newRow("Escape") << "escape" << false;
    }

    void thePickListAnswersEnterDoubleClickAndEscape()
    {
        QFETCH(QString, how);
        QFETCH(bool, picked);
        // Removes the chooser set by init, so this test gets the real dialog with its keys and
        // clicks.
        clsCodeSearch::SetChooser({});
        QString title;
        // Registered before the search, which does not return until the dialog has been answered.
        // The title is copied here because the dialog may be gone afterwards.
        testing::whenModal<QDialog>([&](QDialog *d) {
            title = d->windowTitle();
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lstResults"));
            list->setFocus();
            // The second row is GLU2. Picking it and not the first shows that the answer follows
            // the selection.
            list->setCurrentRow(1);
            if (how == QLatin1String("enter")) {
                QTest::keyClick(list, Qt::Key_Return);
            } else if (how == QLatin1String("double")) {
                const QRect r = list->visualItemRect(list->item(1));
                testing::click(list->viewport(), r.center());
                // The double-click comes after a single one on the same row, as with a real mouse,
                // and goes to the viewport, where a list takes its mouse events.
                testing::doubleClick(list->viewport(), r.center());
            } else {
                QTest::keyClick(list, Qt::Key_Escape);
            }
        });
        // GLUC is no whole code and fits two exams, so the list has to open.
        const bool found = m_search->SearchListing(QStringLiteral("GLUC"), clsCodeSearch::LabExam);
        QCOMPARE(title, QStringLiteral("Laboratory Exams"));
        QCOMPARE(found, picked);
        if (picked)
            QCOMPARE(m_search->LabExamRecord().ResultCode, QStringLiteral("GLU2"));
    }
};

// Defined in the file of the spell checker tests and declared here by hand; the two signatures
// have to stay the same.
int RunSpellCheckerTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // One application object serves both test classes and has to exist before either creates a
    // widget.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The inner block ends the life of this object before the spell checker tests start.
        tst_CodeSearch search;
        status |= QTest::qExec(&search, argc, argv);
    }
    // Runs even when the code search has failed. The results are joined bit by bit, so a failure
    // in either class gives an exit code other than zero.
    status |= RunSpellCheckerTests(argc, argv);
    return status;
}
#include "tst_codesearch.moc"
