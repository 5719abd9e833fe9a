// The receivable entry's list of posted charges with Reprint and Revoke, on
// the shared revocation and reprint: Refresh and its widths, the empty
// list, the refusals that write nothing, the stock-line credit with its bill
// adjustment (in-patient and out-patient), the service line's charging
// update, the supervisor, a fault that rolls the revocation back, the
// package tag, two workstations at once, and the reprinted slip read back
// from PDF. The posted lines are put straight into the tables the list reads.

#include "ReceivableTesting.h"
#include "components/clsDrug.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "support/OtherWorkstation.h"
#include "support/ReplacedFunction.h"
#include "support/ValidationAnswers.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace receivabletest;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The slip number ends in Ñ, a character outside ASCII, so each step from the insert through the
// list and the function calls to the PDF text has to carry it unchanged.
const QString kSlip = QStringLiteral("C7100") + QChar(0x00D1);
// Comes in two ways: in place of the question when the line was already reversed, and after the
// validation when another workstation reversed it in the meantime.
const QString kZero = QStringLiteral("Can't cancel these Charges. The Total Amount is already zero.");
const QString kQuestion = QStringLiteral("Are you sure you want to revoke this charge?");

struct Account {
    QString idNum, hospNum;
};
// The last letter of the id number matters. PostStock and PostService send an id ending in B to
// the out-patient bill table and other ids to the in-patient one, so RL-1 must not end in B and
// RL-2B must.
const Account kIn{QStringLiteral("RL-1"), QStringLiteral("RL01")};
const Account kOut{QStringLiteral("RL-2B"), QStringLiteral("RL02")};

// Replaces the site's settings row rather than updating it, so a single row is left. The bound
// values follow the column order of the insert, not the parameter order here. A window that is
// already open needs modSettings::LoadSettings() afterwards to see the change.
void SetSite(bool printSlip, bool supervisor = false, bool showAmount = true)
{
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, isshowamount, isprintchargeslip, "
                         "isallowsupervisorcodeforcancellationofcharges) VALUES ('TEST HOSPITAL', 'MAIN ST.', ?, ?, ?)"),
          {showAmount, printSlip, supervisor});
}

// A posted stock line, with its bill line where the posting put it.
void PostStock(const Account &a, const QString &item, const QString &location, const QString &revenue, int quantity,
               int amount, const QString &package = QString(), const QString &slip = kSlip)
{
    // An issue is stored with its quantity negated and its amount positive: two pieces for 50
    // become -2 and 50. The credit of a revocation has the opposite signs, 2 and -50, and the
    // tests find it by quantity > 0.
    Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, "
                         "quantity, amount, transdate, stationid, userid, packageid) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2026-12-16 08:00', 'DRA', 'N01', ?)"),
          {a.idNum, a.hospNum, slip, location, item, revenue, -quantity, amount, package});
    // The bill line keeps the quantity positive, unlike the stock card, and goes to the table the
    // id's suffix selects.
    const QString bill = a.idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("billing.tbbillopdailyout")
                                                            : QStringLiteral("billing.tbbilldailybill");
    Admin(QStringLiteral("INSERT INTO %1 (idnum, refnum, revenueid, itemid, quantity, amount, userid) "
                         "VALUES (?, ?, ?, ?, ?, ?, 'N01')").arg(bill),
          {a.idNum, slip, revenue, item, quantity, amount});
}

// Posts a service charge to the nurse's logbook and the bill. Here the quantity is stored as
// given, so for services a reversal is the line with a negative quantity. The slip number fills
// both requestnum and referencenum.
void PostService(const Account &a, const QString &dept, const QString &item, int quantity, int amount)
{
    Admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, "
                         "description, quantity, amount, recordstatus, requestdate, stationid, userid, referencenum) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'X', '2026-12-16 08:30', 'DRA', 'N01', ?)"),
          {kSlip, a.idNum, a.hospNum, dept, item, item + QStringLiteral(" SERVICE"), quantity, amount, kSlip});
    const QString bill = a.idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("billing.tbbillopdailyout")
                                                            : QStringLiteral("billing.tbbilldailybill");
    Admin(QStringLiteral("INSERT INTO %1 (idnum, refnum, revenueid, itemid, quantity, amount, userid) "
                         "VALUES (?, ?, ?, ?, ?, ?, 'N01')").arg(bill),
          {a.idNum, kSlip, dept, item, quantity, amount});
}

// Answers the revocation question, then the validation with a reason and,
// where set, the supervisor's approval.
struct Revoker {
    // The defaults describe a revocation that succeeds: N01 holds right "22" and validates with
    // this code. A test overrides only what it wants to be different.
    QString user = QStringLiteral("N01");
    QString code = QStringLiteral("ana123");
    QString reason = QStringLiteral("WRONG ITEM");
    // Empty means that no supervisor dialog is expected, and then no answer is prepared for one.
    QString supervisor;
    // Runs while the question is open and before the validation is answered, which lets a test
    // change the database between the click and the write.
    std::function<void()> onQuestion;
};

// Sets the answers for one revocation and has to be called before the click on Revoke. The handler
// keeps its own copy of r, so a temporary Revoker may be passed.
void AnswerRevocation(MessageRecorder &rec, const Revoker &r)
{
    rec.answerWith([r](const core::MessageRecord &m) {
        if (m.text == kQuestion) {
            if (r.onQuestion)
                r.onQuestion();
            // The dialogs follow the Yes, so what is to be typed into them is arranged before the
            // answer is returned.
            testing::validateWithReason(r.user, r.code, r.reason);
            if (!r.supervisor.isEmpty()) {
                // A copy of its own for the inner handler, which runs later, when the supervisor
                // dialog is up.
                const QString supervisor = r.supervisor;
                testing::whenModal<frmSupervisorAccessCode>([supervisor](frmSupervisorAccessCode *d) {
                    testing::type(d->txtUserID, supervisor);
                    testing::type(d->txtAccessCode, QStringLiteral("sup333"));
                    testing::click(d->cmdOption[0]);
                });
            }
            return int(core::vbYes);
        }
        // Other messages are acknowledged so that the run goes on. They still appear in the
        // recorder, where the comparisons of texts and counts notice them.
        return int(core::vbOK);
    });
}

// Finds the first row with the item id in column 2 and, if given, the quantity in column 4,
// compared as displayed text. After a revocation the posting and its credit share the item, so the
// quantity ("2" or "-2") is needed to tell them apart. Gives -1 if nothing matches, which
// ClickLine turns down.
int RowOf(frmRecievable *w, const QString &item, const QString &quantity = QString())
{
    ui::FlexGrid *l = w->MSHFlexList;
    for (int r = 1; r < l->Rows(); ++r) {
        if (l->TextMatrix(r, 2) == item && (quantity.isEmpty() || l->TextMatrix(r, 4) == quantity))
            return r;
    }
    return -1;
}

bool ClickLine(frmRecievable *w, int row)
{
    ui::FlexGrid *l = w->MSHFlexList;
    if (row < 1)
        return false;
    // Grid row 0 is the header and has no model row, so grid row 1 is model row 0. The scroll
    // comes first because the click point is taken from the cell's place in the viewport.
    l->scrollTo(l->model()->index(row - 1, 3));
    return testing::click(l->viewport(), l->visualRect(l->model()->index(row - 1, 3)).center());
}

// The message answers must be in place before this call, since the click brings up the question
// and the dialogs. A failed check here leaves only this helper; the calling test goes on to its
// own checks.
void RevokeLine(frmRecievable *w, int row)
{
    QVERIFY(ClickLine(w, row));
    QVERIFY(w->cmdOption[1]->isEnabled());
    QVERIFY(testing::click(w->cmdOption[1]));
}

// Adds up what revocations wrote for both accounts, each kind by its own sign: stock credits above
// zero, service reversals below zero, and bill adjustments. A revoked stock line counts 2, its
// credit and its adjustment; 0 means that nothing was written.
int Reversals()
{
    return Count(QStringLiteral(
        "SELECT (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum IN ('RL-1', 'RL-2B') AND quantity > 0) "
        "+ (SELECT count(*) FROM station.tbnurselogbook WHERE idnum IN ('RL-1', 'RL-2B') AND quantity < 0) "
        "+ (SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum IN ('RL-1', 'RL-2B'))"));
}

} // namespace

// The master data is seeded once in initTestCase, while init clears the charges of the two
// accounts before each test and each data row. A test therefore posts its own lines, opens the
// window and clicks, and depends on no other test.
class tst_ReceivableList : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Holds the PDF that the reprint test writes; the folder is deleted together with the test
    // object.
    QTemporaryDir m_dir;
    // The window of the running test, set by open or OpenFor. It is reset in cleanup once the
    // window is closed, so that no test reaches a window of the one before.
    frmRecievable *w = nullptr;

    // The window for the account with its list refreshed, as the nurse does.
    void open(const Account &a)
    {
        w = OpenFor(a.idNum, a.hospNum, QStringLiteral("ACME CORPORATION"));
        QVERIFY(w);
        // This button is Refresh. Lines posted after this click are not in the list until it is
        // clicked again.
        QVERIFY(testing::click(w->Command1[5]));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = MakeStation();

        // The conflict clause lets the insert pass over rows that are already there.
        Admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex) VALUES "
                             "('RL01', 'LISTA', 'BABY BOY', 'A', 'M'), ('RL02', 'LISTB', 'BABY GIRL', 'B', 'F') "
                             "ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, roomid, "
                             "accountnum, stationid) VALUES ('RL-1', 'RL01', '2026-11-01 06:00', '2026-11-09 10:00', "
                             "'2026-11-09 08:00', 'NICU-1', 'RL01', 'DRA')"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES ('RL-1', true) "
                             "ON CONFLICT (idnum) DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, dcrdate, billingdate, "
                             "accountnum, stationid) VALUES ('RL-2B', 'RL02', '2026-12-01 09:00', '2026-12-01 11:00', "
                             "'2026-12-01 10:30', 'RL02', 'DRA')"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description) VALUES "
                             "('RL-PARA', 'PARACETAMOL'), ('RL-SYR', 'CHILDREN''S SYRUP'), ('RL-GZ', 'GAUZE ROLL') "
                             "ON CONFLICT DO NOTHING"));
        // The gauze sells at 10, yet stockLineCredit posts two of them for 50 and expects a credit
        // of -50. The credit follows the posted amount and not the price, which would give 20.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) "
                             "VALUES ('PHARM', 'RL-PARA', 100, 25, 20), ('PHARM', 'RL-SYR', 100, 30, 20), "
                             "('CSR', 'RL-GZ', 100, 10, 8) ON CONFLICT DO NOTHING"));
        // The two locations have different codes, so the code in the charging call shows which
        // location was looked up. serviceLineUpdate expects the one for ICU.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode) VALUES "
                             "('MS', 'ICU', '2', 'AR-MS-ICU'), ('MS', 'DRA', '2', 'AR-MS-DRA') ON CONFLICT DO NOTHING"));
        // N05 validates but may not revoke; N03 supervises.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) "
                             "VALUES ('N05', 'tn05', 'RIVERA', 'NINA', 'DRA'), ('N03', 'tn03', 'VILLA', 'SOL', 'DRA') "
                             "ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                             "('N05', 'DRAV'), ('N03', 'DRAV') ON CONFLICT DO NOTHING"));
        // The access codes are set through the database function, and the validation and
        // supervisor dialogs are later answered with the same plain codes.
        for (const auto &[id, code] : {std::pair{"N05", "nina55"}, std::pair{"N03", "sup333"}})
            Admin(QStringLiteral("SELECT station.nurse_set_accesscode(?, ?)"),
                  {QString::fromLatin1(id), QString::fromLatin1(code)});
        // Rights held before are removed first, so that each of the three has just the list below.
        // N05 must stay without "22" for the refusal test.
        Admin(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid IN ('N01', 'N05', 'N03')"));
        Admin(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                             "('N01', '|13|20|22'), ('N05', '|1|2'), ('N03', '|22|29')"));
        // Records the arguments of each call, fifteen of them, all as text. The spied functions
        // still do their work: the list fills with the posted lines and the service reversal
        // reaches the bill.
        Spy(QStringLiteral("nurse_updatecharging"), QStringList(15, QStringLiteral("text")));
        Spy(QStringLiteral("list_all_nurcharges"), QStringList(3, QStringLiteral("text")),
            QStringLiteral("TABLE (revenueid text, itemid text, description text, quantity text, amount text, "
                           "chargeslip text, dateposted text, userid text, locationid text, postedby text, "
                           "packageid text, dosageid text)"));
    }

    void init()
    {
        // The default for a test is slips printed, no supervisor and amounts shown. A test that
        // needs something else calls SetSite again, before it opens the window.
        SetSite(true);
        // Only the rows of the two test accounts go, in the five tables that posting and revoking
        // write to.
        for (const char *table : {"inventory.tbinvstockcard", "station.tbnurselogbook", "billing.tbbilldailybill",
                                  "billing.tbbillopdailyout", "station.tbbilladjustinfo"})
            Admin(QStringLiteral("DELETE FROM %1 WHERE idnum IN ('RL-1', 'RL-2B')").arg(QString::fromLatin1(table)));
        Admin(QStringLiteral("DELETE FROM station.tbnursing_settings"));
        Admin(QStringLiteral("INSERT INTO station.tbnursing_settings (dravnopreprinted) VALUES (false)"));
        // These are globals that outlive a window. Left as they were, the reason or supervisor of
        // one test could turn up in the next one's bill adjustment.
        core::ValidationRemark.clear();
        core::SupervisorUserID.clear();
        // Calls() then returns only what the test itself caused, which the exact comparisons of
        // call lists rely on.
        ForgetCalls();
    }

    void cleanup()
    {
        CloseViewers();
        QVERIFY(CloseWindowAndDialogs());
        w = nullptr;
    }

    void refreshAndWidths_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<int>("amountWidth");
        QTest::newRow("amounts shown") << true << 1622;
        QTest::newRow("amounts hidden") << false << 0;
    }

    // Refresh lists the admission's charges at the station; an empty list says so.
    void refreshAndWidths()
    {
        QFETCH(bool, showAmount);
        QFETCH(int, amountWidth);
        SetSite(true, false, showAmount);
        // Opened without open(), because that would click Refresh at once and the list has to be
        // resized before its columns are laid out.
        w = OpenFor(kIn.idNum, kIn.hospNum, QStringLiteral("ACME CORPORATION"));
        QVERIFY(w);
        // The list's width as the layout gives it (the frame may widen it for its captions).
        w->MSHFlexList->resize(core::Px(11715), w->MSHFlexList->height());
        QVERIFY(testing::click(w->Command1[5]));
        // The arguments are hospital number, id number and station. The comparison is with exactly
        // one call, so it also shows that opening the window does not load the list by itself.
        QCOMPARE(Calls(QStringLiteral("list_all_nurcharges")), (QList<QStringList>{{"RL01", "RL-1", "DRA"}}));
        ui::FlexGrid *l = w->MSHFlexList;
        // The widths in twips as the grid holds them (in whole pixels).
        QList<int> widths, expected;
        for (int c = 0; c < 8; ++c)
            widths << l->ColWidth(c);
        // Each width is taken to pixels and back, as the grid rounds it. With 15 twips to a pixel,
        // 781 becomes 52 pixels and so 780, and the 1 of the first column is raised to one pixel,
        // 15. Zero is left out of this because it means a hidden column.
        for (int twips : {1, 781, 901, 5858, 585, amountWidth, 1722, 2000})
            expected << (twips == 0 ? 0 : core::Twips(qMax(core::Px(twips), 1)));
        QCOMPARE(widths, expected);
        QVERIFY(w->txtMessage->isVisible());
        QCOMPARE(w->txtMessage->text(), QStringLiteral("No Charges Entered"));
        QVERIFY(!l->isEnabled());
        // An empty list still has two rows, the header and a blank one, the same as a list with
        // one charge. The message and the disabled state tell them apart, not the row count.
        QCOMPARE(l->Rows(), 2);

        // With charges: the list enabled, a click enables Reprint and Revoke.
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50);
        PostService(kIn, QStringLiteral("MS"), QStringLiteral("MS1"), 1, 80);
        QVERIFY(testing::click(w->Command1[5]));
        QVERIFY(!w->txtMessage->isVisible());
        QVERIFY(l->isEnabled());
        // The header and the two charges; the blank row is gone.
        QCOMPARE(l->Rows(), 3);
        // Refreshing selects no line, so Reprint waits for a click.
        QVERIFY(!w->cmdOption[0]->isEnabled());
        QVERIFY(ClickLine(w, 1));
        QVERIFY(w->cmdOption[0]->isEnabled());
        QVERIFY(w->cmdOption[1]->isEnabled() && w->cmdOption[1]->isVisible());
        // Printing is switched off while the window is open. The next click on a line decides the
        // buttons anew from the reloaded settings: Reprint goes off and Revoke stays on.
        SetSite(false);
        modSettings::LoadSettings();
        QVERIFY(ClickLine(w, 2));
        QVERIFY(!w->cmdOption[0]->isEnabled());
        QVERIFY(w->cmdOption[1]->isEnabled());
    }

    // The two rows differ in account, item, location and revenue code, so a value fixed to the
    // in-patient or pharmacy case fails on the second row.
    void stockLineCredit_data()
    {
        QTest::addColumn<bool>("outPatient");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("revenue");
        QTest::newRow("in-patient, pharmacy") << false << "RL-PARA" << "PHARM" << "PH";
        QTest::newRow("out-patient, central supply") << true << "RL-GZ" << "CSR" << "CS";
    }

    void stockLineCredit()
    {
        QFETCH(bool, outPatient);
        QFETCH(QString, item);
        QFETCH(QString, location);
        QFETCH(QString, revenue);
        const Account a = outPatient ? kOut : kIn;
        PostStock(a, item, location, revenue, 2, 50);
        open(a);
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        RevokeLine(w, RowOf(w, item));
        // The question is the only message: a revocation that succeeds reports nothing.
        QCOMPARE(rec.texts(), QStringList{kQuestion});
        QCOMPARE(rec.last().icon, int(core::vbQuestion));
        // The credit turns both signs of the stored posting, from -2 and 50 to 2 and -50.
        // trim_scale drops trailing zeros, so the numerics compare as plain text.
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', refnum, trim_scale(quantity), trim_scale(amount), "
                                       "recordstatus, patienttype, userid, locationid, revenueid) "
                                       "FROM inventory.tbinvstockcard WHERE idnum = ? AND quantity > 0"),
                        {a.idNum}),
                 QStringList({kSlip, "2", "-50", "D", outPatient ? "O" : "I", "N01", location, revenue}).join('|'));
        // The adjustment carries the quantity as -2, opposite to the 2 on the stock card, with the
        // same amount of -50. The coalesce is needed because concat_ws leaves out nulls and the
        // fields would move up.
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', revenueid, itemid, trim_scale(amount), "
                                       "coalesce(supervisorid, ''), trim_scale(quantity), requestnum, remarks) "
                                       "FROM station.tbbilladjustinfo WHERE idnum = ?"),
                        {a.idNum}),
                 QStringList({revenue, item, "-50", "", "-2", kSlip, "WRONG ITEM"}).join('|'));
        // A stock line is reversed without the logbook and without the charging update, which
        // belong to service lines.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = ?"), {a.idNum}), 0);
        QVERIFY(Calls(QStringLiteral("nurse_updatecharging")).isEmpty());
        // The credit's bill line stands beside the posting's.
        const QString bill = outPatient ? QStringLiteral("billing.tbbillopdailyout") : QStringLiteral("billing.tbbilldailybill");
        // Two lines adding up to zero: the posting's 50 and the credit's -50.
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', count(*), trim_scale(sum(amount))) FROM %1 "
                                       "WHERE idnum = ? AND refnum = ?").arg(bill),
                        {a.idNum, kSlip}),
                 QStringLiteral("2|0"));
        // Only tells something in the out-patient row, where it shows that neither posting nor
        // credit went to the in-patient bill.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'RL-2B'")), 0);
        // The list shows the credit; a second revocation finds nothing left.
        QVERIFY(RowOf(w, item, QStringLiteral("-2")) > 0);
        rec.clear();
        AnswerRevocation(rec, Revoker{});
        // The list shows the stored -2 as 2, so "2" picks the original line and not the credit.
        RevokeLine(w, RowOf(w, item, QStringLiteral("2")));
        // The refusal takes the place of the question, so the remaining total is checked before
        // the nurse is asked.
        QCOMPARE(rec.texts(), QStringList{kZero});
        QCOMPARE(rec.last().icon, int(core::vbCritical));
        // Still the credit and the adjustment of the first revocation; the second added neither.
        QCOMPARE(Reversals(), 2);
    }

    // An out-patient's service line: the charging update with its fifteen values.
    void serviceLineUpdate()
    {
        PostService(kOut, QStringLiteral("MS"), QStringLiteral("MS1"), 3, 240);
        open(kOut);
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        RevokeLine(w, RowOf(w, QStringLiteral("MS1")));
        const QList<QStringList> calls = Calls(QStringLiteral("nurse_updatecharging"));
        QCOMPARE(calls.size(), 1);
        // Amount and quantity go out positive, 240 and 3, as they were posted; the reversal shows
        // up as -3 in the list below. The reason typed in the validation is the last value.
        QCOMPARE(calls.first(), (QStringList{"RL02", "RL-2B", "MS1", "240", "3", "12/16/2026 08:30:00 AM", "MS", "N01",
                                              "O", "C", "OPD/ER", kSlip, "AR-MS-ICU", "", "WRONG ITEM"}));
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', count(*), trim_scale(sum(amount))) FROM "
                                       "billing.tbbillopdailyout WHERE idnum = 'RL-2B'")),
                 QStringLiteral("2|0"));
        // Service lines get no bill adjustment, unlike stock lines.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'RL-2B'")), 0);
        QVERIFY(RowOf(w, QStringLiteral("MS1"), QStringLiteral("-3")) > 0);
    }

    void supervisor_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("remark");
        // With an approval the stored remark is the nurse's reason with "Allowed " before it, and
        // the supervisor's id is kept beside it.
        QTest::newRow("setting on, approved by N03") << true << "N03" << "Allowed WRONG ITEM";
        QTest::newRow("setting off") << false << "" << "WRONG ITEM";
    }

    void supervisor()
    {
        QFETCH(bool, setting);
        QFETCH(QString, supervisor);
        QFETCH(QString, remark);
        // Set before the window is opened, so no reload of the settings is needed.
        SetSite(true, setting);
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 1, 25);
        open(kIn);
        MessageRecorder rec;
        Revoker r;
        r.supervisor = supervisor;
        AnswerRevocation(rec, r);
        RevokeLine(w, RowOf(w, QStringLiteral("RL-PARA")));
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', coalesce(supervisorid, ''), remarks) "
                                       "FROM station.tbbilladjustinfo WHERE idnum = 'RL-1'")),
                 supervisor + QLatin1Char('|') + remark);
    }

    // The bill adjustment fails after the credit line was written: nothing stays.
    void aFaultRollsTheRevocationBack()
    {
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50);
        open(kIn);
        // Kept to show afterwards that the failed revocation left the list as it was.
        const int lines = w->MSHFlexList->Rows();
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        {
            // The replacement takes the same argument types, so the revocation calls it in place
            // of the real function. The exception it raises aborts the transaction, credit line
            // included. The inner block limits it to this one click.
            testing::ReplacedFunction failing(
                QStringLiteral("station.sp_nurse_append_tbbilladjustinfo(text, text, text, numeric, text, numeric, text, text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_append_tbbilladjustinfo(p_idnum text, "
                               "p_revenueid text, p_itemid text, p_amount numeric, p_supervisorid text, "
                               "p_quantity numeric, p_requestnum text, p_remarks text) RETURNS void LANGUAGE plpgsql "
                               "AS $$ BEGIN RAISE EXCEPTION 'bill adjustment refused'; END $$"));
            RevokeLine(w, RowOf(w, QStringLiteral("RL-PARA")));
        }
        // The question and then the database's own error text.
        QCOMPARE(rec.count(), 2);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("bill adjustment refused")));
        QCOMPARE(Reversals(), 0);
        // Only the posting's line is left; a credit that had stayed would make it two.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'RL-1'")), 1);
        QCOMPARE(w->MSHFlexList->Rows(), lines);
        // The window stays open after the failure, so the nurse can try again.
        QCOMPARE(receivables::ReceivableWindow(), w);
    }

    // The package id goes on the new credit line, not on another untagged line of the item and slip.
    void packageTagOnTheNewCreditLine()
    {
        // Both lines share item and slip, and only the second has a package. A tag set by item and
        // slip alone would also hit this one.
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 1, 25);
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50,
                  QStringLiteral("PKG9"));
        open(kIn);
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        int row = -1;
        // The row is found by its package id in column 11, which RowOf does not look at.
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, 11) == QLatin1String("PKG9"))
                row = r;
        RevokeLine(w, row);
        // In order of writing: the untagged posting of 1, the tagged posting of 2 and the credit.
        // The empty field after -1 shows that the first line was left untagged.
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(concat_ws('|', trim_scale(quantity), coalesce(packageid, '')), "
                                       "',' ORDER BY sequencenumber) FROM inventory.tbinvstockcard WHERE idnum = 'RL-1'")),
                 QStringLiteral("-1|,-2|PKG9,2|PKG9"));
    }

    // A description with an apostrophe is asked about, revoked and listed like any other.
    void apostropheInTheDescription()
    {
        PostStock(kIn, QStringLiteral("RL-SYR"), QStringLiteral("PHARM"), QStringLiteral("PH"), 1, 30);
        open(kIn);
        QCOMPARE(w->MSHFlexList->TextMatrix(1, 3), QStringLiteral("CHILDREN'S SYRUP"));
        MessageRecorder rec;
        int asked = 0;
        // The first validation is cancelled on purpose, because only then does the message with
        // the item's description appear. Yes to that message opens the validation again, this time
        // with a reason that has an apostrophe too. The counter allows this once, so a repeated
        // message cannot keep the test going round.
        rec.answerWith([&asked](const core::MessageRecord &m) {
            if (m.text == kQuestion) {
                testing::cancelValidation();
                return int(core::vbYes);
            }
            if (m.text.startsWith(QStringLiteral("Selected charge(s) will not be cancelled!")) && asked++ == 0) {
                testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("MOTHER'S REQUEST"));
                return int(core::vbYes);
            }
            return int(core::vbOK);
        });
        RevokeLine(w, 1);
        QCOMPARE(rec.texts(), (QStringList{kQuestion, "Selected charge(s) will not be cancelled! \r\n"
                                                      "Are you sure you want to revoke CHILDREN'S SYRUP?"}));
        QCOMPARE(Scalar(QStringLiteral("SELECT remarks FROM station.tbbilladjustinfo WHERE idnum = 'RL-1'")),
                 QStringLiteral("MOTHER'S REQUEST"));
        QCOMPARE(w->MSHFlexList->TextMatrix(RowOf(w, QStringLiteral("RL-SYR"), QStringLiteral("-1")), 3),
                 QStringLiteral("CHILDREN'S SYRUP"));
    }

    // A cancelled validation, No to going on, and a validated user without right "22": nothing written.
    void refusals()
    {
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50);
        open(kIn);
        // One row number serves all three refusals, since none of them may change the list.
        const int row = RowOf(w, QStringLiteral("RL-PARA"));
        {
            MessageRecorder rec;
            // No ends it at the question, before any validation.
            rec.answer(core::vbNo);
            RevokeLine(w, row);
            QCOMPARE(rec.texts(), QStringList{kQuestion});
        }
        {
            MessageRecorder rec;
            int dialogs = 0;
            // The counter steers the answers. The question makes it 1 and the validation is
            // cancelled; the first repeat finds 1, makes it 2 and cancels again; the second repeat
            // finds 2 and gets No.
            rec.answerWith([&dialogs](const core::MessageRecord &m) {
                if (m.text == kQuestion || (m.text.startsWith(QStringLiteral("Selected")) && dialogs == 1)) {
                    ++dialogs;
                    testing::cancelValidation();
                    return int(core::vbYes);
                }
                return int(core::vbNo);
            });
            RevokeLine(w, row);
            const QString again = QStringLiteral("Selected charge(s) will not be cancelled! \r\n"
                                                 "Are you sure you want to revoke PARACETAMOL?");
            // Yes showed the dialog again; the second No gave up.
            QCOMPARE(rec.texts(), (QStringList{kQuestion, again, again}));
            QCOMPARE(dialogs, 2);
            QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        }
        {
            // N05's user and code pass the validation, so it is the check of rights that stops the
            // revocation.
            MessageRecorder rec;
            Revoker r;
            r.user = QStringLiteral("N05");
            r.code = QStringLiteral("nina55");
            AnswerRevocation(rec, r);
            RevokeLine(w, row);
            QCOMPARE(rec.last().text, QStringLiteral("Sorry, you don't have access right to Cancel Charge(s)."));
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        }
        // One check for all three cases: a write in any of them would show here.
        QCOMPARE(Reversals(), 0);
    }

    // Two workstations revoke the same line at once: one reversal is written.
    void twoWorkstationsRevokeOneLine()
    {
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50);
        open(kIn);
        // Declared outside the handler that starts it, because its transaction has to stay open
        // after the question is answered.
        std::unique_ptr<testing::OtherWorkstation> other;
        MessageRecorder rec;
        Revoker r;
        // While this nurse is in the validation, the other workstation revokes
        // the line and holds its transaction until this one waits for it.
        r.onQuestion = [&other] {
            other = std::make_unique<testing::OtherWorkstation>([](core::Connection &c) {
                c.Open(QStringLiteral("SELECT * FROM station.sp_verifynur_charges('RL-1', 'RL-PARA', ?, 'PH')"), {kSlip});
                // Writes only the stock credit and no bill adjustment, so an adjustment found at
                // the end could only have come from this window.
                c.Open(QStringLiteral("SELECT inventory.nurse_append_stockcard('RL01', 'RL-1', 'RL-PARA', '', ?, -2, -50, "
                                      "'N01', '', 'PHARM', 'NICU-1', 'PH', 'D', 'DRA', 'PH')"),
                       {kSlip});
            });
            // This side may go on only once the other has written its credit; otherwise chance
            // would decide which of the two comes first.
            QVERIFY(other->Written());
        };
        AnswerRevocation(rec, r);
        RevokeLine(w, RowOf(w, QStringLiteral("RL-PARA")));
        QVERIFY(other);
        // Ends the other side's work before the counts are read and its error is looked at.
        other->Finish();
        QCOMPARE(other->Error(), QString());
        // The question was still asked, as the line was open at the time of the click. The refusal
        // comes after the validation, so the total is checked a second time before anything is
        // written.
        QCOMPARE(rec.texts(), (QStringList{kQuestion, kZero}));
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RL-1' AND quantity > 0")), 1);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'RL-1'")), 0);
    }

    void reprint_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<bool>("noPreprinted");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("poster");
        // An answer of 0 stands for no question expected, and then none is prepared. The poster's
        // name is written differently on the two forms, so each row has its own.
        QTest::newRow("printing off") << false << false << 0 << "" << "";
        QTest::newRow("blank paper without a question") << true << true << 0 << "Charge_Slip_BlankForm.RPT"
                                                        << "(N01) ANA REYES";
        QTest::newRow("preprinted form by the question") << true << false << int(core::vbYes) << "Charge_Slip_New.RPT"
                                                         << "(N01) REYES, ANA CRUZ";
    }

    void reprint()
    {
        QFETCH(bool, printing);
        QFETCH(bool, noPreprinted);
        QFETCH(int, answer);
        QFETCH(QString, file);
        QFETCH(QString, poster);
        SetSite(true);
        // With this on, the blank form is taken without asking; with it off, the nurse is asked
        // which paper to use. It is set before the window opens.
        Admin(QStringLiteral("UPDATE station.tbnursing_settings SET dravnopreprinted = ?"), {noPreprinted});
        PostStock(kIn, QStringLiteral("RL-PARA"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50);
        open(kIn);
        // The slip takes membership and admission type from these globals; they come back below as
        // values 4 and 11.
        core::ReceivableMembership = QStringLiteral("NHIP MEMBER");
        core::ReceivableAdmissionType = QStringLiteral("REGULAR");
        QVERIFY(ClickLine(w, 1));
        QVERIFY(w->cmdOption[0]->isEnabled());
        // Switched off only after the line was clicked, so the button is still enabled. This tests
        // that Reprint itself checks the setting when it is clicked.
        if (!printing) {
            SetSite(false);
            modSettings::LoadSettings();
        }
        MessageRecorder rec;
        if (answer)
            rec.answer(answer);
        QVERIFY(testing::click(w->cmdOption[0]));
        if (!printing) {
            QCOMPARE(rec.texts(), QStringList{"Sorry, printing is disabled. Please notify your IT department."});
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
            QVERIFY(Viewers().isEmpty());
            return;
        }
        // The whole list is compared, so with blank paper a question that should not be asked
        // fails the test.
        QCOMPARE(rec.texts(), answer ? QStringList{"Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"}
                                     : QStringList{});
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
        QVERIFY(viewers.first()->report()->fileName().endsWith(file, Qt::CaseInsensitive));
        const QStringList v = ViewerValues(viewers.first());
        QCOMPARE(v.size(), 16);
        QCOMPARE(v[0], kSlip);
        QCOMPARE(v[4], QStringLiteral("NHIP MEMBER"));
        QCOMPARE(v[5], QStringLiteral("ACME CORPORATION"));
        QCOMPARE(v[7], QStringLiteral("RL-1"));
        // The time of the posting, not of the reprint.
        QCOMPARE(v[8], QStringLiteral("12/16/2026 08:00:00 AM"));
        QCOMPARE(v[11], QStringLiteral("REGULAR"));
        QCOMPARE(v[12], QStringLiteral("REYES, ANA CRUZ"));
        QCOMPARE(v[13], poster);
        QCOMPARE(v[15], QStringLiteral("REPRINTED COPY"));
        // The values above are only what was handed to the report. Reading the PDF back shows that
        // they were printed, among them the Ñ of the slip number and the item's description.
        const QString text = PdfText(viewers.first(), m_dir.filePath(QStringLiteral("reprint.pdf")));
        for (const QString &expected : {kSlip, QStringLiteral("PARACETAMOL"), QStringLiteral("ACME CORPORATION"),
                                        QStringLiteral("NHIP MEMBER"), QStringLiteral("REPRINTED COPY")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }
};

namespace receivabletest {

// The class is local to this source, so this function is how a runner starts it. The result is
// that of qExec, which is not zero when a test failed.
int RunReceivableListTests(int argc, char **argv)
{
    tst_ReceivableList tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace receivabletest

#include "receivable_list.moc"
