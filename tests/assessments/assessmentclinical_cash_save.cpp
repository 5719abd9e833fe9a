// The cash assessment's Save in every numbering variant, the values the
// entry procedure is sent by its parameter count, a fault half way, the slip
// in the ordinary viewer read back from PDF, the list with its statuses,
// reprint and revocation, an admission number with an apostrophe, and what
// the discharge order's unpaid-assessment gate sees of a saved line.

#include "ClinicalTesting.h"
#include "assessments/Registrations.h"
#include "assessments/frmCashAssessment.h"
#include "chart/ChartTestTools.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/WindowOpeners.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/ReportReadBack.h"
#include "reports/frmReportViewer.h"
#include "requests/frmRequestingDoctor.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using charttest::admin;
using namespace clinicaltest;
using testing::MessageRecorder;
using testing::SetParameter;

namespace {

// Compared letter for letter with the recorded message, including the line feed before the
// carriage return, so a change of the window's wording has to be repeated here.
const QString kQuestion = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                         "Department Code and the Item Code of the Procedure/Item.\n\r"
                                         "Do you want to proceed in saving these charge(s)?");
// PostgreSQL tells overloaded functions apart by their argument types, so renaming one needs the
// full list. It has fourteen text parameters, and EntryCopy's destructor spells out the same
// fourteen.
const QString kEntrySignature =
    QStringLiteral("station.sp_nur_assessmententry(text,text,text,text,text,text,text,text,text,text,text,text,text,text)");

// The members stand in the order of grid columns 1 to 6, and Fill() adds the line number as column
// 0.
struct Line {
    QString dept, item, description, qty, price, amount;
};

// With the quantity fixed at 1 the amount equals the price, so one argument sets both. A price of
// 0 gives a line the save treats as incomplete.
Line Heel(const QString &item = QStringLiteral("C-HEEL"), const QString &price = QStringLiteral("60"))
{
    return Line{QStringLiteral("LB"), item, QStringLiteral("SERVICE ") + item, QStringLiteral("1"), price, price};
}

// Amounts are shown throughout these tests; what varies is the printing of the slip. Tests that
// expect a viewer pass true. A window that is already open may have to load again to see the
// change, as slipInTheOrdinaryViewer() does.
void SetSite(bool printSlip)
{
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, isprintchargeslip) "
                                   "VALUES ('TEST HOSPITAL', true, ?)"),
                    {printSlip});
    modSettings::LoadSettings();
}

// The arguments are the next numbers to be handed out, in the order Counters() reads them back.
// The table of issued numbers is emptied as well, so no test starts with the traces of another
// one's numbering.
void SetCounters(qint64 assessNum, qint64 inPatient, qint64 outPatient)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, assessnum, ichargeslip, ochargeslip) "
                                   "VALUES (1, ?, ?, ?)"),
                    {assessNum, inPatient, outPatient});
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurchargeslipissued"));
}

QStringList Counters()
{
    const core::Recordset rs =
        admin().Open(QStringLiteral("SELECT assessnum::text, ichargeslip::text, ochargeslip::text FROM station.tbnurchargeslip"));
    return {rs.Fields(0).text(), rs.Fields(1).text(), rs.Fields(2).text()};
}

QList<QStringList> Stored(const QString &idNum, const QString &columns)
{
    return StoredLines(idNum, columns);
}

// Age and sex are given here because the slip prints them joined, as "2 D / M". PH is not among
// the departments, as the lines in these tests use LB.
core::ChartHandOff HandOff(const QString &id)
{
    core::ChartHandOff h;
    h.caption = QStringLiteral("Cash Assessment Entry");
    h.deptCode = QStringLiteral("DRA");
    h.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}, {QStringLiteral("OX"), QStringLiteral("OXYGEN")}};
    h.roomClassID = QStringLiteral("B");
    h.header[QStringLiteral("txtId")] = id;
    h.header[QStringLiteral("txtPno")] = QStringLiteral("HC1");
    h.header[QStringLiteral("txtPatient")] = QStringLiteral("REYES, BABY BOY");
    h.header[QStringLiteral("txtRoom")] = QStringLiteral("C-RB");
    h.header[QStringLiteral("txtAge")] = QStringLiteral("2 D");
    h.header[QStringLiteral("txtSex")] = QStringLiteral("M");
    return h;
}

QList<frmReportViewer *> Viewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::allWidgets()) {
        // Visibility is checked because a closed viewer can stay among the application's widgets
        // until it is really deleted; counting it would spoil the checks for exactly one viewer.
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    }
    return out;
}

// A viewer shown inside an MDI area is closed through its frame, as closing the inner widget alone
// would leave the frame behind. Deferred deletions otherwise wait for the event loop, so they are
// carried out here at once and the next test starts without old viewers.
void CloseViewers()
{
    for (frmReportViewer *v : Viewers()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            sub->close();
        else
            v->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The entry procedure replaced by a copy with `params` parameters that
// passes what it was sent on, "<not sent>" for a value left out.
class EntryCopy {
public:
    // The real procedure steps aside under another name and a wrapper with the chosen parameter
    // count takes its place, so a test can see how many values the save sends. The lines are still
    // stored by the real one. Build it before the save and keep it in scope until the stored rows
    // have been judged by what the wrapper passed on.
    explicit EntryCopy(int params)
    {
        admin().Execute(QStringLiteral("ALTER FUNCTION ") + kEntrySignature +
                        QStringLiteral(" RENAME TO sp_nur_assessmententry_real"));
        QString list, call;
        for (int i = 1; i <= params; ++i) {
            // The default starts at the eleventh parameter, so ten values are the least a caller
            // must send. PostgreSQL wants a default on each parameter after the first that has
            // one, which the condition i > 10 ensures.
            list += QStringLiteral("%1p%2 text%3").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i)
                        .arg(i > 10 ? QStringLiteral(" DEFAULT '<not sent>'") : QString());
            call += QStringLiteral("%1p%2").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
        }
        // At most twelve values are passed on. For 14 parameters the call is cut after p12, and
        // the real procedure uses its own defaults for the last two; for 11 parameters the whole
        // call from p1 to p11 remains.
        const int passed = qMin(params, 12);
        call = call.section(QStringLiteral(", "), 0, passed - 1);
        admin().Execute(QStringLiteral("CREATE FUNCTION station.sp_nur_assessmententry(%1) RETURNS void LANGUAGE sql "
                                       "AS $f$ SELECT station.sp_nur_assessmententry_real(%2) $f$")
                            .arg(list, call));
        m_signature = QStringLiteral("station.sp_nur_assessmententry(%1)")
                          .arg(QStringList(params, QStringLiteral("text")).join(QLatin1Char(',')));
    }
    // The copy must be dropped first: with 14 parameters it has the very name and types the real
    // procedure gets back, and the rename would fail. As a destructor this also runs when a failed
    // check leaves the test early.
    ~EntryCopy()
    {
        admin().Execute(QStringLiteral("DROP FUNCTION ") + m_signature);
        admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_nur_assessmententry_real(text,text,text,text,text,"
                                       "text,text,text,text,text,text,text,text,text) RENAME TO sp_nur_assessmententry"));
    }
    // A second object would drop the copy and rename the procedure a second time, so copying is
    // ruled out.
    EntryCopy(const EntryCopy &) = delete;
    EntryCopy &operator=(const EntryCopy &) = delete;

private:
    // Kept because the drop needs the copy's own parameter count, which differs from that of the
    // real procedure.
    QString m_signature;
};

} // namespace

// init() resets the settings, counters and stored lines and opens the window for C-1. A test then
// puts lines into the grid with Fill(), or into the table with AddLine(), presses the window's
// buttons and compares the messages, the stored rows, the counters and the slip viewers. Tests for
// another admission delete w and call Open() again. The class owns the window through w, which
// cleanup() deletes.
class tst_CashSave : public QObject {
    Q_OBJECT
    frmCashAssessment *w = nullptr;
    // The admission opened last. AddLine() and most reads of stored rows use it, so it follows
    // each call of Open().
    QString m_id = QStringLiteral("C-1");

    void Open(const QString &id)
    {
        m_id = id;
        QVERIFY(core::OpenHandOffWindow(QStringLiteral("frmCashAssessment"), HandOff(id)));
        // Cleared first so that a failed search cannot leave w pointing at a window the test has
        // deleted.
        w = nullptr;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *c = qobject_cast<frmCashAssessment *>(widget))
                w = c;
        }
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QTest::qWait(1);
    }

    // The cells are written directly, without the Enter steps, so no master is consulted and
    // made-up items such as C-THIRD will do. The grid gets the header and exactly one row for each
    // line, with no blank row at the end as there is after typing.
    void Fill(const QList<Line> &lines)
    {
        ui::FlexGrid *g = Grid(*w);
        g->setRows(int(lines.size()) + 1);
        for (int i = 0; i < lines.size(); ++i) {
            const Line &l = lines.at(i);
            const QStringList cells{QString::number(i + 1), l.dept, l.item, l.description, l.qty, l.price, l.amount};
            for (int c = 0; c < cells.size(); ++c)
                g->setTextMatrix(i + 1, c, cells.at(c));
        }
    }

    // Save with the question answered Yes and the validation passed.
    void SaveValidated(MessageRecorder &rec)
    {
        // The answer and the validation are prepared before the click, because the click returns
        // only after the question and the validation dialog are done with.
        rec.answer(core::vbYes);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Frame->Command1[0]);
    }

    // The member hides the free function of the same name, so the qualified call is needed;
    // without it the function would look for itself and not compile with two arguments.
    void ClickListRow(int row) { clinicaltest::ClickListRow(*w, row); }

    // Puts a line into the table without the save, for tests that need a fixed number, receipt or
    // status. An empty receipt is stored as NULL. The transaction time is fixed at 14:05:09 so
    // that the reprint's date can be compared in full.
    void AddLine(const QString &number, const QString &item, const QString &receipt, const QString &status)
    {
        admin().Execute(QStringLiteral("INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount, "
                                       "transdate, hospnum, quantity, deptcode, description, userid, kind, ornumber, "
                                       "recordstatus) VALUES (?, ?, 'NU', ?, 60, '2026-12-16 14:05:09', 'HC1', 1, 'LB', "
                                       "'SERVICE ' || ?, 'N01', 'CASH', nullif(?, ''), ?)"),
                        {m_id, number, item, item, receipt, status});
    }

private Q_SLOTS:
    void initTestCase()
    {
        assessments::RegisterAssessmentWindows();
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description) VALUES "
                                       "('LB', 'LABORATORY'), ('OX', 'OXYGEN') ON CONFLICT DO NOTHING"));
        // C01 is the second user in the revocation test. Linking C01 to the window's department
        // DRA lets that test turn on the right to revoke alone.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                       "VALUES ('C01', 'DRAV'), ('C01', 'DRA') ON CONFLICT DO NOTHING"));
    }

    // Opening the window comes last, so that it loads with the reset settings and an empty list.
    // The deletes name all four admissions used below; in the SQL text the apostrophe of O'1 is
    // doubled. The doctor's globals are cleared because they outlive the window.
    void init()
    {
        SetSite(false);
        for (const char *key : {"CSlipFormat", "FifteenCSlipFormat", "BirCSlipFormat", "ReqDoctorAssessment"})
            SetParameter(QString::fromLatin1(key), QString());
        SetCounters(125, 11, 7);
        admin().Execute(QStringLiteral("DELETE FROM billing.tbcashassessment WHERE idnum IN ('C-1', '12345B', 'A9', "
                                       "'O''1')"));
        core::RequestingDoctorCode.clear();
        core::RequestingDoctorName.clear();
        Open(QStringLiteral("C-1"));
    }

    void cleanup()
    {
        CloseViewers();
        delete w;
        w = nullptr;
    }

    // ---- the save ----

    void numbering_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("fifteen");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("counters");
        QTest::newRow("plain") << "" << "1" << "C-1" << "NU125" << QStringList{"126", "11", "7"};
        QTest::newRow("pattern") << "0000" << "" << "C-1" << "NU0125" << QStringList{"126", "11", "7"};
        QTest::newRow("long, out-patient") << "0000" << "1" << "12345B" << "NU1000007" << QStringList{"125", "11", "8"};
        QTest::newRow("long, in-patient") << "0000" << "1" << "A9" << "NU2000011" << QStringList{"125", "12", "7"};
    }
    void numbering()
    {
        QFETCH(QString, format);
        QFETCH(QString, fifteen);
        QFETCH(QString, admission);
        QFETCH(QString, number);
        QFETCH(QStringList, counters);
        SetParameter(QStringLiteral("CSlipFormat"), format);
        SetParameter(QStringLiteral("FifteenCSlipFormat"), fifteen);
        SetParameter(QStringLiteral("BirCSlipFormat"), QStringLiteral("000000"));
        // init() opened the window for C-1 under the cleared formats, so it is replaced by one
        // opened for this row's admission and settings.
        delete w;
        Open(admission);
        // A line without a price is skipped; the others share the number.
        Fill({Heel(), Heel(QStringLiteral("C-NOPR"), QStringLiteral("0")), Heel(QStringLiteral("C-CBC"), QStringLiteral("350"))});
        MessageRecorder rec;
        SaveValidated(rec);
        QCOMPARE(rec.texts(), QStringList{kQuestion});
        QCOMPARE(rec.messages().first().title, QStringLiteral("Important Message"));
        QCOMPARE(Stored(admission, QStringLiteral("refnum, itemid, kind, amount::int::text")),
                 (QList<QStringList>{{number, "C-HEEL", "CASH", "60"}, {number, "C-CBC", "CASH", "350"}}));
        // Two lines were stored, but the number was taken once for the whole save, so the counter
        // has risen by one. The grid is back to its header and a blank row, and column 6 of the
        // list shows the new number without a reload by the test.
        QCOMPARE(Counters(), counters);
        QCOMPARE(Grid(*w)->Rows(), 2);
        QCOMPARE(w->Frame->mshflexList->TextMatrix(1, 6), number);
    }

    // A second database session takes a number before this window saves and another one after it.
    // All three must differ, for the assessment counter as well as for the in-patient counter of
    // the long form.
    void otherWorkstationsTakeTheirOwnNumbers_data()
    {
        QTest::addColumn<bool>("longFormat");
        QTest::newRow("assessment counter") << false;
        QTest::newRow("in-patient counter") << true;
    }
    void otherWorkstationsTakeTheirOwnNumbers()
    {
        QFETCH(bool, longFormat);
        if (longFormat) {
            SetParameter(QStringLiteral("CSlipFormat"), QStringLiteral("0"));
            SetParameter(QStringLiteral("FifteenCSlipFormat"), QStringLiteral("1"));
        }
        auto other = testing::TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                      QStringLiteral("second-station"));
        // The other station takes the first number, so its value is known: NU125 from the
        // assessment counter, or NU211 in the long form, which is the 2 for in-patients followed
        // by 11 under an empty padding pattern.
        const QString theirs =
            core::SlipNumberService(*other).take(core::SlipNumberService::AssessmentSeries(m_id, true));
        Fill({Heel()});
        MessageRecorder rec;
        SaveValidated(rec);
        // value() returns an empty result when nothing was stored, so a failed save shows up in
        // the next check instead of as an index out of range.
        const QString ours = Stored(m_id, QStringLiteral("refnum")).value(0).value(0);
        QVERIFY(!ours.isEmpty());
        QVERIFY2(ours != theirs, qPrintable(ours));
        const QString next = core::SlipNumberService(*other).take(core::SlipNumberService::AssessmentSeries(m_id, true));
        QVERIFY(next != ours && next != theirs);
        QCOMPARE(theirs, longFormat ? QStringLiteral("NU211") : QStringLiteral("NU125"));
    }

    void questionAnsweredNoWritesNothing()
    {
        Fill({Heel()});
        MessageRecorder rec;
        rec.answer(core::vbNo);
        testing::click(w->Frame->Command1[0]);
        QCOMPARE(rec.texts(), QStringList{kQuestion});
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QVERIFY(Stored(m_id, QStringLiteral("id")).isEmpty());
        // Unchanged counters show that a number is taken only after the question has been answered
        // Yes, so a No wastes none. The line stays in the grid for correction.
        QCOMPARE(Counters(), (QStringList{"125", "11", "7"}));
        QCOMPARE(Grid(*w)->TextMatrix(1, 2), QStringLiteral("C-HEEL"));
    }

    void refusalsBeforeTheQuestion_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("only a department") << 0 << "Can't save a blank charge! Please enter a charge first.";
        QTest::newRow("descriptions blank") << 1 << "Can't save a blank data. Please enter charges first.";
        QTest::newRow("nothing complete") << 2 << "Can't save the charge(s)! No item is complete.";
    }
    // Kind 0 empties the department cell of the blank grid, kind 1 fills two lines without a
    // description, and kind 2 gives a full line with price 0. No answer is queued for the click,
    // as each refusal has to come before the question and be the one message recorded.
    void refusalsBeforeTheQuestion()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        if (kind == 0) {
            Grid(*w)->setTextMatrix(1, 1, QString());
        } else if (kind == 1) {
            Fill({Line{QStringLiteral("LB"), QStringLiteral("C-HEEL"), QString(), QStringLiteral("1"), {}, {}},
                  Line{}});
        } else {
            Fill({Heel(QStringLiteral("C-NOPR"), QStringLiteral("0"))});
        }
        MessageRecorder rec;
        testing::click(w->Frame->Command1[0]);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QVERIFY(Stored(m_id, QStringLiteral("id")).isEmpty());
    }

    // The last two values of the entry procedure are the doctor's code and name. Eleven values
    // fill the code with an empty text and leave the name at its marker; twelve send both. A
    // procedure with 11 parameters is sent ten values, so the code gets the marker and the name
    // stays empty, although a doctor is required.
    void requestingDoctorByTheParameterCount_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("params");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("not required: 11 values") << false << 14 << QStringList{"", "<not sent>"};
        QTest::newRow("required: 12 values") << true << 14 << QStringList{"D75", "VILLANUEVA, ROSA"};
        QTest::newRow("11 parameters: 10 values") << true << 11 << QStringList{"<not sent>", ""};
    }
    void requestingDoctorByTheParameterCount()
    {
        QFETCH(bool, required);
        QFETCH(int, params);
        QFETCH(QStringList, stored);
        SetParameter(QStringLiteral("ReqDoctorAssessment"), required ? QStringLiteral("1") : QString());
        // An earlier dialog's doctor never reaches a save that asks for none.
        core::RequestingDoctorCode = QStringLiteral("D99");
        core::RequestingDoctorName = QStringLiteral("EARLIER, DOCTOR");
        EntryCopy copy(params);
        Fill({Heel()});
        if (required) {
            // The handler fills the globals the way a chosen doctor would and presses the dialog's
            // button. It has to be set up before the save, which opens the dialog.
            testing::whenModal<frmRequestingDoctor>([](frmRequestingDoctor *d) {
                core::RequestingDoctorCode = QStringLiteral("D75");
                core::RequestingDoctorName = QStringLiteral("VILLANUEVA, ROSA");
                testing::click(d->cmdOption);
            });
        }
        MessageRecorder rec;
        SaveValidated(rec);
        QCOMPARE(rec.texts(), QStringList{kQuestion});
        QCOMPARE(Stored(m_id, QStringLiteral("coalesce(requestdoccode, ''), coalesce(requestdocname, '')")),
                 QList<QStringList>{stored});
    }

    // The trigger lets the first line in and raises an error at C-SECOND, so the save fails with
    // one line already written. That line must be gone afterwards, and the grid must hold all
    // three lines as they were, ready for another attempt.
    void faultAtTheSecondLineLeavesNothing()
    {
        admin().Execute(QStringLiteral(
            "CREATE FUNCTION public.test_refuse_second() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
            "IF NEW.itemid = 'C-SECOND' THEN RAISE EXCEPTION 'Injected fault at the second line.'; END IF; "
            "RETURN NEW; END $f$"));
        admin().Execute(QStringLiteral("CREATE TRIGGER test_refuse_second BEFORE INSERT ON billing.tbcashassessment "
                                       "FOR EACH ROW EXECUTE FUNCTION public.test_refuse_second()"));
        Fill({Heel(), Heel(QStringLiteral("C-SECOND")), Heel(QStringLiteral("C-THIRD"))});
        QList<QStringList> rows;
        for (int r = 1; r <= 3; ++r)
            rows << Row(*w, r);
        MessageRecorder rec;
        SaveValidated(rec);
        // The trigger goes before its function, which PostgreSQL will not drop while a trigger
        // uses it. Both are removed before the first check, since a failed check leaves the test
        // and later saves would still meet the trigger.
        admin().Execute(QStringLiteral("DROP TRIGGER test_refuse_second ON billing.tbcashassessment"));
        admin().Execute(QStringLiteral("DROP FUNCTION public.test_refuse_second()"));
        QCOMPARE(rec.count(), 2);
        QVERIFY2(rec.last().text.contains(QStringLiteral("Injected fault at the second line.\n\n"
                                                         "Please notify your IT department.")),
                 qPrintable(rec.last().text));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QVERIFY(Stored(m_id, QStringLiteral("id")).isEmpty());
        // The number taken for the failed save is not given back: the counter stands at 126
        // although no line was stored. A gap in the numbers is therefore normal after a fault.
        QCOMPARE(Counters(), (QStringList{"126", "11", "7"}));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Row(*w, r), rows[r - 1]);
        QVERIFY(Viewers().isEmpty());
    }

    void slipInTheOrdinaryViewer()
    {
        SetSite(true);
        // init() opened the window while slips were switched off, so it loads again after
        // SetSite(true).
        w->Form_Load();
        Fill({Heel(), Heel(QStringLiteral("C-CBC"), QStringLiteral("350"))});
        MessageRecorder rec;
        SaveValidated(rec);
        QCOMPARE(rec.texts(), QStringList{kQuestion});
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Print Assessment Slip"));
        reports::Report &slip = *viewers.first()->report();
        // The values sent to the slip are checked by position: 0 is the number, 3 age and sex, 15
        // the copy's label, and 16 is empty. The printed page is checked separately below, where
        // 410.00 is the total of 60 and 350.
        const QStringList values = reporttest::valueTexts(slip);
        QCOMPARE(values.size(), 17);
        QCOMPARE(values[0], QStringLiteral("NU125"));
        QCOMPARE(values[3], QStringLiteral("2 D / M"));
        QCOMPARE(values[15], QStringLiteral("ORIGINAL COPY"));
        QCOMPARE(values[16], QString());
        const QString text = reporttest::pageText(slip);
        for (const QString &expected : {QStringLiteral("NU125"), QStringLiteral("ORIGINAL COPY"),
                                        QStringLiteral("REYES, BABY BOY"), QStringLiteral("410.00")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
        const QStringList pageLines = text.split(QLatin1Char('\n'));
        for (const QString &item : {QStringLiteral("C-HEEL"), QStringLiteral("C-CBC")})
            QVERIFY2(std::any_of(pageLines.begin(), pageLines.end(),
                                 [&item](const QString &l) { return l.contains(QStringLiteral("LB")) && l.contains(item); }),
                     qPrintable(item + QStringLiteral(" missing from:\n") + text));
        QVERIFY(!text.contains(QStringLiteral("FOR LB")));
    }

    // ---- the list, reprint and revocation ----

    void statusesRefuseAsTheyStand_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("message");
        QTest::newRow("given, revoke") << " given " << 1
                                       << "Can't revoke this assessment. It was already processed by the Cashier department.";
        QTest::newRow("revoked, reprint") << "REVOKED" << 0 << "Can't reprint this asssessment. It is already been REVOKED.";
        QTest::newRow("revoked, revoke") << "Revoked" << 1 << "Can't revoke this assessment. It is already been REVOKED.";
    }
    void statusesRefuseAsTheyStand()
    {
        QFETCH(QString, status);
        QFETCH(int, option);
        QFETCH(QString, message);
        SetSite(true);
        AddLine(QStringLiteral("NU10"), QStringLiteral("C-HEEL"), QString(), QString());
        // The status as another site's procedure writes it.
        testing::ReplacedFunction statuses(
            QStringLiteral("station.nurse_assessment_status(text,text)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.nurse_assessment_status(p_ornumber text, p_recordstatus "
                           "text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT '%1'::text $f$").arg(status));
        testing::click(w->Frame->Command1[3]);
        ClickListRow(1);
        MessageRecorder rec;
        testing::click(w->Frame->cmdOption[option]);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().icon, int(core::vbExclamation));
        QCOMPARE(Stored(m_id, QStringLiteral("recordstatus")), QList<QStringList>{{""}});
    }

    void reprintInTheOrdinaryViewer()
    {
        SetSite(true);
        AddLine(QStringLiteral("NU20"), QStringLiteral("C-HEEL"), QStringLiteral("OR-1"), QString());
        testing::click(w->Frame->Command1[3]);
        QCOMPARE(w->Frame->mshflexList->Cols(), 12);
        // The receipt OR-1 makes the line Given, in the last of the 12 columns. A given line may
        // still be reprinted; what it no longer allows is revocation.
        QCOMPARE(w->Frame->mshflexList->TextMatrix(1, 11), QStringLiteral("Given"));
        ClickListRow(1);
        QVERIFY(w->Frame->cmdOption[0]->isEnabled());
        MessageRecorder rec;
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Frame->cmdOption[0]);
        QCOMPARE(rec.count(), 0);
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Reprint Assessment Slip"));
        const QStringList values = reporttest::valueTexts(*viewers.first()->report());
        QCOMPARE(values[0], QStringLiteral("NU20"));
        // The slip repeats the time of the original transaction, 14:05:09 in twelve-hour form, and
        // not the moment of the reprint.
        QCOMPARE(values[8], QStringLiteral("12/16/2026 02:05:09 PM"));
        QCOMPARE(values[15], QStringLiteral("REPRINTED COPY"));
        QCOMPARE(values[16], QString());
        const QString text = reporttest::pageText(*viewers.first()->report());
        for (const QString &expected : {QStringLiteral("NU20"), QStringLiteral("REPRINTED COPY"), QStringLiteral("C-HEEL")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }

    void revocationByTheValidatedUsersRight()
    {
        AddLine(QStringLiteral("NU30"), QStringLiteral("C-HEEL"), QString(), QString());
        const QString key = Stored(m_id, QStringLiteral("id")).value(0).value(0);
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid IN ('N01', 'C01')"));
        // N01 has the entry 22 that allows revoking and C01 has not. As C01 signs the validation,
        // the refusal shows that the right is checked for the user who validates and that somebody
        // else's right does not help.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                                       "('N01', '|22'), ('C01', '|1')"));
        testing::click(w->Frame->Command1[3]);
        ClickListRow(1);
        // Starts at -1, so the later check for 1 also fails if the dialog never appeared. The mode
        // is read inside the handler, while the dialog is open.
        int mode = -1;
        testing::whenModal<frmTransaction_UserValidation>([&mode](frmTransaction_UserValidation *d) {
            mode = frmTransaction_UserValidation::PostOrCancel();
            d->txtRemarks->setPlainText(QStringLiteral("ordered twice"));
            testing::type(d->txtUserID, QStringLiteral("C01"));
            testing::type(d->txtAccessCode, QStringLiteral("ben456"));
            testing::click(d->cmdOK);
        });
        MessageRecorder rec;
        testing::click(w->Frame->cmdOption[1]);
        // No question before the validation.
        QCOMPARE(mode, 1);
        QCOMPARE(rec.texts(), QStringList{"Sorry, you don't have access right to revoke Assessment(s)."});
        QCOMPARE(Stored(m_id, QStringLiteral("recordstatus")), QList<QStringList>{{""}});

        // Once C01 has the right, the same button works without another click in the list, because
        // the refusal left the row selected. The stored line keeps its id: revoking marks it with
        // C, the user and the reason, and deletes nothing.
        admin().Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = '|22' WHERE employeeid = 'C01'"));
        rec.clear();
        testing::validateWithReason(QStringLiteral("C01"), QStringLiteral("ben456"), QStringLiteral("ordered twice"));
        testing::click(w->Frame->cmdOption[1]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Stored(m_id, QStringLiteral("id::text, recordstatus, revokedby, revokereason")),
                 (QList<QStringList>{{key, "C", "C01", "ordered twice"}}));
        QCOMPARE(w->Frame->mshflexList->TextMatrix(1, 11), QStringLiteral("REVOKED"));
    }

    // Takes one admission with an apostrophe through save, list, reprint and revocation, since
    // each of these steps sends the number to the database and would fail if it were pasted
    // unescaped into SQL text.
    void apostropheInTheAdmissionNumber()
    {
        SetSite(true);
        delete w;
        Open(QStringLiteral("O'1"));
        Fill({Heel()});
        MessageRecorder rec;
        SaveValidated(rec);
        QCOMPARE(rec.texts(), QStringList{kQuestion});
        QCOMPARE(Stored(m_id, QStringLiteral("refnum, itemid")), (QList<QStringList>{{"NU125", "C-HEEL"}}));
        QCOMPARE(Viewers().size(), 1);
        // The slip of the save is closed first, so that the single viewer counted later can only
        // be the reprint.
        CloseViewers();
        QCOMPARE(w->Frame->mshflexList->TextMatrix(1, 6), QStringLiteral("NU125"));
        ClickListRow(1);
        rec.clear();
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Frame->cmdOption[0]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Viewers().size(), 1);
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid = 'N01'"));
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) "
                                       "VALUES ('N01', '|22')"));
        testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("wrong baby"));
        testing::click(w->Frame->cmdOption[1]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Stored(m_id, QStringLiteral("recordstatus")), QList<QStringList>{{"C"}});
    }

    void unpaidUntilReceiptOrRevocation_data()
    {
        QTest::addColumn<bool>("receipt");
        QTest::newRow("receipt set") << true;
        QTest::newRow("revoked") << false;
    }
    // A fresh line counts as unpaid. Either a receipt number or the status C ends that, and each
    // data row changes just one of the two, so both ways are shown to be enough by themselves.
    void unpaidUntilReceiptOrRevocation()
    {
        QFETCH(bool, receipt);
        Fill({Heel()});
        MessageRecorder rec;
        SaveValidated(rec);
        QVERIFY(modGlobals::HasUnpaidAssessments(m_id, QStringLiteral("NU")));
        admin().Execute(receipt ? QStringLiteral("UPDATE billing.tbcashassessment SET ornumber = 'OR-5' WHERE idnum = ?")
                                : QStringLiteral("UPDATE billing.tbcashassessment SET recordstatus = 'C' WHERE idnum = ?"),
                        {m_id});
        QVERIFY(!modGlobals::HasUnpaidAssessments(m_id, QStringLiteral("NU")));
    }
};

namespace clinicaltest {

// The counterpart of RunCashEntryTests() for the save tests; it too returns the result of qExec(),
// which is not 0 when a test fails.
int RunCashSaveTests(int argc, char **argv)
{
    tst_CashSave tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace clinicaltest

#include "assessmentclinical_cash_save.moc"
