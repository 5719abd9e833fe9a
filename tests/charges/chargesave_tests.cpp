// The Post Charges window's Save and its charge slip: the numbering service
// on the counter row (formats, used numbers, limits, two workstations at
// once), the refusals before anything is written, what a save writes for
// stock, service, tank, PSI and supervised-price rows, the one transaction,
// the printed and reprinted slip read back from PDF, and the charge slip
// number tool. The grid rows are filled cell by cell, as the entry editor
// leaves them. Procedures whose arguments matter are wrapped for the
// executable's run so that each call is recorded.

#include "ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/ChargeDialogParts.h"
#include "components/clsDrug.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/SlipNumberService.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "mainwindow/mdiOrMenu.h"
#include "reports/ReportOutput.h"
#include "reports/modReports.h"
#include "reports/frmReportViewer.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

// Built from its code point U+00D1 so that the suffix does not depend on how the source file is
// encoded. Numbers of the ordinary series end in it, so counter 1234 gives "C1234" followed by
// this character.
const QString kN = QString(QChar(0x00D1));
const QString kId = QStringLiteral("S100");
const QString kPno = QStringLiteral("H001");

// Runs a statement on the admin connection, apart from core::Db(), which the window saves through.
// Values are bound to the ? marks in order.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// Gives the first column of the first row. An empty result gives a null QVariant, which Count()
// and Counter() turn into 0, so with them a missing row and a stored zero look the same.
QVariant Value(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = TestDatabase::admin().Open(sql, values);
    return rs.EOF_() ? QVariant() : rs.Fields(0).value();
}

int Count(const QString &sql, const QVariantList &values = {}) { return Value(sql, values).toInt(); }

// Every row a save may write for the test admission.
int WrittenRows()
{
    // Logbook rows count only with recordstatus 'X', so a pending request seeded with an empty
    // status is left out. A seeded bill row for S100 does count, which is why the refusal test
    // compares the sum before and after the click instead of expecting 0.
    return Count(QStringLiteral(
        "SELECT (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'S100') "
        "+ (SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'S100' AND recordstatus = 'X') "
        "+ (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'S100') "
        "+ (SELECT count(*) FROM station.tbopenclosetank WHERE idnum = 'S100') "
        "+ (SELECT count(*) FROM inventory.tbcsroxygen WHERE idnum = 'S100') "
        "+ (SELECT count(*) FROM station.tbnursesupervisortransaction WHERE idnum = 'S100') "
        "+ (SELECT count(*) FROM station.tbnursepackageitemsunused WHERE idnum = 'S100')"));
}

// Reads one counter column, with no condition on the row, so it relies on the table holding a
// single row, as SetCounters() leaves it. A column name cannot be bound as a value, hence the
// joined text.
qint64 Counter(const QString &column = QStringLiteral("chargeslip"))
{
    // The column is one of the test's own fixed names.
    return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM station.tbnurchargeslip")).toLongLong();
}

// Deletes before inserting so that exactly one counter row exists afterwards, whatever the test
// before did to it. The values are the next numbers to be handed out, not the last ones used.
void SetCounters(qint64 charge, qint64 in = 1, qint64 out = 1)
{
    Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
    Admin(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, ichargeslip, ochargeslip) VALUES (?, ?, ?)"),
          {charge, in, out});
}

// Wraps a procedure so that each call records its arguments as texts in
// public.test_calls, then runs the procedure itself.
void Spy(const QString &name, const QStringList &types)
{
    // For two text parameters this builds "p1 text,p2 text" for the declaration, "p1,p2" for the
    // inner call and "p1::text,p2::text" for the recorded array, whose elements must share one
    // type.
    QStringList params, args, texts;
    for (int i = 0; i < types.size(); ++i) {
        params << QStringLiteral("p%1 %2").arg(i + 1).arg(types[i]);
        args << QStringLiteral("p%1").arg(i + 1);
        texts << QStringLiteral("p%1::text").arg(i + 1);
    }
    // The procedure must be renamed first, as a function of the same name and argument types could
    // not be created beside it. The types must match the existing signature exactly. A second
    // Spy() of the same procedure would fail, because the _spied name is then taken.
    Admin(QStringLiteral("ALTER FUNCTION station.%1(%2) RENAME TO %1_spied").arg(name, types.join(QLatin1Char(','))));
    // The wrapper runs in its caller's transaction, so a call made in a save that is rolled back
    // leaves no recorded row either. It returns void, and PERFORM drops any result of the inner
    // procedure.
    Admin(QStringLiteral("CREATE FUNCTION station.%1(%2) RETURNS void LANGUAGE plpgsql AS $f$ BEGIN "
                         "INSERT INTO public.test_calls (proc, args) VALUES ('%1', ARRAY[%3]); "
                         "PERFORM station.%1_spied(%4); END $f$")
              .arg(name, params.join(QLatin1Char(',')), texts.join(QLatin1Char(',')), args.join(QLatin1Char(','))));
}

// Gives the recorded calls of one procedure in call order, one list of argument texts per call.
// The name must be written as it was given to Spy(), in lower case, because it is compared as
// stored.
QList<QStringList> Calls(const QString &name)
{
    QList<QStringList> out;
    // The array travels as JSON so that commas, quotes and blanks inside an argument survive. A
    // blank argument such as " " is compared as it stands in the posting test.
    core::Recordset rs = TestDatabase::admin().Open(
        QStringLiteral("SELECT array_to_json(args)::text AS a FROM public.test_calls WHERE proc = ? ORDER BY id"), {name});
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList one;
        const QString json = rs.Fields(0).text();
        // A null argument becomes "<null>", which keeps it apart from an empty text in the
        // comparisons.
        for (const QVariant &v : QJsonDocument::fromJson(json.toUtf8()).toVariant().toList())
            one << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << one;
    }
    return out;
}

// The tests fill this by position, as in Site{false, false, true} for editAmount, so changing the
// order of the fields would silently change what those tests switch on.
struct Site {
    bool printSlip = false;
    bool tanks = false;
    bool editAmount = false;
    // With true the slip goes to blank paper without a question; with false the nurse is asked for
    // the preprinted form or blank paper after confirming the save.
    bool noPreprinted = true;
};

// Replaces the single rows of both settings tables. A test that calls this after init() has loaded
// the window runs Form_Load() again, so that the window works with the new settings.
void SetSite(const Site &s)
{
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, isshowamount, isprintchargeslip, "
                         "isallowopenclosetank, isalloweditamount) VALUES ('TEST HOSPITAL', 'MAIN ST.', true, ?, ?, ?)"),
          {s.printSlip, s.tanks, s.editAmount});
    Admin(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    Admin(QStringLiteral("INSERT INTO station.tbnursing_settings (dravnopreprinted) VALUES (?)"), {s.noPreprinted});
}

// The chart's data the window is opened with. The values come back in the assertions: DRA as the
// station, H001 and S100 in the procedure arguments, NICU-1 as the room. The age carries blanks on
// both sides on purpose, since the slip must show "7 days / M".
core::ChartHandOff HandOff()
{
    core::ChartHandOff h;
    h.caption = QStringLiteral("POST CHARGES");
    h.deptCode = QStringLiteral("DRA");
    h.departments = {{QStringLiteral("PH"), QStringLiteral("PHARMACY")}, {QStringLiteral("CS"), QStringLiteral("CSR")},
                     {QStringLiteral("MS"), QStringLiteral("MISC")}, {QStringLiteral("OX"), QStringLiteral("OXYGEN")}};
    h.header = {{QStringLiteral("txtPatient"), QStringLiteral("DELA PAZ, BABY BOY")},
                {QStringLiteral("txtId"), kId},
                {QStringLiteral("txtPno"), kPno},
                {QStringLiteral("txtRoom"), QStringLiteral("NICU-1")},
                {QStringLiteral("txtAge"), QStringLiteral(" 7 days ")},
                {QStringLiteral("txtSex"), QStringLiteral("M")},
                {QStringLiteral("txtDoctor2"), QStringLiteral("DR. CRUZ")}};
    return h;
}

// One entry row as texts; Fill() decides which grid column each member goes to. The member mark
// holds "1" on a row with PSI readings and the supervisor's id on a row with an edited price,
// while first keeps the price before the edit.
struct Line {
    QString dept, item, desc, qty, price, amount, location, mark, psi1, psi2, tank, package, dosage, first;
};

// Builds a row without a stock location, which is what makes it a service row in these tests. The
// first price equals the price, so the row does not count as edited.
Line Service(const QString &dept, const QString &item, const QString &desc, const QString &qty, const QString &price)
{
    Line l;
    l.dept = dept;
    l.item = item;
    l.desc = desc;
    l.qty = qty;
    l.price = price;
    // QString::number() keeps six significant digits: 1 x 1500.50 gives "1500.5", but a product
    // needing more digits would be rounded or written with an exponent. A test with such an amount
    // sets the text itself.
    l.amount = QString::number(qty.toDouble() * price.toDouble());
    l.first = price;
    return l;
}

// A service row plus a location makes a stock row. The default dosage satisfies the check on
// pharmacy items; supplies pass QString(), and only the refusal test leaves a pharmacy item
// without one.
Line Stock(const QString &dept, const QString &item, const QString &desc, const QString &qty, const QString &price,
           const QString &location, const QString &dosage = QStringLiteral("TID"))
{
    Line l = Service(dept, item, desc, qty, price);
    l.location = location;
    l.dosage = dosage;
    return l;
}

// Writes the rows straight into the grid, past the entry editor and any check it makes, so a test
// can also save rows with a missing quantity or a wrong amount.
void Fill(frmCharge *w, const QList<Line> &lines)
{
    ui::FlexGrid *g = w->mshflexEntry;
    // Row 0 holds the headings, so three lines need four rows and line i lands in row i + 1.
    g->setRows(lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int r = i + 1;
        const Line &l = lines[i];
        // The position in this array is the column number. Later checks use 2 for the item, 4 for
        // the quantity and 18 for the dosage; 9 is the first price, 11 the mark, 12 and 13 the PSI
        // readings and 15 the package. The row number in column 0 has a leading blank, as in " 1".
        const QString cells[19] = {QLatin1Char(' ') + QString::number(r), l.dept, l.item, l.desc, l.qty, l.price, l.amount,
                                   l.location, QStringLiteral("AR-") + l.dept, l.first, QString(), l.mark, l.psi1,
                                   l.psi2, l.tank, l.package, QString(), QString(), l.dosage};
        for (int c = 0; c < 19; ++c)
            g->setTextMatrix(r, c, cells[c]);
    }
}

// Collects one column's texts from row 1 down, leaving out the heading row, so that a whole column
// compares with a plain list.
QStringList Column(const ui::FlexGrid *g, int col)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

// Lists the report windows now on screen. Hidden ones are skipped, because a viewer that was
// closed may still exist until its deferred deletion has run.
QList<frmReportViewer *> Viewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    return out;
}

void CloseViewers()
{
    for (frmReportViewer *v : Viewers()) {
        // A viewer inside an MDI frame is closed through the frame; closing the viewer alone would
        // act on the inner widget and not on the frame around it. The class is tested by its name,
        // so no further include is needed.
        if (auto *sub = qobject_cast<QWidget *>(v->parentWidget()); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            v->close();
    }
    // Objects given to deleteLater() normally go when control returns to the event loop, which
    // need not happen between two test functions. Flushing them here keeps old viewers out of the
    // next count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Exports the report and reads its text back with the external pdftotext program, which must be on
// the path. If it is missing or takes longer than 30 seconds the text is empty or cut short, and
// the caller's checks on its content fail.
QString PdfText(reports::Report &report, const QString &path)
{
    reports::ExportPdf(report.document(), path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // With -layout the cells of one printed line stay on one text line, which SlipLines() and
    // StockLine() depend on; the last "-" sends the text to standard output.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The detail lines of a printed slip (between its column headings and its
// count line), blanks squeezed, and the count line itself.
struct SlipText {
    QStringList lines;
    QString footer;
};

// Walks the text in two states. Everything before the column headings is ignored, then each
// non-blank line is kept until the line with the item count, where the scan stops. Without a count
// line the footer stays empty, and without headings so do the lines.
SlipText SlipLines(const QString &text)
{
    SlipText out;
    bool inDetail = false;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // Runs of blanks shrink to one, so a widely spaced line reads "PH AMOX AMOXICILLIN SYRUP 2
        // 60.00" and can be compared exactly.
        const QString line = raw.simplified();
        if (line.startsWith(QStringLiteral("Dept. Item #"))) {
            inDetail = true;
        } else if (inDetail && line.contains(QStringLiteral("item(s)"))) {
            out.footer = line;
            break;
        } else if (inDetail && !line.isEmpty()) {
            out.lines << line;
        }
    }
    return out;
}

// What the stock monitoring report prints after an item's description on
// its line (received, issued, on hand, last movement), blanks squeezed.
QString StockLine(const QString &text, const QString &description)
{
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.simplified();
        // The first line that contains the description wins. For received 1, issued 5 and on hand
        // -4 the rest of the line starts with "1 5 -4". A null text is returned when no line
        // matches.
        const int at = line.indexOf(description);
        if (at >= 0)
            return line.mid(at + description.size()).trimmed();
    }
    return {};
}

} // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around each test function and each
// of its data rows. All tests share one Post Charges window, so init() must bring the window, the
// counter row and the tables back to a known state.
class tst_ChargeSave : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // The provider hands out the address of this member, so cleanupTestCase() must clear the
    // provider before the object goes.
    chargetest::OpenAdmission m_admission{kId};
    // Receives the text the window writes for the next slip number; init() empties it after
    // loading, so a test sees only what its own save wrote.
    QString m_label;
    QTemporaryDir m_dir;
    // Borrowed from charges::ChargeWindow() and fetched again in init() for each test.
    frmCharge *w = nullptr;

    // Clicks Save; the nurse confirms and N01 validates.
    void SaveValidated()
    {
        // The answer to the validation window is arranged before the click, because the whole
        // save, with its questions, runs inside the click. The caller must have a MessageRecorder
        // alive to answer the confirmation.
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Command1[0]);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A database already set up in the same run is kept, so the fixtures below have to cope
        // with rows that exist, which is what the ON CONFLICT clauses are for.
        if (!core::HasDb())
            TestDatabase::setUp();
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();
        if (!components::DrugService)
            components::DrugService = std::make_unique<components::clsDrug>();
        core::SetPatientAdmissionProvider([this] { return &m_admission; });
        core::SetNextChargeSlipLabelWriter([this](const QString &t) { m_label = t; });
        Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) VALUES "
                             "('SPH', 'PHARMACY', 'P'), ('SCS', 'CENTRAL SUPPLY', 'C') ON CONFLICT DO NOTHING"));
        // PH and CS point to a stock location, while MS and OX have none and serve for the service
        // rows. Existing rows are updated and not skipped, since a different location left on them
        // would change how the tests' rows are posted.
        Admin(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, "
                             "stockcardrevenueid) VALUES ('PH', 'PHARMACY', 'SPH', 'PH'), ('CS', 'CSR', 'SCS', NULL), "
                             "('MS', 'MISC', NULL, NULL), ('OX', 'OXYGEN', NULL, NULL) ON CONFLICT (revenueid) DO UPDATE "
                             "SET locationid = excluded.locationid, stockcardrevenueid = excluded.stockcardrevenueid"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus, "
                             "unrestricted) VALUES ('AMOX', 'AMOXICILLIN SYRUP', '', 'A', 1), "
                             "('PARA', 'PARACETAMOL DROPS', '', 'A', 1), ('CEF', 'CEFUROXIME VIAL', '', 'A', 1), "
                             "('GAUZE', 'GAUZE PAD', '', 'A', 1) ON CONFLICT DO NOTHING"));
        // GAUZE is carried at SCS and not at SPH; faultRollsTheWholeSaveBack() relies on that to
        // make a save fail at its third row.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) VALUES "
                             "('SPH', 'AMOX', 100, 50), ('SPH', 'PARA', 100, 40), ('SPH', 'CEF', 100, 300), "
                             "('SCS', 'GAUZE', 100, 12) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, creditline) VALUES ('S100', true, 0) "
                             "ON CONFLICT (idnum) DO NOTHING"));
        // The serial id gives the calls their order, which Calls() sorts by.
        Admin(QStringLiteral("CREATE TABLE public.test_calls (id bigserial PRIMARY KEY, proc text, args text[])"));
        // The wrappers run with their caller's rights, PostgreSQL's default, so the station's role
        // needs rights on the table and also on the sequence behind its id.
        Admin(QStringLiteral("GRANT ALL ON public.test_calls TO nurse_station"));
        Admin(QStringLiteral("GRANT ALL ON SEQUENCE public.test_calls_id_seq TO nurse_station"));
        const QString t = QStringLiteral("text");
        // The type lists must repeat each procedure's real signature. That of the oxygen procedure
        // below mixes text and numeric, so it is spelled out.
        Spy(QStringLiteral("nurse_appendcharging"), QStringList(19, t));
        Spy(QStringLiteral("sp_nur_savechargeprint"), QStringList(5, t));
        Spy(QStringLiteral("sp_nur_reprintchargeslip"), {t});
        Spy(QStringLiteral("sp_openclosetank"), QStringList(7, t));
        Spy(QStringLiteral("sp_save_oxygen_monitoring"),
            {t, t, t, QStringLiteral("numeric"), QStringLiteral("numeric"), t, t, QStringLiteral("numeric"), t, t});
        Spy(QStringLiteral("sp_save_supervisor_transaction"), QStringList(9, t));
        // Makes OXT the item code that counts as an oxygen tank. init() does not clear this
        // parameter, so it holds for every test here.
        SetParameter(QStringLiteral("DRAVOXTankItemCode"), QStringLiteral("OXT"));
    }

    void init()
    {
        // These parameters are set by single tests and not put back there, so they are emptied
        // here before the next one runs. This must come before Form_Load(), so that the window
        // starts from the cleared values.
        for (const char *key : {"CSlipFormat", "FifteenCSlipFormat", "BirCSlipFormat", "OnlyShowPackageCSlip",
                                "CheckCredLim", "PipeOXNoInitialCharge"})
            SetParameter(QString::fromLatin1(key), QString());
        SetSite(Site{});
        // Unless a test sets its own counter, its first number is therefore 1234.
        SetCounters(1234);
        for (const char *table : {"inventory.tbinvstockcard", "station.tbnurselogbook", "billing.tbbilldailybill",
                                  "station.tbopenclosetank", "inventory.tbcsroxygen",
                                  "station.tbnursesupervisortransaction", "station.tbnursepackageitemsunused"})
            Admin(QStringLiteral("DELETE FROM %1 WHERE idnum = 'S100'").arg(QString::fromLatin1(table)));
        // X1 is the made-up admission that holds the used slip numbers. Rows left over would make
        // a later test skip numbers it expects to get.
        Admin(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = 'X1'"));
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = 'X1'"));
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslipissued"));
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeprint"));
        Admin(QStringLiteral("DELETE FROM public.test_calls"));
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET creditline = 0 WHERE idnum = 'S100'"));
        // A window left with entries for another patient would keep them.
        if (frmCharge *open = charges::ChargeWindow())
            open->InitEntryGrid();
        charges::OpenPostCharges(HandOff());
        // OpenPostCharges() returns no window, so the pointer is fetched here. Form_Load() is then
        // run explicitly and must succeed before a test starts.
        w = charges::ChargeWindow();
        QVERIFY(w);
        QVERIFY(w->Form_Load());
        // Drops the server time a test before may have left in this global.
        core::ServerDate = QDateTime();
        m_label.clear();
    }

    // Closing happens here and not at the end of each test, because a failed check leaves the test
    // function at once. The next test would otherwise count viewers that are not its own.
    void cleanup() { CloseViewers(); }

    void cleanupTestCase()
    {
        if (w) {
            // Typed lines would make the close box ask.
            w->InitEntryGrid();
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both callbacks hold this object, which ends with RunChargeSaveTests(); left in place
        // they would be called on a destroyed object.
        core::SetPatientAdmissionProvider({});
        core::SetNextChargeSlipLabelWriter({});
    }

    // ---- numbering ----

    void formatCounter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("empty pattern") << "" << qint64(1234) << "1234";
        QTest::newRow("zeros pad") << "000000" << qint64(1234) << "001234";
        QTest::newRow("surplus digits in front") << "00" << qint64(1234) << "1234";
        QTest::newRow("hash without padding") << "#####" << qint64(12) << "12";
        QTest::newRow("hash and zero") << "#000" << qint64(5) << "005";
        QTest::newRow("letters copied") << "AB-000" << qint64(7) << "AB-007";
        // Digits fill the places from the right: 12345 in "0-00" puts 45 behind the dash, and the
        // first place takes everything that is left, which gives "123-45".
        QTest::newRow("surplus before a separator") << "0-00" << qint64(12345) << "123-45";
        // The point, the comma and the percent sign have no numeric meaning here: 123 fills the
        // three zeros one by one and the percent sign does not multiply.
        QTest::newRow("point, comma, percent copied") << "0.0,0%" << qint64(123) << "1.2,3%";
        QTest::newRow("zero value") << "000" << qint64(0) << "000";
    }

    void formatCounter()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, value);
        QFETCH(QString, formatted);
        QCOMPARE(core::SlipNumberService::formatCounter(value, pattern), formatted);
    }

    // Each row names the settings, the admission and the number they must give, and in "moved" the
    // one counter column that has to advance.
    void takeBySeries_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("moved");
        QTest::newRow("plain") << "" << false << "S100" << "C1234" + kN << "chargeslip";
        // The long format applies only when CSlipFormat is filled as well; with an empty pattern
        // even an id ending in B gets the ordinary number.
        QTest::newRow("plain, long format ignored") << "" << true << "12345B" << "C1234" + kN << "chargeslip";
        QTest::newRow("pattern") << "000000" << false << "S100" << "C001234" + kN << "chargeslip";
        // With both settings on, the id decides the series: 12345B takes 77 from the out-patient
        // counter, padded to 000077 behind NU1, and 12345 takes 55 from the in-patient counter
        // behind NU2.
        QTest::newRow("out-patient") << "000000" << true << "12345B" << "NU1000077" << "ochargeslip";
        QTest::newRow("in-patient") << "000000" << true << "12345" << "NU2000055" << "ichargeslip";
    }

    void takeBySeries()
    {
        QFETCH(QString, format);
        QFETCH(bool, fifteen);
        QFETCH(QString, idNum);
        QFETCH(QString, number);
        QFETCH(QString, moved);
        // Three different start values, so a number drawn from the wrong column shows at once.
        SetCounters(1234, 55, 77);
        SetParameter(QStringLiteral("CSlipFormat"), format);
        SetParameter(QStringLiteral("FifteenCSlipFormat"), fifteen ? QStringLiteral("1") : QString());
        SetParameter(QStringLiteral("BirCSlipFormat"), QStringLiteral("000000"));
        core::IsChargeSlipAllocated = false;
        const QString taken = core::TakeChargeSlipNumber(idNum);
        QCOMPARE(taken, number);
        // The long numbers are the only ones here without the closing character, and they need
        // both the switch and a pattern.
        QCOMPARE(taken.endsWith(QChar(0x00D1)), !fifteen || format.isEmpty());
        QVERIFY(core::IsChargeSlipAllocated);
        const QMap<QString, qint64> before{{"chargeslip", 1234}, {"ichargeslip", 55}, {"ochargeslip", 77}};
        // The chosen column must go up by exactly one and the other two must stay, so the three
        // series cannot disturb each other.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(Counter(it.key()), it.value() + (it.key() == moved ? 1 : 0));
    }

    void usedNumberIsSkippedAndConsumed()
    {
        // 1234 is already on a bill, so the service passes over it and hands out 1235. The counter
        // then stands at 1236, the number after the one taken, so 1234 is not tried again.
        Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, amount) VALUES ('X1', ?, 5)"),
              {QString("C1234" + kN)});
        QCOMPARE(core::TakeChargeSlipNumber(kId), QString("C1235" + kN));
        QCOMPARE(Counter(), qint64(1236));
    }

    void takeIsRefusedWithoutAFreeNumber()
    {
        // No counter row, then 1000 used numbers in a row: nothing is taken.
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::TakeChargeSlipNumber(kId));
        try {
            // The macro above checks only the exception's type; the second call is there to read
            // its description.
            core::TakeChargeSlipNumber(kId);
        } catch (const core::DbError &e) {
            QCOMPARE(e.description(), QStringLiteral("The charge slip counter has no row."));
        }
        SetCounters(5000);
        Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum) "
                             "SELECT 'X1', 'C' || n || ? FROM generate_series(5000, 5999) n"),
              {kN});
        try {
            core::TakeChargeSlipNumber(kId);
            QFAIL("a number was taken");
        } catch (const core::DbError &e) {
            QCOMPARE(e.description(), QStringLiteral("No free charge slip number was found after 1000 tries."));
        }
        // Although no number was handed out, the 1000 tries from 5000 to 5999 have moved the
        // counter, so the next call starts behind the used block and not at its beginning again.
        QCOMPARE(Counter(), qint64(6000));
    }

    void twoConnectionsTakeDistinctNumbers()
    {
        SetCounters(20000);
        // One list per thread, so the workers share no data and need no lock; the lists are read
        // after both threads have been joined.
        QList<QString> taken[2];
        auto worker = [&taken](int k) {
            // Each worker opens its own connection inside its own thread, so the two meet at the
            // counter row in the database, as two workstations do.
            auto c = core::OpenConnection(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                          QStringLiteral("taker-%1").arg(k));
            core::SlipNumberService service(*c);
            const core::SlipSeries series = core::SlipNumberService::OrdinaryChargeSlipSeries();
            for (int i = 0; i < 200; ++i)
                taken[k] << service.take(series);
        };
        std::thread a(worker, 0), b(worker, 1);
        a.join();
        b.join();
        QSet<QString> all;
        for (const auto &list : taken) {
            QCOMPARE(list.size(), 200);
            for (const QString &n : list)
                all.insert(n);
        }
        // 2 x 200 numbers with none twice leave 400 in the set, and the counter at 20000 + 400
        // shows that no number was skipped either.
        QCOMPARE(all.size(), 400);
        QCOMPARE(Counter(), qint64(20400));
    }

    void printLinesAreKeptPerConnection()
    {
        // A second login stands for another workstation. Its line is stored before the take, so
        // the take has the chance to delete it wrongly.
        auto other = TestDatabase::connectAs(QStringLiteral("tclerk"), QStringLiteral("tclerk"),
                                             QStringLiteral("second-station"));
        other->ExecProc(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                        {QStringLiteral("GAUZE"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("CS"),
                         QStringLiteral("OTHER STATION LINE")});
        core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                            {QStringLiteral("AMOX"), QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("PH"),
                             QStringLiteral("OLD LINE")});
        // Taking a number empties only this connection's lines.
        core::TakeChargeSlipNumber(kId);
        core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                            {QStringLiteral("PARA"), QStringLiteral("40"), QStringLiteral("1"), QStringLiteral("PH"),
                             QStringLiteral("MY LINE")});
        // The function takes no argument and returns the lines of the connection that calls it, so
        // the query has to run on the connection being checked.
        auto lines = [](core::Connection &c) {
            QStringList out;
            for (core::Recordset rs = c.Open(QStringLiteral("SELECT description FROM station.nurse_chargeprint_lines()"));
                 !rs.EOF_(); rs.MoveNext())
                out << rs.Fields(0).text();
            return out;
        };
        QCOMPARE(lines(core::Db()), QStringList{"MY LINE"});
        QCOMPARE(lines(*other), QStringList{"OTHER STATION LINE"});
    }

    // ---- refusals ----

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank grid") << 0 << "Can't save a blank data. Please enter charges first.";
        QTest::newRow("no quantity") << 1 << "Please enter quantity to request for DRESSING.";
        QTest::newRow("duplicate") << 2 << "Please double-check list for duplicate items.";
        // The limit of 1000 less 600 billed and 150 requested leaves 250, while the row to be
        // saved costs 300.
        QTest::newRow("credit") << 3 << "Credit amount not enough. Remaining credit balance is 250.";
        QTest::newRow("dosage") << 4
                                << "DOSAGE ID for CEFUROXIME VIAL is empty. The system can't process the specified item.";
        QTest::newRow("zero amount") << 5 << "The amount of DRESSING is zero(0). Please correct or delete the line.";
    }

    void refusalsWriteNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const Line amox = Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH");
        const Line gauze = Stock("CS", "GAUZE", "GAUZE PAD", "5", "12", "SCS", QString());
        Line dressing = Service("MS", "MS1", "DRESSING", "1", "80");
        switch (kind) {
        case 1:
            // The quantity is cleared after Service() has worked out the amount, so the row still
            // shows 80 and lacks nothing but its quantity.
            dressing.qty.clear();
            Fill(w, {amox, dressing});
            break;
        case 2:
            // The two equal items stand in rows 1 and 3 with another between them, so comparing
            // neighbours alone would not find them.
            Fill(w, {amox, gauze, amox});
            break;
        case 3:
            SetParameter(QStringLiteral("CheckCredLim"), QStringLiteral("1"));
            Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET creditline = 1000 WHERE idnum = 'S100'"));
            Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, amount) VALUES ('S100', 'OLD', 600)"));
            Admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, amount, "
                                 "recordstatus) VALUES ('R1', 'S100', 'LB', 'CBC', 150, '')"));
            Fill(w, {Service("MS", "MS1", "DRESSING", "1", "300")});
            break;
        case 4:
            // GAUZE has no dosage either, but the message names CEFUROXIME VIAL: the dosage is
            // demanded of the PH row and not of the CS row.
            Fill(w, {amox, gauze, Stock("PH", "CEF", "CEFUROXIME VIAL", "1", "300", "SPH", QString())});
            break;
        case 5:
            dressing.price = QStringLiteral("0");
            dressing.amount = QStringLiteral("0");
            Fill(w, {amox, dressing});
            break;
        default:
            // Kind 0 changes nothing, so Save meets the blank grid that init() left.
            break;
        }
        const int rows = w->mshflexEntry->Rows();
        const QStringList items = Column(w->mshflexEntry, 2);
        // Taken before the click because the credit case has already put a bill row for S100 into
        // the tables counted here.
        const int written = WrittenRows();
        MessageRecorder rec;
        testing::click(w->Command1[0]);
        // The refusal must be the only message, so it comes before the confirmation question and
        // the validation window.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(WrittenRows(), written);
        // An unmoved counter shows that the refusal comes before a number is taken, so a refused
        // save leaves no gap in the numbering.
        QCOMPARE(Counter(), qint64(1234));
        QCOMPARE(w->mshflexEntry->Rows(), rows);
        QCOMPARE(Column(w->mshflexEntry, 2), items);
        QVERIFY(w->Command1[0]->isEnabled());
        // Goes on with the same window after the refusal, to show that the rows checked before the
        // faulty one were not posted by the first click.
        if (kind == 4) {
            // With the dosage given, one Save posts each row once.
            w->mshflexEntry->setTextMatrix(3, 18, QStringLiteral("OD"));
            rec.clear();
            SaveValidated();
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'S100'")), 3);
            // Three rows and three distinct items under C1234 mean that each item was posted once,
            // and under the number the refused click had left alone.
            QCOMPARE(Count(QStringLiteral("SELECT count(DISTINCT itemid) FROM inventory.tbinvstockcard "
                                          "WHERE idnum = 'S100' AND refnum = ?"),
                           {QString("C1234" + kN)}),
                     3);
        }
    }

    void cancelledValidationWritesNothing()
    {
        Fill(w, {Service("MS", "MS1", "DRESSING", "1", "80")});
        MessageRecorder rec;
        // Confirmed; the validation cancelled, tried again, cancelled, then given up.
        auto asked = std::make_shared<int>(0);
        // Trace: question 0 is the confirmation, answered Yes; the validation cancelled below
        // leads to question 1, which arranges the next cancel and answers Yes; that cancel leads
        // to question 2, answered No, which ends the save.
        rec.answerWith([asked](const core::MessageRecord &) {
            const int n = (*asked)++;
            if (n == 1)
                testing::cancelValidation();
            return int(n < 2 ? core::vbYes : core::vbNo);
        });
        // Arranged before the click, for the validation window that follows the confirmation.
        testing::cancelValidation();
        testing::click(w->Command1[0]);
        QCOMPARE(rec.texts(),
                 (QStringList{"Please verify that the items entered are true and correct. \n\rDo you want to proceed in "
                              "saving these charges?",
                              "Selected charges will not be saved! \r\nAre you sure you want to save these charges?",
                              "Selected charges will not be saved! \r\nAre you sure you want to save these charges?"}));
        // No rows and an unmoved counter: the number is taken after the nurse has been validated,
        // not when the save is confirmed.
        QCOMPARE(WrittenRows(), 0);
        QCOMPARE(Counter(), qint64(1234));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("MS1"));
    }

    // ---- posting ----

    void postsStockAndServiceRows()
    {
        // Two stock rows, one with and one without a dosage, and one service row, so both ways of
        // posting run under one slip number.
        Fill(w, {Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH"),
                 Stock("CS", "GAUZE", "GAUZE PAD", "5", "12", "SCS", QString()),
                 Service("MS", "MS1", "DRESSING", "1", "80")});
        const int loads = w->PostedChargesLoads();
        MessageRecorder rec;
        SaveValidated();
        QCOMPARE(rec.count(), 1);  // the confirmation
        const QString slip = "C1234" + kN;
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'S100' AND refnum = ? "
                                      "AND userid = 'N01' AND roomid = 'NICU-1'"),
                       {slip}),
                 2);
        // The CS revenue code has a null stockcardrevenueid in the fixture, and the stock card row
        // must still carry CS as its charge type.
        QCOMPARE(Value(QStringLiteral("SELECT chargetype FROM inventory.tbinvstockcard WHERE itemid = 'GAUZE' "
                                      "AND idnum = 'S100'")).toString(),
                 QStringLiteral("CS"));
        const QList<QStringList> charging = Calls(QStringLiteral("nurse_appendcharging"));
        // One call for three rows: the service row goes through this procedure, while the two
        // stock rows do not.
        QCOMPARE(charging.size(), 1);
        const QStringList &a = charging.first();
        // The order is hospital number, admission, item, amount and quantity. The amount comes
        // before the quantity, which is easy to swap as both are texts.
        QCOMPARE(a.mid(0, 5), (QStringList{kPno, kId, "MS1", "80", "1"}));
        QCOMPARE(a[6], QStringLiteral("MS"));
        QCOMPARE(a[7], QStringLiteral("X"));
        QCOMPARE(a[8], QStringLiteral("N01"));
        QCOMPARE(a[9], QStringLiteral("DRESSING"));
        QCOMPARE(a[10], QStringLiteral("I"));
        QCOMPARE(a[11], QStringLiteral("D"));
        QCOMPARE(a[12], QStringLiteral("NICU-1"));
        QCOMPARE(a[13], QStringLiteral("DRA"));
        QCOMPARE(a[14], QStringLiteral(" "));
        QCOMPARE(a[15], slip);
        QCOMPARE(a[16], QStringLiteral("AR-MS"));
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'S100' "
                                      "AND referencenum = ? AND recordstatus = 'X'"),
                       {slip}),
                 1);
        // The daily bill holds all three rows, stock and service alike, under the same slip
        // number.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE refnum = ?"), {slip}), 3);
        // The print procedure is called for the two stock rows and not for the service row.
        QCOMPARE(Calls(QStringLiteral("sp_nur_savechargeprint")).size(), 2);
        QCOMPARE(Counter(), qint64(1235));
        // The window is as freshly loaded.
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral(" 1"));
        QVERIFY(w->mshflexEntry->TextMatrix(1, 2).isEmpty());
        // The flag is down again after the save, so the next save has to take a number of its own.
        QVERIFY(!core::IsChargeSlipAllocated);
        QVERIFY(w->Command1[0]->isEnabled());
        // The posted list has been loaded again, so the three new rows appear without the nurse
        // asking for them.
        QVERIFY(w->PostedChargesLoads() > loads);
        QCOMPARE(Column(w->MSHFlexList, 6), (QStringList{slip, slip, slip}));
        // The label shows the number after the one just used, and no longer 1234.
        QCOMPARE(m_label, QStringLiteral("1235"));
    }

    void faultRollsTheWholeSaveBack()
    {
        // The third of five rows is an item its location does not carry.
        Fill(w, {Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH"),
                 Service("MS", "MS1", "DRESSING", "1", "80"), Stock("PH", "GAUZE", "GAUZE PAD", "1", "12", "SPH"),
                 Service("MS", "MS2", "SUTURE", "1", "90"), Stock("PH", "PARA", "PARACETAMOL DROPS", "1", "40", "SPH")});
        const QStringList items = Column(w->mshflexEntry, 2);
        MessageRecorder rec;
        SaveValidated();
        // The confirmation and the error, and no further message in between.
        QCOMPARE(rec.count(), 2);
        QCOMPARE(rec.last().text,
                 QStringLiteral("Item GAUZE is not carried at location SPH.\n\nPlease notify your IT department."));
        // The first two rows, one stock and one service, came before the faulty one, so zero rows
        // here means that they were rolled back and not merely that the loop stopped. The lines
        // kept for printing are undone with them.
        QCOMPARE(WrittenRows(), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurchargeprint")), 0);
        // The entries stay in the grid, so the nurse can correct the row and save again.
        QCOMPARE(Column(w->mshflexEntry, 2), items);
        QVERIFY(w->Command1[0]->isEnabled());
        QVERIFY(!core::IsChargeSlipAllocated);
        // The number stays consumed; the next save takes the following one.
        QCOMPARE(Counter(), qint64(1235));
        QVERIFY(charges::ChargeWindow() == w);
    }

    void counterFailureStopsBeforeAnyWrite_data()
    {
        QTest::addColumn<bool>("noRow");
        QTest::addColumn<QString>("message");
        QTest::newRow("no counter row") << true << "The charge slip counter has no row.";
        QTest::newRow("1000 used numbers") << false << "No free charge slip number was found after 1000 tries.";
    }

    void counterFailureStopsBeforeAnyWrite()
    {
        QFETCH(bool, noRow);
        QFETCH(QString, message);
        if (noRow) {
            Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        } else {
            // 1234 to 2233 are exactly 1000 numbers beginning at the current counter, so each
            // permitted try meets a used one.
            Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum) "
                                 "SELECT 'X1', 'C' || n || ? FROM generate_series(1234, 2233) n"),
                  {kN});
        }
        Fill(w, {Service("MS", "MS1", "DRESSING", "1", "80")});
        MessageRecorder rec;
        SaveValidated();
        // The numbering service's own text reaches the nurse with the IT notice appended. Only the
        // last message is compared, since the confirmation comes before it.
        QCOMPARE(rec.last().text, message + QStringLiteral("\n\nPlease notify your IT department."));
        QCOMPARE(WrittenRows(), 0);
        QVERIFY(w->Command1[0]->isEnabled());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("MS1"));
    }

    void tankOpening_data()
    {
        QTest::addColumn<bool>("tanks");
        QTest::newRow("tank tracking on") << true;
        QTest::newRow("tank tracking off") << false;
    }

    void tankOpening()
    {
        QFETCH(bool, tanks);
        // The remaining members keep their defaults, so no slip is printed and no question about
        // paper adds to the message count.
        SetSite(Site{false, tanks});
        QVERIFY(w->Form_Load());
        // OXT is the code that initTestCase() set as the tank item, and two tanks are charged on
        // one row.
        Fill(w, {Service("OX", "OXT", "OXYGEN TANK", "2", "500")});
        MessageRecorder rec;
        SaveValidated();
        const QString slip = "C1234" + kN;
        const QList<QStringList> calls = Calls(QStringLiteral("sp_openclosetank"));
        // With tracking off the row gets no tank record, and the nurse sees the confirmation
        // alone, without the notice about an opened tank.
        if (!tanks) {
            QCOMPARE(calls.size(), 0);
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbopenclosetank WHERE idnum = 'S100'")), 0);
            QCOMPARE(rec.count(), 1);
            return;
        }
        QCOMPARE(calls.size(), 1);
        const QStringList &a = calls.first();
        QCOMPARE(a.mid(0, 4), (QStringList{"DRA", kPno, kId, "OXT"}));
        // The time is the moment of saving, so only its form can be checked: month first, with a
        // twelve-hour clock, as in 12/15/2026 11:10:00 AM.
        QVERIFY(QDateTime::fromString(a[4], QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).isValid());
        QCOMPARE(a.mid(5), (QStringList{"N01", "0"}));
        // trim_scale() drops trailing zeros, so the comparison does not depend on how many
        // decimals the columns keep.
        core::Recordset rs = TestDatabase::admin().Open(
            QStringLiteral("SELECT status, refnum, trim_scale(quantity)::text AS q, trim_scale(amount)::text AS a "
                           "FROM station.tbopenclosetank WHERE idnum = 'S100'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(0).toInt(), 1);
        QCOMPARE(rs.Fields(1).text(), slip);
        QCOMPARE(rs.Fields(2).text(), QStringLiteral("2"));
        // The record keeps the price of one tank, 500, and not the row's amount of 2 x 500 = 1000.
        QCOMPARE(rs.Fields(3).text(), QStringLiteral("500"));
        QCOMPARE(rec.last().text, QStringLiteral("Oxygen tank successfully opened."));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
    }

    void psiAndSupervisedPriceRecords()
    {
        SetSite(Site{false, false, true});
        QVERIFY(w->Form_Load());
        // The quantity is the gas used, 2000 - 1500 = 500, and at a price of 2 the amount is 1000.
        // The recorded call must hold all four figures.
        Line psi = Service("OX", "OXP", "OXYGEN BY PSI", "500", "2");
        psi.mark = QStringLiteral("1");
        psi.psi1 = QStringLiteral("2000");
        psi.psi2 = QStringLiteral("1500");
        psi.tank = QStringLiteral("7");
        Line edited = Service("MS", "MS1", "DRESSING", "1", "100");
        // The first price of 80 differs from the price of 100 and the mark names the supervisor;
        // together they make the row a supervised price change.
        edited.first = QStringLiteral("80");
        edited.mark = QStringLiteral(" S1 ");
        MessageRecorder rec;
        Fill(w, {psi, edited});
        SaveValidated();
        const QString slip = "C1234" + kN;
        const QList<QStringList> oxygen = Calls(QStringLiteral("sp_save_oxygen_monitoring"));
        QCOMPARE(oxygen.size(), 1);
        // One call for two rows, so the row with the edited price gets no oxygen record although
        // it carries a mark as well.
        QCOMPARE(oxygen.first(), (QStringList{kId, slip, "OXP", "2000", "1500", "500", "1000", "7", "N01", "DRA"}));
        QCOMPARE(Value(QStringLiteral("SELECT trim_scale(initialr)::text || '/' || trim_scale(lastr)::text || '/' || "
                                      "tanknum FROM inventory.tbcsroxygen WHERE idnum = 'S100'"))
                     .toString(),
                 QStringLiteral("2000/1500/7"));
        const QList<QStringList> supervised = Calls(QStringLiteral("sp_save_supervisor_transaction"));
        QCOMPARE(supervised.size(), 1);
        // The supervisor's id arrives as "S1" without the blanks of the cell. The old price comes
        // before the new one, and N01, who validated the save, closes the list.
        QCOMPARE(supervised.first(),
                 (QStringList{kId, "MS", "MS1", "S1", slip, "Editing of Unit Price", "80", "100", "N01"}));
    }

    void packageRowWithOnlyPackageSlip()
    {
        SetParameter(QStringLiteral("OnlyShowPackageCSlip"), QStringLiteral("1"));
        Line pkg = Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH");
        pkg.package = QStringLiteral("PK1");
        // One row of a package and one outside it in the same save, so the option must tell them
        // apart row by row.
        Fill(w, {pkg, Stock("PH", "PARA", "PARACETAMOL DROPS", "1", "40", "SPH")});
        MessageRecorder rec;
        SaveValidated();
        const QString slip = "C1234" + kN;
        QCOMPARE(Value(QStringLiteral("SELECT packageid FROM inventory.tbinvstockcard WHERE idnum = 'S100' "
                                      "AND itemid = 'AMOX'")).toString(),
                 QStringLiteral("PK1"));
        // A row outside a package may hold a null or an empty package id; coalesce() lets both
        // pass.
        QCOMPARE(Value(QStringLiteral("SELECT coalesce(packageid, '') FROM inventory.tbinvstockcard "
                                      "WHERE idnum = 'S100' AND itemid = 'PARA'")).toString(),
                 QString());
        const QList<QStringList> prints = Calls(QStringLiteral("sp_nur_savechargeprint"));
        // Both rows are on the stock card, but only PARA is sent to the slip; the package row is
        // posted without a print line.
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints.first().first(), QStringLiteral("PARA"));
        // The save itself calls the reprint procedure once, with the slip number just taken.
        QCOMPARE(Calls(QStringLiteral("sp_nur_reprintchargeslip")), (QList<QStringList>{{slip}}));
    }

    // ---- the printed slip ----

    void slipPrintedAtPosting()
    {
        SetSite(Site{true, false, false, true});
        QVERIFY(w->Form_Load());
        // These globals belong to the open chart and are not part of the hand-off, so the test
        // fills them itself; the company name is looked for on the printed slip.
        core::ChartMembership = QStringLiteral("MEMBER");
        core::ChartAdmissionType = QStringLiteral("ADMITTED");
        core::CurrentCompany = QStringLiteral("ACME CORPORATION");
        Fill(w, {Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH"),
                 Stock("CS", "GAUZE", "GAUZE PAD", "5", "12", "SCS", QString())});
        MessageRecorder rec;
        SaveValidated();
        // The confirmation only: blank paper is taken without a question.
        QCOMPARE(rec.count(), 1);
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Print ChargeSlip"));
        QVERIFY(viewers.first()->report()->fileName().endsWith(QStringLiteral("Charge_Slip_BlankForm.RPT"),
                                                              Qt::CaseInsensitive));
        const QString text = PdfText(*viewers.first()->report(), m_dir.filePath(QStringLiteral("slip.pdf")));
        for (const QString &expected :
             {QString("C1234" + kN), QStringLiteral("DELA PAZ, BABY BOY"), QStringLiteral("AMOXICILLIN SYRUP"),
              QStringLiteral("GAUZE PAD"), QStringLiteral("(N01) REYES, ANA CRUZ"), QStringLiteral("ORIGINAL COPY"),
              QStringLiteral("7 days / M"), QStringLiteral("ACME CORPORATION"), QStringLiteral("160.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }

    void slipTemplateByTheQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("file");
        QTest::newRow("preprinted form") << int(core::vbYes) << "Charge_Slip_New.RPT";
        QTest::newRow("blank paper") << int(core::vbNo) << "Charge_Slip_BlankForm.RPT";
    }

    void slipTemplateByTheQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, file);
        SetSite(Site{true, false, false, false});
        QVERIFY(w->Form_Load());
        Fill(w, {Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH")});
        MessageRecorder rec;
        // The answers are used in order: the first confirms the save and the second chooses the
        // paper, so swapping them would change what the second question gets.
        rec.answer(core::vbYes);
        rec.answer(answer);
        SaveValidated();
        QCOMPARE(rec.last().text, QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QVERIFY(viewers.first()->report()->fileName().endsWith(file, Qt::CaseInsensitive));
        const QString text = PdfText(*viewers.first()->report(), m_dir.filePath(QStringLiteral("q.pdf")));
        QVERIFY2(text.contains("C1234" + kN) && text.contains(QStringLiteral("AMOXICILLIN SYRUP")), qPrintable(text));
    }

    void reprintOfAnAutomaticPosting()
    {
        SetSite(Site{true, false, false, true});
        QVERIFY(w->Form_Load());
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname) "
                             "VALUES ('AUTO', 'tauto', 'SYSTEM', 'POSTING') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, "
                             "description, quantity, amount, recordstatus, requestdate, stationid, userid, referencenum) "
                             "VALUES ('C900', 'S100', 'H001', 'OX', 'OXH', 'OXYGEN BY PIPE', 3, 75, 'X', "
                             "'2026-12-15 11:10:00', 'DRA', 'AUTO', ?)"),
              {QString("C900" + kN)});
        // The row was inserted behind the window's back, so the posted list has to be loaded again
        // before it can be clicked.
        w->LoadPostedCharges();
        QCOMPARE(w->MSHFlexList->TextMatrix(1, 8), QStringLiteral("AUTO"));
        // The model counts data rows from 0 and TextMatrix() counts the heading as row 0, so model
        // row 0 is the row checked above as row 1.
        const QRect cell = w->MSHFlexList->visualRect(w->MSHFlexList->model()->index(0, 3));
        // A real click on the cell is needed, as selecting the posted row is what enables the
        // reprint button.
        testing::click(w->MSHFlexList->viewport(), cell.center());
        QVERIFY(w->cmdOption[0]->isEnabled());
        // Signed on is N01; the line was posted by AUTO.
        core::SetSessionUserSource([] {
            return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV"), QStringLiteral("REYES, ANA CRUZ")};
        });
        const int written = WrittenRows();
        MessageRecorder rec;
        testing::click(w->cmdOption[0]);
        // Put back before the first check, since a failed check would leave the test and pass this
        // user on to the later tests.
        core::SetSessionUserSource({});
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Calls(QStringLiteral("sp_nur_reprintchargeslip")), (QList<QStringList>{{"C900" + kN}}));
        // A reprint reads the posted rows again and must not add a charge.
        QCOMPARE(WrittenRows(), written);
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
        QVariantList values;
        // A parameter that was not set becomes a null value and keeps its place, so the positions
        // used below stay right.
        for (const auto &v : viewers.first()->report()->parameterValues().values)
            values << (v ? *v : QVariant());
        QCOMPARE(values.size(), 16);
        QCOMPARE(values[0].toString(), QString("C900" + kN));
        // The slip shows the time of posting stored with the row and not the time of the reprint;
        // the next parameter repeats it.
        QCOMPARE(values[8].toString(), QStringLiteral("12/15/2026 11:10:00 AM"));
        QCOMPARE(values[9].toString(), values[8].toString());
        // Parameter 12 is the user who prints and 13 the one who posted, with the id in front.
        // Exchanging them would name the wrong person as the source of the charge.
        QCOMPARE(values[12].toString(), QStringLiteral("REYES, ANA CRUZ"));
        QCOMPARE(values[13].toString(), QStringLiteral("(AUTO) ") + w->MSHFlexList->TextMatrix(1, 10));
        QCOMPARE(values[14].toString(), w->MSHFlexList->TextMatrix(1, 10));
        QCOMPARE(values[15].toString(), QStringLiteral("REPRINTED COPY"));
        const QString text = PdfText(*viewers.first()->report(), m_dir.filePath(QStringLiteral("reprint.pdf")));
        QVERIFY2(text.contains(QStringLiteral("OXYGEN BY PIPE")) && text.contains(QStringLiteral("REPRINTED COPY")),
                 qPrintable(text));
    }

    // The original printed at posting and the reprint of the same slip list
    // the same lines (stock, services, doctors' fees) and the same total.
    void originalAndReprintListTheSameLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QString>("footer");
        QTest::newRow("stock, service and doctor's fee")
            << 0 << QStringList{"AMOXICILLIN SYRUP", "DRESSING", "PROFESSIONAL FEE"} << "3 item(s) TOTAL 1,640.50";
        QTest::newRow("services alone") << 1 << QStringList{"DRESSING", "SUTURE"} << "2 item(s) TOTAL 170.00";
    }
    void originalAndReprintListTheSameLines()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, descriptions);
        QFETCH(QString, footer);
        SetSite(Site{true, false, false, true});
        QVERIFY(w->Form_Load());
        if (kind == 0)
            Fill(w, {Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "30", "SPH"),
                     Service("MS", "MS1", "DRESSING", "1", "80"),
                     Service("DR", "DRF1", "PROFESSIONAL FEE", "1", "1500.50")});
        else
            Fill(w, {Service("MS", "MS1", "DRESSING", "1", "80"), Service("MS", "MS2", "SUTURE", "1", "90")});
        MessageRecorder rec;
        SaveValidated();
        QCOMPARE(rec.count(), 1);
        QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        const SlipText original =
            SlipLines(PdfText(*viewers.first()->report(), m_dir.filePath(QStringLiteral("original.pdf"))));
        // Closed after its text has been read, so that the count after the reprint finds the new
        // viewer alone.
        CloseViewers();

        const QString slip = "C1234" + kN;
        QCOMPARE(Column(w->MSHFlexList, 6), QStringList(descriptions.size(), slip));
        // One row of the slip is clicked, yet the reprint must hold every line of it, as the
        // reprint goes by slip number.
        const QRect cell = w->MSHFlexList->visualRect(w->MSHFlexList->model()->index(0, 3));
        testing::click(w->MSHFlexList->viewport(), cell.center());
        testing::click(w->cmdOption[0]);
        viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
        const SlipText reprint =
            SlipLines(PdfText(*viewers.first()->report(), m_dir.filePath(QStringLiteral("reprint.pdf"))));

        QCOMPARE(original.lines.size(), descriptions.size());
        for (int i = 0; i < descriptions.size(); ++i)
            QVERIFY2(original.lines[i].contains(descriptions[i]), qPrintable(original.lines.join('\n')));
        if (kind == 0) {
            QCOMPARE(original.lines[0], QStringLiteral("PH AMOX AMOXICILLIN SYRUP 2 60.00"));
            QCOMPARE(original.lines[2], QStringLiteral("DR DRF1 PROFESSIONAL FEE 1 1,500.50"));
        }
        QCOMPARE(original.footer, footer);
        // The lines are compared in order and with all their figures, so an amount or a sequence
        // that differs between the two ways of filling the slip shows here.
        QCOMPARE(reprint.lines, original.lines);
        QCOMPARE(reprint.footer, original.footer);
    }

    // With OnlyShowPackageCSlip the package's lines are left off the slip,
    // at posting and at reprint alike.
    void packageLinesLeftOffBothSlips()
    {
        SetParameter(QStringLiteral("OnlyShowPackageCSlip"), QStringLiteral("1"));
        // Each kind, stock and service, comes once with and once without the package, because the
        // two are posted by different ways and both must honour the option.
        Line pkgStock = Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH");
        pkgStock.package = QStringLiteral("PK1");
        Line pkgService = Service("MS", "MS2", "SUTURE", "1", "90");
        pkgService.package = QStringLiteral("PK1");
        Fill(w, {pkgStock, Stock("PH", "PARA", "PARACETAMOL DROPS", "1", "40", "SPH"), pkgService,
                 Service("MS", "MS1", "DRESSING", "1", "80")});
        MessageRecorder rec;
        SaveValidated();
        // The print lines belong to the connection that wrote them, so they have to be read
        // through core::Db() and not through the admin connection.
        auto printed = [] {
            QStringList out;
            for (core::Recordset rs = core::Db().Open(
                     QStringLiteral("SELECT itemid || ' ' || trim_scale(quantity) || ' ' || trim_scale(amount) "
                                    "FROM station.nurse_chargeprint_lines()"));
                 !rs.EOF_(); rs.MoveNext())
                out << rs.Fields(0).text();
            return out;
        };
        const QStringList atPosting = printed();
        QCOMPARE(atPosting, (QStringList{"PARA 1 40", "MS1 1 80"}));
        core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_ReprintChargeSlip"), {"C1234" + kN});
        QCOMPARE(printed(), atPosting);
        // With the option off the same slip lists all four rows, which shows that the package rows
        // are posted in full and are only left off the paper. Stock rows come before services
        // here, although the grid had them mixed.
        SetParameter(QStringLiteral("OnlyShowPackageCSlip"), QString());
        core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_ReprintChargeSlip"), {"C1234" + kN});
        QCOMPARE(printed(), (QStringList{"AMOX 2 100", "PARA 1 40", "MS2 1 90", "MS1 1 80"}));
    }

    // A quantity whose amount the money columns cannot hold never reaches
    // the database: 18946744073710 x 100.00 once wrapped to 50000000000044.8384.
    void amountBeyondTheColumnsIsRefusedAtSave()
    {
        Line huge = Service("MS", "MS1", "DRESSING", "18946744073710", "100");
        // The true product is 1,894,674,407,371,000, far above the limit, but the amount cell
        // holds a value that would fit. The refusal therefore has to come from quantity times
        // price, not from the amount shown in the grid.
        huge.amount = QStringLiteral("50000000000044.8384");
        Fill(w, {Service("MS", "MS2", "SUTURE", "1", "90"), huge});
        MessageRecorder rec;
        SaveValidated();
        QCOMPARE(rec.texts(), QStringList{"The amount of DRESSING is beyond 99,999,999,999,999.9999. "
                                          "Please correct or delete the line."});
        // Even the sound first row is not written, and the counter has not moved: the amounts are
        // checked for the whole grid before a number is taken.
        QCOMPARE(WrittenRows(), 0);
        QCOMPARE(Counter(), qint64(1234));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 4), QStringLiteral("18946744073710"));
    }

    // ---- the stock card's sign ----

    // A Post Charges issue, a pharmacy issue and a return, each read once with
    // its sign by the stock monitoring report and the clinical summary.
    void oneSignOnTheStockCard()
    {
        // The report adds up all movements of the item at this location, so rows of any admission
        // would change the figures below.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE locationid = 'SPH' AND itemid = 'AMOX'"));
        Fill(w, {Stock("PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH")});
        MessageRecorder rec;
        SaveValidated();
        const QString slip = "C1234" + kN;
        // An issue is stored with a negative quantity and a positive amount: 2 pieces at 50 give
        // -2 and 100.
        QCOMPARE(Value(QStringLiteral("SELECT trim_scale(quantity)::text || '/' || trim_scale(amount)::text "
                                      "FROM inventory.tbinvstockcard WHERE refnum = ?"),
                       {slip})
                     .toString(),
                 QStringLiteral("-2/100"));
        // The posted list and the bill show the charged quantity.
        QCOMPARE(w->MSHFlexList->TextMatrix(1, 4), QStringLiteral("2"));
        QCOMPARE(Value(QStringLiteral("SELECT trim_scale(quantity)::text FROM billing.tbbilldailybill WHERE refnum = ?"),
                       {slip})
                     .toString(),
                 QStringLiteral("2"));
        // A pharmacy issue of 3 and the return of 1, which is told from an issue by its credit
        // memo number and by the reversed signs.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum, locationid, itemid, "
                             "quantity, amount, transdate) VALUES "
                             "('S100', 'PH-1', NULL, 'SPH', 'AMOX', -3, 150, '2026-12-16 09:00'), "
                             "('S100', 'PH-1', 'CM-1', 'SPH', 'AMOX', 1, -50, '2026-12-16 10:00')"));

        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\StockMonitoring.RPT"),
                               {QStringLiteral("PH")});
        modGlobals::ShowReport(false, QStringLiteral("Stocks Monitoring"), false, false);
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        const QString text = PdfText(*viewers.first()->report(), m_dir.filePath(QStringLiteral("stock.pdf")));
        // Received 1 (the return), issued 2 + 3, on hand -4.
        QVERIFY2(StockLine(text, QStringLiteral("AMOXICILLIN SYRUP")).startsWith(QStringLiteral("1 5 -4")),
                 qPrintable(text));

        QStringList medicines;
        for (core::Recordset rs = core::Db().Open(QStringLiteral(
                 "SELECT \"Drug Name\" || ' ' || \"Quantity\" FROM station.nurse_get_confinementmedicines('S100')"));
             !rs.EOF_(); rs.MoveNext())
            medicines << rs.Fields(0).text();
        // The summary lists the two issues as positive quantities and leaves the return out.
        QCOMPARE(medicines, (QStringList{"AMOXICILLIN SYRUP 3", "AMOXICILLIN SYRUP 2"}));
    }

    // The upgrade step turns the lines the earlier Post Charges stored
    // (issues positive, revocations negative, amounts of the same sign)
    // around once, and leaves every other line as it is.
    void upgradeTurnsEarlierLinesAroundOnce()
    {
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum IN ('UP1', 'UP2')"));
        // One row of each kind the step may meet. The first three are of the earlier kind; the
        // others hold values that look alike, such as a positive quantity, but must stay as they
        // are.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum, locationid, itemid, quantity, amount, "
            "userid, stationid, recordstatus, packageid) VALUES "
            "('UP1', 'OLD-1', NULL, 'SPH', 'AMOX', 2, 100, 'N01', 'DRA', NULL, ''), "      // an earlier issue
            "('UP1', 'OLD-1', NULL, 'SPH', 'AMOX', -2, -100, 'N03', 'DRA', 'D', ''), "     // its revocation
            "('UP1', 'OLD-2', NULL, 'SPH', 'PARA', 1, 40, 'N01', 'DRA', NULL, 'PK1'), "    // a package issue
            "('UP2', 'PH-9', NULL, 'SPH', 'AMOX', -3, 150, 'PH01', NULL, NULL, NULL), "    // a pharmacy issue
            "('UP2', 'PH-9', 'CM-9', 'SPH', 'AMOX', 1, 50, 'PH01', NULL, NULL, NULL), "    // a return
            "(NULL, 'DR-9', NULL, 'SPH', 'AMOX', 20, 0, NULL, NULL, NULL, NULL)"));         // a delivery
        // Joined in the order of insertion, so one text comparison covers all six rows. The
        // delivery has no admission and must be found by its reference number.
        const QString cards = QStringLiteral(
            "SELECT string_agg(refnum || ':' || trim_scale(quantity) || '/' || trim_scale(amount), ' ' ORDER BY id) "
            "FROM inventory.tbinvstockcard WHERE idnum IN ('UP1', 'UP2') OR refnum = 'DR-9'");
        QFile file(QStringLiteral(NURSE_SOURCE_DIR "/database/schema/inventory/upgrades.sql"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString upgrade = QString::fromUtf8(file.readAll());
        // Only quantities change sign: 2/100 becomes -2/100 and the revocation -2/-100 becomes
        // 2/-100, with the amounts kept. The pharmacy issue, the return and the delivery are as
        // inserted.
        const QString after = QStringLiteral("OLD-1:-2/100 OLD-1:2/-100 OLD-2:-1/40 PH-9:-3/150 PH-9:1/50 DR-9:20/0");
        // As in a database the earlier version loaded: the step has not run.
        Admin(QStringLiteral("DELETE FROM public.nurse_schema_upgrades WHERE name = 'stockcard-issues-negative'"));
        Admin(upgrade);
        QCOMPARE(Value(cards).toString(), after);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM public.nurse_schema_upgrades "
                                      "WHERE name = 'stockcard-issues-negative'")),
                 1);
        // Loading again never turns a line twice, even one of the earlier kind.
        Admin(QStringLiteral("UPDATE inventory.tbinvstockcard SET quantity = 5 WHERE refnum = 'OLD-2'"));
        Admin(upgrade);
        QCOMPARE(Value(cards).toString(), QString(after).replace(QStringLiteral("OLD-2:-1/40"), QStringLiteral("OLD-2:5/40")));
        // init() clears the rows of S100 and X1 only, so these have to be removed here.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum IN ('UP1', 'UP2') OR refnum = 'DR-9'"));
    }

    // ---- the charge slip number tool ----

    void toolNeedsRightTwenty()
    {
        Admin(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid = 'N01'"));
        // The rights are numbers between bars, and 20 lies between the two given here without
        // being one of them.
        Admin(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|18|21|')"));
        mainwindow::mdiOrMenu menu;
        QVERIFY(menu.Command(QStringLiteral("mnuChargeSlip")));
        // Without right "20" the registered tool is never reached.
        int opened = 0;
        core::RegisterWindowOpener(QStringLiteral("frmChargeSlipVerification"), [&opened] { ++opened; });
        MessageRecorder rec;
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        menu.Command(QStringLiteral("mnuChargeSlip"))->trigger();
        // Registers the real opener again, before any check can leave the test, as the second half
        // and later tests need it.
        charges::RegisterChargeWindows();
        QCOMPARE(opened, 0);
        QCOMPARE(rec.texts(), QStringList{"Sorry, you don't have access right for Charge Slip Setting."});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // With the right, the same command opens the tool on the current counter.
        Admin(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = '|18|20|21|' WHERE employeeid = 'N01'"));
        QString shownCounter;
        // Arranged before the command is triggered, because the tool is modal and the trigger does
        // not return until it closes.
        testing::whenModal<frmChargeSlipVerification>([&shownCounter](frmChargeSlipVerification *d) {
            shownCounter = d->txtChargeSlip->text();
            d->reject();
        }, 15000);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        menu.Command(QStringLiteral("mnuChargeSlip"))->trigger();
        QCOMPARE(shownCounter, QStringLiteral("1234"));
        // Still one message, the refusal from before; the permitted opening adds none.
        QCOMPARE(rec.count(), 1);
    }

    void toolSkipsUsedNumbers()
    {
        // One used number is on the bill and the next on the stock card, so the tool must look in
        // both places to arrive at 1502.
        Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum) VALUES ('X1', ?)"), {QString("C1500" + kN)});
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, itemid) VALUES ('X1', ?, 'AMOX')"),
              {QString("C1501" + kN)});
        frmChargeSlipVerification tool;
        MessageRecorder rec;
        testing::whenModal<frmChargeSlipVerification>([](frmChargeSlipVerification *d) {
            QCOMPARE(d->lblStation[0]->text(), QStringLiteral("DRA"));
            QCOMPARE(d->lblStation[1]->text(), core::DepartmentName);
            // The box opens with the current counter in it, so it has to be emptied before typing.
            d->txtChargeSlip->clear();
            testing::type(d->txtChargeSlip, QStringLiteral("1500"));
            // The second label saves and closes with Accepted; the first, used in the tests below,
            // closes without saving.
            testing::click(d->lblExit[1]);
        });
        QCOMPARE(tool.exec(), int(QDialog::Accepted));
        QCOMPARE(Counter(), qint64(1502));
        QCOMPARE(tool.txtChargeSlip->text(), QStringLiteral("1502"));
        QCOMPARE(rec.texts(), QStringList{"Available Charge Slip Number : 1502"});
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = 'X1'"));
    }

    void toolKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint64>("counter");
        // The letter acts as a save key and does not get into the box, so the counter is set to
        // 77.
        QTest::newRow("a letter saves") << "77" << int(Qt::Key_A) << "77" << qint64(77);
        QTest::newRow("enter saves") << "88" << int(Qt::Key_Return) << "88" << qint64(88);
        // No key follows, so nothing is saved: the apostrophe is lost while typing and the counter
        // stays at 1234.
        QTest::newRow("apostrophe dropped") << "15'00" << 0 << "1500" << qint64(1234);
        // An empty box counts as 0, and the message then ends after the colon.
        QTest::newRow("empty box sets 0") << "" << int(Qt::Key_Return) << "" << qint64(0);
    }

    void toolKeys()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, box);
        QFETCH(qint64, counter);
        frmChargeSlipVerification tool;
        MessageRecorder rec;
        bool stillOpen = false;
        QString shown;
        // Capturing by reference is sound here, as the function runs during exec() below, while
        // these variables still exist.
        testing::whenModal<frmChargeSlipVerification>([&](frmChargeSlipVerification *d) {
            d->txtChargeSlip->clear();
            testing::type(d->txtChargeSlip, typed);
            if (key)
                QTest::keyClick(d->txtChargeSlip, Qt::Key(key));
            shown = d->txtChargeSlip->text();
            // A save by key leaves the window open, unlike a click on the save label, and this is
            // noted before the close below.
            stillOpen = d->isVisible();
            // Close writes nothing more.
            testing::click(d->lblExit[0]);
        });
        QCOMPARE(tool.exec(), int(QDialog::Rejected));
        QVERIFY(stillOpen);
        QCOMPARE(shown, box);
        QCOMPARE(Counter(), counter);
        if (key)
            QCOMPARE(rec.texts(), QStringList{"Available Charge Slip Number : " + box});
        else
            QCOMPARE(rec.count(), 0);
    }

    // Uses one tool object for both openings, so the second text can only be right if the box is
    // filled anew each time and not just when the object is made.
    void toolCloseWritesNothingAndEachOpeningShowsTheCounter()
    {
        frmChargeSlipVerification tool;
        QString first, second;
        testing::whenModal<frmChargeSlipVerification>([&first](frmChargeSlipVerification *d) {
            first = d->txtChargeSlip->text();
            d->txtChargeSlip->clear();
            testing::type(d->txtChargeSlip, QStringLiteral("9999"));
            testing::click(d->lblExit[0]);
        });
        tool.exec();
        QCOMPARE(first, QStringLiteral("1234"));
        QCOMPARE(Counter(), qint64(1234));
        // Moves the counter from 1234 to 1235 between the openings; the 9999 typed and dropped
        // before must leave no trace.
        core::TakeChargeSlipNumber(kId);
        testing::whenModal<frmChargeSlipVerification>([&second](frmChargeSlipVerification *d) {
            second = d->txtChargeSlip->text();
            ui::OnClick(d->imgLegend1, {});
            d->reject();
        });
        tool.exec();
        QCOMPARE(second, QStringLiteral("1235"));
        QCOMPARE(tool.imgLegend1->toolTip(), QStringLiteral("Exit"));
    }

    void toolMakesAMissingCounterRow()
    {
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        frmChargeSlipVerification tool;
        MessageRecorder rec;
        QString shown;
        // Nothing needs clearing here: without a counter row the box opens empty, and saving has
        // to insert the row where it would otherwise update it.
        testing::whenModal<frmChargeSlipVerification>([&shown](frmChargeSlipVerification *d) {
            shown = d->txtChargeSlip->text();
            testing::type(d->txtChargeSlip, QStringLiteral("1500"));
            testing::click(d->lblExit[1]);
        });
        QCOMPARE(tool.exec(), int(QDialog::Accepted));
        QCOMPARE(shown, QString());
        // Exactly one row, since reads of the counter expect a single one.
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurchargeslip")), 1);
        QCOMPARE(Counter(), qint64(1500));
        QCOMPARE(rec.texts(), QStringList{"Available Charge Slip Number : 1500"});
    }

    void toolSetWhileAnotherConnectionTakes()
    {
        // Starting at 1490 and taking 60 numbers, the other connection passes 1500 while this
        // thread keeps setting the counter to 1500, so the setting can fall before, within or
        // after that stretch.
        SetCounters(1490);
        QStringList taken;
        // This thread opens its own connection and is the only one to write the list, which is not
        // read until the join.
        std::thread taker([&taken] {
            auto c = core::OpenConnection(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("taker"));
            core::SlipNumberService service(*c);
            for (int i = 0; i < 60; ++i)
                taken << service.take(core::SlipNumberService::OrdinaryChargeSlipSeries());
        });
        qint64 set = 0;
        // None of the numbers being taken is on a bill or a stock card, so setNext() has to know
        // of them by other means. Going back to 1500 on the used rows alone could hand them out
        // again.
        for (int i = 0; i < 5; ++i)
            set = core::SlipNumberService().setNext(core::SlipNumberService::OrdinaryChargeSlipSeries(), 1500);
        taker.join();
        QCOMPARE(QSet<QString>(taken.cbegin(), taken.cend()).size(), taken.size());
        // The counter never points at a number handed out already.
        QVERIFY(!taken.contains("C" + QString::number(Counter()) + kN));
        // The result may lie above the 1500 asked for, when that number and those after it are
        // gone, but not below it.
        QVERIFY(set >= 1500);
        const QString next = core::SlipNumberService().take(core::SlipNumberService::OrdinaryChargeSlipSeries());
        QVERIFY(!taken.contains(next));
    }
};

// Lets one executable run several test classes in turn, so there is no main() here. The result is
// the number of failed tests, 0 when all passed, and the fixture ends with this call.
int RunChargeSaveTests(int argc, char **argv)
{
    tst_ChargeSave tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "chargesave_tests.moc"
