// The chart's exam catalogues: the fixed-column lines, which exams each list
// offers, the department pickers' lists, the reports grid, the site switches
// of the action buttons, and one statement per catalogue however long it is.

#include "chart/DepartmentExamLists.h"
#include "chart/ExamCatalogue.h"
#include "chart/Registrations.h"
#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/WindowServices.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QPushButton>
#include <QTest>

using core::Db;
using testing::TestDatabase;

namespace {

core::Connection &admin()
{
    return TestDatabase::admin();
}

// A variant without type or value, used in laboratoryLine_data for fields that a row holds as
// NULL.
QVariant null()
{
    return QVariant();
}

// Copies the list's lines in the order shown, without their check marks, so that a test can
// compare or count them as a plain string list.
QStringList lines(const ui::CheckListBox *list)
{
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i)
        out << list->List(i);
    return out;
}

// Searches the laboratory, x-ray and ultrasound lists and then the department lists, and stops at
// the first hit. The match is case sensitive, so the name must be given as the lines show it:
// "Urinalysis", not the catalogue's "URINALYSIS", which would match nothing and let a negated
// check pass for the wrong reason.
bool anyListHolds(frmFinal *chart, const QString &name)
{
    QStringList all{QStringLiteral("lstListLaboratory"), QStringLiteral("lstListXray"), QStringLiteral("lstListUltra")};
    all << chart::DepartmentExamListNames();
    for (const QString &list : all) {
        for (const QString &line : lines(chart->ExamList(list))) {
            if (line.startsWith(name))
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the slots in the order declared, against one database whose catalogue rows are laid
// down once in initTestCase. A test that adds or changes rows therefore has to put the tables back
// for the ones after it, while the chart itself is built anew for each test.
class tst_ExamCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        chart::RegisterChartWindows();
        // Of these five exams just '12' may be offered. The others miss one condition each: '13'
        // is not common, '14' has a lower-case status, '15' has no status and '16' has no common
        // mark. A filter that dropped one of the conditions would let its exam through.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, status, common, sectioncode) VALUES "
            "('12', 'COMPLETE BLOOD COUNT', 'A', 'Y', 'H E'), "
            "('13', 'URINALYSIS', 'A', 'N', 'CM'), "
            "('14', 'SERUM SODIUM', 'a', 'Y', 'CC'), "
            "('15', 'SERUM POTASSIUM', NULL, 'Y', 'CC'), "
            "('16', 'BLOOD GAS', 'A', NULL, 'CC')"));
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, common) VALUES "
            "('7', 'CHEST AP', 'A', 'Y'), ('8', 'SKULL', 'a', 'Y')"));
        // The department exams have no common mark, so the status alone decides: CTH and ECG are
        // offered, CTX with its lower-case "a" is not.
        admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursedeptexam (revenueid, code, description, status) VALUES "
            "('CT', 'CTH', 'CT HEAD PLAIN', 'A'), ('CT', 'CTX', 'CT RETIRED', 'a'), ('HS', 'ECG', 'ECG 12 LEADS', 'A')"));
    }
    void cleanup()
    {
        // Unloading here makes the next frmFinal::Instance() build a new chart instead of handing
        // back one that an earlier test has filled.
        if (frmFinal *chart = frmFinal::Loaded())
            chart->Unload();
        // Qt holds back deleteLater until control returns to an event loop, which does not happen
        // between two tests. Sending the posted deletions by hand gets rid of the old window
        // before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void laboratoryLine_data()
    {
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QVariant>("section");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("line");
        const QString blanks30(30, QLatin1Char(' '));
        // The name takes 50 columns, here 20 letters and 30 blanks, then come 2 for the
        // department, 3 for the section and 4 for the code, set to the right. The blank inside "H
        // E" is dropped and the section filled up again to "HE ".
        QTest::newRow("complete blood count")
            << QVariant(QStringLiteral("COMPLETE BLOOD COUNT")) << QVariant(QStringLiteral("H E"))
            << QVariant(QStringLiteral("12")) << QStringLiteral("Complete blood count") + blanks30 + "LB" + "HE " + "  12";
        QTest::newRow("empty section, code of one")
            << QVariant(QStringLiteral("CBC")) << QVariant(QString()) << QVariant(QStringLiteral("7"))
            << QStringLiteral("Cbc") + QString(47, ' ') + "LB" + "   " + "   7";
        QTest::newRow("section of one, four-character code")
            << QVariant(QStringLiteral("CBC")) << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("ABCD"))
            << QStringLiteral("Cbc") + QString(47, ' ') + "LB" + "2  " + "ABCD";
        // Sixty letters are cut to 45, one capital and 44 small, and five blanks still follow, so
        // the department starts at column 50 as in the shorter lines.
        QTest::newRow("name cut to 45")
            << QVariant(QString(60, 'X')) << QVariant(QStringLiteral("SER")) << QVariant(QStringLiteral("99"))
            << QStringLiteral("X") + QString(44, 'x') + "     " + "LB" + "SER" + "  99";
        // The leading blank uses up the capital that the first character gets and is then trimmed
        // away, which leaves "blood gas" without one.
        QTest::newRow("leading blank: all lower case")
            << QVariant(QStringLiteral(" BLOOD GAS")) << QVariant(QStringLiteral("CC")) << QVariant(QStringLiteral("5"))
            << QStringLiteral("blood gas") + QString(41, ' ') + "LB" + "CC " + "   5";
        // A null code adds nothing, not even its four blanks, so this line ends after the section
        // at 50 + 2 + 3 = 55 characters.
        QTest::newRow("null description and code")
            << null() << null() << null() << QString(50, ' ') + "LB" + "   ";
    }
    void laboratoryLine()
    {
        QFETCH(QVariant, description);
        QFETCH(QVariant, section);
        QFETCH(QVariant, code);
        QFETCH(QString, line);
        const QString built = chart::LaboratoryLine(description, section, code);
        QCOMPARE(built, line);
        // The length and the way back from line to code hold just for a line that has a code. The
        // null row ends at 55 characters and is checked by the comparison above alone.
        if (!code.isNull()) {
            QCOMPARE(built.size(), 59);
            QCOMPARE(chart::LineDepartmentCode(built), QStringLiteral("LB"));
            QCOMPARE(chart::LineExamCode(built), code.toString());
        }
    }

    void otherLines()
    {
        // Other departments have one blank where the laboratory line has its three-column section,
        // so the line is 50 + 2 + 1 + 4 = 57 characters long. The code is again in the last four.
        const QString ct = chart::ExamLine(QStringLiteral("CT HEAD PLAIN"), QStringLiteral("CT"), QStringLiteral("CTH"));
        QCOMPARE(ct, QStringLiteral("Ct head plain") + QString(37, ' ') + "CT" + " " + " CTH");
        QCOMPARE(ct.size(), 57);
        QCOMPARE(chart::LineExamCode(ct), QStringLiteral("CTH"));
        // Name and code are trimmed and then joined by a fixed run of 100 blanks. The name is not
        // filled up to a width, so the code's column varies with the length of the name.
        QCOMPARE(chart::DepartmentLine(QStringLiteral("  CT SCAN "), QStringLiteral(" CT ")),
                 QStringLiteral("CT SCAN") + QString(100, ' ') + "CT");
    }

    void listsOfferActiveAndCommonExams()
    {
        // Creating the chart already fills the lists, and the checks up to the next Initialize()
        // look at that first filling.
        frmFinal *chart = frmFinal::Instance();
        const QString cbc = chart::LaboratoryLine(QStringLiteral("COMPLETE BLOOD COUNT"), QStringLiteral("H E"),
                                                  QStringLiteral("12"));
        // Created, then loaded: each line once.
        QCOMPARE(lines(chart->lstListLaboratory).count(cbc), 1);
        QVERIFY(!anyListHolds(chart, QStringLiteral("Urinalysis")));        // not common
        QVERIFY(!anyListHolds(chart, QStringLiteral("Serum sodium")));      // status "a"
        QVERIFY(!anyListHolds(chart, QStringLiteral("Serum potassium")));   // no status
        QVERIFY(!anyListHolds(chart, QStringLiteral("Blood gas")));         // no common mark
        QVERIFY(!anyListHolds(chart, QStringLiteral("Skull")));
        QVERIFY(!anyListHolds(chart, QStringLiteral("Ct retired")));
        QCOMPARE(lines(chart->lstListXray),
                 QStringList{chart::ExamLine(QStringLiteral("CHEST AP"), QStringLiteral("XR"), QStringLiteral("7"))});
        QCOMPARE(lines(chart->ExamList(QStringLiteral("lstListCT"))),
                 QStringList{chart::ExamLine(QStringLiteral("CT HEAD PLAIN"), QStringLiteral("CT"), QStringLiteral("CTH"))});
        QCOMPARE(lines(chart->ExamList(QStringLiteral("lstListHS"))).size(), 1);
        // The picker shows the departments themselves, by name, with the code pushed far to the
        // right.
        QCOMPARE(lines(chart->lstListOthers),
                 (QStringList{QStringLiteral("CT SCAN") + QString(100, ' ') + "CT",
                              QStringLiteral("HEART STATION") + QString(100, ' ') + "HS"}));
        QCOMPARE(core::PendingExamMessageHead, QStringLiteral("The same exam had been requested at..."));
        QCOMPARE(core::PendingExamMessageTail, QStringLiteral("   and it is pending."));

        // Another run empties every list again, checks included.
        {
            // Checked by code, without the pick a click runs.
            const QSignalBlocker blocker(chart->lstListLaboratory);
            // The check is set so that the second filling has something to clear. If the lists
            // were appended to instead of emptied, the count of the blood count line would become
            // 2.
            chart->lstListLaboratory->setSelected(0, true);
        }
        chart->Initialize();
        QCOMPARE(lines(chart->lstListLaboratory).count(cbc), 1);
        QVERIFY(!chart->lstListLaboratory->Selected(0));
        QCOMPARE(lines(chart->ExamList(QStringLiteral("lstListCT"))).size(), 1);
    }

    void exactCatalogueCodesAreEnforced()
    {
        // A listed exam's code and section must fit the line's columns.
        QVERIFY(!admin().TryExecute(QStringLiteral("INSERT INTO build_file.tbcolabexam (labexamid, description, status) "
                                                   "VALUES ('ABCDE', 'TOO LONG', 'A')")));
        // The section is measured as stored: 'S ER' has four characters and is refused, although
        // it would come to three without its blank.
        QVERIFY(!admin().TryExecute(QStringLiteral("INSERT INTO build_file.tbcolabexam (labexamid, description, "
                                                   "sectioncode) VALUES ('ZZ', 'WIDE SECTION', 'S ER')")));
        // This row has no status and is therefore not offered, so its nine-character code is
        // allowed. It stays in the table without showing up in the lists.
        QVERIFY(admin().TryExecute(QStringLiteral("INSERT INTO build_file.tbcolabexam (labexamid, description) "
                                                  "VALUES ('UNLISTED1', 'NOT OFFERED')")));
    }

    void oneStatementPerCatalogue()
    {
        frmFinal *chart = frmFinal::Instance();
        // Counting starts after the chart exists, so that the statements of its creation do not
        // enter the comparison.
        Db().resetCounters();
        chart->Initialize();
        const qint64 few = Db().counters().statements;
        // Adds 61 exams, L100 to L160, whose codes just fill the four columns, and below 31
        // reports. If a statement were sent per line, the second count would be higher by about
        // that many.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, status, common, sectioncode) "
            "SELECT 'L' || g, 'EXAM ' || g, 'A', 'Y', 'HE' FROM generate_series(100, 160) g"));
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurse_reportlist (reporttype, reportname) "
                                       "SELECT 'R' || g, 'Report ' || g FROM generate_series(10, 40) g"));
        Db().resetCounters();
        chart->Initialize();
        const qint64 many = Db().counters().statements;
        // The rows go before the comparison, because a failing QCOMPARE leaves the function at
        // once and would keep them for the later tests. The list on the chart is already filled
        // and is not affected.
        admin().Execute(QStringLiteral("DELETE FROM build_file.tbcolabexam WHERE labexamid::text COLLATE \"C\" LIKE 'L1%'"));
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurse_reportlist WHERE reporttype::text COLLATE \"C\" LIKE 'R%'"));
        QCOMPARE(many, few);
        // The 61 added exams and the blood count make 62 lines, which shows that the second run
        // really read the longer catalogue.
        QVERIFY(chart->lstListLaboratory->ListCount() > 60);
    }

    void reportsGrid()
    {
        frmFinal *chart = frmFinal::Instance();
        chart->Initialize();
        ui::FlexGrid *grid = chart->mshflexReports;
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->Cols(), 4);
        // One heading row and two reports.
        QCOMPARE(grid->Rows(), 3);  // the retired report is not listed
        QCOMPARE(grid->TextMatrix(0, 3), QStringLiteral("Report Name"));
        QCOMPARE(grid->TextMatrix(1, 3), QStringLiteral("Crib Tag"));
        // The report's type is kept in column 1, whose width of 0 hides it from the user but
        // leaves it readable by code.
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("1"));
        QCOMPARE(grid->ColWidth(1), 0);
        QCOMPARE(grid->ColWidth(3), 4800);
        // At 15 twips to the pixel, 280 twips are 18.67 pixels, rounded to 19, and 19 × 15 gives
        // 285.
        QCOMPARE(grid->RowHeight(1), 285);  // 280 twips to the nearest pixel
        QVERIFY(!grid->CellPicture(1, 2).isNull());

        admin().Execute(QStringLiteral("UPDATE station.tbnurse_reportlist SET recordstatus = 0"));
        chart->Initialize();
        // The update above retired every report. This one brings back the listed ones and leaves
        // '9' retired, as it was, and it runs before the check so that a failure does not leave
        // the table empty.
        admin().Execute(QStringLiteral("UPDATE station.tbnurse_reportlist SET recordstatus = 1 WHERE reporttype <> '9'"));
        QVERIFY(!grid->isEnabled());
    }

    void ordersGridLayout_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::newRow("amounts shown") << true;
        QTest::newRow("amounts hidden") << false;
    }
    void ordersGridLayout()
    {
        QFETCH(bool, showAmount);
        // The table is emptied first so that the row inserted next is the one the chart reads.
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount) VALUES ('H', ?)"),
                        {showAmount});
        frmFinal *chart = frmFinal::Instance();
        chart->Initialize();
        ui::FlexGrid *orders = chart->mshflexOrders;
        QCOMPARE(orders->Cols(), 20);
        // An empty orders grid still has its heading and one blank row, which takes the first
        // order.
        QCOMPARE(orders->Rows(), 2);
        QCOMPARE(orders->TextMatrix(0, 1), QStringLiteral("DEPT"));
        QCOMPARE(orders->TextMatrix(0, 14), QStringLiteral("DIALYSIS"));
        QCOMPARE(orders->TextMatrix(0, 15), QString());
        QCOMPARE(orders->ColWidth(5) > 0, showAmount);
        // Column 10 carries the full list line of an order and is hidden at both settings, unlike
        // the amount in column 5.
        QCOMPARE(orders->ColWidth(10), 0);
        QCOMPARE(chart->mshflexProfileList->Cols(), 5);
        QCOMPARE(chart->mshflexProfileList->TextMatrix(0, 3), QStringLiteral("ProfileID"));
        QCOMPARE(core::ExamSpecimenCode, QStringLiteral("0"));
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    }

    void siteSwitchesOfTheActionButtons()
    {
        frmFinal *chart = frmFinal::Instance();
        // Both buttons are first set by hand. Without site rows Initialize() has to leave them so,
        // which shows that it changes them just when a site setting asks for it.
        chart->cmdNextPatient[12]->setEnabled(false);
        chart->cmdNextPatient[4]->setEnabled(true);
        chart->Initialize();
        // isEnabledTo asks for the button's own state up to the frame, so the answer does not
        // change when fraActions itself is disabled.
        QVERIFY(!chart->cmdNextPatient[12]->isEnabledTo(chart->fraActions));
        QVERIFY(chart->cmdNextPatient[4]->isEnabledTo(chart->fraActions));

        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, clientname) VALUES ('H', 'BXO')"));
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (noroomtransfer) VALUES (true)"));
        chart->Initialize();
        // The rows are removed before the checks, since a failing QVERIFY returns and would leave
        // the settings to later tests.
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
        QVERIFY(chart->cmdNextPatient[12]->isEnabledTo(chart->fraActions));
        QVERIFY(!chart->cmdNextPatient[4]->isEnabledTo(chart->fraActions));
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because a Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(tst_ExamCatalogue)
#include "tst_examcatalogue.moc"
