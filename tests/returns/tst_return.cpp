// The return entry window against the real stock card: the road from the
// menus, the patient and the number, the grid and its floating editor with
// the "..." pick and the spinner, the pick of an issued line by its charge
// slip with every check (not issued, duplicates, pending requests, what can
// still come back), the quantity's amount and the total, the keys, Delete
// Row, Close and the unsaved-entry question, the demo's Post Charges line,
// and Post: the rows under one credit memo in one transaction (stock card,
// log-book mark, return record, bill adjustment, remark), the slip in its
// modal viewer, the request road, the refusals, a supervisor's approval, a
// fault that rolls it all back and two stations posting at once.

#include "ReturnTestTools.h"
#include "components/clsDrug.h"
#include "components/clsIssuedMedicines.h"
#include "components/clsPatientSearch.h"
#include "components/Patient.h"
#include "core/ChartHandOver.h"
#include "core/LegacyValues.h"
#include "core/LookupTestSupport.h"
#include "core/modSettings.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/ReportOutput.h"
#include "reports/ReportReadBack.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "returns/frmReturn.h"
#include "returns/Registrations.h"
#include "returns/ReturnAmounts.h"
#include "support/OtherWorkstation.h"
#include "support/BadInput.h"
#include "support/DemoData.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"
#include "ui/ListView.h"
#include "ui/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>

#include <functional>
#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;
using returntest::Admin;
using returntest::Rows;
using returntest::Scalar;
using returntest::ValidateWithReason;

namespace {

// Chooses the line of the slip and code in the next pick list, as the nurse does.
void ChooseLine(const QString &slip, const QString &code, QStringList *titles = nullptr)
{
    // This only leaves an answer for the next list, so it must come before the click that opens
    // it. The texts are copied into the callback, but titles is a bare pointer: the caller's list
    // has to live until the pick list has been shown.
    testing::whenModal<components::frmIssuedMedicines>([=](components::frmIssuedMedicines *list) {
        if (titles)
            *titles << list->windowTitle();
        // List items count from 1, as in the grid, so the last one is ListItemCount() itself.
        for (int i = 1; i <= list->lvwIssued->ListItemCount(); ++i) {
            QTreeWidgetItem *line = list->lvwIssued->ListItem(i);
            if (line->text(0) == slip && line->text(1) == code) {
                // The click on the line selects it, and the Select button then takes it, so both
                // steps a nurse makes are exercised.
                testing::click(list->lvwIssued->viewport(), list->lvwIssued->visualItemRect(line).center());
                testing::click(list->cmdSelect);
                return;
            }
        }
        // With no such line the list is cancelled; left open, the modal list would hold up the
        // click that opened it. The test then fails at its check of the row.
        testing::click(list->cmdCancel);
    });
}

// Answers the next list with Cancel. The waiting time can be raised for a test that reaches the
// list late, as the bad-input sweep does.
void CancelList(QStringList *titles = nullptr, int timeoutMs = 5000)
{
    testing::whenModal<components::frmIssuedMedicines>(
        [=](components::frmIssuedMedicines *list) {
            if (titles)
                *titles << list->windowTitle();
            testing::click(list->cmdCancel);
        },
        timeoutMs);
}


// Everything a posting writes for admission A-1 and the counter, as one text.
QString PostingFootprint()
{
    // Counts for A-1, the stock on hand of the three items and the memo counter are read in a
    // single query. Taken before and after a refused posting, two equal texts show that no record,
    // no stock and no number was left changed. The fixed order inside string_agg keeps the text
    // comparable.
    return Rows(QStringLiteral(
                    "SELECT (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'A-1' AND creditmemonum IS NOT NULL), "
                    "(SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'), "
                    "(SELECT count(*) FROM inventory.tbpharmacommunication WHERE idnum = 'A-1'), "
                    "(SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'A-1'), "
                    "(SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'A-1'), "
                    "(SELECT string_agg(onhand::text, ',' ORDER BY locationid, itemid) FROM inventory.tbinvstock "
                    "  WHERE itemid IN ('RT-DROPS', 'RT-OIL', 'RT-GAUZE')), "
                    "(SELECT creditmemo FROM inventory.tbinvcreditmemo)"))
        .join(QLatin1Char(';'));
}

// No return of A-1 posted yet, the counter at 0000201.
void ResetReturns()
{
    // The posting tests call this first; init() does not. Stock on hand is not put back, so the
    // test that expects 42 drops and 8 oils has to stay the first one that posts these items.
    for (const char *table : {"station.tbnurselogbook", "inventory.tbpharmacommunication", "station.tbbilladjustinfo"})
        Admin(QStringLiteral("DELETE FROM %1 WHERE idnum IN ('A-1', 'A-2')").arg(QString::fromLatin1(table)));
    // Every line with a credit memo goes, those of other admissions too, since a number left on
    // the card would be skipped by the next posting. The issues have no memo number and stay.
    Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE creditmemonum IS NOT NULL"));
    Admin(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum IN ('A-1', 'A-2')"));
    Admin(QStringLiteral("DELETE FROM inventory.tbinvcmprint"));
    // Windows opened after this show 0000201, so call it before open().
    Admin(QStringLiteral("UPDATE inventory.tbinvcreditmemo SET creditmemo = '0000201'"));
    // An account with a billing date counts as closed and refuses the posting; a test that broke
    // off may have left one.
    Admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL WHERE idnum = 'A-1'"));
}

// Answers the next supervisor dialog, so it is set before the click on Post. Option 0 gives the
// approval; refusalsWriteNothing() uses option 1 to withhold it.
void ApproveAsSupervisor(const QString &user, const QString &code)
{
    testing::whenModal<frmSupervisorAccessCode>([user, code](frmSupervisorAccessCode *d) {
        testing::type(d->txtUserID, user);
        testing::type(d->txtAccessCode, code);
        testing::click(d->cmdOption[0]);
    });
}

// The credit memo slip as the modal viewer showed it: its caption, the
// values it was opened with, the Credit Memo box meanwhile and the PDF's text.
struct Slip {
    // A catcher whose test is over leaves a later viewer alone.
    bool expired = false;
    bool shown = false;
    // Of the viewer's window; a posting and a reprint show the same one.
    QString caption;
    QStringList values;
    // Read while the viewer is still open, because the window reloads after the slip and its box
    // then shows the next number.
    QString box;
    QString text;
};

// Set before the click on Post, which does not return until the viewer has closed. The Slip is
// shared with the callback and outlives whichever of the two ends first.
std::shared_ptr<Slip> CatchSlip(frmReturn *window)
{
    auto slip = std::make_shared<Slip>();
    testing::whenModal<frmReportMedicationsheet>(
        [slip, window = QPointer<frmReturn>(window)](frmReportMedicationsheet *v) {
            // The QPointer turns null when the return window is destroyed, so a late callback
            // neither reads its labels nor closes a viewer that belongs to another test.
            if (slip->expired || !window)
                return;
            slip->shown = true;
            slip->caption = v->windowTitle();
            slip->box = window->lblPatInfo[5]->text();
            // Own shared pointer: the report is read after the viewer has closed.
            const std::shared_ptr<reports::Report> report = v->CRViewer1->reportSource();
            // Closed before the check for a report, so the posting goes on even if the viewer held
            // none.
            v->close();
            if (!report)
                return;
            slip->values = reporttest::valueTexts(*report);
            // Kept for a look at the page when asked for.
            slip->text = reporttest::pageText(*report, qEnvironmentVariable("NURSE_KEEP_SLIP_PDF"));
        },
        10000);
    return slip;
}

// Drops all white space, so a text wrapped by the page can be compared with the text that was
// entered. The unnamed namespace keeps it and Slip apart from their namesakes in
// return_posted.cpp, which is linked into the same program.
QString Squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// The question asked when the validation is given up. Its line break and the blank before it are
// part of the compared text.
const QString kNotSaved = QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                         "Are you sure you want to return this medicine(s)?");

} // namespace

// The demo data and the issues are written once for the whole class and the tests run in their
// declared order on the same database. Tests that change it either take their rows out again or
// are followed by ResetReturns(), which each posting test calls first.
class tst_Return : public QObject {
    Q_OBJECT
    std::unique_ptr<frmReturn> w;
    // Kept for the whole run: initTestCase() looks up admission A-1 through it.
    std::unique_ptr<components::clsPatientSearch> m_patients;

    ui::FlexGrid *grid() const { return w->flexMSEntry; }
    // Row 0 holds the headings, so the entry rows are 1 to 30.
    QString cell(int r, int c) const { return grid()->TextMatrix(r, c); }

    // The values go in before show(), as the window reads patient, memo number and parameters
    // while it opens. Database rows or parameters a test depends on must therefore be written
    // earlier, except where a change made meanwhile is the point of the test.
    void open(const QString &idNum = QStringLiteral("A-1"), bool supplies = false)
    {
        w = std::make_unique<frmReturn>();
        w->setisCSRMode(supplies);
        w->PatientID = idNum;
        w->ReturnOrAdjustment = 1;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // In the viewport's coordinates. Grid row r is model row r - 1, as the model does not count
    // the heading.
    QRect cellRect(int r, int c) const
    {
        return grid()->visualRect(grid()->model()->index(r - 1, c));
    }

    // A click on the row's cell lays the box over it.
    void clickCell(int r, int c)
    {
        // The nurse scrolls the grid's bars until the cell shows.
        if (!grid()->viewport()->rect().contains(cellRect(r, c)))
            grid()->scrollTo(grid()->model()->index(r - 1, c));
        // The rectangle is asked for again after the scrolling, which has moved the cell.
        testing::click(grid()->viewport(), cellRect(r, c).center());
        // Confirms that the click hit the cell meant, since the box and the keys that follow work
        // on the grid's current cell.
        QCOMPARE(grid()->Row(), r);
        QCOMPARE(grid()->Col(), c);
    }

    // The "..." of the row's Code cell, the line chosen in the list.
    void pick(int r, const QString &slip, const QString &code)
    {
        clickCell(r, frmReturn::CodeCol);
        QVERIFY(w->cmdEntry->isVisible());
        // Prepared before the click, because the click on the "..." button stays inside the modal
        // list until that has closed. After an accepted pick the box stands on the quantity, so
        // typeEnter() can follow at once; after a refused one it is still on the Code cell.
        ChooseLine(slip, code);
        testing::click(w->cmdEntry);
    }

    void typeEnter(const QString &text)
    {
        // Selected so that the typing replaces what the box shows instead of adding to it.
        w->txtEntry->selectAll();
        testing::type(w->txtEntry, text);
        // Enter is what checks the text and stores it in the cell; until then the grid is
        // unchanged.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }

    // Two medicines of slip S1 with a remark in row 1, the quantities 2 and 1.
    void enterTwoMedicines()
    {
        // Two of the drops at 12.5 and one oil at 80 make 25 and 80, in all 105. The posting tests
        // count on these figures and on the order of the rows.
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("2"));
        clickCell(1, frmReturn::RemarksCol);
        typeEnter(QStringLiteral("NOT GIVEN"));
        pick(2, QStringLiteral("S1"), QStringLiteral("RT-OIL"));
        typeEnter(QStringLiteral("1"));
        QVERIFY(w->cmdPrintSave->isEnabled());
    }

    // Post, while another workstation writes in its own transaction from the
    // moment this posting's validation dialog is up, and commits once this
    // posting waits on it; then N01 validates. How the other ended.
    QString postWhileAnotherStationWrites(const std::function<void(core::Connection &)> &writes)
    {
        // Declared outside the callback, because the other station's transaction has to stay open
        // after the dialog has closed and until this posting is waiting for it.
        std::unique_ptr<testing::OtherWorkstation> other;
        // Answers the dialog itself instead of using ValidateWithReason(), since the other station
        // must have written after this window showed its number but before the validation lets the
        // posting begin.
        testing::whenModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation *d) {
            other = std::make_unique<testing::OtherWorkstation>(writes);
            // Goes on only when the other station has written. Its rows are not committed yet, so
            // this posting runs into its locks instead of finding finished data.
            QVERIFY(other->Written());
            d->txtRemarks->setPlainText(QString());
            testing::type(d->txtUserID, QStringLiteral("N01"));
            testing::type(d->txtAccessCode, QStringLiteral("alpha1"));
            testing::click(d->cmdOK);
        });
        // Comes back after the whole posting, slip included, so the outcome can be checked as soon
        // as this helper returns.
        testing::click(w->cmdPrintSave);
        if (!other)
            return QStringLiteral("the validation dialog was not shown");
        // The other transaction has to be wound up before its error can be read; an empty text
        // means that it went through.
        other->Finish();
        return other->Error();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        const QString failed = testing::LoadDemo();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // The window reaches the drug, issue-list and patient services through these shared
        // pointers, so they are filled before the first window opens.
        components::DrugService = std::make_unique<components::clsDrug>();
        components::IssuedMedicinesList = std::make_unique<components::clsIssuedMedicines>();
        components::PatientInfo = std::make_unique<components::Patient>();
        // Lets core::OpenWindow() find the window by its name, as the test of the menu's road
        // does.
        returns::RegisterReturnWindows();
        // The session belongs to N01; a test that posts as N02 gives that user in the validation
        // dialog instead.
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
        // Written with every posted line; the tests look for DRA in the stationid columns.
        core::StationCode = QStringLiteral("DRA");
        modSettings::HospitalName = QStringLiteral("TEST HOSPITAL");
        modSettings::HospitalAddress = QStringLiteral("1 RIZAL AVENUE");
        m_patients = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(m_patients->InitConnection(core::Db(), server));
        // A-1 must exist in the demo data, since nearly every test here opens it.
        QVERIFY(m_patients->ValidateAdmission(QStringLiteral("A-1")));

        // Admission A-1: slip S1 issued 5 drops at 12.5 and a baby oil, slip
        // S2 issued 2 more drops at 10, slip S3 10 gauze pads from central supply.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, isdrug, recordstatus) VALUES "
            "('RT-DROPS', 'PARA DROPS', '60ML', true, 'A'), ('RT-OIL', 'BABY''S OIL', '100ML', true, 'A'), "
            "('RT-GAUZE', 'GAUZE PAD', '4X4', false, 'A'), ('RT-GONE', 'OLD SYRUP', '', true, 'A') "
            "ON CONFLICT DO NOTHING"));
        // Stock before any posting: 40 drops and 7 oils at location 20, 50 gauze pads at 21. ON
        // CONFLICT keeps rows that are there already.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) VALUES "
            "('20', 'RT-DROPS', 40, 12.5, 9), ('20', 'RT-OIL', 7, 80, 60), ('20', 'RT-GONE', 3, 10, 5), "
            "('21', 'RT-GAUZE', 50, 12, 8) ON CONFLICT DO NOTHING"));
        // Issues are negative quantities with positive amounts, and the unit price of a return
        // follows from them: 62.5 / 5 = 12.5, 160 / 2 = 80, 20 / 2 = 10 and 120 / 10 = 12. The
        // drops stand on two slips at two prices, so a return has to go by its slip.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, "
            "amount, transdate, userid) VALUES "
            "('A-1', 'H001', 'S1', '20', 'RT-DROPS', 'PH', -5, 62.5, '2026-12-12 08:00', 'N01'), "
            "('A-1', 'H001', 'S1', '20', 'RT-OIL', 'PH', -2, 160, '2026-12-12 08:00', 'N01'), "
            "('A-1', 'H001', 'S2', '20', 'RT-DROPS', 'PH', -2, 20, '2026-12-12 09:00', 'N01'), "
            "('A-1', 'H001', 'S3', '21', 'RT-GAUZE', 'CS', -10, 120, '2026-12-12 09:00', 'N01'), "
            "('A-1', 'H001', 'S2', '20', 'RT-GONE', 'PH', -1, 10, '2026-12-12 09:00', 'N01')"));
    }

    void init()
    {
        // Blank means posting directly. Two tests set it to 1; clearing it here keeps them from
        // turning later tests into requests, even when they stop halfway.
        testing::SetParameter(QStringLiteral("NoDirectReturnSupplies"), QString());
    }

    void cleanup()
    {
        // A test that opens no window of its own, such as the menu's road, leaves nothing to take
        // down.
        if (w) {
            // Torn down without its questions.
            w->hide();
            w.reset();
        }
    }

    void theMenusRoadOpensTheWindowForItsValues_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("posted");
        QTest::newRow("medicines") << false << "Post Returned Medicines" << "List of Posted Medicines";
        QTest::newRow("supplies") << true << "Post Returned Supplies" << "List of Posted Supplies";
    }
    void theMenusRoadOpensTheWindowForItsValues()
    {
        QFETCH(bool, supplies);
        QFETCH(QString, caption);
        QFETCH(QString, posted);
        // These globals are how the menu hands its values to the window, since OpenWindow() takes
        // no more than a name.
        core::ReturnIsCSRMode = supplies;
        core::ReturnPatientID = QStringLiteral("A-1");
        core::ReturnOrAdjustment = 1;
        // Read before the window opens, as the box has to show the counter's number whatever the
        // demo data left there.
        const QString number = TestDatabase::admin()
                                   .Open(QStringLiteral("SELECT creditmemo FROM inventory.tbinvcreditmemo"))
                                   .text(QStringLiteral("creditmemo"));
        // Gathered inside the callback while the modal window is up, then compared in one go once
        // it has closed.
        QStringList seen;
        MessageRecorder rec;
        // The answer waits for the question that the Close button raises inside the callback.
        rec.answer(core::vbYes);
        testing::whenModal<frmReturn>([&](frmReturn *r) {
            ui::FlexGrid *g = r->flexMSEntry;
            seen << r->windowTitle() << r->cmdPosted->text() << r->lblPatInfo[9]->text() << r->lblPatInfo[2]->text()
                 << r->lblPatInfo[5]->text() << QString::number(g->Rows()) << QString::number(g->Cols());
            QStringList headings;
            for (int c = 0; c < g->Cols(); ++c)
                headings << g->TextMatrix(0, c).trimmed();
            seen << headings.join(QLatin1Char('|'));
            // The Code cell takes no typing: only a pick fills it.
            seen << QString::number(r->txtEntry->isVisible()) << QString::number(g->Col());
            // Letters and digits are both refused, so box and cell stay empty; otherwise a code
            // could enter the row without the checks of a pick.
            QTest::keyClicks(r->txtEntry, QStringLiteral("12AB"));
            seen << r->txtEntry->text() << g->TextMatrix(1, 1);
            seen << QString::number(r->cmdPrintSave->isEnabled()) << r->cmdPrintSave->text();
            // The window has to be closed from within the callback, or OpenWindow() would not
            // return.
            testing::click(r->cmdClose);
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmReturn")));
        // 31 rows are the heading and 30 entry rows. The twelve headings end in four blank ones,
        // and the pair of 1s says that the box is visible and stands on column 1, the Code.
        QCOMPARE(seen, (QStringList{caption, posted, QStringLiteral(" A-1"), QStringLiteral(" DELA PAZ, BABY BOY LUNA"),
                                    QLatin1Char(' ') + number, QStringLiteral("31"), QStringLiteral("12"),
                                    QStringLiteral("Charge Slip|Code|Product Description|Qty. Issued|Qty. Returned|"
                                                   "Stock|Amount|Remarks/Reason||||"),
                                    QStringLiteral("1"), QStringLiteral("1"), QString(), QString(), QStringLiteral("0"),
                                    QStringLiteral("&Post")}));
        // One question only: with no complete row the second one, about unsaved entry, is not
        // asked.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Are you sure to leave this window?")});
    }

    // An unknown admission opens the window without its entry: grid, box, Post and Delete Row are
    // off, and Close stays on as the way out.
    void noPatientLeavesTheGridClosed()
    {
        open(QStringLiteral("NO-SUCH"));
        QVERIFY(!grid()->isEnabled());
        QVERIFY(!w->txtEntry->isVisible());
        QVERIFY(!w->cmdPrintSave->isEnabled());
        QVERIFY(!w->cmdClearRow->isEnabled());
        QVERIFY(w->cmdClose->isEnabled());
    }

    void aPickFillsTheRowFromTheChosenLine()
    {
        open();
        MessageRecorder rec;
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        QCOMPARE(rec.count(), 0);
        // The price 12.5 is worked out from the issue, 62.5 over 5 drops, and 40 is the stock at
        // the pharmacy. The amount is a lone point until a quantity is entered.
        QCOMPARE((QStringList{cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 5), cell(1, 6), cell(1, 10)}),
                 (QStringList{"S1", "RT-DROPS", "PARA DROPS 60ML", "5", "40", ".", "12.5"}));
        // On to the quantity, with the spinner beside the box.
        QCOMPARE(grid()->Col(), int(frmReturn::ReturnedCol));
        QVERIFY(w->UpDown->isVisible());
        QVERIFY(!w->cmdEntry->isVisible());
        // The box gives up some of its width, so the spinner stands beside it and does not cover
        // the text.
        QVERIFY(w->txtEntry->geometry().right() < w->UpDown->geometry().left());

        // Enter on the quantity: above what was issued is refused, stored nothing.
        typeEnter(QStringLiteral("6"));
        // Five were issued on slip S1, so 6 is one too many. The box stays on the quantity for
        // another try and Post remains off.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Quantity returned is greater than quantity issued.")});
        // The mask 0x70 leaves the icon bits of the message style and drops those of the buttons.
        QCOMPARE(rec.last().style & 0x70, int(core::vbExclamation));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(cell(1, 4), QString());
        QCOMPARE(grid()->Col(), int(frmReturn::ReturnedCol));
        QVERIFY(!w->cmdPrintSave->isEnabled());
        // The recorder adds up messages, so it is emptied before the next step is counted.
        rec.clear();

        // Reached with the spinner the same.
        w->txtEntry->selectAll();
        testing::type(w->txtEntry, QStringLiteral("5"));
        // The spinner may step past the limit, from 5 to 6; the check comes with Enter and refuses
        // it just as it does a typed 6.
        testing::click(w->UpDown->UpButton());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("6"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.count(), 1);
        QCOMPARE(cell(1, 4), QString());
        rec.clear();

        typeEnter(QStringLiteral("5"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(cell(1, 4), QStringLiteral("5"));
        // 5 times 12.5, kept with twelve decimals in the cell and shown as 62.50 in the total.
        QCOMPARE(cell(1, 6), QStringLiteral("62.500000000000"));
        QCOMPARE(w->lblPatInfo[6]->text(), QStringLiteral(" 62.50"));
        // The first complete row switches Post on.
        QVERIFY(w->cmdPrintSave->isEnabled());
        // The line ends: the box on the next row's Code cell.
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        QVERIFY(w->cmdEntry->isVisible());

        // The remark of row 1 in upper case, an apostrophe dropped, 2 000 characters kept.
        clickCell(1, frmReturn::RemarksCol);
        typeEnter(QStringLiteral("wrong baby's order"));
        // The apostrophe is taken out of the remark, while an item's description keeps its own, as
        // BABY'S OIL shows in the next test.
        QCOMPARE(cell(1, 7), QStringLiteral("WRONG BABYS ORDER"));
        clickCell(1, frmReturn::RemarksCol);
        // Shows that neither the box nor the cell shortens a remark of this length.
        const QString longRemark(2000, QLatin1Char('X'));
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, longRemark);  // typed as one long run; the box is where the nurse types
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(cell(1, 7), longRemark);
    }

    void duplicatesOnTheSameSlipAreRefused()
    {
        open();
        MessageRecorder rec;
        // Row 1 gets no quantity here, so it adds nothing to the total checked at the end.
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-OIL"));
        QCOMPARE(cell(1, 2), QStringLiteral("BABY'S OIL 100ML"));
        pick(2, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("2"));
        // Kept to show that the refused pick in row 4 leaves row 2 as it was.
        const QStringList row2{cell(2, 0), cell(2, 1), cell(2, 4), cell(2, 6)};
        // Row 4, the same item of the same slip: refused with row 2's number.
        pick(4, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        // Row 3 is empty and is passed over: the message names the line that holds the item, not
        // the one before.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Drug code is already in line 2.")});
        QCOMPARE(rec.last().style & 0x70, int(core::vbInformation));
        for (int c = 0; c < frmReturn::EntryCols; ++c)
            QCOMPARE(cell(4, c), QString());
        QCOMPARE(grid()->Row(), 4);
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        QCOMPARE((QStringList{cell(2, 0), cell(2, 1), cell(2, 4), cell(2, 6)}), row2);
        rec.clear();
        // The same item from the other slip is another line.
        pick(4, QStringLiteral("S2"), QStringLiteral("RT-DROPS"));
        QCOMPARE(rec.count(), 0);
        // Slip S2 issued 2 drops for 20, so the price is 10 here and not the 12.5 of slip S1. That
        // is why a duplicate is told by slip and code together.
        QCOMPARE((QStringList{cell(4, 0), cell(4, 1), cell(4, 3), cell(4, 10)}),
                 (QStringList{"S2", "RT-DROPS", "2", "10."}));
        // The row's own item picked again changes nothing.
        typeEnter(QStringLiteral("1.5"));
        QCOMPARE(cell(4, 6), QStringLiteral("15.000000000000"));
        // The row itself must not count as its own duplicate, and its quantity has to survive the
        // second pick.
        clickCell(4, frmReturn::CodeCol);
        ChooseLine(QStringLiteral("S2"), QStringLiteral("RT-DROPS"));
        testing::click(w->cmdEntry);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(cell(4, 4), QStringLiteral("1.5"));
        // Row 2 gives 2 x 12.5 = 25 and row 4 gives 1.5 x 10 = 15; together 40.
        QCOMPARE(w->lblPatInfo[6]->text(), QStringLiteral(" 40.00"));
    }

    void aCodeNoLongerIssuedSaysSoThenOpensTheList()
    {
        open();
        MessageRecorder rec;
        // Picked while it is still issued, so that the row holds a code whose issue can then be
        // revoked.
        pick(1, QStringLiteral("S2"), QStringLiteral("RT-GONE"));
        QCOMPARE(cell(1, 1), QStringLiteral("RT-GONE"));
        // Its issue revoked meanwhile: the Code cell's code is not issued any more.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, "
                             "transdate, userid, recordstatus) VALUES ('A-1', 'S2', '20', 'RT-GONE', 1, -10, "
                             "'2026-12-12 10:00', 'N01', 'D')"));
        clickCell(1, frmReturn::CodeCol);
        QStringList titles;
        // Prepared before the click: the message comes first, then the list opens and has to be
        // closed.
        CancelList(&titles);
        testing::click(w->cmdEntry);
        // The issue of 1 and the revocation of 1 cancel out, so the code in the cell no longer
        // counts as posted.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("That medicine was not posted to the patient.")});
        // The list of the row's slip; closed without a choice nothing changes.
        QCOMPARE(titles, QStringList{QStringLiteral("Medicines Issued on Charge Slip S2")});
        QCOMPARE(cell(1, 1), QStringLiteral("RT-GONE"));
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        QVERIFY(w->txtEntry->isVisible());
        // Takes out just the revocation, marked D, and leaves the issue as initTestCase() wrote
        // it.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE itemid = 'RT-GONE' AND recordstatus = 'D'"));
    }

    void suppliesArePickedAtCentralSupply()
    {
        open(QStringLiteral("A-1"), true);
        MessageRecorder rec;
        QStringList titles;
        clickCell(1, frmReturn::CodeCol);
        // The list is titled for supplies and offers slip S3, which was issued at location 21.
        ChooseLine(QStringLiteral("S3"), QStringLiteral("RT-GAUZE"), &titles);
        testing::click(w->cmdEntry);
        QCOMPARE(titles, QStringList{QStringLiteral("List of Issued Supplies")});
        // Ten issued for 120 give a price of 12, and 50 is the stock at central supply.
        QCOMPARE((QStringList{cell(1, 0), cell(1, 2), cell(1, 3), cell(1, 5), cell(1, 10)}),
                 (QStringList{"S3", "GAUZE PAD 4X4", "10", "50", "12."}));
        QCOMPARE(rec.count(), 0);
    }

    void aPendingRequestRefusesThePick()
    {
        // Set before open(), which reads it to choose between Post and Send and to show the Revoke
        // button.
        testing::SetParameter(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
        // Two requests that differ in their status: the blank one still waits at the pharmacy, the
        // R one has been revoked.
        Admin(QStringLiteral("INSERT INTO inventory.tbpharmacommunication (idnum, chargeslip, itemid, creditmemo, "
                             "qtyissued, qtyreturned, amount, recordstatus) VALUES "
                             "('A-1', 'S1', 'RT-OIL', '0000700', 2, 1, 80, ' '), "
                             "('A-1', 'S2', 'RT-DROPS', '0000701', 2, 1, 10, 'R')"));
        open();
        QCOMPARE(w->cmdPrintSave->text(), QStringLiteral("&Send"));
        QVERIFY(w->cmdRevoke->isVisible());
        MessageRecorder rec;
        // Same slip and same code as the waiting request, so the row is emptied again. Were it
        // accepted, one issue could be asked back twice.
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-OIL"));
        QCOMPARE(rec.texts(),
                 QStringList{QStringLiteral("Pending return request was detected for this item with the same chargeslip.")});
        for (int c = 0; c < frmReturn::EntryCols; ++c)
            QCOMPARE(cell(1, c), QString());
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        rec.clear();
        // A revoked request is no pending one.
        pick(1, QStringLiteral("S2"), QStringLiteral("RT-DROPS"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(cell(1, 1), QStringLiteral("RT-DROPS"));
        // Taken out by admission, so that later picks of these items are not refused.
        Admin(QStringLiteral("DELETE FROM inventory.tbpharmacommunication WHERE idnum = 'A-1'"));
    }

    // A look-up that cannot be made is shown and answers the safe way: a
    // pending request (the pick refused), no amount.
    void lookUpsThatFailAnswerSafely()
    {
        open();
        MessageRecorder rec;
        // The normal answers come first, no request and a price of 12.5, so the later ones can be
        // traced to the failure.
        QVERIFY(!w->HasPendingReturnRequest(QStringLiteral("A-1"), QStringLiteral("S1"), QStringLiteral("RT-OIL")));
        QCOMPARE(w->GetActualAmount(QStringLiteral("S1"), QStringLiteral("RT-DROPS")), QStringLiteral("12.5"));
        // A slip that never issued the item has no amount; the answer is 0 and no message.
        QCOMPARE(w->GetActualAmount(QStringLiteral("S9"), QStringLiteral("RT-DROPS")), QStringLiteral("0"));
        QCOMPARE(rec.count(), 0);
        // Renaming the table and the function makes the two queries fail on the server without
        // touching any data.
        Admin(QStringLiteral("ALTER TABLE inventory.tbpharmacommunication RENAME TO tbpharmacommunication_away"));
        Admin(QStringLiteral("ALTER FUNCTION inventory.pharma_getactualamount(text, text) RENAME TO pharma_getactualamount_away"));
        bool failed = false;
        // The flag tells a failed look-up from a real waiting request, since both return true.
        const bool pending = w->HasPendingReturnRequest(QStringLiteral("A-1"), QStringLiteral("S1"),
                                                        QStringLiteral("RT-OIL"), &failed);
        const QString amount = w->GetActualAmount(QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        // Renamed back before the checks, because a failing check would leave the test here and
        // the later tests without the table and the function.
        Admin(QStringLiteral("ALTER TABLE inventory.tbpharmacommunication_away RENAME TO tbpharmacommunication"));
        Admin(QStringLiteral("ALTER FUNCTION inventory.pharma_getactualamount_away(text, text) RENAME TO pharma_getactualamount"));
        QVERIFY(pending);
        QVERIFY(failed);
        QCOMPARE(amount, QStringLiteral("0"));
        // One message for each of the two failed look-ups.
        QCOMPARE(rec.count(), 2);
    }

    void whatCameBackCannotComeBackAgain()
    {
        // 2 of slip S1's 5 drops came back under a credit memo.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, "
                             "transdate, userid, creditmemonum) VALUES ('A-1', 'S1', '20', 'RT-DROPS', 2, -25, "
                             "'2026-12-13 08:00', 'N01', '0000650')"));
        open();
        MessageRecorder rec;
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        // Column 3 goes on showing what was issued; column 8 holds what can still come back, 5 - 2
        // = 3.
        QCOMPARE(cell(1, 3), QStringLiteral("5"));
        QCOMPARE(cell(1, 8), QStringLiteral("3"));
        // Four is less than the 5 issued but more than the 3 left, so it is the second figure that
        // sets the limit.
        typeEnter(QStringLiteral("4"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Quantity returned is greater than quantity issued.")});
        QCOMPARE(cell(1, 4), QString());
        typeEnter(QStringLiteral("3"));
        QCOMPARE(cell(1, 4), QStringLiteral("3"));
        // 3 times 12.5.
        QCOMPARE(cell(1, 6), QStringLiteral("37.500000000000"));
        // Leaves slip S1 with all 5 drops returnable for the tests that follow.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE creditmemonum = '0000650'"));
    }

    void theDemosPostedMedicineComesBack()
    {
        // An admission and a slip of the demo data, not of initTestCase(), so this also covers
        // lines that the demo's Post Charges wrote.
        open(QStringLiteral("2601"));
        MessageRecorder rec;
        pick(1, QStringLiteral("DEMO-CS05"), QStringLiteral("0012"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(cell(1, 0), QStringLiteral("DEMO-CS05"));
        QCOMPARE(cell(1, 3), QStringLiteral("3"));
        typeEnter(QStringLiteral("3"));
        QCOMPARE(cell(1, 4), QStringLiteral("3"));
        // 256.5 over 3 gives 85.5 apiece.
        QCOMPARE(cell(1, 6), QStringLiteral("256.500000000000"));
        // Slip, code and quantity are there, which makes the row one that Post would take.
        QVERIFY(w->CompleteRow(1));
    }

    // Characters the box does not take are dropped one by one while the rest stays. So 1.5.2
    // becomes 1.52, losing its second point, and 1/2 becomes 12, not a half.
    void quantityBoxTakesOnlyANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minus") << "-3" << "3";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("five characters at most") << "1234567" << "12345";
        QTest::newRow("one point") << "1.5.2" << "1.52";
        QTest::newRow("a fraction's bar") << "1/2" << "12";
    }
    void quantityBoxTakesOnlyANumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open();
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        w->txtEntry->selectAll();
        // No Enter follows, as this is about the filter of the box and not about the limit of the
        // quantity.
        testing::type(w->txtEntry, typed);
        QCOMPARE(w->txtEntry->text(), shown);
    }

    // Going up rounds first, a half to the even neighbour, and then adds 1: 2.5 becomes 2 and then
    // 3, while 3.5 becomes 4 and then 5. Going down subtracts 1 without rounding, so 2.5 gives
    // 1.5, and does nothing where the result would fall below 0, as with 0.5.
    void theSpinner_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        QTest::newRow("up from a half rounds to even") << "2.5" << true << "3";
        QTest::newRow("up from 3.5") << "3.5" << true << "5";
        QTest::newRow("down keeps the fraction") << "2.5" << false << "1.5";
        QTest::newRow("down from 0 stays") << "0" << false << "0";
        QTest::newRow("down from a half stays") << "0.5" << false << "0.5";
        QTest::newRow("up from empty") << "" << true << "1";
    }
    void theSpinner()
    {
        QFETCH(QString, typed);
        QFETCH(bool, up);
        QFETCH(QString, shown);
        open();
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        w->txtEntry->selectAll();
        testing::type(w->txtEntry, typed);
        // The same starting text goes to either button, so the rows can set the two directions
        // side by side.
        testing::click(up ? w->UpDown->UpButton() : w->UpDown->DownButton());
        QCOMPARE(w->txtEntry->text(), shown);
        // The spinner changes only the box.
        QCOMPARE(cell(1, 4), QString());
    }

    void enterOnTheLastRowStaysThere()
    {
        open();
        // The window's own move to the last row's quantity (below the shown rows).
        grid()->setCell(30, frmReturn::ReturnedCol);
        QVERIFY(w->txtEntry->isVisible());
        // 0 is accepted on a row without an item because it exceeds nothing.
        typeEnter(QStringLiteral("0"));
        QCOMPARE(cell(30, 4), QStringLiteral("0"));
        // There is no row 31, so the box goes back to the Code cell of the same row instead of
        // moving on.
        QCOMPARE(grid()->Row(), 30);
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        QVERIFY(w->txtEntry->isVisible());
        QVERIFY(w->cmdEntry->isVisible());
        // cellRect() counts from the viewport and the box from the frame around the grid, so the
        // rectangle is moved into the frame's coordinates before the two are compared. It proves
        // that the grid scrolled and the box followed.
        const QRect code = cellRect(30, frmReturn::CodeCol).translated(grid()->viewport()->mapTo(w->fraList, QPoint()));
        QVERIFY(code.contains(w->txtEntry->geometry().center()));
        // A quantity on a row without an item is refused unless it is 0.
        MessageRecorder rec;
        grid()->setCell(29, frmReturn::ReturnedCol);
        typeEnter(QStringLiteral("1"));
        // Nothing was issued on the empty row, so 1 is already more than the limit.
        QCOMPARE(rec.count(), 1);
        QCOMPARE(cell(29, 4), QString());
    }

    void theKeysMoveTheBox()
    {
        open();
        // Fills row 1, which leaves the box on the quantity as the starting point for the keys.
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        QCOMPARE(grid()->Col(), int(frmReturn::ReturnedCol));
        // End from the quantity: the next row's Code; End from Code: the quantity.
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(grid()->Col(), int(frmReturn::ReturnedCol));
        // Home back to Code; Up; Page Down a page of rows.
        QTest::keyClick(w->txtEntry, Qt::Key_Home);
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
        QTest::keyClick(w->txtEntry, Qt::Key_Up);
        QCOMPARE(grid()->Row(), 1);
        // Pressed again on the first row: the box stays instead of reaching the heading.
        QTest::keyClick(w->txtEntry, Qt::Key_Up);
        QCOMPARE(grid()->Row(), 1);
        QTest::keyClick(w->txtEntry, Qt::Key_PageDown);
        // How far a page goes depends on the height of the grid, so the check asks for more than a
        // single step.
        QVERIFY(grid()->Row() > 2);
        QVERIFY(w->txtEntry->isVisible());
        QTest::keyClick(w->txtEntry, Qt::Key_PageUp);
        QCOMPARE(grid()->Row(), 1);
        // Left and Right stay in the box.
        QTest::keyClick(w->txtEntry, Qt::Key_Right);
        QCOMPARE(grid()->Col(), int(frmReturn::CodeCol));
    }

    void deleteRowAndClose()
    {
        open();
        MessageRecorder rec;
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("2"));
        pick(2, QStringLiteral("S2"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("1"));
        // 2 x 12.5 = 25 from slip S1 and 1 x 10 from slip S2.
        QCOMPARE(w->lblPatInfo[6]->text(), QStringLiteral(" 35.00"));

        // Escape, then the close box: each asks, and No keeps the window.
        rec.answer(core::vbNo);
        QTest::keyClick(w->txtEntry, Qt::Key_Escape);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Are you sure to leave this window?")});
        QVERIFY(w->isVisible());
        // Escape works through the Close button, which keeps the focus after the No.
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->cmdClose));
        rec.clear();
        // Answers are used up in order: Yes to leaving, then No to the question about unsaved
        // entry, which comes because two rows are complete.
        rec.answer(core::vbYes);
        rec.answer(core::vbNo);
        testing::click(w->cmdClose);
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Are you sure to leave this window?"),
                                           QStringLiteral("You have unsaved entry.  Do you wish to exit?")}));
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QVERIFY(w->isVisible());
        rec.clear();

        // Delete Row works on the grid's current row, so row 1 is clicked first; that also
        // switches the button on.
        clickCell(1, frmReturn::DescriptionCol);
        QVERIFY(w->cmdClearRow->isEnabled());
        rec.answer(core::vbYes);
        testing::click(w->cmdClearRow);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Are you sure to delete the item?")});
        // The row is emptied and not closed up: row 2 keeps its place, and only its 10.00 is left
        // in the total.
        for (int c = 0; c < frmReturn::EntryCols; ++c)
            QCOMPARE(cell(1, c), QString());
        QCOMPARE(cell(2, 1), QStringLiteral("RT-DROPS"));
        QCOMPARE(w->lblPatInfo[6]->text(), QStringLiteral(" 10.00"));
        QVERIFY(!w->cmdClearRow->isEnabled());
        // Unlike the entry grid, mshflexReturnDrugs has no gap: the line of slip S2 is its row 1
        // now.
        QCOMPARE(w->mshflexReturnDrugs->TextMatrix(1, 0), QStringLiteral("S2"));
        // The blank row takes a new pick.
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-OIL"));
        // Without a quantity this row is not complete, so it does not bring up the question when
        // the window closes below.
        QCOMPARE(cell(1, 1), QStringLiteral("RT-OIL"));
        rec.clear();

        // The close box with no complete row left goes without the question.
        clickCell(2, frmReturn::DescriptionCol);
        rec.answer(core::vbYes);
        testing::click(w->cmdClearRow);
        rec.clear();
        // The window's own close box, not the Close button: that button would first ask about
        // leaving.
        w->close();
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
    }

    // ---- Post: the rows under one credit memo, in one transaction ----

    void postingMedicinesWritesEachRowUnderOneNumber()
    {
        // Before open(), so that the box shows 0000201.
        ResetReturns();
        open();
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000201"));
        enterTwoMedicines();
        MessageRecorder rec;
        // Both answers are laid ready before the click on Post: the validation dialog and then the
        // slip's viewer come up while that click is still running.
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QString());
        const auto slip = CatchSlip(w.get());
        testing::click(w->cmdPrintSave);
        // A posting that succeeds shows no message of its own.
        QCOMPARE(rec.texts(), QStringList());

        // Per row, in entry order: the stock-card line (stock back in, the amount a credit) ...
        QCOMPARE(Rows(QStringLiteral(
                     "SELECT creditmemonum, refnum, itemid, locationid, revenueid, trim_scale(quantity), "
                     "trim_scale(amount), userid, stationid, hospnum, roomid, remarks FROM inventory.tbinvstockcard "
                     "WHERE creditmemonum IS NOT NULL ORDER BY sequencenumber")),
                 (QStringList{"0000201|S1|RT-DROPS|20|PC|2|-25|N01|DRA|H001|NICU-1|<null>",
                              "0000201|S1|RT-OIL|20|PC|1|-80|N01|DRA|H001|NICU-1|<null>"}));
        // 40 + 2 drops and 7 + 1 oil. This test must be the first to post these items, because
        // ResetReturns() does not restore the stock.
        QCOMPARE(Rows(QStringLiteral("SELECT itemid, trim_scale(onhand) FROM inventory.tbinvstock "
                                     "WHERE itemid IN ('RT-DROPS', 'RT-OIL') ORDER BY itemid")),
                 (QStringList{"RT-DROPS|42", "RT-OIL|8"}));
        // ... its log-book row, marked with the station ...
        QCOMPARE(Rows(QStringLiteral("SELECT requestnum, revenueid, itemid, referencenum, recordstatus, stationid, "
                                     "trim_scale(quantity), trim_scale(amount) FROM station.tbnurselogbook "
                                     "WHERE idnum = 'A-1' ORDER BY logid")),
                 (QStringList{"0000201|PC|RT-DROPS|S1|X|DRA|-2|-25", "0000201|PC|RT-OIL|S1|X|DRA|-1|-80"}));
        // ... the return record, posted (its stock-card line came first) ...
        QCOMPARE(Rows(QStringLiteral("SELECT hospnum, revenueid, itemid, trim_scale(qtyissued), trim_scale(qtyreturned), "
                                     "trim_scale(amount), chargeslip, creditmemo, userid, stationid, "
                                     "coalesce(remarks, ''), recordstatus FROM inventory.tbpharmacommunication "
                                     "WHERE idnum = 'A-1' ORDER BY id")),
                 (QStringList{"H001|PC|RT-DROPS|5|2|25|S1|0000201|N01|DRA||P",
                              "H001|PC|RT-OIL|2|1|80|S1|0000201|N01|DRA||P"}));
        // ... and the bill adjustment, without a supervisor.
        QCOMPARE(Rows(QStringLiteral("SELECT revenueid, itemid, trim_scale(amount), supervisorid, trim_scale(quantity), "
                                     "requestnum, coalesce(remarks, '') FROM station.tbbilladjustinfo "
                                     "WHERE idnum = 'A-1' ORDER BY id")),
                 (QStringList{"PC|RT-DROPS|25||2|0000201|", "PC|RT-OIL|80||1|0000201|"}));
        // The Remarks/Reason column reaches no record.
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM inventory.tbpharmacommunication WHERE remarks LIKE '%NOT GIVEN%'")),
                 QStringLiteral("0"));
        // The counter holds the next number to give out, so it stands one past the memo just
        // posted.
        QCOMPARE(Scalar(QStringLiteral("SELECT creditmemo FROM inventory.tbinvcreditmemo")), QStringLiteral("0000202"));

        // The slip in the modal viewer, opened with its eleven values.
        QVERIFY(slip->shown);
        QCOMPARE(slip->caption, QStringLiteral("Reprint Credit Memo Slip"));
        // Patient, admission, room, hospital number and so on, down to the remark in last place,
        // which is empty because no reason was given.
        QCOMPARE(slip->values,
                 (QStringList{"DELA PAZ, BABY BOY LUNA", "A-1", "NICU-1", "H001", "INITIAL", "REYES, ANA CRUZ",
                              "N01", "0000201", "TEST HOSPITAL", "1 RIZAL AVENUE", ""}));
        QCOMPARE(slip->box, QStringLiteral(" 0000201"));
        // Its lines are the two rows, against the rows they stand for.
        const QStringList lines = slip->text.split(QLatin1Char('\n'));
        // The first line that contains the text, with runs of blanks reduced to one so that column
        // spacing does not matter. An empty result makes the comparison fail with the expected
        // line in view.
        const auto lineOf = [&lines](const QString &what) {
            for (const QString &l : lines)
                if (l.contains(what))
                    return l.simplified();
            return QString();
        };
        QVERIFY2(slip->text.contains(QStringLiteral("No. 0000201")), qPrintable(slip->text));
        // Slip, description, 5 issued, 2 returned and the amount. The slip shows 25.00 although
        // the stock card holds it as -25.
        QCOMPARE(lineOf(QStringLiteral("PARA DROPS")), QStringLiteral("S1 PARA DROPS 60ML 5 2 25.00"));
        QCOMPARE(lineOf(QStringLiteral("BABY'S OIL")), QStringLiteral("S1 BABY'S OIL 100ML 2 1 80.00"));
        // 25 and 80.
        QVERIFY2(lineOf(QStringLiteral("Total")).endsWith(QStringLiteral("105.00")), qPrintable(slip->text));

        // The window reloads for the next return (drawn for a look when asked for).
        if (const QString shot = qEnvironmentVariable("NURSE_KEEP_RETURN_SHOT"); !shot.isEmpty())
            w->grab().save(shot);
        // Reloaded with the number after the one just used, with empty rows and with Post off, so
        // a second click cannot post the same return again.
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000202"));
        QCOMPARE(cell(1, 0), QString());
        QCOMPARE(cell(2, 1), QString());
        QVERIFY(!w->cmdPrintSave->isEnabled());
        // Both flags are back to false; otherwise the next return in this window would start as if
        // it had been written already.
        QVERIFY(!w->PostingDone);
        QVERIFY(!w->RowsWritten);
    }

    // Supplies write their own codes; a shown number already on the stock
    // card gives way to the next free one, on the box, the rows and the slip.
    void suppliesTakeTheNextFreeNumber()
    {
        ResetReturns();
        open(QStringLiteral("A-1"), true);
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000201"));
        // Another station's return took 0000201 meanwhile.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, "
                             "transdate, userid, creditmemonum) VALUES ('A-2', 'S9', '21', 'RT-GAUZE', 1, -12, "
                             "'2026-12-13 08:00', 'N02', '0000201')"));
        // The window still shows 0000201 at this point; the taken number is noticed when posting.
        pick(1, QStringLiteral("S3"), QStringLiteral("RT-GAUZE"));
        typeEnter(QStringLiteral("3"));
        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QStringLiteral("UNUSED"));
        const auto slip = CatchSlip(w.get());
        testing::click(w->cmdPrintSave);
        QCOMPARE(rec.texts(), QStringList());
        // Supplies go to location 21 with the revenue code CC, where medicines have 20 and PC. The
        // reason given in the validation becomes the remark.
        QCOMPARE(Rows(QStringLiteral("SELECT creditmemonum, locationid, revenueid, trim_scale(quantity), remarks "
                                     "FROM inventory.tbinvstockcard WHERE idnum = 'A-1' AND creditmemonum IS NOT NULL")),
                 QStringList{"0000202|21|CC|3|UNUSED"});
        QCOMPARE(Rows(QStringLiteral("SELECT revenueid, stationid FROM station.tbnurselogbook WHERE idnum = 'A-1'")),
                 QStringList{"CC|DRA"});
        QCOMPARE(Rows(QStringLiteral("SELECT revenueid, creditmemo, remarks FROM inventory.tbpharmacommunication "
                                     "WHERE idnum = 'A-1'")),
                 QStringList{"CC|0000202|UNUSED"});
        QCOMPARE(Rows(QStringLiteral("SELECT revenueid, requestnum, remarks FROM station.tbbilladjustinfo WHERE idnum = 'A-1'")),
                 QStringList{"CC|0000202|UNUSED"});
        // The box was corrected before the slip was shown, so screen, slip and records agree on
        // 0000202.
        QCOMPARE(slip->box, QStringLiteral(" 0000202"));
        QCOMPARE(slip->values.value(7), QStringLiteral("0000202"));
        QCOMPARE(slip->values.value(10), QStringLiteral("UNUSED"));
        QVERIFY2(slip->text.contains(QStringLiteral("GAUZE PAD")), qPrintable(slip->text));
        // The counter has moved past both the number taken elsewhere and the one used here.
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000203"));
    }

    // A row begun without a quantity: Yes goes back to it with nothing
    // written; No posts the other rows without it.
    void aStartedRowWithoutItsQuantity()
    {
        ResetReturns();
        open();
        enterTwoMedicines();
        // Slip, code and price are filled in, the quantity is not; that is what Post asks about.
        pick(3, QStringLiteral("S2"), QStringLiteral("RT-DROPS"));
        QCOMPARE(cell(3, 4), QString());
        // Taken after the entry, to be compared once the posting was broken off.
        const QString footprint = PostingFootprint();
        const QString question = QStringLiteral("Row 3 can't be saved. Please enter the quantity to be returned. "
                                                "Do you want to enter the quantity now?");
        {
            MessageRecorder rec;
            rec.answer(core::vbYes);
            ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QString());
            testing::click(w->cmdPrintSave);
            QCOMPARE(rec.texts(), QStringList{question});
            QCOMPARE(rec.last().icon, int(core::vbCritical));
            QCOMPARE(rec.last().buttons, int(core::vbYesNo));
            QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
            // Yes leaves the database as it was, the number included, and the three rows stay in
            // the grid for completing.
            QCOMPARE(PostingFootprint(), footprint);
            QCOMPARE(cell(3, 1), QStringLiteral("RT-DROPS"));
            QCOMPARE(cell(1, 4), QStringLiteral("2"));
            QVERIFY(w->cmdPrintSave->isEnabled());
        }
        // A recorder of its own, as the one of the first round ended with its block and took its
        // messages along.
        MessageRecorder rec;
        rec.answer(core::vbNo);
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QString());
        const auto slip = CatchSlip(w.get());
        testing::click(w->cmdPrintSave);
        QCOMPARE(rec.texts(), QStringList{question});
        // Row 3 is not among them, and the memo number is still 0000201 because the broken-off
        // round did not use one up.
        QCOMPARE(Rows(QStringLiteral("SELECT refnum || ' ' || itemid FROM inventory.tbinvstockcard "
                                     "WHERE creditmemonum = '0000201' ORDER BY sequencenumber")),
                 (QStringList{"S1 RT-DROPS", "S1 RT-OIL"}));
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM inventory.tbpharmacommunication WHERE idnum = 'A-1'")),
                 QStringLiteral("2"));
        QCOMPARE(Scalar(QStringLiteral("SELECT creditmemo FROM inventory.tbinvcreditmemo")), QStringLiteral("0000202"));
        QVERIFY(slip->shown);
    }

    // With NoDirectReturnSupplies the rows go to the pharmacy as requests.
    void theRequestRoadSendsPendingRecordsOnly()
    {
        ResetReturns();
        // Before open(), where the window decides between Post and Send.
        testing::SetParameter(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
        open();
        QCOMPARE(w->cmdPrintSave->text(), QStringLiteral("&Send"));
        enterTwoMedicines();
        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QStringLiteral("FOR PHARMACY"));
        const auto slip = CatchSlip(w.get());
        testing::click(w->cmdPrintSave);
        QCOMPARE(rec.texts(), QStringList());
        // The status is blank, which marks a request still waiting; a direct return gets P here.
        QCOMPARE(Rows(QStringLiteral("SELECT itemid, trim_scale(qtyreturned), creditmemo, coalesce(recordstatus, ''), "
                                     "remarks FROM inventory.tbpharmacommunication WHERE idnum = 'A-1' ORDER BY id")),
                 (QStringList{"RT-DROPS|2|0000201||FOR PHARMACY", "RT-OIL|1|0000201||FOR PHARMACY"}));
        // No stock-card line, log-book row or bill adjustment is written on this road, so neither
        // stock nor bill changes by the sending itself.
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE creditmemonum IS NOT NULL")),
                 QStringLiteral("0"));
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'")), QStringLiteral("0"));
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'A-1'")),
                 QStringLiteral("0"));
        // A request uses up a memo number as well, though that number is not on the stock card.
        QCOMPARE(Scalar(QStringLiteral("SELECT creditmemo FROM inventory.tbinvcreditmemo")), QStringLiteral("0000202"));
        QVERIFY(!slip->shown);
        // No slip is due on this road; the catcher that is still waiting must leave the next
        // test's viewer alone.
        slip->expired = true;
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000202"));
        QCOMPARE(cell(1, 1), QString());
        // Those items now wait at the pharmacy: a new pick is refused.
        rec.clear();
        // The grid is empty after sending, so the refusal can only come from the request now on
        // record.
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-OIL"));
        QCOMPARE(rec.texts(),
                 QStringList{QStringLiteral("Pending return request was detected for this item with the same chargeslip.")});
    }

    void refusalsWriteNothing()
    {
        ResetReturns();
        open();
        enterTwoMedicines();
        // One footprint serves the three refusals; it is compared after the last of them.
        const QString footprint = PostingFootprint();
        {
            // The billing office closed the account.
            Admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-14 10:00' WHERE idnum = 'A-1'"));
            MessageRecorder rec;
            testing::click(w->cmdPrintSave);
            QCOMPARE(rec.count(), 1);
            QVERIFY(rec.last().text.startsWith(QStringLiteral("The patient's account has already been closed. ")));
            // Opened again, so that the next block is stopped by its own cause and not by the
            // closed account.
            Admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL WHERE idnum = 'A-1'"));
        }
        {
            // The validation cancelled twice, then No.
            MessageRecorder rec;
            // The helper queues its answers in rec: after the first cancelling the validation
            // comes up again, and the second ends the posting. Hence the same question twice.
            testing::cancelValidationTwiceThenGiveUp(rec);
            testing::click(w->cmdPrintSave);
            QCOMPARE(rec.texts(), (QStringList{kNotSaved, kNotSaved}));
            QCOMPARE(rec.last().icon, int(core::vbQuestion));
            QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        }
        {
            // The supervisor's code not given, then No.
            modSettings::IsAllowSupervisorCodeForCancellationOfCharges = true;
            MessageRecorder rec;
            rec.answer(core::vbNo);
            // The validation itself succeeds here, so what stops the posting is the supervisor's
            // dialog, closed by its second button.
            ValidateWithReason(QStringLiteral("N02"), QStringLiteral("bravo2"), QStringLiteral("WRONG ITEM"));
            testing::whenModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode *d) { testing::click(d->cmdOption[1]); });
            testing::click(w->cmdPrintSave);
            // A global setting, put back before the checks so that a failing one does not leave it
            // on for other tests.
            modSettings::IsAllowSupervisorCodeForCancellationOfCharges = false;
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                                             "Are you sure you want to save/continue this transaction(s)?")});
        }
        // After all three the rows, the number and the Post button are as they were, so the nurse
        // can try again without entering anything anew.
        QCOMPARE(PostingFootprint(), footprint);
        QCOMPARE(cell(1, 1), QStringLiteral("RT-DROPS"));
        QCOMPARE(cell(2, 1), QStringLiteral("RT-OIL"));
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000201"));
        QVERIFY(w->cmdPrintSave->isEnabled());
    }

    // N02 posts with a reason, N01 approves: the approver is recorded, the
    // nurse's name stays the slip's and the remark is "Allowed " and her reason.
    void aSupervisorApprovesTheReturn()
    {
        ResetReturns();
        // Brings up the supervisor's dialog after the validation.
        modSettings::IsAllowSupervisorCodeForCancellationOfCharges = true;
        open();
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("1"));
        MessageRecorder rec;
        // Two dialogs with two users: N02 validates and gives the reason, N01 approves.
        ValidateWithReason(QStringLiteral("N02"), QStringLiteral("bravo2"), QStringLiteral("WRONG ITEM"));
        ApproveAsSupervisor(QStringLiteral("N01"), QStringLiteral("alpha1"));
        const auto slip = CatchSlip(w.get());
        testing::click(w->cmdPrintSave);
        // Set back straight after the click, ahead of the checks that could end the test.
        modSettings::IsAllowSupervisorCodeForCancellationOfCharges = false;
        QCOMPARE(rec.texts(), QStringList());
        // The bill adjustment names the approver, N01; the return record and the stock card keep
        // N02, who posted.
        QCOMPARE(Rows(QStringLiteral("SELECT supervisorid, remarks FROM station.tbbilladjustinfo WHERE idnum = 'A-1'")),
                 QStringList{"N01|Allowed WRONG ITEM"});
        QCOMPARE(Rows(QStringLiteral("SELECT userid, remarks FROM inventory.tbpharmacommunication WHERE idnum = 'A-1'")),
                 QStringList{"N02|Allowed WRONG ITEM"});
        QCOMPARE(Rows(QStringLiteral("SELECT userid, remarks FROM inventory.tbinvstockcard WHERE creditmemonum = '0000201'")),
                 QStringList{"N02|Allowed WRONG ITEM"});
        // Positions 5 and 6 are the name and the number of the nurse, not of the approver.
        QCOMPARE(slip->values.value(5), QStringLiteral("SISON, RAFAEL DIZON"));
        QCOMPARE(slip->values.value(6), QStringLiteral("N02"));
        QCOMPARE(slip->values.value(10), QStringLiteral("Allowed WRONG ITEM"));
        QVERIFY2(slip->text.contains(QStringLiteral("Allowed WRONG ITEM")), qPrintable(slip->text));
    }

    // A fault in the second row's bill adjustment: nothing of the posting
    // stays anywhere, the rows wait as entered; without it all is written.
    void aFaultRollsThePostingBack()
    {
        ResetReturns();
        open();
        enterTwoMedicines();
        // Compared after the failed posting; it includes the memo counter, so a number used up by
        // the failure would show.
        const QString footprint = PostingFootprint();
        {
            // Raises for RT-OIL alone. Row 1 has gone through its steps by then and row 2 most of
            // its own, so the rollback has real records to undo.
            testing::ReplacedFunction failing(
                QStringLiteral("station.sp_nurse_append_tbbilladjustinfo(text, text, text, numeric, text, numeric, text, text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_append_tbbilladjustinfo(p_idnum text, "
                               "p_revenueid text, p_itemid text, p_amount numeric, p_supervisorid text, "
                               "p_quantity numeric, p_requestnum text, p_remarks text) RETURNS void LANGUAGE plpgsql "
                               "AS $$ BEGIN IF btrim(p_itemid) = 'RT-OIL' THEN "
                               "RAISE EXCEPTION 'bill adjustment refused'; END IF; END $$"));
            MessageRecorder rec;
            ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QString());
            testing::click(w->cmdPrintSave);
            QCOMPARE(rec.count(), 1);
            QVERIFY2(rec.last().text.startsWith(QStringLiteral("bill adjustment refused")), qPrintable(rec.last().text));
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        }
        QCOMPARE(PostingFootprint(), footprint);
        // The number was not used up, so the second attempt below posts under it again.
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000201"));
        QCOMPARE(cell(1, 1), QStringLiteral("RT-DROPS"));
        QCOMPARE(cell(1, 4), QStringLiteral("2"));
        QCOMPARE(cell(2, 1), QStringLiteral("RT-OIL"));
        QVERIFY(w->cmdPrintSave->isEnabled());
        // Cleared as well, so that the next click on Post starts from the beginning.
        QVERIFY(!w->EraseFirst);
        QVERIFY(!w->RowsWritten);

        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QString());
        const auto slip = CatchSlip(w.get());
        // The failing function was taken away at the end of the block, so the same rows now go
        // through without being entered again.
        testing::click(w->cmdPrintSave);
        QCOMPARE(rec.texts(), QStringList());
        // One distinct number over both rows.
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(DISTINCT requestnum, ',') FROM station.tbbilladjustinfo "
                                       "WHERE idnum = 'A-1'")),
                 QStringLiteral("0000201"));
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE creditmemonum = '0000201'")),
                 QStringLiteral("2"));
        QCOMPARE(slip->values.value(7), QStringLiteral("0000201"));
    }

    // Another station posts while this one validates, both showing 0000201:
    // it keeps 0000201, this posting waits for it and takes 0000202.
    void twoStationsPostAtOnce()
    {
        ResetReturns();
        open();
        enterTwoMedicines();
        MessageRecorder rec;
        const auto slip = CatchSlip(w.get());
        // pharma_takecreditmemo() gives the other station 0000201 inside its open transaction.
        // This posting needs the same counter, so it waits for the commit and then gets the next
        // number.
        const QString error = postWhileAnotherStationWrites([](core::Connection &c) {
            const QString number =
                c.Open(QStringLiteral("SELECT inventory.pharma_takecreditmemo() AS n")).text(QStringLiteral("n"));
            c.Execute(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, "
                                     "quantity, amount, transdate, userid, creditmemonum) VALUES ('A-2', 'S9', "
                                     "'20', 'RT-DROPS', 1, -12.5, localtimestamp, 'N02', ?)"),
                      {number});
        });
        QCOMPARE(error, QString());
        QCOMPARE(rec.texts(), QStringList());
        // In order of writing: the other station's line first, then both rows of this return
        // together under 0000202.
        QCOMPARE(Rows(QStringLiteral("SELECT creditmemonum, idnum, itemid FROM inventory.tbinvstockcard "
                                     "WHERE creditmemonum IS NOT NULL ORDER BY sequencenumber")),
                 (QStringList{"0000201|A-2|RT-DROPS", "0000202|A-1|RT-DROPS", "0000202|A-1|RT-OIL"}));
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(DISTINCT creditmemo, ',') FROM inventory.tbpharmacommunication "
                                       "WHERE idnum = 'A-1'")),
                 QStringLiteral("0000202"));
        QVERIFY(slip->shown);
        QCOMPARE(slip->caption, QStringLiteral("Reprint Credit Memo Slip"));
        QCOMPARE(slip->values.value(7), QStringLiteral("0000202"));
        // S9 is the other station's slip; its line must not turn up on this one.
        QVERIFY2(!slip->text.contains(QStringLiteral("S9")), qPrintable(slip->text));
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000203"));
    }

    // Another station returns 4 of slip S1's 5 drops while this one
    // validates its return of 2 of them: this posting waits for it, then is
    // refused with the quantity left, writes nothing and keeps its rows. A
    // revocation of the line waits on the same hold. Without it the drops
    // would come back 6 times out of 5, credited on the bill twice.
    void aLineReturnedElsewhereMeanwhileIsRefused()
    {
        ResetReturns();
        open();
        enterTwoMedicines();
        const QString footprint = PostingFootprint();
        MessageRecorder rec;
        const QString error = postWhileAnotherStationWrites([](core::Connection &c) {
            // Takes the same hold on the line as a posting does, for 4 drops, and keeps it until
            // the other station commits.
            c.Open(QStringLiteral("SELECT inventory.nurse_hold_returnable('A-1', 'S1', 'RT-DROPS', 4)"));
            c.Execute(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, "
                                     "quantity, amount, transdate, userid, creditmemonum) VALUES ('A-1', 'S1', "
                                     "'20', 'RT-DROPS', 4, -50, localtimestamp, 'N02', '0000900')"));
        });
        QCOMPARE(error, QString());
        // 5 issued less the 4 returned elsewhere leave 1, and this return wants 2. The check when
        // picking could not know that, so it is made again while posting.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Only 1 of item RT-DROPS of charge slip S1 can still be returned.")});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // The other station's line belongs to A-1 too, so it has to go before the footprints are
        // compared.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE creditmemonum = '0000900'"));
        QCOMPARE(PostingFootprint(), footprint);
        QCOMPARE(cell(1, 1), QStringLiteral("RT-DROPS"));
        QCOMPARE(cell(1, 4), QStringLiteral("2"));
        QCOMPARE(cell(2, 1), QStringLiteral("RT-OIL"));
        QVERIFY(w->cmdPrintSave->isEnabled());
        QVERIFY(!w->RowsWritten);
    }

    // A reason of 2 000 characters with an apostrophe stays whole in the
    // three remarks and on the slip.
    void aLongReasonStaysWhole()
    {
        ResetReturns();
        open();
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("1"));
        QString reason;
        // The sentence has 25 characters, so 80 rounds make exactly 2,000.
        while (reason.size() < 2000)
            reason += QStringLiteral("THE BABY'S ORDER CHANGED ");
        // The last character, a blank, is replaced by Z: a lost ending then shows, and trimming
        // cannot shorten the text.
        reason = reason.left(1999) + QLatin1Char('Z');
        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), reason);
        const auto slip = CatchSlip(w.get());
        testing::click(w->cmdPrintSave);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Scalar(QStringLiteral("SELECT remarks FROM station.tbbilladjustinfo WHERE idnum = 'A-1'")), reason);
        QCOMPARE(Scalar(QStringLiteral("SELECT remarks FROM inventory.tbpharmacommunication WHERE idnum = 'A-1'")), reason);
        QCOMPARE(Scalar(QStringLiteral("SELECT remarks FROM inventory.tbinvstockcard WHERE creditmemonum = '0000201'")),
                 reason);
        QCOMPARE(slip->values.value(10), reason);
        // The reason runs over many lines of the slip, so both sides are compared without white
        // space.
        QVERIFY2(Squeezed(slip->text).contains(Squeezed(reason)), qPrintable(slip->text));
    }

    // The slip fails to print: the return stays posted and the nurse is told.
    void aSlipThatCannotPrintLeavesThePosting()
    {
        ResetReturns();
        open();
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        typeEnter(QStringLiteral("1"));
        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QString());
        {
            // The slip's reading fails.
            testing::ReplacedFunction failing(
                QStringLiteral("inventory.nurse_creditmemo_slip_lines(text, text, text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION inventory.nurse_creditmemo_slip_lines(p_userid text, "
                               "p_creditmemo text, p_idnum text) RETURNS TABLE (chargeslip text, description text, "
                               "qtyissued numeric, qtyreturned numeric, amount numeric) LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'slip lines unreadable'; END $$"));
            // The replaced function is read for the slip after the posting, so the records are
            // written by the time it raises.
            testing::click(w->cmdPrintSave);
        }
        // A single message gives the memo number and the cause, so the nurse knows not to post
        // again.
        QCOMPARE(rec.count(), 1);
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("The return was posted under credit memo 0000201, but the "
                                                           "credit memo slip could not be printed: ")) &&
                         rec.last().text.contains(QStringLiteral("slip lines unreadable")),
                 qPrintable(rec.last().text));
        QCOMPARE(Scalar(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE creditmemonum = '0000201'")),
                 QStringLiteral("1"));
        // The window moves on to the next number with empty rows, as after a printed slip; the
        // same return cannot be posted twice.
        QCOMPARE(w->lblPatInfo[5]->text(), QStringLiteral(" 0000202"));
        QCOMPARE(cell(1, 1), QString());
    }

    // Every value of the bad-input sweep typed into each box of a picked
    // row, each with Enter, the Code cell last (its list closed): the row
    // stays the picked line, the quantity holds only what its box takes and
    // within what can come back, the remark whole in upper case.
    void badInputThroughTheRow_data() { testing::BadInputCases(); }
    void badInputThroughTheRow()
    {
        // Each value runs as a test of its own, against a freshly opened window and a freshly
        // picked row.
        QFETCH(QString, typed);
        open();
        pick(1, QStringLiteral("S1"), QStringLiteral("RT-DROPS"));
        MessageRecorder rec;
        // The list opens at the very end, when the Code cell gets its turn, and typing the long
        // values takes time; hence two minutes of waiting.
        CancelList(nullptr, 120000);
        testing::TypeIntoEveryCell(grid(), w->Editor(), 1, typed);
        // Messages of the window itself, such as a refused quantity, are expected here; an error
        // text straight from the server is not.
        const QStringList raw = testing::RawServerErrors(rec);
        QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
        QCOMPARE((QStringList{cell(1, 0), cell(1, 1), cell(1, 3)}), (QStringList{"S1", "RT-DROPS", "5"}));
        const QString quantity = cell(1, 4);
        // Five characters are what the box takes, and 5 is also the quantity that slip S1 issued.
        // An empty cell passes as well, since a value may have been refused.
        QVERIFY2(quantity.size() <= 5 && legacy::Val(quantity) <= 5, qPrintable(quantity));
        for (const QChar c : quantity)
            QVERIFY(c.isDigit() || c == QLatin1Char('.'));
        // Built by the same two rules as the remark in the grid: upper case, and no apostrophe.
        QString remark = typed.toUpper();
        remark.remove(QLatin1Char('\''));
        QCOMPARE(cell(1, 7), remark);
    }

    // Binary floating point gives 0.30000000000000004 for 3 times 0.1, so the product is compared
    // as decimal text. In the third row no digit may be rounded away: 1.5 x 12.333333333333 =
    // 18.4999999999995. Blank and a lone point count as 0, the latter being what a row shows
    // before its quantity.
    void amountsAreExact_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("product");
        QTest::newRow("5 at 12.5") << "5" << "12.5" << "62.5";
        QTest::newRow("a tenth") << "3" << "0.1" << "0.3";
        QTest::newRow("twelve decimals") << "1.5" << "12.333333333333" << "18.4999999999995";
        QTest::newRow("blank") << "" << "12.5" << "0";
        QTest::newRow("a point alone") << "." << "12.5" << "0";
    }
    void amountsAreExact()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, product);
        QCOMPARE(returns::DecimalProduct(a, b), product);
    }

    void totalsAreExact()
    {
        // 62.5 + 0.1 + 0.2 = 62.8; the point and the empty text add nothing, and the zeros at the
        // end are dropped.
        QCOMPARE(returns::DecimalSum({QStringLiteral("62.500000000000"), QStringLiteral("0.1"), QStringLiteral("."),
                                      QString(), QStringLiteral("0.2")}),
                 QStringLiteral("62.8"));
    }
};

// Defined in other source files of this program; each runs its own test class, so they share this
// main().
int RunPendingReturnTests(int argc, char **argv);
int RunPostedListTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Widgets need the application object, so it comes before any of the test classes.
    QApplication app(argc, argv);
    // Fixes the scale at 96 DPI, so that widths and positions do not depend on the screen the
    // tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The block ends this class, with its window and patient search, before the next one sets
        // up its own session.
        tst_Return returns;
        status = QTest::qExec(&returns, argc, argv);
    }
    // The results are joined bit by bit and later classes run even if an earlier one failed; the
    // program returns 0 only when all three did.
    status |= RunPendingReturnTests(argc, argv);
    return status | RunPostedListTests(argc, argv);
}

#include "tst_return.moc"
