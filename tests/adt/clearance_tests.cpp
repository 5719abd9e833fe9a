// The discharge notices, their clearing and the bill claim slips against the
// real server: the notice list and what it hands back however it closes, the
// clearing window for an open and a cleared notice, two workstations clearing
// one notice, and the claim slip printed through the modal viewer and only
// then marked printed.

#include "AdtTestTools.h"
#include "adt/Registrations.h"
#include "adt/frmClaimBillSLip.h"
#include "adt/frmClearPatient.h"
#include "adt/frmDischargeNotice.h"
#include "chart/ChartTestTools.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "mainwindow/mdiOrMenu.h"
#include "reports/ReportOutput.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/modReports.h"
#include "support/NurseActions.h"
#include "support/OtherWorkstation.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "SweepAudit.h"
#include "ui/FlexGrid.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

const QString kCleared = QStringLiteral("Patient has been cleared for discharge.");
const QString kAlreadyCleared = QStringLiteral("This patient was already cleared for discharge.");

// Joins the clearing columns of an admission's notice with bars. concat_ws leaves NULL columns
// out, so a notice with status F and nothing else set reads "F", without trailing bars.
QString noticeOf(const QString &id)
{
    return one(QStringLiteral("SELECT concat_ws('|', recordstatus, cleardate, clearedby, clearremarks) "
                              "FROM station.tbnursedischargenotice WHERE idnum = ?"),
               {id});
}

// Joins the print state of an admission's slips in claimslipid order, with a comma between slips.
// Two slips with nothing in these columns give two empty strings, so "," means two slips, neither
// of them marked.
QString slipsOf(const QString &id)
{
    return one(QStringLiteral("SELECT string_agg(concat_ws('|', status, nurseid, printdate), ',' ORDER BY claimslipid) "
                              "FROM billing.tbbillclaimslip WHERE idnum = ?"),
               {id});
}

int noticeCount()
{
    return one(QStringLiteral("SELECT reccount FROM station.spdrav_loaddischargenoticecount()")).toInt();
}

// Opens the window through its opener; body runs once it is up, and the
// test closes the window afterwards when body left it open.
template <typename W>
bool inWindow(const QString &name, const std::function<void(W *)> &body)
{
    // Set by the handler, so the caller can tell a body that ran from a window that did not come
    // up; without it the checks inside body could be skipped unnoticed.
    bool opened = false;
    // The handler has to be in place before OpenWindow, which comes back after the modal window
    // has closed.
    whenModal<W>([&](W *w) {
        opened = true;
        QPointer<W> guard(w);
        body(w);
        // A QVERIFY that fails inside body returns from body alone, so the window is still closed
        // here and the modal call can end. The guard turns null if closing has already deleted the
        // window.
        if (guard && guard->isVisible())
            guard->reject();
    });
    return core::OpenWindow(name) && opened;
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 30 seconds for the text on standard output. If pdftotext cannot be started the
    // answer is empty, and the caller's search for its lines fails.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The nurse double-clicks the row of the admission in the claim slip list.
bool doubleClickSlip(adt::frmClaimBillSLip *w, const QString &id)
{
    ui::FlexGrid *grid = w->mshflexClaimBillSlip;
    // Row 0 holds the headings, so the search starts at 1.
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 1).trimmed() != id)
            continue;
        // The grid counts its heading row and the model does not: grid row 1 is model row 0.
        // Column 3 is the wide name column; column 0 has no width to click in.
        const QRect cell = grid->visualRect(grid->model()->index(r - 1, 3));
        // A single click comes first, as with a real mouse, so the row is current when the
        // double-click arrives.
        testing::click(grid->viewport(), cell.center());
        return testing::doubleClick(grid->viewport(), cell.center());
    }
    return false;
}

// The modal viewer that the double-click brings up: print (accepting the
// print dialog) or not, then close it.
void inViewer(bool print)
{
    // Call this before the double-click: that call does not return while the viewer is open, so
    // the handler must already be waiting.
    whenModal<frmReportMedicationsheet>([print](frmReportMedicationsheet *v) {
        if (print) {
            // Registered before the print button is clicked, because the click opens the dialog
            // and stays in it until it is accepted.
            whenModal<QPrintDialog>([](QPrintDialog *d) { d->accept(); });
            testing::click(v->CRViewer1->findChild<QToolButton *>(QStringLiteral("PrintButton")));
        }
        // Closing the viewer lets the double-click in the list window return.
        v->reject();
    });
}

} // namespace

// Qt Test runs the private slots in the order declared, with init before and cleanup after each
// test and each data row. Every test therefore starts from the same two notices and four slips,
// whatever the one before it changed.
class tst_clearance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void noticeListHandsBackItsChoice();
    void noticeListShowsEachRowsState();
    void clearingAnOpenNotice();
    void aClearedNoticeIsReadOnly();
    void secondWorkstationFindsItCleared();
    void noNoticeNoSave();
    void claimSlipListIsEmptyAndDisabled();
    void claimSlipValidationRefused();
    void claimSlipPrintedAndMarked();
    // Qt Test pairs this with the test of the same name by its _data ending and runs that test
    // once for each row.
    void claimSlipNotPrintedMarksNothing_data();
    void claimSlipNotPrintedMarksNothing();
    void claimSlipMarkFailing();
    void windowsShowWhole();

private:
    // Holds the printed PDFs; the folder is removed together with the test object.
    QTemporaryDir m_tmp;
};

// The chart session is shared by the test classes of the executable, so it is set up here only
// when no earlier class has done it.
void tst_clearance::initTestCase()
{
    if (!components::PatientSearch) {
        QVERIFY(setUpChartSession());
        addOrderingPatients();
    }
    adt::RegisterAdtWindows();
    // N02 is the nurse who gave the notice of O-1; the windows show her name as "SISON, RAFAEL". A
    // row that already exists stays as it is.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) VALUES "
        "('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA') ON CONFLICT DO NOTHING"));
}

void tst_clearance::init()
{
    // The clearing window shows this name next to the id, as "(N01) REYES, ANA", so the source set
    // here includes it.
    core::SetSessionUserSource([] {
        return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA"), QStringLiteral("REYES, ANA")};
    });
    // The notice list leaves its choice in this global and the clearing window takes it from
    // there. Emptying it keeps one test's choice out of the next.
    mainwindow::DischargeNoticeResult = {};
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice"));
    // O-1 is open: it has no clear date. O-2 is already cleared by N02 at 10:30 and has no order
    // date.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, ordereddate, userid, remarks, "
        "cleardate, clearedby, clearremarks) VALUES "
        "('O-1', 'F', '2024-05-03 09:15', '2024-05-03 09:00', 'N02', 'FOR HOME TODAY', NULL, NULL, NULL), "
        "('O-2', 'P', '2024-05-03 08:00', NULL, 'N01', NULL, '2024-05-03 10:30', 'N02', 'OK TO GO')"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL WHERE idnum IN ('O-1', 'O-2')"));
    admin().Execute(QStringLiteral("DELETE FROM billing.tbbillclaimslip"));
    // The two slips of O-1 add up to 2,000.00, the total looked for in the printed PDF. O-2 has
    // one slip of the nurse's own station and one of PED.
    admin().Execute(QStringLiteral(
        "INSERT INTO billing.tbbillclaimslip (idnum, stationid, slipdate, slipno, amount) VALUES "
        "('O-1', 'DRA', '2024-05-03 11:00', 'CS-1001', 1250.5), ('O-1', 'DRA', '2024-05-03 11:05', 'CS-1002', 749.5), "
        "('O-2', 'DRA', '2024-05-03 11:10', 'CS-1003', 300), ('O-2', 'PED', '2024-05-03 11:20', 'CS-1004', 10)"));
    // With the server's clock at noon, clear dates and print dates can be compared as exact text.
    testing::TestDatabase::pinServerTime(QDateTime(QDate(2024, 5, 3), QTime(12, 0)));
}

// Qt Test calls this after a failed test too, so a printer setup or the pinned noon does not reach
// the next test.
void tst_clearance::cleanup()
{
    reports::SetPrinterSetup({});
    testing::TestDatabase::pinServerTime(QDateTime());
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
}

void tst_clearance::noticeListHandsBackItsChoice()
{
    MessageRecorder messages;
    // Close, Escape and the close box all hand back no choice.
    const std::function<void(adt::frmDischargeNotice *)> closings[] = {
        [](adt::frmDischargeNotice *w) { testing::click(w->cmdClose); },
        [](adt::frmDischargeNotice *w) { QTest::keyClick(w->lvwRequest, Qt::Key_Escape); },
        [](adt::frmDischargeNotice *w) { w->close(); },
    };
    for (const auto &closing : closings) {
        // Starts from a valid choice, so the empty result below shows that the window cleared it
        // and not merely that nothing was written.
        mainwindow::DischargeNoticeResult = {true, QStringLiteral("STALE")};
        QVERIFY(inWindow<adt::frmDischargeNotice>(QStringLiteral("frmDischargeNotice"), [&](adt::frmDischargeNotice *w) {
            // Select without a selected row does nothing.
            testing::click(w->cmdSelect);
            // Still visible means that Select without a row did not close the window either.
            QVERIFY(w->isVisible());
            closing(w);
        }));
        QVERIFY(!mainwindow::DischargeNoticeResult.Valid);
        QCOMPARE(mainwindow::DischargeNoticeResult.IdNum, QString());
    }
    QVERIFY(inWindow<adt::frmDischargeNotice>(QStringLiteral("frmDischargeNotice"), [&](adt::frmDischargeNotice *w) {
        // List items count from 1. The click goes to the viewport, which receives the mouse events
        // of a Qt item view.
        const QRect row = w->lvwRequest->visualItemRect(w->lvwRequest->ListItem(1));
        testing::click(w->lvwRequest->viewport(), row.center());
        testing::click(w->cmdSelect);
    }));
    QVERIFY(mainwindow::DischargeNoticeResult.Valid);
    QCOMPARE(mainwindow::DischargeNoticeResult.IdNum, QStringLiteral("O-1"));
    QCOMPARE(messages.count(), 0);
}

void tst_clearance::noticeListShowsEachRowsState()
{
    MessageRecorder messages;
    QVERIFY(inWindow<adt::frmDischargeNotice>(QStringLiteral("frmDischargeNotice"), [&](adt::frmDischargeNotice *w) {
        ui::ListView *list = w->lvwRequest;
        QCOMPARE(list->ColumnHeaderCount(), 5);
        QStringList headings;
        for (int c = 0; c < 5; ++c)
            headings << list->headerItem()->text(c);
        QCOMPARE(headings, (QStringList{"Patient", "Room", "Adm. #", "Discharge Nurse", "Notice Time"}));
        // One pixel of play allows for rounding in the conversion to pixels.
        QVERIFY(qAbs(list->header()->sectionSize(0) - core::Px(3000)) <= 1);
        QVERIFY(qAbs(list->header()->sectionSize(4) - core::Px(2100)) <= 1);
        // The cleared notice of O-2 is not listed.
        QCOMPARE(list->ListItemCount(), 1);
        // Cell counts rows and columns from 1, while the header item above counts its columns from
        // 0: Cell(1, 4) stands under heading 3, "Discharge Nurse".
        QCOMPARE(QStringList({list->Cell(1, 1).trimmed(), list->Cell(1, 2), list->Cell(1, 3), list->Cell(1, 4),
                              list->Cell(1, 5)}),
                 (QStringList{"GARCIA, BABY BOY", "NUR-1", "O-1", "SISON, RAFAEL", "05/03/2024 09:15:00 AM"}));
        // The row keeps the name of its picture as data on the first column, so the state can be
        // checked without comparing images.
        QCOMPARE(list->ListItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("open"));
        QVERIFY(!w->imgClear->pixmap().isNull());
    }));

    // Whatever the procedure answers: a row with a clear date has the "clear"
    // picture, one without a notice date an empty time.
    testing::ReplacedFunction replaced(
        QStringLiteral("station.spdrav_loaddischargenotice()"),
        QStringLiteral("CREATE OR REPLACE FUNCTION station.spdrav_loaddischargenotice() RETURNS TABLE (\"Patientname\" "
                       "text, \"RoomID\" text, \"IdNum\" text, dischargenurse text, \"Noticedate\" timestamp, "
                       "\"ClearDate\" timestamp) LANGUAGE sql STABLE AS $$ SELECT 'TAN, BABY GIRL', 'NUR-1', 'O-2', "
                       "'REYES, ANA', NULL::timestamp, '2024-05-03 10:30'::timestamp $$"));
    // The replaced function returns O-2 with a clear date and no notice date, a row the real one
    // left out above.
    QVERIFY(inWindow<adt::frmDischargeNotice>(QStringLiteral("frmDischargeNotice"), [&](adt::frmDischargeNotice *w) {
        QCOMPARE(w->lvwRequest->ListItemCount(), 1);
        QCOMPARE(w->lvwRequest->Cell(1, 5), QString());
        QCOMPARE(w->lvwRequest->ListItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("clear"));
        testing::click(w->cmdClose);
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_clearance::clearingAnOpenNotice()
{
    // Taken before the save, so the check at the end rests on the difference of one and not on a
    // fixed total.
    const int before = noticeCount();
    // Stands in for the pick in the notice list: the clearing window loads the admission named
    // here.
    mainwindow::DischargeNoticeResult = {true, QStringLiteral("O-1")};
    MessageRecorder messages;
    // No validation dialog is answered here: one shown would keep the save waiting.
    QVERIFY(inWindow<adt::frmClearPatient>(QStringLiteral("frmClearPatient"), [&](adt::frmClearPatient *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Clear Patient"));
        QCOMPARE(QStringList({w->txtSname->text(), w->txtFname->text(), w->txtAdmNo->text(), w->txtRoomNo->text(),
                              w->txtDoctor->text(), w->txtDischargeNurse->text(), w->txtRemarks->toPlainText()}),
                 (QStringList{"GARCIA", "BABY BOY", "O-1", "NUR-1", "VILLANUEVA, ROSA", "SISON, RAFAEL",
                              "FOR HOME TODAY"}));
        QCOMPARE(w->txtAdmDate->text(), QStringLiteral("05/01/2024 08:00:00 AM"));
        QCOMPARE(w->txtNoticeDate->text(), QStringLiteral("05/03/2024 09:15:00 AM"));
        QCOMPARE(w->txtOrderDate->text(), QStringLiteral("05/03/2024 09:00:00 AM"));
        // For an open notice this is the session's nurse, who would do the clearing; a cleared one
        // shows the stored id instead.
        QCOMPARE(w->txtClearedBy->text(), QStringLiteral("(N01) REYES, ANA"));
        QCOMPARE(w->txtClearDate->text(), QStringLiteral("For clearing"));
        QCOMPARE(w->cmdIgnore->text(), QStringLiteral("&Ignore"));
        QVERIFY(w->cmdSave->isEnabled());
        // Thirty characters at most, typed or pasted; the apostrophe is kept.
        testing::type(w->txtClearRemarks, QStringLiteral("PT'S MOTHER"));
        QCOMPARE(w->txtClearRemarks->toPlainText(), QStringLiteral("PT'S MOTHER"));
        // Escape drops nothing that was typed.
        QTest::keyClick(w->txtClearRemarks, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        // The box already holds 11 characters, so 19 of the pasted text fit, its leading space
        // included: " INFORMED, BILL SET".
        QApplication::clipboard()->setText(QStringLiteral(" INFORMED, BILL SETTLED AT THE CASHIER"));
        // Puts the cursor behind the typed text, so the paste is added to it.
        w->txtClearRemarks->moveCursor(QTextCursor::End);
        QTest::keyClick(w->txtClearRemarks, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtClearRemarks->toPlainText().size(), 30);
        // The box is full at 30, so the typed X changes nothing.
        testing::type(w->txtClearRemarks, QStringLiteral("X"));
        QCOMPARE(w->txtClearRemarks->toPlainText(), QStringLiteral("PT'S MOTHER INFORMED, BILL SET"));
        testing::click(w->cmdSave);
        // A successful save closes the window itself; the helper has nothing left to close.
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(messages.texts(), QStringList{kCleared});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    // The apostrophe shown in the box is stored as a backquote. The status stays F, and the clear
    // date is the pinned noon.
    QCOMPARE(noticeOf(QStringLiteral("O-1")), QStringLiteral("F|2024-05-03 12:00:00|N01|PT`S MOTHER INFORMED, BILL SET"));
    QCOMPARE(noticeCount(), before - 1);
}

void tst_clearance::aClearedNoticeIsReadOnly()
{
    mainwindow::DischargeNoticeResult = {true, QStringLiteral("O-2")};
    MessageRecorder messages;
    QVERIFY(inWindow<adt::frmClearPatient>(QStringLiteral("frmClearPatient"), [&](adt::frmClearPatient *w) {
        QCOMPARE(w->txtClearedBy->text(), QStringLiteral("N02"));
        QCOMPARE(w->txtClearDate->text(), QStringLiteral("05/03/2024 10:30:00 AM"));
        QCOMPARE(w->txtClearRemarks->toPlainText(), QStringLiteral("OK TO GO"));
        QVERIFY(w->txtClearRemarks->isReadOnly());
        // Without Save, the remaining button has nothing to ignore and reads Close.
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(w->cmdIgnore->text(), QStringLiteral("&Close"));
        testing::click(w->cmdIgnore);
    }));
    QCOMPARE(messages.count(), 0);
    // The whole stored state is compared, to show that opening and closing the window wrote
    // nothing.
    QCOMPARE(noticeOf(QStringLiteral("O-2")), QStringLiteral("P|2024-05-03 10:30:00|N02|OK TO GO"));
}

void tst_clearance::secondWorkstationFindsItCleared()
{
    mainwindow::DischargeNoticeResult = {true, QStringLiteral("O-1")};
    MessageRecorder messages;
    QVERIFY(inWindow<adt::frmClearPatient>(QStringLiteral("frmClearPatient"), [&](adt::frmClearPatient *w) {
        testing::type(w->txtClearRemarks, QStringLiteral("MINE"));
        // The window has already loaded O-1 as open. The other connection's clearing is written
        // before Save is clicked, and Finish is called after it, so the save meets a notice that
        // changed in the meantime.
        testing::OtherWorkstation other([](core::Connection &c) {
            c.Open(QStringLiteral("SELECT * FROM station.spdrav_clearpatientfordischarge('O-1', 'N01', 'FIRST')"));
        });
        QVERIFY(other.Written());
        testing::click(w->cmdSave);
        other.Finish();
        // An empty error shows that the other clearing went through, so the remarks below are
        // really its own.
        QCOMPARE(other.Error(), QString());
        // Shown again, read-only, with the other's remarks.
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtClearRemarks->toPlainText(), QStringLiteral("FIRST"));
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(w->cmdIgnore->text(), QStringLiteral("&Close"));
        testing::click(w->cmdIgnore);
    }));
    QCOMPARE(messages.texts(), QStringList{kAlreadyCleared});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // Section 2 onwards skips the status and the clear date. Both workstations clear as N01, so it
    // is the remark FIRST that tells whose clearing was kept.
    QCOMPARE(noticeOf(QStringLiteral("O-1")).section(QLatin1Char('|'), 2), QStringLiteral("N01|FIRST"));
}

void tst_clearance::noNoticeNoSave()
{
    // An admission without a notice still opens the window, but with empty fields and nothing to
    // save.
    mainwindow::DischargeNoticeResult = {true, QStringLiteral("NO-SUCH")};
    MessageRecorder messages;
    QVERIFY(inWindow<adt::frmClearPatient>(QStringLiteral("frmClearPatient"), [&](adt::frmClearPatient *w) {
        QCOMPARE(w->txtAdmNo->text(), QString());
        QVERIFY(!w->cmdSave->isEnabled());
        testing::click(w->cmdIgnore);
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_clearance::claimSlipListIsEmptyAndDisabled()
{
    admin().Execute(QStringLiteral("DELETE FROM billing.tbbillclaimslip"));
    MessageRecorder messages;
    QVERIFY(inWindow<adt::frmClaimBillSLip>(QStringLiteral("frmClaimBillSLip"), [&](adt::frmClaimBillSLip *w) {
        ui::FlexGrid *grid = w->mshflexClaimBillSlip;
        // An empty list keeps one blank row below the headings, hence 2 and not 1. The grid is
        // disabled, so that blank row cannot be double-clicked.
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(0, 3), QStringLiteral("Patient Name"));
        QCOMPARE(grid->TextMatrix(1, 1), QString());
        QVERIFY(!grid->isEnabled());
        QVERIFY(!w->lblExit[1]->isVisible());
        testing::click(w->lblExit[0]);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_clearance::claimSlipValidationRefused()
{
    MessageRecorder messages;
    // Answers the question that follows the failed validation with No, which must end the attempt
    // before a report is made.
    messages.answer(core::vbNo);
    // An empty user and password make the validation fail.
    validateAs(QString(), QString());
    QVERIFY(inWindow<adt::frmClaimBillSLip>(QStringLiteral("frmClaimBillSLip"), [&](adt::frmClaimBillSLip *w) {
        ui::FlexGrid *grid = w->mshflexClaimBillSlip;
        // The name lands in the wide column.
        QCOMPARE(grid->TextMatrix(0, 3), QStringLiteral("Patient Name"));
        QCOMPARE(grid->TextMatrix(1, 3).trimmed(), QStringLiteral("GARCIA, BABY BOY"));
        QVERIFY(qAbs(grid->ColWidth(3) - 2800) < 15);
        QCOMPARE(grid->ColWidth(0), 0);
        QVERIFY(doubleClickSlip(w, QStringLiteral("O-1")));
        testing::click(w->lblExit[0]);
    }));
    // Nothing was opened for printing.
    QVERIFY(!modGlobals::CurrentReport);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Invalid User Login! \r\nAre you sure you want to print this bill claim slip?")});
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    // Both slips of O-1 are still unmarked.
    QCOMPARE(slipsOf(QStringLiteral("O-1")), QStringLiteral(","));
}

void tst_clearance::claimSlipPrintedAndMarked()
{
    const QString pdf = m_tmp.filePath(QStringLiteral("claim.pdf"));
    // Sends the print to a PDF file, so accepting the print dialog leaves something that can be
    // read back.
    reports::SetPrinterSetup([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    // A nurse of this test's own, with a five-character id, so the marks on the slips can be told
    // from those of N01.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) VALUES "
        "('N0123', 'tn0123', 'LIM', 'GRACE', 'DRA') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                                   "('N0123', 'DRAV') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N0123', 'gl123')"));
    MessageRecorder messages;
    // The id is typed with a trailing blank; the slips must be marked with "N0123" without it.
    validateAs(QStringLiteral("N0123 "), QStringLiteral("gl123"));
    inViewer(true);
    QVERIFY(inWindow<adt::frmClaimBillSLip>(QStringLiteral("frmClaimBillSLip"), [&](adt::frmClaimBillSLip *w) {
        QVERIFY(doubleClickSlip(w, QStringLiteral("O-1")));
        // Back from the double-click the viewer is closed, and this flag tells whether it printed.
        QVERIFY(modGlobals::LastViewerPrinted);
        // Still listed while the window is open.
        QCOMPARE(w->mshflexClaimBillSlip->TextMatrix(1, 1).trimmed(), QStringLiteral("O-1"));
        testing::click(w->lblExit[0]);
    }));
    QCOMPARE(messages.count(), 0);
    const QString text = pdfText(pdf);
    // The amounts print with a thousands separator and two decimals: 1250.5 becomes 1,250.50.
    // Finding both 749.50 and the total shows that one print covers all slips of the admission.
    for (const QString &line : {QStringLiteral("BILL CLAIM SLIP"), QStringLiteral("GARCIA, BABY BOY"),
                                QStringLiteral("O-1"), QStringLiteral("CS-1001"), QStringLiteral("1,250.50"),
                                QStringLiteral("749.50"), QStringLiteral("2,000.00")})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text.left(600)));
    // One double-click marks both slips of O-1, with the validated nurse and the pinned time; the
    // slips of O-2 stay unmarked.
    QCOMPARE(slipsOf(QStringLiteral("O-1")), QStringLiteral("P|N0123|2024-05-03 12:00:00,P|N0123|2024-05-03 12:00:00"));
    QCOMPARE(slipsOf(QStringLiteral("O-2")), QStringLiteral(","));
}

void tst_clearance::claimSlipNotPrintedMarksNothing_data()
{
    QTest::addColumn<QString>("output");
    // An empty output tells the test to close the viewer without pressing print.
    QTest::newRow("viewer closed without printing") << QString();
    // No folder can be created under /proc, not even by root, so writing this PDF fails wherever
    // the test runs on Linux.
    QTest::newRow("PDF folder not writable") << QStringLiteral("/proc/no-such-folder/claim.pdf");
}

void tst_clearance::claimSlipNotPrintedMarksNothing()
{
    QFETCH(QString, output);
    if (!output.isEmpty())
        reports::SetPrinterSetup([output](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(output);
        });
    MessageRecorder messages;
    // A valid login, so the printing alone decides whether the slips are marked.
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    inViewer(!output.isEmpty());
    QVERIFY(inWindow<adt::frmClaimBillSLip>(QStringLiteral("frmClaimBillSLip"), [&](adt::frmClaimBillSLip *w) {
        QVERIFY(doubleClickSlip(w, QStringLiteral("O-1")));
        QVERIFY(!modGlobals::LastViewerPrinted);
        testing::click(w->lblExit[0]);
    }));
    // Closing without printing is the nurse's choice and shows no message; a print that fails
    // shows one.
    QCOMPARE(messages.count(), output.isEmpty() ? 0 : 1);
    QCOMPARE(slipsOf(QStringLiteral("O-1")), QStringLiteral(","));
}

void tst_clearance::claimSlipMarkFailing()
{
    const QString pdf = m_tmp.filePath(QStringLiteral("claim-fail.pdf"));
    reports::SetPrinterSetup([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    // Makes the marking fail on the server after the print has succeeded.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.test_claimslip_locked() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'claim slips are locked'; END $$"));
    // The trigger stops only even ids. With consecutive ids one slip of O-1 could be marked and
    // the other not, so the final check shows that a failure leaves neither marked.
    admin().Execute(QStringLiteral("CREATE TRIGGER test_claimslip_locked BEFORE UPDATE ON billing.tbbillclaimslip "
                                   "FOR EACH ROW WHEN (OLD.claimslipid % 2 = 0) EXECUTE FUNCTION "
                                   "public.test_claimslip_locked()"));
    MessageRecorder messages;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    inViewer(true);
    QVERIFY(inWindow<adt::frmClaimBillSLip>(QStringLiteral("frmClaimBillSLip"), [&](adt::frmClaimBillSLip *w) {
        QVERIFY(doubleClickSlip(w, QStringLiteral("O-1")));
        // The failed marking must not close the list window.
        QVERIFY(w->isVisible());
        testing::click(w->lblExit[0]);
    }));
    // Dropped ahead of the checks below, because a failing check leaves the function at once and
    // the trigger would then block updates in later tests.
    admin().Execute(QStringLiteral("DROP TRIGGER test_claimslip_locked ON billing.tbbillclaimslip"));
    QCOMPARE(messages.count(), 1);
    // Compares the start alone, as the database's error text may go on after the raised message.
    QVERIFY(messages.last().text.startsWith(QStringLiteral("claim slips are locked")));
    QCOMPARE(slipsOf(QStringLiteral("O-1")), QStringLiteral(","));
}

void tst_clearance::windowsShowWhole()
{
    QStringList findings;
    MessageRecorder messages;
    // Gathers the findings of all three windows before anything is judged, so one run reports
    // every problem. Pictures are saved only when NURSE_ADT_SCREENS names a folder.
    const auto audit = [&](QWidget *w, const QString &name) {
        if (!qEnvironmentVariableIsEmpty("NURSE_ADT_SCREENS"))
            w->grab().save(qEnvironmentVariable("NURSE_ADT_SCREENS") + '/' + name + QStringLiteral(".png"));
        for (const sweep::Finding &f : sweep::Audit(w, name))
            findings << f.line();
    };
    QVERIFY(inWindow<adt::frmDischargeNotice>(QStringLiteral("frmDischargeNotice"), [&](adt::frmDischargeNotice *w) {
        audit(w, QStringLiteral("frmDischargeNotice"));
        w->reject();
    }));
    // The notice list was closed without a pick, so the clearing window needs its admission set
    // here.
    mainwindow::DischargeNoticeResult = {true, QStringLiteral("O-1")};
    QVERIFY(inWindow<adt::frmClearPatient>(QStringLiteral("frmClearPatient"), [&](adt::frmClearPatient *w) {
        audit(w, QStringLiteral("frmClearPatient"));
        w->reject();
    }));
    QVERIFY(inWindow<adt::frmClaimBillSLip>(QStringLiteral("frmClaimBillSLip"), [&](adt::frmClaimBillSLip *w) {
        audit(w, QStringLiteral("frmClaimBillSLip"));
        w->reject();
    }));
    // The joined findings become the failure text, one to a line.
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

// Runs the class with the given command line and answers the number of failed tests, 0 when all
// passed.
int RunClearanceTests(int argc, char **argv)
{
    tst_clearance tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "clearance_tests.moc"
