// The clinical assessment's Save, Ignore and Delete: the refusals before any
// dialog, the lines written under one "NU" number in one transaction with
// their oxygen readings and the slip's print lines, a fault half way, the
// lines kept per connection, the printed slip read back from PDF, and what
// the chart's checks see of a saved and a revoked line. Grid rows are filled
// cell by cell, as the entry steps leave them.

#include "ClinicalTesting.h"
#include "assessments/AssessmentSave.h"
#include "chart/ChartTestTools.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/ReportReadBack.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using charttest::admin;
using namespace clinicaltest;
using testing::MessageRecorder;
using testing::SetParameter;

namespace {

// Every test works on this one admission. init deletes its assessment lines and oxygen records
// first, so the counts and row lists read for it hold what the running test wrote.
const QString kId = QStringLiteral("O-1");

// One grid row as texts, because the grid's cells hold texts. An empty member gives an empty cell,
// which is how tests make a row incomplete.
struct Line {
    QString dept, item, description, qty, price, amount;
    // These four go to grid columns 11 to 14. The flag decides whether the save writes an oxygen
    // record: "1" writes one, "0" writes none. Laboratory lines leave them empty.
    QString oxygenFlag, initial, last, tank;
    QString specimen, remarks;
};

// Builds a row the save accepts: quantity 1, price 350, amount 350. Tests then clear one member to
// see what its absence does. The description is derived from the item, so CBC becomes "EXAM CBC",
// the text the delete and revoke questions quote.
Line Lab(const QString &item, const QString &remarks = QString(), const QString &dept = QStringLiteral("LB"))
{
    return Line{dept, item, QStringLiteral("EXAM ") + item, QStringLiteral("1"), QStringLiteral("350"),
                QStringLiteral("350"), {}, {}, {}, {}, QStringLiteral("SP1"), remarks};
}

// Writes straight into the cells, past the entry steps, so the editor's row counter is not moved.
// A test that depends on the counter has to set it itself.
void FillRow(frmAssessmentClinical &w, int row, const Line &l)
{
    ui::FlexGrid *g = Grid(w);
    // The grid grows when the row is missing and is never shrunk here. Row is an index, so row 3
    // needs a count of 4.
    if (g->Rows() <= row)
        g->setRows(row + 1);
    // Column 0 carries the row's own number, which the save's reload, Ignore and Delete are
    // expected to keep in step.
    g->setTextMatrix(row, 0, QString::number(row));
    const QList<std::pair<int, QString>> cells{{1, l.dept},        {2, l.item},     {3, l.description},
                                               {4, l.qty},         {5, l.price},    {6, l.amount},
                                               {11, l.oxygenFlag}, {12, l.initial}, {13, l.last},
                                               {14, l.tank},       {15, l.specimen}, {16, l.remarks}};
    for (const auto &[col, text] : cells)
        g->setTextMatrix(row, col, text);
}

void Fill(frmAssessmentClinical &w, const QList<Line> &lines)
{
    // Row 0 is the heading, so the first line of the list goes to row 1. Rows below the last given
    // line keep what they had.
    for (int i = 0; i < lines.size(); ++i)
        FillRow(w, i + 1, lines.at(i));
}

// Replaces the site's single settings row. The flag decides whether a save goes on to show the
// assessment slip.
void SetSite(bool printSlip)
{
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, isprintchargeslip) "
                                   "VALUES ('TEST HOSPITAL', true, ?)"),
                    {printSlip});
    // Settings have to be loaded again after the insert, or the program would go on with the
    // values read from the former row.
    modSettings::LoadSettings();
}

// Sets the number the next assessment takes: with 125 the first save is NU125 and the counter then
// stands at 126. The issued entries of this counter are cleared as well, because each test hands
// out the same numbers again.
void SetAssessNum(qint64 next)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, assessnum) VALUES (1, ?)"), {next});
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurchargeslipissued WHERE counter = 'ASSESSNUM'"));
}

// Reads the counter back from its table. Tests compare it with 125 to show that no number was
// taken, or with 126 to show that exactly one was.
qint64 AssessNum()
{
    return admin().Open(QStringLiteral("SELECT assessnum FROM station.tbnurchargeslip")).Fields(0).value().toLongLong();
}

// The admission's stored lines, in entry order, as the given columns' texts.
QList<QStringList> Stored(const QString &columns)
{
    return StoredLines(kId, columns);
}

// The first stored line's columns; empty without one.
QStringList FirstStored(const QString &columns)
{
    return Stored(columns).value(0);
}

// Counts the admission's oxygen records whatever assessment number they carry, so a record left
// under any number would be noticed.
int OxygenRecords()
{
    return admin().Open(QStringLiteral("SELECT count(*) FROM inventory.tbcsroxygen WHERE idnum = ?"), {kId})
        .Fields(0)
        .toInt();
}

// Takes the connection as a parameter because the function answers with the lines prepared on the
// connection that asks. Two connections can get different items at the same moment.
QStringList PrintLines(core::Connection &c)
{
    QStringList out;
    for (core::Recordset rs = c.Open(QStringLiteral("SELECT itemid FROM station.nurse_assessprint_lines()")); !rs.EOF_();
         rs.MoveNext())
        out << rs.Fields(0).text();
    return out;
}

// Lines of one or more assessments of the admission, as a save leaves them.
void AddLines(const QList<QStringList> &lines)
{
    // number, department, item, remarks, receipt, record status
    for (const QStringList &l : lines)
        admin().Execute(QStringLiteral("INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount, "
                                       "transdate, hospnum, quantity, deptcode, description, userid, remarks, kind, "
                                       "ornumber, recordstatus) VALUES (?, ?, 'NU', ?, 350, '2026-12-16 14:05:09', "
                                       "'OH1', 1, ?, 'EXAM ' || ?, 'N01', ?, 'CLINICAL', nullif(?, ''), ?)"),
                        {kId, l[0], l[2], l[1], l[2], l[3], l[4], l[5]});
}

// Replaces the rights of both users together, so nothing granted by an earlier test remains. In
// these tests a rights text of "|22" lets a user revoke and "|1" does not.
void SetRights(const QString &nurse, const QString &clerk)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid IN ('N01', 'C01')"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                                   "('N01', ?), ('C01', ?)"),
                    {nurse, clerk});
}

// What one reprint left behind. The messages come from the recorder; the caption, values and text
// come from the viewer and stay empty if no viewer was shown.
struct Reprinted {
    QStringList messages;
    QString caption;
    QStringList values;
    QString text;
};

} // namespace

// Tests share the window member and the database, but no results: init puts the tables, parameters
// and globals back and opens a fresh window before each test, so the tests do not build on one
// another.
class tst_ClinicalSave : public QObject {
    Q_OBJECT
    std::unique_ptr<frmAssessmentClinical> w;

    // Runs the whole Save as nurse N01. The validation answer is arranged before the click,
    // because the click does not return while the modal dialog is open.
    void SaveValidated()
    {
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Frame->Command1[0]);
    }


    // The qualified name is required: inside the class this member hides the namespace's function
    // of the same name.
    void ClickListRow(int row) { clinicaltest::ClickListRow(*w, row); }

    // Reloads the window's list, clicks a row and presses Reprint, the
    // viewer answered as it shows.
    Reprinted ReprintRow(int row)
    {
        // The handler below fills this by reference. That is sound because the Reprint click
        // returns after the viewer has closed, while this local is still alive.
        Reprinted out;
        // Lines that a test inserted directly into the table are not in the list until it is
        // loaded again.
        testing::click(w->Frame->Command1[3]);
        ClickListRow(row);
        // Set up before the click for the same reason as the validation answer. The report is read
        // while the viewer is still open, and closing the viewer lets the click return.
        testing::whenModal<frmReportMedicationsheet>([&out](frmReportMedicationsheet *v) {
            out.caption = v->windowTitle();
            std::shared_ptr<reports::Report> shown = v->CRViewer1->reportSource();
            out.values = reporttest::valueTexts(*shown);
            out.text = reporttest::pageText(*shown);
            v->close();
        }, 10000);
        // Created after the list was loaded and the row clicked, so it records the messages of the
        // reprint itself.
        MessageRecorder rec;
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Frame->cmdOption[0]);
        out.messages = rec.texts();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Departments the test lines are charged to. ON CONFLICT DO NOTHING lets the setup run on
        // a database that already has these rows.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description) VALUES "
                                       "('XR', 'X-RAY'), ('US', 'ULTRASOUND'), ('OX', 'OXYGEN') ON CONFLICT DO NOTHING"));
        // The clerk may validate at this station.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                       "VALUES ('C01', 'DRAV'), ('C01', 'DRA') ON CONFLICT DO NOTHING"));
    }

    // The order matters: settings, counter and tables are reset before the window opens, because
    // the window reads the admission's assessments as it loads. emptyListSaysSo relies on finding
    // none.
    void init()
    {
        SetSite(false);
        SetParameter(QStringLiteral("CSlipFormat"), QString());
        SetParameter(QStringLiteral("ClinAssessRequireDx"), QString());
        SetAssessNum(125);
        admin().Execute(QStringLiteral("DELETE FROM billing.tbcashassessment WHERE idnum = ?"), {kId});
        admin().Execute(QStringLiteral("DELETE FROM inventory.tbcsroxygen WHERE idnum = ?"), {kId});
        // These globals outlive a window. valuesGoWhole fills them, so they are emptied here and
        // its doctor cannot reach a later test.
        core::RequestingDoctorCode.clear();
        core::RequestingDoctorName.clear();
        w = OpenWindow(QStringLiteral("A"), StockDepartments(), kId);
        // The save stores this box's text as the patient's name of each line, which
        // linesUnderOneNumber reads back.
        w->Frame->txtPatient->setText(QStringLiteral("DELA CRUZ, BABY GIRL"));
    }

    // Qt runs this after a failed test too, so the old window is gone before init changes the
    // tables beneath it.
    void cleanup() { w.reset(); }

    // ---- refusals before any dialog ----

    void refusalsBeforeAnyDialog_data()
    {
        // The kind selects how the test fills the grid, and the message is the full text expected
        // for it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("department without item")
            << 0 << "Can't save a blank assessment! Please enter charges first.";
        QTest::newRow("description without quantity")
            << 1 << "Please enter quantity to request for PARACETAMOL.";
        QTest::newRow("no complete row") << 2 << "Can't save the assessment! No item is complete.";
    }

    // No validation answer is arranged, since each of these refusals has to come before the
    // dialog. Afterwards the number is still 125, no line is stored and the first row reads as
    // before, so the user can correct the entry.
    void refusalsBeforeAnyDialog()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        switch (kind) {
        case 0:
            // Column 1 alone is filled: a department with no item in column 2.
            Grid(*w)->setTextMatrix(1, 1, QStringLiteral("LB"));
            break;
        // The complete CBC row above does not help: one row with a description but no quantity
        // refuses the whole save. The message names that row by its description, hence the
        // distinct PARACETAMOL.
        case 1: {
            Line para = Lab(QStringLiteral("PARA"));
            para.description = QStringLiteral("PARACETAMOL");
            para.qty.clear();
            Fill(*w, {Lab(QStringLiteral("CBC")), para});
            break;
        }
        // The quantity is present, so the previous refusal does not apply, but without an amount
        // the row is incomplete. Next to complete rows it would be skipped; here nothing remains
        // to save.
        default: {
            Line noAmount = Lab(QStringLiteral("CBC"));
            noAmount.amount.clear();
            Fill(*w, {noAmount});
            break;
        }
        }
        const QStringList before = Row(*w, 1);
        MessageRecorder rec;
        testing::click(w->Frame->Command1[0]);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(AssessNum(), qint64(125));
        QVERIFY(Stored(QStringLiteral("id")).isEmpty());
        QCOMPARE(Row(*w, 1), before);
    }

    // The two cancelled dialogs each lead to the same question, hence two messages. Giving up
    // leaves the counter at 125, which shows that a number is not taken before the user has been
    // validated.
    void validationGivenUpWritesNothing()
    {
        Fill(*w, {Lab(QStringLiteral("CBC"))});
        MessageRecorder rec;
        testing::cancelValidationTwiceThenGiveUp(rec);
        testing::click(w->Frame->Command1[0]);
        QCOMPARE(rec.count(), 2);
        QCOMPARE(rec.last().text, QStringLiteral("You have entered invalid user informtion. Entered charges were not "
                                                 "saved! \r\nAre you sure you want to save these charges?"));
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(AssessNum(), qint64(125));
        QVERIFY(Stored(QStringLiteral("id")).isEmpty());
        // The typed charge stays in the grid after giving up, so it can still be saved later.
        QCOMPARE(Grid(*w)->TextMatrix(1, 2), QStringLiteral("CBC"));
    }

    // ---- the save ----

    void linesUnderOneNumber_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("number");
        // Without a format the digits follow "NU" as they are; the six zeros pad 125 to 000125.
        QTest::newRow("plain") << QString() << "NU125";
        QTest::newRow("zeros") << "000000" << "NU000125";
    }

    void linesUnderOneNumber()
    {
        QFETCH(QString, format);
        QFETCH(QString, number);
        SetParameter(QStringLiteral("CSlipFormat"), format);
        // An incomplete row between complete ones is skipped.
        Line incomplete = Lab(QStringLiteral("ESR"));
        // Without its amount the ESR row is incomplete. It stands between complete rows, so a save
        // that stopped at the first incomplete row would lose CXR and PELV.
        incomplete.amount.clear();
        Fill(*w, {Lab(QStringLiteral("CBC"), QStringLiteral("fasting")), incomplete,
                  Lab(QStringLiteral("CXR"), QString(), QStringLiteral("XR")),
                  Lab(QStringLiteral("PELV"), QStringLiteral("left side"), QStringLiteral("US"))});
        MessageRecorder rec;
        // Cut to the second because the stored times are read back to the second. A start of
        // 10:00:00.7 would otherwise count as later than a line saved in that same second and read
        // back as 10:00:00.
        const QDateTime before = admin().Open(QStringLiteral("SELECT date_trunc('second', station.getdate())")).Fields(0).value().toDateTime();
        SaveValidated();
        QCOMPARE(rec.count(), 0);
        // The integer casts remove decimals, so 350 compares as "350". The '<null>' marker tells a
        // null from an empty text: a missing remark is stored as empty text, a missing doctor as
        // null.
        const QList<QStringList> lines =
            Stored(QStringLiteral("refnum, itemid, deptcode, hospnum, patientname, quantity::int, amount::int, userid, "
                                  "kind, specimenid, coalesce(remarks, '<null>'), "
                                  "coalesce(requestdoccode, '<null>'), recordstatus, "
                                  "to_char(transdate, 'YYYY-MM-DD HH24:MI:SS')"));
        QCOMPARE(lines.size(), 3);
        const QStringList items{"CBC", "CXR", "PELV"}, depts{"LB", "XR", "US"},
            remarks{"fasting", "", "left side"};
        for (int i = 0; i < 3; ++i) {
            // The first 13 columns have known values. The fourteenth is the save time, compared
            // between the lines below.
            QCOMPARE(lines[i].mid(0, 13),
                     (QStringList{number, items[i], depts[i], "OH1", "DELA CRUZ, BABY GIRL", "1", "350", "N01",
                                  "CLINICAL", "SP1", remarks[i], "<null>", ""}));
            // The server's time of the save, to the second, the same for every line.
            QCOMPARE(lines[i][13], lines[0][13]);
        }
        QVERIFY(QDateTime::fromString(lines[0][13], QStringLiteral("yyyy-MM-dd HH:mm:ss")) >= before);
        // Three lines use up one number: the counter moves from 125 to 126, not to 128.
        QCOMPARE(AssessNum(), qint64(126));
        // The print lines follow the saved lines, so the skipped ESR is absent from them too.
        QCOMPARE(PrintLines(core::Db()), items);
        // The joined remark has a part for each saved line, even when its remark is empty. That is
        // why XR appears as "FOR XR: " with nothing behind it.
        QCOMPARE(core::AssessmentRemarks, QStringLiteral("FOR LB: fasting, FOR XR: , FOR US: left side"));
        // The window's load: one empty row numbered 1, no number held.
        QCOMPARE(Grid(*w)->Rows(), 2);
        QCOMPARE(Row(*w, 1).mid(0, 7), (QStringList{"1", "", "", "", "", "", ""}));
        QVERIFY(!core::IsChargeSlipAllocated);
    }

    // Checks that texts reach the table unchanged and that the doctor globals stay out of a save
    // that did not ask for a doctor.
    void valuesGoWhole()
    {
        // An earlier dialog's doctor never reaches a save that asks for none.
        core::RequestingDoctorCode = QStringLiteral("D75");
        core::RequestingDoctorName = QStringLiteral("VILLANUEVA, ROSA");
        // An apostrophe would end a quoted text early if the remark were pasted into the SQL
        // statement.
        const QString apostrophe = QStringLiteral("patient's own specimen");
        // 99 letters and a closing mark make 100 characters. The mark stands last, so losing even
        // one character at the end would show.
        const QString hundred = QString(99, QLatin1Char('x')) + QLatin1Char('!');
        Fill(*w, {Lab(QStringLiteral("CBC"), apostrophe), Lab(QStringLiteral("HGB"), hundred)});
        SaveValidated();
        const QList<QStringList> lines =
            Stored(QStringLiteral("remarks, coalesce(requestdoccode, ''), coalesce(requestdocname, '')"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], (QStringList{apostrophe, "", ""}));
        QCOMPARE(lines[1], (QStringList{hundred, "", ""}));
    }

    void oxygenReadingsByTheFlag_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("records");
        QTest::newRow("read") << "1" << 1;
        QTest::newRow("declined") << "0" << 0;
    }

    // The charge line is stored in both cases; the flag decides about the oxygen record alone.
    void oxygenReadingsByTheFlag()
    {
        QFETCH(QString, flag);
        QFETCH(int, records);
        // The members are given in the order of Line: quantity 5 at price 100 makes amount 500,
        // then the flag, the first and last reading, and the tank. Specimen and remarks are empty.
        Line ox{QStringLiteral("OX"), QStringLiteral("OXP"), QStringLiteral("OXYGEN PSI"), QStringLiteral("5"),
                QStringLiteral("100"), QStringLiteral("500"), flag, QStringLiteral("2000"), QStringLiteral("1500"),
                QStringLiteral("7"), {}, {}};
        Fill(*w, {ox});
        SaveValidated();
        QCOMPARE(Stored(QStringLiteral("itemid")).size(), 1);
        QCOMPARE(OxygenRecords(), records);
        if (records) {
            const core::Recordset rs = admin().Open(
                QStringLiteral("SELECT refnum, itemid, initialr::int, lastr::int, quantity::int, amount::int, tanknum, "
                               "userid, stationid FROM inventory.tbcsroxygen WHERE idnum = ?"),
                {kId});
            QStringList got;
            for (int i = 0; i < rs.fieldCount(); ++i)
                got << rs.Fields(i).text();
            // The record carries the number of the charge line it belongs to, the validated user
            // and the station, so the two tables can be matched.
            QCOMPARE(got, (QStringList{"NU125", "OXP", "2000", "1500", "5", "500", "7", "N01", "DRA"}));
        }
    }

    // The oxygen line comes first and THIRD last, so the fault strikes when earlier lines have
    // already been written. The checks then show that the rollback takes back both tables and the
    // print lines.
    void faultHalfWayLeavesNothing()
    {
        // The third line's insert fails inside the database.
        admin().Execute(QStringLiteral(
            "CREATE FUNCTION public.test_refuse_third() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
            "IF NEW.itemid = 'THIRD' THEN RAISE EXCEPTION 'Injected fault at the third line.'; END IF; "
            "RETURN NEW; END $f$"));
        // BEFORE INSERT makes the fault come from the database itself, during the save's own
        // statement, rather than from a check in the window.
        admin().Execute(QStringLiteral("CREATE TRIGGER test_refuse_third BEFORE INSERT ON billing.tbcashassessment "
                                       "FOR EACH ROW EXECUTE FUNCTION public.test_refuse_third()"));
        Line ox{QStringLiteral("OX"), QStringLiteral("OXP"), QStringLiteral("OXYGEN PSI"), QStringLiteral("5"),
                QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1"), QStringLiteral("2000"),
                QStringLiteral("1500"), QStringLiteral("7"), {}, {}};
        Fill(*w, {ox, Lab(QStringLiteral("CBC")), Lab(QStringLiteral("THIRD"))});
        QList<QStringList> rows;
        // The rows are copied before the save, to prove afterwards that the grid still holds what
        // was typed.
        for (int r = 1; r <= 3; ++r)
            rows << Row(*w, r);
        MessageRecorder rec;
        SaveValidated();
        // Trigger and function are dropped before the first check. A failing QCOMPARE returns from
        // the test at once and would leave them in place for the tests that follow.
        admin().Execute(QStringLiteral("DROP TRIGGER test_refuse_third ON billing.tbcashassessment"));
        admin().Execute(QStringLiteral("DROP FUNCTION public.test_refuse_third()"));
        QCOMPARE(rec.count(), 1);
        QVERIFY2(rec.last().text.contains(QStringLiteral("Injected fault at the third line.")),
                 qPrintable(rec.last().text));
        QVERIFY(Stored(QStringLiteral("id")).isEmpty());
        QCOMPARE(OxygenRecords(), 0);
        QVERIFY(PrintLines(core::Db()).isEmpty());
        // The number stays consumed.
        QCOMPARE(AssessNum(), qint64(126));
        // The failed save also gives up its hold on the number, so a new attempt takes a fresh one
        // instead of reusing 125.
        QVERIFY(!core::IsChargeSlipAllocated);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Row(*w, r), rows[r - 1]);
    }

    // Two stations prepare slips at the same time. Each has to read back its own print lines, or
    // one would print the other's charges.
    void printLinesArePerConnection()
    {
        // Another workstation's assessment, its print lines left for its slip.
        auto other = testing::TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                      QStringLiteral("second-station"));
        // Gives this connection a station name of its own. The last argument, false, makes the
        // setting last for the session and not just for the current transaction.
        other->Execute(QStringLiteral("SELECT set_config('application_name', 'SECOND-STATION', false)"));
        // Taking the number here moves the shared counter from 125 to 126, so the window's save
        // below has to get NU126.
        const QString theirs = core::SlipNumberService(*other).take(
            core::SlipNumberService::AssessmentSeries(kId, false));
        other->ExecProc(QStringLiteral("STATION..sp_NUR_AssessmentEntry"),
                        {QStringLiteral("OH1"), kId, QStringLiteral("DELA CRUZ, BABY GIRL"),
                         QStringLiteral("12/18/2026 08:00:00 AM"), QStringLiteral("HGB"), QStringLiteral("1"), theirs,
                         QStringLiteral("150"), QStringLiteral("N01"), QStringLiteral("LB"), QString(), QString(),
                         QString(), QString()});
        // Prepares this connection's print lines. The window's save follows before they are read,
        // which is what would overwrite them if they were shared.
        other->ExecProc(QStringLiteral("STATION..sp_NUR_PrintAssessment"), {theirs});
        Fill(*w, {Lab(QStringLiteral("CBC"))});
        SaveValidated();
        const QList<QStringList> lines = Stored(QStringLiteral("refnum"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(theirs, QStringLiteral("NU125"));
        // Lines come in entry order, so the second is the one the window saved.
        QCOMPARE(lines[1].first(), QStringLiteral("NU126"));
        QCOMPARE(PrintLines(core::Db()), QStringList{"CBC"});
        QCOMPARE(PrintLines(*other), QStringList{"HGB"});
    }

    void slipShownAfterTheCommit()
    {
        // init opened the window with slips switched off, so after the setting changes the form is
        // loaded again.
        SetSite(true);
        w->Form_Load();
        // The viewer's report takes its patient details from program globals; the company set here
        // is looked for in the page text below.
        core::ChartMembership = QStringLiteral("MEMBER");
        core::ChartAdmissionType = QStringLiteral("ADMITTED");
        core::CurrentCompany = QStringLiteral("ACME CORPORATION");
        Fill(*w, {Lab(QStringLiteral("CBC"), QStringLiteral("fasting")),
                  Lab(QStringLiteral("CXR"), QString(), QStringLiteral("XR"))});
        QString caption, text;
        QStringList values;
        // The viewer opens inside the Save click. Its contents are copied out before it is closed,
        // because the checks run after the click has returned.
        testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
            caption = v->windowTitle();
            std::shared_ptr<reports::Report> shown = v->CRViewer1->reportSource();
            values = reporttest::valueTexts(*shown);
            text = reporttest::pageText(*shown);
            v->close();
        }, 10000);
        MessageRecorder rec;
        SaveValidated();
        QCOMPARE(rec.count(), 0);
        QCOMPARE(caption, QStringLiteral("Print Assessment Slip"));
        // The values are checked by position: 0 is the number, 8 the time, 15 the copy mark and 16
        // the joined remarks. A value added or removed before them would shift these places, so
        // the count is checked first.
        QCOMPARE(values.size(), 17);
        QCOMPARE(values[0], QStringLiteral("NU125"));
        QCOMPARE(values[15], QStringLiteral("ORIGINAL COPY"));
        QCOMPARE(values[16], QStringLiteral("FOR LB: fasting, FOR XR: "));
        // The time comes from the save and cannot be known beforehand, so its form is checked:
        // two-digit month and day, four-digit year and a 12-hour clock.
        static const QRegularExpression slipTime(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"));
        QVERIFY(slipTime.match(values[8]).hasMatch());
        // These are searched for in the text read back from the page, which shows that the values
        // were really printed. 700.00 is the total of the two lines at 350.
        for (const QString &expected :
             {QStringLiteral("NU125"), QStringLiteral("ORIGINAL COPY"), QStringLiteral("(N01) REYES, ANA CRUZ"),
              QStringLiteral("DELA CRUZ, BABY GIRL"), QStringLiteral("ACME CORPORATION"),
              QStringLiteral("FOR LB: fasting, FOR XR:"), QStringLiteral("700.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
        // A line of the slip for each saved line: department, item and amount.
        static const QRegularExpression lbLine(QStringLiteral("^\\s*LB\\s+CBC\\s.*350\\.00\\s*$"));
        // The anchors tie department, item and amount to one printed line. They work because the
        // page is split into lines first; without the multiline option they would match the ends
        // of the whole page.
        static const QRegularExpression xrLine(QStringLiteral("^\\s*XR\\s+CXR\\s.*350\\.00\\s*$"));
        const QStringList pageLines = text.split(QLatin1Char('\n'));
        for (const QRegularExpression *line : {&lbLine, &xrLine})
            QVERIFY2(std::any_of(pageLines.begin(), pageLines.end(),
                                 [line](const QString &l) { return line->match(l).hasMatch(); }),
                     qPrintable(line->pattern() + QStringLiteral(" missing from:\n") + text));
    }

    // The slip is made after the commit, so a fault in printing must be reported without undoing
    // the charges.
    void slipFailureStillSaves()
    {
        SetSite(true);
        w->Form_Load();
        Fill(*w, {Lab(QStringLiteral("CBC"))});
        // The slip's print lines cannot be read: the template's query fails.
        testing::ReplacedFunction broken(
            QStringLiteral("station.nurse_assessprint_lines()"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.nurse_assessprint_lines() RETURNS TABLE (deptcode text, "
                           "itemid text, description text, quantity numeric, amount numeric, remarks text) "
                           "LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION 'No print lines today.'; END $f$"));
        MessageRecorder rec;
        // The viewer's load fails before it is shown: no viewer to answer.
        SaveValidated();
        // The line is stored although the slip failed, and the one message says so, so that the
        // user does not enter the charges a second time.
        QCOMPARE(Stored(QStringLiteral("itemid")).size(), 1);
        QCOMPARE(rec.count(), 1);
        QVERIFY2(rec.last().text.startsWith(
                     QStringLiteral("The assessment was saved, but its slip could not be printed: ")),
                 qPrintable(rec.last().text));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // The grid is emptied as after any completed save. Charges left in it could be saved
        // twice.
        QCOMPARE(Grid(*w)->TextMatrix(1, 2), QString());
    }

    // ---- what the chart sees ----

    void savedLineIsUnpaidUntilRevoked()
    {
        Fill(*w, {Lab(QStringLiteral("CBC"))});
        SaveValidated();
        QVERIFY(modGlobals::HasUnpaidAssessments(kId, QStringLiteral("NU")));
        // The line's id is the key the revocation asks for. value(0) yields an empty text, not a
        // fault, if nothing was stored.
        const QString key = FirstStored(QStringLiteral("id")).value(0);
        // Queries again at each call, so every check sees the state left by the step before it.
        auto status = [&] {
            return admin()
                .Open(QStringLiteral("SELECT \"Status\" FROM station.sp_nurse_clinical_assessmentstatus(?, 'NU')"),
                      {kId})
                .Fields(0)
                .text();
        };
        QCOMPARE(status(), QStringLiteral("PENDING"));
        // Revokes over a separate nurse login, so the procedure runs with the nurse's database
        // rights and not with the administrator's.
        auto nurse = testing::TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                      QStringLiteral("revoking-station"));
        nurse->ExecProc(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                        {kId, key, QStringLiteral("N01"), QStringLiteral("wrong patient's exam")});
        QCOMPARE(status(), QStringLiteral("REVOKED"));
        QVERIFY(!modGlobals::HasUnpaidAssessments(kId, QStringLiteral("NU")));
        QCOMPARE(FirstStored(QStringLiteral("revokedby, revokereason")),
                 (QStringList{"N01", "wrong patient's exam"}));
        // Revoked or processed, a line is never revoked again.
        admin().Execute(QStringLiteral("UPDATE billing.tbcashassessment SET recordstatus = '' WHERE id = ?::bigint"),
                        {key});
        // The record status was just emptied, so the line no longer counts as revoked. The receipt
        // number now makes it processed, and the refusal below can be put down to that alone.
        admin().Execute(QStringLiteral("UPDATE billing.tbcashassessment SET ornumber = 'OR-9' WHERE id = ?::bigint"),
                        {key});
        QCOMPARE(status(), QStringLiteral("Given"));
        // The procedure reports its refusal as a database error. The flag tells that from a call
        // that returned normally.
        bool refused = false;
        try {
            nurse->ExecProc(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                            {kId, key, QStringLiteral("N01"), QStringLiteral("late")});
        } catch (const core::DbError &) {
            refused = true;
        }
        QVERIFY(refused);
        // The refused call left the status as it was.
        QCOMPARE(status(), QStringLiteral("Given"));
    }


    // ---- the list, reprint and revocation ----

    void emptyListSaysSo()
    {
        // Nothing is clicked: the window's own load has to show this state. Options 0 and 1 are
        // Reprint and Revoke, which have no line to act on.
        QVERIFY(w->Frame->txtMessage->isVisible());
        QCOMPARE(w->Frame->txtMessage->text(), QStringLiteral("No Assessment Entered"));
        QVERIFY(!w->Frame->mshflexList->isEnabled());
        QVERIFY(!w->Frame->cmdOption[0]->isEnabled());
        QVERIFY(!w->Frame->cmdOption[1]->isEnabled());
    }

    void listShowsEachLinesStatus()
    {
        // One line for each status: neither receipt nor record status gives PENDING, a receipt
        // gives Given, and record status C gives REVOKED.
        AddLines({{"NU10", "LB", "CBC", "fasting", "", ""},
                  {"NU11", "XR", "CXR", "", "OR-1", ""},
                  {"NU12", "US", "PELV", "", "", "C"}});
        // The window was opened before these lines existed, so the list is loaded again.
        testing::click(w->Frame->Command1[3]);
        const ui::FlexGrid *list = w->Frame->mshflexList;
        QVERIFY(!w->Frame->txtMessage->isVisible());
        QVERIFY(list->isEnabled());
        // Three lines and the heading row.
        QCOMPARE(list->Rows(), 4);
        QCOMPARE(list->Cols(), 13);
        QStringList statuses, numbers;
        for (int r = 1; r <= 3; ++r) {
            statuses << list->TextMatrix(r, 11);
            numbers << list->TextMatrix(r, 6);
        }
        QCOMPARE(statuses, (QStringList{"PENDING", "Given", "REVOKED"}));
        QCOMPARE(numbers, (QStringList{"NU10", "NU11", "NU12"}));
        // The stored 14:05:09 appears on a 12-hour clock as 02:05:09 PM.
        QCOMPARE(list->TextMatrix(1, 9), QStringLiteral("12/16/2026 02:05:09 PM"));
        QCOMPARE(list->TextMatrix(1, 12), QStringLiteral("fasting"));
    }

    void refusalsByStatus_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("recordStatus");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("message");
        // The option is the button's index: 1 revokes, 0 reprints. Reprinting a processed line is
        // missing here because it is allowed; reprintJoinsTheAssessmentsRemarks covers it.
        QTest::newRow("given, revoke") << "OR-1" << "" << 1
                                       << "Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.";
        QTest::newRow("revoked, revoke") << "" << "C" << 1
                                         << "Can't revoke this assessment! It is already been REVOKED.";
        QTest::newRow("revoked, reprint") << "" << "C" << 0
                                          << "Can't reprint this asssessment! It is already been REVOKED.";
    }

    void refusalsByStatus()
    {
        QFETCH(QString, receipt);
        QFETCH(QString, recordStatus);
        QFETCH(int, option);
        QFETCH(QString, message);
        // Slips are switched on, so the refused reprint is put down to the line's status and not
        // to the site's setting.
        SetSite(true);
        AddLines({{"NU10", "LB", "CBC", "", receipt, recordStatus}});
        testing::click(w->Frame->Command1[3]);
        ClickListRow(1);
        MessageRecorder rec;
        testing::click(w->Frame->cmdOption[option]);
        // Exactly one message: the refusal comes before the question and the validation, for which
        // no answer is arranged.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(FirstStored(QStringLiteral("coalesce(ornumber, ''), recordstatus")),
                 (QStringList{receipt, recordStatus}));
    }

    void reprintJoinsTheAssessmentsRemarks_data()
    {
        QTest::addColumn<QString>("perColumn");
        QTest::addColumn<QString>("remark");
        // Without the parameter the remarks are joined from the assessment's stored lines; with
        // "1" the slip's remark value stays empty.
        QTest::newRow("joined") << QString() << "FOR LB: fasting, FOR XR: , FOR US: left side";
        QTest::newRow("per column") << "1" << "";
    }

    void reprintJoinsTheAssessmentsRemarks()
    {
        QFETCH(QString, perColumn);
        QFETCH(QString, remark);
        SetParameter(QStringLiteral("DRAVAssessmentRemarksPerColumn"), perColumn);
        SetSite(true);
        // A processed assessment may be reprinted; another assessment's line stays off.
        AddLines({{"NU20", "LB", "CBC", "fasting", "OR-7", ""},
                  {"NU21", "LB", "HGB", "other", "", ""},
                  {"NU20", "XR", "CXR", "", "OR-7", ""},
                  {"NU20", "US", "PELV", "left side", "OR-7", ""}});
        // Row 3 is the XR line, neither the first nor the last of NU20. The slip still has to hold
        // the three lines of that number, whichever of them is clicked.
        const Reprinted r = ReprintRow(3);
        QCOMPARE(r.messages, QStringList());
        QCOMPARE(r.caption, QStringLiteral("Reprint Assessment Slip"));
        QCOMPARE(r.values.size(), 17);
        QCOMPARE(r.values[0], QStringLiteral("NU20"));
        // A reprint shows the time the assessment was stored, not the time of the reprint.
        QCOMPARE(r.values[8], QStringLiteral("12/16/2026 02:05:09 PM"));
        QCOMPARE(r.values[15], QStringLiteral("REPRINTED COPY"));
        QCOMPARE(r.values[16], remark);
        QVERIFY2(r.text.contains(QStringLiteral("REPRINTED COPY")), qPrintable(r.text));
        for (const QString &item : {QStringLiteral("EXAM CBC"), QStringLiteral("EXAM CXR"), QStringLiteral("EXAM PELV")})
            QVERIFY2(r.text.contains(item), qPrintable(item + QStringLiteral(" missing from:\n") + r.text));
        // NU21 belongs to the same admission and lies between the lines of NU20, so choosing lines
        // by admission or by neighbouring rows would let HGB in.
        QVERIFY(!r.text.contains(QStringLiteral("EXAM HGB")));
        // init does not reset this parameter, so it is emptied here for the tests that follow.
        SetParameter(QStringLiteral("DRAVAssessmentRemarksPerColumn"), QString());
    }

    void revocationNeedsTheValidatedUsersRight()
    {
        AddLines({{"NU30", "LB", "CBC", "", "", ""}});
        // Kept to show at the end that the revocation changed this same line and did not replace
        // it with a new one.
        const QString key = FirstStored(QStringLiteral("id")).value(0);
        // The signed-on nurse holds the right, the validated clerk does not.
        SetRights(QStringLiteral("|22"), QStringLiteral("|1"));
        testing::click(w->Frame->Command1[3]);
        ClickListRow(1);
        MessageRecorder rec;
        rec.answer(core::vbYes);
        testing::validateWithReason(QStringLiteral("C01"), QStringLiteral("ben456"), QStringLiteral("ordered twice"));
        testing::click(w->Frame->cmdOption[1]);
        // The order of the messages shows the order of the steps: the question first, then the
        // validation, then the check of the validated user's right.
        QCOMPARE(rec.texts(), (QStringList{"Are you sure you want to revoke EXAM CBC?",
                                           "Sorry, you don't have access right to revoke Assessment(s)."}));
        QCOMPARE(FirstStored(QStringLiteral("recordstatus")).value(0), QString());

        // Now the clerk holds the right too. The row stays selected after the refusal, so the
        // button is pressed again without reloading the list.
        SetRights(QStringLiteral("|22"), QStringLiteral("|22"));
        rec.clear();
        rec.answer(core::vbYes);
        testing::validateWithReason(QStringLiteral("C01"), QStringLiteral("ben456"), QStringLiteral("ordered twice"));
        testing::click(w->Frame->cmdOption[1]);
        QCOMPARE(rec.texts(), QStringList{"Are you sure you want to revoke EXAM CBC?"});
        // The line records C01, who was validated, and not the nurse who is signed on.
        QCOMPARE(FirstStored(QStringLiteral("id::text, recordstatus, revokedby, revokereason")),
                 (QStringList{key, "C", "C01", "ordered twice"}));
        // The list shows the new status without a click on the list button, and Revoke is switched
        // off for the line.
        QCOMPARE(w->Frame->mshflexList->TextMatrix(1, 11), QStringLiteral("REVOKED"));
        QVERIFY(!w->Frame->cmdOption[1]->isEnabled());
    }

    // The list still shows PENDING, so the window lets the revocation begin. The refusal has to
    // come from the database, which sees the line as it is now.
    void lineProcessedMeanwhileIsNotRevoked()
    {
        AddLines({{"NU40", "LB", "CBC", "", "", ""}});
        SetRights(QStringLiteral("|22"), QStringLiteral("|22"));
        testing::click(w->Frame->Command1[3]);
        ClickListRow(1);
        // The cashier takes the line after the list was read.
        admin().Execute(QStringLiteral("UPDATE billing.tbcashassessment SET ornumber = 'OR-8' WHERE idnum = ?"), {kId});
        MessageRecorder rec;
        rec.answer(core::vbYes);
        testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("late"));
        testing::click(w->Frame->cmdOption[1]);
        // The question first, then the database's refusal.
        QCOMPARE(rec.count(), 2);
        QVERIFY2(rec.last().text.contains(QStringLiteral("already processed by the cashier")),
                 qPrintable(rec.last().text));
        QCOMPARE(FirstStored(QStringLiteral("recordstatus, coalesce(revokedby, '')")), (QStringList{"", ""}));
    }

    // ---- Ignore and Delete ----

    void ignoreLeavesOneEmptyRow()
    {
        // Five rows, so that an Ignore which cleared just the current row or the first one would
        // be noticed.
        Fill(*w, {Lab(QStringLiteral("CBC")), Lab(QStringLiteral("HGB")), Lab(QStringLiteral("ESR")),
                  Lab(QStringLiteral("FBS")), Lab(QStringLiteral("UA"))});
        MessageRecorder rec;
        testing::click(w->Frame->Command1[1]);
        // Ignore asks no question before it discards the entries.
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Grid(*w)->Rows(), 2);
        // Columns 0 to 16 are compared: the row number and sixteen empty cells.
        QCOMPARE(Row(*w, 1).mid(0, 17), QStringList{"1"} + QStringList(16, QString()));
        QCOMPARE(w->Editor()->RowCounter(), qint16(1));
    }

    void deleteRenumbersOrBlanks()
    {
        // Four lines and the empty row the editor adds after a complete one.
        Fill(*w, {Lab(QStringLiteral("CBC")), Lab(QStringLiteral("HGB")), Lab(QStringLiteral("ESR")),
                  Lab(QStringLiteral("FBS")), Line{}});
        // Filling the cells did not move the editor's counter, so it is set to the empty fifth
        // row, where entry would have left it.
        w->Editor()->setRowCounter(5);
        // Delete works on the grid's current row, here HGB.
        Grid(*w)->setRow(2);
        MessageRecorder rec;
        rec.answer(core::vbYes);
        testing::click(w->Frame->Command1[4]);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete EXAM HGB?"});
        // Six rows with the heading become five: the heading, the three lines left and the empty
        // row.
        QCOMPARE(Grid(*w)->Rows(), 5);
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(Grid(*w)->TextMatrix(r, 0), QString::number(r));
        // ESR has moved up from row 3 to row 2, while the loop above shows that column 0 was
        // numbered anew from 1 to 4.
        QCOMPARE(Grid(*w)->TextMatrix(2, 2), QStringLiteral("ESR"));
        // The counter moves down with the rows, from 5 to 4. Left at 5 it would point past the
        // last row.
        QCOMPARE(w->Editor()->RowCounter(), qint16(4));

        // The only row (its quantity not typed yet) is emptied and keeps its number.
        w->Form_Load();
        // With its description present the row counts as an entry and can be deleted, although
        // without a quantity it could not be saved.
        Line typing = Lab(QStringLiteral("CBC"));
        typing.qty.clear();
        Fill(*w, {typing});
        rec.clear();
        rec.answer(core::vbYes);
        testing::click(w->Frame->Command1[4]);
        QCOMPARE(Grid(*w)->Rows(), 2);
        QCOMPARE(Row(*w, 1).mid(0, 18), QStringList{"1"} + QStringList(17, QString()));

        // An empty row is not deleted.
        rec.clear();
        // No answer is set, because an empty row brings a notice and not a question.
        testing::click(w->Frame->Command1[4]);
        QCOMPARE(rec.texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
    }
};

namespace clinicaltest {

// Lets a runner elsewhere start these tests without knowing the class. The result is that of
// qExec: 0 when the tests passed, otherwise the number that failed.
int RunClinicalSaveTests(int argc, char **argv)
{
    tst_ClinicalSave tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace clinicaltest

#include "assessmentclinical_save.moc"
