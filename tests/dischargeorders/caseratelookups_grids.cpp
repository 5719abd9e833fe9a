// The case-rate grid routines over the case-rate discharge order window, its grids laid out but not loaded:
// the posted procedures and the case-rate columns of the diagnosis grid, the
// stored tags, the search buttons, the doctor grids' load and the Enter key
// of their editors, against the case-rate fixture of the test database and
// admissions of this file's own.

#include "CaseRateGridsWindow.h"
#include "OrderChart.h"

#include "components/clsCodeSearch.h"
#include "core/Database.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "dischargeorders/CaseRateGrids.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using dischargeorders::CaseRateTag;
using testing::MessageRecorder;
using testing::TestDatabase;

// Lets the tag be a column of a data table: addColumn and QFETCH pass it through QVariant. The
// macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(dischargeorders::CaseRateTag)

namespace {

// Expected on the package text of a procedure that has a package, and on the row of the first
// attending doctor. Red marks the package cell of a procedure without one.
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

const QString kPackage99460 = QStringLiteral("RESPIRATORY DISTRESS OF THE NEWBORN");  // CR-half
const QString kPackage36450 = QStringLiteral("EXCHANGE TRANSFUSION");                 // CR-odd

void exec(const QString &statement, const QVariantList &values = {})
{
    core::Db().Execute(statement, values);
}

// A posted procedure of the admission (fees as decimal text, "" for Null).
void post(const QString &idNum, const QString &rvs, const QString &description, const QString &hospitalFee,
          const QString &professionalFee, const QString &status = QString())
{
    // Each line is dated one minute later per row already in the table, so lines posted one after
    // another keep their order by operation date. An empty fee or status is stored as Null. The
    // case rate text is the same for all lines, so a package name seen in a grid cannot come from
    // it.
    exec(QStringLiteral("INSERT INTO billing.tbbillorprocedure (idnum, rvscode, description, ruvpoints, operationdate, "
                        "hospitalfee, professionalfee, caserate, recordstatus) VALUES (?, ?, ?, '3', "
                        "timestamp '2026-12-11 08:00' + (SELECT count(*) FROM billing.tbbillorprocedure) * interval "
                        "'1 minute', nullif(?, '')::numeric, nullif(?, '')::numeric, 'SOME CASE RATE', nullif(?, ''))"),
         {idNum, rvs, description, hospitalFee, professionalFee, status});
}

void storeLine(const QString &idNum, const QString &icd, const QString &rvs, const QString &caseType)
{
    // An empty diagnosis or procedure code is stored as Null. The fixed descriptions show in a
    // grid whether a text came from the stored line or from the posted procedure.
    exec(QStringLiteral("INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype) "
                        "VALUES (?, nullif(?, ''), 'saved diagnosis', nullif(?, ''), 'saved procedure', ?)"),
         {idNum, icd, rvs, caseType});
}

void storeFee(const QString &idNum, const QString &doctor, const QString &pf, int order, const QVariant &caseType)
{
    // The name is built from the code, as in STORED DR002, and differs from the name in the
    // doctors' table. A test can so tell a saved name from one looked up again.
    exec(QStringLiteral("INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, ordernumber, casetype) "
                        "VALUES (?, ?, 'STORED ' || ?, ?::numeric, ?, ?)"),
         {idNum, doctor, doctor, pf, order, caseType});
}

// Starts below the heading unless "from" is 0. The length of the result also tells how many rows
// the grid has.
QStringList column(const ui::FlexGrid &g, int col, int from = 1)
{
    QStringList out;
    for (int r = from; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

// Fills a diagnosis row as if it had been entered. The fees 9,999 and 1,111 are not amounts the
// tests expect from a package, so seeing them later proves that the row kept its own.
void putDiagnosis(ui::FlexGrid &icd, int row, const QString &code, const QString &rvs = QString())
{
    icd.setTextMatrix(row, 0, QStringLiteral("DX ") + code);
    icd.setTextMatrix(row, 1, code);
    icd.setTextMatrix(row, 2, rvs);
    icd.setTextMatrix(row, 3, QStringLiteral("DX ") + code);
    icd.setTextMatrix(row, 6, QStringLiteral("9,999"));
    icd.setTextMatrix(row, 7, QStringLiteral("1,111"));
}

QStringList rowTexts(const ui::FlexGrid &g, int row)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(row, c);
    return out;
}

} // namespace

// Each test builds its window through window() and calls the grid routines itself, in the order it
// needs, because nothing has been loaded. The admissions G-1 to G-9 keep the posted lines and
// stored fees of one test away from those of another; tests with data rows clear or reuse theirs.
class tst_caserategrids : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // Kept as a member so that cleanup() can destroy the window after a test that stopped early.
    std::unique_ptr<frmHBPSCaseRate> m_w;

    frmHBPSCaseRate &window(const QString &idNum)
    {
        // The chart's number carries a trailing space while the tables hold it without one, so the
        // routines must find G-1 from "G-1 ". It is set before the window is built.
        m_chart.txtId = idNum + QLatin1Char(' ');
        m_w = ordertest::CaseRateGridsWindow();
        m_w->show();
        m_w->activateWindow();
        // The function returns a reference and has nothing to return on failure, so the program is
        // ended here and not just the test.
        if (!QTest::qWaitForWindowActive(m_w.get()))
            qFatal("the case-rate window was not shown");
        return *m_w;
    }

    // The nurse's click on a doctor grid's cell, as the grid's click runs it.
    static void edit(frmHBPSCaseRate &w, ui::FlexGrid &g, int row, int col)
    {
        // The handler gets the grid and its editor but no cell. The current cell must therefore be
        // set first, as it is the one the editor opens on.
        g.setCell(row, col);
        w.flxDx_Click(&g, &g == w.mshflxPF ? w.txtEntry : &g == w.flxCaseRate1Dr ? w.txtCase1Dr : w.txtCase2Dr);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sets the test database up only if there is no connection yet, so the class can run alone
        // or after others.
        if (!core::HasDb())
            TestDatabase::setUp();
        // The provider hands out a pointer to this object's chart. It must be taken back in
        // cleanupTestCase(), before the object goes.
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return &m_chart; });
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // Any choice from a list is answered with -1, no index of the list, so a search never
        // waits for a person.
        components::clsCodeSearch::SetChooser([](const QStringList &) { return -1; });
        // Creates DR002 to DR040; number 2, for example, becomes code DR002 with the name DOCTOR2,
        // FIRST2 M. in the grids.
        exec(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
                            "SELECT 'DR' || lpad(n::text, 3, '0'), 'DOCTOR' || n, 'FIRST' || n, 'M.' "
                            "FROM generate_series(2, 40) n"));
        // The last name is stored with a space on either side. The grids are expected to show it
        // trimmed, as SANTOS, ANA BAUTISTA.
        exec(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
                            "VALUES ('DR001', ' SANTOS ', 'ANA', 'BAUTISTA')"));
        exec(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, stationid) "
                            "SELECT 'G-' || n, 'H001', timestamp '2026-12-10 06:40', 'DRA' FROM generate_series(1, 9) n"));
    }
    // Runs after each data row too. The setting and the attending doctor's code are global and
    // would otherwise reach the next test's window.
    void cleanup()
    {
        m_w.reset();
        modSettings::MultipleDxNurseCaseRate = false;
        core::AttendingDoctor1Code.clear();
    }
    void cleanupTestCase()
    {
        components::clsCodeSearch::SetChooser({});
        components::CodeSearch.reset();
        core::SetChartWindowProvider({});
    }

    // Four diagnoses (the second with its operation) and nine posted lines:
    // one already with a diagnosis, one posted twice, one cancelled.
    void proceduresJoinTheDiagnosisGrid()
    {
        const QString id = QStringLiteral("G-1");
        // Eighteen characters and 482 more make 500. The quotes, the percent sign and the length
        // would show a text that was spliced into a statement, read as a pattern or cut short.
        const QString longText = QStringLiteral("EXCISION 'A' 100% ") + QString(482, QLatin1Char('x'));
        QCOMPARE(longText.size(), 500);
        // The second diagnosis row already carries 10060, so this line must not get a row of its
        // own in the diagnosis grid.
        post(id, QStringLiteral("10060"), QStringLiteral("INCISION"), QStringLiteral("5000"), QStringLiteral("1500"));
        post(id, QStringLiteral("99460"), QStringLiteral("NEWBORN CARE"), QStringLiteral("12345.6"), QStringLiteral("2000"));
        post(id, QStringLiteral("36450"), QStringLiteral("EXCHANGE"), QStringLiteral("1234.5"), QStringLiteral("0"));
        post(id, QStringLiteral("P-001"), longText, QString(), QString());
        post(id, QStringLiteral("P-002"), QStringLiteral("SECOND"), QStringLiteral("100"), QStringLiteral("50"));
        // A second posting of 99460. It stays in the list of posted procedures but must not give a
        // second row in the diagnosis grid.
        post(id, QStringLiteral("99460"), QStringLiteral("NEWBORN CARE AGAIN"), QStringLiteral("1"), QStringLiteral("1"));
        post(id, QStringLiteral("P-003"), QStringLiteral("THIRD"), QStringLiteral("300"), QStringLiteral("30"));
        post(id, QStringLiteral("P-004"), QStringLiteral("FOURTH"), QStringLiteral("400"), QStringLiteral("40"));
        post(id, QStringLiteral("P-005"), QStringLiteral("FIFTH"), QStringLiteral("500"), QStringLiteral("50"));
        post(id, QStringLiteral("P-006"), QStringLiteral("CANCELLED"), QStringLiteral("600"), QStringLiteral("60"),
             QStringLiteral("X"));
        // 36450 saved as first case rate, 99460 as second (its second shares: 3,500 and 1,500).
        storeLine(id, QString(), QStringLiteral("36450"), QStringLiteral("1"));
        // Both stored lines have no diagnosis, so they can only be matched to the procedure rows
        // by their procedure code.
        storeLine(id, QString(), QStringLiteral("99460"), QStringLiteral("2"));

        frmHBPSCaseRate &w = window(id);
        ui::FlexGrid &icd = *w.mshflxICD;
        const QStringList codes{"J18.9", "P22.0", "P36.9X", "A0'91"};
        for (int r = 1; r <= 4; ++r)
            putDiagnosis(icd, r, codes[r - 1], r == 2 ? QStringLiteral("10060") : QString());
        // A copy of the diagnosis rows before the procedures are added, to show afterwards that
        // not one of their cells was changed.
        QList<QStringList> diagnoses;
        for (int r = 1; r <= 4; ++r)
            diagnoses << rowTexts(icd, r);

        // Has to run before FillCaseRateColumns: it fills flxRVS with the posted lines that are
        // then joined to the diagnoses.
        dischargeorders::LoadPostedProcedures(w);
        const ui::FlexGrid &rvs = *w.flxRVS;
        // Ten lines were posted and the one with status X is left out; the nine others and the
        // heading make ten rows.
        QCOMPARE(rvs.Rows(), 10);
        QCOMPARE(column(rvs, 0, 0), (QStringList{"RVS Code", "10060", "99460", "36450", "P-001", "P-002", "99460",
                                                 "P-003", "P-004", "P-005"}));
        QCOMPARE(rvs.TextMatrix(0, 6), QStringLiteral("Case Rate"));
        QCOMPARE(rvs.TextMatrix(4, 1), longText);
        // The fee was stored as Null and shows as an empty cell, not as 0.
        QCOMPARE(rvs.TextMatrix(4, 4), QString());

        dischargeorders::FillCaseRateColumns(w);
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(rowTexts(icd, r), diagnoses[r - 1]);
        // The heading, four diagnoses, seven procedures and one empty row at the end make
        // thirteen. The seven are the nine listed lines without 10060 and without the second
        // 99460.
        QCOMPARE(icd.Rows(), 13);
        // The list starts at row 1, so mid(4) skips the four diagnoses and begins at row 5. The
        // procedures follow in the order they were posted.
        QCOMPARE(column(icd, 2).mid(4), (QStringList{"99460", "36450", "P-001", "P-002", "P-003", "P-004", "P-005", ""}));
        QCOMPARE(rowTexts(icd, 12).join(QString()), QString());
        for (int r = 5; r <= 11; ++r)
            QVERIFY(icd.TextMatrix(r, 1).isEmpty());
        // Tagged as second case rate, the row shows the package's second shares and not the posted
        // fees of 12,345.6 and 2,000.
        QCOMPARE(rowTexts(icd, 5).mid(2, 6),
                 (QStringList{"99460", "NEWBORN CARE", "3", kPackage99460, "3,500", "1,500"}));
        // Amounts are shown without decimals, a half rounded up. The professional fee, posted as
        // 0, is an empty cell here.
        QCOMPARE(rowTexts(icd, 6).mid(2, 6),
                 (QStringList{"36450", "EXCHANGE", "3", kPackage36450, "1,235", ""}));
        // With neither a package nor posted fees, the package and both amounts stay empty while
        // the long description arrives whole.
        QCOMPARE(rowTexts(icd, 7).mid(2, 6), (QStringList{"P-001", longText, "3", "", "", ""}));
        // Without a package the row falls back on the posted fees, 100 and 50.
        QCOMPARE(rowTexts(icd, 8).mid(2, 6), (QStringList{"P-002", "SECOND", "3", "", "100", "50"}));
        QCOMPARE(icd.CellForeColor(5, 5), kBlue);
        QCOMPARE(icd.CellForeColor(6, 5), kBlue);
        QCOMPARE(icd.CellForeColor(7, 5), kRed);
        // The stored tags of the procedure rows.
        QCOMPARE(w.RowTag(5), CaseRateTag::Second);
        QCOMPARE(w.RowTag(6), CaseRateTag::First);
        QCOMPARE(w.RowTag(7), CaseRateTag::None);
        // A tag colours the row over its full width, with one colour for the second case rate and
        // another for the first.
        for (int c = 0; c < icd.Cols(); ++c) {
            QCOMPARE(icd.CellBackColor(5, c), QColor(0xC0, 0xFF, 0xFF));
            QCOMPARE(icd.CellBackColor(6, c), QColor(0xC0, 0xFF, 0xC0));
        }
        // The stored second tag opens the second case rate's doctor grid, and the stored first tag
        // changes the caption of the first one.
        QVERIFY(w.flxCaseRate2Dr->isEnabled());
        QCOMPARE(w.lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
        // Filling the rows moves through the grid; at the end the current column must be back at
        // 1.
        QCOMPARE(icd.Col(), 1);
    }

    // Each row gives the rows that hold diagnoses, the grid's size, the number of posted
    // procedures, the rows these must land in and the size afterwards.
    void proceduresNeverOverwriteADiagnosis_data()
    {
        QTest::addColumn<QList<int>>("diagnosisRows");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<int>("procedures");
        QTest::addColumn<QList<int>>("procedureRows");
        QTest::addColumn<int>("rowsAfter");
        // Eleven rows are the heading and ten diagnoses, with none free. The grid has to grow to
        // 14: rows 11 and 12 for the procedures and row 13 left empty.
        QTest::newRow("ten diagnoses fill the grid") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 11 << 2
                                                      << QList<int>{11, 12} << 14;
        // The free row 3 between the diagnoses is used first, then 5 and 6 behind them. The grid
        // is large enough and keeps its ten rows.
        QTest::newRow("a gap between diagnoses") << QList<int>{1, 2, 4} << 10 << 3 << QList<int>{3, 5, 6} << 10;
        QTest::newRow("nothing posted") << QList<int>{1, 2} << 10 << 0 << QList<int>{} << 10;
    }
    void proceduresNeverOverwriteADiagnosis()
    {
        QFETCH(QList<int>, diagnosisRows);
        QFETCH(int, gridRows);
        QFETCH(int, procedures);
        QFETCH(QList<int>, procedureRows);
        QFETCH(int, rowsAfter);
        const QString id = QStringLiteral("G-2");
        // All data rows share one admission, so the lines posted for the row before have to go
        // first.
        exec(QStringLiteral("DELETE FROM billing.tbbillorprocedure WHERE idnum = ?"), {id});
        for (int p = 1; p <= procedures; ++p)
            post(id, QStringLiteral("Q-%1").arg(p), QStringLiteral("PROCEDURE %1").arg(p), QStringLiteral("10"),
                 QStringLiteral("5"));
        frmHBPSCaseRate &w = window(id);
        ui::FlexGrid &icd = *w.mshflxICD;
        icd.setRows(gridRows);
        for (int r : diagnosisRows)
            putDiagnosis(icd, r, QStringLiteral("J18.%1").arg(r));
        dischargeorders::LoadPostedProcedures(w);
        dischargeorders::FillCaseRateColumns(w);
        QCOMPARE(icd.Rows(), rowsAfter);
        for (int r : diagnosisRows)
            QCOMPARE(icd.TextMatrix(r, 1), QStringLiteral("J18.%1").arg(r));
        // The numbering follows the order of posting: Q-1 must be in the first of the expected
        // rows, Q-2 in the second.
        for (int p = 0; p < procedureRows.size(); ++p)
            QCOMPARE(icd.TextMatrix(procedureRows[p], 2), QStringLiteral("Q-%1").arg(p + 1));
        // In every case the last row stays empty, whether the grid grew or not.
        QCOMPARE(rowTexts(icd, icd.Rows() - 1).join(QString()), QString());
    }

    // Each row stores one line for P22.0 and names the tag, the texts and the caption that row 2
    // of the grid must show afterwards.
    void storedCaseRateOfADiagnosis_data()
    {
        QTest::addColumn<QString>("icd");
        QTest::addColumn<QString>("storedRVS");
        QTest::addColumn<QString>("caseType");
        QTest::addColumn<CaseRateTag>("tag");
        QTest::addColumn<QStringList>("shown");  // RVS, description, package, fees
        QTest::addColumn<QString>("caption");
        // What putDiagnosis() writes for P22.0. A case that expects this list expects the row to
        // be left as it was.
        const QStringList own{"", "DX P22.0", "", "9,999", "1,111"};
        QTest::newRow("second, no procedure: the diagnosis's second shares")
            << "P22.0" << "" << "2" << CaseRateTag::Second << QStringList{"", "DX P22.0", "", "3,500", "1,500"}
            << "Attending Doctor:";
        QTest::newRow("second with a posted procedure: its package's second shares")
            << "P22.0" << "99460" << "2" << CaseRateTag::Second
            << QStringList{"99460", "SAVED PROCEDURE", kPackage99460, "3,500", "1,500"} << "Attending Doctor:";
        QTest::newRow("first with a posted procedure: its first shares")
            << "P22.0" << "36450" << "1" << CaseRateTag::First
            << QStringList{"36450", "SAVED PROCEDURE", kPackage36450, "1,235", ""} << "Case Rate 1 Doctor:";
        // The test posts 99460 and 36450 but not 10060. A stored line whose procedure is not among
        // the posted ones gives neither tag nor fees.
        QTest::newRow("a procedure no longer posted: the row's own, no tag")
            << "P22.0" << "10060" << "1" << CaseRateTag::None << own << "Attending Doctor:";
        // The first tag alone does not replace the amounts, unlike the second tag without a
        // procedure, which brings in the diagnosis's second shares.
        QTest::newRow("first without procedure: the row's own fees")
            << "P22.0" << "" << "1" << CaseRateTag::First << own << "Case Rate 1 Doctor:";
        QTest::newRow("another case type: no tag") << "P22.0" << "" << "3" << CaseRateTag::None << own
                                                   << "Attending Doctor:";
        // The stored line belongs to P22.0 while the grid row holds J12.9, so nothing is found for
        // it.
        QTest::newRow("no stored line") << "J12.9" << "" << "1" << CaseRateTag::None << QStringList{"", "DX J12.9", "", "9,999", "1,111"}
                                        << "Attending Doctor:";
    }
    void storedCaseRateOfADiagnosis()
    {
        QFETCH(QString, icd);
        QFETCH(QString, storedRVS);
        QFETCH(QString, caseType);
        QFETCH(CaseRateTag, tag);
        QFETCH(QStringList, shown);
        QFETCH(QString, caption);
        const QString id = QStringLiteral("G-3");
        // The data rows share admission G-3; a line left from the row before could be found
        // instead of this one's.
        exec(QStringLiteral("DELETE FROM station.tbpxicdrvs WHERE idnum = ?"), {id});
        exec(QStringLiteral("DELETE FROM billing.tbbillorprocedure WHERE idnum = ?"), {id});
        // Posted with fees of 1, so that the expected 3,500 and 1,235 can only come from the
        // package.
        post(id, QStringLiteral("99460"), QStringLiteral("NEWBORN CARE"), QStringLiteral("1"), QStringLiteral("1"));
        post(id, QStringLiteral("36450"), QStringLiteral("EXCHANGE"), QStringLiteral("1"), QStringLiteral("1"));
        storeLine(id, QStringLiteral("P22.0"), storedRVS, caseType);
        frmHBPSCaseRate &w = window(id);
        ui::FlexGrid &grid = *w.mshflxICD;
        // Puts the current column away from 1, so that the last check can see whether the routine
        // moved it.
        grid.setCol(3);
        // Row 1 is there for comparison: it must stay untagged, and its colour is the measure for
        // an untagged row 2.
        putDiagnosis(grid, 1, QStringLiteral("J18.9"));
        putDiagnosis(grid, 2, icd);
        // The posted procedures have to be listed first, because the stored line's procedure
        // counts only if it is among them.
        dischargeorders::LoadPostedProcedures(w);
        dischargeorders::ShowStoredCaseRate(w, icd, 2);
        QCOMPARE(w.RowTag(2), tag);
        QCOMPARE(w.RowTag(1), CaseRateTag::None);
        for (int c = 0; c < grid.Cols(); ++c) {
            if (tag != CaseRateTag::None)
                QCOMPARE(grid.CellBackColor(2, c), dischargeorders::CaseRateTagColor(tag));
            else
                QCOMPARE(grid.CellBackColor(2, c), grid.CellBackColor(1, c));
        }
        // Leaves out column 1, which is compared by itself below, and column 4.
        QCOMPARE((QStringList{grid.TextMatrix(2, 2), grid.TextMatrix(2, 3), grid.TextMatrix(2, 5),
                              grid.TextMatrix(2, 6), grid.TextMatrix(2, 7)}),
                 shown);
        QCOMPARE(grid.TextMatrix(2, 1), icd);
        // The second case rate's doctors can be entered only while a row has the second tag; a
        // first tag does not open that grid.
        QCOMPARE(w.flxCaseRate2Dr->isEnabled(), tag == CaseRateTag::Second);
        QCOMPARE(w.lblCase1->text(), caption);
        // Without a stored line the grid's current cell stays.
        QCOMPARE(grid.Col(), QByteArray(QTest::currentDataTag()) == "no stored line" ? 3 : 1);
    }

    void secondCaseRatePackage_data()
    {
        QTest::addColumn<QStringList>("rows");  // ICD/RVS pairs
        QTest::addColumn<bool>("allowed");
        // P36.9X's package allows no second case rate, 99460's does, 36450's does not; J18.9's does.
        QTest::newRow("only a procedure row's package") << QStringList{"P36.9X/", "/99460"} << true;
        // Neither the diagnosis nor the procedure has a package that allows a second case rate, so
        // the answer over all rows is no.
        QTest::newRow("none") << QStringList{"P36.9X/", "/36450"} << false;
        QTest::newRow("a diagnosis with operation takes the operation's package")
            << QStringList{"J18.9/36450", "P36.9X/"} << false;
        // The same J18.9 that was refused in the case before counts here, since it has no
        // operation whose package would take the place of its own.
        QTest::newRow("a diagnosis's own package") << QStringList{"P36.9X/", "J18.9/"} << true;
    }
    void secondCaseRatePackage()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, allowed);
        frmHBPSCaseRate &w = window(QStringLiteral("G-4"));
        for (int r = 0; r < rows.size(); ++r) {
            // The split keeps empty parts, so "/99460" gives an empty diagnosis and a procedure,
            // and "P36.9X/" the reverse. A pair must hold its slash, or codes[1] would not exist.
            const QStringList codes = rows[r].split(QLatin1Char('/'));
            w.mshflxICD->setTextMatrix(r + 1, 1, codes[0]);
            w.mshflxICD->setTextMatrix(r + 1, 2, codes[1]);
        }
        QCOMPARE(dischargeorders::HasSecondCaseRatePackage(w), allowed);
    }

    // A grid of twelve rows: buttons beside the first nine, where they stay.
    void searchButtonsBesideTheFirstNineRows()
    {
        frmHBPSCaseRate &w = window(QStringLiteral("G-4"));
        ui::FlexGrid &icd = *w.mshflxICD;
        // The heading and twelve rows, three more than there may be buttons.
        icd.setRows(13);
        for (int r = 1; r < 13; ++r)
            icd.setTextMatrix(r, 1, QStringLiteral("ROW %1").arg(r));
        const auto buttons = [&w] {
            QList<QPushButton *> out;
            // Looks for twelve names so that a tenth button would be noticed. Button k belongs to
            // grid row k + 1.
            for (int k = 0; k < 12; ++k)
                if (auto *b = w.Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(%1)").arg(k)))
                    out << b;
            return out;
        };
        dischargeorders::PlaceICDSearchButtons(w);
        // A second call must reuse the buttons of the first and not lay new ones over them.
        dischargeorders::PlaceICDSearchButtons(w);
        const QList<QPushButton *> placed = buttons();
        QCOMPARE(placed.size(), 9);
        QList<QRect> where;
        for (int k = 0; k < 9; ++k) {
            QPushButton *b = placed[k];
            QCOMPARE(b->objectName(), QStringLiteral("cmdICDSearch(%1)").arg(k));
            QVERIFY(b->isVisible());
            QCOMPARE(b->x(), w.cmdICDSearch0->x());
            // Its row's top, 25 twips down (one pixel here), and its height.
            QVERIFY(qAbs(b->y() - (icd.y() + core::Px(icd.RowPos(k + 1)) + 2)) <= 1);
            // One pixel of difference is allowed, because twips do not always convert to whole
            // pixels.
            QVERIFY(qAbs(b->height() - core::Px(icd.RowHeight(k + 1))) <= 1);
            where << b->geometry();
        }
        // No button overlaps the next one or the grid.
        for (int k = 0; k < 8; ++k)
            QVERIFY(where[k].bottom() <= where[k + 1].top() + 1);
        // The buttons stand to the left of the grid, outside it, and so do not scroll with its
        // rows.
        QVERIFY(where[0].right() < icd.x());
        // Scrolls the rows under the buttons. The buttons keep their places beside the first nine
        // positions.
        icd.setTopRow(3);
        QVERIFY(icd.TopRow() > 1);  // as far as the grid's rows let it scroll
        for (int k = 0; k < 9; ++k)
            QCOMPARE(placed[k]->geometry(), where[k]);
        // Each button has its click; the search itself is the diagnosis entry's.
        MessageRecorder messages;
        // Two buttons that are not neighbours are clicked; two messages show that each click was
        // handled once.
        QVERIFY(testing::click(placed[4]));
        QVERIFY(testing::click(placed[0]));
        QCOMPARE(messages.texts(), (QStringList{core::NotAvailableText(), core::NotAvailableText()}));
    }

    // Each row names an admission and the doctor codes expected in the first case rate's grid and
    // in the other doctors' grid, in their order.
    void unsavedOrderListsTheAdmissionsDoctors_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("caseRate1");
        QTest::addColumn<QStringList>("others");
        // G-5: attending doctor 1 is also the admitting doctor; attending
        // doctor 3 is not read; an additional doctor repeats attending doctor 2.
        QTest::newRow("doctors of the admission") << "G-5" << QStringList{"DR001"}
                                                  << QStringList{"DR002", "DR007", "DR003", "DR004"};
        // G-6: attending doctor 1 and two additional doctors.
        QTest::newRow("attending doctor 1 and two additional doctors")
            << "G-6" << QStringList{"DR001"} << QStringList{"", "DR005", "DR006"};
    }
    void unsavedOrderListsTheAdmissionsDoctors()
    {
        QFETCH(QString, admission);
        QFETCH(QStringList, caseRate1);
        QFETCH(QStringList, others);
        // The admitting doctor is stored as 'dr001 ', in small letters and with a space. It must
        // still be recognised as attending doctor 1 and not appear again among the others.
        exec(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'DR001', attendingdr2 = 'DR002', "
                            "attendingdr3 = 'DR009', attendingdr5 = 'DR007', admittingdr = 'dr001 ', "
                            "referringdr = 'DR003' WHERE idnum = 'G-5'"));
        // The function runs once per data row and inserts the same lines again, which the conflict
        // clause lets pass.
        exec(QStringLiteral("INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid) VALUES "
                            "('G-5', 6, 'DR004'), ('G-5', 7, 'DR002') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'DR001' WHERE idnum = 'G-6'"));
        // Position 9 is inserted before position 8, yet DR005 is expected ahead of DR006: the
        // order comes from the position and not from the insertion.
        exec(QStringLiteral("INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid) VALUES "
                            "('G-6', 9, 'DR006'), ('G-6', 8, 'DR005') ON CONFLICT DO NOTHING"));
        // Set before the doctors are loaded, since the blue of the first row is checked right
        // after.
        core::AttendingDoctor1Code = QStringLiteral("DR001");
        frmHBPSCaseRate &w = window(admission);
        dischargeorders::LoadProfessionalFees(w);
        QCOMPARE(column(*w.flxCaseRate1Dr, 0), caseRate1);
        QCOMPARE(w.flxCaseRate1Dr->TextMatrix(1, 1), QStringLiteral("SANTOS, ANA BAUTISTA"));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(w.flxCaseRate1Dr->CellForeColor(1, c), kBlue);
        QCOMPARE(column(*w.mshflxPF, 0), others);
        // The list starts at grid row 1, so the row is the index + 1. For G-6 the index is 1 and
        // the name is read in row 2; for G-5 it is -1 and the check is skipped.
        const int second = others.indexOf(QStringLiteral("DR005"));
        if (second > 0)
            QCOMPARE(w.mshflxPF->TextMatrix(second + 1, 1), QStringLiteral("DOCTOR5, FIRST5 M."));
        QVERIFY(w.mshflxPF->CellForeColor(1, 0) != kBlue);
        // No doctor belongs to the second case rate here, so its grid keeps a single empty row.
        QCOMPARE(column(*w.flxCaseRate2Dr, 0), QStringList{""});
        QCOMPARE(w.flxCaseRate1Dr->TextMatrix(0, 1), QStringLiteral("Doctor's Name"));
    }

    // Saved fees take precedence over the admission's doctors, and the grid a fee goes to depends
    // on its case type.
    void savedOrderReopensWithItsFees()
    {
        const QString id = QStringLiteral("G-7");
        // These two attending doctors are in none of the saved fees. They would appear in the
        // lists below if the admission were read as well.
        exec(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'DR009', attendingdr2 = 'DR010' "
                            "WHERE idnum = ?"),
             {id});
        // Saved with order number 2 ahead of number 1, so the expected DR002, DR003 shows that the
        // rows are sorted by it.
        storeFee(id, QStringLiteral("DR003"), QStringLiteral("12500"), 2, QString());
        storeFee(id, QStringLiteral("DR002"), QStringLiteral("0"), 1, QVariant());
        storeFee(id, QStringLiteral("DR001"), QStringLiteral("1000.4"), 3, QString());
        storeFee(id, QStringLiteral("0"), QStringLiteral("250"), 4, QString());
        // DR001 is saved a second time, with case type 1. Both rows are expected back, one in each
        // grid, although entering the doctor twice this way would be refused.
        storeFee(id, QStringLiteral("DR001"), QStringLiteral("5000"), 1, QStringLiteral("1"));
        core::AttendingDoctor1Code = QStringLiteral("DR001");
        frmHBPSCaseRate &w = window(id);
        dischargeorders::LoadProfessionalFees(w);
        QCOMPARE(column(*w.mshflxPF, 0), (QStringList{"DR002", "DR003", "DR001", "0"}));
        QCOMPARE(column(*w.mshflxPF, 1),
                 (QStringList{"STORED DR002", "STORED DR003", "STORED DR001", "STORED 0"}));
        // A saved fee of 0 is shown as 0 and not as an empty cell; 1000.4 loses its decimals and
        // becomes 1,000.
        QCOMPARE(column(*w.mshflxPF, 2), (QStringList{"0", "12,500", "1,000", "250"}));
        // DR001 is in the third row here and is blue because of its code, not because of its place
        // in the list.
        QCOMPARE(w.mshflxPF->CellForeColor(3, 1), kBlue);
        QVERIFY(w.mshflxPF->CellForeColor(1, 1) != kBlue);
        QCOMPARE(column(*w.flxCaseRate1Dr, 2), QStringList{"5,000"});
        QCOMPARE(w.flxCaseRate1Dr->CellForeColor(1, 0), kBlue);
        QCOMPARE(column(*w.flxCaseRate2Dr, 0), QStringList{""});
        QCOMPARE(w.mshflxPF->TextMatrix(0, 2), QStringLiteral("Amount"));
    }

    void thirtyTwoDoctorsInOneGrid()
    {
        frmHBPSCaseRate &w = window(QStringLiteral("G-8"));
        QStringList codes;
        for (int d = 1; d <= 32; ++d) {
            // Pads the number to three digits, so 7 becomes DR007.
            codes << QStringLiteral("DR%1").arg(d, 3, 10, QLatin1Char('0'));
            dischargeorders::AddDoctorRow(w, codes.last(), QStringLiteral("DOCTOR %1").arg(d), *w.mshflxPF,
                                          dischargeorders::OtherDoctors);
        }
        // Listed already: not added, and no row left for it.
        dischargeorders::AddDoctorRow(w, QStringLiteral("dr017"), QStringLiteral("AGAIN"), *w.mshflxPF,
                                      dischargeorders::OtherDoctors);
        dischargeorders::AddOtherDoctor(w, QStringLiteral("DR020"), QStringLiteral("AGAIN"));
        // The comparison covers the order and the number of rows: the two refused doctors left
        // neither an entry nor an empty row behind.
        QCOMPARE(column(*w.mshflxPF, 0), codes);
        QCOMPARE(w.mshflxPF->TextMatrix(32, 1), QStringLiteral("DOCTOR 32"));
        // An emptied row takes the next doctor.
        w.mshflxPF->setTextMatrix(5, 0, QString());
        // Only the code of row 5 was emptied. An empty code is enough for the row to count as
        // free, so DR040 goes there and not to the end.
        dischargeorders::AddDoctorRow(w, QStringLiteral("DR040"), QStringLiteral("DOCTOR 40"), *w.mshflxPF,
                                      dischargeorders::OtherDoctors);
        QCOMPARE(w.mshflxPF->TextMatrix(5, 0), QStringLiteral("DR040"));
        // The heading and 32 doctors: filling the emptied row did not make the grid longer.
        QCOMPARE(w.mshflxPF->Rows(), 33);
    }

    // Each row gives the keys typed before Enter, the message expected, the grid row afterwards
    // and the column the editor has moved to.
    void doctorCodeEntered_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("row");  // code, name, amount after the Enter key
        QTest::addColumn<int>("editorColumn");  // -1: not moved
        // The first key over the filled row's code empties the row; Enter then looks the code up.
        QTest::newRow("listed in a case-rate grid, other letter case")
            << "dr001" << "Name of doctor already exists. Please double-check the list." << QStringList{"", "", ""}
            << -1;
        QTest::newRow("unknown code") << "ZZZ9" << "You have entered an invalid doctor code." << QStringList{"", "", ""}
                                      << -1;
        // The apostrophe is taken out while typing, which leaves A%. Read as a pattern it would
        // stand for every code beginning with A; it must find nothing.
        QTest::newRow("percent searched as it is, apostrophe dropped")
            << "A'%" << "You have entered an invalid doctor code." << QStringList{"", "", ""} << -1;
        // Code 0 is not looked up. The editor goes to the name column, where the doctor's name is
        // to be typed.
        QTest::newRow("a doctor entered by name") << "0" << "" << QStringList{"0", "", ""} << 1;
        // The space in front and the small letters do not matter: the code is found as DR002 and
        // the name filled in. The editor then passes over the name to the amount.
        QTest::newRow("a doctor of the list") << " dr002" << "" << QStringList{"DR002", "DOCTOR2, FIRST2 M.", ""}
                                              << 2;
    }
    void doctorCodeEntered()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, row);
        QFETCH(int, editorColumn);
        frmHBPSCaseRate &w = window(QStringLiteral("G-8"));
        // Gives the duplicate rule something to find: DR001 in the first case rate's grid, while
        // the entry is made in the other doctors' grid.
        w.flxCaseRate1Dr->setTextMatrix(1, 0, QStringLiteral("DR001"));
        ui::FlexGrid &pf = *w.mshflxPF;
        // The row is filled beforehand, so the expected empty cells show that the old name and
        // amount went with the old code.
        pf.setTextMatrix(1, 0, QStringLiteral("DR099"));
        pf.setTextMatrix(1, 1, QStringLiteral("OLD NAME"));
        pf.setTextMatrix(1, 2, QStringLiteral("100"));
        edit(w, pf, 1, 0);
        // Remembers where the editor stood over the code cell, to see below that it has moved to
        // the right.
        const QRect codeCell = w.txtEntry->geometry();
        w.txtEntry->clear();
        MessageRecorder messages;
        QVERIFY(testing::type(w.txtEntry, typed + QLatin1Char('\r')));
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            QCOMPARE(messages.last().style & core::vbInformation, core::vbInformation);
        }
        QCOMPARE(rowTexts(pf, 1), row);
        // An entered code does not add a row; that waits for the amount.
        QCOMPARE(pf.Rows(), 2);
        if (editorColumn < 0) {
            // After a refused code the current cell stays in the code column, so the nurse can
            // type another one.
            QCOMPARE(pf.Col(), 0);
        } else {
            QCOMPARE(pf.Col(), editorColumn);
            QVERIFY(w.txtEntry->isVisible());
            QVERIFY(w.txtEntry->x() > codeCell.x());
            // The editor has to take over the text of the cell it moved to and not keep the code
            // typed before.
            QCOMPARE(w.txtEntry->text(), pf.TextMatrix(1, editorColumn));
        }
    }

    // Kind 1 is the other doctors' grid, 2 the first case rate's and 3 the second's. The minimums
    // in the messages are the window's FirstCaseRatePF and SecondCaseRatePF, set in the test to
    // 5,000 and 1,500.
    void caseRateDoctorsAmount_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("multipleDx");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("movesOn");  // the editor waits in the code column of the next row
        const QString below1 = QStringLiteral("The total amount for 'Case Rate 1 Doctor' must not be less than 5,000.");
        const QString below2 = QStringLiteral("The total amount for 'Case Rate 2 Doctor' must not be less than 1,500.");
        QTest::newRow("case rate 1 below its minimum") << 2 << false << "4999" << below1 << "" << false;
        // The minimum itself is accepted: 4999 is refused and 5000 taken. With one doctor per case
        // rate the entry ends there, without a further row.
        QTest::newRow("case rate 1 at its minimum") << 2 << false << "5000" << "" << "5,000" << false;
        // With this setting the minimum does not apply to the single amount, and a row for the
        // next doctor follows.
        QTest::newRow("case rate 1, several doctors a case rate") << 2 << true << "4999" << "" << "4,999" << true;
        QTest::newRow("case rate 2 below its minimum") << 3 << false << "1499" << below2 << "" << false;
        // A 0 is refused for a case rate like any other amount below the minimum, while the last
        // case shows it accepted for the other doctors.
        QTest::newRow("case rate 2 of 0 below its minimum") << 3 << false << "0" << below2 << "" << false;
        QTest::newRow("other doctors have no minimum") << 1 << false << "1" << "" << "1" << true;
        QTest::newRow("other doctors, a fee of 0") << 1 << false << "0" << "" << "0" << true;
    }
    void caseRateDoctorsAmount()
    {
        QFETCH(int, kind);
        QFETCH(bool, multipleDx);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, amount);
        QFETCH(bool, movesOn);
        // Set before the window is built; cleanup() puts it back to false.
        modSettings::MultipleDxNurseCaseRate = multipleDx;
        frmHBPSCaseRate &w = window(QStringLiteral("G-8"));
        // The window has not been loaded, so the minimums are set by hand.
        w.FirstCaseRatePF = 5000;
        w.SecondCaseRatePF = 1500;
        ui::FlexGrid &g = kind == 1 ? *w.mshflxPF : kind == 2 ? *w.flxCaseRate1Dr : *w.flxCaseRate2Dr;
        QLineEdit *editor = kind == 1 ? w.txtEntry : kind == 2 ? w.txtCase1Dr : w.txtCase2Dr;
        // The second case rate's grid is otherwise closed until a row has the second tag.
        g.setEnabled(true);
        // Code and name are filled in first, because the amount cell of a row without a name does
        // not open for entry.
        g.setTextMatrix(1, 0, QStringLiteral("DR002"));
        g.setTextMatrix(1, 1, QStringLiteral("DOCTOR2, FIRST2 M."));
        edit(w, g, 1, 2);
        MessageRecorder messages;
        QVERIFY(testing::type(editor, typed + QLatin1Char('\r')));
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(g.TextMatrix(1, 2), amount);
        if (!message.isEmpty()) {
            // A refused amount is emptied in both cell and editor, but the editor stays open for
            // another try and no row is added.
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->text(), QString());
            QCOMPARE(g.Rows(), 2);
        } else if (movesOn) {
            // An accepted amount adds one row, and the editor waits there, empty and with the
            // focus, for the next doctor's code.
            QCOMPARE(g.Rows(), 3);
            QCOMPARE(g.Row(), 2);
            QCOMPARE(g.Col(), 0);
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->text(), QString());
            QVERIFY(editor->hasFocus());
        } else {
            // With the entry complete the editor is hidden and the grid keeps its heading and one
            // row.
            QVERIFY(!editor->isVisible());
            QCOMPARE(g.Rows(), 2);
        }
    }

    // The name column: the name as typed, then the amount column.
    void doctorEnteredByName()
    {
        frmHBPSCaseRate &w = window(QStringLiteral("G-8"));
        ui::FlexGrid &pf = *w.mshflxPF;
        edit(w, pf, 1, 0);
        // From here on the test types into the same editor without another click, so each Enter
        // must have moved it to the next cell itself.
        QVERIFY(testing::type(w.txtEntry, QStringLiteral("0\r")));
        QCOMPARE(pf.Col(), 1);
        QVERIFY(testing::type(w.txtEntry, QStringLiteral("Dela Cruz, Jose\r")));
        // Names are put into capitals like codes, and the comma and the space between the names
        // are kept.
        QCOMPARE(pf.TextMatrix(1, 1), QStringLiteral("DELA CRUZ, JOSE"));
        QCOMPARE(pf.Col(), 2);
        QVERIFY(testing::type(w.txtEntry, QStringLiteral("1500\r")));
        QCOMPARE(rowTexts(pf, 1), (QStringList{"0", "DELA CRUZ, JOSE", "1,500"}));
        // Enter on the amount led to a new row, whose code column takes the next keys.
        QCOMPARE(pf.Row(), 2);
        // Another doctor by name in the next row is taken too.
        QVERIFY(testing::type(w.txtEntry, QStringLiteral("0\r")));
        // Row 1 has code 0 as well, but 0 is left out of the duplicate rule, so a second doctor
        // can be entered by name.
        QCOMPARE(pf.TextMatrix(2, 0), QStringLiteral("0"));
        QCOMPARE(pf.Col(), 1);
    }
};

// Runs the class from the test program and passes on the result of qExec, 0 when no test failed.
int RunCaseRateGridTests(int argc, char **argv)
{
    tst_caserategrids tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_grids.moc"
