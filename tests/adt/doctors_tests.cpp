// The admission's doctors against the real server: both chart roads with the
// patient each hands over, the save with its log row and change stamps in one
// transaction, the 10-code database, the fallback load, the site layouts and
// the look-up, and what typed or pasted codes become.

#include "AdtTestTools.h"
#include "adt/Registrations.h"
#include "adt/frmDoctors.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "SweepAudit.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using adt::frmDoctors;
using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

// Compared whole with the recorded message, so a change to the window's wording, down to the full
// stop, must be repeated here.
const QString kSaved = QStringLiteral("Successfully updated patient's doctors.");
// Attending Dr.9 to Dr.15 are slots 10 to 16 of the window. A ten-code procedure takes slots 0 to
// 9, so slot 9, attending doctor 8, is the last one it can store.
const QString kTenCodeRefusal =
    QStringLiteral("Attending Dr.9 to Attending Dr.15 cannot be saved in this database. Please clear them before saving.");
// The admission's id and seventeen codes, all text. PostgreSQL tells overloads apart by argument
// types, so this list must match the installed procedure exactly for the regprocedure cast and the
// DROP in TenCodeProcedure to find it.
const char *const kUpdateSignature = "station.sp_nurse_update_patient_doctors(text, text, text, text, text, text, "
                                     "text, text, text, text, text, text, text, text, text, text, text, text)";

// The admission's seventeen stored codes in slot order, "|" between them.
QString storedSlots(const QString &id)
{
    // Slots 0 to 4 are attendingdr1 to 5, slot 5 is the admitting and slot 6 the referring doctor;
    // slots 7 to 16 are positions 6 to 15 of tbpatientdoctors. concat_ws and string_agg both skip
    // NULL, so without the coalesce calls an empty slot would vanish and shift the later ones. The
    // left join on generate_series likewise keeps a place for a position that has no row. The
    // result therefore has sixteen separators, and a NULL column and an empty string look the same
    // in it.
    return one(QStringLiteral(
                   "SELECT concat_ws('|', coalesce(p.attendingdr1, ''), coalesce(p.attendingdr2, ''), "
                   "coalesce(p.attendingdr3, ''), coalesce(p.attendingdr4, ''), coalesce(p.attendingdr5, ''), "
                   "coalesce(p.admittingdr, ''), coalesce(p.referringdr, ''), "
                   "(SELECT string_agg(coalesce(d.doctorid::text, ''), '|' ORDER BY g) FROM generate_series(6, 15) g "
                   "LEFT JOIN patient_data.tbpatientdoctors d ON d.idnum = p.idnum AND d.position = g)) "
                   "FROM patient_data.tbpatient p WHERE p.idnum = ?::code"),
               {id});
}

// The doctors' log rows, oldest first, each as id, remarks, user and station. The suffix in the
// filter leaves other station log entries out, so a test can compare the whole list.
QStringList logRows()
{
    QStringList rows;
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT concat_ws('|', idnum, remarks, userid, stationid) FROM station.tbstationlogs "
        "WHERE remarks LIKE '% - DOCTORS' ORDER BY logid"));
    for (; !rs.EOF_(); rs.MoveNext())
        rows << rs.Fields(0).text();
    return rows;
}

// Opens the window through one of the chart's two roads; body runs in it and
// the window is closed afterwards when body left it open.
bool inWindow(bool headerButton, const std::function<void(frmDoctors *)> &body)
{
    // The handler captures this by reference, so it has to run before the click below returns. A
    // road that opens no window leaves it false, and the caller's QVERIFY then fails.
    bool opened = false;
    whenModal<frmDoctors>([&](frmDoctors *w) {
        opened = true;
        // A save in body closes the window and may delete it; the QPointer turns null in that
        // case, so the close button is clicked just on a window that is still there and open.
        QPointer<frmDoctors> guard(w);
        body(w);
        if (guard && guard->isVisible())
            testing::click(guard->cmdOption[1]);
    });
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return false;
    if (headerButton)
        chart->cmdShowdoctor->click();  // the header's right edge lies beyond the offscreen screen's 800 pixels
    else
        testing::click(chart->cmdNextPatient[10]);
    return opened;
}

// The short form takes the chart's action 10. A QVERIFY or QCOMPARE that fails inside body returns
// from the lambda alone: the window is still closed here, and the test goes on after its inWindow
// call with whatever body had filled in.
bool inWindow(const std::function<void(frmDoctors *)> &body)
{
    return inWindow(false, body);
}

// Works through key events rather than setText, so the box's own handling of typed keys and edits
// takes part. An empty text just clears the box.
void retype(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty())
        testing::type(box, text);
}

// The answer to the validation prompt is set up before the save button is clicked, because the
// prompt comes up during that click. N01 is the user the log rows are expected to carry.
void saveAsN01(frmDoctors *w)
{
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    testing::click(w->cmdOption[0]);
}

// The update procedure of a database that knows ten codes, for the test's run.
class TenCodeProcedure {
public:
    // The definition is read in the initializer list, before the body drops the function; the
    // other way round there would be nothing left to restore it from.
    TenCodeProcedure()
        : m_original(admin()
                         .Open(QStringLiteral("SELECT pg_get_functiondef(?::regprocedure) AS def"),
                               {QString::fromLatin1(kUpdateSignature)})
                         .text(QStringLiteral("def")))
    {
        admin().Execute(QStringLiteral("DROP FUNCTION ") + QString::fromLatin1(kUpdateSignature));
        // The id is followed by a to g for slots 0 to 6 and h, i, j for slots 7 to 9, which become
        // positions 6 to 8. Of the patient's own columns just attending 1, attending 2 and
        // admitting are written, so slots 2, 3, 4 and 6 keep what init() stored, whatever the
        // window sends. The positions are deleted first and only non-empty codes inserted again,
        // so a row at position 15 is gone after a save.
        admin().Execute(QStringLiteral(
            "CREATE FUNCTION station.sp_nurse_update_patient_doctors(p_idnum text, a text, b text, c text, d text, "
            "e text, f text, g text, h text, i text, j text) RETURNS void LANGUAGE sql AS $$ "
            "UPDATE patient_data.tbpatient SET attendingdr1 = nullif(a, ''), attendingdr2 = nullif(b, ''), "
            "admittingdr = nullif(f, '') WHERE idnum = p_idnum::code; "
            "DELETE FROM patient_data.tbpatientdoctors WHERE idnum = p_idnum::code; "
            "INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid) "
            "SELECT p_idnum, v.pos, v.code FROM (VALUES (6, h), (7, i), (8, j)) v(pos, code) WHERE v.code <> '' $$"));
    }
    // Runs also when a failed check leaves the test early, so the later tests find the
    // seventeen-code procedure again. The eleven-argument overload goes first; otherwise both
    // would stay in the database side by side.
    ~TenCodeProcedure()
    {
        admin().Execute(QStringLiteral("DROP FUNCTION station.sp_nurse_update_patient_doctors(text, text, text, "
                                       "text, text, text, text, text, text, text, text)"));
        admin().Execute(m_original);
    }
    // A copy would run the destructor twice, and its second DROP would name a function that is
    // already gone.
    TenCodeProcedure(const TenCodeProcedure &) = delete;
    TenCodeProcedure &operator=(const TenCodeProcedure &) = delete;

private:
    // The complete CREATE statement as pg_get_functiondef returns it, ready to be executed as it
    // stands.
    QString m_original;
};

} // namespace

// Qt Test runs the test slots in the order they are declared, with init() before and cleanup()
// after each one and each of its data rows. A slot ending in _data supplies the rows for the test
// of the same name.
class tst_doctors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bothRoadsSaveAndReloadTheHeader_data();
    void bothRoadsSaveAndReloadTheHeader();
    void headerButtonHandsOverItsOwnPatient();
    void allSlotsEmpty();
    void cancelledValidationWritesNothing();
    void failingLogUndoesTheSave();
    void stampsOnlyTheChangedSlots();
    void tenCodeDatabase();
    void fallbackLoad_data();
    void fallbackLoad();
    void loadWithoutTheLaterColumns();
    void siteLayouts_data();
    void siteLayouts();
    void lookUp();
    void typedAndPastedCodes();
};

void tst_doctors::initTestCase()
{
    // The discharge tests of this executable have set up the session and their patients.
    if (!components::PatientSearch) {
        QVERIFY(setUpChartSession());
        addOrderingPatients();
    }
    adt::RegisterAdtWindows();
    // The conflict clause lets the rows be there already. D101, D103 and D104 have an empty middle
    // name, which is why the expected names of such doctors end in a space, as in "DIAZ, PAZ ".
    // D75 and D76 are used by the tests too but don't come from this statement.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
        "('D100', 'SANTOS', 'ANA', 'CRUZ'), ('D101', 'REYES', 'JOSE', ''), ('D102', 'LIM', 'CARLO', 'T'), "
        "('D103', 'ONG', 'LEA', ''), ('D104', 'DIAZ', 'PAZ', '') ON CONFLICT DO NOTHING"));
}

// Puts both admissions back to a known state, so no test depends on what an earlier one saved. The
// chart is closed first and opened last, after the rows are in place, so that it loads the reset
// data.
void tst_doctors::init()
{
    closeChart();
    setSite(QStringLiteral("NUR"));
    setParameter(QStringLiteral("NurseHas3rd4thDxFields"), true);
    // Attending 5 to 7 are empty, D102 and X9 for the sake of fallbackLoad(); X9 has no row among
    // the doctors. The discharge columns are cleared because other tests of the executable may
    // have filled them.
    admin().Execute(QStringLiteral(
        "UPDATE patient_data.tbpatient SET attendingdr1 = 'D75', attendingdr2 = 'D76', attendingdr3 = 'D100', "
        "attendingdr4 = NULL, attendingdr5 = NULL, attendingdr6 = 'D102', attendingdr7 = 'X9', admittingdr = 'D101', "
        "referringdr = 'D103', dcrdate = NULL, resultid = NULL, dispositionid = NULL, dischargedby = NULL, "
        "dcrroomid = NULL, dcrdoctorid = NULL WHERE idnum = 'O-1'"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'D104', attendingdr2 = NULL, "
                                   "attendingdr3 = NULL, admittingdr = NULL, referringdr = NULL WHERE idnum = 'O-2'"));
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientdoctors"));
    // Position 6 appears in slot 7 and position 15 in slot 16, the first and the last of the slots
    // kept in this table.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid) VALUES "
                                   "('O-1', 6, 'D102'), ('O-1', 15, 'D104')"));
    // Both logs start empty, so the tests can check exact counts and whole lists of rows.
    admin().Execute(QStringLiteral("DELETE FROM station.tbupdatedrlogs"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    QVERIFY(openChart(QStringLiteral("OH1"), QStringLiteral("O-1")));
}

// Taking the chooser away matters after lookUp(): its lambda holds a reference to a local list
// that no longer exists once the test has returned. Doing it here covers a test that failed
// halfway as well.
void tst_doctors::cleanup()
{
    closeChart();
    components::clsCodeSearch::SetChooser({});
}

void tst_doctors::bothRoadsSaveAndReloadTheHeader_data()
{
    QTest::addColumn<bool>("headerButton");
    QTest::newRow("Add Additional Doctors") << false;
    QTest::newRow("the header's doctor button") << true;
}

void tst_doctors::bothRoadsSaveAndReloadTheHeader()
{
    QFETCH(bool, headerButton);
    MessageRecorder messages;
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(chart);
    const QString patient = chart->txtPatient->text();
    QPointer<frmDoctors> window;
    QString shown;
    QVERIFY(inWindow(headerButton, [&](frmDoctors *w) {
        window = w;
        shown = w->lblPatient[0]->text();
        // Slots 0, 1, 5 and 6 are compared by code, slots 2, 3, 7 and 16 by code and name. Slot 3
        // is empty in the database, so both its boxes must be empty and it reads "=".
        QStringList seen;
        for (int slot : {0, 1, 5, 6})
            seen << w->txtDoctor[slot]->text();
        for (int slot : {2, 3, 7, 16})
            seen << w->txtDoctor[slot]->text() + '=' + w->lblDoctorName[slot]->text();
        QCOMPARE(seen.join(QLatin1Char(';')),
                 QStringLiteral("D75;D76;D101;D103;D100=SANTOS, ANA CRUZ;=;D102=LIM, CARLO T;D104=DIAZ, PAZ "));
        QVERIFY(w->lblDoctorName[0]->text().startsWith(QLatin1String("VILLANUEVA")));
        // One edit of each kind: a code with spaces round it, which must be stored trimmed, a code
        // in an empty slot, a slot that is cleared, and a code in slot 12, stored as position 11.
        retype(w->txtDoctor[0], QStringLiteral("  D104 "));
        retype(w->txtDoctor[3], QStringLiteral("D103"));
        retype(w->txtDoctor[7], QString());
        retype(w->txtDoctor[12], QStringLiteral("D75"));
        saveAsN01(w);
    }));
    QCOMPARE(shown, QStringLiteral(" Patient : ") + patient);
    QVERIFY(!window || !window->isVisible());  // the save closed it
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(storedSlots(QStringLiteral("O-1")), QStringLiteral("D104|D76|D100|D103||D101|D103||||||D75||||D104"));
    // The remark lists all seventeen codes as saved, with a comma for each empty slot too, and not
    // just the four that changed.
    QCOMPARE(logRows(), QStringList{QStringLiteral("O-1|D104,D76,D100,D103,,D101,D103,,,,,,D75,,,,D104 - DOCTORS|N01|") +
                                    core::StationCode});
    // The chart is looked up anew after the save. Its header is given time to reload, and
    // attending doctor 1, now D104, must show there as DIAZ.
    chart = frmFinal::Loaded();
    QVERIFY(chart);
    QVERIFY(testing::waitFor([chart] { return chart->txtDoctor2->text().startsWith(QLatin1String("DIAZ")); }));
}

void tst_doctors::headerButtonHandsOverItsOwnPatient()
{
    MessageRecorder messages;
    // Opens and closes the window for O-1 first, so that an id kept from that visit would show:
    // the header button would then load O-1's codes or save to O-1 instead of O-2.
    QVERIFY(inWindow([](frmDoctors *) {}));  // action 10 on patient A (O-1)
    closeChart();
    frmFinal *chart = openChart(QStringLiteral("OH2"), QStringLiteral("O-2"));
    QVERIFY(chart);
    QString shown;
    QVERIFY(inWindow(true, [&](frmDoctors *w) {
        shown = w->lblPatient[0]->text() + '|' + w->txtDoctor[0]->text() + '|' + w->txtDoctor[2]->text();
        retype(w->txtDoctor[1], QStringLiteral("D100"));
        saveAsN01(w);
    }));
    QCOMPARE(shown, QStringLiteral(" Patient : ") + chart->txtPatient->text() + QStringLiteral("|D104|"));
    QCOMPARE(storedSlots(QStringLiteral("O-2")), QStringLiteral("D104|D100|||||||||||||||"));
    // O-1 must still hold what init() stored, which together with the single log row shows that
    // the save touched one admission.
    QCOMPARE(storedSlots(QStringLiteral("O-1")), QStringLiteral("D75|D76|D100|||D101|D103|D102|||||||||D104"));
    QCOMPARE(logRows().size(), 1);
    QVERIFY(logRows().constFirst().startsWith(QLatin1String("O-2|")));
}

void tst_doctors::allSlotsEmpty()
{
    MessageRecorder messages;
    QVERIFY(inWindow([](frmDoctors *w) {
        for (QLineEdit *box : w->txtDoctor)
            box->clear();  // slot 6 included, which no layout hides here
        saveAsN01(w);
    }));
    // Sixteen commas for seventeen empty codes: a save without any doctor is accepted, logged and
    // clears every stored slot.
    QCOMPARE(logRows(), QStringList{QStringLiteral("O-1|,,,,,,,,,,,,,,,, - DOCTORS|N01|") + core::StationCode});
    QCOMPARE(storedSlots(QStringLiteral("O-1")), QStringLiteral("||||||||||||||||"));
}

void tst_doctors::cancelledValidationWritesNothing()
{
    MessageRecorder messages;
    const QString before = storedSlots(QStringLiteral("O-1"));
    QString after;
    // The typed code and the untouched slot 0 are both read while the window is still open, to
    // show that a cancelled prompt neither closes it nor reloads the boxes. inWindow() closes it
    // afterwards.
    QVERIFY(inWindow([&](frmDoctors *w) {
        retype(w->txtDoctor[4], QStringLiteral("D104"));
        testing::cancelValidation();
        testing::click(w->cmdOption[0]);
        QVERIFY(w->isVisible());
        after = w->txtDoctor[4]->text() + '|' + w->txtDoctor[0]->text();
    }));
    QCOMPARE(after, QStringLiteral("D104|D75"));
    QCOMPARE(storedSlots(QStringLiteral("O-1")), before);
    QCOMPARE(logRows(), QStringList());
    // The change stamps are checked apart from the codes and the log, since they live in a table
    // of their own; init() emptied it, so zero means that this save wrote none.
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM station.tbupdatedrlogs")), QStringLiteral("0"));
}

void tst_doctors::failingLogUndoesTheSave()
{
    // Makes the insert of the log row fail on the server. If the codes or the stamps were
    // committed on their own, they would survive this error and the comparisons below would show
    // it.
    admin().Execute(QStringLiteral(
        "CREATE FUNCTION public.t_refuse_log() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'log refused by the test'; END $$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER t_refuse_log BEFORE INSERT ON station.tbstationlogs "
                                   "FOR EACH ROW EXECUTE FUNCTION public.t_refuse_log()"));
    MessageRecorder messages;
    const QString before = storedSlots(QStringLiteral("O-1"));
    QString kept;
    QVERIFY(inWindow([&](frmDoctors *w) {
        retype(w->txtDoctor[1], QStringLiteral("D104"));
        saveAsN01(w);
        QVERIFY(w->isVisible());
        kept = w->txtDoctor[1]->text();
    }));
    // Dropped before the comparisons, because a failing one returns at once and would leave the
    // log refusing rows for later tests. The trigger goes first: PostgreSQL won't drop a function
    // that a trigger still uses.
    admin().Execute(QStringLiteral("DROP TRIGGER t_refuse_log ON station.tbstationlogs"));
    admin().Execute(QStringLiteral("DROP FUNCTION public.t_refuse_log()"));
    QCOMPARE(kept, QStringLiteral("D104"));
    QCOMPARE(storedSlots(QStringLiteral("O-1")), before);
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM station.tbupdatedrlogs")), QStringLiteral("0"));
    QCOMPARE(messages.count(), 1);
    // The user must see the server's own error text as well as the closing sentence, so the check
    // looks at the two ends of the message and leaves the middle open.
    QVERIFY(messages.last().text.contains(QLatin1String("log refused by the test")));
    QVERIFY(messages.last().text.endsWith(QLatin1String("Please notify your IT department.")));
}

void tst_doctors::stampsOnlyTheChangedSlots()
{
    MessageRecorder messages;
    QVERIFY(inWindow([](frmDoctors *w) {
        retype(w->txtDoctor[1], QStringLiteral("D104"));
        saveAsN01(w);
    }));
    // Expected "t|t|1": dr1 is empty, dr2 is set, and num_nonnulls finds one stamp in all,
    // although the save sent seventeen codes.
    QCOMPARE(one(QStringLiteral(
                 "SELECT concat_ws('|', dr1 IS NULL, dr2 IS NOT NULL, num_nonnulls(dr1, dr2, dr3, dr4, dr5, dr6, dr7, "
                 "dr8, dr9, dr10, dr11, dr12, dr13, dr14, dr15, dr16, dr17)) FROM station.tbupdatedrlogs "
                 "WHERE idnum = 'O-1'")),
             QStringLiteral("t|t|1"));
    // The admitting doctor (slot 5) and attending doctor 15 (slot 16) stamp their own columns.
    QVERIFY(inWindow([](frmDoctors *w) {
        retype(w->txtDoctor[5], QStringLiteral("D100"));
        // Clearing a slot counts as a change and is stamped like a new code. Slot 16 goes to dr15
        // and slot 5 to dr16, so column numbers don't follow slot numbers here. The total of 3 is
        // these two plus dr2, which the second save must leave in place.
        retype(w->txtDoctor[16], QString());
        saveAsN01(w);
    }));
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', dr15 IS NOT NULL, dr16 IS NOT NULL, num_nonnulls(dr1, dr2, "
                                "dr3, dr4, dr5, dr6, dr7, dr8, dr9, dr10, dr11, dr12, dr13, dr14, dr15, dr16, dr17)) "
                                "FROM station.tbupdatedrlogs WHERE idnum = 'O-1'")),
             QStringLiteral("t|t|3"));
}

void tst_doctors::tenCodeDatabase()
{
    TenCodeProcedure tenCodes;
    MessageRecorder messages;
    const QString before = storedSlots(QStringLiteral("O-1"));
    QString kept;
    QVERIFY(inWindow([&](frmDoctors *w) {
        // The stored D104 in slot 16 is cleared so that slot 12, attending doctor 11, is the one
        // code beyond the ten and alone causes the refusal.
        retype(w->txtDoctor[16], QString());
        retype(w->txtDoctor[12], QStringLiteral("D100"));
        saveAsN01(w);
        QVERIFY(w->isVisible());
        kept = w->txtDoctor[12]->text();
    }));
    QCOMPARE(kept, QStringLiteral("D100"));
    QCOMPARE(messages.texts(), QStringList{kTenCodeRefusal});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(storedSlots(QStringLiteral("O-1")), before);
    QCOMPARE(logRows(), QStringList());

    messages.clear();
    // The refused save wrote nothing, so the window opens with D104 in slot 16 again and it has to
    // be cleared once more. Slot 9 is now filled as the last slot that fits; it must arrive as
    // position 8.
    QVERIFY(inWindow([&](frmDoctors *w) {
        retype(w->txtDoctor[16], QString());
        retype(w->txtDoctor[1], QStringLiteral("D104"));
        retype(w->txtDoctor[9], QStringLiteral("D101"));
        saveAsN01(w);
    }));
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QCOMPARE(storedSlots(QStringLiteral("O-1")), QStringLiteral("D75|D104|D100|||D101|D103|D102||D101|||||||"));
    QCOMPARE(logRows(),
             QStringList{QStringLiteral("O-1|D75,D104,D100,,,D101,D103,D102,,D101,,,,,,, - DOCTORS|N01|") +
                         core::StationCode});
}

void tst_doctors::fallbackLoad_data()
{
    QTest::addColumn<bool>("has3rd4th");
    QTest::addColumn<QString>("expected");
    // With the parameter on, slots 2 to 4 read attendingdr3 to 5: D100 and two empty ones.
    QTest::newRow("attending 3 to 5 in their own columns") << true << "D100=SANTOS, ANA CRUZ;=;=;";
    // attendingdr5 to 7: none, D102 and a code without a doctor row.
    QTest::newRow("attending 3 to 5 in columns 5 to 7") << false << "=;D102=LIM, CARLO T;X9=,  ;";
}

void tst_doctors::fallbackLoad()
{
    QFETCH(bool, has3rd4th);
    QFETCH(QString, expected);
    setParameter(QStringLiteral("NurseHas3rd4thDxFields"), has3rd4th);
    // With the load procedure gone, the window has to read the patient's own columns. The
    // parameter is set before the window opens, as it decides which columns those are.
    testing::ReplacedFunction missing(QStringLiteral("station.nurse_loadpxdoctors(text)"),
                                      QStringLiteral("DROP FUNCTION station.nurse_loadpxdoctors(text)"));
    MessageRecorder messages;
    QString seen;
    QVERIFY(inWindow([&](frmDoctors *w) {
        for (int slot : {2, 3, 4})
            seen += w->txtDoctor[slot]->text() + '=' + w->lblDoctorName[slot]->text() + ';';
        // The later slots come only from the procedure; the box is then empty.
        seen += w->txtDoctor[7]->text() + '=';
    }));
    // The last "=" is slot 7: empty, although position 6 holds D102. The missing procedure must
    // also go unreported, hence the empty message list.
    QCOMPARE(seen, expected + QStringLiteral("="));
    QCOMPARE(messages.texts(), QStringList());
}

void tst_doctors::loadWithoutTheLaterColumns()
{
    testing::ReplacedFunction threeOnly(QStringLiteral("station.nurse_loadpxdoctors(text)"),
                                        QStringLiteral("DROP FUNCTION station.nurse_loadpxdoctors(text)"));
    // Returns columns for attending 3 to 5 alone, with codes unlike the stored ones: D101 in slot
    // 4, where the database has none, proves that the values came from here.
    admin().Execute(QStringLiteral(
        "CREATE FUNCTION station.nurse_loadpxdoctors(p_idnum text) RETURNS TABLE (\"ADr3Code\" text, "
        "\"ADr3Name\" text, \"ADr4Code\" text, \"ADr4Name\" text, \"ADr5Code\" text, \"ADr5Name\" text) "
        "LANGUAGE sql AS $$ SELECT 'D100', 'SANTOS, ANA', '', '', 'D101', 'REYES, JOSE' $$"));
    MessageRecorder messages;
    QString later;
    QVERIFY(inWindow([&](frmDoctors *w) {
        QCOMPARE(w->txtDoctor[4]->text() + '=' + w->lblDoctorName[4]->text(), QStringLiteral("D101=REYES, JOSE"));
        for (int slot = 7; slot < frmDoctors::kSlots; ++slot)
            later += w->txtDoctor[slot]->text();
        saveAsN01(w);
    }));
    // Has to go before threeOnly leaves scope: the original has the same name and argument type,
    // and PostgreSQL can't hold both.
    admin().Execute(QStringLiteral("DROP FUNCTION station.nurse_loadpxdoctors(text)"));  // the replacement
    QCOMPARE(later, QString());
    // The save stores what the boxes show. D101 from the procedure is now attending doctor 5, and
    // positions 6 and 15, whose boxes were empty, no longer hold a code.
    QCOMPARE(storedSlots(QStringLiteral("O-1")), QStringLiteral("D75|D76|D100||D101|D101|D103||||||||||"));
}

void tst_doctors::siteLayouts_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("captions");  // slots 0, 1, 12, 16
    QTest::addColumn<bool>("referringShown");
    QTest::newRow("default") << "NUR" << core::PxSize(6300, 8055)
                             << "Attending Dr.1|Attending Dr.2|Attending Dr.11|Attending Dr.15" << true;
    // The site's name is matched with its case: in lower case it gets the default size, captions
    // and referring box.
    QTest::newRow("a site spelt otherwise") << "vepr" << core::PxSize(6300, 8055)
                                            << "Attending Dr.1|Attending Dr.2|Attending Dr.11|Attending Dr.15" << true;
    QTest::newRow("VEPR") << "VEPR" << core::PxSize(8250, 8055 - 390)
                          << "Attending Dr.|Referral 1|Referral 10|Referral 14" << false;
    QTest::newRow("KOVERA") << "KOVERA" << core::PxSize(8250, 8055)
                            << "Attending Dr.1|Attending Dr.2|Referring Dr1|Referring Dr5" << false;
}

void tst_doctors::siteLayouts()
{
    QFETCH(QString, client);
    QFETCH(QSize, size);
    QFETCH(QString, captions);
    QFETCH(bool, referringShown);
    // Set after init() has opened the chart, which is enough because the window is created later,
    // inside inWindow().
    setSite(client);
    admin().Execute(QStringLiteral("INSERT INTO station.tbupdatedrlogs (idnum, dr2, dr6, dr16) VALUES "
                                   "('O-2', '2024-05-03 10:00', NULL, '2024-12-25 23:59')"));
    MessageRecorder messages;
    QStringList findings;
    QVERIFY(inWindow([&](frmDoctors *w) {
        QCOMPARE(w->size(), size);
        QStringList seen;
        for (int slot : {0, 1, 12, 16})
            seen << w->lblDoctors[slot]->text();
        QCOMPARE(seen.join(QLatin1Char('|')), captions);
        QCOMPARE(w->txtDoctor[6]->isVisible(), referringShown);
        QCOMPARE(w->txtDoctor[6]->text(), QStringLiteral("D103"));  // filled and sent even when hidden
        // The wider layouts have room for a column of dates, so the expected width tells whether
        // the date labels must show.
        const bool dated = size.width() > core::Px(6300);
        QCOMPARE(w->lblDateEncoded[0]->isVisible(), dated);
        if (dated) {
            QCOMPARE(w->lblDateEncoded[0]->text(), QStringLiteral("DATE REFERRED"));
            QCOMPARE(w->lblDateEncoded[1]->text(), QString());  // O-1 has no log row
        }
        QCOMPARE(w->txtDoctor[0]->styleSheet().contains(QLatin1String("#0000FF")), client == QLatin1String("VEPR"));
        // Pictures are saved just when this variable names a folder; an ordinary run writes no
        // files.
        if (!qEnvironmentVariableIsEmpty("NURSE_ADT_SCREENS"))
            w->grab().save(qEnvironmentVariable("NURSE_ADT_SCREENS") + QStringLiteral("/doctors-%1.png").arg(client));
        for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmDoctors")))
            findings << f.line();
    }));
    // The findings are collected while the window is open and compared after it has closed, so a
    // failure doesn't cut the audit short.
    QCOMPARE(findings, QStringList());
    if (size.width() == core::Px(6300))
        return;
    // The dates of an admission with a log row.
    closeChart();
    QVERIFY(openChart(QStringLiteral("OH2"), QStringLiteral("O-2")));
    QVERIFY(inWindow([](frmDoctors *w) {
        // Month first: 3 May is shown as 05/03. Label 1 takes dr2, label 7 takes dr6, which is
        // NULL and stays blank, and label 5, the admitting doctor, takes dr16.
        QCOMPARE(w->lblDateEncoded[1]->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(w->lblDateEncoded[7]->text(), QString());
        QCOMPARE(w->lblDateEncoded[5]->text(), QStringLiteral("12/25/2024"));
    }));
}

void tst_doctors::lookUp()
{
    QStringList offered;
    // Answers in place of the user: it notes what was offered and picks the last entry, so the
    // result can't be mistaken for a first match taken by default.
    components::clsCodeSearch::SetChooser([&offered](const QStringList &choices) {
        offered << choices.join(QLatin1Char(';'));
        return int(choices.size()) - 1;
    });
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDoctors *w) {
        // Enter looks up the trimmed text: both VILLA doctors are offered.
        retype(w->txtDoctor[3], QStringLiteral("VILLA "));
        QTest::keyClick(w->txtDoctor[3], Qt::Key_Return);
        QCOMPARE(w->txtDoctor[3]->text() + '=' + w->lblDoctorName[3]->text(), QStringLiteral("D76=VILLAR, MARK "));
        // Typing into the code box empties the name.
        testing::type(w->txtDoctor[3], QStringLiteral("X"));
        QCOMPARE(w->lblDoctorName[3]->text(), QString());
        // The button looks up the code box's text; a code of one doctor is taken without the list.
        retype(w->txtDoctor[8], QStringLiteral(" d100"));
        testing::click(w->cmdDoc[8]);
        QCOMPARE(w->txtDoctor[8]->text() + '=' + w->lblDoctorName[8]->text(), QStringLiteral("D100=SANTOS, ANA CRUZ"));
        // A look-up that finds nobody changes nothing.
        retype(w->txtDoctor[9], QStringLiteral("ZZNOBODY"));
        QTest::keyClick(w->txtDoctor[9], Qt::Key_Return);
        QCOMPARE(w->txtDoctor[9]->text() + '=' + w->lblDoctorName[9]->text(), QStringLiteral("ZZNOBODY="));
    }));
    // Only Enter's look-up offered a list: every VILLA doctor, VILLAR last.
    QCOMPARE(offered.size(), 1);
    QVERIFY(offered.constFirst().contains(QLatin1String("D75 - VILLANUEVA, ROSA;")));
    QVERIFY(offered.constFirst().endsWith(QLatin1String(";D76 - VILLAR, MARK")));
}

void tst_doctors::typedAndPastedCodes()
{
    // 1 + 1998 + 1 = 2000 characters. The percent signs must come back as plain characters, not
    // act as wildcards.
    const QString longCode = QStringLiteral("%") + QString(1998, QLatin1Char('Z')) + QStringLiteral("%");
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDoctors *w) {
        // The apostrophe is dropped as it is typed, so the box reads D100.
        retype(w->txtDoctor[2], QStringLiteral("D1'00"));
        QCOMPARE(w->txtDoctor[2]->text(), QStringLiteral("D100"));
        for (const auto &[slot, text] : {std::pair{1, QStringLiteral(" d100 ")}, std::pair{9, longCode}}) {
            w->txtDoctor[slot]->selectAll();
            QApplication::clipboard()->setText(text);
            // The click gives the box the focus but also ends the selection, so the text is
            // selected again for the paste to replace it rather than add to it.
            testing::click(w->txtDoctor[slot]);
            w->txtDoctor[slot]->selectAll();
            QTest::keyClick(w->txtDoctor[slot], Qt::Key_V, Qt::ControlModifier);
        }
        saveAsN01(w);
    }));
    QCOMPARE(messages.texts(), QStringList{kSaved});
    // A save trims the code but keeps its case, unlike a look-up, which would have put D100 there.
    QCOMPARE(one(QStringLiteral("SELECT attendingdr2 FROM patient_data.tbpatient WHERE idnum = 'O-1'")),
             QStringLiteral("d100"));
    QCOMPARE(one(QStringLiteral("SELECT doctorid FROM patient_data.tbpatientdoctors WHERE idnum = 'O-1' "
                                "AND position = 8")),
             longCode);
    // Opening the chart afresh makes the window load the code from the database, which shows that
    // neither the load nor the box shortens it.
    closeChart();
    QVERIFY(openChart(QStringLiteral("OH1"), QStringLiteral("O-1")));
    QVERIFY(inWindow([&](frmDoctors *w) { QCOMPARE(w->txtDoctor[9]->text(), longCode); }));
}

// Called from the executable's own main function; qExec creates no application object, so a
// QApplication must exist before the windows are built. The result is 0 when every test passed,
// otherwise the number of failures.
int RunDoctorsTests(int argc, char **argv)
{
    tst_doctors tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "doctors_tests.moc"
