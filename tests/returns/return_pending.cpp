// The pending return requests of an admission: the return window's road
// with its eight values, the list as the procedure gives it (headings,
// widths, newest first, a waiting row black and the others red), and the
// revoke after the validation in cancellation mode: exactly one record and
// its station-log row in one transaction, guarded against a request the
// pharmacy took up meanwhile, a fault that leaves the request waiting, the
// refusals and a long reason kept whole.

#include "ReturnTestTools.h"
#include "components/clsDrug.h"
#include "components/Patient.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "returns/frmPendingReturnedItems.h"
#include "returns/frmReturn.h"
#include "returns/Registrations.h"
#include "returns/returndata.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using returntest::Admin;
using returntest::Rows;
using returntest::Scalar;
using returntest::ValidateWithReason;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Expected in two places: for a row the list already shows as taken or revoked, and for a row
// still shown as PENDING that the database no longer holds as waiting. The comparison is exact, so
// a change of wording in the window breaks both tests.
const QString kNotPending = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");

// The requests of A-1 and P-12345: CS001's ITM1 under CM9 waits (the newest),
// CS002's ITM2 was taken up by the pharmacy, CS003's ITM1 revoked before.
void ResetRequests()
{
    // Both admissions are emptied whole, not just the four rows below, because
    // revokingAPendingRequest adds further rows under A-1 that would otherwise appear in the next
    // test's list.
    Admin(QStringLiteral("DELETE FROM inventory.tbpharmacommunication WHERE idnum IN ('A-1', '12345')"));
    // Log rows are found by this remark prefix alone, here and in RevokeLogs. One left behind
    // would break the tests that expect an empty log and could be the row Scalar reads in
    // aReasonIsLoggedWhole.
    Admin(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks LIKE 'REVOKED POST RETURN REQUEST:%'"));
    // Inserted oldest first, so a newest-first list can't simply be insertion order. CS001 waits
    // with a blank status and CS009 with NULL, which covers both stored forms of a pending
    // request.
    Admin(QStringLiteral(
        "INSERT INTO inventory.tbpharmacommunication (idnum, hospnum, chargeslip, itemid, revenueid, creditmemo, "
        "qtyissued, qtyreturned, amount, recordstatus, transdate, userid, stationid) VALUES "
        "('A-1', 'H001', 'CS003', 'ITM1', 'PC', 'CM7', 4, 1, 12.5, 'R', '2026-12-14 09:00', 'N01', 'DRA'), "
        "('A-1', 'H001', 'CS002', 'ITM2', 'PC', 'CM8', 2, 2, 1250.5, 'T', '2026-12-15 10:30', 'N01', 'DRA'), "
        "('A-1', 'H001', 'CS001', 'ITM1', 'PC', 'CM9', 5, 3, 37.5, '', '2026-12-16 14:05', 'N01', 'DRA'), "
        "('12345', 'H9', 'CS009', 'ITM1', 'PC', 'CM10', 1, 1, 12.5, NULL, '2026-12-16 15:00', 'N01', 'DRA')"));
}

QString RequestStatus(const QString &slip)
{
    return Scalar(QStringLiteral("SELECT coalesce(recordstatus, '<null>') FROM inventory.tbpharmacommunication "
                                 "WHERE idnum = 'A-1' AND chargeslip = ?"),
                  {slip});
}

// An empty list means that no revoke was logged. The log id gives the order of writing, and the
// whole list is compared, so a second log row for one revoke would fail the test.
QStringList RevokeLogs()
{
    return Rows(QStringLiteral("SELECT idnum, remarks, userid, stationid FROM station.tbstationlogs "
                               "WHERE remarks LIKE 'REVOKED POST RETURN REQUEST:%' ORDER BY logid"));
}

} // namespace

class tst_PendingReturns : public QObject {
    Q_OBJECT
    std::unique_ptr<frmPendingReturnedItems> w;

    ui::FlexGrid *grid() const { return w->grdPending; }
    QString cell(int r, int c) const { return grid()->TextMatrix(r, c); }

    // The values are set before show(), so the window has them when it appears. The default texts
    // carry a leading blank on purpose, as the return window's boxes do. A failed QVERIFY in here
    // leaves only this helper, and the calling test runs on.
    void open(const QString &idNum = QStringLiteral(" A-1"))
    {
        w = std::make_unique<frmPendingReturnedItems>();
        w->setIdNum(idNum);
        w->setHospNo(QStringLiteral(" H001"));
        w->setPName(QStringLiteral(" DELA PAZ, BABY BOY LUNA"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // Row 0 holds the headings, so the search starts at 1 and a found row is always positive; -1
    // means the slip isn't listed. With several rows of one slip the topmost wins.
    int rowOf(const QString &slip) const
    {
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (cell(r, frmPendingReturnedItems::RefNoCol) == slip)
                return r;
        }
        return -1;
    }

    void clickRow(const QString &slip)
    {
        const int r = rowOf(slip);
        QVERIFY2(r > 0, qPrintable(slip));
        // The grid counts its heading as row 0 but the model doesn't, hence r - 1: CS001 in grid
        // row 1 is model row 0. Columns aren't shifted. visualRect gives viewport coordinates, so
        // the click goes to the viewport and not to the grid itself.
        const QRect rect = grid()->visualRect(grid()->model()->index(r - 1, frmPendingReturnedItems::DescriptionCol));
        testing::click(grid()->viewport(), rect.center());
        // Confirms that the click moved the current row, so a later press of cmdRevoke can't be
        // judged on the wrong request.
        QCOMPARE(grid()->Row(), r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        returntest::SetUpReturnsSession();
        // This station ends up in the log row of a revoke, which is why the expected logs end in
        // "|DRA".
        core::StationCode = QStringLiteral("DRA");
        // Items already in the master, for instance from another test class in the same database,
        // are kept as they are. The list joins description and details, so ITM1 is expected as
        // "PARA DROPS 60ML".
        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, isdrug, recordstatus) "
                             "VALUES ('ITM1', 'PARA DROPS', '60ML', true, 'A'), ('ITM2', 'BABY''S OIL', '100ML', true, 'A') "
                             "ON CONFLICT DO NOTHING"));
    }

    // Qt Test calls this before every test function and again before each data row, so no case
    // sees the statuses or logs another one left.
    void init() { ResetRequests(); }

    // Runs after a failed test too, so its window doesn't stay open into the next. Tests that
    // never call open() leave w empty.
    void cleanup()
    {
        if (w) {
            w->hide();
            w.reset();
        }
    }

    // The return window's button, shown under NoDirectReturnSupplies, hands
    // over its boxes as shown and opens the list modally over it.
    void theReturnWindowsRoadOpensTheList()
    {
        testing::SetParameter(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
        frmReturn entry;
        entry.PatientID = QStringLiteral("A-1");
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        QVERIFY(entry.cmdRevoke->isVisible());
        QStringList boxes;
        QString caption;
        bool modal = false;
        // The answer has to be set up before the click, since the click on cmdRevoke returns only
        // once the modal list is closed. The values are therefore collected in here, the list
        // closes itself, and the comparisons follow afterwards.
        testing::whenModal<frmPendingReturnedItems>([&](frmPendingReturnedItems *list) {
            caption = list->windowTitle();
            modal = list->isModal();
            // Box 9 of the list is the admission and is compared on its own; the other seven must
            // equal the entry window's boxes of the same index. With the reference number added,
            // boxes holds nine texts: 0 the admission, 1 to 7 the shared boxes, 8 the slip.
            for (int i : {9, 0, 4, 1, 2, 3, 7, 8})
                boxes << list->lblPatInfo[i]->text();
            boxes << list->grdPending->TextMatrix(1, frmPendingReturnedItems::RefNoCol);
            testing::click(list->cmdClose);
        });
        MessageRecorder rec;
        testing::click(entry.cmdRevoke);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(caption, QStringLiteral("Pending Requests for Returned Items"));
        QVERIFY(modal);
        QStringList shown;
        for (int i : {0, 4, 1, 2, 3, 7, 8})
            shown << entry.lblPatInfo[i]->text();
        // value() gives an empty string for a missing index, so if the list never opened this
        // comparison fails instead of reading out of range.
        QCOMPARE(boxes.value(0), QStringLiteral("A-1"));
        QCOMPARE(boxes.mid(1, 7), shown);
        QCOMPARE(boxes.value(8), QStringLiteral("CS001"));
        entry.hide();
        testing::SetParameter(QStringLiteral("NoDirectReturnSupplies"), QString());
    }

    void theListShowsTheRequestsNewestFirst()
    {
        open();
        QCOMPARE(grid()->Cols(), 9);
        const QStringList headings{"  ", "Date/Time Requested", "Ref. No. ", "Code ", "Description ", "Qty ",
                                   "Net Amount", "Status", "Credit Memo"};
        const int widths[9] = {0, 2000, 1000, 700, 3000, 500, 1100, 1000, 1300};
        for (int c = 0; c < 9; ++c) {
            // Column 0 is compared only without its blanks. From column 1 on the exact text
            // counts, trailing blank included, so "Qty " and "Qty" are different headings.
            QCOMPARE(cell(0, c).trimmed(), headings.at(c).trimmed());
            if (c > 0)
                QCOMPARE(cell(0, c), headings.at(c));
            // Widths are kept in whole pixels.
            QVERIFY2(qAbs(grid()->ColWidth(c) - widths[c]) < 15, qPrintable(QString::number(c)));
        }
        // One heading row and the three requests of A-1; CS009 belongs to the other admission and
        // must not show up.
        QCOMPARE(grid()->Rows(), 4);
        QStringList rows;
        for (int r = 1; r < grid()->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < 9; ++c)
                cells << cell(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        // Traced for CS001: 14:05 becomes 02:05 PM, Qty is the 3 returned and not the 5 issued,
        // and 37.5 gets two decimals. CS002's 1250.5 shows the thousands separator as well.
        QCOMPARE(rows, (QStringList{"12/16/2026 02:05 PM|CS001|ITM1|PARA DROPS 60ML|3|37.50|PENDING|CM9",
                                    "12/15/2026 10:30 AM|CS002|ITM2|BABY'S OIL 100ML|2|1,250.50|TAKEN|CM8",
                                    "12/14/2026 09:00 AM|CS003|ITM1|PARA DROPS 60ML|1|12.50|REVOKED|CM7"}));
        const QColor colours[3] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0)};
        for (int r = 1; r <= 3; ++r) {
            for (int c = 0; c < 9; ++c)
                QCOMPARE(grid()->CellForeColor(r, c), colours[r - 1]);
        }
    }

    // What each status of the request record reads as.
    void theStatusTexts_data()
    {
        // The stored value is a piece of SQL with its own quotes, because the test pastes it into
        // the UPDATE. That is how NULL can stand beside quoted texts in one column.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blank") << "''" << "PENDING";
        QTest::newRow("null") << "NULL" << "PENDING";
        QTest::newRow("revoked") << "'R'" << "REVOKED";
        QTest::newRow("posted directly") << "'P'" << "POSTED";
        QTest::newRow("taken by the pharmacy") << "'A'" << "TAKEN";
    }
    void theStatusTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Admin(QStringLiteral("UPDATE inventory.tbpharmacommunication SET recordstatus = %1 WHERE idnum = '12345'")
                  .arg(stored));
        // The procedure is called directly, without the window, and with blanks around the number,
        // so it must find the admission in spite of them. Admission 12345 has a single request,
        // which makes the first row the right one.
        QCOMPARE(Scalar(QStringLiteral("SELECT \"Status\" FROM station.loadpendingreturneditems(' 12345 ')")), shown);
    }

    // A status in small letters still counts as waiting: black, and revocable.
    void aPendingStatusInSmallLettersCounts()
    {
        // PostgreSQL refuses CREATE OR REPLACE when the result columns or the parameter name
        // differ from the existing function, so the headings with their trailing blanks must match
        // the real procedure. The replacement lives until the end of this test, as the window may
        // read its list again.
        testing::ReplacedFunction lower(
            QStringLiteral("station.loadpendingreturneditems(text)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.loadpendingreturneditems(p_idnum text) RETURNS TABLE ("
                           "\"Date/Time Requested\" text, \"Ref. No. \" text, \"Code \" text, \"Description \" text, "
                           "\"Qty \" text, \"Net Amount\" text, \"Status\" text, \"Credit Memo\" text) LANGUAGE sql AS "
                           "$$ SELECT '', 'CS001', 'ITM1', 'PARA DROPS', '3', '37.50', 'Pending', 'CM9' $$"));
        open();
        QCOMPARE(grid()->CellForeColor(1, 4), QColor(0, 0, 0));
        clickRow(QStringLiteral("CS001"));
        MessageRecorder rec;
        // Cancelling is enough to prove the point: had "Pending" not counted as waiting, the
        // refusal text would have been recorded instead of the dialog being reached.
        testing::cancelValidation();
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(RequestStatus(QStringLiteral("CS001")), QString());
    }

    void anAdmissionWithoutRequests()
    {
        open(QStringLiteral(" NONE"));
        // An empty list still has one blank row under the headings, so the row count equals that
        // of a single request. The empty reference number in row 1 tells the two apart.
        QCOMPARE(grid()->Rows(), 2);
        QCOMPARE(grid()->Cols(), 9);
        QCOMPARE(cell(0, 8), QStringLiteral("Credit Memo"));
        QCOMPARE(cell(1, 2), QString());
        MessageRecorder rec;
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Please select item to revoke.")});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
    }

    // The return window's boxes carry blanks; the admission goes without them.
    void theAdmissionIsQueriedWithoutBlanks()
    {
        // Inner blanks go as well as leading ones: " 123 45" becomes "12345", and its only
        // request, CS009, is found.
        open(QStringLiteral(" 123 45"));
        QCOMPARE(w->lblPatInfo[9]->text(), QStringLiteral("12345"));
        QCOMPARE(grid()->Rows(), 2);
        QCOMPARE(cell(1, frmPendingReturnedItems::RefNoCol), QStringLiteral("CS009"));
    }

    void aRowNoLongerPendingIsRefused_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::newRow("taken") << "CS002";
        QTest::newRow("revoked") << "CS003";
    }
    void aRowNoLongerPendingIsRefused()
    {
        QFETCH(QString, slip);
        open();
        clickRow(slip);
        // No validation answer is set up here, because the refusal is expected from the status
        // shown in the row, before the dialog would open.
        MessageRecorder rec;
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.texts(), QStringList{kNotPending});
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(RevokeLogs(), QStringList());
    }

    void aCancelledValidationChangesNothing()
    {
        open();
        clickRow(QStringLiteral("CS001"));
        MessageRecorder rec;
        testing::cancelValidation();
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(RequestStatus(QStringLiteral("CS001")), QString());
        QCOMPARE(RevokeLogs(), QStringList());
    }

    // The revoke takes exactly that record, logs it with the validated nurse
    // and the reason, and the item can be picked again.
    void revokingAPendingRequest()
    {
        // Each added record differs from the one to be revoked in a single key: the first in the
        // credit memo, the second in the item. A revoke that left either out of its condition
        // would mark a neighbour too.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbpharmacommunication (idnum, chargeslip, itemid, creditmemo, qtyreturned, recordstatus) "
            "VALUES ('A-1', 'CS001', 'ITM1', 'CM10', 1, ''), ('A-1', 'CS001', 'ITM2', 'CM9', 1, '')"));
        QVERIFY(returns::data::HasPendingReturnRequest(QStringLiteral("A-1"), QStringLiteral("CS001"),
                                                       QStringLiteral("ITM1")));
        open();
        // rowOf looks at the slip only, and three rows now carry CS001, so the row is found by
        // slip, item and credit memo together.
        const int r = [this] {
            for (int i = 1; i < grid()->Rows(); ++i) {
                if (cell(i, 2) == QLatin1String("CS001") && cell(i, 3) == QLatin1String("ITM1") &&
                    cell(i, 8) == QLatin1String("CM9"))
                    return i;
            }
            return -1;
        }();
        QVERIFY(r > 0);
        const QRect rect = grid()->visualRect(grid()->model()->index(r - 1, 4));
        testing::click(grid()->viewport(), rect.center());
        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QStringLiteral("WRONG ITEM"));
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("You have successfully revoked PARA DROPS 60ML.")});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // Sorted as text, CM10 comes before CM9. Only the CM9 record of ITM1 may carry R; the two
        // neighbours stay blank.
        QCOMPARE(Rows(QStringLiteral("SELECT chargeslip, itemid, creditmemo, coalesce(recordstatus, '') "
                                     "FROM inventory.tbpharmacommunication WHERE idnum = 'A-1' AND chargeslip = 'CS001' "
                                     "ORDER BY itemid, creditmemo")),
                 (QStringList{"CS001|ITM1|CM10|", "CS001|ITM1|CM9|R", "CS001|ITM2|CM9|"}));
        // The remark is the prefix followed by slip, item, credit memo and reason, joined by
        // colons; the validated user and the station have their own columns.
        QCOMPARE(RevokeLogs(),
                 QStringList{QStringLiteral("A-1|REVOKED POST RETURN REQUEST:CS001:ITM1:CM9:WRONG ITEM|N01|DRA")});
        // Reloaded: the record comes back revoked, in red.
        int revoked = -1;
        // The row is searched again after the reload instead of reusing r. Item and credit memo
        // are enough here, since CS003's ITM1 has CM7.
        for (int i = 1; i < grid()->Rows(); ++i) {
            if (cell(i, 3) == QLatin1String("ITM1") && cell(i, 8) == QLatin1String("CM9"))
                revoked = i;
        }
        QVERIFY(revoked > 0);
        QCOMPARE(cell(revoked, 7), QStringLiteral("REVOKED"));
        QCOMPARE(grid()->CellForeColor(revoked, 1), QColor(255, 0, 0));
        // Only CM10's request keeps the item from the pick now.
        Admin(QStringLiteral("DELETE FROM inventory.tbpharmacommunication WHERE creditmemo = 'CM10'"));
        QVERIFY(!returns::data::HasPendingReturnRequest(QStringLiteral("A-1"), QStringLiteral("CS001"),
                                                        QStringLiteral("ITM1")));
    }

    // The pharmacy takes the request up after the list was read.
    void aRequestTakenMeanwhileIsNotRevoked()
    {
        open();
        clickRow(QStringLiteral("CS001"));
        // The order matters: the row is read and picked first, then changed over a second
        // connection. The grid still says PENDING, so only the check against the stored record at
        // the time of the revoke can refuse it.
        auto pharmacy = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                QStringLiteral("pharmacy"));
        pharmacy->Execute(QStringLiteral("UPDATE inventory.tbpharmacommunication SET recordstatus = 'T' "
                                         "WHERE idnum = 'A-1' AND chargeslip = 'CS001'"));
        MessageRecorder rec;
        // Unlike a row shown as taken, this one gets as far as the validation, so the dialog must
        // be answered before the refusal can come.
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QStringLiteral("WRONG ITEM"));
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.texts(), QStringList{kNotPending});
        QCOMPARE(RequestStatus(QStringLiteral("CS001")), QStringLiteral("T"));
        QCOMPARE(RevokeLogs(), QStringList());
        // The list was read again after the refusal, without a press of Refresh.
        QCOMPARE(cell(rowOf(QStringLiteral("CS001")), 7), QStringLiteral("TAKEN"));
    }

    void aFaultInTheLogRowLeavesTheRequestPending()
    {
        open();
        clickRow(QStringLiteral("CS001"));
        MessageRecorder rec;
        {
            // The argument types must be exactly those of the real procedure, or PostgreSQL would
            // add an overload beside it. The block ends the replacement's life before the checks.
            // If the status change were committed apart from the log row, the request would stay R
            // here.
            testing::ReplacedFunction failing(
                QStringLiteral("station.sp_save_station_logs(code, text, code, code)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_save_station_logs(p_idnum code, p_remarks text, "
                               "p_userid code, p_stationid code) RETURNS void LANGUAGE plpgsql AS "
                               "$$ BEGIN RAISE EXCEPTION 'station log refused'; END $$"));
            ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), QStringLiteral("WRONG ITEM"));
            testing::click(w->cmdRevoke);
        }
        QCOMPARE(rec.count(), 1);
        // Only the start is compared, as more text may follow the server's message.
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("station log refused")), qPrintable(rec.last().text));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(RequestStatus(QStringLiteral("CS001")), QString());
        QVERIFY(w->isVisible());
        QCOMPARE(cell(rowOf(QStringLiteral("CS001")), 7), QStringLiteral("PENDING"));
    }

    void aReasonIsLoggedWhole_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("none") << QString();
        // "BABY'S 100% " has 12 characters, and 1988 more make 2000. The apostrophe would break a
        // reason pasted into SQL, the percent sign could upset placeholder formatting, and the
        // length shows any cutting.
        QTest::newRow("2000 characters, an apostrophe and a percent sign")
            << (QStringLiteral("BABY'S 100% ") + QString(1988, QLatin1Char('X')));
    }
    void aReasonIsLoggedWhole()
    {
        QFETCH(QString, reason);
        open();
        clickRow(QStringLiteral("CS001"));
        MessageRecorder rec;
        ValidateWithReason(QStringLiteral("N01"), QStringLiteral("alpha1"), reason);
        testing::click(w->cmdRevoke);
        QCOMPARE(rec.count(), 1);
        // Without a reason the remark simply ends in the colon after CM9.
        QCOMPARE(Scalar(QStringLiteral("SELECT remarks FROM station.tbstationlogs "
                                       "WHERE remarks LIKE 'REVOKED POST RETURN REQUEST:%'")),
                 QStringLiteral("REVOKED POST RETURN REQUEST:CS001:ITM1:CM9:") + reason);
    }

    // The database refuses a revoke in the name of someone not validated here.
    void aRevokeNeedsAValidatedEmployee()
    {
        bool refused = false;
        // Calls the data function directly, past the window and its dialog, with a user nobody
        // validated. The exception is caught so that the test can go on to check that neither the
        // status nor the log changed.
        try {
            returns::data::RevokeReturnRequest(QStringLiteral("A-1"), QStringLiteral("CS001"), QStringLiteral("ITM1"),
                                               QStringLiteral("CM9"), QStringLiteral("N99"), QString(),
                                               QStringLiteral("DRA"));
        } catch (const std::exception &) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(RequestStatus(QStringLiteral("CS001")), QString());
        QCOMPARE(RevokeLogs(), QStringList());
    }

    void refreshReadsTheListAgain()
    {
        open();
        QCOMPARE(cell(1, 7), QStringLiteral("PENDING"));
        // Changing the record leaves the open grid as it was; only the click on Refresh brings in
        // the new status, and the colour has to follow it. CS001 is the newest request, hence row
        // 1.
        Admin(QStringLiteral("UPDATE inventory.tbpharmacommunication SET recordstatus = 'T' WHERE chargeslip = 'CS001'"));
        testing::click(w->cmdRefresh);
        QCOMPARE(cell(1, 7), QStringLiteral("TAKEN"));
        QCOMPARE(grid()->CellForeColor(1, 2), QColor(255, 0, 0));
        testing::click(w->cmdClose);
        QVERIFY(!w->isVisible());
    }
};

// Lets a shared main run this class along with others; qExec returns 0 when every test passed.
int RunPendingReturnTests(int argc, char **argv)
{
    tst_PendingReturns tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "return_pending.moc"
