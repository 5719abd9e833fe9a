// The saved sheet: its record (read with the patient's header, saved one
// per admission), its load into both windows, the two save roads with their
// required fields, validation loop, print-outs and reload, and the older
// window's spell checking. The server's clock is pinned to 03/10/2025 09:30:00.

#include "SheetFixture.h"

#include "components/clsPhoneme.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "reports/ReportReadBack.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/frmReportViewer.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"
#include "ui/ImageButton.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

using sheettest::Admin;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {


// Name under which the record tests call the save through ExecProc. kSaveSignature below names the
// same procedure by schema and argument types, which is the form PostgreSQL needs to look it up or
// replace it.
const QString kSave = QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet");
const QString kRead = QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet");

// Builds the values by position, in the order of the procedure's parameters: the one user goes in
// as both fourth and fifth value, the eighth says the sheet changed, the ninth is the sheet's
// number. A caller that needs two different users overwrites index 4 afterwards, and one that
// needs the tenth value appends it.
QVariantList nine(const QString &idnum, const QString &instructions, const QString &medications,
                  const QString &user = QStringLiteral("N01"), int transNum = 0)
{
    return {idnum, instructions, medications, user, user, QStringLiteral("DR. VILLANUEVA"),
            QStringLiteral("12/24/2026"), true, transNum};
}

// Reads the table row itself over the admin connection, past the read procedure, so a test can
// tell what was stored from what the read adds or derives. The number is matched exactly, without
// trimming.
core::Recordset stored(const QString &idnum)
{
    return TestDatabase::admin().Open(
        QStringLiteral("SELECT * FROM station.tbnursedischargeinstructions WHERE idnum = ?"), {idnum});
}

// Empties the whole sheet table, as tests count its rows without a filter. The notices of A-1 and
// A-2 go too, because a notice left behind would replace the final diagnosis in the next test's
// read.
void clearSheets()
{
    TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargeinstructions"));
    TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice WHERE idnum IN ('A-1', 'A-2')"));
}


// 10 March 2025, half past nine. The window tests pin the server to it in init() and let it go
// again in cleanup().
const QDateTime kServerNow(QDate(2025, 3, 10), QTime(9, 30, 0));
// Written with the argument types because the cast to regprocedure finds a function by its exact
// signature. The tenth type belongs to the optional value, so this matches the procedure even for
// callers that send nine.
const QString kSaveSignature = QStringLiteral(
    "station.sp_nurse_update_dischargeinstructions_medicationssheet(text,text,text,text,text,text,text,boolean,integer,text)");
const QString kReadSignature = QStringLiteral("station.sp_nurse_get_dischargeinstructions_medicationssheet(code)");
const QString kSaved = QStringLiteral("Discharge Instructions and Medications successfully saved.");

using Window = dischargesheets::DischargeSheetWindow;

// Every call of the sheet's save with its values (the tenth Null when only
// nine came), while the save itself still runs.
class RecordedSaves {
public:
    // Copies the real procedure under a second name, then puts a recording one in its place that
    // passes the call on to the copy. The definition has to be read before the replacement: a copy
    // taken from the recorder would call itself without end. As every data row builds a new
    // object, the real procedure must be back in place by then.
    RecordedSaves()
    {
        // The table outlives the object and is created only once; the DELETE below gives each
        // object an empty one. The serial column keeps the order of the calls.
        Admin().Execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS public.tst_sheetsaves (n serial PRIMARY KEY, idnum text, instructions text, "
            "medications text, userid text, encodedby text, checkupto text, checkupinon text, changed boolean, "
            "transnum integer, extra text)"));
        // The recording function is declared without SECURITY DEFINER, so it inserts with the
        // rights of whoever calls the save. That role needs the table and also the sequence behind
        // the serial column.
        Admin().Execute(QStringLiteral("GRANT ALL ON public.tst_sheetsaves, public.tst_sheetsaves_n_seq TO nurse_station"));
        Admin().Execute(QStringLiteral("DELETE FROM public.tst_sheetsaves"));
        // pg_get_functiondef gives a complete CREATE OR REPLACE statement, so changing the name in
        // its text is enough to make a working copy, and running it again for a later object
        // simply overwrites the copy.
        QString real = Admin().Open(QStringLiteral("SELECT pg_get_functiondef(?::regprocedure) AS def"), {kSaveSignature})
                           .text(QStringLiteral("def"));
        real.replace(QStringLiteral("station.sp_nurse_update_dischargeinstructions_medicationssheet"),
                     QStringLiteral("station.tst_real_sheetsave"));
        Admin().Execute(real);
        // The default on p_extra lets calls with nine values still resolve, and they are recorded
        // with a Null there. Record and save share one statement, so when the real save raises an
        // error the recorded call is rolled back with it.
        m_recorder = std::make_unique<testing::ReplacedFunction>(kSaveSignature, QStringLiteral(R"(
CREATE OR REPLACE FUNCTION station.sp_nurse_update_dischargeinstructions_medicationssheet(
    p_idnum text, p_instructions text, p_medications text, p_userid text, p_encodedby text,
    p_checkupto text, p_checkupinon text, p_changed boolean, p_transnum integer, p_extra text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO public.tst_sheetsaves (idnum, instructions, medications, userid, encodedby, checkupto, checkupinon,
                                       changed, transnum, extra)
    VALUES (p_idnum, p_instructions, p_medications, p_userid, p_encodedby, p_checkupto, p_checkupinon, p_changed,
            p_transnum, p_extra);
    PERFORM station.tst_real_sheetsave(p_idnum, p_instructions, p_medications, p_userid, p_encodedby, p_checkupto,
                                       p_checkupinon, p_changed, p_transnum, p_extra);
END $$)"));
    }
    // Ordered by the serial number, so the first row is the first save and MoveNext leads to the
    // one after it.
    core::Recordset calls() const
    {
        return Admin().Open(QStringLiteral("SELECT * FROM public.tst_sheetsaves ORDER BY n"));
    }

private:
    // Held by the object so that the replacement lasts exactly as long as the recording is wanted.
    std::unique_ptr<testing::ReplacedFunction> m_recorder;
};

// The read procedure replaced by one of another shape for the object's
// lifetime (a change of result columns needs a drop), then put back.
class ReshapedRead {
public:
    // The original definition is fetched in the initializer list, before the body drops the
    // function; after the drop there would be nothing left to read it from.
    explicit ReshapedRead(const QString &body)
        : m_original(Admin().Open(QStringLiteral("SELECT pg_get_functiondef(?::regprocedure) AS def"), {kReadSignature})
                         .text(QStringLiteral("def")))
    {
        // PostgreSQL refuses CREATE OR REPLACE when the result columns differ, so the old function
        // has to go before the body can create the new one.
        Admin().Execute(QStringLiteral("DROP FUNCTION ") + kReadSignature);
        Admin().Execute(body);
    }
    // IF EXISTS covers a body that created nothing under this signature. The drop is needed here
    // for the same reason as in the constructor: the original has other result columns than the
    // reshaped one.
    ~ReshapedRead()
    {
        Admin().Execute(QStringLiteral("DROP FUNCTION IF EXISTS ") + kReadSignature);
        Admin().Execute(m_original);
    }
    // A copy would drop and recreate the function a second time when it is destroyed, so copying
    // is ruled out.
    ReshapedRead(const ReshapedRead &) = delete;
    ReshapedRead &operator=(const ReshapedRead &) = delete;

private:
    QString m_original;
};

// The spell checker as the older window calls it: only the calls are recorded.
class RecordingSpeller : public components::clsPhoneme {
public:
    // Entries in order of arrival, each the method's name and the box's object name, such as
    // "SpellCheck txtDCRInstructions". The overrides do not call the base class, so the text and
    // its colours stay untouched.
    QStringList calls;
    void SpellCheck(QTextEdit *box) override { calls << QStringLiteral("SpellCheck ") + box->objectName(); }
    void GetSuggestions(QTextEdit *box) override { calls << QStringLiteral("GetSuggestions ") + box->objectName(); }
};

// Both windows are handled through their common base, so one test body can serve the two. Boxes
// that only one of them has must be checked for null or used only on that window's branch.
std::unique_ptr<Window> makeWindow(bool newer)
{
    if (newer)
        return std::make_unique<frmDCRInstructionMedicationSheetNew>();
    return std::make_unique<frmDCRInstructionMedicationSheet>();
}

// Gives false when the window does not become active in time. Typed keys and focus depend on an
// active window, so callers stop there instead of failing later on a missing keystroke.
bool showActive(Window &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Replaces a box's text as a nurse pastes it.
void paste(QTextEdit *box, const QString &text)
{
    // Inserting over the selection is an edit through the box's cursor, as a paste is, whereas
    // setPlainText would reset the document. In an empty box the selection is empty and the text
    // is just inserted.
    box->selectAll();
    box->insertPlainText(text);
}

// The nurse cancels the validation `refusals` times answering Yes, then
// validates as N07 (or, with giveUp, answers No after the last refusal).
void refuseThenValidate(MessageRecorder &messages, int refusals, bool giveUp, int *dialogs)
{
    // Shared and not a plain local, because the answering function kept by the recorder runs long
    // after this function has returned. The caller's dialogs counter is held by pointer and must
    // live as long.
    auto asked = std::make_shared<int>(0);
    // Arms the answer for one validation dialog and counts it. With three refusals the calls see
    // asked at 0, 1, 2 and 3, so three dialogs are cancelled and the fourth validates: dialogs
    // ends at 4. The counter is not reset here, so a second use in the same test counts on.
    const auto next = [dialogs, refusals, asked] {
        ++*dialogs;
        if (*asked < refusals)
            testing::cancelValidation();
        else
            testing::validateAs(QStringLiteral("N07"), QStringLiteral("gina77"));
    };
    // Only the "Confirmation" question is steered. Other messages, such as the note after a save,
    // get the default answer of their style and do not count as refusals.
    messages.answerWith([next, asked, refusals, giveUp](const core::MessageRecord &m) {
        if (m.title != QLatin1String("Confirmation"))
            return core::DefaultAnswer(m.style);
        // Counted before the check, so with two refusals and giveUp the first question is answered
        // Yes and the second No: two dialogs, two questions, nothing validated.
        ++*asked;
        if (giveUp && *asked == refusals)
            return int(core::vbNo);
        // The next dialog opens as soon as Yes is returned, so its answer has to be armed before
        // that.
        next();
        return int(core::vbYes);
    });
    // Arms the first dialog. The caller must therefore call this before the click that starts the
    // save.
    next();
}

} // namespace

// Drives the two windows against the real database through clicks and keys. The slots share one
// chart, one window and a set of global settings; init() and cleanup() bring these back to a known
// state, so the tests do not depend on their order.
class tst_sheetloadsave : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;
    // Owns the window under test. Calling open() again destroys the previous window once the new
    // one is built, so pointers taken from the earlier call must not be used after it.
    std::unique_ptr<Window> m_window;

    // A window loaded in patient mode for the admission, shown.
    Window *open(bool newer, const QString &idNum = QStringLiteral("LS-1"))
    {
        // The admission reaches the window through the chart and these globals and not through its
        // constructor, so they are set before it is built and loaded.
        core::DCRSheetFromChart = true;
        m_chart.txtId = idNum;
        core::DCRSheetIDNo = idNum;
        m_window = makeWindow(newer);
        // Load() runs before the window is shown, and a load that reports an error still lets it
        // be shown; the failing-load tests rely on that. Null comes back only when the window does
        // not become active.
        m_window->Load();
        return showActive(*m_window) ? m_window.get() : nullptr;
    }

    // Fills the sheet as a nurse types it.
    static void fill(Window &w, const QString &instructions, const QString &medications)
    {
        // The newer window has no medications box, so its pointer is null and the medications
        // argument is dropped. That is why its saves are expected with an empty medications text.
        paste(w.txtDCRInstructions, instructions);
        if (w.txtDCRMedications)
            paste(w.txtDCRMedications, medications);
    }

    // The save label the window shows ("Save as Draft" in patient mode).
    static QLabel *draftLabel(Window &w) { return w.lblExit[2]; }

private Q_SLOTS:
    // Prepares what outlives the single tests: the admissions LS-1 and LS-2, and nurse N07, who
    // validates the saves. The inserts for N07 skip rows that already exist, so a second run on
    // the same database does not fail.
    void initTestCase()
    {
        QVERIFY(sheettest::SetUpSheets(m_chart));
        for (const QString &id : {QStringLiteral("LS-1"), QStringLiteral("LS-2")})
            sheettest::AddAdmission({id, QStringLiteral("H") + id, QStringLiteral("BAUTISTA"), QStringLiteral("NINO"),
                                     QStringLiteral("REYES"), QDateTime(QDate(2025, 3, 1), QTime(8, 15)), QDateTime(),
                                     QStringLiteral("D01"), QStringLiteral("NEONATAL SEPSIS")});
        Admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station) "
            "VALUES ('N07', 'tgina', 'LOPEZ', 'GINA', '', 'GL', 'DRA') ON CONFLICT DO NOTHING"));
        Admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES ('N07', 'DRA'), ('N07', 'DRAV') ON CONFLICT DO NOTHING"));
        // N07's access code must be the same as the one refuseThenValidate types, otherwise every
        // validation in these tests would fail.
        Admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N07', 'gina77')"));
        // Handed to the reports as parameters; the print tests expect these two texts among the
        // report's values and, for the newer window, the name on its page.
        modSettings::HospitalName = QStringLiteral("ST. RAPHAEL MEDICAL CENTER");
        modSettings::HospitalAddress = QStringLiteral("7 Rizal Avenue, Pasig");
    }
    // The sheet table is emptied before each test, so the row counts checked later are absolute: 0
    // means nothing was saved, 1 means one sheet.
    void init()
    {
        TestDatabase::pinServerTime(kServerNow);
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargeinstructions"));
    }
    void cleanup()
    {
        // The sheet goes first, then any viewer it opened. A viewer of the older window outlives
        // its sheet, so it would otherwise still be on screen in the next test.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer *>(w))
                w->close();
        // Runs the deletions that closing may have posted; no event loop runs between here and the
        // next test's start to be relied on for that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDatabase::pinServerTime({});
        // Blanks each parameter a test may have turned on, so the next one starts with all three
        // off.
        for (const char *key : {"EnableSpellChecker", "NurseShowDCRInsShowOtherInstructions", "AllowPrintHCPDraft"})
            testing::SetParameter(QString::fromLatin1(key), QString());
        // The checker is a global that owns its object; releasing it here also deletes the
        // RecordingSpeller a test put there.
        components::SpellChecker.reset();
        core::DCRSheetFromChart = false;
    }
    void cleanupTestCase() { sheettest::TearDownSheets(); }

    // A first save and a second one of the sheet as reopened: the values the
    // save procedure gets, and what the reopened window shows.
    void saveAsDraftPassesTheSheet_data()
    {
        // The values column is the number of values the save should send: nine from the older
        // window with the parameter off, ten otherwise.
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("otherInstructions");
        QTest::addColumn<int>("values");
        QTest::newRow("older") << false << false << 9;
        QTest::newRow("older with other instructions") << false << true << 10;
        QTest::newRow("newer") << true << false << 10;
    }
    // Saves a new sheet as a draft, compares the recorded call value by value, then opens the
    // admission again and saves it unedited. The first call must say changed with number 0, the
    // second unchanged with the number the first save gave.
    void saveAsDraftPassesTheSheet()
    {
        QFETCH(bool, newer);
        QFETCH(bool, otherInstructions);
        QFETCH(int, values);
        // Set before the window is opened, so that it is in force from the load on.
        testing::SetParameter(QStringLiteral("NurseShowDCRInsShowOtherInstructions"), otherInstructions ? "1" : "");
        RecordedSaves saves;
        MessageRecorder messages;
        Window *w = open(newer);
        QVERIFY(w);
        // Zero stands for a sheet that has no saved record yet, and it is passed on as the
        // transaction number of the first save.
        QCOMPARE(w->LoadedSheet.TransNum, 0);
        // The outer blanks show which values are trimmed on their way to the procedure; the line
        // break inside must survive.
        fill(*w, QStringLiteral("  KEEP THE BABY WARM.\nBREASTFEED EVERY 2 HOURS  "), QStringLiteral(" VITAMIN K 1MG "));
        QVERIFY(testing::type(w->txtCheckUp, QStringLiteral(" DR. VILLANUEVA ")));
        if (newer) {
            // Two in the afternoon, so the expected text "03/17/2025 02:05:00 PM" shows both the
            // month-first order and the twelve-hour clock.
            w->dtpFollowUp->setDateTime(QDateTime(QDate(2025, 3, 17), QTime(14, 5, 0)));
            QVERIFY(testing::type(w->txtDiet, QStringLiteral(" LOW SALT ")));
        } else {
            QVERIFY(testing::type(w->txtCheckInOn, QStringLiteral(" 1 WEEK ")));
            if (otherInstructions)
                paste(w->txtDCROtherInsrtuctions, QStringLiteral("  NO BATH FOR 2 DAYS "));
        }
        QPointer<Window> alive(w);
        int dialogs = 0;
        // No refusals: the first dialog is validated at once as N07, who is then expected as both
        // user and encoder.
        refuseThenValidate(messages, 0, false, &dialogs);
        QVERIFY(testing::click(draftLabel(*w)));
        QCOMPARE(dialogs, 1);
        QCOMPARE(messages.texts(), QStringList{kSaved});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        // A saved draft closes the window without accepting it, and without a printed sheet.
        QVERIFY(w->isHidden());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible() || !qobject_cast<frmReportMedicationsheet *>(top), "something was printed");

        core::Recordset call = saves.calls();
        QCOMPARE(call.RecordCount(), 1);
        const QString followUp = newer ? QStringLiteral("03/17/2025 02:05:00 PM") : QStringLiteral("1 WEEK");
        // The diet keeps its outer blanks while the other instructions lose theirs, so the two
        // expected texts differ in that way.
        const QString extra = newer ? QStringLiteral(" LOW SALT ")
                                    : otherInstructions ? QStringLiteral("NO BATH FOR 2 DAYS") : QString();
        QCOMPARE((QStringList{call.text("idnum"), call.text("instructions"), call.text("medications"), call.text("userid"),
                              call.text("encodedby"), call.text("checkupto"), call.text("checkupinon"), call.text("extra")}),
                 (QStringList{"LS-1", "KEEP THE BABY WARM.\nBREASTFEED EVERY 2 HOURS", newer ? "" : "VITAMIN K 1MG", "N07",
                              "N07", "DR. VILLANUEVA", followUp, extra}));
        // Null here means the tenth value was not sent at all. Comparing the text alone could not
        // tell that from one sent empty.
        QCOMPARE(call.Fields("extra").isNull(), values == 9);
        QCOMPARE(call.Fields("changed").toBool(), true);
        QCOMPARE(call.Fields("transnum").toInt(), 0);

        // Reopened, the sheet shows as saved; saved again unchanged it says so.
        messages.clear();
        // Replaces the saved window by a fresh one, so everything checked from here on was read
        // back from the database.
        w = open(newer);
        QVERIFY(w);
        QVERIFY(w->LoadedSheet.TransNum > 0);
        QCOMPARE(w->txtDCRInstructions->toPlainText(), QStringLiteral("KEEP THE BABY WARM.\nBREASTFEED EVERY 2 HOURS"));
        QCOMPARE(w->txtCheckUp->text(), QStringLiteral("DR. VILLANUEVA"));
        if (newer) {
            QCOMPARE(w->dtpFollowUp->dateTime(), QDateTime(QDate(2025, 3, 17), QTime(14, 5, 0)));
            QCOMPARE(w->txtDiet->text(), QStringLiteral(" LOW SALT "));
            QCOMPARE(w->txtDoc->text(), QStringLiteral("DR. VILLANUEVA"));
        } else {
            QCOMPARE(w->txtDCRMedications->toPlainText(), QStringLiteral("VITAMIN K 1MG"));
            QCOMPARE(w->txtCheckInOn->text(), QStringLiteral("1 WEEK"));
            QCOMPARE(w->txtDCROtherInsrtuctions->toPlainText(),
                     otherInstructions ? QStringLiteral("NO BATH FOR 2 DAYS") : QString());
        }
        // These two come from the admission's doctor in the header, while txtCheckUp holds what
        // the nurse typed, "DR. VILLANUEVA"; the two spellings keep the sources apart.
        QCOMPARE(w->txtDoctors->text(), QStringLiteral("VILLANUEVA, ROSA"));
        QCOMPARE(w->txtPhysician->text(), QStringLiteral("VILLANUEVA, ROSA"));
        QCOMPARE(w->txtAge2->text(), w->txtAge->text());
        // Kept for the comparison below: the second save has to carry the number the sheet was
        // loaded with.
        const int transNum = w->LoadedSheet.TransNum;
        refuseThenValidate(messages, 0, false, &dialogs);
        QVERIFY(testing::click(draftLabel(*w)));
        call = saves.calls();
        QCOMPARE(call.RecordCount(), 2);
        call.MoveNext();
        // Nothing was edited after the load, so the sheet is sent as unchanged, and the count
        // below shows that its one row was reused and no second one added.
        QCOMPARE(call.Fields("changed").toBool(), false);
        QCOMPARE(call.Fields("transnum").toInt(), transNum);
        QCOMPARE(Admin().Open(QStringLiteral("SELECT count(*) AS n FROM station.tbnursedischargeinstructions")).Fields("n").toInt(), 1);
    }

    void requiredFieldsStopTheSave_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<QString>("medications");
        QTest::addColumn<QString>("message");
        // The older window asks for both texts and has one message for either gap; the newer one
        // has no medications box and asks for the instructions alone. Texts of blanks only count
        // as missing.
        const QString older = QStringLiteral("Please enter discharge instructions and discharge medications.");
        QTest::newRow("older, blank instructions") << false << "    " << "VITAMIN K" << older;
        QTest::newRow("older, no medications") << false << "KEEP WARM" << "   " << older;
        QTest::newRow("newer, blank instructions") << true << "   " << "" << "Please enter discharge instructions.";
    }
    void requiredFieldsStopTheSave()
    {
        QFETCH(bool, newer);
        QFETCH(QString, instructions);
        QFETCH(QString, medications);
        QFETCH(QString, message);
        MessageRecorder messages;
        Window *w = open(newer);
        QVERIFY(w);
        fill(*w, instructions, medications);
        for (int label : {1, 2}) {
            // Both roads check; the hidden "Save & Print" is driven directly.
            w->lblExit_Click(label);
            // No validation answer is armed in this test, so the check has to stop the save before
            // that dialog opens. The recorder is cleared after each round, so both roads must give
            // the message on their own.
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            messages.clear();
        }
        QVERIFY(w->isVisible());
        // The refused text is left in the box just as entered, blanks included.
        QCOMPARE(w->txtDCRInstructions->toPlainText(), instructions);
        QCOMPARE(Admin().Open(QStringLiteral("SELECT 1 FROM station.tbnursedischargeinstructions")).RecordCount(), 0);
    }

    void aRefusedValidationAsksAgain_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("giveUp");
        QTest::newRow("older, three refusals then validated") << false << false;
        QTest::newRow("newer, three refusals then validated") << true << false;
        QTest::newRow("older, No after two refusals") << false << true;
        QTest::newRow("newer, No after two refusals") << true << true;
    }
    void aRefusedValidationAsksAgain()
    {
        QFETCH(bool, newer);
        QFETCH(bool, giveUp);
        MessageRecorder messages;
        Window *w = open(newer);
        QVERIFY(w);
        fill(*w, QStringLiteral("KEEP WARM"), QStringLiteral("VITAMIN K"));
        int dialogs = 0;
        // Two refusals followed by No, or three followed by a validation. The first gives two
        // dialogs and two questions; the second gives four dialogs, three questions and the saved
        // note.
        refuseThenValidate(messages, giveUp ? 2 : 3, giveUp, &dialogs);
        QVERIFY(testing::click(draftLabel(*w)));
        // The two windows word the question differently: the newer ends its first sentence with an
        // exclamation mark, the older with a full stop.
        const QString question = (newer ? QStringLiteral("Selected transaction(s) will not be saved! ")
                                        : QStringLiteral("Selected transaction(s) will not be saved. ")) +
                                 QStringLiteral("\r\nAre you sure you want to save Discharge Instructions and Medications?");
        QCOMPARE(messages.messages().constFirst().text, question);
        QCOMPARE(messages.messages().constFirst().icon, int(core::vbQuestion));
        // The click returns only when the whole loop of dialogs and questions is over, so the
        // table can be counted right after it.
        const int stored = Admin().Open(QStringLiteral("SELECT 1 FROM station.tbnursedischargeinstructions")).RecordCount();
        if (giveUp) {
            QCOMPARE(dialogs, 2);
            QCOMPARE(messages.count(), 2);
            QCOMPARE(stored, 0);
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtDCRInstructions->toPlainText(), QStringLiteral("KEEP WARM"));
        } else {
            QCOMPARE(dialogs, 4);
            QCOMPARE(messages.texts().constLast(), kSaved);
            QCOMPARE(stored, 1);
        }
    }

    // "Save & Print" of the newer window: saved, told, the modal viewer with
    // the sheet, and the window loaded again once the viewer is closed.
    void saveAndPrintShowsTheSheetThenReloads()
    {
        // Without this parameter the "Save & Print" label stays hidden and could not be clicked.
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QStringLiteral("1"));
        MessageRecorder messages;
        Window *w = open(true);
        QVERIFY(w);
        fill(*w, QStringLiteral("KEEP THE CORD DRY"), QString());
        QVERIFY(testing::type(w->txtDiet, QStringLiteral("SOFT DIET")));
        // Two medication rows as the grid's entry leaves them (its own tests type them).
        const QList<QStringList> rows{
            {"AMOXICILLIN 250MG/5ML", "2.5ML", "TID", "7 DAYS", "8AM", "2PM", "10PM"},
            {"VITAMIN D DROPS", "1ML", "OD", "30 DAYS", "8AM", "", ""}};
        // One row more than the data: row 0 and column 0 are left alone, so the dose "2.5ML", at 0
        // and 1 in the list, goes to row 1, column 2 of the grid.
        w->grdDrugs->setRows(3);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                w->grdDrugs->setTextMatrix(r + 1, c + 1, rows.at(r).at(c));
        QStringList values;
        QString page;
        // Starts as true so that the check below also fails when the viewer never opened and the
        // function for it never ran.
        bool reloadedBefore = true;
        int dialogs = 0;
        refuseThenValidate(messages, 0, false, &dialogs);
        // Armed before the click, because the click does not return while the modal viewer is
        // open. The report is read while its viewer still exists, and the reject() at the end is
        // what lets the save go on to its reload.
        testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
            reloadedBefore = w->LoadedSheet.TransNum != 0;
            values = reporttest::valueTexts(*v->CRViewer1->reportSource());
            page = reporttest::pageText(*v->CRViewer1->reportSource());
            v->reject();
        }, 15000);
        QVERIFY(testing::click(w->lblExit[1]));
        QCOMPARE(messages.texts(), QStringList{kSaved});
        // The newer window's report takes three values; the older one's, tested below, takes the
        // patient's name as a fourth.
        QCOMPARE(values, (QStringList{"LS-1", "ST. RAPHAEL MEDICAL CENTER", "7 Rizal Avenue, Pasig"}));
        for (const char *text : {"ST. RAPHAEL MEDICAL CENTER", "KEEP THE CORD DRY", "SOFT DIET", "BAUTISTA, NINO REYES", "LS-1"})
            QVERIFY2(page.contains(QString::fromLatin1(text)), text);
        // Each saved medication row stands on a line of its own, with its dose, frequency and duration.
        const QStringList lines = page.split(QLatin1Char('\n'));
        // Only the first four cells of a row are looked for, and all of them on the same line, so
        // a page that scattered them over several lines would fail. The hours in the remaining
        // columns are not checked.
        for (const QStringList &row : rows) {
            const auto holdsRow = [&row](const QString &line) {
                for (int c = 0; c < 4; ++c)
                    if (!line.contains(row.at(c)))
                        return false;
                return true;
            };
            QVERIFY2(std::any_of(lines.begin(), lines.end(), holdsRow), qPrintable(row.first()));
        }
        // While the viewer was open the number was still 0, so the reload waits until the viewer
        // is closed.
        QVERIFY(!reloadedBefore);
        // Loaded again: the saved sheet is the loaded one.
        QVERIFY(w->isVisible());
        QVERIFY(w->LoadedSheet.TransNum > 0);
        QCOMPARE(w->LoadedSheet.Instructions, QStringLiteral("KEEP THE CORD DRY"));
    }

    // The older window's "Save & Print" from the modal window: its ordinary
    // viewer opens over the sheet and takes input while the sheet, loaded
    // again, stays open.
    void olderPrintOutOpensOverTheOpenSheet()
    {
        // OpenWindow does not return until the sheet is closed, so the test's work is done from a
        // timer that fires inside the window's own event loop. Results are collected in locals and
        // checked after it returns: a failed check inside the timer function would skip the
        // closing of the sheet.
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QStringLiteral("1"));
        core::DCRSheetFromChart = true;
        m_chart.txtId = QStringLiteral("LS-2");
        MessageRecorder messages;
        // Turns null by itself when the viewer is destroyed, which is what the checks at the end
        // use to see that it outlived the sheet.
        QPointer<frmReportViewer> viewer;
        QString page, name;
        QStringList values;
        bool reachable = false, reloaded = false;
        int dialogs = 0;
        QTimer poll;
        poll.setInterval(20);
        bool done = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!w || done || !w->isVisible())
                return;
            // Marked as done and stopped before anything is clicked: the save opens a validation
            // dialog with an event loop of its own, in which the timer would otherwise fire again
            // and start a second save.
            done = true;
            poll.stop();
            fill(*w, QStringLiteral("SPONGE BATH ONLY"), QStringLiteral("ZINC OXIDE"));
            // The name as the window shows it is expected as the fourth report value; it is taken
            // now because the window is gone when the values are compared.
            name = w->txtName->text();
            refuseThenValidate(messages, 0, false, &dialogs);
            testing::click(w->lblExit[1]);
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<frmReportViewer *>(top); v && v->isVisible())
                    viewer = v;
            if (viewer) {
                values = reporttest::valueTexts(*viewer->report());
                page = reporttest::pageText(*viewer->report());
                // The sheet is still the modal window, which blocks input to other windows except
                // its own descendants. The viewer is reachable only because it is the sheet's
                // child and its window counts as a transient one of the sheet's.
                QWindow *modal = QGuiApplication::modalWindow();
                reachable = viewer->parentWidget() == w && modal == w->windowHandle() &&
                            modal->isAncestorOf(viewer->windowHandle(), QWindow::IncludeTransients);
                testing::click(viewer->CRViewer1);
            }
            // Read while the viewer is still open: here the sheet is loaded again without waiting
            // for the viewer to close, unlike in the newer window.
            reloaded = w->LoadedSheet.Instructions == QLatin1String("SPONGE BATH ONLY") && w->isVisible();
            // Ends the modal loop, so OpenWindow can return to the test.
            w->reject();
        });
        poll.start();
        core::OpenWindow(QStringLiteral("frmDCRInstructionMedicationSheet"));
        QVERIFY(done);
        QCOMPARE(messages.texts(), QStringList{kSaved});
        QVERIFY(viewer);
        QVERIFY(reachable);
        QVERIFY(reloaded);
        QCOMPARE(values, (QStringList{"LS-2", "ST. RAPHAEL MEDICAL CENTER", "7 Rizal Avenue, Pasig", name}));
        for (const QString &text : {QStringLiteral("SPONGE BATH ONLY"), QStringLiteral("ZINC OXIDE"), name.trimmed()})
            QVERIFY2(page.contains(text), qPrintable(text));
        // The sheet gone, its viewer stays open on its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The viewer was a child of the sheet, and a child still attached would have been deleted
        // with it. It must have been set free by then and stand as a window of its own.
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->isWindow());
    }

    void aFailedPrintKeepsTheSavedSheet()
    {
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QStringLiteral("1"));
        MessageRecorder messages;
        // Opened before the read procedure is replaced, since Load() uses that same read and would
        // otherwise fail before there was anything to save.
        Window *w = open(false);
        QVERIFY(w);
        fill(*w, QStringLiteral("KEEP WARM"), QStringLiteral("VITAMIN K"));
        // The template reads the sheet back; that read fails after the save.
        testing::ReplacedFunction failing(kReadSignature, QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.sp_nurse_get_dischargeinstructions_medicationssheet(p_idnum code) "
            "RETURNS TABLE (civilstatus text, sex text, age text, physician text, finaldiagnosis text, instructions text, "
            "medications text, checkupto text, checkupinon text, transnum integer, otherinstructions text, diet text) "
            "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'sheet read refused'; END $$"));
        int dialogs = 0;
        refuseThenValidate(messages, 0, false, &dialogs);
        QVERIFY(testing::click(w->lblExit[1]));
        // The saved note comes first and the read's error second, so the save is finished and
        // reported before the printing starts.
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.texts().constFirst(), kSaved);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("sheet read refused")));
        QVERIFY(w->isVisible());
        QCOMPARE(w->LoadedSheet.TransNum, 0);  // not loaded again
        QCOMPARE(w->txtDCRInstructions->toPlainText(), QStringLiteral("KEEP WARM"));
        // The failed print does not undo the save: the row is there although the window was not
        // loaded again.
        QCOMPARE(Admin().Open(QStringLiteral("SELECT instructions FROM station.tbnursedischargeinstructions")).text("instructions"),
                 QStringLiteral("KEEP WARM"));
    }

    void anEmptyAdmissionNumberIsReported()
    {
        MessageRecorder messages;
        // No admission has this number, so the window opens with an empty number box and the save
        // has nothing to file the sheet under.
        Window *w = open(false, QStringLiteral("ZZ-404"));
        QVERIFY(w);
        QVERIFY(w->txtIDnum->text().isEmpty());
        fill(*w, QStringLiteral("KEEP WARM"), QStringLiteral("VITAMIN K"));
        int dialogs = 0;
        refuseThenValidate(messages, 0, false, &dialogs);
        QVERIFY(testing::click(draftLabel(*w)));
        // The error is the only message, so the saved note did not appear before it. Its text is
        // the one the save procedure gives for a blank number.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Admission number is empty.")));
        QVERIFY(w->isVisible());
        QCOMPARE(Admin().Open(QStringLiteral("SELECT 1 FROM station.tbnursedischargeinstructions")).RecordCount(), 0);
    }

    void longPastedTextsAreStoredTrimmed()
    {
        QString text;
        // Quotes, percent signs, semicolons and backslashes would break the save if the text were
        // pasted into a statement or used as a format. In "100% OF" no digit follows the percent
        // sign, so arg() fills only the %1.
        for (int i = 0; text.size() < 10000; ++i)
            text += QStringLiteral("DON'T GIVE MORE THAN 100% OF DOSE %1;\n'TEASPOON' \\ ONCE\n").arg(i);
        // The cut may fall just after a blank or a line break, so the expected text is trimmed
        // again; otherwise the window's own trimming would make it differ from what is stored.
        text = text.left(10000).trimmed();
        Window *w = open(false);
        QVERIFY(w);
        fill(*w, QStringLiteral("   ") + text + QStringLiteral("  "), QStringLiteral("50% DEXTROSE"));
        MessageRecorder messages;
        int dialogs = 0;
        refuseThenValidate(messages, 0, false, &dialogs);
        QVERIFY(testing::click(draftLabel(*w)));
        QCOMPARE(messages.texts(), QStringList{kSaved});
        const core::Recordset rs = Admin().Open(QStringLiteral("SELECT instructions, medications FROM station.tbnursedischargeinstructions"));
        QCOMPARE(rs.text(QStringLiteral("instructions")), text);
        QCOMPARE(rs.text(QStringLiteral("medications")), QStringLiteral("50% DEXTROSE"));
    }

    void aLoadThatFailsOffersNoSave_data()
    {
        // Each row is the body of the read function. The sex tells how far the load came: M is
        // already there when the read itself fails, while F can only come from the returned row,
        // before its Null column stops the load.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sex");
        QTest::newRow("the read fails") << "RAISE EXCEPTION 'sheet read refused';" << "sheet read refused" << "M";
        QTest::newRow("a Null age") << "RETURN QUERY SELECT 'SINGLE', 'F', NULL::text, 'DR. X', 'DX', 'INS', 'MED', "
                                       "'DR. Y', '', 7, '', '';"
                                    << "Invalid use of Null" << "F";
        QTest::newRow("a Null number") << "RETURN QUERY SELECT 'SINGLE', 'F', '2 M', 'DR. X', 'DX', 'INS', 'MED', "
                                          "'DR. Y', '', NULL::integer, '', '';"
                                       << "Invalid use of Null" << "F";
    }
    void aLoadThatFailsOffersNoSave()
    {
        QFETCH(QString, row);
        QFETCH(QString, message);
        QFETCH(QString, sex);
        // The result columns keep their names and types, so the function can be replaced in place
        // and needs no ReshapedRead.
        testing::ReplacedFunction failing(kReadSignature, QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.sp_nurse_get_dischargeinstructions_medicationssheet(p_idnum code) "
            "RETURNS TABLE (civilstatus text, sex text, age text, physician text, finaldiagnosis text, instructions text, "
            "medications text, checkupto text, checkupinon text, transnum integer, otherinstructions text, diet text) "
            "LANGUAGE plpgsql AS $$ BEGIN %1 END $$").arg(row));
        // Run with printing off and on, because with it on the "Save & Print" label is normally
        // offered and must be hidden as well.
        for (bool print : {false, true}) {
            testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), print ? QStringLiteral("1") : QString());
            MessageRecorder messages;
            Window *w = open(false);
            QVERIFY(w);
            QVERIFY(!messages.texts().isEmpty());
            QVERIFY2(messages.last().text.startsWith(message), qPrintable(messages.last().text));
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            // What came before the failing column stays; nothing after it.
            QCOMPARE(w->txtSex->text(), sex);
            // Blank even in the row whose age is a proper '2 M': there the Null number stops the
            // load before this box is filled.
            QCOMPARE(w->txtAge2->text(), QString());
            // With a half-loaded sheet both saves are withdrawn along with their images, so it
            // cannot be stored over the real one; only the first label is left to leave by.
            QVERIFY(w->lblExit[1]->isHidden() && w->lblExit[2]->isHidden());
            QVERIFY(w->imgOption[1]->isHidden() && w->imgOption[4]->isHidden());
            QVERIFY(w->lblExit[0]->isVisible());
        }
    }

    // The newer window takes the follow-up date only when it reads as one,
    // and the diet only from a row that has it.
    void newerWindowTakesWhatTheRowHolds()
    {
        // This row has no other instructions and no diet column, and its follow-up "NEXT WEEK" is
        // not a date.
        ReshapedRead read(QStringLiteral(
            "CREATE FUNCTION station.sp_nurse_get_dischargeinstructions_medicationssheet(p_idnum code) "
            "RETURNS TABLE (civilstatus text, sex text, age text, physician text, finaldiagnosis text, instructions text, "
            "medications text, checkupto text, checkupinon text, transnum integer) "
            "LANGUAGE sql AS $$ SELECT 'SINGLE', 'M', '2 M', 'DR. X', 'DX', 'INS', '', 'DR. Y', 'NEXT WEEK', 5 $$"));
        MessageRecorder messages;
        // The first load happens here. The date and the diet are put in afterwards and the sheet
        // is loaded a second time, so what stays in the two boxes was really left alone by the
        // load.
        Window *w = open(true);
        QVERIFY(w);
        const QDateTime shown(QDate(2025, 1, 2), QTime(10, 0));
        w->dtpFollowUp->setDateTime(shown);
        QVERIFY(testing::type(w->txtDiet, QStringLiteral("SOFT")));
        w->LoadDischargeSheet();
        QCOMPARE(messages.count(), 0);
        QCOMPARE(w->dtpFollowUp->dateTime(), shown);
        QCOMPARE(w->txtDiet->text(), QStringLiteral("SOFT"));
        // The follow-up text is kept as read in the loaded sheet even though the date box could
        // not take it.
        QCOMPARE(w->LoadedSheet.CheckUpInOn, QStringLiteral("NEXT WEEK"));
        QCOMPARE(w->LoadedSheet.TransNum, 5);
        QCOMPARE(w->txtDoc->text(), QStringLiteral("DR. Y"));
        QCOMPARE(w->txtDCRInstructions->toPlainText(), QStringLiteral("INS"));
        QVERIFY(w->lblExit[2]->isVisible());
    }

    // The older window's handlers call the spell checker only with the
    // parameter on, each on its own event.
    void spellCheckingHandlers_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("EnableSpellChecker on") << true;
        QTest::newRow("EnableSpellChecker off") << false;
    }
    void spellCheckingHandlers()
    {
        QFETCH(bool, enabled);
        testing::SetParameter(QStringLiteral("EnableSpellChecker"), enabled ? QStringLiteral("1") : QString());
        // The plain pointer is kept to read the calls; the global owns the object, and cleanup()
        // deletes it.
        auto *speller = new RecordingSpeller;
        components::SpellChecker.reset(speller);
        Window *w = open(false);
        QVERIFY(w);
        // Pasting must not call the checker: the first comparison below expects the click's single
        // entry, and nothing is cleared in between.
        fill(*w, QStringLiteral("KEEP WARM AND DRY"), QStringLiteral("VITAMIN K"));
        QTextEdit *ins = w->txtDCRInstructions;
        QTextEdit *med = w->txtDCRMedications;
        const QString insCheck = QStringLiteral("SpellCheck txtDCRInstructions");
        const QString medCheck = QStringLiteral("SpellCheck txtDCRMedications");
        // Hands over the calls and empties the list, so each comparison covers only what happened
        // since the one before.
        const auto calls = [speller] {
            const QStringList out = speller->calls;
            speller->calls.clear();
            return out;
        };
        // The same steps run with the parameter off, where every expected list becomes empty.
        const auto expect = [enabled](const QStringList &list) { return enabled ? list : QStringList(); };
        // A right button may bring up the box's own menu: it is closed at once.
        QTimer popups;
        // The menu runs its own event loop and would hold up the test; the timer still fires
        // inside that loop and closes it.
        connect(&popups, &QTimer::timeout, this, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        popups.start(10);

        // Mouse events of a text box arrive at its viewport, so the clicks and drags are sent
        // there and not to the box.
        QVERIFY(testing::click(ins->viewport()));
        QCOMPARE(calls(), expect({insCheck}));
        // Text selected by dragging: the click leaves it selected and checks nothing.
        QVERIFY(testing::drag(ins->viewport(), QPoint(4, 8), QPoint(60, 8)));
        QVERIFY(ins->textCursor().hasSelection());
        QCOMPARE(calls(), QStringList());
        QVERIFY(testing::rightClick(ins->viewport()));
        QCOMPARE(calls(), QStringList());
        // The blank between the letters and the Return key each start a check, which makes two.
        // The letters themselves start none.
        QVERIFY(testing::type(ins, QStringLiteral("A B")));
        QTest::keyClick(ins, Qt::Key_Return);
        QCOMPARE(calls(), expect({insCheck, insCheck}));
        QVERIFY(ins->toPlainText().contains(QStringLiteral("A B\n")));

        // The medications box behaves differently: releasing after a drag does check it, and a
        // right click asks for suggestions, where the instructions box does neither.
        QVERIFY(testing::drag(med->viewport(), QPoint(4, 8), QPoint(60, 8)));
        QCOMPARE(calls(), expect({medCheck}));
        QVERIFY(testing::rightClick(med->viewport()));
        QCOMPARE(calls(), expect({QStringLiteral("GetSuggestions txtDCRMedications")}));
        QVERIFY(testing::type(med, QStringLiteral("X Y")));
        // The keypad's Enter is a key code of its own, apart from the Return used above, and has
        // to start a check too.
        QTest::keyClick(med, Qt::Key_Enter);
        QCOMPARE(calls(), expect({medCheck, medCheck}));
        // The other instructions have none.
        testing::SetParameter(QStringLiteral("NurseShowDCRInsShowOtherInstructions"), QStringLiteral("1"));
        w = open(false);
        QVERIFY(testing::click(w->txtDCROtherInsrtuctions->viewport()));
        QVERIFY(testing::type(w->txtDCROtherInsrtuctions, QStringLiteral("A B")));
        QCOMPARE(calls(), QStringList());
    }

    // With the real checker a misspelled word turns red; what is saved is the text.
    void theRealCheckerMarksWithoutChangingTheText()
    {
        testing::SetParameter(QStringLiteral("EnableSpellChecker"), QStringLiteral("1"));
        components::SpellChecker = std::make_unique<components::clsPhoneme>();
        MessageRecorder messages;
        Window *w = open(false);
        QVERIFY(w);
        // The blank at the end is what makes the checker look at the word just typed.
        QVERIFY(testing::type(w->txtDCRInstructions, QStringLiteral("KEEP WARMM ")));
        QVERIFY(testing::type(w->txtDCRMedications, QStringLiteral("VITAMIN K")));
        QTextCursor c(w->txtDCRInstructions->document());
        // A cursor's format is that of the character before it. In "KEEP WARMM" position 6 follows
        // the W, inside the misspelled word, and position 2 follows the first E of "KEEP".
        c.setPosition(6);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
        c.setPosition(2);
        QVERIFY(c.charFormat().foreground().color() != QColor(Qt::red));
        int dialogs = 0;
        refuseThenValidate(messages, 0, false, &dialogs);
        QVERIFY(testing::click(draftLabel(*w)));
        QCOMPARE(messages.texts(), QStringList{kSaved});
        QCOMPARE(Admin().Open(QStringLiteral("SELECT instructions FROM station.tbnursedischargeinstructions")).text("instructions"),
                 QStringLiteral("KEEP WARMM"));
    }
};

// Calls the save and read procedures directly, with no window in between, to fix the rules of the
// record that the windows build on. Each test leaves the sheet table empty through cleanup().
class tst_DischargeSheetRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Sets the database up only when no connection exists yet, so the class can run alone or
        // after others.
        if (!core::HasDb())
            TestDatabase::setUp();
        // The doctor gives the read a name to return, and the missing civil status puts a Null
        // among the patient's data.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'D01' WHERE idnum = 'A-1'"));
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbmaster SET civilstatus = NULL WHERE hospnum = 'H001'"));
    }
    void cleanup() { clearSheets(); }

    void aSheetIsReadWithTheAdmissionsHeader()
    {
        // Before a save the read returns no row at all, not a header with empty texts.
        QCOMPARE(core::Db().OpenProc(kRead, {QStringLiteral("A-1")}).RecordCount(), 0);
        core::Db().ExecProc(kSave, nine(QStringLiteral("A-1"), QStringLiteral("KEEP WARM"), QStringLiteral("VITAMIN K")));
        // Asked for in lower case and with blanks around it, the number still finds the sheet
        // saved as "A-1".
        core::Recordset rs = core::Db().OpenProc(kRead, {QStringLiteral(" a-1 ")});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("Instructions")), QStringLiteral("KEEP WARM"));
        QCOMPARE(rs.text(QStringLiteral("Medications")), QStringLiteral("VITAMIN K"));
        QCOMPARE(rs.text(QStringLiteral("CheckUpTo")), QStringLiteral("DR. VILLANUEVA"));
        QCOMPARE(rs.text(QStringLiteral("CheckUpInOn")), QStringLiteral("12/24/2026"));
        QCOMPARE(rs.text(QStringLiteral("Sex")), QStringLiteral("M"));
        QCOMPARE(rs.text(QStringLiteral("physician")), QStringLiteral("VILLANUEVA, ROSA"));
        QCOMPARE(rs.text(QStringLiteral("FinalDiagnosis")), QStringLiteral("PRETERM, 34 WEEKS"));
        QVERIFY(rs.Fields(QStringLiteral("TransNum")).toInt() > 0);
        // A baby of a few days: the age in days, never Null.
        QCOMPARE(rs.Fields(QStringLiteral("Age")).text(), QStringLiteral("0 D"));

        // The discharge notice's final diagnosis stands over the admitting one.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, finaldiagnosis) VALUES ('A-1', 'S', 'SEPSIS, RESOLVED')"));
        rs = core::Db().OpenProc(kRead, {QStringLiteral("A-1")});
        QCOMPARE(rs.text(QStringLiteral("FinalDiagnosis")), QStringLiteral("SEPSIS, RESOLVED"));

        // A patient without a birth date or doctor: empty texts, no Null that stops the load.
        core::Db().ExecProc(kSave, nine(QStringLiteral("NOADM-9"), QStringLiteral("X"), QStringLiteral("Y")));
        rs = core::Db().OpenProc(kRead, {QStringLiteral("NOADM-9")});
        // Null is tested apart from the text because a Null age or number makes the window's load
        // stop with "Invalid use of Null".
        QVERIFY(!rs.Fields(QStringLiteral("Age")).isNull());
        QCOMPARE(rs.text(QStringLiteral("Age")), QString());
        QVERIFY(!rs.Fields(QStringLiteral("TransNum")).isNull());
    }

    void oneSheetPerAdmissionWhateverItsNumberSays()
    {
        core::Db().ExecProc(kSave, nine(QStringLiteral("A-1"), QStringLiteral("FIRST"), QStringLiteral("M1")));
        const int first = stored(QStringLiteral("A-1")).Fields(QStringLiteral("transnum")).toInt();
        // The number sent belongs to no sheet and the admission has a blank behind it. If the
        // first save gave 7, this one sends 507, and the row must still be the same one, numbered
        // 7, with the new texts.
        core::Db().ExecProc(kSave, nine(QStringLiteral("A-1 "), QStringLiteral("SECOND"), QStringLiteral("M2"),
                                        QStringLiteral("N01"), first + 500));
        core::Recordset rs = stored(QStringLiteral("A-1"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("transnum")).toInt(), first);
        QCOMPARE(rs.text(QStringLiteral("instructions")), QStringLiteral("SECOND"));
        QCOMPARE(rs.text(QStringLiteral("medications")), QStringLiteral("M2"));
    }

    // The tenth value: the diet when no medications text comes, the other
    // instructions otherwise; without it both stay as stored.
    void theTenthValue_data()
    {
        QTest::addColumn<QString>("medications");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("diet");
        QTest::addColumn<QString>("other");
        // An empty medications text marks the newer window, so the tenth value goes to the diet
        // and the other instructions stay. With a medications text it is the other way round.
        QTest::newRow("newer window: diet untrimmed") << "" << QVariant(QStringLiteral(" LOW SALT ")) << " LOW SALT " << "KEPT OTHER";
        QTest::newRow("older window: other instructions") << "VITAMIN K" << QVariant(QStringLiteral("NO BATH")) << "KEPT DIET" << "NO BATH";
        QTest::newRow("nine values keep both") << "VITAMIN K" << QVariant() << "KEPT DIET" << "KEPT OTHER";
        // Sent but empty is not the same as left out: it clears the stored diet, while the row
        // above, with no tenth value, keeps it.
        QTest::newRow("an empty tenth is written") << "" << QVariant(QString()) << "" << "KEPT OTHER";
    }
    void theTenthValue()
    {
        QFETCH(QString, medications);
        QFETCH(QVariant, extra);
        QFETCH(QString, diet);
        QFETCH(QString, other);
        core::Db().ExecProc(kSave, nine(QStringLiteral("A-2"), QStringLiteral("OLD"), QStringLiteral("OLD")));
        // The two kept texts are written straight into the row, so a value that changes afterwards
        // was changed by the second save.
        TestDatabase::admin().Execute(QStringLiteral(
            "UPDATE station.tbnursedischargeinstructions SET diet = 'KEPT DIET', otherinstructions = 'KEPT OTHER' WHERE idnum = 'A-2'"));
        QVariantList values = nine(QStringLiteral("A-2"), QStringLiteral("NEW"), medications);
        // An invalid variant means the value is left out of the call; an empty string is valid and
        // is sent.
        if (extra.isValid())
            values << extra.toString();
        core::Db().ExecProc(kSave, values);
        core::Recordset rs = stored(QStringLiteral("A-2"));
        QCOMPARE(rs.text(QStringLiteral("instructions")), QStringLiteral("NEW"));
        QCOMPARE(rs.text(QStringLiteral("diet")), diet);
        QCOMPARE(rs.text(QStringLiteral("otherinstructions")), other);
        core::Recordset read = core::Db().OpenProc(kRead, {QStringLiteral("A-2")});
        QCOMPARE(read.text(QStringLiteral("Diet")), diet);
        QCOMPARE(read.text(QStringLiteral("OtherInstructions")), other);
    }

    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<QString>("idnum");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("encodedBy");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty admission") << "  " << "N01" << "N01" << "Admission number is empty.";
        QTest::newRow("user not validated here") << "A-1" << "C01" << "C01" << "C01";
        QTest::newRow("no user") << "A-1" << "" << "" << "not validated";
        // Here the first user is validated and only the fifth value is not, so the save has to
        // check the two separately.
        QTest::newRow("second user not validated") << "A-1" << "N01" << "C01" << "C01";
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(QString, idnum);
        QFETCH(QString, user);
        QFETCH(QString, encodedBy);
        QFETCH(QString, error);
        QVariantList values = nine(idnum, QStringLiteral("X"), QStringLiteral("Y"), user);
        // Replaces the copy of the user that nine() put in the encoder's place.
        values[4] = encodedBy;
        try {
            core::Db().ExecProc(kSave, values);
            QFAIL("the save was not refused");
        } catch (const core::DbError &e) {
            // Only a part of the message is compared: the offending user's number, or the words
            // that give the reason.
            QVERIFY2(e.description().contains(error), qPrintable(e.description()));
        }
        QCOMPARE(TestDatabase::admin().Open(QStringLiteral("SELECT 1 FROM station.tbnursedischargeinstructions")).RecordCount(), 0);
    }

    void textsAreKeptExactly()
    {
        QString text;
        // Mixes both kinds of line end with quotes, a comment mark and a backslash. The text is
        // cut but not trimmed, since it must come back character for character here; trimming is
        // done by the window.
        for (int i = 0; text.size() < 10000; ++i)
            text += QStringLiteral("DON'T GIVE 100% OF DOSE %1;\r\n-- 'QUOTED' \\ LINE\n").arg(i);
        text.truncate(10000);
        core::Db().ExecProc(kSave, nine(QStringLiteral("A-1"), text, QStringLiteral("50% DEXTROSE")));
        QCOMPARE(stored(QStringLiteral("A-1")).text(QStringLiteral("instructions")), text);
        QCOMPARE(core::Db().OpenProc(kRead, {QStringLiteral("A-1")}).text(QStringLiteral("Instructions")), text);
    }

    void sheetsSavedAtOnceGetDistinctNumbers()
    {
        // A second connection is needed because both saves have to be open at the same time, each
        // in a transaction of its own.
        auto other = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("sheet2"));
        core::Transaction mine(core::Db());
        core::Transaction theirs(*other);
        core::Db().ExecProc(kSave, nine(QStringLiteral("A-1"), QStringLiteral("MINE"), QStringLiteral("M")));
        // The first save is not committed yet, so its number cannot be seen from here, and the two
        // must still differ. This save must not wait for the first either: both run in one thread,
        // and a lock would hold the test for good.
        other->ExecProc(kSave, nine(QStringLiteral("A-2"), QStringLiteral("THEIRS"), QStringLiteral("M")));
        theirs.commit();
        mine.commit();
        // Read after both commits, because the admin connection sees only committed rows.
        const int a = stored(QStringLiteral("A-1")).Fields(QStringLiteral("transnum")).toInt();
        const int b = stored(QStringLiteral("A-2")).Fields(QStringLiteral("transnum")).toInt();
        QVERIFY(a > 0 && b > 0);
        QVERIFY(a != b);
    }
};


// Runs the record tests first and the window tests after them, each object destroyed before the
// next is made. qExec gives 0 when all went well, and joining the results with OR keeps a failure
// of either run in the returned status.
int RunSheetLoadSaveTests(int argc, char **argv)
{
    int status = 0;
    {
        tst_DischargeSheetRecord record;
        status |= QTest::qExec(&record, argc, argv);
    }
    {
        tst_sheetloadsave tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    return status;
}

#include "dischargesheets_loadsave.moc"
