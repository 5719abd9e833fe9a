// The pharmacy transcription notes against the real masters: the header and
// grid as loaded, the item pick (typed code, drug list, generic, duplicate,
// "00"), the keys and their filters, F3 and Delete, Save with its one
// transcription number per save and the counter under faults and a second
// workstation; and the status list with its revoke.

#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "medication/Registrations.h"
#include "medication/frmPharmacyRequest.h"
#include "medication/frmTranscription.h"
#include "medication/frmTranscriptionStatus.h"
#include "medication/transcriptiondata.h"
#include "RequestEntryTesting.h"
#include "support/BadInput.h"
#include "support/NurseActions.h"
#include "support/OtherWorkstation.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Runs a statement on the test's administrative connection, for preparing and changing data behind
// the window's back.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// The table is emptied first so that it holds one row at most. An invalid QVariant adds none,
// which is how withoutCounterRow() gets a database without a counter.
void SetCounter(const QVariant &value)
{
    Admin(QStringLiteral("DELETE FROM billing.tbassessmentnum"));
    if (value.isValid())
        Admin(QStringLiteral("INSERT INTO billing.tbassessmentnum (assessmentnum) VALUES (?)"), {value});
}

// Answers "none" for an empty table, so a missing counter row cannot be mistaken for a counter
// with some value.
QString Counter()
{
    core::Recordset rs = TestDatabase::admin().Open(QStringLiteral("SELECT assessmentnum::text FROM billing.tbassessmentnum"));
    return rs.EOF_() ? QStringLiteral("none") : rs.Fields(0).text();
}

// Counts the saved lines of A-2, the admission that the window and OtherStationLine() both write
// for.
int Lines()
{
    return TestDatabase::admin()
        .Open(QStringLiteral("SELECT count(*) FROM station.tbnursetranscriptionnote WHERE idnum = 'A-2'"))
        .Fields(0)
        .toInt();
}

// One entry per saved line in transnum order. A null or blank number becomes an empty string, so a
// line saved without a number still counts in the list.
QStringList Numbers()
{
    QStringList out;
    for (core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
             "SELECT coalesce(btrim(assessnum), '') FROM station.tbnursetranscriptionnote WHERE idnum = 'A-2' "
             "ORDER BY transnum"));
         !rs.EOF_(); rs.MoveNext())
        out << rs.Fields(0).text();
    return out;
}

// One line as the window would pass it, for a second workstation.
medication::transcriptiondata::TranscriptionLine OtherStationLine()
{
    // The values are positional and run in the same order as the columns read in
    // saveTwoOfThreeRows(): amount 12.5 before quantity 1, and the place of the transcription
    // number, next to last, left empty. SaveTranscription() answers the number it took.
    return {"H002", "A-2", "I", "20102", "12.5", "1", "OD", " ", "12/15/2026 09:00:00 AM", "PH", "D01", " ",
            "N01", "", "AMPICILLIN VIAL", "DRA", "Y", "0", "", "NUR-1"};
}

} // namespace

// initTestCase() builds the master data once, init() resets settings, chart, notes and counter
// before each test, and open() then creates the window. The order matters because the window fills
// its header from the chart as it opens.
class tst_Transcription : public QObject {
    Q_OBJECT
    testing::HeaderChart m_chart;
    // Owned here, not by the test function, so that a test can still read the window's boxes after
    // Save or Close has hidden it. cleanup() destroys it.
    std::unique_ptr<frmTranscription> w;

    // Waits until the window is exposed and active, since the tests send key presses and check
    // which widget has the focus.
    void open()
    {
        w = std::make_unique<frmTranscription>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    ui::FlexGrid *grid() const { return w->mshflexEntry; }

    // The columns are 0 row number, 1 code, 2 description, 3 dosage, 4 quantity, 5 amount, 6
    // remarks, 7 the generic flag and 8 the unit price. A row of AMPICILLIN VIAL with quantity 2
    // reads 25 in column 5 and 12.5 in column 8.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c < grid()->Cols(); ++c)
            out << grid()->TextMatrix(r, c);
        return out;
    }

    // The box over the row's Code cell holding the text, then Enter.
    void enterCode(int r, const QString &text)
    {
        // EnterCurrentCell() has to follow the change of cell, because it puts the entry box over
        // the grid's current cell. setText() replaces the box's text without key presses, so the
        // filters that typedKeys() covers play no part here.
        grid()->setCell(r, 1);
        w->Editor()->EnterCurrentCell();
        w->txtEntry->setText(text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }

    // Types wherever the box stands now. An accepted Enter moves the box on, so successive calls
    // fill dosage, quantity and remarks of one row.
    void typeEnter(const QString &text) { testing::typeEnter(w->txtEntry, text); }

    // Writes a row as the pick and the keys would have left it.
    void fillRow(int r, const QString &code, const QString &dosage = QStringLiteral("OD"),
                 const QString &quantity = QStringLiteral("1"))
    {
        // Grows the grid until row r exists, so that rows can be filled without going through the
        // item pick that normally adds them.
        while (grid()->Rows() <= r)
            grid()->setRows(grid()->Rows() + 1);
        // Amount and price are both 10, which fits the default quantity of 1. A larger quantity
        // does not raise the amount, since no calculation runs here.
        const QStringList cells{QString::number(r), code, QStringLiteral("ITEM ") + code, dosage, quantity,
                                QStringLiteral("10"), QString(), QStringLiteral("0"), QStringLiteral("10")};
        for (int c = 0; c < cells.size(); ++c)
            grid()->setTextMatrix(r, c, cells.at(c));
        // The editor keeps its own count of rows, which writing cells directly does not change.
        // The heading row is not counted: a grid with Rows() of 3 has a counter of 2.
        w->Editor()->setRowCounter(qint16(grid()->Rows() - 1));
    }

    // Two medicines through the keys (the second with remarks), then a third
    // row that never gets a dosage.
    void typeThreeRows()
    {
        // The changed prompt checked next shows that the item was found and the box has moved on
        // to the dosage.
        enterCode(1, QStringLiteral("20102"));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
        typeEnter(QStringLiteral("OD"));
        typeEnter(QStringLiteral("2"));
        // An empty entry is accepted for remarks. It completes row 1, and the grid moves on to row
        // 2.
        typeEnter(QString());
        QCOMPARE(grid()->Row(), 2);
        enterCode(2, QStringLiteral("123AB"));
        typeEnter(QStringLiteral("TID"));
        // Enter alone accepts the quantity proposed from the dosage. TID has frequency 3 in the
        // dosage table, so row 2 gets 3 pieces, which saveTwoOfThreeRows() checks.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        typeEnter(QStringLiteral("mother's milk"));
        QCOMPARE(grid()->Rows(), 4);
        // Found without a location: the gauze is stocked by central supply only.
        enterCode(3, QStringLiteral("20201"));
        // The third row stops after the pick, without a dosage, so Save has an incomplete row to
        // leave out.
        QCOMPARE(grid()->TextMatrix(3, 2), QStringLiteral("GAUZE PAD"));
    }

private Q_SLOTS:
    // The providers and search services are global and are set up before any window opens. Master
    // rows that may exist already are inserted with ON CONFLICT DO NOTHING.
    void initTestCase()
    {
        TestDatabase::setUp();
        medication::RegisterMedicationWindows();
        // The provider hands out the address of m_chart, so the values that init() puts there
        // reach each window opened afterwards.
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return &m_chart; });
        // These are the user and station of the session. N01 is expected again as the user id of
        // the saved lines.
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        components::DrugService = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // D01 is the doctor id that the saved lines must carry. The chart boxes show only doctors'
        // names.
        Admin(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'D01' WHERE idnum = 'A-2'"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo DEFAULT VALUES"));
        Admin(QStringLiteral("INSERT INTO station.tbnursing_settings DEFAULT VALUES"));
        // The frequency is what proposes a quantity: 1 for OD and 3 for TID.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES "
                             "('OD', 'ONCE A DAY', 1), ('TID', 'THREE TIMES A DAY', 3) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                             "VALUES ('20', 'PHARMACY', 'P'), ('21', 'CENTRAL SUPPLY', 'C') ON CONFLICT DO NOTHING"));
        // The four items serve different cases: two active medicines, 20103 with status 'I' for
        // the refusal of an inactive drug, and 20201, which is stocked only at location 21.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus) VALUES "
                             "('123AB', 'PARACETAMOL DROPS', '15ML', 'A'), ('20102', 'AMPICILLIN VIAL', '500MG', 'A'), "
                             "('20103', 'CHLORAMPHENICOL SYRUP', '', 'I'), ('20201', 'GAUZE PAD', '', 'A')"));
        // The prices are the source of the expected amounts: 12.5 for 20102 and 50 for 123AB.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) VALUES "
                             "('20', '123AB', 40, 50), ('20', '20102', 100, 12.5), ('20', '20103', 3, 60), "
                             "('21', '20201', 10, 12)"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvclassification (classificationid, description) "
                             "VALUES ('ANALG', 'ANALGESIC') ON CONFLICT DO NOTHING"));
        // The generic and its classification together give the description
        // "PARACETAMOL(ANALGESIC)" expected in genericSetting().
        Admin(QStringLiteral("INSERT INTO inventory.tbinvgeneric (genericid, genericname, classificationid) "
                             "VALUES ('901', 'PARACETAMOL', 'ANALG') ON CONFLICT DO NOTHING"));
    }

    void init()
    {
        // genericSetting() switches this on. LoadSettings() must come after the update, or the
        // program would go on with the value it read earlier.
        Admin(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET bygeneric = false"));
        modSettings::LoadSettings();
        // A new plain drug list replaces the generic one that genericSetting() may have left in
        // the global pointer.
        components::DrugList = std::make_unique<components::clsListDrugs>();
        m_chart.admission = QStringLiteral("A-2");
        // The keys are the chart's box names, and some differ from those of the transcription
        // window: txtPxAccount ends up in txtAccount and txtADMDiagnosis in txtDiagnosis, as
        // load() checks.
        m_chart.boxes = {{"txtId", "A-2"},
                         {"txtPno", "H002"},
                         {"txtPatient", "DELA PAZ, MARIA LUNA"},
                         {"txtDoctor1", "VILLANUEVA, ROSA"},
                         {"txtDoctor2", "SANTOS, JUAN"},
                         {"txtDateAdmitted", "12/09/2026 10:10:00 PM"},
                         {"txtADMDiagnosis", "PRETERM"},
                         {"txtRoom", "NUR-1"},
                         {"txtStatus", "SINGLE"},
                         {"txtSex", "F"},
                         {"txtAge", "31"},
                         {"txtPxAccount", "ACME"}};
        // If this fails, Qt Test does not run the test function, so no test goes on without a
        // validated patient.
        QVERIFY(components::PatientSearch->ValidateAdmission(QStringLiteral("A-2")));
        Admin(QStringLiteral("DELETE FROM station.tbnursetranscriptionnote"));
        // A known start makes the numbers predictable: the first save takes AS1041 and leaves the
        // counter at 1042.
        SetCounter(1041);
    }

    // Destroys the window before the next init(), so that no old window holds the focus or reacts
    // to keys in the next test.
    void cleanup() { w.reset(); }

    void load()
    {
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
        // A window of fixed size has equal minimum and maximum sizes, so this says that it can be
        // resized.
        QVERIFY(w->minimumSize() != w->maximumSize());
        QCOMPARE(w->size(), core::PxSize(11370, 5460));
        const QMap<QString, QString> expected{
            {"txtPatient", "DELA PAZ, MARIA LUNA"}, {"txtDoctor1", "VILLANUEVA, ROSA"},
            {"txtDoctor2", "SANTOS, JUAN"},         {"txtId", "A-2"},
            {"txtPno", "H002"},                     {"txtDateAdmitted", "12/09/2026 10:10:00 PM"},
            {"txtAccount", "ACME"},                 {"txtAssessment", ""},
            {"txtDiagnosis", "PRETERM"},            {"txtRoom", "NUR-1"},
            {"txtStatus", "SINGLE"},                {"txtSex", "F"},
            {"txtAge", "31"}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto *box = testing::child<QLineEdit>(w.get(), it.key());
            QVERIFY(box);
            QCOMPARE(box->text(), it.value());
            // txtStatus is the one header box in the list that may be edited.
            QCOMPARE(box->isReadOnly(), it.key() != QLatin1String("txtStatus"));
        }
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
        QCOMPARE(w->fraInstructions->title(), QStringLiteral("Instructions"));
        QCOMPARE(w->cmdListTranscription->text(), QStringLiteral("List of Pending Transcription Notes"));
        for (const auto &[index, caption] : {std::pair{0, "&Save"}, {1, "&Close"}, {2, "&Delete"}})
            QCOMPARE(w->cmdMedOption[index]->text(), QString::fromLatin1(caption));

        ui::FlexGrid *g = grid();
        QCOMPARE(g->Cols(), 9);
        // One heading row and one empty entry row, which already carries its number 1 in column 0.
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("Item Description    "));
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        // Each width follows from one set before it; the Dosage heading's own width starts the chain.
        ui::FlexGrid probe(w.get());
        // A second grid with the same format string still has the heading's own column widths. The
        // window has since changed the width of its Dosage column, so the starting width can no
        // longer be read there.
        probe.setFormatString(g->FormatString());
        // Widths are stored in whole pixels, so a width given in twips may come back off by less
        // than one pixel.
        const auto near = [](int twips, int expected) { return qAbs(twips - expected) < core::TwipsPerPixel; };
        QVERIFY(g->ColWidth(4) >= core::Twips(g->width()) / 11 - 15);  // at least as given: the heading may grow it
        QVERIFY(near(g->ColWidth(0), probe.ColWidth(3) / 3 + 50));
        QVERIFY(near(g->ColWidth(1), g->ColWidth(0) + 500));
        QVERIFY(near(g->ColWidth(2), g->ColWidth(1) * 4));
        QVERIFY(near(g->ColWidth(3), g->ColWidth(0) + 500));
        QVERIFY(near(g->ColWidth(6), g->ColWidth(4) * 2 + 500));
        // Amount, generic flag and unit price are kept in the grid for the calculation and the
        // save but take up no more than a pixel each.
        for (int c : {5, 7, 8})
            QVERIFY(g->ColWidth(c) <= core::TwipsPerPixel);
        // The box over (1, 1), 25 twips in, 20 narrower.
        QVERIFY(w->Editor()->BoxVisible());
        // The box is positioned relative to the window and the columns relative to the grid, so
        // the grid's own offset has to be added before comparing.
        const QPoint origin = g->mapTo(w.get(), QPoint(0, 0));
        QVERIFY(qAbs(w->txtEntry->x() - core::Px(core::Twips(origin.x()) + g->ColPos(1) + 25)) <= 1);
        QVERIFY(qAbs(w->txtEntry->width() - core::Px(g->ColWidth(1) - 20)) <= 1);
        // The limit belongs to the cell and not to the box: 5 for Code here, while
        // typedKeys_data() expects 3 for quantity and 30 for remarks.
        QCOMPARE(w->Editor()->BoxMaxLength(), 5);
    }

    void typedKeys_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        // Both rules act on one input: "abc1234" is raised to capitals and loses its last two
        // characters, which leaves "ABC12".
        QTest::newRow("code upper-cased, five at most") << 1 << "abc1234" << "ABC12";
        QTest::newRow("quantity drops letters") << 4 << "1a2b" << "12";
        QTest::newRow("quantity three at most") << 4 << "12345" << "123";
        QTest::newRow("remarks keep an apostrophe") << 6 << "mother's milk" << "MOTHER'S MILK";
        // 31 characters are one more than the limit, so exactly the last one must be dropped.
        QTest::newRow("remarks thirty at most") << 6 << QString(31, QLatin1Char('x')) << QString(30, QLatin1Char('X'));
    }

    void typedKeys()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        open();
        // The cell is entered directly, without a code in the row, so the key filter of each
        // column is tested apart from the item pick. No Enter follows, so nothing is written to
        // the grid.
        grid()->setCell(1, col);
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->Editor()->BoxVisible());
        testing::type(w->txtEntry, typed);
        QCOMPARE(w->txtEntry->text(), box);
    }

    void cellTextIsNotSelected()
    {
        open();
        fillRow(1, QStringLiteral("20102"));
        grid()->setCell(1, 3);
        w->Editor()->EnterCurrentCell();
        // The box takes over the text of the cell. If it were selected, as is usual on focus, the
        // first key typed would wipe out the stored dosage.
        QCOMPARE(w->txtEntry->text(), QStringLiteral("OD"));
        QCOMPARE(w->txtEntry->selectedText(), QString());
        // Typing goes after the stored text.
        testing::type(w->txtEntry, QStringLiteral("X"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ODX"));
    }

    void saveTwoOfThreeRows()
    {
        // 14:07:09 is fixed so that the request date can be compared exactly. It is expected below
        // as 02:07:09 PM.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 15), QTime(14, 7, 9)));
        open();
        typeThreeRows();
        // The amount is quantity times price: 2 x 12.5 = 25 in row 1 and 3 x 50 = 150 in row 2,
        // where the 3 was proposed and not typed.
        QCOMPARE(row(1), (QStringList{"1", "20102", "AMPICILLIN VIAL", "OD", "2", "25", "", "0", "12.5"}));
        QCOMPARE(row(2), (QStringList{"2", "123AB", "PARACETAMOL DROPS", "TID", "3", "150", "MOTHER'S MILK", "0", "50"}));
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        // An invalid date releases the pinned time. This comes before the checks, because a
        // failing check returns at once and would leave the time pinned for later tests.
        TestDatabase::pinServerTime(QDateTime());
        QCOMPARE(rec.texts(), QStringList{"Transcription successfully saved."});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(w->txtAssessment->text(), QStringLiteral("AS1041"));
        QVERIFY(!w->isVisible());
        // Two lines were saved but the counter moved by one only, since the number belongs to the
        // save and not to the line.
        QCOMPARE(Counter(), QStringLiteral("1042"));
        // trim_scale drops trailing zeros, so the amount compares as "25" whatever scale the
        // column has. Ordering by transnum keeps the lines in the order they were saved.
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT hospnum, idnum, patienttype, itemid, trim_scale(amount)::text, quantity, dosage, sectionid, "
            "to_char(requestdate, 'MM/DD/YYYY HH12:MI:SS AM'), revenueid, doctorid, reserved, userid, remarks, "
            "description, stationid, transcribed, isgeneric, assessnum, roomid "
            "FROM station.tbnursetranscriptionnote ORDER BY transnum"));
        QStringList lines;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            // Trimmed because some values are stored as blanks or padded, and the expected strings
            // leave such places empty.
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.Fields(c).text().trimmed();
            lines << cells.join(QLatin1Char('|'));
        }
        const QString station = core::StationCode;
        // Both lines share the number AS1041 and the request time. The gauze of row 3 is absent
        // because it never got a dosage.
        QCOMPARE(lines, (QStringList{
                            "H002|A-2|I|20102|25|2|OD||12/15/2026 02:07:09 PM|PH|D01||N01||AMPICILLIN VIAL|" + station +
                                "|Y|0|AS1041|NUR-1",
                            "H002|A-2|I|123AB|150|3|TID||12/15/2026 02:07:09 PM|PH|D01||N01|MOTHER'S MILK|"
                            "PARACETAMOL DROPS|" + station + "|Y|0|AS1041|NUR-1"}));
    }

    void saveFaultKeepsEverything()
    {
        open();
        typeThreeRows();
        // The trigger refuses only item 123AB, the second line. The first line has therefore been
        // inserted by the time the save fails, and only a rollback of the whole save can leave no
        // lines.
        Admin(QStringLiteral("CREATE FUNCTION station.tst_refuse_line() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'the second line was refused'; END $$"));
        Admin(QStringLiteral("CREATE TRIGGER tst_refuse BEFORE INSERT ON station.tbnursetranscriptionnote FOR EACH ROW "
                             "WHEN (NEW.itemid = '123AB') EXECUTE FUNCTION station.tst_refuse_line()"));
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        // Removed before any check, so that a failing check cannot leave the trigger to break
        // later tests. The trigger goes first because PostgreSQL will not drop a function that a
        // trigger still uses.
        Admin(QStringLiteral("DROP TRIGGER tst_refuse ON station.tbnursetranscriptionnote"));
        Admin(QStringLiteral("DROP FUNCTION station.tst_refuse_line()"));
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
        QVERIFY(rec.last().text.contains(QStringLiteral("the second line was refused")));
        QCOMPARE(rec.last().buttons, int(core::vbOKOnly));
        QCOMPARE(Lines(), 0);
        // The counter stands at its old value, so the increase was undone together with the lines
        // and no number is lost.
        QCOMPARE(Counter(), QStringLiteral("1041"));
        QVERIFY(w->isVisible());
        // The number appears in the window only after a successful save. A failed one must not
        // show a number that the next save will use.
        QCOMPARE(w->txtAssessment->text(), QString());
        QCOMPARE(grid()->Rows(), 4);
        QCOMPARE(grid()->TextMatrix(2, 1), QStringLiteral("123AB"));
        // Saved again, it goes through with the number the failed save gave back.
        rec.clear();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Transcription successfully saved."});
        QCOMPARE(Numbers(), (QStringList{"AS1041", "AS1041"}));
    }

    // Every value of the sweep typed key by key into every cell of a picked
    // medicine's row (Code last), the dosage and quantity typed right where
    // the window refused the value, then Save: nothing raw from the server;
    // the row saved as the grid held it under one number, or nothing saved,
    // the counter untouched and the row kept.
    void badInputInEveryCell_data() { testing::BadInputCases(); }
    void badInputInEveryCell()
    {
        QFETCH(QString, typed);
        open();
        // The row is complete before the sweep starts, so whatever keeps it from being saved
        // afterwards comes from the value typed.
        enterCode(1, QStringLiteral("20102"));
        typeEnter(QStringLiteral("OD"));
        typeEnter(QStringLiteral("2"));
        typeEnter(QString());
        testing::DialogCloser closer;
        // Typed values can open other windows, such as the drug list. The window under test is
        // exempted from the closing because Save is clicked in it at the end.
        closer.keep(w.get());
        // Recording starts before the typing, so messages raised by single cells are searched for
        // raw server errors too. For that reason only the last message is compared after a
        // successful save.
        MessageRecorder rec;
        testing::TypeIntoEveryCell(w.get(), 1, typed);
        // A row without a code is left as it is. With a code, an empty dosage or quantity is
        // filled in, so that a refused value does not simply end in an incomplete row.
        if (!grid()->TextMatrix(1, 1).trimmed().isEmpty()) {
            if (grid()->TextMatrix(1, 3).trimmed().isEmpty())
                requesttest::EnterCell(w.get(), 1, 3, QStringLiteral("OD"));
            if (grid()->TextMatrix(1, 4).trimmed().isEmpty())
                requesttest::EnterCell(w.get(), 1, 4, QStringLiteral("2"));
        }
        // Taken just before Save, as the reference for both outcomes: the row must still look like
        // this if nothing was saved, and the stored line must agree with it if it was.
        const QStringList held = row(1);
        testing::click(w->cmdMedOption[0]);
        const QStringList raw = testing::RawServerErrors(rec);
        QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
        // Either outcome is accepted for a value, but each has to be consistent. Without a saved
        // line, the window stays open, the row is unchanged and no number has been used.
        if (Lines() == 0) {
            QVERIFY(w->isVisible());
            QCOMPARE(Counter(), QStringLiteral("1041"));
            QCOMPARE(row(1), held);
            return;
        }
        const QStringList said = rec.texts();
        QCOMPARE(said.last(), QStringLiteral("Transcription successfully saved."));
        QCOMPARE(Lines(), 1);
        QCOMPARE(Numbers(), QStringList{"AS1041"});
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT btrim(itemid), btrim(dosage), quantity::text, coalesce(remarks, '') "
            "FROM station.tbnursetranscriptionnote"));
        // Both sides are trimmed, so padding is ignored and any other change of the value between
        // grid and table is noticed.
        QCOMPARE(rs.Fields(0).text(), held.at(1).trimmed());
        QCOMPARE(rs.Fields(1).text(), held.at(3).trimmed());
        QCOMPARE(rs.Fields(2).text(), held.at(4).trimmed());
        QCOMPARE(rs.Fields(3).text().trimmed(), held.at(6).trimmed());
    }

    void nothingComplete()
    {
        open();
        // A code without a dosage does not make a complete row, so there is nothing to save.
        enterCode(1, QStringLiteral("20102"));
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Please enter medicines to transcribe."});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QVERIFY(w->isVisible());
        QCOMPARE(Lines(), 0);
        // The counter is unchanged, so no number is taken when there are no lines to save.
        QCOMPARE(Counter(), QStringLiteral("1041"));
    }

    void withoutCounterRow()
    {
        // The invalid value empties the counter table that init() has just filled.
        SetCounter(QVariant());
        open();
        fillRow(1, QStringLiteral("20102"));
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Transcription successfully saved."});
        // The line is saved all the same, with an empty number, and the save does not create a
        // counter row by itself.
        QCOMPARE(Numbers(), QStringList{""});
        QCOMPARE(Counter(), QStringLiteral("none"));
    }

    void twoWorkstationsGetTwoNumbers()
    {
        open();
        fillRow(1, QStringLiteral("20102"));
        // The other workstation takes its number first and holds its
        // transaction until this one's save waits for the counter.
        QString otherNumber;
        // The function runs its save on another connection and keeps the transaction open. The
        // number is stored in a local variable, which may be read only after Finish().
        testing::OtherWorkstation other([&](core::Connection &c) {
            otherNumber = medication::transcriptiondata::SaveTranscription(c, {OtherStationLine()});
        });
        // The window must not save before this point. Otherwise it might take the counter first,
        // and the order of the two numbers would be left to chance.
        QVERIFY(other.Written());
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        // Finish() comes before the checks so that the other side's error and number are final
        // when they are read.
        other.Finish();
        QCOMPARE(other.Error(), QString());
        QCOMPARE(otherNumber, QStringLiteral("AS1041"));
        // The waiting save reads the counter after the other one has raised it, so 1041 goes to
        // the other workstation, 1042 to this one, and 1043 is left.
        QCOMPARE(w->txtAssessment->text(), QStringLiteral("AS1042"));
        QCOMPARE(rec.texts(), QStringList{"Transcription successfully saved."});
        QCOMPARE(Counter(), QStringLiteral("1043"));
    }

    void genericSetting()
    {
        Admin(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET bygeneric = true"));
        modSettings::LoadSettings();
        // The setting alone does not exchange the list object. The generic version is put in place
        // here, before the window opens, and init() puts the plain one back.
        components::DrugList = std::make_unique<components::clsListGeneric>();
        open();
        MessageRecorder rec;
        // A drug by code: dosage PRN and quantity 1 complete it, and a row follows at once.
        enterCode(1, QStringLiteral("20102"));
        QCOMPARE(rec.count(), 0);
        // The amount is 1 x 12.5. The generic flag in column 7 is empty for a drug picked this
        // way, while the generic in the next row has "1".
        QCOMPARE(row(1), (QStringList{"1", "20102", "AMPICILLIN VIAL", "PRN", "1", "12.5", "", "", "12.5"}));
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(grid()->TextMatrix(2, 0), QStringLiteral("2"));
        // A generic is priced at nothing, whatever its quantity.
        enterCode(2, QStringLiteral("901"));
        // Unlike the drug above, a generic gets neither dosage nor quantity, so the cursor goes to
        // column 3 and the nurse has to enter both.
        QCOMPARE(row(2), (QStringList{"2", "901", "PARACETAMOL(ANALGESIC)", "", "", "0", "", "1", "0"}));
        QCOMPARE(grid()->Col(), 3);
        typeEnter(QStringLiteral("OD"));
        QCOMPARE(grid()->Col(), 4);
        typeEnter(QStringLiteral("5"));
        QCOMPARE(grid()->TextMatrix(2, 4), QStringLiteral("5"));
        // The amount is worked out again after the quantity is entered, and 5 x 0 is still 0.
        QCOMPARE(grid()->TextMatrix(2, 5), QStringLiteral("0"));
        // An inactive drug typed by code (the list offers active ones only).
        enterCode(3, QStringLiteral("20103"));
        QCOMPARE(rec.texts(), QStringList{"Record is inactive. Please check build of items."});
        QCOMPARE(rec.last().icon, int(core::vbExclamation));
        // The refused code is not written to the grid, so the row stays free for another item.
        QCOMPARE(grid()->TextMatrix(3, 1), QString());
    }

    void duplicates()
    {
        open();
        fillRow(1, QStringLiteral("20102"));
        fillRow(2, QStringLiteral("123AB"));
        // Row 3 is added empty, without fillRow(), so that rows 1 and 2 both lie above the grid's
        // last row and take part in the comparison.
        grid()->setRows(4);
        MessageRecorder rec;
        enterCode(3, QStringLiteral("20102"));
        QCOMPARE(rec.texts(), QStringList{"Can't request the same medicine."});
        // After the refusal the box is empty and still in the Code column, ready for another code.
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(grid()->TextMatrix(3, 1), QString());
        QCOMPARE(grid()->Col(), 1);
        // The grid's last row is never compared (here an incomplete one, so no row follows it).
        rec.clear();
        // Cutting off row 3 makes row 2, with 123AB, the last row. Entering 123AB in row 1 is then
        // accepted without a message.
        grid()->setRows(3);
        grid()->setTextMatrix(2, 3, QString());
        enterCode(1, QStringLiteral("123AB"));
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("123AB"));
    }

    void itemDescriptionLocksAtFirstCode()
    {
        open();
        grid()->setRows(3);
        // "00" writes nothing and leaves Item Description open.
        enterCode(1, QStringLiteral("00"));
        QCOMPARE(grid()->TextMatrix(1, 1), QString());
        QCOMPARE(grid()->Col(), 2);
        QVERIFY(w->Editor()->BoxVisible());
        // A name whose list is cancelled leaves the row as it was.
        testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *l) { testing::click(l->cmdCancel); });
        enterCode(1, QString());
        // Cancelling the list writes nothing. Only the row number is left in column 0.
        QCOMPARE(row(1), (QStringList{"1", "", "", "", "", "", "", "", ""}));
        MessageRecorder rec;
        enterCode(1, QStringLiteral("99999"));
        QCOMPARE(rec.texts(), QStringList{"Code does not exist."});
        // The code 99999 was not found, yet the lock is on from then on and holds for the whole
        // grid, not just for the row where the code was typed.
        for (int r : {1, 2}) {
            grid()->setCell(r, 2);
            w->Editor()->EnterCurrentCell();
            QVERIFY(!w->Editor()->BoxVisible());
        }
        // A row coded "00" is typed by hand throughout.
        grid()->setTextMatrix(2, 1, QStringLiteral("00"));
        grid()->setCell(2, 2);
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->Editor()->BoxVisible());
    }

    void f3AndDelete()
    {
        open();
        fillRow(1, QStringLiteral("20102"));
        fillRow(2, QStringLiteral("123AB"));
        grid()->setRows(4);
        // setRows() adds the row without a number, and the editor's counter does not follow
        // either. Both are set by hand to match what the window would have after two complete
        // rows.
        grid()->setTextMatrix(3, 0, QStringLiteral("3"));
        w->Editor()->setRowCounter(3);
        // F3 while the box holds the focus does nothing.
        grid()->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->txtEntry->hasFocus());
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("20102"));
        // Without focus it blanks row 1 though rows follow.
        QApplication::focusWidget()->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        QTest::keyClick(w.get(), Qt::Key_F3);
        // F3 empties the cells but keeps the row and its number. The grid still has 4 rows, and
        // the cursor moves to the last one.
        QCOMPARE(row(1), (QStringList{"1", "", "", "", "", "", "", "", ""}));
        QCOMPARE(grid()->Rows(), 4);
        QCOMPARE(grid()->Row(), 3);

        MessageRecorder rec;
        // Row 1 is now blank, so Delete refuses it before asking for confirmation.
        grid()->setCell(1, 3);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
        rec.clear();
        grid()->setCell(2, 3);
        // The answer must be set before the click, since the question is asked and answered inside
        // it. With No the row count stays at 4.
        rec.answer(core::vbNo);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the request?"});
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(grid()->Rows(), 4);
        rec.answer(core::vbYes);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(grid()->TextMatrix(1, 0), QStringLiteral("1"));
        // The empty row that was number 3 has moved up and been renumbered to 2, and the editor's
        // counter has gone down with it.
        QCOMPARE(grid()->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(w->Editor()->RowCounter(), 2);
    }

    void closeAsksNothing()
    {
        open();
        fillRow(1, QStringLiteral("20102"));
        // Escape is not a way out that drops the lines.
        QTest::keyClick(w->txtEntry, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        MessageRecorder rec;
        testing::click(w->cmdMedOption[1]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        // Closing with a complete row neither asks nor saves. The entry is simply given up.
        QCOMPARE(Lines(), 0);
    }

    // ---- the status list ----

    void statusList()
    {
        // The rows cover each status: no receipt number and no revoke date is pending, a receipt
        // number is processed, a revoke date is revoked. The two pending lines share AS900, so
        // that the revoke can be shown to hit just one item.
        Admin(QStringLiteral(
            "INSERT INTO station.tbnursetranscriptionnote (idnum, itemid, amount, requestdate, description, assessnum, "
            "ornum, revokedate) VALUES "
            "('A-2', '20102', 25, '2026-12-15 08:00', 'AMPICILLIN VIAL', 'AS900', NULL, NULL), "
            "('A-2', '123AB', 50, '2026-12-15 08:00', 'PARACETAMOL DROPS', 'AS900', NULL, NULL), "
            "('A-2', '20103', 60, '2026-12-14 08:00', 'CHLORAMPHENICOL SYRUP', 'AS899', '4711', NULL), "
            "('A-2', '20201', 12, '2026-12-13 08:00', 'GAUZE PAD', 'AS898', NULL, '2026-12-13 09:00')"));
        frmTranscriptionStatus s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.windowTitle(), QStringLiteral("Transcription Status"));
        QCOMPARE(s.size(), core::PxSize(11565, 6645));
        QCOMPARE(s.Label1->text(), QStringLiteral("Double click the request to cancel/revoke."));
        ui::FlexGrid *g = s.MSHFlexAssess;
        QCOMPARE(g->Cols(), 8);
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(0, 5), QStringLiteral("ASSESS #"));
        // The insert above gives no patient name, so the list must have found it through the
        // admission.
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("DELA PAZ, MARIA LUNA"));
        QStringList statuses;
        for (int r = 1; r < g->Rows(); ++r)
            statuses << g->TextMatrix(r, 3) + QLatin1Char(' ') + g->TextMatrix(r, 5) + QLatin1Char(' ') +
                            g->TextMatrix(r, 7);
        QCOMPARE(statuses, (QStringList{"20102 AS900 PENDING", "123AB AS900 PENDING", "20103 AS899 OR# 4711",
                                        "20201 AS898 REVOKED"}));
        QVERIFY(g->isEnabled() && s.cmdOption[0]->isEnabled());

        // Refusals, without a word to the database.
        MessageRecorder rec;
        // Read after the list has loaded, so that only statements caused by the clicks below add
        // to it.
        const qint64 before = core::Db().counters().statements;
        for (int r : {3, 4}) {
            g->setCell(r, 1);
            testing::click(s.cmdOption[0]);
        }
        // The refusals for rows 3 and 4 rest on the status already in the list, so neither click
        // may send a statement.
        QCOMPARE(core::Db().counters().statements, before);
        QCOMPARE(rec.texts(),
                 (QStringList{"Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.",
                              "Can't Revoke this Transcription! It is already been REVOKED."}));
        QCOMPARE(rec.last().icon, int(core::vbExclamation));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));

        // No changes nothing; Yes revokes that item's line under that number and reads the list again.
        rec.clear();
        g->setCell(2, 1);
        rec.answer(core::vbNo);
        // A double click and the button lead to the same question. The signal is emitted directly,
        // after the row has been chosen with setCell().
        Q_EMIT g->DblClick();
        QCOMPARE(rec.texts(), QStringList{"Are you sure to revoke this transcription?"});
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(core::Db().counters().statements, before);
        rec.answer(core::vbYes);
        Q_EMIT g->DblClick();
        // The revoke and the list read again.
        QCOMPARE(core::Db().counters().statements, before + 2);
        QCOMPARE(g->TextMatrix(2, 7), QStringLiteral("REVOKED"));
        // Row 1 has the same number AS900 but another item, so it must stay pending: the revoke
        // goes by item and number together.
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("PENDING"));

        // Processed meanwhile by the pharmacy: the refusal, and the list as it now stands.
        Admin(QStringLiteral("UPDATE station.tbnursetranscriptionnote SET ornum = '4712' WHERE itemid = '20102'"));
        rec.clear();
        g->setCell(1, 1);
        rec.answer(core::vbYes);
        testing::click(s.cmdOption[0]);
        // The first message is the question, the second the refusal.
        QCOMPARE(rec.count(), 2);
        QVERIFY(rec.last().text.contains(QStringLiteral("already processed by the pharmacy")));
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The list is read again after a refused revoke too, so the row now shows the receipt
        // number that stopped it.
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("OR# 4712"));
        // Close.
        testing::click(s.cmdOption[1]);
        QVERIFY(!s.isVisible());
    }

    void emptyStatusList()
    {
        // init() has deleted all notes. With no row to choose, both the grid and the revoke button
        // must be off.
        frmTranscriptionStatus s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(!s.MSHFlexAssess->isEnabled());
        QVERIFY(!s.cmdOption[0]->isEnabled());
    }

    void listButtonOpensStatus()
    {
        open();
        bool shown = false;
        testing::whenModal<frmTranscriptionStatus>([&shown](frmTranscriptionStatus *s) {
            shown = true;
            // The status window is closed through its own button, which ends the modal call and
            // lets the click below return.
            testing::click(s->cmdOption[1]);
        });
        testing::click(w->cmdListTranscription);
        QVERIFY(shown);
        // The entry window must still be there after the list has been looked at, so that
        // transcribing can go on.
        QVERIFY(w->isVisible());
    }

    void pharmacyMenuRoad()
    {
        frmPharmacyRequest menu;
        // The department is set before the menu is shown.
        menu.setSetRevenue(QStringLiteral("PH"));
        menu.show();
        QVERIFY(!menu.cmdRequest[0]->isVisible());
        bool opened = false;
        testing::whenModal<frmTranscription>([&opened](frmTranscription *t) {
            opened = true;
            testing::click(t->cmdMedOption[1]);
        });
        // The button is not visible for PH, so the test calls its handler directly. The handler
        // must still open the transcription window.
        menu.cmdRequest_Click(0);
        QVERIFY(opened);
    }
};

// QTEST_MAIN provides main() and the application object for the windows. The .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Transcription)
#include "tst_transcription.moc"
