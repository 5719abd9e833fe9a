// The final diagnosis grid of the case-rate discharge order window of the
// chart's patient A-1, with the ICD grid on: its load from the stored
// diagnoses, the entry box over the ICD column, the first key that clears a
// row, Enter through the ICD-10 search (the short keyword, the duplicate, the
// search window, its failure), procedure rows, the search buttons, and the
// two final description dialogs the window serves.
//
// Codes of the test database used here: J18.9 (package CR-full, three
// insurer sub-descriptions, a saved line of A-1 naming procedure 10060 as
// first case rate), P22.0 (CR-half, second case rate allowed), J12.9 (no
// package); this file adds A09 (CR-full), J15.9 (no package), P21.0 (CR-half,
// alternatives separated by ";") and Z00.1 (CR-full, no case-rate description).

#include "components/ICDCodeSearch.h"
#include "components/frmICDSearch.h"
#include "core/LookupTestSupport.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "corewindows/frmCustomMessage.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "dischargeorders/frmSpecificDiagnosis.h"
#include "dischargeorders/frmSpecificProcedure.h"
#include "OrderFixture.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using dischargeorders::CaseRateTag;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Expected text colours of column 5. Blue marks a row whose package was found, red goes with the
// text "No case rate.".
const QColor kBlue(0, 0, 0xFF);
const QColor kRed(0xFF, 0, 0);

// Rows are seeded, changed and removed straight in the tables through this connection, while the
// search component reads through core::Db().
core::Connection &admin()
{
    return TestDatabase::admin();
}

// Columns 0 to 7 of a row.
QStringList rowTexts(const ui::FlexGrid &g, int row)
{
    QStringList out;
    // Stops before column 8, the operation date, so row comparisons made with this helper say
    // nothing about the date.
    for (int c = 0; c < 8; ++c)
        out << g.TextMatrix(row, c);
    return out;
}

// The grid counts its heading as row 0 while the model starts at the first data row, so grid row 1
// is model row 0; columns need no shift. The point is in viewport coordinates and follows the
// scroll position, so a row that is scrolled out of sight has to be brought into view before it
// can be clicked.
QPoint cellCentre(ui::FlexGrid *g, int row, int col)
{
    return g->visualRect(g->model()->index(row - 1, col)).center();
}

// The click goes to the viewport because the point is measured there; aimed at the grid widget
// itself it would be off by the heading and frame.
bool clickCell(ui::FlexGrid *g, int row, int col)
{
    return testing::click(g->viewport(), cellCentre(g, row, col));
}

// The codes are numbered from 1 in the order given, and the window shows them in that order: the
// first code lands in grid row 1. It has to run before open(), since the stored diagnoses are read
// by the load. cleanup() deletes the rows again.
void storeDiagnoses(const QStringList &codes)
{
    for (int i = 0; i < codes.size(); ++i)
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientdiagnosis (idnum, diagnosisid, ordernumber, "
                                       "primarydiagnosis) VALUES ('A-1', ?, ?, 0)"),
                        {codes.at(i), i + 1});
}

// Runs the action and answers the message window it shows; its text.
QString customMessage(const std::function<void()> &action)
{
    QString shown;
    // The handler must be registered before the action runs, because a modal window holds the
    // action up until somebody answers it. If no message window comes, the result stays empty and
    // the caller's comparison fails.
    testing::whenModal<frmCustomMessage>([&shown](frmCustomMessage *d) {
        shown = d->txtMessage->toPlainText();
        testing::click(d->Command1);
    });
    action();
    return shown;
}

// One string per top-level item with its cells joined by a bar. An empty last cell still leaves
// its bar, as in "J15.9|Pneumonia, bacterial, unspecified|" for a code without a package.
QStringList lines(const QTreeWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Reads column 0 below the heading. A grid that holds just one blank row gives a list with one
// empty string, not an empty list.
QStringList listed(const ui::FlexGrid &g)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, 0);
    return out;
}

} // namespace

// Test object for the window. initTestCase() puts in the codes for the whole run, and init() and
// cleanup() bracket each test, and each data row of a test, with the same settings and tables. A
// test stores its patient rows first, then calls open(), then works the grid like a nurse with
// clicks and keys. A dialog blocks the key or call that opens it, so its handler is registered
// with whenModal beforehand.
class tst_caseratediagnoses : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // Owns the window under test. The pointer that open() hands out, and the grid references taken
    // from it, hold until cleanup() or another open().
    std::unique_ptr<frmHBPSCaseRate> m_window;

    frmHBPSCaseRate *open()
    {
        // Answers null when the load fails or the window does not become active, which is why
        // callers check the result before touching a grid. Waiting for activation matters because
        // the tests send real key presses and check that the entry box has the focus.
        m_window = std::make_unique<frmHBPSCaseRate>();
        if (!m_window->Load())
            return nullptr;
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return nullptr;
        return m_window.get();
    }

    // Clicks the ICD cell of the row and types the keys one by one.
    bool typeInRow(int row, const QString &keys)
    {
        if (!clickCell(m_window->mshflxICD, row, 1))
            return false;
        // The box opens with the row's code in it and the cursor behind it, so without selecting
        // the text first the keys would be appended: "a09" over P22.0 would give P22.0A09 instead
        // of A09.
        m_window->txtDiagEntry->selectAll();
        return testing::type(m_window->txtDiagEntry, keys);
    }

    // Enter goes to the entry box, not to the grid. When it leads to a dialog, this call returns
    // after that dialog has closed.
    void pressEnter() { QTest::keyClick(m_window->txtDiagEntry, Qt::Key_Return); }

private Q_SLOTS:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the test functions, so they can count on the
        // admission being there.
        QVERIFY(ordertest::SetUpAdmissionA1(m_chart));
        // The component is a global shared by the window and by the test that calls it directly;
        // it needs its connection before the first look-up.
        components::ICDSearch = std::make_unique<components::ICDCodeSearch>();
        components::ICDSearch->ActiveConnection = &core::Db();
        // Descriptions are stored in mixed case on purpose: the grid is expected to show them in
        // capitals, while the search window lists them as stored.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoicd10 (icdcode, description) VALUES "
            "('A09', 'Diarrhoea and gastroenteritis'), ('J15.9', 'Pneumonia, bacterial, unspecified'), "
            "('P21.0', 'Severe birth asphyxia'), ('Z00.1', 'Routine child health examination')"));
        // J15.9 gets no line here, which makes it the code that ends in "No case rate.". The empty
        // description of Z00.1 and the semicolon in that of P21.0 each drive a test of their own.
        admin().Execute(QStringLiteral(
            "INSERT INTO medicare.tbmed_medicalcaserates (icdcode, packageid, description, status) VALUES "
            "('A09', 'CR-full', 'Gastroenteritis, case rate', '1'), "
            "('P21.0', 'CR-half', 'Severe asphyxia; Asphyxia with seizures', '1'), ('Z00.1', 'CR-full', '', '1')"));
    }
    void init()
    {
        // Has to be on before open(), as the tests expect the ICD grid from the load onwards. A
        // test that needs another site sets the client code itself after the window is open.
        modSettings::UseICDNurseDischarge = true;
        modSettings::ClientCode.clear();
    }
    void cleanup()
    {
        // The window goes first, so it no longer exists when its settings are switched back and
        // its rows deleted. Qt Test calls this after a failed test as well, which keeps one
        // failure from spoiling the next test's data.
        m_window.reset();
        modSettings::UseICDNurseDischarge = false;
        modSettings::ClientCode.clear();
        testing::SetParameter(QStringLiteral("DisableAutoUCaseHBPS"), QString());
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientdiagnosis WHERE idnum = 'A-1'"));
        // The saved line of J18.9 belongs to the chart's own data and later tests rely on it; the
        // lines that tests add, such as the one for P22.0, go.
        admin().Execute(QStringLiteral("DELETE FROM station.tbpxicdrvs WHERE idnum = 'A-1' AND icd <> 'J18.9'"));
        admin().Execute(QStringLiteral("DELETE FROM billing.tbbillorprocedure WHERE idnum = 'A-1'"));
    }
    void cleanupTestCase()
    {
        // Three codes here but four in the next statement, because J15.9 was put in the code list
        // without a case-rate line.
        admin().Execute(QStringLiteral(
            "DELETE FROM medicare.tbmed_medicalcaserates WHERE icdcode IN ('A09', 'P21.0', 'Z00.1')"));
        admin().Execute(QStringLiteral(
            "DELETE FROM build_file.tbcoicd10 WHERE icdcode IN ('A09', 'J15.9', 'P21.0', 'Z00.1')"));
        components::ICDSearch.reset();
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    void emptyGridHasTenRowsAndItsButtons()
    {
        MessageRecorder messages;
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        QCOMPARE(icd.Rows(), 10);
        QCOMPARE(icd.Cols(), 9);
        QCOMPARE(icd.FixedCols(), 1);
        // Column 0 has no width: it carries a row's final diagnosis wording out of sight, and the
        // tests read it through TextMatrix.
        QCOMPARE(icd.ColWidth(0), 0);
        QStringList headings;
        for (int c = 0; c < icd.Cols(); ++c)
            headings << icd.TextMatrix(0, c);
        QCOMPARE(headings, (QStringList{"", "ICD", "RVS Code", "Description/Diagnosis", "RUV Pts.", "Case Rate/Subgroup",
                                        "Hosp. Fee", "Prof. Fee", "Operation Date"}));
        QCOMPARE(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
        // Ten grid rows are the heading and nine data rows, hence nine buttons numbered 0 to 8.
        // Button k stands beside grid row k + 1, so a button 9 would have no row.
        for (int k = 0; k < 9; ++k) {
            auto *b = w->Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(%1)").arg(k));
            QVERIFY2(b && b->isVisible(), qPrintable(QString::number(k)));
        }
        QVERIFY(!w->Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(9)")));
        QVERIFY(!w->txtDiagEntry->isVisible());
    }

    // A saved description wins over the insurer's; without a package the
    // list's description and "No case rate."; a stored second case rate tags
    // its row with the second's fees.
    void storedDiagnosesShowTheirPackagesAndTags()
    {
        MessageRecorder messages;
        // One code for each case: J18.9 has a package and a saved description, J15.9 has no
        // package, and P22.0 has a package that may be a second case rate.
        storeDiagnoses({"J18.9", "J15.9", "P22.0"});
        admin().Execute(QStringLiteral("INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, "
                                       "rvsdescription, casetype) VALUES ('A-1', 'P22.0', 'Distress, on CPAP', NULL, "
                                       "NULL, '2')"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        QCOMPARE(icd.Rows(), 10);
        QCOMPARE(icd.TextMatrix(0, 3), QStringLiteral("Description/Diagnosis"));
        // The saved wording fills both the hidden column 0 and the shown column 3, while column 5
        // names the package. The package fees show although the row carries no tag.
        QCOMPARE(rowTexts(icd, 1), (QStringList{"PNEUMONIA WITH EFFUSION", "J18.9", "", "PNEUMONIA WITH EFFUSION", "",
                                                 "PNEUMONIA, MODERATE RISK", "7,000", "3,000"}));
        QCOMPARE(icd.CellForeColor(1, 5), kBlue);
        // Its saved line names an operation not posted: the row stays untagged.
        QCOMPARE(w->RowTag(1), CaseRateTag::None);
        // Without a package the text comes from the ICD list, put in capitals, and both fee cells
        // stay blank.
        QCOMPARE(rowTexts(icd, 2), (QStringList{"PNEUMONIA, BACTERIAL, UNSPECIFIED", "J15.9", "",
                                                 "PNEUMONIA, BACTERIAL, UNSPECIFIED", "", "No case rate.", "", ""}));
        QCOMPARE(icd.CellForeColor(2, 5), kRed);
        QCOMPARE(rowTexts(icd, 3), (QStringList{"DISTRESS, ON CPAP", "P22.0", "", "DISTRESS, ON CPAP", "",
                                                 "RESPIRATORY DISTRESS OF THE NEWBORN", "3,500", "1,500"}));
        QCOMPARE(w->RowTag(3), CaseRateTag::Second);
        QVERIFY(w->flxCaseRate2Dr->isEnabled());
        // The label changes for a first case rate. Here the one tagged row is the second, so it
        // keeps its default text.
        QCOMPARE(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
        QVERIFY(icd.TextMatrix(4, 1).isEmpty());
    }

    void twelveStoredDiagnosesGrowWhenTheLastRowIsEntered()
    {
        MessageRecorder messages;
        QStringList codes;
        // Pads the number to two digits, giving T01 to T12. These codes are in none of the lists
        // set up here; they are there to fill rows.
        for (int i = 1; i <= 12; ++i)
            codes << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        storeDiagnoses(codes);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        // Twelve diagnoses and the heading make 13 rows, more than the usual ten, and leave no
        // empty row at the end.
        QCOMPARE(icd.Rows(), 13);
        QCOMPARE(icd.TextMatrix(12, 1), QStringLiteral("T12"));
        // The nurse scrolls down to the last row.
        icd.scrollToBottom();
        // Works because the grid was scrolled down just before: the click is aimed at the place
        // where row 12 is drawn.
        QVERIFY(typeInRow(12, QStringLiteral("a09")));
        pressEnter();
        // Filling the last row adds an empty one below it, from 13 rows to 14, so there is room
        // for a further diagnosis.
        QCOMPARE(icd.Rows(), 14);
        QCOMPARE(icd.TextMatrix(12, 1), QStringLiteral("A09"));
        // Scrolled towards rows - 8 (row 6) as far as the grid's height lets it:
        // the new empty row shows.
        QVERIFY2(icd.TopRow() > 1 && icd.TopRow() <= 6, qPrintable(QString::number(icd.TopRow())));
        QVERIFY(icd.RowIsVisible(13));
        QVERIFY(icd.TextMatrix(13, 1).isEmpty());
    }

    // The first key over a code empties the row, its tag and what the tag
    // brought; a keyword of two characters is refused; a listed code is taken
    // at once with its package and fees.
    void firstKeyClearsTheRowAndEnterTakesTheCode()
    {
        MessageRecorder messages;
        storeDiagnoses({"P22.0", "J15.9"});
        // Case type 1 makes the load tag row 1 as first case rate, so there is a tag and a label
        // for the first key to take away.
        admin().Execute(QStringLiteral("INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, "
                                       "rvsdescription, casetype) VALUES ('A-1', 'P22.0', NULL, NULL, NULL, '1')"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        QCOMPARE(w->RowTag(1), CaseRateTag::First);
        QCOMPARE(w->lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
        // Doctor cells are filled by hand to show what goes with the tag: the fee of the first
        // doctor, and the code and name of the second. The other stored code, J15.9, has no
        // package, so once P22.0 is gone nothing allows a second case rate.
        w->flxCaseRate1Dr->setTextMatrix(1, 2, QStringLiteral("2,500"));
        w->flxCaseRate2Dr->setTextMatrix(1, 0, QStringLiteral("D09"));
        w->flxCaseRate2Dr->setTextMatrix(1, 1, QStringLiteral("REYES, ANA"));

        QVERIFY(clickCell(&icd, 1, 1));
        QLineEdit *box = w->txtDiagEntry;
        QVERIFY(box->isVisible());
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("P22.0"));
        QCOMPARE(box->cursorPosition(), 5);
        // The box lies over the cell: grid position plus cell position in twips, shifted by 30 and
        // 25, and 20 narrower than the column. PxRect turns the result into pixels, so the
        // comparison uses the same rounding as the form.
        QCOMPARE(box->geometry(), core::PxRect(core::Twips(icd.x()) + icd.ColPos(1) + 30,
                                               core::Twips(icd.y()) + icd.RowPos(1) + 25, icd.ColWidth(1) - 20,
                                               icd.RowHeight(1)));
        // With the whole code selected, the single key replaces it. The typed "a" arrives as "A",
        // and the row is emptied at this key, before Enter.
        box->selectAll();
        QVERIFY(testing::type(box, QStringLiteral("a")));
        QCOMPARE(box->text(), QStringLiteral("A"));
        QCOMPARE(rowTexts(icd, 1), QStringList(8, QString()));
        QCOMPARE(w->RowTag(1), CaseRateTag::None);
        QCOMPARE(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
        QVERIFY(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
        // No package left that allows a second case rate: its doctor goes.
        QVERIFY(w->flxCaseRate2Dr->TextMatrix(1, 0).isEmpty());
        QVERIFY(w->flxCaseRate2Dr->TextMatrix(1, 1).isEmpty());

        // The box now holds "A0", two characters and one short of the minimum. After the refusal
        // the text stays and the box stays open, so one more key is enough to complete A09.
        QVERIFY(testing::type(box, QStringLiteral("0")));
        QCOMPARE(customMessage([this] { pressEnter(); }),
                 QStringLiteral("Please enter at least three characters for the search keyword."));
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("A0"));
        QVERIFY(icd.isEnabled());

        QVERIFY(testing::type(box, QStringLiteral("9")));
        QCOMPARE(box->text(), QStringLiteral("A09"));
        pressEnter();  // a listed code: no search window
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The description is the insurer's for the case rate, not the "Diarrhoea and
        // gastroenteritis" of the ICD list. Column 0 stays empty, since no final wording was
        // chosen for this row.
        QCOMPARE(rowTexts(icd, 1), (QStringList{"", "A09", "", "GASTROENTERITIS, CASE RATE", "",
                                                 "PNEUMONIA, MODERATE RISK", "7,000", "3,000"}));
        QCOMPARE(icd.CellForeColor(1, 5), kBlue);
        // Taking a code moves the current cell on to the description column and hides the entry
        // box.
        QCOMPARE(icd.Col(), 3);
        QVERIFY(!box->isVisible());
        QVERIFY(icd.isEnabled());
        QCOMPARE(icd.Rows(), 10);
        // Row 2 was not touched.
        QCOMPARE(icd.TextMatrix(2, 1), QStringLiteral("J15.9"));
    }

    void duplicateCodeIsRefusedAndOwnCodeIsTakenAgain()
    {
        MessageRecorder messages;
        storeDiagnoses({"A09", "J15.9"});
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        QVERIFY(typeInRow(2, QStringLiteral("a09")));
        QCOMPARE(customMessage([this] { pressEnter(); }),
                 QStringLiteral("A09 is already selected. Please double-check the code."));
        // Row 2 held J15.9 before. The first key had already cleared it, so the refusal leaves the
        // row empty and does not bring the old code back.
        QVERIFY(icd.TextMatrix(2, 1).isEmpty());
        QCOMPARE(icd.TextMatrix(1, 1), QStringLiteral("A09"));
        QVERIFY(icd.isEnabled());

        // Row 1 tagged first case rate (by its pop-up menu), then its own code entered again.
        w->SetRowTag(1, CaseRateTag::First);
        w->lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
        QVERIFY(clickCell(&icd, 1, 1));
        QCOMPARE(w->txtDiagEntry->text(), QStringLiteral("A09"));
        // No key is typed before Enter, so the first-key clearing plays no part. It is taking the
        // code that drops the tag and resets the label, even when the code is the one the row
        // already had. The row's own code does not count as a duplicate.
        pressEnter();
        QCOMPARE(icd.TextMatrix(1, 1), QStringLiteral("A09"));
        QCOMPARE(icd.TextMatrix(1, 3), QStringLiteral("GASTROENTERITIS, CASE RATE"));
        QCOMPARE(w->RowTag(1), CaseRateTag::None);
        QCOMPARE(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
    }

    // Enter on a keyword opens the search window on it (the grid takes no
    // click meanwhile); wildcards match themselves; its pick fills the row;
    // a failing look-up is told and leaves the row as typing left it.
    void searchWindowOnAKeyword()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        // Declared after open(), so that the counts below cover the entries and not the load.
        MessageRecorder messages;

        QStringList seen;
        // Starts as true, the opposite of what is expected, so the check also fails when the
        // search window never opens.
        bool gridEnabled = true;
        // Three characters, enough to pass the length check. Taken as SQL wildcards they would
        // match every code; the expected list holds the keyword alone, with no hits behind it.
        QVERIFY(typeInRow(1, QStringLiteral("%%%")));
        testing::whenModal<components::frmICDSearch>([&](components::frmICDSearch *d) {
            seen = lines(*d->lvwCodes);
            seen.prepend(d->txtSearch->text());
            gridEnabled = icd.isEnabled();
            testing::click(d->cmdCancel);
            // Way out in case the click did not close the dialog: without it the modal loop would
            // keep running and the test would hang instead of failing.
            if (d->isVisible())
                d->reject();
        });
        pressEnter();
        QCOMPARE(seen, QStringList{"%%%"});
        QVERIFY(!gridEnabled);
        QVERIFY(icd.isEnabled());
        QVERIFY(icd.TextMatrix(1, 1).isEmpty());
        QVERIFY(w->txtDiagEntry->isVisible());
        QVERIFY(clickCell(&icd, 2, 1));  // the grid takes clicks again

        QVERIFY(typeInRow(1, QStringLiteral("pneu")));
        testing::whenModal<components::frmICDSearch>([&](components::frmICDSearch *d) {
            seen = lines(*d->lvwCodes);
            // Puts the keyword in front of the hits, so one comparison covers both: element 0 is
            // the text of the search box and the rest are the listed codes.
            seen.prepend(d->txtSearch->text());
            // Picks the first hit, J15.9. That code has no package, so the row filled from the
            // window must show the red "No case rate.".
            if (QTreeWidgetItem *first = d->lvwCodes->topLevelItem(0))
                testing::click(d->lvwCodes->viewport(), d->lvwCodes->visualItemRect(first).center());
            testing::click(d->cmdOK);
            if (d->isVisible())
                d->reject();
        });
        pressEnter();
        // The keyword arrives in capitals from the entry box and still matches the mixed-case
        // descriptions. J15.9 has an empty third cell because the package column has nothing for
        // it.
        QCOMPARE(seen, (QStringList{"PNEU", "J15.9|Pneumonia, bacterial, unspecified|",
                                    "J18.9|Pneumonia, unspecified|Pneumonia, moderate risk"}));
        QCOMPARE(rowTexts(icd, 1), (QStringList{"", "J15.9", "", "PNEUMONIA, BACTERIAL, UNSPECIFIED", "",
                                                 "No case rate.", "", ""}));
        QCOMPARE(icd.CellForeColor(1, 5), kRed);
        QCOMPARE(messages.count(), 0);

        QVERIFY(typeInRow(2, QStringLiteral("a09")));
        // Renaming the package table makes the look-up fail with a real database error. The code
        // is typed beforehand, so the failure meets the Enter key and not the clearing of the row.
        admin().Execute(QStringLiteral("ALTER TABLE medicare.tbmedpackage RENAME TO tbmedpackage_gone"));
        // A failing check leaves the function at once, so the renaming back hangs on the scope.
        // Otherwise the later tests would find no package table.
        const auto restore = qScopeGuard([] {
            admin().Execute(QStringLiteral("ALTER TABLE medicare.tbmedpackage_gone RENAME TO tbmedpackage"));
        });
        pressEnter();
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QLatin1String("Please notify your IT department.")),
                 qPrintable(messages.last().text));
        QVERIFY(icd.isEnabled());
        // After the error the row is blank but the box still shows A09, so the nurse can press
        // Enter again without retyping.
        QCOMPARE(rowTexts(icd, 2), QStringList(8, QString()));
        QVERIFY(w->txtDiagEntry->isVisible());
        QCOMPARE(w->txtDiagEntry->text(), QStringLiteral("A09"));
    }

    // The button beside a visible row searches for that row from an empty keyword.
    void searchButtonEntersTheRowBesideIt()
    {
        MessageRecorder messages;
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        // The expected keyword is empty, so the variable starts with another text; an empty start
        // could not tell an empty search box from a window that never opened.
        QString keyword = QStringLiteral("<none>");
        testing::whenModal<components::frmICDSearch>([&](components::frmICDSearch *d) {
            keyword = d->txtSearch->text();
            // No line of the list is clicked: typing the whole code and pressing OK is enough to
            // take it.
            testing::type(d->txtSearch, QStringLiteral("a09"));
            testing::click(d->cmdOK);
            if (d->isVisible())
                d->reject();
        });
        // Button 2 is the third one and belongs to grid row 3. The click returns after the search
        // window has closed, so the row can be checked right away.
        QVERIFY(testing::click(w->Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(2)"))));
        QCOMPARE(keyword, QString());
        QCOMPARE(icd.TextMatrix(3, 1), QStringLiteral("A09"));
        QCOMPARE(icd.TextMatrix(3, 5), QStringLiteral("PNEUMONIA, MODERATE RISK"));
        QCOMPARE(icd.Row(), 3);
        QCOMPARE(icd.Col(), 3);
        QVERIFY(!w->txtDiagEntry->isVisible());
        QVERIFY(icd.isEnabled());
    }

    // A code without a case-rate description is not taken, without a message.
    void codeWithoutCaseRateDescriptionIsDropped()
    {
        // Row 1 starts with J15.9, so an empty row at the end shows both steps: typing cleared the
        // old code and Enter did not take the new one.
        storeDiagnoses({"J15.9"});
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        MessageRecorder messages;
        QVERIFY(typeInRow(1, QStringLiteral("z00.1")));
        pressEnter();
        QCOMPARE(messages.count(), 0);
        QCOMPARE(rowTexts(*w->mshflxICD, 1), QStringList(8, QString()));
        QCOMPARE(w->RowTag(1), CaseRateTag::None);
    }

    // The ICD code of an operation's row is its hidden diagnosis: the
    // operation's description, tag and fees stay, also when the code is typed over.
    void procedureRowTakesTheCodeAsItsDiagnosis()
    {
        MessageRecorder messages;
        // Posts operation 10060, the one named by the saved line of J18.9. With it on the bill
        // that line takes effect and the row loads as first case rate, unlike in the test where
        // the operation is not posted.
        admin().Execute(QStringLiteral(
            "INSERT INTO billing.tbbillorprocedure (idnum, rvscode, description, ruvpoints, operationdate, hospitalfee, "
            "professionalfee) VALUES ('A-1', '10060', 'INCISION AND DRAINAGE', '5', timestamp '2026-12-11 09:00', "
            "12000, 3000)"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        // The fees are those stored with the operation, 12,000 and 3,000, and not the package's
        // 7,000 and 3,000. The two ICD cells start empty.
        const QStringList operation{"", "", "10060", "INCISION AND DRAINAGE", "5", "PNEUMONIA, MODERATE RISK",
                                    "12,000", "3,000"};
        QCOMPARE(rowTexts(icd, 1), operation);
        QCOMPARE(w->RowTag(1), CaseRateTag::First);
        QVERIFY(typeInRow(1, QStringLiteral("j15.9")));
        pressEnter();
        QStringList entered = operation;
        // Just the hidden wording and the code change. J15.9 has no package, yet column 5 and the
        // fees keep what the operation brought.
        entered[0] = QStringLiteral("PNEUMONIA, BACTERIAL, UNSPECIFIED");
        entered[1] = QStringLiteral("J15.9");
        QCOMPARE(rowTexts(icd, 1), entered);
        QCOMPARE(w->RowTag(1), CaseRateTag::First);
        // On an operation's row the first key empties the two diagnosis cells and nothing else, so
        // the row is back to how it was loaded.
        QVERIFY(typeInRow(1, QStringLiteral("x")));
        QCOMPARE(rowTexts(icd, 1), operation);
        QCOMPARE(w->RowTag(1), CaseRateTag::First);
    }

    // A code with sub-descriptions or alternatives asks for the final wording.
    void codeWithSeveralDescriptionsOpensTheICDDialog_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("sub-descriptions") << "J18.9"
                                          << QStringList{"Bronchopneumonia", "Pneumonia, lobar",
                                                         "Pneumonia, unspecified organism"}
                                          << false;
        // The single stored text "Severe asphyxia; Asphyxia with seizures" becomes two entries,
        // cut at the semicolon, without the space behind it and in capitals. The sub-descriptions
        // of J18.9 are listed in their stored case.
        QTest::newRow("alternatives") << "P21.0" << QStringList{"SEVERE ASPHYXIA", "ASPHYXIA WITH SEIZURES"} << false;
        QTest::newRow("cancelled") << "J18.9" << QStringList{"Bronchopneumonia", "Pneumonia, lobar",
                                                             "Pneumonia, unspecified organism"}
                                   << true;
    }
    void codeWithSeveralDescriptionsOpensTheICDDialog()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, offered);
        QFETCH(bool, cancel);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &icd = *w->mshflxICD;
        MessageRecorder messages;
        QString shownCode;
        QStringList list;
        // Begins as true because false is expected; the flag for the state after the pick begins
        // as false for the same reason.
        bool finalEnabledAtFirst = true;
        QColor finalBack;
        bool finalEnabledAfterPick = false;
        QString picked;
        w->blnCancelled = true;  // cleared by the entry before the dialog
        bool clearedBefore = false;
        testing::whenModal<frmSpecificDiagnosis>([&](frmSpecificDiagnosis *d) {
            // Read while the dialog is open, since closing it sets the flag anew: true after
            // Cancel, false after OK.
            clearedBefore = !w->blnCancelled;
            shownCode = d->txtICD->text();
            list = listed(*d->flxDiagnoses);
            finalEnabledAtFirst = d->txtFinal->isEnabled();
            finalBack = d->txtFinal->palette().color(QPalette::Base);
            if (cancel) {
                testing::click(d->cmdCancel);
                return;
            }
            // The first OK comes with an empty final wording and must be refused with a message,
            // leaving the dialog open for the pick that follows.
            testing::click(d->cmdOk);
            // Grid row 2 is the second entry, offered.at(1), because row 0 is the heading. The
            // double-click copies the wording into the final box and enables it.
            testing::doubleClick(d->flxDiagnoses->viewport(), cellCentre(d->flxDiagnoses, 2, 0));
            finalEnabledAfterPick = d->txtFinal->isEnabled();
            picked = d->txtFinal->toPlainText();
            testing::click(d->cmdOk);
            if (d->isVisible())
                d->reject();
        });
        QVERIFY(typeInRow(1, code.toLower()));
        pressEnter();
        QVERIFY(clearedBefore);
        QCOMPARE(shownCode, code);
        QCOMPARE(list, offered);
        QVERIFY(!finalEnabledAtFirst);
        QCOMPARE(finalBack, QColor(0xC0, 0xC0, 0xC0));
        if (cancel) {
            QVERIFY(w->blnCancelled);
            // Cancel does not restore anything: typing had emptied the row, the code is not taken,
            // and the box stays open for another try.
            QCOMPARE(rowTexts(icd, 1), QStringList(8, QString()));
            QVERIFY(w->txtDiagEntry->isVisible());
            QCOMPARE(messages.count(), 0);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{"Please provide description of final diagnosis."});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(finalEnabledAfterPick);
        QCOMPARE(picked, offered.at(1));
        QCOMPARE(icd.TextMatrix(1, 0), picked);
        QCOMPARE(icd.TextMatrix(1, 1), code);
        QCOMPARE(icd.TextMatrix(1, 3), picked);
        // Only checked for being filled, as the codes belong to different packages with different
        // fees.
        QVERIFY(!icd.TextMatrix(1, 6).isEmpty());
        QVERIFY(!w->blnCancelled);
    }

    // The ICD dialog as the pop-up menu opens it: the box holds the row's
    // wording and is enabled; OK writes the hidden column always and the
    // shown one on a diagnosis row, on every row at site VEPR.
    void icdDialogWritesByRowKindAndSite_data()
    {
        // The last column says whether the shown description, column 3, is written too. Just one
        // of the four cases leaves it alone: a procedure row without the VEPR client code.
        QTest::addColumn<bool>("procedureRow");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("shownWritten");
        QTest::newRow("diagnosis row") << false << "" << true;
        QTest::newRow("procedure row") << true << "" << false;
        QTest::newRow("procedure row at VEPR") << true << "VEPR" << true;
        QTest::newRow("diagnosis row at VEPR") << false << "VEPR" << true;
    }
    void icdDialogWritesByRowKindAndSite()
    {
        MessageRecorder messages;
        QFETCH(bool, procedureRow);
        QFETCH(QString, client);
        QFETCH(bool, shownWritten);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        modSettings::ClientCode = client;
        ui::FlexGrid &icd = *w->mshflxICD;
        icd.setTextMatrix(2, 1, QStringLiteral("J18.9"));
        // The RVS code in column 2 is what makes this a procedure row; the rest of the row is the
        // same in both cases. Different texts in columns 0 and 3 show which of them OK has
        // replaced.
        icd.setTextMatrix(2, 2, procedureRow ? QStringLiteral("10060") : QString());
        icd.setTextMatrix(2, 3, QStringLiteral("SHOWN"));
        icd.setTextMatrix(2, 0, QStringLiteral("HIDDEN"));
        // The dialog is not told a row number. It writes to the grid's current row, so that has to
        // be set before it runs.
        icd.setRow(2);

        frmSpecificDiagnosis &d = w->SpecificDiagnosis();
        QCOMPARE(d.parentWidget(), w);
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d.size(), core::PxSize(7440, 5670));
        d.txtICD->setText(QStringLiteral("J18.9"));
        // Fills the list with one wording and drops the blanks around it, as the entry is expected
        // to read "Lobar pneumonia".
        d.SetDiagnosis(QStringLiteral("  Lobar pneumonia  "));
        // With text in it from the start, the final box is enabled when the dialog shows; an empty
        // one stays disabled until a wording is picked.
        d.txtFinal->setPlainText(QStringLiteral("HIDDEN"));
        QStringList list;
        bool enabled = false;
        QPoint centre;
        testing::whenModal<frmSpecificDiagnosis>([&](frmSpecificDiagnosis *shown) {
            list = listed(*shown->flxDiagnoses);
            enabled = shown->txtFinal->isEnabled();
            centre = shown->geometry().center();
            testing::doubleClick(shown->flxDiagnoses->viewport(), cellCentre(shown->flxDiagnoses, 1, 0));
            testing::click(shown->cmdOk);
            if (shown->isVisible())
                shown->reject();
        });
        // Closing may destroy the dialog, so the reference d is not used after exec(). The guarded
        // pointer turns null if the object is gone; otherwise the object must report itself as
        // unloaded.
        QPointer<frmSpecificDiagnosis> used(&d);
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(list, QStringList{"Lobar pneumonia"});
        QVERIFY(enabled);
        // The dialog is centred on the free area of the window's screen. Two pixels are allowed
        // because centres are rounded to whole pixels.
        QVERIFY((centre - w->screen()->availableGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(icd.TextMatrix(2, 0), QStringLiteral("Lobar pneumonia"));
        QCOMPARE(icd.TextMatrix(2, 3), shownWritten ? QStringLiteral("Lobar pneumonia") : QStringLiteral("SHOWN"));
        QVERIFY(!w->blnCancelled);
        // Unloaded: the next use is a fresh dialog with the list of the load.
        QVERIFY(!used || used->Unloaded());
        frmSpecificDiagnosis &again = w->SpecificDiagnosis();
        QVERIFY(!again.Unloaded());
        // The new dialog has one blank row below its heading, which listed() reports as one empty
        // string. Nothing of the earlier wording may be carried over.
        QCOMPARE(listed(*again.flxDiagnoses), QStringList{""});
        QCOMPARE(again.flxDiagnoses->TextMatrix(0, 0), QStringLiteral("Description"));
        QVERIFY(again.txtFinal->toPlainText().isEmpty());
    }

    // A long pasted wording with an apostrophe goes into the grid whole.
    void pastedDescriptionIsWrittenWhole()
    {
        MessageRecorder messages;
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QString text = QStringLiteral("Newborn's pneumonia, ");
        // The loop runs past 2000 characters and the cut then makes it exactly 2000, so a
        // shortened text in the grid would show up in the comparison.
        while (text.size() < 2000)
            text += QStringLiteral("with effusion and the mother's history ");
        text.truncate(2000);
        QApplication::clipboard()->setText(text);
        w->mshflxICD->setRow(1);
        frmSpecificDiagnosis &d = w->SpecificDiagnosis();
        d.txtICD->setText(QStringLiteral("J18.9"));
        d.SetDiagnosis(QStringLiteral("Pneumonia"));
        testing::whenModal<frmSpecificDiagnosis>([](frmSpecificDiagnosis *shown) {
            // Picking the wording comes first because the final box starts empty and therefore
            // disabled; then the pasted text replaces all of it.
            testing::doubleClick(shown->flxDiagnoses->viewport(), cellCentre(shown->flxDiagnoses, 1, 0));
            testing::click(shown->txtFinal);
            shown->txtFinal->selectAll();
            QTest::keySequence(shown->txtFinal, QKeySequence::Paste);  // the nurse's Ctrl+V in the box
            testing::click(shown->cmdOk);
            if (shown->isVisible())
                shown->reject();
        });
        d.exec();
        // The row has no RVS code, so it counts as a diagnosis row and OK writes both the shown
        // and the hidden column.
        QCOMPARE(w->mshflxICD->TextMatrix(1, 3), text);
        QCOMPARE(w->mshflxICD->TextMatrix(1, 0), text);
    }

    // The RVS dialog: a blank wording is refused; OK writes "Description/
    // Diagnosis", at VEPR "RUV Pts."; Cancel writes nothing and says so.
    void rvsDialogWritesItsColumn_data()
    {
        // writtenCol is the column that OK changes, and -1 stands for none.
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("writtenCol");
        QTest::newRow("OK") << "" << false << 3;
        QTest::newRow("OK at VEPR") << "VEPR" << false << 4;
        QTest::newRow("Cancel") << "" << true << -1;
    }
    void rvsDialogWritesItsColumn()
    {
        QFETCH(QString, client);
        QFETCH(bool, cancel);
        QFETCH(int, writtenCol);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        modSettings::ClientCode = client;
        ui::FlexGrid &icd = *w->mshflxICD;
        const QStringList before{"", "", "10060", "INCISION AND DRAINAGE", "5", "", "", ""};
        for (int c = 0; c < before.size(); ++c)
            icd.setTextMatrix(1, c, before.at(c));
        icd.setRow(1);
        MessageRecorder messages;
        frmSpecificProcedure &d = w->SpecificProcedure();
        QCOMPARE(d.parentWidget(), w);
        QCOMPARE(d.size(), core::PxSize(7440, 4965));
        d.txtRVS->setText(QStringLiteral("10060"));
        d.txtOriginalProcedure->setPlainText(QStringLiteral("INCISION AND DRAINAGE OF ABSCESS"));
        // Two blanks instead of nothing: a text made of spaces has to be refused like an empty
        // one.
        d.txtProcedure->setPlainText(QStringLiteral("  "));
        testing::whenModal<frmSpecificProcedure>([cancel](frmSpecificProcedure *shown) {
            if (cancel) {
                testing::click(shown->cmdCancel);
                return;
            }
            testing::click(shown->cmdOk);
            // Removes the blanks left from the refused attempt, so they do not end up in front of
            // the typed wording.
            shown->txtProcedure->clear();
            testing::type(shown->txtProcedure, QStringLiteral("drainage, left"));
            testing::click(shown->cmdOk);
            if (shown->isVisible())
                shown->reject();
        });
        d.exec();
        // The expected row is the old one with a single cell replaced, so writing to a wrong
        // column fails the comparison as well.
        QStringList after = before;
        if (writtenCol >= 0)
            after[writtenCol] = QStringLiteral("DRAINAGE, LEFT");
        QCOMPARE(rowTexts(icd, 1), after);
        // OK must leave the flag false and Cancel must set it; the caller of the dialog can tell
        // the two apart by it.
        QCOMPARE(w->blnCancelled, cancel);
        QCOMPARE(messages.texts(),
                 cancel ? QStringList() : QStringList{"Please enter the Final RVS Description."});
    }

    // Typed letters arrive in capitals unless the program keeps them as typed.
    void finalBoxesUpperCaseTypedLetters_data()
    {
        QTest::addColumn<bool>("asTyped");
        QTest::newRow("upper case") << false;
        QTest::newRow("as typed") << true;
    }
    void finalBoxesUpperCaseTypedLetters()
    {
        MessageRecorder messages;
        QFETCH(bool, asTyped);
        // Stored before open(), so the window and both dialogs are created with the parameter in
        // place. cleanup() sets it back to empty.
        testing::SetParameter(QStringLiteral("DisableAutoUCaseHBPS"), asTyped ? QStringLiteral("1") : QString());
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        const QString expected = asTyped ? QStringLiteral("lobar a") : QStringLiteral("LOBAR A");
        QString diagnosis, procedure;
        frmSpecificDiagnosis &d = w->SpecificDiagnosis();
        // A single blank is enough to have the box enabled when the dialog shows, so letters can
        // be typed without picking a wording first. The handler clears the blank before typing.
        d.txtFinal->setPlainText(QStringLiteral(" "));
        testing::whenModal<frmSpecificDiagnosis>([&diagnosis](frmSpecificDiagnosis *shown) {
            shown->txtFinal->clear();
            testing::type(shown->txtFinal, QStringLiteral("lobar a"));
            diagnosis = shown->txtFinal->toPlainText();
            testing::click(shown->cmdCancel);
        });
        d.exec();
        frmSpecificProcedure &p = w->SpecificProcedure();
        testing::whenModal<frmSpecificProcedure>([&procedure](frmSpecificProcedure *shown) {
            // The procedure box needs no such preparation; it takes typing as soon as the dialog
            // is shown.
            testing::type(shown->txtProcedure, QStringLiteral("lobar a"));
            procedure = shown->txtProcedure->toPlainText();
            testing::click(shown->cmdCancel);
        });
        p.exec();
        QCOMPARE(diagnosis, expected);
        QCOMPARE(procedure, expected);
    }

    // The component itself: a listed code at once, any other text through
    // its window opened on it; the insurer's packages listed beside the codes.
    void validateICDCodeConfirmsOrSearches()
    {
        MessageRecorder messages;
        components::ICDCodeSearch &search = *components::ICDSearch;
        bool opened = false;
        // Notes and closes any dialog that opens, so a wrong search window makes the test fail
        // instead of blocking it.
        testing::whenModal<QDialog>([&opened](QDialog *d) {
            opened = true;
            d->reject();
        }, 300);
        search.clsICD.isphilhealth = true;
        // The two-argument form answers whether a code was taken and leaves the code itself in
        // clsICD.
        QVERIFY(search.ValidateICDCode(QStringLiteral("A09"), QStringLiteral("Diagnosis")));
        QCOMPARE(search.clsICD.ICDCode, QStringLiteral("A09"));
        // Waits longer than the 300 given to the handler above, so it is no longer pending when
        // the loop below opens windows on purpose.
        QTest::qWait(400);
        QVERIFY(!opened);

        for (const bool philHealth : {false, true}) {
            search.clsICD.isphilhealth = philHealth;
            QString keyword;
            int columns = 0;
            testing::whenModal<components::frmICDSearch>([&](components::frmICDSearch *d) {
                keyword = d->txtSearch->text();
                columns = d->lvwCodes->columnCount();
                // Escape leaves the search without a choice, so the call answers false.
                QTest::keyClick(d->txtSearch, Qt::Key_Escape);
            });
            QVERIFY(!search.ValidateICDCode(QStringLiteral("pneu"), QStringLiteral("Diagnosis")));
            QCOMPARE(keyword, QStringLiteral("pneu"));
            // With the flag on, a third column lists the package beside code and description.
            QCOMPARE(columns, philHealth ? 3 : 2);
            // The code of an earlier call must not survive a cancelled search: the first round
            // starts with A09 still in clsICD.
            QVERIFY(search.clsICD.ICDCode.isEmpty());
        }
        // The chart's one-argument form stays as it was.
        QCOMPARE(search.ValidateICDCode(QStringLiteral("a09")), QStringLiteral("A09"));
    }
};

// Lets a shared test program run this class next to others. The caller must have created the
// QApplication, since the tests show widgets. The result is that of qExec, 0 when all tests
// passed.
int RunCaseRateDiagnosisTests(int argc, char **argv)
{
    tst_caseratediagnoses tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_diagnoses.moc"
