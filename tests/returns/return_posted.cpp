// The posted list of an admission and the credit memo slip reprint: the
// return window's road, the empty and the filled list (captions, headings,
// widths), the four totals, the cell colours and the row's tooltip, the
// reprint rule of a click, and the reprint itself against the real stock
// card: the print lines rebuilt in one transaction (erased, described,
// signs), the slip's eleven values and its PDF, a fault that leaves the old
// lines, supply mode, the refusals and bad input.

#include "ReturnTestTools.h"
#include "components/clsDrug.h"
#include "components/Patient.h"
#include "core/ChartHandOver.h"
#include "core/modSettings.h"
#include "core/SessionUserInfo.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/ReportReadBack.h"
#include "reports/ReportView.h"
#include "returns/frmListPosted.h"
#include "returns/frmReturn.h"
#include "returns/Registrations.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using returntest::Admin;
using returntest::Rows;
using returntest::Scalar;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The argument types are part of how PostgreSQL identifies a function, so this text must keep
// matching the signature that FixedList() replaces; theTotals and aNegativeTotal hand both to
// ReplacedFunction.
const QString kListSignature = QStringLiteral("inventory.drug_listpostedbyadmission(text, boolean)");

// The posted list replaced by fixed rows: kind and amount text of each.
QString FixedList(const QList<QPair<QString, QString>> &rows)
{
    // Each entry becomes one parenthesised row of the VALUES list, numbered from 1 in the order
    // given, so grid row n shows entry n.
    QStringList values;
    int n = 0;
    for (const auto &row : rows) {
        ++n;
        // The first arg() puts n into every %1, so the first row reads R1, ITEM 1, I1, CS1 and TIP
        // 1; the second fills %2 and %3 in one pass. Kind and amount land between SQL quotes as
        // they stand, so callers give them without an apostrophe. The quantity is fixed at 1
        // because the totals under test come from the amounts.
        values << QStringLiteral("('12/16/2026 08:00 AM', 'R%1', 'N01', 'ITEM %1', 'I%1', '%2', '1', '%3', 'N01', '', '', "
                                 "'20', 'CS%1', 'TIP %1')")
                      .arg(n)
                      .arg(row.first, row.second);
    }
    // CREATE OR REPLACE cannot change a function's parameter names or result columns, so these
    // must stay as the database has them. The body ignores both parameters: whatever admission and
    // mode the window asks for, it gets the fixed rows.
    return QStringLiteral("CREATE OR REPLACE FUNCTION inventory.drug_listpostedbyadmission(p_idnum text, p_supplies boolean) "
                          "RETURNS TABLE (\"Trans. Date\" text, \"Ref. #\" text, \"Issued by\" text, \"Item Name\" text, "
                          "\"Item Code\" text, \"Transaction\" text, \"Quantity\" text, \"Amount\" text, \"Encoder\" text, "
                          "\"Generic Name\" text, \"Details\" text, \"Location\" text, \"Charge Slip\" text, "
                          "\"Remarks\" text) LANGUAGE sql AS $$ SELECT * FROM (VALUES %1) v $$")
        .arg(values.join(QStringLiteral(", ")));
}

// The credit memo slip as the modal viewer showed it.
struct Slip {
    // Set by a test that expects no slip once it has checked that, so that a catcher still waiting
    // does not take a later test's viewer.
    bool expired = false;
    // Stays false when no viewer came up, which is how the tests tell a refused reprint from a
    // printed one.
    bool shown = false;
    QString caption;
    QStringList values;
    QString text;
};

// Call this before the click on Reprint: the viewer is modal, so the click comes back only after
// the viewer has closed. The callback and the test share the Slip, which therefore stays alive
// even when the callback runs after the test has dropped its own pointer.
std::shared_ptr<Slip> CatchSlip()
{
    auto slip = std::make_shared<Slip>();
    testing::whenModal<frmReportMedicationsheet>(
        [slip](frmReportMedicationsheet *v) {
            if (slip->expired)
                return;
            slip->shown = true;
            slip->caption = v->windowTitle();
            // Held by a shared pointer of its own, so the report can still be read after the
            // viewer has closed.
            const std::shared_ptr<reports::Report> report = v->CRViewer1->reportSource();
            // Closed before the report is looked at, so that the waiting click goes on even when
            // there is no report to read.
            v->close();
            if (!report)
                return;
            slip->values = reporttest::valueTexts(*report);
            slip->text = reporttest::pageText(*report);
        },
        5000);
    return slip;
}

// This workstation's print lines of N01 for A-1, in their order.
QStringList PrintLines()
{
    // The id gives the order of writing, which the tests compare too. trim_scale drops trailing
    // zeros, so an amount of 37.50 reads 37.5 whatever scale the column keeps.
    return Rows(QStringLiteral("SELECT refnum, description, quantity, trim_scale(amount), chargeslip, qtyissued "
                               "FROM inventory.tbinvcmprint WHERE userid = 'N01' AND idnum = 'A-1' ORDER BY id"));
}

// The text read back from a PDF breaks lines and spaces columns by layout, so page checks compare
// without white space: "RP-S1 GENERIC DESC (BRAND) 0 3 -37.50" becomes
// "RP-S1GENERICDESC(BRAND)03-37.50".
QString Squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

} // namespace

// Session, items and stock are set up once, while the stock-card rows, remark and print lines are
// put back before each test. A test may therefore reprint or delete them freely, but a change to
// an item or its stock has to be undone by the test itself.
class tst_PostedList : public QObject {
    Q_OBJECT
    std::unique_ptr<frmListPosted> w;

    ui::FlexGrid *grid() const { return w->flexMSHList; }
    // Row 0 is the heading and the list starts at row 1, whereas the grid's model counts its rows
    // from 0; clickRow() converts between the two.
    QString cell(int r, int c) const { return grid()->TextMatrix(r, c); }

    // Mode and admission are set before show(), because the window loads its list while it opens.
    // Anything that must act on that loading, such as a MessageRecorder or a replaced function,
    // has to exist before this call.
    void open(const QString &idNum = QStringLiteral("A-1"), bool supplies = false)
    {
        w = std::make_unique<frmListPosted>();
        w->setisCSRMode(supplies);
        w->IdNum = idNum;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // Both columns have to match, and the first match wins: CM9 has three returned rows, and its
    // first is enough to choose the memo. Returns -1 when there is none, which clickRow() refuses.
    int rowOf(const QString &ref, const QString &kind) const
    {
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (cell(r, frmListPosted::RefCol) == ref && cell(r, frmListPosted::KindCol) == kind)
                return r;
        }
        return -1;
    }

    void clickRow(int r)
    {
        // Catches the -1 of rowOf() and the heading row. The check leaves this helper alone, so
        // the calling test runs on with its failure already recorded.
        QVERIFY(r > 0);
        // Scrolled first, since a row outside the viewport has no place there that a mouse click
        // could hit.
        grid()->scrollTo(grid()->model()->index(r - 1, 1));
        // Grid row r is model row r - 1: row 3 of the grid is index 2 of the model.
        const QRect rect = grid()->visualRect(grid()->model()->index(r - 1, 1));
        testing::click(grid()->viewport(), rect.center());
        // Proves that the click landed on the intended row before the test relies on it.
        QCOMPARE(grid()->Row(), r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        returntest::SetUpReturnsSession();
        modSettings::HospitalName = QStringLiteral("TEST HOSPITAL");
        modSettings::HospitalAddress = QStringLiteral("1 RIZAL AVENUE");
        // A generic medicine, an injectable of class "I", an item no longer
        // stocked at the pharmacy and a supply; their issues and the returns
        // of credit memos CM9 (medicines) and CMS1 (a supply).
        Admin(QStringLiteral("INSERT INTO inventory.tbinvclassification (classificationid, description) "
                             "VALUES ('I', 'INJECTABLE') ON CONFLICT DO NOTHING"));
        // The two naming rules are covered by these items: RP-GEN has a generic name and prints as
        // "GENERIC DESC (BRAND)", while RP-INJ has none and prints description, details and its
        // classification, "AMPICILLIN 250MG VIAL (INJECTABLE)".
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, genericname, isdrug, recordstatus, "
            "classificationid) VALUES ('RP-GEN', 'BRAND', 'DESC', 'GENERIC', true, 'A', NULL), "
            "('RP-INJ', 'AMPICILLIN', '250MG VIAL', '', true, 'A', 'I'), ('RP-GONE', 'OLD SYRUP', '', '', true, 'A', NULL), "
            "('RP-PAD', 'GAUZE PAD', '4X4', '', false, 'A', NULL) ON CONFLICT DO NOTHING"));
        // RP-GONE gets no stock row on purpose; that is what makes the reprint leave it off
        // although CM9 returned it.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) "
                             "VALUES ('20', 'RP-GEN', 10, 12.5, 9), ('20', 'RP-INJ', 10, 12.5, 9), "
                             "('21', 'RP-PAD', 10, 12, 8) ON CONFLICT DO NOTHING"));
    }

    void init()
    {
        // Removes what the last test left, then the rows go in afresh, so no test depends on the
        // one before it.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE refnum = 'RP-S1' OR creditmemonum IN ('CM9', 'CMS1')"));
        Admin(QStringLiteral("DELETE FROM inventory.tbinvcmprint"));
        Admin(QStringLiteral("DELETE FROM station.tbbilladjustinfo WHERE requestnum IN ('CM9', 'CMS1')"));
        // RP-GEN's return carries a negative quantity and amount, the other returns positive ones,
        // to exercise the signs: -3 becomes 3 on the print line while -37.5 keeps its sign, and 2
        // with 25 stay as they are.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, amount, "
            "transdate, userid, creditmemonum) VALUES "
            "('A-1', 'H001', 'RP-S1', '20', 'RP-GEN', 'PH', -5, 62.5, '2026-12-12 08:00', 'N01', NULL), "
            "('A-1', 'H001', 'RP-S1', '20', 'RP-INJ', 'PH', -4, 50, '2026-12-12 08:00', 'N01', NULL), "
            "('A-1', 'H001', 'RP-S1', '20', 'RP-GEN', 'PC', -3, -37.5, '2026-12-13 08:00', 'N01', 'CM9'), "
            "('A-1', 'H001', 'RP-S1', '20', 'RP-GONE', 'PC', 1, 10, '2026-12-13 08:00', 'N01', 'CM9'), "
            "('A-1', 'H001', 'RP-S1', '20', 'RP-INJ', 'PC', 2, 25, '2026-12-13 08:00', 'N01', 'CM9'), "
            "('A-1', 'H001', 'RP-S1', '21', 'RP-PAD', 'CC', 1, 12, '2026-12-13 09:00', 'N01', 'CMS1')"));
        // The doubled apostrophe is SQL quoting for a single one. With the percent sign it shows
        // that the remark reaches the slip unchanged by quoting or by placeholder formatting.
        Admin(QStringLiteral("INSERT INTO station.tbbilladjustinfo (idnum, revenueid, itemid, amount, requestnum, remarks) "
                             "VALUES ('A-1', 'PC', 'RP-GEN', 37.5, 'CM9', 'BABY''S 100% NOT USED')"));
    }

    void cleanup()
    {
        // The test of the return window's road never opens w, so there may be nothing to take
        // down.
        if (w) {
            w->hide();
            w.reset();
        }
    }

    // The return window's button hands over its kind and admission.
    void theReturnWindowsRoadOpensTheList_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QString>("caption");
        QTest::newRow("medicines") << false << "List of Posted Medicines";
        QTest::newRow("supplies") << true << "List of Posted Supplies";
    }
    void theReturnWindowsRoadOpensTheList()
    {
        QFETCH(bool, supplies);
        QFETCH(QString, caption);
        frmReturn entry;
        entry.setisCSRMode(supplies);
        entry.PatientID = QStringLiteral("A-1");
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        // Filled by the callback while the list is open and checked after the click has returned,
        // when the list itself may be gone.
        QString title;
        QString frame;
        QString admission;
        bool modal = false;
        // Capturing by reference works because the list is modal: the callback has ended before
        // these locals go out of scope.
        testing::whenModal<frmListPosted>([&](frmListPosted *list) {
            title = list->windowTitle();
            frame = list->fraList->title();
            admission = list->lblPatInfo[7]->text();
            modal = list->isModal();
            // Escape closes the list; without it the click on cmdPosted would not return.
            QTest::keyClick(list->flexMSHList, Qt::Key_Escape);
        });
        MessageRecorder rec;
        testing::click(entry.cmdPosted);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(title, caption);
        QCOMPARE(frame, caption);
        QCOMPARE(admission, QStringLiteral(" A-1"));
        QVERIFY(modal);
        entry.hide();
    }

    void theListOfAnAdmission()
    {
        open();
        // The number sits in the search box although the box and its button are hidden in this
        // use. The leading blank belongs to the shown text, here as in the patient labels.
        QCOMPARE(w->txtFind->text(), QStringLiteral(" A-1"));
        QVERIFY(!w->txtFind->isVisible());
        QVERIFY(!w->cmdFind->isVisible());
        QCOMPARE(w->lblPatInfo[0]->text(), QStringLiteral(" H001"));
        QVERIFY(w->lblPatInfo[4]->text().contains(QStringLiteral(" - ")));
        QCOMPARE(grid()->Cols(), 14);
        QCOMPARE(cell(0, 7).toLower(), QStringLiteral("amount"));
        // The first returned row of CM9 is RP-GEN's, stored as -37.5; the list shows it as 37.50,
        // without the sign.
        const int back = rowOf(QStringLiteral("CM9"), QStringLiteral("Returned"));
        QVERIFY(back > 0);
        QCOMPARE(cell(back, 13), QStringLiteral("Credit memo CM9, returned from charge slip RP-S1"));
        QCOMPARE(cell(back, 7), QStringLiteral("37.50"));
        // Nothing has been clicked yet, and it is a click on a returned row that switches Reprint
        // on.
        QVERIFY(!w->cmdPrint->isEnabled());
        QCOMPARE(w->cmdPrint->toolTip(), QStringLiteral("Print Charge Slip/Credit Memo"));
        QCOMPARE(w->cmdClose->toolTip(), QStringLiteral("Close this Window"));
        // The current cell is marked and unmarked as it moves.
        QCOMPARE(grid()->CellBackColor(1, 0), grid()->palette().color(QPalette::ToolTipBase));
        // The click moves the current cell away from row 1, column 0, which must then go back to
        // the ordinary background.
        clickRow(back);
        QCOMPARE(grid()->CellBackColor(1, 0), grid()->palette().color(QPalette::Base));
        // The row's tooltip under the mouse.
        const QRect rect = grid()->visualRect(grid()->model()->index(back - 1, 2));
        QTest::mouseMove(grid()->viewport(), rect.center());
        // The tooltip is set when the grid handles the mouse move, so the check waits for it
        // instead of reading it at once.
        QTRY_COMPARE(grid()->toolTip(), cell(back, 13));
    }

    void theTotals()
    {
        // In place before open(), since the window reads the list as it opens. The fixed rows
        // carry odd spellings and an amount that is no number.
        testing::ReplacedFunction fixed(kListSignature,
                                        FixedList({{"ISSUED", "1,250.50"}, {" issued ", "100"}, {"Returned", "50"},
                                                   {"ADJUSTED", "20"}, {"RETURNED", "abc"}}));
        open();
        // 1,250.50 and 100 make 1,350.50: the kind " issued " counts despite its blanks and small
        // letters, and the comma in the amount is read as a thousands mark.
        QCOMPARE(w->lblTotalPosted->text(), QStringLiteral("1,350.50"));
        // The row "RETURNED" with the amount abc adds nothing to the 50 of the exact "Returned"
        // row.
        QCOMPARE(w->lblTotalReturn->text(), QStringLiteral("50.00"));
        QCOMPARE(w->lblAdjusted->text(), QStringLiteral("20.00"));
        // Posted less returned less adjusted: 1,350.50 - 50 - 20 = 1,280.50.
        QCOMPARE(w->lblTotal->text(), QStringLiteral("1,280.50"));
        // Only the exact "Returned" can be reprinted.
        clickRow(3);
        QVERIFY(w->cmdPrint->isEnabled());
        clickRow(5);
        QVERIFY(!w->cmdPrint->isEnabled());
        // Back to the returned row, so that the command is on when the keyboard then moves to row
        // 4, an adjustment.
        clickRow(3);
        QVERIFY(w->cmdPrint->isEnabled());
        // The keyboard moves the cell without switching the command; Reprint then prints nothing.
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(grid()->Row(), 4);
        QVERIFY(w->cmdPrint->isEnabled());
        const auto slip = CatchSlip();
        testing::click(w->cmdPrint);
        // Lets a viewer that would open late appear, so that the next check means something.
        QTest::qWait(50);
        QVERIFY(!slip->shown);
        // The catcher waits up to five seconds, longer than this test lasts; expired keeps it from
        // closing the next test's viewer.
        slip->expired = true;
        QVERIFY(w->cmdPrint->isEnabled());
        // init() emptied the print table, so an empty result shows that the click wrote no line at
        // all.
        QCOMPARE(PrintLines(), QStringList());
    }

    // More returned than issued is not held at zero: 10 - 12.5 shows as -2.50.
    void aNegativeTotal()
    {
        testing::ReplacedFunction fixed(kListSignature, FixedList({{"ISSUED", "10"}, {"Returned", "12.5"}}));
        open();
        QCOMPARE(w->lblTotal->text(), QStringLiteral("-2.50"));
    }

    void anUnknownAdmission()
    {
        // Made before open(), because the message comes up while the window is loading.
        MessageRecorder rec;
        open(QStringLiteral("NOPE"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Patient number not found.")});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(grid()->Cols(), 14);
        // The heading and one blank row: the grid stays a usable table although no patient was
        // found.
        QCOMPARE(grid()->Rows(), 2);
        // Empty without even the leading blank, so no label was filled for the unknown number.
        QCOMPARE(w->lblPatInfo[7]->text(), QString());
    }

    void anAdmissionWithoutPostedItems_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QStringList>("headings");
        // An empty list has headings of its own. Column 7 reads Encoder here, while a filled list
        // has the amount there, and the trailing blanks are part of the compared text.
        QTest::newRow("medicines") << false
                                   << QStringList{"Trans. Date ", "Ref. # ", "Issued by ", "Drug Name ", "Drug Code ",
                                                  "Transaction ", "Quantity ", "Encoder"};
        QTest::newRow("supplies") << true
                                  << QStringList{"Trans. Date ", "Ref. # ", "Issued by ", "Supply Name ", "Item Code ",
                                                 "Transaction ", "Quantity ", "Encoder"};
    }
    void anAdmissionWithoutPostedItems()
    {
        QFETCH(bool, supplies);
        QFETCH(QStringList, headings);
        // Takes away whatever A-2 may have on the stock card, so the list is empty in both modes.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = 'A-2'"));
        MessageRecorder rec;
        open(QStringLiteral("A-2"), supplies);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(w->lblPatInfo[7]->text(), QStringLiteral(" A-2"));
        QCOMPARE(grid()->Cols(), 14);
        QCOMPARE(grid()->Rows(), 2);
        for (int c = 0; c < 8; ++c)
            QCOMPARE(cell(0, c), headings.at(c));
        // A width of 0 must be exactly 0, which hides the last two columns. The others may fall
        // short by less than 15 units or exceed by less than 100, so 1156 accepts 1142 to 1255.
        const int widths[14] = {1156, 1056, 2768, 2768, 956, 1056, 956, 956, 956, 2768, 2768, 956, 0, 0};
        // Widths are kept in whole pixels, and a heading that needs more gets it.
        for (int c = 0; c < 14; ++c) {
            const int width = grid()->ColWidth(c);
            QVERIFY2(widths[c] == 0 ? width == 0 : width > widths[c] - 15 && width < widths[c] + 100,
                     qPrintable(QString::number(c) + QLatin1Char(' ') + QString::number(width)));
        }
        // Without rows the totals stay blank instead of showing 0.00.
        for (QLabel *total : {w->lblTotalPosted, w->lblTotalReturn, w->lblAdjusted, w->lblTotal})
            QCOMPARE(total->text(), QString());
        QVERIFY(!w->cmdPrint->isEnabled());
    }

    // CM9: a generic item, one no longer stocked (left off), an injectable.
    void reprintingACreditMemo()
    {
        // A line of an earlier print under the same user and memo. It has to be gone afterwards,
        // or the slip would list it beside the rebuilt ones.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvcmprint (userid, refnum, idnum, description, quantity, amount) "
                             "VALUES ('N01', 'CM9', 'A-1', 'OLD LINE', 1, 1)"));
        open();
        // One row of the memo is enough: the reprint gathers the lines of CM9 by its number, not
        // just the clicked one.
        clickRow(rowOf(QStringLiteral("CM9"), QStringLiteral("Returned")));
        QVERIFY(w->cmdPrint->isEnabled());
        MessageRecorder rec;
        const auto slip = CatchSlip();
        testing::click(w->cmdPrint);
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(slip->shown);
        // Two lines from three returns, as RP-GONE has no stock row. Quantity loses its sign,
        // amount keeps it, and the quantity issued is 0 because a reprint does not carry it.
        QCOMPARE(PrintLines(), (QStringList{"CM9|GENERIC DESC (BRAND)|3|-37.5|RP-S1|0",
                                            "CM9|AMPICILLIN 250MG VIAL (INJECTABLE)|2|25|RP-S1|0"}));
        QCOMPARE(slip->caption, QStringLiteral("Reprint Credit Memo Slip"));
        // Positions 0 to 10: among them 1 is the admission, 3 the hospital number, 6 the user, 7
        // the memo, 8 the hospital and 10 the remark.
        QCOMPARE(slip->values.size(), 11);
        QCOMPARE(slip->values.value(1), QStringLiteral("A-1"));
        QCOMPARE(slip->values.value(3), QStringLiteral("H001"));
        QCOMPARE(slip->values.value(6), QStringLiteral("N01"));
        QCOMPARE(slip->values.value(7), QStringLiteral("CM9"));
        QCOMPARE(slip->values.value(8), QStringLiteral("TEST HOSPITAL"));
        QCOMPARE(slip->values.value(10), QStringLiteral("BABY'S 100% NOT USED"));
        QVERIFY(!slip->values.value(5).isEmpty());
        const QString page = Squeezed(slip->text);
        // Slip number, description, issued 0, returned 3 and the amount, run together by
        // Squeezed().
        QVERIFY2(page.contains(QStringLiteral("RP-S1GENERICDESC(BRAND)03-37.50")), qPrintable(slip->text));
        // The description wraps, so its last word comes after the figures of the row's first line:
        // 0, 2 and 25.00, then "(INJECTABLE)".
        QVERIFY2(page.contains(QStringLiteral("RP-S1AMPICILLIN250MGVIAL0225.00(INJECTABLE)")), qPrintable(slip->text));
        QVERIFY(!page.contains(QStringLiteral("OLDLINE")));
        QVERIFY(!page.contains(QStringLiteral("OLDSYRUP")));
        QVERIFY2(page.contains(QStringLiteral("BABY'S100%NOTUSED")), qPrintable(slip->text));
        QVERIFY(w->cmdPrint->isEnabled());
    }

    // The remark comes from the bill adjustment of the memo. Without that row the slip still
    // opens, with an empty last value.
    void aCreditMemoWithoutRemarksPrintsNone()
    {
        Admin(QStringLiteral("DELETE FROM station.tbbilladjustinfo WHERE requestnum = 'CM9'"));
        open();
        clickRow(rowOf(QStringLiteral("CM9"), QStringLiteral("Returned")));
        const auto slip = CatchSlip();
        testing::click(w->cmdPrint);
        QVERIFY(slip->shown);
        QCOMPARE(slip->values.value(10), QString());
    }

    void aFaultLeavesThePrintLinesAsTheyWere()
    {
        Admin(QStringLiteral("INSERT INTO inventory.tbinvcmprint (userid, refnum, idnum, description, quantity, amount) "
                             "VALUES ('N01', 'CM9', 'A-1', 'OLD LINE', 1, 1)"));
        // One old line. The reprint erases it first, so finding it again afterwards proves that
        // the erasing was rolled back too.
        const QStringList before = PrintLines();
        open();
        clickRow(rowOf(QStringLiteral("CM9"), QStringLiteral("Returned")));
        MessageRecorder rec;
        const auto slip = CatchSlip();
        {
            // Writes the line as usual unless the description holds INJECTABLE. CM9's first line
            // therefore goes in and its second raises, which leaves both an erased and an inserted
            // line for the rollback to undo.
            testing::ReplacedFunction failing(
                QStringLiteral("inventory.pharma_appendcm(code, code, character varying, double precision, numeric, "
                               "code, integer, code)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION inventory.pharma_appendcm(p_struserid code, p_strrefnum code, "
                               "p_strdescription varchar, p_intquantity double precision, p_monquantity numeric, "
                               "p_strchargeslip code, p_intqtyissued integer, p_stridnum code) RETURNS void "
                               "LANGUAGE plpgsql AS $$ BEGIN IF strpos(p_strdescription COLLATE \"C\", 'INJECTABLE') > 0 THEN "
                               "RAISE EXCEPTION 'print line refused'; END IF; "
                               "INSERT INTO inventory.tbinvcmprint (userid, refnum, description, quantity, amount, "
                               "chargeslip, qtyissued, idnum) VALUES (p_struserid, p_strrefnum, p_strdescription, "
                               "p_intquantity, p_monquantity, p_strchargeslip, p_intqtyissued, p_stridnum); END $$"));
            // Clicked inside the block, while the failing function is in place; afterwards the
            // database has its own function again.
            testing::click(w->cmdPrint);
        }
        QCOMPARE(rec.count(), 1);
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("print line refused")), qPrintable(rec.last().text));
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(PrintLines(), before);
        QTest::qWait(50);
        QVERIFY(!slip->shown);
        slip->expired = true;
        QVERIFY(w->cmdPrint->isEnabled());
    }

    void suppliesAreLookedUpAtCentralSupply()
    {
        open(QStringLiteral("A-1"), true);
        // CM9 holds medicines, so the supply list must not show it.
        QCOMPARE(rowOf(QStringLiteral("CM9"), QStringLiteral("Returned")), -1);
        clickRow(rowOf(QStringLiteral("CMS1"), QStringLiteral("Returned")));
        const auto slip = CatchSlip();
        testing::click(w->cmdPrint);
        QVERIFY(slip->shown);
        // Found although GAUZE PAD is stocked at location 21 alone, which shows that supply mode
        // looks there and not at the pharmacy's 20.
        QCOMPARE(PrintLines(), QStringList{"CMS1|GAUZE PAD 4X4|1|12|RP-S1|0"});
    }

    void aLongDescriptionIsCutTo90()
    {
        // 7 characters and 20 times 5 make 107, well over the 90 that are kept.
        const QString longName = QStringLiteral("GENERIC") + QStringLiteral(" WORD").repeated(20);
        Admin(QStringLiteral("UPDATE inventory.tbinvmaster SET genericname = ? WHERE itemid = 'RP-GEN'"), {longName});
        open();
        clickRow(rowOf(QStringLiteral("CM9"), QStringLiteral("Returned")));
        const auto slip = CatchSlip();
        testing::click(w->cmdPrint);
        // Put back before the checks: init() does not restore items, and a failing check would
        // otherwise leave the long name to the tests that follow.
        Admin(QStringLiteral("UPDATE inventory.tbinvmaster SET genericname = 'GENERIC' WHERE itemid = 'RP-GEN'"));
        QVERIFY(slip->shown);
        // The fields are joined by bars, and field 1 is the description.
        const QString stored = PrintLines().value(0).section(QLatin1Char('|'), 1, 1);
        // The 90 characters are GENERIC, sixteen times " WORD" and " WO": 7 + 80 + 3. On the page
        // three of the words stand on the first line, thirteen follow, and the cut WO runs into
        // the next row's RP-S1.
        QCOMPARE(stored, longName.left(90));
        // Read back as the slip wraps it: the row's first line, then the rest cut at 90.
        QVERIFY2(Squeezed(slip->text).contains(QStringLiteral("GENERICWORDWORDWORD03-37.50") +
                                               QStringLiteral("WORD").repeated(13) + QStringLiteral("WORP-S1AMPICILLIN")),
                 qPrintable(slip->text));
    }
};

// Called by main() in tst_return.cpp, which has created the QApplication that the windows need.
// The result is 0 when every test passed.
int RunPostedListTests(int argc, char **argv)
{
    tst_PostedList tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "return_posted.moc"
