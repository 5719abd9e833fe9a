// Revoking a posted charge from the Post Charges window and closing an
// oxygen tank, against the real procedures: the refusals that write nothing,
// the reversing stock-card line with its bill adjustment, the reversing
// service line, the tank a revocation closes, one transaction per revocation
// (a fault rolls it back; two workstations never reverse one line twice),
// and Close Tank with its pipe oxygen charge. The posted lines are put
// straight into the tables the list of posted charges reads.

#include "ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "components/clsDrug.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using testing::ReplacedFunction;
using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;
using testing::waitFor;
using testing::whenModal;

namespace {

// The clean-up in init() and many queries below spell this number out as 'RV-1', so a change here
// must be made in those literals too.
const QString kIdNum = QStringLiteral("RV-1");
const QString kHospNum = QStringLiteral("HRV1");
// The room the window's header shows; the admission's own room is NICU-1.
const QString kWindowRoom = QStringLiteral("ISO-3");
// The Ñ makes the slip number non-ASCII, so every lookup by slip also checks that the character
// survives the trip to the database and back.
const QString kSlip = QStringLiteral("C1234Ñ");
// This refusal is expected at two points: before the question when the line is already reversed,
// and after the validation when another workstation got there first.
const QString kZero = QStringLiteral("Can't revoke this charge. The Total Amount is already zero.");
const QColor kRed(255, 0, 0);

void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

QString Scalar(const QString &sql, const QVariantList &values = {})
{
    const core::Recordset rs = TestDatabase::admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

int Count(const QString &sql, const QVariantList &values = {}) { return Scalar(sql, values).toInt(); }

// The hospital settings a test may vary. init() writes the defaults before each test, so a test
// sets just the field it is about and calls SetSite() again before it opens the window.
struct Site {
    QString client = QStringLiteral("MHC");
    // When true, a revocation also asks for a supervisor's code, so the test must name one in
    // Revoker::supervisor.
    bool supervisor = false;
    bool tanks = true;
};

// The table is emptied first so that exactly one hospital row is left, whatever an earlier test
// wrote.
void SetSite(const Site &s)
{
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, clientname, isshowamount, "
                         "isallowsupervisorcodeforcancellationofcharges, isallowopenclosetank) "
                         "VALUES ('TEST HOSPITAL', ?, true, ?, ?)"),
          {s.client, s.supervisor, s.tanks});
}

// Writes a stock issue as the stock card holds it: quantity negative, amount positive. Two pieces
// at 50 are stored as -2 and 50, and the list shows them as 2. A reversal therefore has a quantity
// above zero. No bill line is inserted here, which is why stockLineReversal expects the bill to
// sum to -50 and not to 0.
void PostStock(const QString &item, const QString &location, const QString &revenue, int quantity, int amount,
               const QString &slip, const QString &package = QString())
{
    Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, "
                         "quantity, amount, transdate, stationid, userid, packageid) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2026-12-16 08:00', 'DRA', 'N01', ?)"),
          {kIdNum, kHospNum, slip, location, item, revenue, -quantity, amount, package});
}

// Writes a service charge with its quantity as charged, the opposite sign to PostStock(), so a
// reversal here has a quantity below zero. The slip goes in twice, as request number and as
// reference number.
void PostService(const QString &dept, const QString &item, int quantity, int amount, const QString &slip,
                 const QString &user = QStringLiteral("N01"))
{
    Admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, "
                         "description, quantity, amount, recordstatus, requestdate, stationid, userid, referencenum) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'X', '2026-12-16 08:30', 'DRA', ?, ?)"),
          {slip, kIdNum, kHospNum, dept, item, item + QStringLiteral(" SERVICE"), quantity, amount, user, slip});
    // The bill gets the same amount as the logbook, so a full reversal has to bring the bill's sum
    // back to 0; serviceLineUpdate checks 240 - 240.
    Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, "
                         "userid, stationid) VALUES (?, ?, ?, ?, ?, ?, ?, 'DRA')"),
          {kIdNum, slip, dept, item, quantity, amount, user});
}

// Status 1 is an open tank and 0 a closed one. The slip and item tie the tank to the service line
// posted with the same values. Who closed it and when stay unset, even for status 0, so a test can
// tell that a close filled them in.
void OpenTank(const QString &slip, const QString &item, int status, const QString &opened = "2026-12-16 08:30")
{
    Admin(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, hospnum, refnum, status, quantity, amount, itemid, "
                         "stationid, openingtime) VALUES (?, ?, ?, ?, 1, 500, ?, 'DRA', ?::timestamp)"),
          {kIdNum, kHospNum, slip, status, item, opened});
}

// Tests post their lines before calling this, then check the result for null. cleanup() closes the
// window again.
frmCharge *Open() { return chargetest::openPostCharges(kIdNum, kHospNum, kWindowRoom); }

// Finds a line by slip (column 6) and item (column 2). A posted line and its reversal share both,
// so once a reversal exists the quantity in column 4 must tell them apart: "2" is the posted line,
// "-2" the reversal. Without a quantity the first match wins.
int RowOf(frmCharge *w, const QString &slip, const QString &item, const QString &quantity = QString())
{
    ui::FlexGrid *l = w->MSHFlexList;
    // Row 0 of the grid holds the headings, so the search starts at 1 and a found row is above
    // zero.
    for (int r = 1; r < l->Rows(); ++r) {
        if (l->TextMatrix(r, 6) == slip && l->TextMatrix(r, 2) == item &&
            (quantity.isEmpty() || l->TextMatrix(r, 4) == quantity))
            return r;
    }
    return -1;
}

// Selects a line with a real mouse click, so the window's own click handling runs and enables its
// buttons. The row must be one that RowOf() found, not its -1.
void ClickLine(frmCharge *w, int row)
{
    ui::FlexGrid *g = w->MSHFlexList;
    // The model does not count the heading row, so grid row 1 is model row 0.
    const QRect r = g->visualRect(g->model()->index(row - 1, 3));
    testing::click(g->viewport(), r.center());
}

// The next validation dialog is answered with a reason, as a nurse types it.
void ValidateWithReason(const QString &user, const QString &code, const QString &reason)
{
    // This is armed before the dialog exists and runs after this function has returned, so the
    // strings are captured by value. The reason is filled in before the click, because the click
    // submits the dialog.
    whenModal<frmTransaction_UserValidation>([user, code, reason](frmTransaction_UserValidation *d) {
        d->txtRemarks->setPlainText(reason);
        d->txtUserID->setText(user);
        d->txtAccessCode->setText(code);
        testing::click(d->cmdOK);
    });
}

// Arms the answer to the supervisor dialog in the same way. It waits for a different dialog type
// than ValidateWithReason(), so both can be armed together and each answers its own dialog.
void ApproveAsSupervisor(const QString &user, const QString &code)
{
    whenModal<frmSupervisorAccessCode>([user, code](frmSupervisorAccessCode *d) {
        d->txtUserID->setText(user);
        d->txtAccessCode->setText(code);
        testing::click(d->cmdOption[0]);
    });
}

// Answers Yes to the revocation question and validates then; OK elsewhere.
struct Revoker {
    // The default user N01 is also the signed-on nurse. A test that must prove whose rights or
    // name count sets another user here.
    QString user = QStringLiteral("N01");
    QString code = QStringLiteral("ana123");
    QString reason = QStringLiteral("WRONG PATIENT");
    QString supervisor;  // approves when set
    // Runs while the question is still on screen, before the validation is armed;
    // twoWorkstationsRevokeOneLine uses that moment to let the other workstation in.
    std::function<void()> onQuestion;
};

// Sets the recorder's answers for one whole revocation. The handler keeps its own copy of r, so a
// temporary Revoker{} may be passed, but whatever onQuestion captures by reference must still
// exist when the question comes.
void AnswerRevocation(MessageRecorder &rec, const Revoker &r)
{
    rec.answerWith([r](const core::MessageRecord &m) {
        // Only the start is compared, because the text ends with the description of the line.
        if (m.text.startsWith(QStringLiteral("Are you sure you want to revoke "))) {
            if (r.onQuestion)
                r.onQuestion();
            // The dialogs open after the question is answered, so their answers must be armed
            // before Yes is returned.
            ValidateWithReason(r.user, r.code, r.reason);
            // The access code is fixed to the one given to S1 in initTestCase(), so another
            // supervisor would need a code of its own here.
            if (!r.supervisor.isEmpty())
                ApproveAsSupervisor(r.supervisor, QStringLiteral("sup111"));
            return int(core::vbYes);
        }
        return int(core::vbOK);
    });
}

// Selects the line and presses the revoke button. The dialogs are answered inside the click, so
// the callers read messages and tables as soon as this returns.
void RevokeLine(frmCharge *w, int row)
{
    ClickLine(w, row);
    // A failed check here returns from this helper and not from the calling test, which goes on to
    // its own checks.
    QVERIFY(w->cmdOption[1]->isEnabled());
    testing::click(w->cmdOption[1]);
}

// Adds up all that a revocation may leave behind: stock reversals (quantity above zero), service
// reversals (quantity below zero) and bill adjustments. One complete stock revocation counts 2,
// its stock line and its adjustment. A credit memo return also has a stock quantity above zero and
// would be counted, so this does not suit tests that post one.
int ReversalCount()
{
    return Count(QStringLiteral("SELECT (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RV-1' AND quantity > 0) "
                                "+ (SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'RV-1' AND quantity < 0) "
                                "+ (SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'RV-1')"));
}

} // namespace

// Patient, employees, items and rates are made once in initTestCase(); init() empties the posting
// tables for RV-1 before each test and each data row, so every test starts from what it posts
// itself.
class tst_chargerevoke : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // The admission is validated once in initTestCase() and this object is kept for the whole run,
    // so the tests do not look up the patient again.
    std::unique_ptr<components::clsPatientSearch> m_patients;

private Q_SLOTS:
    // The database is set up first because everything after it reads or writes there. If a check
    // in here fails, Qt Test runs none of the tests.
    void initTestCase()
    {
        TestDatabase::setUp();
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
        core::StationCode = QStringLiteral("DRA");
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();
        components::DrugService = std::make_unique<components::clsDrug>();
        m_patients = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(m_patients->InitConnection(core::Db(), server));

        Admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname) VALUES ('HRV1', 'ROXAS', 'BABY GIRL')"));
        // The room differs from kWindowRoom on purpose: a reversal that took the admission's room
        // would fail the comparisons in stockLineReversal and serviceLineUpdate.
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid) "
                             "VALUES ('RV-1', 'HRV1', '2026-12-15 06:00', 'NICU-1', 'HRV1', 'DRA')"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('RV-1') ON CONFLICT DO NOTHING"));
        // This needs the patient and admission rows above, so it cannot move before them.
        QVERIFY(m_patients->ValidateAdmission(kIdNum));

        // N05 may validate but not revoke; N06 revokes but not packages; S1 supervises.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) VALUES "
                             "('N05', 'tn05', 'RIVERA', 'NINA', 'DRA'), ('N06', 'tn06', 'LOPEZ', 'ROSE', 'DRA'), "
                             "('S1', 'ts1', 'VILLA', 'SOL', 'DRA') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                             "('N05', 'DRAV'), ('N06', 'DRAV'), ('S1', 'DRAV') ON CONFLICT DO NOTHING"));
        // These codes must match what the tests type into the validation and supervisor dialogs.
        for (const auto &[id, code] : {std::pair{"N05", "nina55"}, std::pair{"N06", "rose66"}, std::pair{"S1", "sup111"}})
            Admin(QStringLiteral("SELECT station.nurse_set_accesscode(?, ?)"),
                  {QString::fromLatin1(id), QString::fromLatin1(code)});
        // Old rights are removed first, so each of the four employees holds exactly the list
        // inserted next, whatever was there before.
        Admin(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid IN ('N01', 'N05', 'N06', 'S1')"));
        // The tests turn on rights 22 (revoke charges) and 38 (revoke packages). N01 has both, N05
        // neither, and N06 has 22 without 38, so N06 gets past the first refusal and reaches the
        // package one.
        Admin(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                             "('N01', '|20|22|38'), ('N05', '|1|2'), ('N06', '|22'), ('S1', '|22|29')"));

        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description) VALUES "
                             "('RV-AMP', 'AMPICILLIN 250MG VIAL'), ('RV-GLV', 'STERILE GLOVES') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) "
                             "VALUES ('PHARM', 'RV-AMP', 100, 25, 20), ('CSR', 'RV-GLV', 100, 25, 20)"));
        // The two kinds carry different codes so that a test can see which one was picked;
        // serviceLineUpdate expects AR-MS-2 on the reversal.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode) VALUES "
                             "('MS', 'DRA', '1', 'AR-MS-1'), ('MS', 'DRA', '2', 'AR-MS-2')"));
        // Closing a tank charges OXP, the item marked isopenclose, at 25 a unit; closeTank counts
        // on that rate. The update on conflict forces these rates and marks even when the rows
        // already exist.
        Admin(QStringLiteral("INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, otherrevenue, "
                             "othersectionid, ratea, isopenclose) VALUES "
                             "('OXT', 'OXYGEN TANK', 'OXYGEN TANK', 'OX', 500, NULL), "
                             "('OXP', 'OXYGEN BY PIPE', 'OXYGEN BY PIPE', 'OX', 25, '1') "
                             "ON CONFLICT (otherrevenueid) DO UPDATE SET ratea = excluded.ratea, "
                             "isopenclose = excluded.isopenclose, othersectionid = excluded.othersectionid"));
        // Makes OXT the tank item. OXP is oxygen too but not this item, so revoking an OXP line
        // must leave its tank open.
        SetParameter(QStringLiteral("DRAVOXTankItemCode"), QStringLiteral("OXT"));
    }

    void init()
    {
        SetSite(Site{});
        // The table names are put into the text because SQL parameters can stand for values but
        // not for identifiers.
        for (const char *table : {"inventory.tbinvstockcard", "station.tbnurselogbook", "billing.tbbilldailybill",
                                  "station.tbbilladjustinfo", "station.tbopenclosetank"})
            Admin(QStringLiteral("DELETE FROM %1 WHERE idnum = 'RV-1'").arg(QString::fromLatin1(table)));
        // These two are globals that outlive a window, so the reason or supervisor of one test
        // could otherwise turn up in the record of the next.
        core::ValidationRemark.clear();
        core::SupervisorUserID.clear();
    }

    // Runs after a failed test as well, so a window left open or a pinned server time does not
    // carry over. The null date and time takes the pin away.
    void cleanup()
    {
        chargetest::closePostCharges();
        TestDatabase::pinServerTime(QDateTime());
    }

    void cleanupTestCase()
    {
        // The global pointer to the main window is cleared before the window is destroyed, so
        // nothing is left pointing at a deleted object.
        core::SetMainWindow(nullptr, nullptr);
        m_main.reset();
    }

    // Three ways out of a revocation before anything is written. MS1 is already reversed, 1 and -1
    // under one slip, while MS2 is still charged and serves for the answers No and a validation
    // that does not go through.
    void refusalsBeforeTheValidation()
    {
        PostService(QStringLiteral("MS"), QStringLiteral("MS1"), 1, 80, QStringLiteral("C2000Ñ"));
        PostService(QStringLiteral("MS"), QStringLiteral("MS1"), -1, -80, QStringLiteral("C2000Ñ"));
        PostService(QStringLiteral("MS"), QStringLiteral("MS2"), 1, 60, QStringLiteral("C2001Ñ"));
        frmCharge *w = Open();
        QVERIFY(w);
        // This is 1 and not 0, because the reversal of MS1 posted above counts too; the end of the
        // test checks that it has not grown.
        const int before = ReversalCount();
        {
            // A line revoked in full is refused before any question.
            MessageRecorder rec;
            // The quantity "1" picks the charge; without it the search could return the reversing
            // line of the same slip and item.
            RevokeLine(w, RowOf(w, QStringLiteral("C2000Ñ"), QStringLiteral("MS1"), QStringLiteral("1")));
            QCOMPARE(rec.texts(), QStringList{kZero});
            QCOMPARE(rec.last().icon, int(core::vbCritical));
        }
        {
            // No to the question writes nothing and asks for no validation.
            MessageRecorder rec;
            rec.answer(core::vbNo);
            RevokeLine(w, RowOf(w, QStringLiteral("C2001Ñ"), QStringLiteral("MS2")));
            QCOMPARE(rec.texts(), QStringList{"Are you sure you want to revoke MS2 SERVICE?"});
            // The low four bits of a message's style hold its button set; the mask leaves out the
            // icon and default button.
            QCOMPARE(rec.last().buttons & 0xF, int(core::vbYesNo));
            QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        }
        {
            // A cancelled validation, and No to trying again, writes nothing either.
            MessageRecorder rec;
            rec.answerWith([](const core::MessageRecord &m) {
                if (m.text.startsWith(QStringLiteral("Are you sure you want to revoke "))) {
                    testing::validateAs(QString(), QString());
                    return int(core::vbYes);
                }
                // The second message asks whether to try again; any answer but No could bring the
                // validation back without an armed answer.
                return int(core::vbNo);
            });
            RevokeLine(w, RowOf(w, QStringLiteral("C2001Ñ"), QStringLiteral("MS2")));
            // One message is the question and the other the offer to try again, so the loop ended
            // after a single round.
            QCOMPARE(rec.count(), 2);
            QCOMPARE(rec.last().text,
                     QStringLiteral("Selected charges will not be revoked! \r\nAre you sure you want to revoke this charge?"));
        }
        QCOMPARE(ReversalCount(), before);
    }

    void accessRights_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("validated user without 22")
            << "MHC" << "N05" << "nina55" << "" << "Sorry, you don't have access right to revoke charges.";
        QTest::newRow("ZOTAV package validated without 38")
            << "ZOTAV" << "N06" << "rose66" << "PKG1" << "Sorry, you are not allowed to revoke packages.";
    }

    // Each row has a user who passes the validation but lacks one right, and the refusal has to
    // come after the validation and before any write.
    void accessRights()
    {
        QFETCH(QString, client);
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(QString, package);
        QFETCH(QString, refusal);
        Site site;
        site.client = client;
        SetSite(site);
        PostStock(QStringLiteral("RV-AMP"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50, kSlip, package);
        frmCharge *w = Open();
        QVERIFY(w);
        // Noted before the attempt: a refusal must not reload the list, unlike the failed write in
        // aFaultRollsTheWholeRevocationBack, which does.
        const int loads = w->PostedChargesLoads();
        MessageRecorder rec;
        Revoker r;
        r.user = user;
        r.code = code;
        AnswerRevocation(rec, r);
        // The signed-on nurse N01 holds both rights; the validated user decides.
        RevokeLine(w, RowOf(w, kSlip, QStringLiteral("RV-AMP")));
        QCOMPARE(rec.last().text, refusal);
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(ReversalCount(), 0);
        QCOMPARE(w->PostedChargesLoads(), loads);
    }

    // The rows vary the location, the revenue and the package, which the reversal must copy from
    // its posted line. The package row goes through because N01 holds right 38.
    void stockLineReversal_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("package");
        QTest::newRow("pharmacy") << "RV-AMP" << "PHARM" << "PH" << "";
        QTest::newRow("central supply") << "RV-GLV" << "CSR" << "CS" << "";
        QTest::newRow("package line") << "RV-AMP" << "PHARM" << "PH" << "PKG7";
    }

    // Follows one stock revocation through the stock card, the bill adjustment, the daily bill and
    // the list, then tries it a second time.
    void stockLineReversal()
    {
        QFETCH(QString, item);
        QFETCH(QString, location);
        QFETCH(QString, revenue);
        QFETCH(QString, package);
        PostStock(item, location, revenue, 2, 50, kSlip, package);
        frmCharge *w = Open();
        QVERIFY(w);
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        RevokeLine(w, RowOf(w, kSlip, item));
        // Row 1 is read after the revocation. Posting and reversal are the same item with the same
        // description, so it does not matter which of them comes first.
        QCOMPARE(rec.texts(), QStringList{"Are you sure you want to revoke " + w->MSHFlexList->TextMatrix(1, 3) + "?"});

        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RV-1'")), 2);
        // concat_ws leaves out NULLs, which would shift the fields after them, so a column that
        // may be NULL goes through coalesce. trim_scale drops trailing zeros, so a quantity reads
        // "2" whatever the column's scale. The posting of -2 at 50 must be met by 2 at -50.
        QCOMPARE(Scalar(QStringLiteral(
                     "SELECT concat_ws('|', refnum, trim_scale(quantity), trim_scale(amount), recordstatus, userid, "
                     "roomid, stationid, locationid, coalesce(packageid, '')) "
                     "FROM inventory.tbinvstockcard WHERE idnum = 'RV-1' AND quantity > 0")),
                 QStringList({kSlip, "2", "-50", "D", "N01", kWindowRoom, "DRA", location, package}).join('|'));
        // The adjustment holds the quantity as -2 although the stock card reversal holds 2: the
        // stock card counts pieces coming back, the adjustment counts what is taken off the bill.
        QCOMPARE(Scalar(QStringLiteral(
                     "SELECT concat_ws('|', revenueid, itemid, trim_scale(amount), trim_scale(quantity), requestnum, "
                     "coalesce(supervisorid, ''), remarks) FROM station.tbbilladjustinfo WHERE idnum = 'RV-1'")),
                 QStringList({revenue, item, "-50", "-2", kSlip, "", "WRONG PATIENT"}).join('|'));
        // The bill carries the reversal under the same slip.
        QCOMPARE(Scalar(QStringLiteral("SELECT trim_scale(sum(amount)) FROM billing.tbbilldailybill "
                                       "WHERE idnum = 'RV-1' AND refnum = ?"), {kSlip}),
                 QStringLiteral("-50"));

        // The list shows the reversal in red.
        const int red = RowOf(w, kSlip, item, QStringLiteral("-2"));
        QVERIFY(red > 0);
        QCOMPARE(w->MSHFlexList->CellForeColor(red, 3), kRed);

        // A second revocation of the posted line is refused by the verification.
        rec.clear();
        AnswerRevocation(rec, Revoker{});
        RevokeLine(w, RowOf(w, kSlip, item, QStringLiteral("2")));
        // The refusal is the only message, so the second attempt stopped before the question.
        QCOMPARE(rec.texts(), QStringList{kZero});
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RV-1'")), 2);
    }

    // A line of 5 at 100 of which some came back under a credit memo: only
    // what is still charged is reversed; a line returned in full is refused.
    void whatCameBackIsNotReversedAgain_data()
    {
        QTest::addColumn<int>("returned");
        QTest::addColumn<QString>("reversal");
        QTest::addColumn<QString>("adjustment");
        QTest::newRow("2 of 5 returned") << 2 << "3|-300|D" << "-300|-3";
        QTest::newRow("all 5 returned") << 5 << "<none>" << "<none>";
    }

    void whatCameBackIsNotReversedAgain()
    {
        QFETCH(int, returned);
        QFETCH(QString, reversal);
        QFETCH(QString, adjustment);
        PostStock(QStringLiteral("RV-AMP"), QStringLiteral("PHARM"), QStringLiteral("PH"), 5, 500, kSlip);
        // The return is positive like a reversal and priced at 100 a piece, so 2 returned come to
        // -200. It stands under revenue PC while the line is under PH, and must still be counted
        // against the line.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, "
                             "quantity, amount, transdate, stationid, userid, creditmemonum) "
                             "VALUES (?, ?, ?, 'PHARM', 'RV-AMP', 'PC', ?, ?, '2026-12-16 10:00', 'DRA', 'N01', 'CM-9')"),
              {kIdNum, kHospNum, kSlip, returned, -100 * returned});
        frmCharge *w = Open();
        QVERIFY(w);
        // The return is no line of the posted list.
        QCOMPARE(RowOf(w, kSlip, QStringLiteral("RV-AMP"), QString::number(-returned)), -1);
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        RevokeLine(w, RowOf(w, kSlip, QStringLiteral("RV-AMP"), QStringLiteral("5")));
        QCOMPARE(rec.texts(), returned == 5 ? QStringList{kZero}
                                            : QStringList{"Are you sure you want to revoke AMPICILLIN 250MG VIAL?"});
        // The filter on status D keeps the credit memo row out; its quantity is above zero as
        // well, so the sign alone would not tell the two apart.
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', trim_scale(quantity), trim_scale(amount), recordstatus) "
                                       "FROM inventory.tbinvstockcard WHERE idnum = 'RV-1' AND recordstatus = 'D'")),
                 reversal);
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', trim_scale(amount), trim_scale(quantity)) "
                                       "FROM station.tbbilladjustinfo WHERE idnum = 'RV-1'")),
                 adjustment);
    }

    // With a supervisor's approval the stored remark is the typed reason with "Allowed " in front.
    void serviceLineUpdate_data()
    {
        QTest::addColumn<bool>("supervisorOn");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("remark");
        QTest::newRow("no supervisor") << false << "" << "WRONG ITEM";
        QTest::newRow("approved by S1") << true << "S1" << "Allowed WRONG ITEM";
    }

    // A service reversal is a second logbook line with quantity and amount negated, 3 at 240
    // becoming -3 at -240. It takes the room from the window, and the supervisor's ID when one
    // approved.
    void serviceLineUpdate()
    {
        QFETCH(bool, supervisorOn);
        QFETCH(QString, supervisor);
        QFETCH(QString, remark);
        Site site;
        site.supervisor = supervisorOn;
        SetSite(site);
        PostService(QStringLiteral("MS"), QStringLiteral("MS1"), 3, 240, QStringLiteral("C3000Ñ"));
        frmCharge *w = Open();
        QVERIFY(w);
        MessageRecorder rec;
        Revoker r;
        r.reason = QStringLiteral("WRONG ITEM");
        r.supervisor = supervisor;
        AnswerRevocation(rec, r);
        RevokeLine(w, RowOf(w, QStringLiteral("C3000Ñ"), QStringLiteral("MS1")));
        QCOMPARE(rec.count(), 1);
        QCOMPARE(Scalar(QStringLiteral(
                     "SELECT concat_ws('|', hospnum, revenueid, itemid, description, trim_scale(quantity), "
                     "trim_scale(amount), recordstatus, userid, patienttype, roomid, referencenum, arcode, "
                     "coalesce(supervisorid, ''), remarks, stationid) "
                     "FROM station.tbnurselogbook WHERE idnum = 'RV-1' AND quantity < 0")),
                 QStringList({kHospNum, "MS", "MS1", "MS1 SERVICE", "-3", "-240", "X", "N01", "I", kWindowRoom,
                              "C3000Ñ", "AR-MS-2", supervisor, remark, "DRA"})
                     .join('|'));
        QCOMPARE(Scalar(QStringLiteral("SELECT trim_scale(sum(amount)) FROM billing.tbbilldailybill WHERE idnum = 'RV-1'")),
                 QStringLiteral("0"));
        // Unlike a stock line, a service line is reversed in the logbook and the bill alone,
        // without an adjustment row.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'RV-1'")), 0);
        QVERIFY(RowOf(w, QStringLiteral("C3000Ñ"), QStringLiteral("MS1"), QStringLiteral("-3")) > 0);
    }

    void aLongReasonReachesTheRecordWhole_data()
    {
        QTest::addColumn<bool>("stock");
        QTest::newRow("service line") << false;
        QTest::newRow("stock line") << true;
    }

    // Stock and service revocations store the reason in different tables, so both are checked with
    // a reason of 250 characters.
    void aLongReasonReachesTheRecordWhole()
    {
        QFETCH(bool, stock);
        QString reason;
        // The phrase has 20 characters, so the loop stops at 260. The text is then cut to 249 and
        // closed with a Z, which makes 250. The Z stands at the very end, so losing even one
        // character shows.
        while (reason.size() < 250)
            reason += QStringLiteral("PATIENT TRANSFERRED ");
        reason.truncate(249);
        reason += QLatin1Char('Z');
        if (stock)
            PostStock(QStringLiteral("RV-AMP"), QStringLiteral("PHARM"), QStringLiteral("PH"), 1, 25, kSlip);
        else
            PostService(QStringLiteral("MS"), QStringLiteral("MS1"), 1, 80, kSlip);
        frmCharge *w = Open();
        QVERIFY(w);
        MessageRecorder rec;
        Revoker r;
        r.reason = reason;
        AnswerRevocation(rec, r);
        // A single line was posted, so it is row 1 for either kind.
        RevokeLine(w, 1);
        const QString stored = stock ? Scalar(QStringLiteral("SELECT remarks FROM station.tbbilladjustinfo WHERE idnum = 'RV-1'"))
                                     : Scalar(QStringLiteral("SELECT remarks FROM station.tbnurselogbook "
                                                             "WHERE idnum = 'RV-1' AND quantity < 0"));
        QCOMPARE(stored.size(), 250);
        QCOMPARE(stored, reason);
    }

    // Both rows get an open tank on their slip; they differ in the item alone, so the result shows
    // that the tank item decides.
    void revokingTheTankLineClosesItsTank_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("statusAfter");
        QTest::newRow("the tank item") << "OXT" << 0;
        QTest::newRow("another oxygen item") << "OXP" << 1;
    }

    void revokingTheTankLineClosesItsTank()
    {
        QFETCH(QString, item);
        QFETCH(int, statusAfter);
        PostService(QStringLiteral("OX"), item, 1, 500, QStringLiteral("C4000Ñ"));
        OpenTank(QStringLiteral("C4000Ñ"), item, 1);
        frmCharge *w = Open();
        QVERIFY(w);
        MessageRecorder rec;
        Revoker r;
        // N06 validates while N01 is signed on, so N06 in closeby proves that the validated user
        // is recorded.
        r.user = QStringLiteral("N06");
        r.code = QStringLiteral("rose66");
        AnswerRevocation(rec, r);
        RevokeLine(w, RowOf(w, QStringLiteral("C4000Ñ"), item));
        QCOMPARE(rec.count(), 1);
        // The server time is not pinned here, so the test asks whether a closing time was set and
        // not which one.
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', status, coalesce(closeby, ''), (closingtime IS NOT NULL)::text) "
                                       "FROM station.tbopenclosetank WHERE idnum = 'RV-1'")),
                 statusAfter == 0 ? QStringLiteral("0|N06|true") : QStringLiteral("1||false"));
    }

    // Makes the second write of a stock revocation fail and checks that the first one is gone too,
    // then revokes the same line again to show that nothing was left half done.
    void aFaultRollsTheWholeRevocationBack()
    {
        PostStock(QStringLiteral("RV-AMP"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50, kSlip);
        frmCharge *w = Open();
        QVERIFY(w);
        const int loads = w->PostedChargesLoads();
        const QString onHand = QStringLiteral("SELECT trim_scale(onhand) FROM inventory.tbinvstock "
                                              "WHERE itemid = 'RV-AMP' AND locationid = 'PHARM'");
        // Read after the posting, so the comparison covers the revocation alone.
        const QString stockBefore = Scalar(onHand);
        MessageRecorder rec;
        AnswerRevocation(rec, Revoker{});
        {
            // The bill adjustment fails after the stock card took its reversal.
            ReplacedFunction failing(
                QStringLiteral("station.sp_nurse_append_tbbilladjustinfo(text, text, text, numeric, text, numeric, text, text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_append_tbbilladjustinfo(p_idnum text, "
                               "p_revenueid text, p_itemid text, p_amount numeric, p_supervisorid text, "
                               "p_quantity numeric, p_requestnum text, p_remarks text) RETURNS void LANGUAGE plpgsql "
                               "AS $$ BEGIN IF EXISTS (SELECT 1 FROM inventory.tbinvstockcard WHERE quantity > 0 "
                               "AND idnum = p_idnum::code) THEN RAISE EXCEPTION 'bill adjustment refused'; END IF; "
                               "END $$"));
            RevokeLine(w, RowOf(w, kSlip, QStringLiteral("RV-AMP")));
        }
        // One message is the question, the other the database error shown to the nurse.
        QCOMPARE(rec.count(), 2);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("bill adjustment refused")));
        QCOMPARE(ReversalCount(), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'RV-1'")), 0);
        QCOMPARE(Scalar(onHand), stockBefore);
        // The window stays open with its list reloaded; the revocation can be made again.
        QCOMPARE(charges::ChargeWindow(), w);
        QVERIFY(w->PostedChargesLoads() > loads);
        rec.clear();
        AnswerRevocation(rec, Revoker{});
        RevokeLine(w, RowOf(w, kSlip, QStringLiteral("RV-AMP")));
        // The stock reversal and its adjustment, once each: the failed attempt added nothing to
        // the count.
        QCOMPARE(ReversalCount(), 2);
    }

    // The other workstation commits its reversal between this nurse's question and the end of her
    // revocation. The window's first look at the line found it still charged, so the refusal must
    // come from a second look inside the transaction.
    void twoWorkstationsRevokeOneLine()
    {
        PostStock(QStringLiteral("RV-AMP"), QStringLiteral("PHARM"), QStringLiteral("PH"), 2, 50, kSlip);
        frmCharge *w = Open();
        QVERIFY(w);
        std::atomic<bool> locked{false};
        std::atomic<bool> failed{false};
        std::thread other;
        MessageRecorder rec;
        Revoker r;
        // While this nurse is in the validation, the other workstation revokes the
        // same line and holds its transaction open a moment longer.
        r.onQuestion = [&] {
            other = std::thread([&] {
                try {
                    // The thread opens a connection of its own, because a second workstation needs
                    // a separate session and transaction.
                    auto c = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                     QStringLiteral("workstation2"));
                    core::Transaction t(*c);
                    // The same line is verified before it is reversed. If this nurse's
                    // verification did not wait for the commit, it would not see the uncommitted
                    // reversal, would take the line as still charged and would reverse it again.
                    c->Open(QStringLiteral("SELECT * FROM station.sp_verifynurse_charges('RV-1', 'RV-AMP', ?, 'PH')"),
                            {kSlip});
                    // The quantity is passed as -2 and lands on the stock card as a positive one,
                    // which the count at the end of the test finds.
                    c->Open(QStringLiteral("SELECT inventory.nurse_append_stockcard('HRV1', 'RV-1', 'RV-AMP', '', ?, "
                                           "-2, -50, 'N01', '', 'PHARM', 'ISO-3', 'PH', 'D', 'DRA', 'PH')"),
                            {kSlip});
                    // Set after both calls, so the nurse goes on to the validation with the other
                    // transaction already under way. The pause that follows keeps it open while
                    // she validates.
                    locked = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    t.commit();
                } catch (...) {
                    // An exception leaving a thread function would end the whole program, so it is
                    // kept as a flag. locked is set as well, or the waiting nurse would sit out
                    // the full timeout.
                    failed = true;
                    locked = true;
                }
            });
            QVERIFY(waitFor([&] { return locked.load(); }));
        };
        AnswerRevocation(rec, r);
        RevokeLine(w, RowOf(w, kSlip, QStringLiteral("RV-AMP")));
        // The thread is joined before any check in this test can return early; destroying a thread
        // that is still joinable ends the program. The flag is also final only from here on.
        other.join();
        QVERIFY(!failed);
        QCOMPARE(rec.texts(), (QStringList{"Are you sure you want to revoke AMPICILLIN 250MG VIAL?", kZero}));
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RV-1' AND quantity > 0")), 1);
        // The other workstation called the stock card function alone, so an adjustment row could
        // only come from this nurse.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo WHERE idnum = 'RV-1'")), 0);
    }

    // One closed tank, one open tank and one line that is no tank. Both refusals come when the
    // button is pressed, not from the button being disabled.
    void closeTankRefusals()
    {
        PostService(QStringLiteral("OX"), QStringLiteral("OXT"), 1, 500, QStringLiteral("C5000Ñ"));
        OpenTank(QStringLiteral("C5000Ñ"), QStringLiteral("OXT"), 0);
        PostService(QStringLiteral("OX"), QStringLiteral("OXT"), 1, 500, QStringLiteral("C5001Ñ"));
        OpenTank(QStringLiteral("C5001Ñ"), QStringLiteral("OXT"), 1);
        PostService(QStringLiteral("MS"), QStringLiteral("MS1"), 1, 80, QStringLiteral("C5002Ñ"));
        frmCharge *w = Open();
        QVERIFY(w);
        QVERIFY(w->cmdCloseTank->isVisible());
        {
            MessageRecorder rec;
            ClickLine(w, RowOf(w, QStringLiteral("C5000Ñ"), QStringLiteral("OXT")));
            QVERIFY(w->cmdCloseTank->isEnabled());
            testing::click(w->cmdCloseTank);
            QCOMPARE(rec.texts(), QStringList{"Sorry, this tank is already closed."});
            QCOMPARE(rec.last().title, QStringLiteral("Warning"));
        }
        {
            // The button stays enabled while the arrow keys move to a line that is not a tank.
            MessageRecorder rec;
            ClickLine(w, RowOf(w, QStringLiteral("C5001Ñ"), QStringLiteral("OXT")));
            QVERIFY(w->cmdCloseTank->isEnabled());
            // setRow() moves the current line without a click, so the button keeps the state it
            // got from the tank line. That tank is open, so the refusal is about the selected line
            // and not about the tank's status.
            w->MSHFlexList->setRow(RowOf(w, QStringLiteral("C5002Ñ"), QStringLiteral("MS1")));
            testing::click(w->cmdCloseTank);
            QCOMPARE(rec.texts(), QStringList{"Please select oxygen tank to close."});
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        }
        // The open tank of slip C5001Ñ is still open after both refusals.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbopenclosetank WHERE idnum = 'RV-1' AND status = 1")), 1);
    }

    void closeTank_data()
    {
        QTest::addColumn<bool>("validated");
        QTest::newRow("confirmed and validated") << true;
        QTest::newRow("validation cancelled") << false;
    }

    // Closes a tank and checks the oxygen charge, the bill, the tank's record and the list; the
    // cancelled row checks that all of it stays as it was.
    void closeTank()
    {
        QFETCH(bool, validated);
        PostService(QStringLiteral("OX"), QStringLiteral("OXT"), 1, 500, QStringLiteral("C6000Ñ"));
        OpenTank(QStringLiteral("C6000Ñ"), QStringLiteral("OXT"), 1, QStringLiteral("2026-12-16 08:30"));
        frmCharge *w = Open();
        QVERIFY(w);
        // From 08:30 to 11:10 is 2 hours 40 minutes, which is charged as 3 units of OXP at 25,
        // together 75. Without the pinned time the charge would depend on when the test runs.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 16), QTime(11, 10)));
        const int row = RowOf(w, QStringLiteral("C6000Ñ"), QStringLiteral("OXT"));
        ClickLine(w, row);
        MessageRecorder rec;
        rec.answerWith([validated](const core::MessageRecord &m) {
            if (m.text == QLatin1String("Are you sure you want to close this tank?")) {
                if (validated)
                    testing::validateAs(QStringLiteral("N06"), QStringLiteral("rose66"));
                else
                    testing::cancelValidation();
                return int(core::vbYes);
            }
            return int(core::vbOK);
        });
        testing::click(w->cmdCloseTank);
        const QString autoLines = QStringLiteral(
            "SELECT string_agg(concat_ws('|', itemid, trim_scale(quantity), trim_scale(amount), referencenum, stationid), ',') "
            "FROM station.tbnurselogbook WHERE idnum = 'RV-1' AND userid = 'AUTO'");
        const QString tank = QStringLiteral(
            "SELECT concat_ws('|', status, coalesce(closeby, ''), coalesce(to_char(closingtime, 'YYYY-MM-DD HH24:MI'), '')) "
            "FROM station.tbopenclosetank WHERE idnum = 'RV-1'");
        if (!validated) {
            QCOMPARE(rec.count(), 1);
            QCOMPARE(Scalar(autoLines), QString());
            QCOMPARE(Scalar(tank), QStringLiteral("1||"));
            return;
        }
        QCOMPARE(rec.texts(), (QStringList{"Are you sure you want to close this tank?", "Tank successfully closed."}));
        // The mask picks the default button out of the style: the second one, No, so pressing
        // Enter by habit does not close a tank.
        QCOMPARE(rec.messages().first().style & 0xF00, int(core::vbDefaultButton2));
        QCOMPARE(Scalar(autoLines), QStringLiteral("OXP|3|75|C6000Ñ|DRA"));
        QCOMPARE(Scalar(QStringLiteral("SELECT trim_scale(amount) FROM billing.tbbilldailybill "
                                       "WHERE idnum = 'RV-1' AND userid = 'AUTO'")),
                 QStringLiteral("75"));
        QCOMPARE(Scalar(tank), QStringLiteral("0|N06|2026-12-16 11:10"));
        QVERIFY(!w->cmdCloseTank->isEnabled());
        // The row is looked up again because the list now also holds the new oxygen line and the
        // old row number may no longer fit.
        const int tankRow = RowOf(w, QStringLiteral("C6000Ñ"), QStringLiteral("OXT"));
        // A closed tank has a red background, whereas a reversal has red text.
        QCOMPARE(w->MSHFlexList->CellBackColor(tankRow, 3), kRed);
        QVERIFY(RowOf(w, QStringLiteral("C6000Ñ"), QStringLiteral("OXP")) > 0);
    }

    // The tank was open for 3 hours, from 06:00 to 09:00, so there is oxygen to charge. When the
    // close then fails, that charge must be gone as well.
    void aFailedCloseLeavesNoCharge()
    {
        PostService(QStringLiteral("OX"), QStringLiteral("OXT"), 1, 500, QStringLiteral("C7000Ñ"));
        OpenTank(QStringLiteral("C7000Ñ"), QStringLiteral("OXT"), 1, QStringLiteral("2026-12-16 06:00"));
        frmCharge *w = Open();
        QVERIFY(w);
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        ClickLine(w, RowOf(w, QStringLiteral("C7000Ñ"), QStringLiteral("OXT")));
        MessageRecorder rec;
        rec.answerWith([](const core::MessageRecord &m) {
            if (m.text == QLatin1String("Are you sure you want to close this tank?")) {
                testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
                return int(core::vbYes);
            }
            return int(core::vbOK);
        });
        // The close itself fails after the oxygen was computed.
        Admin(QStringLiteral("ALTER TABLE station.tbopenclosetank ADD CONSTRAINT tst_stays_open CHECK (status = 1) NOT VALID"));
        testing::click(w->cmdCloseTank);
        // Dropped before the first check, because a failed check returns from the test and would
        // leave the constraint in place for whatever runs later.
        Admin(QStringLiteral("ALTER TABLE station.tbopenclosetank DROP CONSTRAINT tst_stays_open"));
        QCOMPARE(rec.count(), 2);
        // The database names the broken constraint in its error, so the name shows that the close
        // itself failed and not an earlier step.
        QVERIFY(rec.last().text.contains(QStringLiteral("tst_stays_open")));
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'RV-1' AND userid = 'AUTO'")), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbopenclosetank WHERE idnum = 'RV-1' AND status = 1")), 1);
        QCOMPARE(charges::ChargeWindow(), w);
    }
};

// Supplies main() with the Qt application the windows need. The class is declared in a source
// file, so the moc output has to be included below it.
QTEST_MAIN(tst_chargerevoke)
#include "tst_chargerevoke.moc"
