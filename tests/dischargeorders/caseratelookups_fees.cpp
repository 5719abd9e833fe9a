// The doctor grids of the case-rate discharge order window, on the real
// window of the chart's patient A-1 (attending doctor 1 D02, admitting doctor
// D03): the click rule, the editors' place, the amount's regrouping, the key
// filter, the emptied row, the duplicate-doctor rule, scrolling and the
// Enter key's look-up.

#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "OrderFixture.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

using dischargeorders::CaseRate1Doctors;
using dischargeorders::CaseRate2Doctors;
using dischargeorders::OtherDoctors;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The text colour expected on the row of the doctor whose code stands in
// core::AttendingDoctor1Code.
const QColor kBlue(0, 0, 0xFF);

core::Connection &admin()
{
    return TestDatabase::admin();
}

// Takes the texts across the whole width of the grid, so comparing the result with a list also
// checks the number of columns.
QStringList rowTexts(const ui::FlexGrid &g, int row)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(row, c);
    return out;
}

// The centre of a doctor row's cell (row 0 is the heading).
QPoint cellCentre(ui::FlexGrid *g, int row, int col)
{
    // TextMatrix counts the heading as row 0, while the model starts at the first doctor, so grid
    // row 1 is model row 0. Without the - 1 a click would land one row too low.
    return g->visualRect(g->model()->index(row - 1, col)).center();
}

bool clickCell(ui::FlexGrid *g, int row, int col)
{
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // grid widget, whose origin differs by frame and headings.
    return testing::click(g->viewport(), cellCentre(g, row, col));
}

// Each character as its own key, box and cell read after each.
QStringList typedOneByOne(QLineEdit *box, const ui::FlexGrid &g, const QString &keys)
{
    QStringList seen;
    for (QChar ch : keys) {
        // A key that could not be typed ends the run with an empty list. It matches none of the
        // expected lists, as each of them has at least one entry, so the caller's comparison
        // fails.
        if (!testing::type(box, QString(ch)))
            return {};
        // The cell is read at the grid's current row and column, so the caller must have clicked
        // the cell first. After the fourth key of 1234567 the entry reads "1,234|1,234".
        seen << box->text() + QLatin1Char('|') + g.TextMatrix(g.Row(), g.Col());
    }
    return seen;
}

} // namespace

// Every test function opens a fresh window through open(), works on its grids through clicks and
// keys, and compares editor and cell. The patient's doctors and the code search are set once for
// the whole class; the attending doctor's code and the saved fees are put back around each run.
class tst_caseratefees : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // Owned here and not by the tests, so that cleanup() destroys the window even when a failed
    // check leaves a test early.
    std::unique_ptr<frmHBPSCaseRate> m_window;

    // Gives null when the window refuses to load or does not become active. QVERIFY returns
    // without a value and so cannot stand in this function; the callers check the pointer with it
    // instead.
    frmHBPSCaseRate *open()
    {
        m_window = std::make_unique<frmHBPSCaseRate>();
        if (!m_window->Load())
            return nullptr;
        m_window->show();
        m_window->activateWindow();
        // Focus checks and typed keys depend on an active window, so the tests must not start
        // before the window system has made it one.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return nullptr;
        return m_window.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ordertest::SetUpAdmissionA1(m_chart));
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // Answers a request to choose from a list at once with -1, which is no index of the list,
        // so that no test waits for a person's choice.
        components::clsCodeSearch::SetChooser([](const QStringList &) { return -1; });
        admin().Execute(QStringLiteral(
            "UPDATE patient_data.tbpatient SET attendingdr1 = 'D02', admittingdr = 'D03' WHERE idnum = 'A-1'"));
    }
    // Runs before each test and each data row, and so before open() builds the window. D02 is also
    // the patient's first attending doctor, whose row is expected in blue.
    void init() { core::AttendingDoctor1Code = QStringLiteral("D02"); }
    void cleanup()
    {
        // The window goes first, while the global code and the database rows it was opened on are
        // still there.
        m_window.reset();
        core::AttendingDoctor1Code.clear();
        // Fees left in this table would be loaded by the next window in place of the admission's
        // own doctors, and the starting rows the tests rely on would change.
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurseproffees WHERE idnum = 'A-1'"));
    }
    // Undoes initTestCase(): the patient's doctors return to Null, and the global search objects
    // and the chart provider are released before this object and its m_chart go.
    void cleanupTestCase()
    {
        admin().Execute(QStringLiteral(
            "UPDATE patient_data.tbpatient SET attendingdr1 = NULL, admittingdr = NULL WHERE idnum = 'A-1'"));
        components::clsCodeSearch::SetChooser({});
        components::CodeSearch.reset();
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    // The editors' design, and the click rule on the other doctors' grid.
    void clickOpensTheEditorWhereTheCellTakesEntry()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid *pf = w->mshflxPF;
        for (QLineEdit *box : {w->txtEntry, w->txtCase1Dr, w->txtCase2Dr}) {
            // A widget's geometry is given in its parent's coordinates. The comparison with the
            // grid's x and y further down therefore needs editor and grid in the same frame.
            QCOMPARE(box->parentWidget(), w->frmGridPF);
            QVERIFY(!box->hasFrame());
            QVERIFY(box->font().bold());
            QCOMPARE(box->font().pointSize(), 9);
            QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 192, 192));
        }
        QCOMPARE(rowTexts(*pf, 1), (QStringList{"D03", "RAMOS, LIZA", ""}));
        // Adds a second row by hand. Code 0 marks a doctor entered by name, which is what makes
        // the name cell of that row open for entry.
        pf->setRows(3);
        pf->setTextMatrix(2, 0, QStringLiteral("0"));
        pf->setTextMatrix(2, 1, QStringLiteral("DELA CRUZ"));

        QVERIFY(clickCell(pf, 1, 1));  // a listed doctor's name
        QVERIFY(!w->txtEntry->isVisible());
        QVERIFY(clickCell(pf, 2, 1));  // a doctor entered by name
        QVERIFY(w->txtEntry->isVisible());
        QVERIFY(w->txtEntry->hasFocus());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("DELA CRUZ"));
        // Nine is the length of DELA CRUZ with its space, so the cursor stands behind the text and
        // typing continues the name.
        QCOMPARE(w->txtEntry->cursorPosition(), 9);
        // Two spaces count as no name. The amount cell next to them must stay closed although the
        // row still has its code 0.
        pf->setTextMatrix(2, 1, QStringLiteral("  "));
        QVERIFY(clickCell(pf, 2, 2));  // the amount of a row without a name
        QVERIFY(!w->txtEntry->isVisible());
        QVERIFY(clickCell(pf, 1, 2));
        QVERIFY(w->txtEntry->isVisible());
        // Over the cell, inside its borders.
        const QRect expected = core::PxRect(core::Twips(pf->x()) + pf->ColPos(2) + 50,
                                            core::Twips(pf->y()) + pf->RowPos(1) + 25, pf->ColWidth(2) - 50,
                                            pf->RowHeight(1) - 50);
        // The grid's position is in pixels but ColPos and RowPos are in twips, so x and y are
        // converted before the sum and the whole rectangle is turned back at the end. The editor
        // starts 50 twips right of and 25 below the cell's corner, and is 50 smaller each way.
        QCOMPARE(w->txtEntry->geometry(), expected);
        QCOMPARE(pf->Row(), 1);
        QCOMPARE(pf->Col(), 2);

        // A click on another grid hides the other editors.
        QVERIFY(clickCell(w->flxCaseRate1Dr, 1, 0));
        QVERIFY(w->txtCase1Dr->isVisible());
        QCOMPARE(w->txtCase1Dr->text(), QStringLiteral("D02"));
        QVERIFY(!w->txtEntry->isVisible());
        QVERIFY(clickCell(pf, 1, 0));
        QVERIFY(!w->txtCase1Dr->isVisible());
        QVERIFY(w->txtEntry->isVisible());

        // The second case rate's grid waits for its tag: a click there shows nothing.
        QVERIFY(!w->flxCaseRate2Dr->isEnabled());
        // Deliberately at a disabled grid, which a nurse's click helper refuses.
        QTest::mouseClick(w->flxCaseRate2Dr->viewport(), Qt::LeftButton, {}, cellCentre(w->flxCaseRate2Dr, 1, 0));
        QVERIFY(!w->txtCase2Dr->isVisible());
        // The editor of the first grid is still shown, so the click did not even run the part that
        // hides the other editors.
        QVERIFY(w->txtEntry->isVisible());
    }

    // The amount regroups at each key; only digits reach it.
    void amountRegroupsAsTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("seen");  // box|cell after each key
        QTest::newRow("seven digits") << "1234567"
                                      << QStringList{"1|1", "12|12", "123|123", "1,234|1,234", "12,345|12,345",
                                                     "123,456|123,456", "1,234,567|1,234,567"};
        // Eight keys give eight entries. A refused key repeats the entry before it: 12 stays
        // through the a and the minus sign, 123 through the point and the comma, and the 4 then
        // makes 1,234.
        QTest::newRow("letters, signs, points, commas dropped")
            << "12a-3.,4" << QStringList{"1|1", "12|12", "12|12", "12|12", "123|123", "123|123", "123|123",
                                         "1,234|1,234"};
        // The entry "|" is an empty box beside an empty cell: the minus sign reaches neither of
        // them.
        QTest::newRow("a minus sign") << "-5" << QStringList{"|", "5|5"};
        QTest::newRow("zero stays") << "0" << QStringList{"0|0"};
        QTest::newRow("a leading zero goes") << "012" << QStringList{"0|0", "1|1", "12|12"};
        // One zero is kept as a fee of 0, but the second zero leaves both box and cell empty, not
        // at 0.
        QTest::newRow("two zeros give nothing") << "00" << QStringList{"0|0", "|"};
    }
    void amountRegroupsAsTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, seen);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QVERIFY(clickCell(w->mshflxPF, 1, 2));
        QCOMPARE(typedOneByOne(w->txtEntry, *w->mshflxPF, keys), seen);
        // Regrouping replaces the text, so the cursor must be put behind it again. After 1234 the
        // text has five characters; a cursor left at four would put the next digit before the 4.
        QCOMPARE(w->txtEntry->cursorPosition(), w->txtEntry->text().size());
    }

    void clearedOrPastedAmount()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid *pf = w->mshflxPF;
        QVERIFY(clickCell(pf, 1, 2));
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("4321")));
        QCOMPARE(pf->TextMatrix(1, 2), QStringLiteral("4,321"));
        w->txtEntry->selectAll();
        // Deleting the selected amount must leave an empty cell, not a 0, because 0 is a fee of
        // its own.
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("\b")));
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(pf->TextMatrix(1, 2), QString());
        QApplication::clipboard()->setText(QStringLiteral("12a-3"));
        // A paste brings its text in one step and not as single keys, so the letter and the minus
        // sign have to be taken out of the whole text: 12a-3 becomes 123.
        QTest::keySequence(w->txtEntry, QKeySequence::Paste);  // the nurse's Ctrl+V
        QCOMPARE(w->txtEntry->text(), QStringLiteral("123"));
        QCOMPARE(pf->TextMatrix(1, 2), QStringLiteral("123"));
    }

    // Codes and names arrive in capitals without apostrophes; a long pasted
    // name stays whole; a changed code empties its row at once.
    void codesAndNamesAsTyped()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid *pf = w->mshflxPF;
        pf->setRows(3);
        pf->setTextMatrix(2, 0, QStringLiteral("0"));
        QVERIFY(clickCell(pf, 2, 1));
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("o'neil, ana")));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ONEIL, ANA"));
        QCOMPARE(pf->TextMatrix(2, 1), QStringLiteral("ONEIL, ANA"));
        // 2,000 characters ending in a Z, so that a name cut short shows at its end. The clipboard
        // gets it in small letters, which checks the capitals of pasted text too.
        const QString longName = QString(1999, QLatin1Char('N')) + QLatin1Char('Z');
        w->txtEntry->clear();
        QApplication::clipboard()->setText(longName.toLower());
        QTest::keySequence(w->txtEntry, QKeySequence::Paste);  // the nurse's Ctrl+V
        QCOMPARE(pf->TextMatrix(2, 1), longName);

        // Gives the row an amount, so that the check below sees code, name and amount all go.
        pf->setTextMatrix(1, 2, QStringLiteral("1,500"));
        QVERIFY(clickCell(pf, 1, 0));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("D03"));
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("x")));
        // The box keeps what was typed while the row's code cell is already empty. A changed code
        // is not written to the grid key by key as names and amounts are.
        QCOMPARE(w->txtEntry->text(), QStringLiteral("D03X"));
        QCOMPARE(rowTexts(*pf, 1), (QStringList{"", "", ""}));
        // Emptying the row leaves its colour.
        QVERIFY(clickCell(w->flxCaseRate1Dr, 1, 0));
        // Taking a character away is a change of the code like adding one: D02 becomes D0 and the
        // row is emptied.
        QVERIFY(testing::type(w->txtCase1Dr, QStringLiteral("\b")));
        QCOMPARE(rowTexts(*w->flxCaseRate1Dr, 1), (QStringList{"", "", ""}));
        QCOMPARE(w->flxCaseRate1Dr->CellForeColor(1, 1), kBlue);
    }

    // D10 is put into row 1 of the grid named by "where". The test then asks whether "code" is
    // taken already, for an entry into "row" of the grid that "kind" stands for.
    void duplicateDoctors_data()
    {
        QTest::addColumn<QString>("where");  // "pf", "cr1" or "cr2": where D10 stands, row 1
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("listed");
        // The same doctor may serve both case rates, so the two case-rate grids are not compared
        // with each other. The other doctors' grid is compared with both of them, in either
        // direction.
        QTest::newRow("case rate 1's doctor for case rate 2") << "cr1" << "D10" << 1 << int(CaseRate2Doctors) << false;
        QTest::newRow("case rate 2's doctor for case rate 1") << "cr2" << "D10" << 1 << int(CaseRate1Doctors) << false;
        QTest::newRow("case rate 1's doctor for the others") << "cr1" << "D10" << 2 << int(OtherDoctors) << true;
        QTest::newRow("case rate 2's doctor for the others") << "cr2" << "D10" << 2 << int(OtherDoctors) << true;
        QTest::newRow("other letter case") << "cr1" << "d10" << 2 << int(OtherDoctors) << true;
        QTest::newRow("other doctor for case rate 1") << "pf" << "D10" << 1 << int(CaseRate1Doctors) << true;
        QTest::newRow("other doctor for case rate 2") << "pf" << "d10" << 1 << int(CaseRate2Doctors) << true;
        QTest::newRow("twice in case rate 1") << "cr1" << "D10" << 2 << int(CaseRate1Doctors) << true;
        // The row being edited is left out of the comparison. D10 asked for row 1 meets only
        // itself, while the case before asks for row 2 and finds it in row 1.
        QTest::newRow("its own row") << "cr1" << "D10" << 1 << int(CaseRate1Doctors) << false;
        QTest::newRow("its own row, others") << "pf" << "D10" << 1 << int(OtherDoctors) << false;
        // The test puts code 0 into row 2 of all three grids, so equal codes do stand elsewhere.
        // They are not duplicates, since 0 is shared by all doctors entered by name.
        QTest::newRow("code 0 anywhere") << "pf" << "0" << 2 << int(OtherDoctors) << false;
        QTest::newRow("code 0 in case rate 1") << "cr1" << "0" << 2 << int(CaseRate1Doctors) << false;
        // Row 1 of both case-rate grids is empty here, yet an empty code does not count as listed
        // there.
        QTest::newRow("empty code") << "pf" << "" << 2 << int(OtherDoctors) << false;
        // The other doctors' heading row takes part when a case-rate grid asks, so a code equal to
        // that heading text is reported as listed. The next two cases show case-rate headings that
        // do not take part.
        QTest::newRow("heading of the others") << "pf" << "HPF" << 1 << int(CaseRate1Doctors) << true;
        QTest::newRow("heading of case rate 1") << "pf" << "HCR1" << 1 << int(OtherDoctors) << false;
        QTest::newRow("heading of case rate 2") << "pf" << "hcr2" << 1 << int(CaseRate2Doctors) << false;
    }
    void duplicateDoctors()
    {
        QFETCH(QString, where);
        QFETCH(QString, code);
        QFETCH(int, row);
        QFETCH(int, kind);
        QFETCH(bool, listed);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // Empties the doctors loaded from the admission, so that only the codes set below can
        // decide the result.
        for (ui::FlexGrid *g : {w->mshflxPF, w->flxCaseRate1Dr, w->flxCaseRate2Dr}) {
            g->setRows(3);
            for (int r = 1; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    g->setTextMatrix(r, c, QString());
            g->setTextMatrix(2, 0, QStringLiteral("0"));  // a doctor by name in every grid
        }
        ui::FlexGrid *g = where == QLatin1String("pf")    ? w->mshflxPF
                          : where == QLatin1String("cr1") ? w->flxCaseRate1Dr
                                                          : w->flxCaseRate2Dr;
        g->setTextMatrix(1, 0, QStringLiteral("D10"));
        // Headings of their own, to tell which heading rows are compared.
        w->mshflxPF->setTextMatrix(0, 0, QStringLiteral("HPF"));
        w->flxCaseRate1Dr->setTextMatrix(0, 0, QStringLiteral("HCR1"));
        w->flxCaseRate2Dr->setTextMatrix(0, 0, QStringLiteral("HCR2"));
        QCOMPARE(w->IsDoctorListed(code, row, qint16(kind)), listed);
    }

    // Scrolling hides the editor; the typed name stays.
    void scrollingHidesTheEditor()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid *pf = w->mshflxPF;
        pf->setRows(12);
        pf->setTextMatrix(1, 0, QStringLiteral("0"));
        pf->setTextMatrix(1, 1, QString());
        QVERIFY(clickCell(pf, 1, 1));
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("reyes")));
        // Guards the step below: with nothing to scroll, setValue(2) would change nothing and the
        // editor would rightly stay.
        QVERIFY(pf->verticalScrollBar()->maximum() > 0);
        // What the nurse's wheel does to the grid's scroll bar.
        pf->verticalScrollBar()->setValue(2);
        QVERIFY(!w->txtEntry->isVisible());
        // No Enter was pressed, so the name must have reached the cell while it was typed.
        QCOMPARE(pf->TextMatrix(1, 1), QStringLiteral("REYES"));
    }

    // Enter in the code column: an unknown code, a listed one, the attending doctor again.
    void enterLooksTheDoctorUp()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid *pf = w->mshflxPF;
        ui::FlexGrid *cr1 = w->flxCaseRate1Dr;
        QCOMPARE(cr1->CellForeColor(1, 0), kBlue);
        QCOMPARE(pf->CellForeColor(1, 0).rgb(), QColor(Qt::black).rgb());
        MessageRecorder messages;
        QVERIFY(clickCell(pf, 1, 0));
        // Clearing the box is itself a change of the code and empties the row, so D03 is gone
        // before the unknown code is looked up.
        w->txtEntry->clear();
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("nobody\r")));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("You have entered an invalid doctor code.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(rowTexts(*pf, 1), (QStringList{"", "", ""}));
        messages.clear();
        w->txtEntry->clear();
        // D02 already stands in case rate 1's grid in capitals. The rule finds it from the other
        // doctors' grid and ignores letter case.
        QVERIFY(testing::type(w->txtEntry, QStringLiteral("d02\r")));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Name of doctor already exists. Please double-check the list.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // The style combines several flags, so the information flag is masked out before it is
        // compared.
        QCOMPARE(messages.last().style & core::vbInformation, core::vbInformation);
        QCOMPARE(pf->TextMatrix(1, 0), QString());
        // The first attending doctor back into case rate 1: blue again.
        messages.clear();
        QVERIFY(clickCell(cr1, 1, 0));
        w->txtCase1Dr->clear();
        // The same code is accepted here: the row was emptied by the clear(), and the row being
        // edited is not compared with itself.
        QVERIFY(testing::type(w->txtCase1Dr, QStringLiteral("d02\r")));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(rowTexts(*cr1, 1), (QStringList{"D02", "LOPEZ, CARLO M.", ""}));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(cr1->CellForeColor(1, c), kBlue);
        // After a doctor was found the entry goes on to the amount column with its editor still
        // open.
        QCOMPARE(cr1->Col(), 2);
        QVERIFY(w->txtCase1Dr->isVisible());
    }
};

// Starting point for the test program, as the class is known in this source only. The result is
// the one of qExec, 0 when no test failed.
int RunCaseRateFeeTests(int argc, char **argv)
{
    tst_caseratefees tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_fees.moc"
