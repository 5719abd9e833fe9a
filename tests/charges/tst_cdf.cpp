// The CDF of a patient against the real billing procedures: how a bill's
// transactions count, the five figures and the answer, which procedure an
// admission takes, failures that must not close a window, the view that
// shows the figures, and the Post Charges window's CDF button.

#include "ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/modCDF.h"
#include "core/Globals.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using testing::ReplacedFunction;
using modCDF::Counted;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::whenModal;

// Lets Counted travel through QTest::addColumn and QFETCH as a data column. The macro specializes
// a template of Qt's global namespace, so it has to stand outside the anonymous namespace and
// before the first use of the type in a column.
Q_DECLARE_METATYPE(modCDF::Counted)

namespace {

// The admission and the hospital number that the helpers below write under. The SQL in
// ClearPatient, in initTestCase and in some tests repeats both as literals, so a change here has
// to be made there too.
const QString kIdNum = QStringLiteral("CDF-T1");
const QString kHospNum = QStringLiteral("HCDF1");

// Runs set-up SQL on the administrator's connection, apart from the shared connection that a test
// may replace.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// Removes the rows the tests add for this patient and for the out-patient admission. It runs
// before a test, so rows left by an aborted run can't add to the next totals.
void ClearPatient()
{
    Admin(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum IN ('CDF-T1', '12345B', '12345b')"));
    Admin(QStringLiteral("DELETE FROM billing.tbbillopdailyout WHERE idnum = '12345B'"));
    Admin(QStringLiteral("DELETE FROM billing.tbparscdftransaction WHERE hospnum = 'HCDF1'"));
    Admin(QStringLiteral("DELETE FROM billing.tbparscdfutilized WHERE hospnum = 'HCDF1'"));
}

// "RM:2000;PY:500" as bill lines of the admission.
void Bill(const QString &lines)
{
    // Each entry must hold a colon, because parts[1] is read without a check. An empty string
    // gives no entries and so an admission without bill rows.
    for (const QString &line : lines.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(':'));
        // The code is stored exactly as written, blanks included, which the case " cp :100" relies
        // on. The amount is bound as text and cast by the server, so 1234.565 arrives as an exact
        // decimal.
        Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, amount) "
                             "VALUES (?, 'CDF-REF', ?, 'ITEM', ?::numeric)"),
              {kIdNum, parts[0], parts[1]});
    }
}

// "5000;null" as allotments; "" none.
void Allot(const QString &amounts)
{
    // The word null becomes an invalid QVariant, which is bound as SQL NULL. "750.5;null"
    // therefore stores two rows, one of them without an amount.
    for (const QString &a : amounts.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        Admin(QStringLiteral("INSERT INTO billing.tbparscdftransaction (hospnum, amount) VALUES (?, ?::numeric)"),
              {kHospNum, a == QLatin1String("null") ? QVariant() : QVariant(a)});
}

// An empty amount adds no row at all, while "0" adds a row holding zero. The figures cases use
// both, since a missing row and a zero must each be computed without a message.
void Utilized(const QString &amount)
{
    if (!amount.isEmpty())
        Admin(QStringLiteral("INSERT INTO billing.tbparscdfutilized (hospnum, amount) VALUES (?, ?::numeric)"),
              {kHospNum, amount});
}

// What ShowView read from the view. The figures stand in the order hospital bill, total CDF,
// utilized CDF, balance, net bill, and the expected lists and the at(0) and at(4) lookups depend
// on that order.
struct Shown {
    QString title;
    QString heading;
    QStringList figures;
    bool closedByEscape = false;
};

// Opens the view as a CDF button does and reads it; Escape closes it.
Shown ShowView()
{
    // Shared with the callback, which fills it while exec() is still running. If the callback
    // never ran, the figures would stay empty and the comparisons in the tests would fail.
    auto shown = std::make_shared<Shown>();
    // Has to be arranged before exec(), which blocks until the view closes.
    whenModal<frmCdfViewing>([shown](frmCdfViewing *d) {
        shown->title = d->windowTitle();
        shown->heading = d->lblHeading->text();
        for (QLineEdit *box : {d->txtHospBill, d->txtTotalCDF, d->txtPaidCDF, d->txtCDFBalance, d->txtNetHospBill})
            shown->figures << box->text();
        // Sent after the fields are read, as the key ends the modal loop.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    frmCdfViewing::Instance()->exec();
    // Read only once exec() has returned, so it tells whether the view really went away and not
    // merely that the key was sent.
    shown->closedByEscape = !frmCdfViewing::Instance()->isVisible();
    return *shown;
}

// Replaces the whole table, so exactly one row is left and the client name can't come from another
// one.
void SetClient(const QString &client)
{
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, clientname) VALUES ('TEST HOSPITAL', ?)"),
          {client});
}

} // namespace

// QtTest runs init and cleanup around each data row and not just around each test function, so
// every row starts with an empty bill and no allotments. The view from frmCdfViewing::Instance()
// is shared by all tests and isn't reset here, which is why a test calls ComputeCDF before it
// reads the figures.
class tst_cdf : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;

private Q_SLOTS:
    void initTestCase()
    {
        // Comes first, because Admin below needs the test database.
        TestDatabase::setUp();
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();
        // The conflict clause lets the patient stay from an earlier run without failing the
        // set-up.
        Admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname) "
                             "VALUES ('HCDF1', 'ROXAS', 'BABY GIRL') ON CONFLICT DO NOTHING"));
    }

    void init()
    {
        ClearPatient();
        // The Post Charges button takes its patient from these globals, so they're set again for
        // each test.
        core::CurrentIDNum = kIdNum;
        core::CurrentHospitalNumber = kHospNum;
    }

    // QtTest calls this even when a check has ended the test early, so an open Post Charges window
    // doesn't reach the next test.
    void cleanup() { chargetest::closePostCharges(); }

    void trimUpper()
    {
        QCOMPARE(modCDF::TrimUpper(QStringLiteral("  cp ")), QStringLiteral("CP"));
        QCOMPARE(modCDF::TrimUpper(QStringLiteral("ss2")), QStringLiteral("SS2"));
        // QCOMPARE treats a null and an empty QString as equal, so this asks only for an empty
        // result.
        QCOMPARE(modCDF::TrimUpper(QString()), QString());
    }

    void classification_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drCr");
        QTest::addColumn<QString>("lgrp");
        QTest::addColumn<Counted>("counted");
        // One code of every row of the table, in its order; the mark of row 24 never decides rows 1-23.
        const struct {
            const char *tag;
            const char *code;
            Counted counted;
        } listed[] = {
            {"1 CP", "CP", Counted::CdfPayment}, {"2 RA", "RA", Counted::Charges},   {"3 PC", "PC", Counted::Charges},
            {"4 NS", "NS", Counted::Charges},    {"5 RM", "RM", Counted::Charges},   {"6 X5", "X5", Counted::Charges},
            {"7 X6", "X6", Counted::Charges},    {"8 KS", "KS", Counted::Charges},   {"9 CT", "CT", Counted::Charges},
            {"10 NU", "NU", Counted::Charges},   {"11 LB", "LB", Counted::Charges},  {"12 PT", "PT", Counted::Charges},
            {"13 NE", "NE", Counted::Charges},   {"14 HS", "HS", Counted::Charges},  {"15 PA", "PA", Counted::Charges},
            {"16 PN", "PN", Counted::Charges},   {"18 Z3", "Z3", Counted::Credits},  {"19 PY", "PY", Counted::Credits},
            {"20 CD", "CD", Counted::Credits},   {"21 PP", "PP", Counted::Credits},  {"22 QF", "QF", Counted::Credits},
            {"23 MD", "MD", Counted::Charges},
        };
        // Item, mark and group are the same for all of these. In row 24 the mark P would give
        // Charges, so the CP case and the credit codes pass only if the code decides first.
        for (const auto &row : listed)
            QTest::newRow(row.tag) << row.code << "SS1" << "P" << "D" << row.counted;
        // Code SS is decided by its item: SS4 makes it a credit.
        QTest::newRow("17 SS with SS4") << "SS" << "SS4" << "" << "" << Counted::Credits;
        // The mark P would count as a charge under row 24. Expecting Nothing shows that an SS code
        // with another item stops at row 17 and doesn't fall through.
        QTest::newRow("17 SS with SS5 counts nothing") << "SS" << "SS5" << "P" << "" << Counted::Nothing;
        // For a code outside rows 1 to 23 the order is item, then mark, then group. Here the item
        // gives Credits although the mark P alone would give Charges.
        QTest::newRow("24 item SS2 before the mark P") << "QQ" << "SS2" << "P" << "" << Counted::Credits;
        // The mark P wins over the group D, which by itself would give Credits.
        QTest::newRow("24 mark P") << "QQ" << "ITEM" << "P" << "D" << Counted::Charges;
        // The mark C decides nothing, so the group D is what makes this a credit.
        QTest::newRow("24 group D") << "QQ" << "ITEM" << "C" << "D" << Counted::Credits;
        QTest::newRow("24 otherwise charges") << "QQ" << "ITEM" << "" << "" << Counted::Charges;
        QTest::newRow("24 empty code") << "" << "" << "" << "" << Counted::Charges;
        QTest::newRow("codes trimmed and upper-cased") << " cp " << "" << "" << "" << Counted::CdfPayment;
        // The padded lower-case value here is the item, which must match as SS3.
        QTest::newRow("marks trimmed and upper-cased") << "QQ" << " ss3" << "" << "" << Counted::Credits;
        QTest::newRow("lower-case mark") << "QQ" << "ITEM" << " p " << "D" << Counted::Charges;
        QTest::newRow("lower-case group") << "QQ" << "ITEM" << "" << "d " << Counted::Credits;
    }

    void classification()
    {
        QFETCH(QString, code);
        QFETCH(QString, item);
        QFETCH(QString, drCr);
        QFETCH(QString, lgrp);
        QFETCH(Counted, counted);
        QCOMPARE(modCDF::Classify(code, item, drCr, lgrp), counted);
    }

    void figures_data()
    {
        // The bill is charges less the absolute credits and CDF payments. The balance is total CDF
        // less utilized CDF, and the net bill is the hospital bill less both. Negative figures are
        // shown in parentheses. The expected result is true just where the balance is above zero.
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("allotments");
        QTest::addColumn<QString>("utilized");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("result");
        QTest::newRow("credits of 500") << "RM:2000;PY:500" << "" << ""
                                        << QStringList{"1,500.00", "0.00", "0.00", "0.00", "1,500.00"} << false;
        // The sign of a credit makes no difference: 2000 less 500 is 1,500.00 for both 500 and
        // -500.
        QTest::newRow("credits of -500") << "RM:2000;PY:-500" << "" << ""
                                         << QStringList{"1,500.00", "0.00", "0.00", "0.00", "1,500.00"} << false;
        // The balance is 5000 - 1000 = 4,000.00, and the net bill is 1000 - 5000 - 1000 =
        // -5,000.00.
        QTest::newRow("balance and net bill")
            << "RM:1000" << "5000" << "1000" << QStringList{"1,000.00", "5,000.00", "1,000.00", "4,000.00", "(5,000.00)"}
            << true;
        // Without an allotment the balance is 0 - 200, so it's negative and the result is false.
        QTest::newRow("no allotment, utilized 200")
            << "" << "" << "200" << QStringList{"0.00", "0.00", "200.00", "(200.00)", "(200.00)"} << false;
        // The allotments add up to 10000 and are used up. A balance of exactly zero also gives
        // false.
        QTest::newRow("two allotments all utilized")
            << "" << "6000;4000" << "10000" << QStringList{"0.00", "10,000.00", "10,000.00", "0.00", "(20,000.00)"}
            << false;
        // The payment lowers the bill by its absolute value, 3000 - 300 = 2,700.00, but keeps its
        // sign in the utilized figure, where -300 and 200 give -500. The balance is then 1000 +
        // 500 = 1,500.00 and the net bill 2700 - 1000 + 500 = 2,200.00.
        QTest::newRow("CDF payments -300 and utilized 200")
            << "RM:3000;CP:-300" << "1000" << "200"
            << QStringList{"2,700.00", "1,000.00", "(500.00)", "1,500.00", "2,200.00"} << true;
        // With nothing utilized the figure is the payment alone, -300, so the balance is 1000 +
        // 300 = 1,300.00.
        QTest::newRow("CDF payments -300 and utilized 0")
            << "RM:3000;CP:-300" << "1000" << "0"
            << QStringList{"2,700.00", "1,000.00", "(300.00)", "1,300.00", "2,000.00"} << true;
        QTest::newRow("no bill rows, no utilized row")
            << "" << "2500" << "" << QStringList{"0.00", "2,500.00", "0.00", "2,500.00", "(2,500.00)"} << true;
        // A positive payment counts as utilized as it stands: the bill is 1000 - 100 = 900.00, the
        // balance 1000 - 100 = 900.00 and the net bill 900 - 1000 - 100 = -200.00.
        QTest::newRow("code cp with blanks is a CDF payment")
            << "LB:1000; cp :100" << "1000" << ""
            << QStringList{"900.00", "1,000.00", "100.00", "900.00", "(200.00)"} << true;
        // Also covers rounding: a half cent goes up, so 1234.565 shows as 1,234.57 and the net
        // bill of 484.065 as 484.07.
        QTest::newRow("a null allotment counts 0")
            << "RM:1234.565" << "750.5;null" << ""
            << QStringList{"1,234.57", "750.50", "0.00", "750.50", "484.07"} << true;
    }

    void figures()
    {
        QFETCH(QString, bill);
        QFETCH(QString, allotments);
        QFETCH(QString, utilized);
        QFETCH(QStringList, shown);
        QFETCH(bool, result);
        Bill(bill);
        Allot(allotments);
        Utilized(utilized);
        MessageRecorder messages;
        // Must run before ShowView, since the view displays what the last successful computation
        // left in it.
        QCOMPARE(modCDF::ComputeCDF(kIdNum, kHospNum), result);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(ShowView().figures, shown);
    }

    void viewLooksAndCloses()
    {
        Bill(QStringLiteral("RM:1000"));
        Allot(QStringLiteral("5000"));
        Utilized(QStringLiteral("1000"));
        QVERIFY(modCDF::ComputeCDF(kIdNum, kHospNum));
        frmCdfViewing *v = frmCdfViewing::Instance();
        for (QLineEdit *box : {v->txtHospBill, v->txtTotalCDF, v->txtPaidCDF, v->txtCDFBalance, v->txtNetHospBill}) {
            QVERIFY(box->isReadOnly());
            QVERIFY(box->alignment() & Qt::AlignRight);
        }
        const QStringList captions{"Hospital Bill :", "Total CDF :", "Utilized CDF :", "CDF Balance :",
                                   "Net Hospital Bill After CDF :"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(v->lblCaption[i]->text(), captions[i]);
        QCOMPARE(v->cmdClose->text(), QStringLiteral("&Close"));
        QVERIFY(v->windowFlags() & Qt::Tool);
        const Shown shown = ShowView();
        QCOMPARE(shown.title, QStringLiteral("CDF"));
        QCOMPARE(shown.heading, QStringLiteral("CDF Details"));
        QVERIFY(shown.closedByEscape);
        // Close closes it too, and the figures stay for the next showing.
        whenModal<frmCdfViewing>([](frmCdfViewing *d) { testing::click(d->cmdClose); });
        // Shows the same instance again without a new computation, so the figure checked below can
        // come only from the one at the start of the test.
        v->exec();
        QVERIFY(!v->isVisible());
        QCOMPARE(ShowView().figures.at(4), QStringLiteral("(5,000.00)"));
    }

    void admissionPicksTheProcedure_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("expected");
        // The blanks are ignored when the last letter is looked at, yet the number is handed to
        // the procedure untrimmed. The expected text is name, first argument and second argument,
        // and the consolidated procedure takes the admission second.
        QTest::newRow("B then blanks: out-patient") << "12345B " << "consolidated||12345B ";
        // Only a capital B at the end selects the out-patient procedure, so here case matters,
        // unlike for the transaction codes.
        QTest::newRow("lower-case b: in-patient") << "12345b" << "inpatient|12345b|";
        QTest::newRow("B inside: in-patient") << "12B45" << "inpatient|12B45|";
    }

    void admissionPicksTheProcedure()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, expected);
        // An ordinary table and not a temporary one, because the replaced functions write to it
        // from another session than the one that reads it.
        Admin(QStringLiteral("CREATE TABLE IF NOT EXISTS public.tst_cdf_calls (name text, a1 text, a2 text)"));
        // The replacements aren't SECURITY DEFINER, so their INSERT runs with the rights of the
        // calling user.
        Admin(QStringLiteral("GRANT ALL ON public.tst_cdf_calls TO nurse_station"));
        Admin(QStringLiteral("DELETE FROM public.tst_cdf_calls"));
        // The body records the call and returns no rows, so the computation goes on with an empty
        // bill. It must be VOLATILE, as PostgreSQL refuses an INSERT in a stable or immutable
        // function.
        const QString table = QStringLiteral(
            "RETURNS TABLE (revenueid text, itemid text, drcr text, lgrp text, amount numeric) "
            "LANGUAGE plpgsql VOLATILE AS $$ BEGIN INSERT INTO public.tst_cdf_calls VALUES ('%1', %2, %3); END $$");
        ReplacedFunction inpatient(
            QStringLiteral("billing.sp_billing_search_for_patient_transactions_marbek(text, text)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION billing.sp_billing_search_for_patient_transactions_marbek("
                           "p_idnum text, p_reserved text) ") +
                table.arg(QStringLiteral("inpatient"), QStringLiteral("p_idnum"), QStringLiteral("p_reserved")));
        // The parameters are declared in the reverse order of the in-patient procedure. The
        // template records them by position, so swapped arguments would show up in the expected
        // text.
        ReplacedFunction outpatient(
            QStringLiteral("billing.sp_billing_search_for_patient_transactions_marbek_consolidated(text, text)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION "
                           "billing.sp_billing_search_for_patient_transactions_marbek_consolidated("
                           "p_reserved text, p_idnum text) ") +
                table.arg(QStringLiteral("consolidated"), QStringLiteral("p_reserved"), QStringLiteral("p_idnum")));
        // The result doesn't matter here; the test looks only at the recorded call.
        modCDF::ComputeCDF(idNum, kHospNum);
        // In SQL a NULL argument would make the whole concatenation NULL, so the expected texts
        // also require the reserved argument to be an empty string.
        const core::Recordset calls =
            TestDatabase::admin().Open(QStringLiteral("SELECT name || '|' || a1 || '|' || a2 AS call FROM public.tst_cdf_calls"));
        // Exactly one row means that one procedure ran, once, and the other didn't.
        QCOMPARE(calls.RecordCount(), 1);
        QCOMPARE(calls.text(QStringLiteral("call")), expected);
    }

    void outPatientBill()
    {
        Admin(QStringLiteral("INSERT INTO billing.tbbillopdailyout (idnum, refnum, revenueid, itemid, amount) "
                             "VALUES ('12345B', 'OP-1', 'LB', 'CBC', 800), ('12345B', 'OP-2', 'PY', 'OR', 300)"));
        Allot(QStringLiteral("1000"));
        // The rows are stored under the number without the blank, so this also shows that they're
        // found when it's passed with one. The bill is 800 - 300 = 500.00.
        QVERIFY(modCDF::ComputeCDF(QStringLiteral("12345B "), kHospNum));
        QCOMPARE(ShowView().figures.at(0), QStringLiteral("500.00"));
    }

    void aDroppedConnectionLeavesTheFigures()
    {
        Bill(QStringLiteral("RM:1000"));
        Allot(QStringLiteral("5000"));
        Utilized(QStringLiteral("1000"));
        QVERIFY(modCDF::ComputeCDF(kIdNum, kHospNum));
        // Changes the bill after the good computation. If the failing one stored its partial
        // result, the view would show 100,999.00 and not 1,000.00.
        Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, amount) "
                             "VALUES ('CDF-T1', 'CDF-REF', 'RM', 'ITEM', 99999)"));
        MessageRecorder messages;
        const std::shared_ptr<core::Connection> shared = core::SharedConnection();
        // A separate connection takes the place of the shared one, so the session that gets
        // terminated isn't the one the other tests use.
        core::SetSharedConnection(TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                          QStringLiteral("cdfdropped")));
        // Starts as true so that the false checked below has to come from ComputeCDF.
        bool result = true;
        {
            // The connection goes down after the bill was read, at the utilized amount.
            ReplacedFunction dropping(
                QStringLiteral("billing.sp_pars_get_utilizedcdf(text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION billing.sp_pars_get_utilizedcdf(p_hospnum text) "
                               "RETURNS TABLE (amount numeric) LANGUAGE plpgsql VOLATILE SECURITY DEFINER AS $$ "
                               "BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END $$"));
            // The function ends its own session, and the sleep after it gives the server a point
            // to act on the termination before any row is returned.
            result = modCDF::ComputeCDF(kIdNum, kHospNum);
        }
        // Put back before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests on the dropped connection.
        core::SetSharedConnection(shared);
        QVERIFY(!result);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The view keeps the figures of the last computation that succeeded.
        QCOMPARE(ShowView().figures,
                 (QStringList{"1,000.00", "5,000.00", "1,000.00", "4,000.00", "(5,000.00)"}));
    }

    void postChargesButton_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("allotment");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        // The client decides whether the button is visible and the balance whether it's enabled.
        // Without an allotment the balance is 0, so the button shows but can't be used.
        QTest::newRow("VEPR with a balance") << "VEPR" << "5000" << true << true;
        QTest::newRow("VEPR without CDF") << "VEPR" << "" << true << false;
        QTest::newRow("another client") << "MHC" << "5000" << false << false;
    }

    void postChargesButton()
    {
        QFETCH(QString, client);
        QFETCH(QString, allotment);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        SetClient(client);
        Bill(QStringLiteral("RM:1000"));
        Allot(allotment);
        MessageRecorder messages;
        // The button follows the patient selected in the list, not the window's header.
        frmCharge *w = chargetest::openPostCharges(QStringLiteral("OTHER"), QStringLiteral("HOTHER"),
                                                   QStringLiteral("NICU-1"));
        QVERIFY(w);
        QCOMPARE(w->cmdCDF->isVisible(), visible);
        QCOMPARE(w->cmdCDF->isEnabled(), enabled);
        QCOMPARE(messages.count(), 0);
        // The rest needs a button that can be clicked, so the two disabled rows end here.
        if (!enabled)
            return;
        auto shown = std::make_shared<QString>();
        // Arranged before the click, which doesn't return until the modal view is closed.
        whenModal<frmCdfViewing>([shown](frmCdfViewing *d) {
            *shown = d->txtCDFBalance->text();
            testing::click(d->cmdClose);
        });
        testing::click(w->cmdCDF);
        QCOMPARE(*shown, QStringLiteral("5,000.00"));
        // Closing the view must leave the Post Charges window open behind it.
        QVERIFY(charges::ChargeWindow());
    }

    void aFailedComputationKeepsPostChargesOpen()
    {
        SetClient(QStringLiteral("VEPR"));
        Allot(QStringLiteral("5000"));
        MessageRecorder messages;
        // With the function renamed, the call for the utilized amount fails as the window opens,
        // while the connection itself stays up.
        Admin(QStringLiteral("ALTER FUNCTION billing.sp_pars_get_utilizedcdf(text) RENAME TO sp_pars_get_utilizedcdf_away"));
        frmCharge *w = chargetest::openPostCharges(kIdNum, kHospNum, QStringLiteral("NICU-1"));
        // Renamed back before any check, since a check that fails leaves the method and the later
        // tests need the function.
        Admin(QStringLiteral("ALTER FUNCTION billing.sp_pars_get_utilizedcdf_away(text) RENAME TO sp_pars_get_utilizedcdf"));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The client is VEPR and there is an allotment, so it's the failed computation that hides
        // the button here.
        QVERIFY(w->cmdCDF->isHidden());
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("sp_pars_get_utilizedcdf")));
        // At another client nothing is computed, so the same fault shows nothing.
        chargetest::closePostCharges();
        SetClient(QStringLiteral("MHC"));
        Admin(QStringLiteral("ALTER FUNCTION billing.sp_pars_get_utilizedcdf(text) RENAME TO sp_pars_get_utilizedcdf_away"));
        w = chargetest::openPostCharges(kIdNum, kHospNum, QStringLiteral("NICU-1"));
        Admin(QStringLiteral("ALTER FUNCTION billing.sp_pars_get_utilizedcdf_away(text) RENAME TO sp_pars_get_utilizedcdf"));
        QVERIFY(w);
        // The recorder has counted since the start of the test, so a total still at 1 means the
        // second opening added no message.
        QCOMPARE(messages.count(), 1);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for the test
// slots to be found.
QTEST_MAIN(tst_cdf)
#include "tst_cdf.moc"
