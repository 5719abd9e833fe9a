// The department exam pickers driven offscreen against the real masters and
// checks: ticks into a stand-in chart's Orders grid, unticks, the checks in
// their order, the remarks dialog, the amounts, Close and the close box.

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/LookupTestSupport.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "requests/Registrations.h"
#include "requests/frmDepartmentPicker.h"
#include "requests/RemarksAnswerer.h"
#include "requests/frmRemarks.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using requests::frmDepartmentPicker;
using testing::MessageRecorder;
using testing::PlainGrid;
using testing::RemarksAnswerer;
using testing::TestDatabase;

namespace {

// An exam line as the chart writes it: name in 50, department and blank, code in 4.
QString examLine(const QString &name, const QString &dept, const QString &code)
{
    // For "Ct scan of the head", "CT", "PK1" the name fills positions 0 to 49, the department 50
    // and 51, a blank 52, and " PK1" 53 to 56, 57 characters in all. The tests cut lines at these
    // places, so a name longer than 50, which leftJustified does not shorten, would shift the
    // later columns.
    return name.leftJustified(50, QLatin1Char(' ')) + dept + QLatin1Char(' ') + code.rightJustified(4, QLatin1Char(' '));
}

// The three lines sort as chest, head, spine, so in the picker's sorted list they get the indexes
// 0, 1 and 2. Several tests rely on that order.
const QString kHead = examLine(QStringLiteral("Ct scan of the head"), QStringLiteral("CT"), QStringLiteral("PK1"));
const QString kChest = examLine(QStringLiteral("Ct scan of the chest"), QStringLiteral("CT"), QStringLiteral("PK2"));
const QString kSpine = examLine(QStringLiteral("Ct scan of the spine"), QStringLiteral("CT"), QStringLiteral("PK3"));

// The chart as far as the pickers reach it.
class PickerChart : public testing::FakeChart {
public:
    // Stands in for the chart's list of other departments. The four overrides below pass straight
    // through to it, so a test can fill and tick this list and then see what a picker did to it.
    ui::CheckListBox others;
    QString room = QStringLiteral("PRV-1");
    PickerChart()
    {
        // Twenty columns and two rows: row 0 stays out of the tests and row 1 starts empty, which
        // is the state in which the first tick has to fill a row instead of adding one.
        orders = PlainGrid(20, 2);
        // The same admission is used by logRequest, by the seeded patient type and by the cleanup
        // in init, so the four have to change together.
        admission = QStringLiteral("PK-1");
    }
    QString RoomNumber() const override { return room; }
    // Hands out the grid itself, so what a picker writes is what the tests read back from orders.
    core::Grid *EditableOrdersGrid() override { return &orders; }
    int OtherDepartmentsCount() const override { return others.ListCount(); }
    QString OtherDepartmentsLine(int index) const override { return others.List(index); }
    void RemoveOtherDepartmentsLine(int index) override { others.RemoveItem(index); }
    void AddOtherDepartmentsLine(const QString &text) override { others.AddItem(text); }
};

void settle()
{
    // Runs the event loop several times, so that work a handler leaves for later is also done
    // before the caller looks at the result.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Ticks or unticks the line as a click of its box does, and lets the click run.
void setTick(frmDepartmentPicker *picker, const QString &line, bool ticked)
{
    // A failed check here returns from this helper and not from the calling test, which then goes
    // on; the line text is given as the message to show which exam was missing.
    const int at = picker->lstList->IndexOf(line);
    QVERIFY2(at >= 0, qPrintable(line));
    // The current line is moved before the tick changes, and both happen before settle, so the
    // picker's handling sees the line as current and already in its new state.
    picker->lstList->setListIndex(at);
    picker->lstList->setSelected(at, ticked);
    settle();
}

bool ticked(frmDepartmentPicker *picker, const QString &line)
{
    // A line that is not in the list counts as not ticked, so a negative check on this function
    // does not prove that the line is there.
    const int at = picker->lstList->IndexOf(line);
    return at >= 0 && picker->lstList->Selected(at);
}

frmDepartmentPicker *freshPicker(const QString &window, const QStringList &lines)
{
    // Instance hands back the existing picker with its old lines and ticks, so the window is
    // unloaded first, and the events still waiting are run before a new one is made.
    frmDepartmentPicker::Unload(window);
    settle();
    frmDepartmentPicker *picker = frmDepartmentPicker::Instance(window);
    // The list sorts what is added, so the order of lines does not decide the indexes; look a line
    // up with IndexOf.
    for (const QString &line : lines)
        picker->lstList->AddItem(line);
    return picker;
}

void logRequest(const QString &item, const QString &dept, const QString &status, const QString &processDate)
{
    // The parameters are positional, which is why the item and the process date are each bound
    // twice. An empty processDate becomes NULL and leaves processby NULL too, a pending request;
    // otherwise the row counts as processed by CT1 at that time. The request number comes from the
    // item, so PK1 gives PKR-PK1.
    TestDatabase::admin().Execute(
        QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, recordstatus, "
                       "stationid, requestdate, processby, processdate, quantity) "
                       "VALUES ('PKR-' || ?, 'PK-1', ?, ?, ?, 'DRA', '2026-12-14 07:00', "
                       "CASE WHEN ?::timestamp IS NULL THEN NULL ELSE 'CT1' END, ?::timestamp, 1)"),
        {item, dept, item, status, processDate.isEmpty() ? QVariant() : QVariant(processDate),
         processDate.isEmpty() ? QVariant() : QVariant(processDate)});
}

// Renames a database object for the scope's duration (a fault made on purpose).
class Renamed {
public:
    // The name carries the schema, and for a function also its argument types in brackets, as
    // ALTER FUNCTION takes them. The short name is the bare one, because RENAME TO accepts neither
    // schema nor arguments.
    Renamed(const QString &kind, const QString &name, const QString &shortName)
        : m_kind(kind), m_name(name), m_short(shortName)
    {
        // For the CT master this gives ALTER TABLE build_file.tbcoctexam RENAME TO tbcoctexam_x,
        // after which a statement that names the table fails.
        TestDatabase::admin().Execute(QStringLiteral("ALTER %1 %2 RENAME TO %3_x").arg(m_kind, m_name, m_short));
    }
    // Puts the old name back when the scope ends, also when a failed check leaves the test early.
    // Without it the later tests would run against a missing object.
    ~Renamed()
    {
        // The renamed object has to be addressed by a name built from parts. From
        // station.sp_nurse_get_patienttype(code, code) come the schema station and the arguments
        // (code, code), giving station.sp_nurse_get_patienttype_x(code, code). A table has no
        // bracket, so its argument part stays empty.
        const QString schema = m_name.section(QLatin1Char('.'), 0, 0);
        const QString args = m_name.contains(QLatin1Char('(')) ? QLatin1Char('(') + m_name.section(QLatin1Char('('), 1)
                                                              : QString();
        TestDatabase::admin().Execute(
            QStringLiteral("ALTER %1 %2.%3_x%4 RENAME TO %3").arg(m_kind, schema, m_short, args));
    }

private:
    QString m_kind, m_name, m_short;
};

} // namespace

// Seeds the masters once, then gives every test and every data row a new chart and reset globals
// through init. Pickers outlive a test, because they are kept by window name, so a test that ticks
// exams first asks freshPicker for an empty one. Most tests tick a line through setTick, answer
// the remarks dialog with a RemarksAnswerer, catch messages with a MessageRecorder and then read
// the chart's Orders grid.
class tst_Pickers : public QObject {
    Q_OBJECT
    PickerChart *m_chart = nullptr;

    // Leaves out column 0, so entry 0 of the result is grid column 1 and a full row has 19
    // entries.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 1; c < m_chart->orders.Cols(); ++c)
            cells << m_chart->orders.TextMatrix(r, c);
        return cells;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        core::Connection &admin = TestDatabase::admin();
        const QString rates = QStringLiteral("ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh");
        // The three exams differ in the two values the tests turn on: unrestricted is 1, 0 and
        // NULL, and ratef, the sixth rate, is 3800, 3900 and NULL. The other rates are small
        // numbers that would stand out if the wrong column were read.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcoctexam (ctexamid, description, status, unrestricted, "
                                     "%1) VALUES "
                                     "('PK1', 'CT SCAN OF THE HEAD', 'A', 1, 1, 2, 3, 4, 5, 3800, 7, 8), "
                                     "('PK2', 'CT SCAN OF THE CHEST', 'A', 0, 1, 2, 3, 4, 5, 3900, 7, 8), "
                                     "('PK3', 'CT SCAN OF THE SPINE', 'A', NULL, 1, 2, 3, 4, 5, NULL, 7, 8)")
                          .arg(rates));
        // The ratef of 212.5 differs from the 260 stored for the same exam by room class below, so
        // the amount in the grid tells which source was used.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcortsexam (rtsexamid, description, status, unrestricted, "
                                     "%1) VALUES ('PN1', 'NEBULIZATION', 'A', 1, 1, 2, 3, 4, 5, 212.5, 7, 8)")
                          .arg(rates));
        // Class C matches the ExamRateCode set in init. PK3 has a real amount of 0, as opposed to
        // PE9, which has no row here at all, and PA1 has an amount although audiometry is expected
        // to leave the column empty.
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate) VALUES "
            "('CT', 'PK1', 'C', 1500), ('CT', 'PK2', 'C', 2250.75), ('CT', 'PK3', 'C', 0), ('PA', 'PN1', 'C', 260), "
            "('NE', 'PE1', 'C', 1800), ('HS', 'PH1', 'C', 450), ('PT', 'PP1', 'C', 350), ('AU', 'PA1', 'C', 900)"));
        // PK-1 and PK-S differ in isspecial alone; amountSources uses PK-S as the patient of rate
        // class F.
        admin.Execute(QStringLiteral("INSERT INTO station.tbnursepatienttype (idnum, patientkind, isspecial) VALUES "
                                     "('PK-1', 'I', '0'), ('PK-S', 'I', '1')"));
        admin.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('PK-1'), ('PK-S')"));
        // Has to exist before the first init, which reaches through it to set the admission flags.
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        requests::RegisterRequestWindows();
    }

    void init()
    {
        // Runs before each data row as well, so rows do not see each other's orders. On the first
        // run the pointer is null, which delete accepts.
        delete m_chart;
        m_chart = new PickerChart;
        // The provider reads m_chart at each call, so it follows the member when the chart is
        // replaced.
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return m_chart; });
        // Any client but QVR would do as the starting value; checksRunInOrder shows that the cash
        // basis restriction is applied for QVR.
        modSettings::ClientCode = QStringLiteral("KRE");
        core::PatientTypeCode = QStringLiteral("I");
        core::ExamRateCode = QStringLiteral("C");
        core::RemarksCancelled = false;
        // departmentColumns leaves a reader code behind, which would otherwise show up in column
        // 18 of a later test's rows.
        core::ExamReaderCode.clear();
        modSettings::blnRequireRadioReason = false;
        // As the chart sets them when it is created.
        core::PendingExamMessageHead = QStringLiteral("The same exam had been requested at...");
        core::PendingExamMessageTail = QStringLiteral("   and it is pending.");
        components::clsAdmission &admission = components::PatientSearch->Admission();
        // With these flags set the patient is not on cash basis, so the restriction stays out of
        // the way unless a test clears one.
        admission.OkeyCT = admission.OkeyHS = admission.OkeyPT = admission.OkeyRTS = true;
        // Requests logged by an earlier row would set off the pending or processed message in the
        // next one.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = 'PK-1'"));
        // The clock is fixed on the day used by logRequest's process times, so 09:00 and 10:00
        // always count as earlier today, whatever the real date is.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(16, 0)));
    }

    void cleanupTestCase()
    {
        // The pickers go first, while the chart they work on still exists, and the provider is
        // cleared before the chart is deleted so that it cannot hand out a dead pointer.
        for (const requests::PickerVariant &v : requests::PickerVariants())
            frmDepartmentPicker::Unload(QString::fromLatin1(v.window));
        settle();
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
        delete m_chart;
    }

    void variantsHaveTheirWindowsAndControls()
    {
        // In order: window name, title, list name, hidden department box, exit button and
        // department code. The list name also matters outside the window, since it is written into
        // column 9 of an order row.
        const char *expected[][6] = {
            {"frmAudio", "Audiometry Examinations", "lstListAudio", "txtAUDept", "cmdAUexit", "AU"},
            {"frmCTfile", "CT Scan Examinations", "lstListCT", "txtCtdept", "cmdCtexit", "CT"},
            {"frmHeart", "Heart Station Examinations", "lstListHS", "txtHSDept", "cmdHSexit", "HS"},
            {"frmNuclear", "Nuclear Medicine Examinations", "lstListNuclear", "txtNUDept", "cmdNUexit", "NU"},
            {"frmPTFile", "PTExaminations", "lstListPT", "txtPtDept", "cmdPTExit", "PT"},
            {"frmRTfile", "Pulmonary Examinations", "lstListRTS", "txtRTdept", "cmdRTExit", "PA"},
            {"frmNeuRoExams", "Neurology Examinations", "lstListNeuro", "txtNEDept", "cmdNEexit", "NE"},
        };
        for (const auto &e : expected) {
            frmDepartmentPicker *picker = frmDepartmentPicker::Instance(QString::fromLatin1(e[0]));
            QVERIFY(picker);
            QCOMPARE(picker->objectName(), QString::fromLatin1(e[0]));
            QCOMPARE(picker->windowTitle(), QString::fromLatin1(e[1]));
            QCOMPARE(picker->lstList->objectName(), QString::fromLatin1(e[2]));
            // The list's object name alone must lead back to the list, as that name is what an
            // order row stores.
            QCOMPARE(frmDepartmentPicker::ExamList(QString::fromLatin1(e[2])), picker->lstList);
            QCOMPARE(picker->txtDept->objectName(), QString::fromLatin1(e[3]));
            // The picker has not been shown, so isVisible would be false for any control.
            // isVisibleTo asks whether the box would appear along with its window, and so proves
            // it is hidden by itself.
            QVERIFY(!picker->txtDept->isVisibleTo(picker));
            QCOMPARE(picker->cmdExit->objectName(), QString::fromLatin1(e[4]));
            QCOMPARE(picker->cmdExit->text(), QStringLiteral("&Close"));
            QCOMPARE(QString::fromLatin1(picker->Variant().department), QString::fromLatin1(e[5]));
            QVERIFY(picker->lstList->isSortingEnabled());
            QVERIFY(picker->lstList->font().fixedPitch());
            QCOMPARE(picker->lstList->font().pointSizeF(), 9.75);
            // Equal minimum and maximum sizes mean the window cannot be resized.
            QCOMPARE(picker->minimumSize(), picker->maximumSize());
            // Neurology alone has a close box; the other pickers are left through their Close
            // button, which is why the closing test uses the box for neurology.
            const bool neurology = QLatin1String(e[0]) == QLatin1String("frmNeuRoExams");
            QCOMPARE(bool(picker->windowFlags() & Qt::WindowCloseButtonHint), neurology);
            QVERIFY(core::IsWindowAvailable(QString::fromLatin1(e[0])));
        }
        // A window name that is not one of the pickers gives null instead of a new window.
        QVERIFY(!frmDepartmentPicker::Instance(QStringLiteral("frmRequest")));
    }

    void firstTickFillsRowOneAndTheNextAppends()
    {
        frmDepartmentPicker *picker = freshPicker(QStringLiteral("frmCTfile"), {kSpine, kHead, kChest});
        MessageRecorder box;
        RemarksAnswerer remarks;
        // The callback looks at the dialog as the picker opened it and then fills it in, so the
        // values chosen here are the ones expected in the row: priority 1 becomes Y in column 7,
        // the remarks go to column 8 and the reason to column 17.
        remarks.look = [](frmRemarks *d) {
            QCOMPARE(d->DeptID, QStringLiteral("CT"));
            QVERIFY(d->ExamID.isEmpty());
            QVERIFY(!d->lblSpecimen[1]->isEnabled());
            QVERIFY(!d->cmdSpecimen->isEnabled());
            d->optPriority[1]->setChecked(true);
            d->txtRemarks->setPlainText(QStringLiteral("BEDSIDE"));
            d->txtReason->setPlainText(QStringLiteral("SEIZURES"));
        };
        setTick(picker, kHead, true);
        QVERIFY2(box.count() == 0, qPrintable(box.texts().join(QLatin1Char('|'))));
        QCOMPARE(remarks.shown, 1);
        QVERIFY(ticked(picker, kHead));
        QCOMPARE(kHead.size(), 57);
        const int index = picker->lstList->IndexOf(kHead);
        QCOMPARE(index, 1);
        // Entry 0 is grid column 1. The amount carries a leading blank, the line is kept whole in
        // column 10, and column 11 holds its index in the sorted list.
        const QStringList expected{QStringLiteral("CT"), QStringLiteral("PK1"), QStringLiteral("Ct scan of the head"),
                                   QStringLiteral("1"), QStringLiteral(" 1500"), QString(), QStringLiteral("Y"),
                                   QStringLiteral("BEDSIDE"), QStringLiteral("lstListCT"), kHead,
                                   QString::number(index), core::ExamSpecimenCode, core::TransplantCode,
                                   core::DialysisCode, core::IsAMPickUp ? QStringLiteral("1") : QStringLiteral("0"),
                                   QString(), QStringLiteral("SEIZURES"), QString(), QString()};
        // Still two rows: the first order went into the empty row 1 and no row was added.
        QCOMPARE(m_chart->orders.Rows(), 2);
        QCOMPARE(row(1), expected);

        remarks.look = [](frmRemarks *d) { d->optPriority[0]->setChecked(true); };
        setTick(picker, kChest, true);
        QCOMPARE(m_chart->orders.Rows(), 3);
        // Appending the second exam must leave the first row as it was.
        QCOMPARE(row(1), expected);
        QCOMPARE(m_chart->orders.TextMatrix(2, 2), QStringLiteral("PK2"));
        QCOMPARE(m_chart->orders.TextMatrix(2, 5), QStringLiteral(" 2250.75"));
        QCOMPARE(m_chart->orders.TextMatrix(2, 7), QStringLiteral("N"));
        // Chest sorts first, hence index 0, although it was ticked second and stands in grid row
        // 2.
        QCOMPARE(m_chart->orders.TextMatrix(2, 11), QStringLiteral("0"));

        // A zero amount still gets its blank.
        setTick(picker, kSpine, true);
        QCOMPARE(m_chart->orders.TextMatrix(3, 5), QStringLiteral(" 0"));
    }

    void untickRemovesOnlyItsRow_data()
    {
        QTest::addColumn<QStringList>("tickedFirst");
        QTest::addColumn<QString>("untick");
        QTest::addColumn<QStringList>("codesAfter");
        // Removing the last order does not shrink the grid below two rows, so one empty code is
        // expected and not an empty list.
        QTest::newRow("the only row leaves one empty row") << QStringList{kHead} << kHead << QStringList{QString()};
        QTest::newRow("one of three") << QStringList{kHead, kChest, kSpine} << kChest
                                      << QStringList{QStringLiteral("PK1"), QStringLiteral("PK3")};
        QTest::newRow("an exam without a row") << QStringList{kHead} << kSpine << QStringList{QStringLiteral("PK1")};
    }
    void untickRemovesOnlyItsRow()
    {
        QFETCH(QStringList, tickedFirst);
        QFETCH(QString, untick);
        QFETCH(QStringList, codesAfter);
        frmDepartmentPicker *picker = freshPicker(QStringLiteral("frmCTfile"), {kSpine, kHead, kChest});
        MessageRecorder box;
        {
            // The answerer covers the ticks alone and is gone before the untick, which is not
            // meant to open the dialog.
            RemarksAnswerer remarks;
            for (const QString &line : tickedFirst)
                setTick(picker, line, true);
        }
        // The exam without a row is ticked with its box's signals blocked, as if its row had gone.
        if (!tickedFirst.contains(untick)) {
            // With the signals blocked the picker does not learn of the tick, so neither the
            // dialog nor an order row comes of it. The blocker ends with this scope, so the untick
            // below is noticed.
            const QSignalBlocker blocker(picker->lstList);
            picker->lstList->setSelected(picker->lstList->IndexOf(untick), true);
        }
        const QStringList before = row(1);
        setTick(picker, untick, false);
        QStringList codes;
        for (int r = 1; r < m_chart->orders.Rows(); ++r)
            codes << m_chart->orders.TextMatrix(r, 2);
        QCOMPARE(codes, codesAfter);
        // A cleared row must be blank in all 19 columns, not just in the code. In the case without
        // a row, the other exam's order has to be untouched.
        if (codesAfter == QStringList{QString()})
            QCOMPARE(row(1), QStringList(row(1).size(), QString()));
        else if (!tickedFirst.contains(untick))
            QCOMPARE(row(1), before);
    }

    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("okeyCT");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("logStatus");  // "" pending, "X" processed today, "-" none
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("stillTicked");

        const QString restricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");
        const QString pending = QStringLiteral("The same exam had been requested at...");
        const QString processed = QStringLiteral("This Request has been PROCCESSED TODAY AT ");
        // This exam is both restricted and pending. Getting the restriction message alone shows
        // that this check comes first and that its refusal ends the sequence.
        QTest::newRow("QVR cash basis, unrestricted 0, before the pending check")
            << "QVR" << false << kChest << "" << 0 << restricted << false << false;
        // NULL is treated like 0: only an exam marked 1 is open to cash basis patients.
        QTest::newRow("QVR cash basis, unrestricted null")
            << "QVR" << false << kSpine << "-" << 0 << restricted << false << false;
        QTest::newRow("QVR cash basis, unrestricted 1 goes on") << "QVR" << false << kHead << "-" << 0 << QString()
                                                                << true << true;
        QTest::newRow("QVR with the flag set") << "QVR" << true << kChest << "-" << 0 << QString() << true << true;
        QTest::newRow("other client on cash basis") << "KRE" << false << kChest << "-" << 0 << QString() << true
                                                    << true;
        QTest::newRow("pending") << "KRE" << true << kHead << "" << 0 << pending << false << false;
        // Yes lets the exam go on to the remarks dialog and keeps the tick; in the next row No
        // takes the tick off and adds nothing.
        QTest::newRow("processed today, repeat") << "KRE" << true << kHead << "X" << int(core::vbYes) << processed
                                                 << true << true;
        QTest::newRow("processed today, do not repeat")
            << "KRE" << true << kHead << "X" << int(core::vbNo) << processed << false << false;
    }
    void checksRunInOrder()
    {
        QFETCH(QString, client);
        QFETCH(bool, okeyCT);
        QFETCH(QString, line);
        QFETCH(QString, logStatus);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, dialog);
        QFETCH(bool, stillTicked);
        modSettings::ClientCode = client;
        components::PatientSearch->Admission().OkeyCT = okeyCT;
        // The code is the last four characters without blanks, so " PK1" gives "PK1", the form in
        // which the log and the grid hold it.
        const QString code = core::TrimBlanks(line.right(4));
        if (logStatus != QLatin1String("-"))
            logRequest(code, QStringLiteral("CT"), logStatus,
                       logStatus.isEmpty() ? QString() : QStringLiteral("2026-12-14 09:00"));
        frmDepartmentPicker *picker = freshPicker(QStringLiteral("frmCTfile"), {kSpine, kHead, kChest});
        RemarksAnswerer remarks;
        MessageRecorder box;
        if (answer)
            box.answer(answer);
        {
            // Where nothing may be read, an unreadable master shows it.
            std::unique_ptr<Renamed> master;
            // The restriction needs the master for a QVR cash basis patient alone. In the other
            // cases a needless read would fail and its message would break the count below. The
            // amount does not need the master either, since PK-1 is not of rate class F.
            if (client != QLatin1String("QVR") || okeyCT)
                master = std::make_unique<Renamed>(QStringLiteral("TABLE"), QStringLiteral("build_file.tbcoctexam"),
                                                   QStringLiteral("tbcoctexam"));
            // setTick settles before it returns, so the whole handling runs while the master is
            // still renamed.
            setTick(picker, line, true);
        }
        if (message.isEmpty()) {
            QCOMPARE(box.count(), 0);
        } else {
            // Exactly one message, so a check that refuses is not followed by a second one.
            QCOMPARE(box.count(), 1);
            // Only the start is compared, because the text of the processed message goes on after
            // this prefix.
            QVERIFY2(box.last().text.startsWith(message), qPrintable(box.last().text));
            if (message.startsWith(QLatin1String("Item/Exam"))) {
                QCOMPARE(box.last().text, message);
                QCOMPARE(box.last().title, QStringLiteral("Restricted"));
                QCOMPARE(box.last().icon, int(core::vbExclamation));
                QCOMPARE(box.last().buttons, int(core::vbOKOnly));
            }
        }
        QCOMPARE(remarks.shown, dialog ? 1 : 0);
        QCOMPARE(ticked(picker, line), stillTicked);
        QCOMPARE(m_chart->orders.TextMatrix(1, 2), dialog ? code : QString());
        // init sets the flag again as well, which covers a row that left early on a failed check.
        components::PatientSearch->Admission().OkeyCT = true;
    }

    void keyboardOnATickedExamRunsTheChecksOnly()
    {
        frmDepartmentPicker *picker = freshPicker(QStringLiteral("frmCTfile"), {kSpine, kHead, kChest});
        // The key press further down needs the list to have the focus, so this test shows the
        // window, unlike the others that use setTick.
        picker->show();
        MessageRecorder box;
        RemarksAnswerer remarks;
        setTick(picker, kHead, true);
        QCOMPARE(remarks.shown, 1);
        // The exam is now processed today; the nurse moves onto it with the keys.
        logRequest(QStringLiteral("PK1"), QStringLiteral("CT"), QStringLiteral("X"), QStringLiteral("2026-12-14 10:00"));
        box.clear();
        box.answer(core::vbYes);
        {
            // Puts the current line on chest, index 0, without the picker noticing, so that one
            // Down key lands on head, index 1, and that move is the only one handled.
            const QSignalBlocker blocker(picker->lstList);
            picker->lstList->setListIndex(picker->lstList->IndexOf(kChest));
        }
        picker->lstList->setFocus();
        QTest::keyClick(picker->lstList, Qt::Key_Down);
        settle();
        QCOMPARE(picker->lstList->ListIndex(), picker->lstList->IndexOf(kHead));
        // The move ran the checks once more, but as the exam was already ticked, the Yes leads
        // neither to a second dialog nor to a second row.
        QCOMPARE(box.count(), 1);
        QVERIFY(box.last().text.startsWith(QStringLiteral("This Request has been PROCCESSED TODAY AT ")));
        QCOMPARE(remarks.shown, 1);
        QCOMPARE(m_chart->orders.Rows(), 2);
        QVERIFY(ticked(picker, kHead));
        picker->hide();
    }

    void amountSources_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("rateClassUnreadable");
        QTest::addColumn<QString>("amount");
        const QString neb = examLine(QStringLiteral("Nebulization"), QStringLiteral("PA"), QStringLiteral("PN1"));
        const QString eeg = examLine(QStringLiteral("Eeg"), QStringLiteral("NE"), QStringLiteral("PE1"));
        const QString eegUnpriced = examLine(QStringLiteral("Eeg sleep"), QStringLiteral("NE"), QStringLiteral("PE9"));
        // For rate class F the amount is ratef from the exam's own master, 212.5; the next row has
        // the same exam for PK-1 and gets the 260 of room class C.
        QTest::newRow("pulmonary, rate class F takes rateF") << "frmRTfile" << neb << "PK-S" << false << " 212.5";
        QTest::newRow("pulmonary, other class asks the amount") << "frmRTfile" << neb << "PK-1" << false << " 260";
        // A NULL rate leaves the amount empty, without the blank. That differs from a real zero,
        // which is written as " 0".
        QTest::newRow("CT, rate F null") << "frmCTfile" << kSpine << "PK-S" << false << "";
        // The function giving the rate class is renamed in this case, so the absence of a message
        // proves that neurology does not call it.
        QTest::newRow("neurology asks the amount even for class F, and no rate class")
            << "frmNeuRoExams" << eeg << "PK-S" << true << " 1800";
        QTest::newRow("neurology, no amount row") << "frmNeuRoExams" << eegUnpriced << "PK-1" << false << "";
    }
    void amountSources()
    {
        QFETCH(QString, window);
        QFETCH(QString, line);
        QFETCH(QString, admission);
        QFETCH(bool, rateClassUnreadable);
        QFETCH(QString, amount);
        m_chart->admission = admission;
        frmDepartmentPicker *picker = freshPicker(window, {line});
        RemarksAnswerer remarks;
        MessageRecorder box;
        {
            std::unique_ptr<Renamed> rateClass;
            if (rateClassUnreadable)
                rateClass = std::make_unique<Renamed>(QStringLiteral("FUNCTION"),
                                                      QStringLiteral("station.sp_nurse_get_patienttype(code, code)"),
                                                      QStringLiteral("sp_nurse_get_patienttype"));
            setTick(picker, line, true);
        }
        QCOMPARE(box.count(), 0);
        // The order is added even when no amount was found; an empty amount is not a reason to
        // refuse the exam.
        QCOMPARE(m_chart->orders.TextMatrix(1, 2), core::TrimBlanks(line.right(4)));
        QCOMPARE(m_chart->orders.TextMatrix(1, 5), amount);
    }

    void departmentColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stat");
        QTest::addColumn<QString>("reader");
        // The dialog is answered with priority 1 and the master data holds 900 for this exam, so
        // the two empty columns come from the department and not from missing input.
        QTest::newRow("audiometry: no amount, no STAT, the reader")
            << "frmAudio" << examLine(QStringLiteral("Oae"), QStringLiteral("AU"), QStringLiteral("PA1")) << ""
            << "" << "DR9";
        QTest::newRow("physical therapy: the reader")
            << "frmPTFile" << examLine(QStringLiteral("Cpt"), QStringLiteral("PT"), QStringLiteral("PP1")) << " 350"
            << "Y" << "DR9";
        QTest::newRow("heart station: no reader")
            << "frmHeart" << examLine(QStringLiteral("Ecg"), QStringLiteral("HS"), QStringLiteral("PH1")) << " 450"
            << "Y" << "";
    }
    void departmentColumns()
    {
        QFETCH(QString, window);
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(QString, stat);
        QFETCH(QString, reader);
        frmDepartmentPicker *picker = freshPicker(window, {line});
        MessageRecorder box;
        RemarksAnswerer remarks;
        remarks.look = [](frmRemarks *d) { d->optPriority[1]->setChecked(true); };
        // Set before the tick for all departments, so that the empty column 18 of the heart
        // station shows the code being left out.
        core::ExamReaderCode = QStringLiteral("DR9");
        setTick(picker, line, true);
        QCOMPARE(m_chart->orders.TextMatrix(1, 1), line.mid(50, 2));
        QCOMPARE(m_chart->orders.TextMatrix(1, 5), amount);
        QCOMPARE(m_chart->orders.TextMatrix(1, 7), stat);
        QCOMPARE(m_chart->orders.TextMatrix(1, 18), reader);
        QCOMPARE(m_chart->orders.TextMatrix(1, 9), picker->lstList->objectName());
    }

    void escapeInTheRemarksAddsNothing()
    {
        frmDepartmentPicker *picker = freshPicker(QStringLiteral("frmCTfile"), {kHead});
        MessageRecorder box;
        RemarksAnswerer remarks;
        // Leaves the dialog with Escape, where the other tests let it be answered.
        remarks.act = [](frmRemarks *d) { QTest::keyClick(d, Qt::Key_Escape); };
        setTick(picker, kHead, true);
        QCOMPARE(remarks.shown, 1);
        QVERIFY(m_chart->orders.TextMatrix(1, 1).isEmpty());
        QCOMPARE(m_chart->orders.Rows(), 2);
        // Cancelling the remarks keeps the tick though no row was added, unlike a refused check,
        // which takes the tick off.
        QVERIFY(ticked(picker, kHead));
        // The flag is shared through core, so a cancelled dialog must not leave it set for the
        // next tick.
        QVERIFY(!core::RemarksCancelled);
    }

    void amountReadErrorUnticksAndAddsNothing()
    {
        frmDepartmentPicker *picker = freshPicker(QStringLiteral("frmCTfile"), {kHead, kChest});
        MessageRecorder box;
        RemarksAnswerer remarks;
        setTick(picker, kHead, true);
        const QStringList before = row(1);
        box.clear();
        {
            // Renamed after the first exam has its row, so the failure hits the second exam alone
            // and shows whether existing orders survive it.
            Renamed amount(QStringLiteral("FUNCTION"), QStringLiteral("station.nurse_getexamamount(code, code, code)"),
                           QStringLiteral("nurse_getexamamount"));
            setTick(picker, kChest, true);
        }
        QCOMPARE(box.count(), 1);
        QVERIFY(box.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // A failed read ends with the tick removed, one message and no half-written row, and the
        // first order is the same as before.
        QVERIFY(!ticked(picker, kChest));
        QCOMPARE(m_chart->orders.Rows(), 2);
        QCOMPARE(row(1), before);
    }

    void closeGivesTheDepartmentLineBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("lineInList");
        QTest::newRow("CT, Close") << "frmCTfile" << false << true;
        QTest::newRow("neurology, its close box") << "frmNeuRoExams" << true << true;
        QTest::newRow("no equal line in the chart's list") << "frmCTfile" << false << false;
    }
    void closeGivesTheDepartmentLineBack()
    {
        QFETCH(QString, window);
        QFETCH(bool, closeBox);
        QFETCH(bool, lineInList);
        const QString code = window == QLatin1String("frmCTfile") ? QStringLiteral("CT") : QStringLiteral("NE");
        // A department line has its name in 40 characters followed by the code, a different layout
        // from the exam lines with their 50.
        const QString deptLine = (code == QLatin1String("CT") ? QStringLiteral("CT SCAN") : QStringLiteral("NEUROLOGY"))
                                     .leftJustified(40, QLatin1Char(' ')) +
                                 code;
        const QStringList others{QStringLiteral("AUDIOMETRY").leftJustified(40, QLatin1Char(' ')) + "AU",
                                 QStringLiteral("XRAY SPECIAL").leftJustified(40, QLatin1Char(' ')) + "XS"};
        for (const QString &l : others)
            m_chart->others.AddItem(l);
        if (lineInList) {
            m_chart->others.AddItem(deptLine);
            m_chart->others.setSelected(m_chart->others.IndexOf(deptLine), true);
        }
        // Writes each line with + for ticked and - for not ticked, so one comparison covers the
        // text, the order and the ticks of the whole list.
        const auto listState = [this] {
            QStringList state;
            for (int i = 0; i < m_chart->others.ListCount(); ++i)
                state << m_chart->others.List(i) + (m_chart->others.Selected(i) ? "+" : "-");
            return state;
        };
        const QStringList before = listState();
        const QString line = examLine(QStringLiteral("Exam one"), code, QStringLiteral("PZ1"));
        frmDepartmentPicker *picker = freshPicker(window, {line});
        MessageRecorder box;
        {
            // Ticks the exam silently, because this test is about closing; no checks, dialog or
            // order row are wanted.
            const QSignalBlocker blocker(picker->lstList);
            picker->lstList->setSelected(0, true);
        }
        const auto closePicker = [closeBox](frmDepartmentPicker *p) {
            if (closeBox)
                p->close();
            else
                p->cmdExit->click();
        };
        // Has to be set before the window opens, since the picker shows this line in its
        // department box and looks for it in the chart's list on closing.
        core::PickerDepartmentLine = deptLine;
        bool wasTicked = false;
        // Arranged before OpenWindow, because that call does not return until the modal picker is
        // closed, and closing it is the task of this callback.
        testing::whenModal<frmDepartmentPicker>([&](frmDepartmentPicker *p) {
            wasTicked = p->lstList->Selected(0);
            QCOMPARE(p->txtDept->text(), deptLine);
            closePicker(p);
        });
        QVERIFY(core::OpenWindow(window));
        QVERIFY(wasTicked);
        QVERIFY(!picker->isVisible());
        if (lineInList) {
            QStringList expected = before;
            // The department's line stays where it is and loses its tick, so "+" turns into "-",
            // and the other lines keep their state.
            expected[expected.indexOf(deptLine + "+")] = deptLine + "-";
            QCOMPARE(listState(), expected);
        } else {
            // When the chart's list has no line equal to the department line, closing must neither
            // add one nor touch the others.
            QCOMPARE(listState(), before);
        }
        // Reopened, the picker still holds its tick.
        wasTicked = false;
        testing::whenModal<frmDepartmentPicker>([&](frmDepartmentPicker *p) {
            wasTicked = p->lstList->Selected(0);
            closePicker(p);
        });
        QVERIFY(core::OpenWindow(window));
        QVERIFY(wasTicked);
        // Closing hides the picker and keeps the object, which is why the ticks are still there;
        // Unload is what gets rid of it.
        QCOMPARE(frmDepartmentPicker::Instance(window), picker);
    }
};

// Supplies main with the application object that the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_Pickers)
#include "tst_pickers.moc"
