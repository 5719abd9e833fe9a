/*
 * Takes a nurse's note from entry to storage and lets its author correct it later. A load reads
 * the server's clock, presets the entry's date, time and shift, and lists the admission's notes.
 * Clicking a row reads that note into the Past Notes fields and remembers its number in
 * m_shownTransNum, which editing, updating and printing then use in place of the grid's current
 * row. Editing has to pass a sign-in and an author check before Update is enabled, and both a save
 * and an update end by loading the list again. m_loading keeps the code's own changes to the entry
 * from counting as the nurse's typing.
 */
#include "nursing/NursesNotes.h"

#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "nursing/notesdata.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

using core::PxRect;
using core::TrimBlanks;

namespace nursing {

namespace {

const QString kNotification = QStringLiteral("Notification");
// The list's column widths in twips: the fixed column and the note's number
// hidden; the date-time and the shift never narrower than their texts.
void setNoteColumnWidths(ui::FlexGrid *g)
{
    // Starts from the heading's width and takes the widest of the six shift texts, so the column
    // fits both the heading and each preset shift.
    int shift = g->FitWidth(QStringLiteral("Day Shift"));
    for (const char *s : {"6AM-2PM", "2PM-10PM", "10PM-6AM", "8AM-4PM", "4PM-12AM", "12AM-8AM"})
        shift = qMax(shift, g->FitWidth(QString::fromLatin1(s)));
    // One entry per column, in the order of the format string in resetGrid. Column 5 has width 0
    // but still holds the note's number, which currentTransNum reads from there.
    const int widths[6] = {1, qMax(2550, g->DateTimeWidth()), qMax(1000, shift), 1900, 750, 0};
    for (int c = 0; c < 6; ++c)
        g->setColWidth(c, widths[c]);
}

// Builds an object name from a control's name and its number: "dtpNotes" and 2 give "dtpNotes(2)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(left, top, width, 255));
    return label;
}

// Buttons start disabled; the step that makes one usable enables it: typing for Save, a clicked
// note for Edit and Print, a passed author check for Update.
QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(PxRect(left, top, 1100, 375));
    button->setEnabled(false);
    return button;
}

// Returned as the base type so that date and time pickers can share the dtpNotes array; the index
// goes into the object name and does not choose the kind of picker.
QDateTimeEdit *addDate(QWidget *parent, int index, int left, int top)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(indexed("dtpNotes", index));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    picker->setGeometry(PxRect(left, top, 1600, 315));
    return picker;
}

QDateTimeEdit *addTime(QWidget *parent, int index, int left, int top)
{
    auto *picker = new QTimeEdit(parent);
    picker->setObjectName(indexed("dtpNotes", index));
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    picker->setGeometry(PxRect(left, top, 1500, 315));
    return picker;
}

QComboBox *addShift(QWidget *parent, int index, const QStringList &shifts, int left, int top)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(indexed("cboShift", index));
    combo->setEditable(true);  // a typed shift is kept as typed
    // Enter in the box would otherwise add the typed text to the drop-down list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(shifts);
    combo->setCurrentText(shifts.first());
    combo->setGeometry(PxRect(left, top, 1800, 315));
    return combo;
}

// The pickers' date and time as the station procedures take them.
QString dateTimeText(const QDateTimeEdit *date, const QDateTimeEdit *time)
{
    const QLocale c = QLocale::c();
    // Takes the day from the first picker and the time from the second, ignoring the rest of each.
    // The C locale keeps the text the same whatever the workstation's regional settings: March 5,
    // 2024 and half past two in the afternoon give "03/05/2024 02:30:00 PM".
    return c.toString(date->date(), QStringLiteral("MM/dd/yyyy")) +
           c.toString(time->time(), QStringLiteral(" hh:mm:ss AP"));
}

} // namespace

// Finds the page by its object name among the chart's direct children. The constructor sets that
// name and makes the chart the parent, so a second call returns the same page and the page is
// destroyed with its chart.
NursesNotes *NursesNotes::For(frmFinal &chart)
{
    if (auto *page = chart.findChild<NursesNotes *>(QStringLiteral("NursesNotesTab"), Qt::FindDirectChildrenOnly))
        return page;
    return new NursesNotes(chart);
}

NursesNotes::NursesNotes(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("NursesNotesTab"));
    build();
}

QString NursesNotes::PresetShift(int hour)
{
    // Works on whole hours, so the hour in which a day or evening shift ends still belongs to it:
    // 14 gives 6AM-2PM and 22 gives 2PM-10PM. Hour 23 and hours 0 to 5 fall through to the night
    // shift.
    if (hour >= 6 && hour <= 14)
        return QStringLiteral("6AM-2PM");
    if (hour >= 15 && hour <= 22)
        return QStringLiteral("2PM-10PM");
    return QStringLiteral("10PM-6AM");
}

// Creates the widgets first and connects their signals last. The values set during construction
// therefore leave m_entryTouched false, and the first TabShown does a full load with fresh date,
// time and shift.
void NursesNotes::build()
{
    QWidget *page = m_chart.tabSSTab1->widget(4);
    SSNotebookNotes = new ui::TabControl(page);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    SSNotebookNotes->setGeometry(PxRect(90, 90, 11640, 5160));
    auto *entry = new QWidget;
    auto *past = new QWidget;
    SSNotebookNotes->addTab(entry, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(past, QStringLiteral("Past Notes"));

    // Notes Entry.
    addLabel(entry, QStringLiteral("Date :"), 240, 300, 600);
    dtpNotes[0] = addDate(entry, 0, 900, 270);
    addLabel(entry, QStringLiteral("Time :"), 2760, 300, 600);
    dtpNotes[1] = addTime(entry, 1, 3420, 270);
    addLabel(entry, QStringLiteral("Shift :"), 5160, 300, 700);
    cboShift[0] = addShift(entry,
                           0,
                           {QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"), QStringLiteral("10PM-6AM"),
                            QStringLiteral("8AM-4PM"), QStringLiteral("4PM-12AM"), QStringLiteral("12AM-8AM")},
                           5880, 270);
    addLabel(entry, QStringLiteral("Notes...."), 240, 720, 1500);
    txtNotesEntry = new QPlainTextEdit(entry);
    txtNotesEntry->setObjectName(QStringLiteral("txtNotesEntry"));
    txtNotesEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotesEntry->setGeometry(PxRect(240, 990, 11040, 3150));
    cmdSaveNotes[0] = addButton(entry, indexed("cmdSaveNotes", 0), QStringLiteral("Save"), 10180, 4260);

    // Past Notes.
    mshflexPrevNotes = new ui::FlexGrid(past);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    mshflexPrevNotes->setGeometry(PxRect(120, 150, 6420, 4500));
    addLabel(past, QStringLiteral("Entered By:"), 6600, 180, 1100);
    lblInfo13 = new QLabel(past);
    lblInfo13->setObjectName(indexed("lblInfo", 13));
    lblInfo13->setGeometry(PxRect(7700, 180, 3600, 255));
    addLabel(past, QStringLiteral("Date :"), 6600, 600, 600);
    dtpNotes[2] = addDate(past, 2, 7260, 570);
    addLabel(past, QStringLiteral("Time :"), 8960, 600, 600);
    dtpNotes[3] = addTime(past, 3, 9560, 570);
    // The caption ends before its box, as the date's does.
    addLabel(past, QStringLiteral("Shift :"), 6600, 1020, 600);
    cboShift[1] = addShift(past, 1, {QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"), QStringLiteral("10PM-6AM")},
                           7260, 990);
    addLabel(past, QStringLiteral("Notes:"), 6600, 1440, 700);
    txtPrevNotes = new QPlainTextEdit(past);
    txtPrevNotes->setObjectName(QStringLiteral("txtPrevNotes"));
    txtPrevNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrevNotes->setGeometry(PxRect(6600, 1710, 4800, 2550));
    cmdSaveNotes[1] = addButton(past, indexed("cmdSaveNotes", 1), QStringLiteral("Edit"), 6600, 4380);
    cmdSaveNotes[2] = addButton(past, indexed("cmdSaveNotes", 2), QStringLiteral("Update"), 7800, 4380);
    cmdNotesPrint = addButton(past, QStringLiteral("cmdNotesPrint"), QStringLiteral("Print"), 9000, 4380);
    // Needs the Past Notes fields to exist already, as it reaches them through the member
    // pointers. They stay locked until edit() succeeds.
    setCorrecting(false);
    // Built into a chart that may already be showing.
    SSNotebookNotes->show();

    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, [this] { cmdSaveNotes[0]->setEnabled(true); });
    // What the nurse has put into the entry since the last load.
    auto touched = [this] {
        // Setting a picker from code emits the same signal as a change by the nurse, so loadNotes
        // and save raise m_loading around their own changes.
        if (!m_loading)
            m_entryTouched = true;
    };
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, touched);
    connect(dtpNotes[0], &QDateTimeEdit::dateChanged, this, touched);
    connect(dtpNotes[1], &QDateTimeEdit::timeChanged, this, touched);
    connect(cboShift[0], &QComboBox::currentTextChanged, this, touched);
    for (int i = 0; i < 3; ++i)
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { onSaveNotes(i); });
    connect(mshflexPrevNotes, &ui::FlexGrid::Click, this, &NursesNotes::onGridClick);
    connect(cmdNotesPrint, &QPushButton::clicked, this, &NursesNotes::print);
    resetGrid();
}

// Opens or locks the four Past Notes fields together. The buttons are left alone; callers switch
// Edit and Update themselves.
void NursesNotes::setCorrecting(bool on)
{
    dtpNotes[2]->setEnabled(on);
    dtpNotes[3]->setEnabled(on);
    cboShift[1]->setEnabled(on);
    txtPrevNotes->setEnabled(on);
    txtPrevNotes->setReadOnly(!on);
}

// Leaves the heading row and one blank row. The blank row has no note number, so a click on it
// yields 0 from currentTransNum and is ignored.
void NursesNotes::resetGrid()
{
    ui::FlexGrid *g = mshflexPrevNotes;
    g->Clear();
    g->setRows(2);
    g->setFormatString(QStringLiteral(" |<Date / Time|<Day Shift|<Entered By|<User ID| "));
    setNoteColumnWidths(g);
}

// ---------------------------------------------------------------------------
// Loading

void NursesNotes::LoadNurseNotes()
{
    loadNotes(false);
}

void NursesNotes::TabShown()
{
    // A note being typed keeps its text, date, time and shift; the list is read again.
    loadNotes(m_entryTouched);
}

// Reads the list again in either case; keepEntry decides whether the entry's date, time and shift
// are preset anew. The text of the entry is not touched here, and errors are shown rather than
// passed on.
void NursesNotes::loadNotes(bool keepEntry)
{
    try {
        modGlobals::GetServerDate();
        if (!keepEntry) {
            m_loading = true;
            const QDate today = core::ServerDate.date();
            const QDate admitted = QLocale::c().toDate(TrimBlanks(m_chart.txtDateAdmitted->text()).left(10),
                                                       QStringLiteral("MM/dd/yyyy"));
            // A note can be dated from the day of admission up to the server's today. An
            // unreadable admission date, or one after today, would give a useless or reversed
            // range, so Qt's own default minimum takes its place. Just the first ten characters
            // are parsed: "03/05/2024 10:20 AM" is read as "03/05/2024". The range is set before
            // the date so that the new date lies inside it.
            dtpNotes[0]->setDateRange(admitted.isValid() && admitted <= today ? admitted : QDate(1752, 9, 14), today);
            dtpNotes[0]->setDate(today);
            dtpNotes[1]->setTime(core::ServerDate.time());
            cboShift[0]->setCurrentText(PresetShift(core::ServerDate.time().hour()));
            m_loading = false;
            // From here the entry counts as untouched, so the next TabShown may preset it again
            // unless the nurse changes something first.
            m_entryTouched = false;
        }
        // Editing needs a row clicked in the new list. m_shownTransNum is kept, so a correction
        // already open still knows its note.
        cmdSaveNotes[1]->setEnabled(false);

        resetGrid();
        const core::Recordset notes = notesdata::ListNotes(m_chart.txtId->text());
        // An admission without notes keeps the blank grid from resetGrid and cannot be clicked.
        mshflexPrevNotes->setEnabled(notes.RecordCount() > 0);
        if (notes.RecordCount() > 0) {
            // The headings of the format string are kept instead of the recordset's column names,
            // and the widths are set again once the data is in.
            mshflexPrevNotes->setDataSource(notes, ui::FlexGrid::Headings::Keep);
            setNoteColumnWidths(mshflexPrevNotes);
        }
        txtNotesEntry->setFocus();
    } catch (const std::exception &e) {
        // An error between the two assignments above would otherwise leave the flag raised, and
        // later typing would not be noticed.
        m_loading = false;
        modGlobals::ShowErrorMessage(e);
    }
}

// Gives 0 for the heading row, for a row outside the grid and for a cell that does not hold a
// whole number, so callers need to test for just that one value.
qlonglong NursesNotes::currentTransNum() const
{
    const int row = mshflexPrevNotes->Row();
    if (row < 1 || row >= mshflexPrevNotes->Rows())
        return 0;
    bool ok = false;
    const qlonglong n = TrimBlanks(mshflexPrevNotes->TextMatrix(row, 5)).toLongLong(&ok);
    return ok ? n : 0;
}

// ---------------------------------------------------------------------------
// The buttons

void NursesNotes::onSaveNotes(int index)
{
    switch (index) {
    case 0:
        return save();
    case 1:
        return edit();
    case 2:
        return update();
    default:
        return;
    }
}

void NursesNotes::save()
{
    // The button is enabled by any change of the text, including deleting its last character, so
    // an empty entry can get here.
    if (txtNotesEntry->toPlainText().isEmpty()) {
        core::MsgBox(QStringLiteral("No data to save?"), core::vbInformation, kNotification);
        cmdSaveNotes[0]->setEnabled(false);
        return;
    }
    // Nothing has been written yet, so giving up the sign-in leaves the entry as it was. The user
    // ID stored with the note is read after this call has succeeded.
    if (!corewindows::ValidateUserLoop(QStringLiteral("Unable to continue this transaction! \r\n"
                                                      "Are you sure you want to save this Nurses Notes?"),
                                       -1, core::vbInformation))
        return;
    try {
        modGlobals::GetServerDate();
        cmdSaveNotes[0]->setEnabled(false);
        notesdata::SaveNote(m_chart.txtId->text(), dateTimeText(dtpNotes[0], dtpNotes[1]),
                            notesdata::StoredText(txtNotesEntry->toPlainText()), cboShift[0]->currentText(),
                            core::ValidatedUserID, core::StationCode);
    } catch (const std::exception &e) {
        // Rolled back: the note stays in the entry for another try.
        modGlobals::ShowErrorMessage(e);
        cmdSaveNotes[0]->setEnabled(true);
        return;
    }
    // The load that follows does not clear the text, so it is cleared here, once the note is
    // stored. The flag keeps this from counting as a new note being typed.
    m_loading = true;
    dtpNotes[0]->setDate(core::ServerDate.date());
    txtNotesEntry->clear();
    m_loading = false;
    LoadNurseNotes();
}

// Shows the clicked note in the locked fields and makes it the one that Edit, Update and Print
// work on. A row without a number leaves the note on screen in place.
void NursesNotes::onGridClick()
{
    // Permission to update was given for the note shown before; the newly clicked one has to go
    // through edit() again.
    cmdSaveNotes[2]->setEnabled(false);
    const qlonglong transNum = currentTransNum();
    if (transNum == 0)
        return;
    m_shownAuthor = TrimBlanks(mshflexPrevNotes->TextMatrix(mshflexPrevNotes->Row(), 3));
    lblInfo13->setText(QLatin1Char(' ') + m_shownAuthor);
    cmdSaveNotes[1]->setEnabled(true);
    // Set to 0 before the read and to the note's number after the fields are filled. If the note
    // is missing or the read fails, edit() and update() refuse instead of writing to the note
    // shown earlier.
    m_shownTransNum = 0;
    try {
        const std::optional<notesdata::Note> note = notesdata::ReadNote(transNum);
        if (!note) {
            cmdNotesPrint->setEnabled(false);
            return;
        }
        dtpNotes[2]->setDate(note->date);
        dtpNotes[3]->setTime(note->time);
        cboShift[1]->setCurrentText(note->dayShift);
        txtPrevNotes->setPlainText(note->notes);
        m_shownTransNum = transNum;
        cmdNotesPrint->setEnabled(true);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Asks for a sign-in, then opens the fields if that user wrote the note. Nothing is stored until
// update().
void NursesNotes::edit()
{
    if (!corewindows::ValidateUserLoop(QStringLiteral("Unable to continue this transaction! \r\n"
                                                      "Are you sure you want to Edit this Nurses Notes?"),
                                       -1, core::vbInformation))
        return;
    try {
        const QString userID = TrimBlanks(core::ValidatedUserID);
        // Number 0 means no note was read, and it is refused without asking the database.
        if (m_shownTransNum == 0 || !notesdata::IsNoteAuthor(m_shownTransNum, userID)) {
            core::MsgBox(QStringLiteral("You are not allowed to edit this notes entered by: ") + m_shownAuthor,
                         core::vbCritical, kNotification);
            cmdSaveNotes[1]->setEnabled(false);
            return;
        }
        // Remembered so that update() can check the same person without a second sign-in, even if
        // someone else is validated elsewhere in the meantime.
        m_editUserID = userID;
        setCorrecting(true);
        cmdSaveNotes[2]->setEnabled(true);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Checks the author again with the user remembered by edit(), then writes the shift, date-time and
// text from the fields. The fields are locked after a successful write, so an error costs no
// typing.
void NursesNotes::update()
{
    try {
        // The note in the fields is the one written to, whatever the grid shows after a reload.
        if (m_shownTransNum == 0 || !notesdata::IsNoteAuthor(m_shownTransNum, m_editUserID)) {
            core::MsgBox(QStringLiteral("You are not allowed to edit this notes entered by: ") + m_shownAuthor,
                         core::vbCritical, kNotification);
            cmdSaveNotes[1]->setEnabled(false);
            return;
        }
        notesdata::UpdateNote(cboShift[1]->currentText(), dateTimeText(dtpNotes[2], dtpNotes[3]),
                              notesdata::StoredText(txtPrevNotes->toPlainText()), m_shownTransNum);
    } catch (const std::exception &e) {
        // Not stored: the correction stays open as typed for another try.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    cmdSaveNotes[1]->setEnabled(false);
    cmdSaveNotes[2]->setEnabled(false);
    setCorrecting(false);
    core::MsgBox(QStringLiteral("Nurses Notes Successfully Updated."), core::vbInformation, kNotification);
    LoadNurseNotes();
}

void NursesNotes::print()
{
    try {
        // Prints the note last read into the fields, identified by admission and note number, even
        // if the list has been loaded again since.
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\NursesNotes.rpt"),
                               {TrimBlanks(m_chart.txtId->text()), m_shownTransNum, modSettings::HospitalAddress});
        modGlobals::ShowReport(false, QStringLiteral("Nurses Notes"), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace nursing
