// The chart's nurse's notes tab against the real server: the entry preset
// from the server's clock, a new note saved under a validated user and listed,
// the author-only correction, failures that keep what was typed, and the
// print-out of one note.

#include "NursingTestTools.h"
#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "nursing/NursesNotes.h"
#include "nursing/notesdata.h"
#include "nursing/Registrations.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "support/BadInput.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using nursing::NursesNotes;
using testing::MessageRecorder;
using testing::TestDatabase;
using nursingtest::closeChart;
using testing::validateAs;
using testing::waitFor;

namespace {

// Seeding, checking and the failing trigger go through this one connection, so the tests set up
// and read the table without using the tab itself.
core::Connection &admin()
{
    return TestDatabase::admin();
}

// Opens the chart of NN-1 (admitted 03/01/2024 09:00 AM) and then its notes tab.
NursesNotes *openNotes(const QString &hosp = QStringLiteral("HNN1"), const QString &id = QStringLiteral("NN-1"))
{
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, 0);
    frmFinal *chart = frmFinal::Loaded();
    // Without a loaded chart the caller gets null. The tests check the pointer with QVERIFY before
    // using it, so they end there and not in a crash.
    if (!chart)
        return nullptr;
    // The header load hangs on Timer1, so the notes tab is opened only once that timer has
    // stopped. A timeout only warns; the test goes on and its own checks decide.
    if (!waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    // Index 4 is the notes tab in the chart's tab control; revisitKeepsTheNoteBeingTyped goes back
    // to the same index.
    chart->tabSSTab1->setTab(4);
    return NursesNotes::For(*chart);
}

// Writes a row past the tab, so nothing converts the text: a test that wants the stored form of an
// apostrophe has to pass the backquote itself, as printShowsTheNote does. The time is passed as
// text and cast by the server, which keeps the workstation's zone out of it. The station is fixed
// to DRA, and the new row's transnum comes back through RETURNING.
qlonglong insertNote(const QString &idNum, const QString &when, const QString &shift, const QString &text,
                     const QString &user)
{
    return admin()
        .Open(QStringLiteral("INSERT INTO station.tbnursenotes (idnum, transdate, dayshift, notes, userid, stationid) "
                             "VALUES (?, ?::timestamp, ?, ?, ?, 'DRA') RETURNING transnum"),
              {idNum, when, shift, text, user})
        .value(QStringLiteral("transnum"))
        .toLongLong();
}

// Counts the whole table, not one admission. That equals the notes of the running test because
// init() empties the table first.
int noteCount()
{
    return admin().Open(QStringLiteral("SELECT count(*) FROM station.tbnursenotes")).Fields(0).value().toInt();
}

// A click on a row of the past notes, as the nurse makes it.
void clickNote(NursesNotes *t, int row)
{
    // The list is on the second page of the notebook, which has to be in front before the grid can
    // take a real mouse click.
    t->SSNotebookNotes->setTab(1);
    ui::FlexGrid *g = t->mshflexPrevNotes;
    // Rows are counted as in TextMatrix, where row 0 is the heading, while the model starts at the
    // first note. So clickNote(t, 1) hits model row 0, the top note. visualRect gives viewport
    // coordinates, which is why the click goes to the viewport and not to the grid.
    const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
    testing::click(g->viewport(), cell.center());
}

// Makes the server refuse one kind of write: INSERT for a new note, UPDATE for a correction. The
// word is joined into the statement because a keyword can't be bound as a parameter. The trigger
// runs before the row is written, so the exception leaves the table as it was. The function may be
// replaced, but a second CREATE TRIGGER of the same name fails, so repair() has to come between
// two calls.
void makeFail(const QString &when)
{
    admin().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.tst_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN RAISE EXCEPTION 'write refused for the test'; END$$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail BEFORE ") + when +
                    QStringLiteral(" ON station.tbnursenotes FOR EACH ROW EXECUTE FUNCTION public.tst_fail()"));
}

// IF EXISTS lets init() and cleanup() call this whether or not a test made the writes fail. The
// function tst_fail() stays in the database; without its trigger it does nothing.
void repair()
{
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbnursenotes"));
}

// True only when the date, time, shift and text of the past note are all enabled and the text
// isn't read-only. One locked field is enough to make it false.
bool editable(NursesNotes *t)
{
    return t->dtpNotes[2]->isEnabled() && t->dtpNotes[3]->isEnabled() && t->cboShift[1]->isEnabled() &&
           t->txtPrevNotes->isEnabled() && !t->txtPrevNotes->isReadOnly();
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each test and each data row.
// Every row therefore starts with an empty notes table, a pinned server clock and no chart left
// open by the row before. No test may count on rows that another one wrote.
class tst_NursesNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data is not a test of its own: Qt Test calls it to fill the rows for the
    // slot of the same name without the ending.
    void entryIsPresetFromTheServerClock_data();
    void entryIsPresetFromTheServerClock();
    void listIsTheAdmissionsNotesNewestFirst();
    void newNoteIsStoredAsTypedAndShownBack_data();
    void newNoteIsStoredAsTypedAndShownBack();
    void emptyEntryIsRefused();
    void failedSaveKeepsTheNote();
    void validationGivenUpWritesNothing();
    void onlyTheAuthorCorrects();
    void failedCorrectionStaysOpen();
    void concurrentNotesGetDistinctNumbers();
    void printShowsTheNote();
    void springForwardTimeIsShownAsWritten();
    void revisitKeepsTheNoteBeingTyped();
    void badInputInEveryBox_data();
    void badInputInEveryBox();
};

// The session and the notes tab's registration are in place before openNotes() opens the first
// chart.
void tst_NursesNotes::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("NN"));
    nursing::RegisterNursesNotes();
    nursingtest::addSecondNurse(QStringLiteral("tnnurse2"));
}

// The trigger is dropped here as well as in cleanup(), since a run that broke off could have left
// it in the database, where it would refuse this test's writes. The clock stands at 03/05/2024
// 10:00, four days after the admission of NN-1, which leaves room for notes on earlier days.
void tst_NursesNotes::init()
{
    repair();
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursenotes"));
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

// Qt Test calls this after a failed test too, so an early return from a QVERIFY still closes the
// chart, drops the trigger and ends the pinned time, here with a null QDateTime.
void tst_NursesNotes::cleanup()
{
    closeChart();
    repair();
    TestDatabase::pinServerTime(QDateTime());
}

void tst_NursesNotes::entryIsPresetFromTheServerClock_data()
{
    QTest::addColumn<QTime>("serverTime");
    QTest::addColumn<QString>("shift");
    // The expected preset doesn't change at the hours in the shift names: 14:30 still gives
    // 6AM-2PM and 22:59 still gives 2PM-10PM. Only the morning change falls on the named hour,
    // with 05:59 and 06:00 on either side of it.
    QTest::newRow("14:30") << QTime(14, 30) << "6AM-2PM";
    QTest::newRow("15:00") << QTime(15, 0) << "2PM-10PM";
    QTest::newRow("22:59") << QTime(22, 59) << "2PM-10PM";
    // The night shift runs over midnight, so 23:00, 03:00 and 05:59 all have to give the same
    // answer; a plain "from start to end" comparison would miss some of them.
    QTest::newRow("23:00") << QTime(23, 0) << "10PM-6AM";
    QTest::newRow("03:00") << QTime(3, 0) << "10PM-6AM";
    QTest::newRow("05:59") << QTime(5, 59) << "10PM-6AM";
    QTest::newRow("06:00") << QTime(6, 0) << "6AM-2PM";
}

void tst_NursesNotes::entryIsPresetFromTheServerClock()
{
    QFETCH(QTime, serverTime);
    QFETCH(QString, shift);
    // Replaces the time pinned by init(). It has to happen before openNotes(), because the entry
    // is preset while the tab loads.
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 10), serverTime));
    NursesNotes *t = openNotes();
    QVERIFY(t);
    QCOMPARE(t->cboShift[0]->currentText(), shift);
    QCOMPARE(t->cboShift[0]->count(), 6);
    QCOMPARE(t->dtpNotes[0]->date(), QDate(2024, 3, 10));
    QCOMPARE(t->dtpNotes[1]->time(), serverTime);
    // Between the admission date and the server's date.
    QCOMPARE(t->dtpNotes[0]->minimumDate(), QDate(2024, 3, 1));
    QCOMPARE(t->dtpNotes[0]->maximumDate(), QDate(2024, 3, 10));
    // One day outside the range on either side. The checks only ask that the date stays within the
    // range, so it doesn't matter whether the box ignores the value or moves it to the limit.
    t->dtpNotes[0]->setDate(QDate(2024, 2, 28));
    QVERIFY(t->dtpNotes[0]->date() >= QDate(2024, 3, 1));
    t->dtpNotes[0]->setDate(QDate(2024, 3, 11));
    QVERIFY(t->dtpNotes[0]->date() <= QDate(2024, 3, 10));
    QVERIFY(t->SSNotebookNotes->isVisible());
    QVERIFY(t->txtNotesEntry->isVisible());
    // Nothing is enabled before the nurse acts.
    for (QPushButton *b : {t->cmdSaveNotes[0], t->cmdSaveNotes[1], t->cmdSaveNotes[2], t->cmdNotesPrint})
        QVERIFY(!b->isEnabled());
    QVERIFY(!editable(t));
}

void tst_NursesNotes::listIsTheAdmissionsNotesNewestFirst()
{
    insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-02 08:00"), QStringLiteral("6AM-2PM"),
               QStringLiteral("first"), QStringLiteral("N01"));
    const qlonglong newest = insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-04 16:05:09"),
                                        QStringLiteral("8AM-4PM"), QStringLiteral("second"), QStringLiteral("X99"));
    // Later than both notes of NN-1, so it would take the top row if the list weren't limited to
    // the admission.
    insertNote(QStringLiteral("NN-2"), QStringLiteral("2024-03-04 20:00"), QStringLiteral("2PM-10PM"),
               QStringLiteral("other baby"), QStringLiteral("N01"));
    NursesNotes *t = openNotes();
    QVERIFY(t);
    ui::FlexGrid *g = t->mshflexPrevNotes;
    QVERIFY(g->isEnabled());
    QCOMPARE(g->Cols(), 6);
    // The heading and the two notes of NN-1.
    QCOMPARE(g->Rows(), 3);
    const QStringList headings{QString(), QStringLiteral("Date / Time"), QStringLiteral("Day Shift"),
                               QStringLiteral("Entered By"), QStringLiteral("User ID"), QString()};
    for (int c = 1; c < 5; ++c)
        QCOMPARE(g->TextMatrix(0, c), headings[c]);
    // Column 5 holds the note's transnum with no width: the row carries its key without showing
    // it.
    QCOMPARE(g->ColWidth(5), 0);
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("03/04/2024 04:05:09 PM"));
    QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("8AM-4PM"));
    QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("X99"));  // no such employee: the ID
    QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("X99"));
    // The later note was also inserted after the earlier one, so newest first puts it in row 1 and
    // the note of 03/02 in row 2.
    QCOMPARE(g->TextMatrix(1, 5), QString::number(newest));
    QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("03/02/2024 08:00:00 AM"));
    QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("REYES, ANA"));

    // A shift outside the correction's three shows as stored.
    clickNote(t, 1);
    QCOMPARE(t->cboShift[1]->currentText(), QStringLiteral("8AM-4PM"));
    QCOMPARE(t->lblInfo13->text(), QStringLiteral(" X99"));

    // An admission without notes: an empty, disabled list.
    closeChart();
    // NN-2 still has its note when the chart opens; it is deleted afterwards and the list loaded
    // again. So the checks below cover a filled list that becomes empty, not just one that never
    // had rows.
    t = openNotes(QStringLiteral("HNN2"), QStringLiteral("NN-2"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursenotes WHERE idnum = 'NN-2'"));
    t->LoadNurseNotes();
    // An empty list keeps one blank row under the heading, hence 2 and not 1. The disabled grid
    // and the empty key in that row are what tell it from a list with one note.
    QCOMPARE(t->mshflexPrevNotes->Rows(), 2);
    QVERIFY(!t->mshflexPrevNotes->isEnabled());
    QCOMPARE(t->mshflexPrevNotes->TextMatrix(1, 5), QString());
    QVERIFY(!t->cmdSaveNotes[1]->isEnabled());
}

void tst_NursesNotes::newNoteIsStoredAsTypedAndShownBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Apostrophes are stored as backquotes and are not turned back on display, so the same stored
    // text is expected in the table and in the past note.
    QTest::newRow("apostrophe") << "don't forget" << "don`t forget";
    QString longNote;
    // Each line has 31 to 33 characters, so the loop runs a little past 10000 and truncate() cuts
    // it to exactly that. The running number makes a lost or repeated stretch show up in the
    // comparison, and with no apostrophe in it the text is stored unchanged.
    for (int i = 0; longNote.size() < 10000; ++i)
        longNote += QStringLiteral("Line %1 of a long shift report.\n").arg(i);
    longNote.truncate(10000);
    QTest::newRow("10 000 characters") << longNote << longNote;
}

void tst_NursesNotes::badInputInEveryBox_data()
{
    testing::BadInputCases();
}

// Every value of the sweep typed key by key into every box of the entry
// tab a nurse can type into, then Save: the note is stored whole as typed
// (apostrophes as backquotes), or refused with the tab's message (or not
// offered when nothing is left to save) and kept.
void tst_NursesNotes::badInputInEveryBox()
{
    QFETCH(QString, typed);
    NursesNotes *t = openNotes();
    QVERIFY(t);
    testing::DialogCloser closer;
    MessageRecorder messages;
    QWidget *entry = t->txtNotesEntry->parentWidget();
    const QList<QWidget *> boxes = testing::TypingBoxes(entry);
    // If the helper didn't find the note box, the loop would type into the other boxes only and
    // prove nothing about the note.
    QVERIFY(boxes.contains(t->txtNotesEntry));
    for (QWidget *box : boxes) {
        box->setFocus();
        // The whole content is selected first, so that the typed value replaces the preset instead
        // of being added to it. For a combo box this goes through its line edit, which exists only
        // when the combo is editable.
        if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->lineEdit()->selectAll();
        else
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testing::TypeKeys(box, typed);
        // Return ends the input in the single-line boxes. In the note box it would add a line
        // break to the text under test, so it is left out there.
        if (box != t->txtNotesEntry)
            QTest::keyClick(box, Qt::Key_Return);
    }
    // Read back after typing, because the box may not take all the keys. What is in the box, not
    // what was sent, is what the table is compared with.
    const QString note = t->txtNotesEntry->toPlainText();
    // With nothing left to save (an apostrophe alone is dropped by the keys), Save stays disabled.
    const bool saveOffered = t->cmdSaveNotes[0]->isEnabled();
    if (saveOffered) {
        // The answer to the user validation is set up before the click, since the validation comes
        // up while the click is being handled.
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        testing::click(t->cmdSaveNotes[0]);
    }
    // A refusal must be the tab's own message: a server error passed on raw fails the row even if
    // nothing was stored.
    const QStringList raw = testing::RawServerErrors(messages);
    QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
    const core::Recordset row = admin().Open(QStringLiteral("SELECT notes FROM station.tbnursenotes"));
    // No row means the note was refused. Then there has to be a message, unless Save was never
    // offered and the box holds only blanks; in both cases the text has to be still there.
    if (row.EOF_()) {
        QVERIFY(!messages.texts().isEmpty() || (!saveOffered && note.trimmed().isEmpty()));
        QCOMPARE(t->txtNotesEntry->toPlainText(), note);
    } else {
        QCOMPARE(row.RecordCount(), 1);
        // StoredText() gives the expected form for whatever the box held. The literal values in
        // newNoteIsStoredAsTypedAndShownBack_data() check the conversion itself.
        QCOMPARE(row.text(QStringLiteral("notes")), nursing::notesdata::StoredText(note));
    }
}

void tst_NursesNotes::newNoteIsStoredAsTypedAndShownBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    NursesNotes *t = openNotes();
    QVERIFY(t);
    // Set directly and not key by key, so the apostrophe and the 10000 characters reach Save
    // without passing through the handling of keys.
    t->txtNotesEntry->setPlainText(typed);
    QVERIFY(t->cmdSaveNotes[0]->isEnabled());
    // Date, time and shift all differ from the preset of 03/05 10:00, so the stored values can
    // only come from these picks. The shift is also not the one preset for 23:30, which would be
    // 10PM-6AM, so a save that worked out the shift from the time would fail.
    t->dtpNotes[0]->setDate(QDate(2024, 3, 4));
    t->dtpNotes[1]->setTime(QTime(23, 30, 0));
    t->cboShift[0]->setCurrentText(QStringLiteral("2PM-10PM"));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveNotes[0]);
    // A new note is saved without a message, unlike a correction, which reports its success.
    QCOMPARE(messages.texts(), QStringList());

    // The test's zone (Asia/Manila) is not the server's (UTC): stored as picked.
    const core::Recordset row = admin().Open(QStringLiteral(
        "SELECT transnum, notes, btrim(userid) AS userid, dayshift, transdate, btrim(idnum) AS idnum, "
        "btrim(stationid) AS stationid FROM station.tbnursenotes"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.text(QStringLiteral("notes")), stored);
    // The query trims the codes, so padding blanks in the columns don't matter to these
    // comparisons.
    QCOMPARE(row.text(QStringLiteral("userid")), QStringLiteral("N02"));
    QCOMPARE(row.text(QStringLiteral("dayshift")), QStringLiteral("2PM-10PM"));
    QCOMPARE(row.value(QStringLiteral("transdate")).toDateTime(), QDateTime(QDate(2024, 3, 4), QTime(23, 30)));
    QCOMPARE(row.text(QStringLiteral("idnum")), QStringLiteral("NN-1"));
    QCOMPARE(row.text(QStringLiteral("stationid")), QStringLiteral("DRA"));

    // Saved: an empty entry on the server's date, the note on top of the list.
    QCOMPARE(t->txtNotesEntry->toPlainText(), QString());
    // Back to the pinned date, 03/05, and not left on the 03/04 picked for the saved note.
    QCOMPARE(t->dtpNotes[0]->date(), QDate(2024, 3, 5));
    // Save stays enabled although the entry is empty; emptyEntryIsRefused() covers a click in that
    // state.
    QVERIFY(t->cmdSaveNotes[0]->isEnabled());
    ui::FlexGrid *g = t->mshflexPrevNotes;
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("03/04/2024 11:30:00 PM"));
    QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("2PM-10PM"));
    QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("SISON, RAFAEL"));
    QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("N02"));
    QCOMPARE(g->TextMatrix(1, 5), row.text(QStringLiteral("transnum")));

    clickNote(t, 1);
    QCOMPARE(t->dtpNotes[2]->date(), QDate(2024, 3, 4));
    QCOMPARE(t->dtpNotes[3]->time(), QTime(23, 30, 0));
    QCOMPARE(t->cboShift[1]->currentText(), QStringLiteral("2PM-10PM"));
    QCOMPARE(t->txtPrevNotes->toPlainText(), stored);
    QCOMPARE(t->lblInfo13->text(), QStringLiteral(" SISON, RAFAEL"));
    // Choosing a note only shows it. Button 1, which asks who wants to correct it, and the print
    // button are offered; button 2, which stores the correction, and the fields stay locked until
    // the author is validated.
    QVERIFY(t->cmdSaveNotes[1]->isEnabled());
    QVERIFY(!t->cmdSaveNotes[2]->isEnabled());
    QVERIFY(t->cmdNotesPrint->isEnabled());
    QVERIFY(!editable(t));
}

void tst_NursesNotes::emptyEntryIsRefused()
{
    NursesNotes *t = openNotes();
    QVERIFY(t);
    // Save is disabled on a fresh tab. Putting in a character and clearing it enables the button
    // with nothing in the box, which is the only way to click it on an empty entry.
    t->txtNotesEntry->setPlainText(QStringLiteral("x"));
    t->txtNotesEntry->clear();
    QVERIFY(t->cmdSaveNotes[0]->isEnabled());
    MessageRecorder messages;
    // No validation is set up here: the empty entry has to be refused before a user is asked for.
    testing::click(t->cmdSaveNotes[0]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("No data to save?")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QVERIFY(!t->cmdSaveNotes[0]->isEnabled());
    QCOMPARE(noteCount(), 0);
}

void tst_NursesNotes::failedSaveKeepsTheNote()
{
    // Only INSERT is refused, so opening the chart and reading the list work as usual and the
    // failure comes from the save alone.
    makeFail(QStringLiteral("INSERT"));
    NursesNotes *t = openNotes();
    QVERIFY(t);
    t->txtNotesEntry->setPlainText(QStringLiteral("Baby fed 20 ml."));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveNotes[0]);
    QCOMPARE(messages.count(), 1);
    // The message has to hold the server's own reason and end with the advice to the user; the
    // wording in between is left open.
    QVERIFY(messages.last().text.contains(QStringLiteral("write refused for the test")));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(noteCount(), 0);
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back. One
    // left open here would block the second save below.
    QVERIFY(!core::Db().inTransaction());
    QCOMPARE(t->txtNotesEntry->toPlainText(), QStringLiteral("Baby fed 20 ml."));
    QVERIFY(t->cmdSaveNotes[0]->isEnabled());

    // Mended, the same entry saves.
    repair();
    messages.clear();
    // A new note goes through the validation again on the second try; a correction that failed
    // does not, as failedCorrectionStaysOpen() shows.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveNotes[0]);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(noteCount(), 1);
}

void tst_NursesNotes::validationGivenUpWritesNothing()
{
    NursesNotes *t = openNotes();
    QVERIFY(t);
    t->txtNotesEntry->setPlainText(QStringLiteral("keep me"));
    MessageRecorder messages;
    // Set up before the click, which doesn't return until the dialogs are done with. Each
    // cancelled validation brings up the question, so two cancels give the same text twice, and
    // the second answer ends the save.
    testing::cancelValidationTwiceThenGiveUp(messages);
    testing::click(t->cmdSaveNotes[0]);
    const QString question =
        QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to save this Nurses Notes?");
    QCOMPARE(messages.texts(), (QStringList{question, question}));
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(messages.last().buttons, int(core::vbYesNo));
    QCOMPARE(noteCount(), 0);
    QCOMPARE(t->txtNotesEntry->toPlainText(), QStringLiteral("keep me"));
}

void tst_NursesNotes::onlyTheAuthorCorrects()
{
    // The number is kept to show later that the correction changed this row and didn't add
    // another.
    const qlonglong n = insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-02 08:00"),
                                   QStringLiteral("6AM-2PM"), QStringLiteral("stable"), QStringLiteral("N01"));
    NursesNotes *t = openNotes();
    QVERIFY(t);
    clickNote(t, 1);
    MessageRecorder messages;

    // Another nurse is refused with the author's name.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveNotes[1]);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("You are not allowed to edit this notes entered by: REYES, ANA")});
    QCOMPARE(messages.last().icon, int(core::vbCritical));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // A refusal also takes away button 1. The note has to be clicked again before another user can
    // try, as happens next.
    QVERIFY(!t->cmdSaveNotes[1]->isEnabled());
    QVERIFY(!t->cmdSaveNotes[2]->isEnabled());
    QVERIFY(!editable(t));

    // The author, code-wise (lower case, blanks), opens it and corrects it in place.
    clickNote(t, 1);
    messages.clear();
    validateAs(QStringLiteral("n01 "), QStringLiteral("ana123"));
    testing::click(t->cmdSaveNotes[1]);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(editable(t));
    QVERIFY(t->cmdSaveNotes[1]->isEnabled());
    QVERIFY(t->cmdSaveNotes[2]->isEnabled());
    t->txtPrevNotes->setPlainText(QStringLiteral("stable, mother's visit"));
    // Spelled differently from the stored 6AM-2PM, so the check below shows that the picked text
    // goes into the table as it stands.
    t->cboShift[1]->setCurrentText(QStringLiteral("6 AM to 2 PM"));
    // Only the time is changed: the stored value must join the new 09:15:30 to the note's own
    // date, 03/02.
    t->dtpNotes[3]->setTime(QTime(9, 15, 30));
    testing::click(t->cmdSaveNotes[2]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nurses Notes Successfully Updated.")});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    const core::Recordset row = admin().Open(
        QStringLiteral("SELECT transnum, notes, dayshift, transdate, btrim(userid) AS userid FROM station.tbnursenotes"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.value(QStringLiteral("transnum")).toLongLong(), n);
    QCOMPARE(row.text(QStringLiteral("notes")), QStringLiteral("stable, mother`s visit"));
    QCOMPARE(row.text(QStringLiteral("dayshift")), QStringLiteral("6 AM to 2 PM"));
    QCOMPARE(row.value(QStringLiteral("transdate")).toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(9, 15, 30)));
    // The author's code stays as it was stored; the "n01 " given at the validation must not
    // replace it.
    QCOMPARE(row.text(QStringLiteral("userid")), QStringLiteral("N01"));
    // Locked again; the list shows the correction and the fields keep it.
    QVERIFY(!editable(t));
    QVERIFY(!t->cmdSaveNotes[1]->isEnabled());
    QVERIFY(!t->cmdSaveNotes[2]->isEnabled());
    QCOMPARE(t->mshflexPrevNotes->TextMatrix(1, 1), QStringLiteral("03/02/2024 09:15:30 AM"));
    // The field keeps the apostrophe as typed while the table already has the backquote. The
    // stored form comes into the field only when the note is clicked again.
    QCOMPARE(t->txtPrevNotes->toPlainText(), QStringLiteral("stable, mother's visit"));
}

void tst_NursesNotes::failedCorrectionStaysOpen()
{
    insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-02 08:00"), QStringLiteral("6AM-2PM"),
               QStringLiteral("stable"), QStringLiteral("N01"));
    NursesNotes *t = openNotes();
    QVERIFY(t);
    clickNote(t, 1);
    MessageRecorder messages;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    testing::click(t->cmdSaveNotes[1]);
    QVERIFY(editable(t));
    t->txtPrevNotes->setPlainText(QStringLiteral("corrected"));
    t->cboShift[1]->setCurrentText(QStringLiteral("2PM-10PM"));

    // The trigger comes after the correction was opened, so what fails is the write and not the
    // validation before it.
    makeFail(QStringLiteral("UPDATE"));
    testing::click(t->cmdSaveNotes[2]);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("write refused for the test")));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    // The text in the table must be the old one while the field still holds the new one: nothing
    // stored, nothing typed lost.
    QCOMPARE(admin().Open(QStringLiteral("SELECT notes FROM station.tbnursenotes")).text(QStringLiteral("notes")),
             QStringLiteral("stable"));
    QVERIFY(editable(t));
    QVERIFY(t->cmdSaveNotes[1]->isEnabled());
    QVERIFY(t->cmdSaveNotes[2]->isEnabled());
    QCOMPARE(t->txtPrevNotes->toPlainText(), QStringLiteral("corrected"));
    QCOMPARE(t->cboShift[1]->currentText(), QStringLiteral("2PM-10PM"));

    // The second try, without a new validation, is stored.
    repair();
    messages.clear();
    testing::click(t->cmdSaveNotes[2]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nurses Notes Successfully Updated.")});
    const core::Recordset row = admin().Open(QStringLiteral("SELECT notes, dayshift FROM station.tbnursenotes"));
    QCOMPARE(row.text(QStringLiteral("notes")), QStringLiteral("corrected"));
    QCOMPARE(row.text(QStringLiteral("dayshift")), QStringLiteral("2PM-10PM"));

    // A note taken away meanwhile is reported, never taken as corrected.
    clickNote(t, 1);
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    testing::click(t->cmdSaveNotes[1]);
    // Deleted after the author was let in, so the UPDATE finds no row. The server doesn't treat
    // that as an error, so the save has to notice it in another way than by a failed statement.
    // Only the absence of a success message is checked, not the wording.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursenotes"));
    messages.clear();
    testing::click(t->cmdSaveNotes[2]);
    QCOMPARE(messages.count(), 1);
    QVERIFY(!messages.last().text.contains(QStringLiteral("Successfully")));
    QCOMPARE(noteCount(), 0);
}

// Works on the server function alone, without a chart: two sessions of the same user on different
// workstations save at the same moment.
void tst_NursesNotes::concurrentNotesGetDistinctNumbers()
{
    auto a = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsA"));
    auto b = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsB"));
    const QString call = QStringLiteral("SELECT station.nurse_savenursingnotes('NN-1', '03/04/2024 11:30:00 PM', "
                                        "'same moment', '2PM-10PM', 'N01', 'DRA') AS n");
    // Both transactions are open before either one saves, and the second call runs while the first
    // note is uncommitted and so invisible to it. Numbers taken as the highest one plus one would
    // be equal here. The calls run one after the other in one thread, so a function that made the
    // second session wait for the first to commit would hang the test.
    a->BeginTrans();
    b->BeginTrans();
    const qlonglong first = a->Open(call).value(QStringLiteral("n")).toLongLong();
    const qlonglong second = b->Open(call).value(QStringLiteral("n")).toLongLong();
    a->CommitTrans();
    b->CommitTrans();
    QVERIFY(first != second);
    QCOMPARE(admin().Open(QStringLiteral("SELECT count(DISTINCT transnum) FROM station.tbnursenotes")).Fields(0).toInt(),
             2);
}

void tst_NursesNotes::printShowsTheNote()
{
    // An older note of the same admission by another nurse. It must not get into the print-out,
    // which is for the selected note only.
    insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-02 08:00"), QStringLiteral("6AM-2PM"),
               QStringLiteral("other note"), QStringLiteral("N02"));
    const qlonglong n = insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-03 14:10"),
                                   QStringLiteral("2PM-10PM"), QStringLiteral("Mother`s milk given, baby asleep."),
                                   QStringLiteral("N01"));
    modSettings::HospitalAddress = QStringLiteral("1 MAIN ST");
    NursesNotes *t = openNotes();
    QVERIFY(t);
    // The chart's ID box gets trailing blanks, while the report parameter is expected without
    // them.
    frmFinal::Loaded()->txtId->setText(QStringLiteral("NN-1  "));
    clickNote(t, 1);
    MessageRecorder messages;
    testing::click(t->cmdNotesPrint);
    QVERIFY2(messages.count() == 0, qPrintable(messages.texts().join(QLatin1Char('|'))));
    frmReportViewer *viewer = nullptr;
    // The viewer is a window of its own, so it is looked up by type and title. The visibility
    // check passes over viewers that were closed but still exist.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == "Nurses Notes")
            viewer = v;
    QVERIFY(viewer);
    QCOMPARE(viewer->report()->fileName().toLower(), QStringLiteral("nursesnotes.rpt"));
    const auto &values = viewer->report()->parameterValues();
    // The report takes the admission, the note's number and the hospital address, in this order.
    // The number is what picks one note out of the admission's two.
    QCOMPARE(values.values[0]->toString(), QStringLiteral("NN-1"));
    QCOMPARE(values.values[1]->toLongLong(), n);
    QCOMPARE(values.values[2]->toString(), QStringLiteral("1 MAIN ST"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    // Exported and read back as text, so the checks cover what is on the page and not just the
    // parameters handed to the report.
    reports::ExportPdf(viewer->report()->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Mother`s milk given, baby asleep.")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("GARCIA")));
    QVERIFY(text.contains(QStringLiteral("REYES, ANA")));
    QVERIFY(text.contains(QStringLiteral("2PM-10PM")));
    QVERIFY(!text.contains(QStringLiteral("other note")));
    viewer->close();
}

// In a zone with daylight saving, 02:30 of the spring-forward night exists on
// the ward's clock: the past note shows it as written, and the list shows the
// whole date and time and the shift.
void tst_NursesNotes::springForwardTimeIsShownAsWritten()
{
    // In this zone the clock went from 02:00 to 03:00 on 03/10/2024, so 02:30 doesn't exist as a
    // local time, and a local QDateTime would be invalid or moved by an hour. The zone is set
    // before the chart opens so that reading and showing the note both happen under it.
    nursingtest::WorkstationZone zone("America/New_York");
    insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-10 02:30:00"), QStringLiteral("10PM-6AM"),
               QStringLiteral("sleeping"), QStringLiteral("N01"));
    MessageRecorder messages;
    NursesNotes *t = openNotes();
    QVERIFY(t);
    ui::FlexGrid *g = t->mshflexPrevNotes;
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("03/10/2024 02:30:00 AM"));
    clickNote(t, 1);
    QCOMPARE(messages.texts(), QStringList());
    // The note lies after the pinned server date of 03/05. The limit that the entry's date box has
    // must not pull the date of a past note back.
    QCOMPARE(t->dtpNotes[2]->date(), QDate(2024, 3, 10));
    QCOMPARE(t->dtpNotes[3]->time(), QTime(2, 30));
    QCOMPARE(t->dtpNotes[3]->text(), QStringLiteral("02:30:00 AM"));
    QCOMPARE(t->txtPrevNotes->toPlainText(), QStringLiteral("sleeping"));
    for (const QString &text : {QStringLiteral("12/28/2024 10:00:00 PM"), QStringLiteral("12AM-8AM")}) {
        // The sample texts are long values for their columns: 22 characters for the date and time
        // in column 1, 8 for the shift in column 2. The added 4 pixels leave room for the cell's
        // margin.
        const int col = text.size() > 10 ? 1 : 2;
        QVERIFY2(g->fontMetrics().horizontalAdvance(text) + 4 <= g->columnWidth(col), qPrintable(text));
    }
}

// Another tab and back: a note being typed keeps its text, date, time and
// shift; with nothing typed the entry is preset again from the server clock.
// Either way the list is read again.
void tst_NursesNotes::revisitKeepsTheNoteBeingTyped()
{
    NursesNotes *t = openNotes();
    QVERIFY(t);
    frmFinal *chart = frmFinal::Loaded();
    // The starting point from init(); the later times only mean something because they differ from
    // it.
    QCOMPARE(t->dtpNotes[1]->time(), QTime(10, 0));

    // Nothing typed: the load runs as on the first visit.
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(15, 20)));
    insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-05 09:00"), QStringLiteral("6AM-2PM"),
               QStringLiteral("elsewhere"), QStringLiteral("N02"));
    nursingtest::clickTab(chart->tabSSTab1, 0);
    nursingtest::clickTab(chart->tabSSTab1, 4);
    QCOMPARE(chart->tabSSTab1->Tab(), 4);
    QCOMPARE(t->dtpNotes[1]->time(), QTime(15, 20));
    QCOMPARE(t->cboShift[0]->currentText(), QStringLiteral("2PM-10PM"));
    QCOMPARE(t->mshflexPrevNotes->Rows(), 2);

    // A note half typed, its date, time and shift picked.
    t->dtpNotes[0]->setDate(QDate(2024, 3, 4));
    // At 16:00 the preset would be 03/05, 16:00 and 2PM-10PM. All three picks differ from that, so
    // a preset run on the way back would show in each of them.
    t->dtpNotes[1]->setTime(QTime(23, 10));
    t->cboShift[0]->setCurrentText(QStringLiteral("10PM-6AM"));
    t->txtNotesEntry->setFocus();
    testing::type(t->txtNotesEntry, QStringLiteral("feeding well, "));
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(16, 0)));
    insertNote(QStringLiteral("NN-1"), QStringLiteral("2024-03-05 11:00"), QStringLiteral("6AM-2PM"),
               QStringLiteral("elsewhere again"), QStringLiteral("N02"));
    nursingtest::clickTab(chart->tabSSTab1, 0);
    nursingtest::clickTab(chart->tabSSTab1, 4);
    QCOMPARE(t->txtNotesEntry->toPlainText(), QStringLiteral("feeding well, "));
    QCOMPARE(t->dtpNotes[0]->date(), QDate(2024, 3, 4));
    QCOMPARE(t->dtpNotes[1]->time(), QTime(23, 10));
    QCOMPARE(t->cboShift[0]->currentText(), QStringLiteral("10PM-6AM"));
    // The heading, the two notes added from elsewhere: the list was read again although the entry
    // was left alone.
    QCOMPARE(t->mshflexPrevNotes->Rows(), 3);

    // Saved, the entry is preset again and the next visit loads as before.
    MessageRecorder messages;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    testing::click(t->cmdSaveNotes[0]);
    QCOMPARE(messages.texts(), QStringList());
    // The server formats the time, so the workstation's zone plays no part in the comparison. The
    // text, trailing blank included, picks this note out of the three in the table.
    QCOMPARE(admin().Open(QStringLiteral("SELECT to_char(transdate, 'MM/DD/YYYY HH24:MI') || '|' || dayshift "
                                         "FROM station.tbnursenotes WHERE notes = 'feeding well, '"))
                 .Fields(0)
                 .text(),
             QStringLiteral("03/04/2024 23:10|10PM-6AM"));
    // With the note saved and the box empty, nothing is left to protect, so the next visit has to
    // take the new time.
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(16, 30)));
    nursingtest::clickTab(chart->tabSSTab1, 0);
    nursingtest::clickTab(chart->tabSSTab1, 4);
    QCOMPARE(t->dtpNotes[1]->time(), QTime(16, 30));
    QVERIFY(t->txtNotesEntry->toPlainText().isEmpty());
}

// Supplies main() with the QApplication the widgets need. The class is declared in this source
// file and not in a header, so its moc output has to be included at the end, after the
// declaration.
QTEST_MAIN(tst_NursesNotes)
#include "tst_nursesnotes.moc"
