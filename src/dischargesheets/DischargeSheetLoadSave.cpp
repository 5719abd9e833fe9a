// The saved sheet of the entry tab: its load, the roads of lblExit, the
// "Other Instructions" frame and the spell checking of the older window.

#include "dischargesheets/DischargeSheetWindow.h"

#include "components/clsPhoneme.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "reports/modReports.h"
#include "ui/ImageButton.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace dischargesheets {

namespace {

// Loads a patient's saved sheet into the entry boxes, saves it back under a checked user, prints
// it, and spell checks the free text of the older window. LoadDischargeSheet keeps the loaded
// values in LoadedSheet; SheetChanged compares the boxes with them, and SaveSheet sends the result
// and the loaded TransNum along with the text. The newer and older windows share this path and
// part at IsNewer(), mainly over medications and the follow-up date. lblExit_Click drives the end
// of the work: it prints or closes only after SaveSheet has answered true.
const QString kReadSheet = QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet");
const QString kSaveSheet = QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet");

// A column that goes into a box as it comes: Null stops the load.
QString strictText(const core::Recordset &rs, const QString &column)
{
    const core::Field f = rs.Fields(column);
    if (f.isNull())
        throw core::DbError(QStringLiteral("Invalid use of Null"));
    return f.text();
}

// A stored follow-up text that reads as a date: the forms this window
// writes and the plain date forms.
QDateTime readDate(const QString &text)
{
    // The whole text must fit one of the forms, and the first that fits wins; free text such as
    // "after two weeks" gives an invalid date. A date without a time reads as midnight, which
    // followUpText writes as a date alone again.
    const QString t = core::TrimBlanks(text);
    for (const char *form : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm AP", "M/d/yyyy h:mm AP",
                             "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(form));
        if (dt.isValid())
            return dt;
    }
    return {};
}

// The newer window's follow-up date as it is saved and compared: the date,
// and the time of day unless it is midnight.
QString followUpText(const QDateTime &when)
{
    QString text = legacy::FormatDate(when, QStringLiteral("mm/dd/yyyy"));
    // A time of 09:30 adds " 09:30:00 AM"; at 00:00 nothing is added.
    if (when.time() != QTime(0, 0))
        text += QLatin1Char(' ') + legacy::FormatDate(when, QStringLiteral("hh:mm:ss AM/PM"));
    return text;
}

bool differs(const QString &shown, const QString &loaded)
{
    // Blanks at the ends do not count, so "Rest " equals "Rest"; a change of case does count.
    return core::TrimBlanks(shown) != core::TrimBlanks(loaded);
}

// The older window's spell-checking handlers on its two free-text boxes; each
// does nothing while the spell checker is off.
class SpellCheckHandlers : public QObject {
public:
    SpellCheckHandlers(QTextEdit *instructions, QTextEdit *medications, QObject *parent)
        : QObject(parent), m_instructions(instructions), m_medications(medications)
    {
        // A text edit gets its keys itself but its mouse events through its viewport, so the
        // filter has to sit on both.
        for (QTextEdit *box : {instructions, medications}) {
            box->installEventFilter(this);
            box->viewport()->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Maps the watched object, box or viewport, back to the box it belongs to.
        QTextEdit *box = watched == m_instructions || watched == m_instructions->viewport() ? m_instructions
                         : watched == m_medications || watched == m_medications->viewport() ? m_medications
                                                                                              : nullptr;
        // The parameter is asked at each event, so the handlers can stay installed while the
        // checker is off.
        if (!box || !core::Parameters().EnableSpellChecker())
            return false;
        components::clsPhoneme *checker = components::SpellChecker.get();
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Keys are handled only at the box itself, so a key also seen at the viewport is not
            // treated twice.
            if (watched != box)
                return false;
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Text typed next starts in black again instead of taking over the colour at the
            // caret. The keys that end a word start the check below, which runs before the box has
            // inserted the space or line break.
            if (key == Qt::Key_Backspace)
                box->setTextColor(QColor(Qt::black));
            else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && checker)
                checker->SpellCheck(box);
            return false;
        }
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (watched == box->viewport() && box == m_medications && mouse->button() == Qt::RightButton && checker) {
                // The suggestions are for the word the nurse pointed at.
                const QTextCursor at = box->cursorForPosition(mouse->position().toPoint());
                const QTextCursor caret = box->textCursor();
                // A click inside a selection keeps it, so the suggestions are for the selected
                // text. With 5 to 9 selected, a click at 7, or at 5 or 9, changes nothing, while
                // one at 12 moves the caret there.
                if (!caret.hasSelection() || at.position() < caret.selectionStart() || at.position() > caret.selectionEnd())
                    box->setTextCursor(at);
                checker->GetSuggestions(box);
                // The press ends here; the box would otherwise handle the right button as well.
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (watched != box->viewport() || mouse->button() != Qt::LeftButton || !checker)
                return false;
            // A click that leaves text selected in the instructions checks nothing.
            if (box == m_medications || !box->textCursor().hasSelection())
                checker->SpellCheck(box);
            return false;
        }
        // The menu is a separate event from the press, so it has to be held back on its own. The
        // instructions box keeps its usual menu.
        case QEvent::ContextMenu:
            // The medications box answers its right button with the suggestions.
            return watched == m_medications->viewport() || watched == m_medications;
        default:
            return false;
        }
    }

private:
    QTextEdit *m_instructions;
    QTextEdit *m_medications;
};

} // namespace

// Expects txtIDnum and txtAdmNum to be filled and the boxes to be cleared, because a patient
// without a saved sheet passes through without the sheet boxes being touched. That case is no
// failure: saving stays possible and starts from a blank LoadedSheet.
void DischargeSheetWindow::LoadDischargeSheet()
{
    // Set before the first read and cleared only at the end, so an exception on the way leaves it
    // standing.
    m_sheetLoadFailed = true;
    try {
        {
            // The inner block ends the recordset's life before the plan and medication reads
            // begin.
            const core::Recordset rs = core::Db().OpenProc(kReadSheet, {core::TrimBlanks(txtIDnum->text())});
            if (!rs.EOF_()) {
                txtCS->setText(rs.text(QStringLiteral("CivilStatus")));
                txtSex->setText(rs.text(QStringLiteral("Sex")));
                // A Null age throws here, when civil status and sex are already shown but
                // LoadedSheet is still untouched.
                const QString age = strictText(rs, QStringLiteral("Age"));
                txtAge->setText(age);
                const QString physician = rs.text(QStringLiteral("physician"));
                txtDoctors->setText(physician);
                SheetValues loaded;
                loaded.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
                txtFinalDiagnosis->setPlainText(loaded.FinalDiagnosis);
                loaded.Instructions = rs.text(QStringLiteral("Instructions"));
                txtDCRInstructions->setPlainText(loaded.Instructions);
                loaded.Medications = rs.text(QStringLiteral("Medications"));
                loaded.CheckUpTo = rs.text(QStringLiteral("CheckUpTo"));
                loaded.CheckUpInOn = rs.text(QStringLiteral("CheckUpInOn"));
                if (!IsNewer()) {
                    txtDCRMedications->setPlainText(loaded.Medications);
                    txtCheckUp->setText(loaded.CheckUpTo);
                    txtCheckInOn->setText(loaded.CheckUpInOn);
                } else {
                    txtCheckUp->setText(loaded.CheckUpTo);
                    // A text that does not read as a date leaves the picker on the date it shows.
                    if (const QDateTime when = readDate(loaded.CheckUpInOn); when.isValid())
                        dtpFollowUp->setDateTime(when);
                }
                loaded.TransNum = rs.Fields(QStringLiteral("TransNum")).toInt();
                // Assigned as a whole once its fields have been read, so a failure among them
                // cannot leave a half-filled sheet to compare with.
                LoadedSheet = loaded;
                // The column is optional in the result, so it is looked for before it is read.
                if (IsNewer() && rs.hasField(QStringLiteral("Diet")))
                    txtDiet->setText(rs.text(QStringLiteral("Diet")));
                txtAge2->setText(age);
                txtPhysician->setText(physician);
                if (!IsNewer()) {
                    if (core::Parameters().NurseShowDCRInsShowOtherInstructions())
                        txtDCROtherInsrtuctions->setPlainText(rs.text(QStringLiteral("OtherInstructions")));
                } else {
                    // The plan read below is told not to replace this value; in the older window
                    // txtDoc comes from the plan's DocName instead.
                    txtDoc->setText(loaded.CheckUpTo);
                }
            }
        }
        ReadHomeCarePlan(!IsNewer());
        if (IsNewer())
            LoadDischargeMedications(txtIDnum->text());
        m_sheetLoadFailed = false;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // A sheet that did not load whole offers no save.
    for (int i : {1, 2}) {
        // The loop only hides; a successful load does not bring back choices hidden earlier.
        if (m_sheetLoadFailed) {
            lblExit[i]->hide();
            ExitButton[i]->Image()->hide();
        }
    }
}

void DischargeSheetWindow::ShowOtherInstructions()
{
    if (fraDCROtherInstructions)
        fraDCROtherInstructions->show();
}

// Compares only the fields listed here, so an edit to the diet or the other instructions alone
// does not count as a change. The answer does not decide whether to save: SaveSheet stores the
// sheet either way and passes it on as a value.
bool DischargeSheetWindow::SheetChanged() const
{
    if (IsNewer())
        return differs(txtDCRInstructions->toPlainText(), LoadedSheet.Instructions) ||
               differs(txtCheckUp->text(), LoadedSheet.CheckUpTo) ||
               differs(followUpText(dtpFollowUp->dateTime()), LoadedSheet.CheckUpInOn);
    return differs(txtDCRInstructions->toPlainText(), LoadedSheet.Instructions) ||
           differs(txtDCRMedications->toPlainText(), LoadedSheet.Medications) ||
           differs(txtCheckUp->text(), LoadedSheet.CheckUpTo) || differs(txtCheckInOn->text(), LoadedSheet.CheckUpInOn);
}

// Answers true only after the commit. Missing text, a user check not passed and a database error
// all give false, and the callers then neither print nor close.
bool DischargeSheetWindow::SaveSheet()
{
    const bool changed = SheetChanged();
    // The older window needs both instructions and medications; the newer one needs only
    // instructions, since its medications are grid rows.
    const bool filled = !core::TrimBlanks(txtDCRInstructions->toPlainText()).isEmpty() &&
                        (IsNewer() || !core::TrimBlanks(txtDCRMedications->toPlainText()).isEmpty());
    if (!filled) {
        core::MsgBox(IsNewer() ? QStringLiteral("Please enter discharge instructions.")
                               : QStringLiteral("Please enter discharge instructions and discharge medications."),
                     core::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    const QString question = (IsNewer() ? QStringLiteral("Selected transaction(s) will not be saved! ")
                                        : QStringLiteral("Selected transaction(s) will not be saved. ")) +
                             QStringLiteral("\r\nAre you sure you want to save Discharge Instructions and Medications?");
    if (!corewindows::ValidateUserLoop(question, 0, core::vbQuestion))
        return false;

    // Read after the user check, so that the save carries the user who has just confirmed it.
    const QString user = core::TrimBlanks(core::ValidatedUserID);
    // The procedure takes its values by position. These nine go in for both windows, with an empty
    // medications text for the newer one.
    QVariantList values{core::TrimBlanks(txtIDnum->text()),
                        core::TrimBlanks(txtDCRInstructions->toPlainText()),
                        IsNewer() ? QString() : core::TrimBlanks(txtDCRMedications->toPlainText()),
                        user,
                        user,
                        core::TrimBlanks(txtCheckUp->text()),
                        IsNewer() ? core::TrimBlanks(followUpText(dtpFollowUp->dateTime()))
                                  : core::TrimBlanks(txtCheckInOn->text()),
                        changed,
                        LoadedSheet.TransNum};
    // A tenth value follows only here: the diet in the newer window, or the other instructions in
    // the older one when its parameter is on. With the parameter off the older window sends nine.
    if (IsNewer())
        values << txtDiet->text();
    else if (core::Parameters().NurseShowDCRInsShowOtherInstructions())
        values << core::TrimBlanks(txtDCROtherInsrtuctions->toPlainText());
    try {
        // The sheet and the newer window's medication rows are saved as one.
        core::Transaction transaction(core::Db());
        core::Db().ExecProc(kSaveSheet, values);
        // The medication rows join the sheet's transaction here; a failure
        // is reported by SaveDischargeMedications and undoes the sheet too.
        if (IsNewer() && !SaveDischargeMedications())
            return false;
        transaction.commit();
    } catch (const std::exception &e) {
        // The transaction has already left its scope when this message appears, so it is not held
        // open while the user reads it.
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    core::MsgBox(QStringLiteral("Discharge Instructions and Medications successfully saved."), core::vbInformation,
                 QStringLiteral("Notification"));
    return true;
}

// Errors are left to the caller, which has to tell a failed print from a failed save. The
// parameters go by position, and the older report takes the patient's name as a fourth.
void DischargeSheetWindow::PrintSheet()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString idNum = core::TrimBlanks(txtIDnum->text());
    if (IsNewer()) {
        modGlobals::OpenReport(folder + QStringLiteral("\\Reports\\DischargeInstructions_MedicationSheetNew.rpt"),
                               {idNum, modSettings::HospitalName, modSettings::HospitalAddress});
        modGlobals::ShowReport(false, QString(), false, true);
    } else {
        // The hospital's name, never the hospital number of whichever patient
        // the patient list chose last.
        modGlobals::OpenReport(folder + QStringLiteral("\\Reports\\DischargeInstructions_MedicationSheet.rpt"),
                               {idNum, modSettings::HospitalName, modSettings::HospitalAddress, txtName->text()});
        modGlobals::ShowReport(false, QString(), false, false);
    }
}

// Index 1 saves, prints and loads the window afresh, 2 saves and closes, and any other index
// closes without saving.
void DischargeSheetWindow::lblExit_Click(int index)
{
    if (index == 1) {
        if (!SaveSheet())
            return;
        try {
            PrintSheet();
        } catch (const std::exception &e) {
            // The sheet is saved; the window stays as it is.
            modGlobals::ShowErrorMessage(e);
            return;
        }
        // Reached only after a print without an error, so a failed one leaves the sheet on screen.
        Load();
        return;
    }
    if (index == 2) {
        if (!SaveSheet())
            return;
        reject();
        return;
    }
    reject();
}

// Both boxes must exist by now, because the constructor installs filters on them at once. The
// window owns the handler object and deletes it.
void DischargeSheetWindow::SetUpSpellChecking()
{
    new SpellCheckHandlers(txtDCRInstructions, txtDCRMedications, this);
}

} // namespace dischargesheets
