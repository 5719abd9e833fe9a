/*
 * Posts a diet for the chart's patient as a new entry with remarks and two flags. The constructor
 * builds the dialog and loads the current diet. A search, started by the button or by Enter in the
 * new diet box, replaces the diet, its code and the remarks together. Save goes by the hidden code
 * box: while that is empty it opens the search, otherwise it validates the user, writes the diet
 * and an audit row in one transaction, and updates the chart after the commit.
 */
#include "nursing/frmPostDiet.h"
#include "ui/StandardIcon.h"

#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "nursing/chartdialogsdata.h"
#include "ui/KeyPreview.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

using core::PxRect;
using core::TrimBlanks;

namespace {

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(left, top, width, 255));
    return label;
}

// A read-only box takes its text from code alone but can still hold the focus, which is how the
// new diet box gets the Enter key that eventFilter waits for.
QLineEdit *addLockedBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setGeometry(PxRect(left, top, width, 315));
    return box;
}

} // namespace

frmPostDiet::frmPostDiet(frmFinal &chart) : QDialog(&chart), m_chart(&chart)
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(core::PxSize(6120, 4020));
    build();
    auto *keys = new ui::KeyPreview(this);  // the apostrophe never reaches a box
    keys->onEscape([] {});  // Escape would drop what was typed: only the buttons leave
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmPostDiet::build()
{
    addLabel(this, QStringLiteral("Old Diet"), 240, 300, 1200);
    txtOldDiet = addLockedBox(this, QStringLiteral("txtOldDiet"), 1500, 270, 4320);

    QLabel *newDiet = addLabel(this, QStringLiteral("New Diet"), 240, 720, 1200);
    newDiet->setStyleSheet(QStringLiteral("color: #FF0000;"));
    txtNewDiet = addLockedBox(this, QStringLiteral("txtNewDiet"), 1500, 690, 3900);
    txtNewDiet->installEventFilter(this);
    cmdSearchDiet = new QToolButton(this);
    cmdSearchDiet->setObjectName(QStringLiteral("cmdSearchDiet"));
    cmdSearchDiet->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchDiet->setToolTip(QStringLiteral("Search Diet"));
    cmdSearchDiet->setGeometry(PxRect(5460, 690, 360, 315));
    // The button searches without a starting text, whereas Enter in the box starts from the text
    // it shows.
    connect(cmdSearchDiet, &QToolButton::clicked, this, [this] { SearchDiet(QString()); });

    addLabel(this, QStringLiteral("Remarks"), 240, 1140, 1200);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab would otherwise be typed into the remarks as a character and not move on to the next
    // field.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setGeometry(PxRect(1500, 1110, 4320, 1200));

    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    chkExtraMeal->setObjectName(QStringLiteral("chkExtraMeal"));
    chkExtraMeal->setGeometry(PxRect(1500, 2460, 1800, 300));
    chkCouncel = new QCheckBox(QStringLiteral("for Counceling"), this);
    chkCouncel->setObjectName(QStringLiteral("chkCouncel"));
    chkCouncel->setGeometry(PxRect(3480, 2460, 2100, 300));

    // Holds the diet's code out of the user's sight. LoadCurrentDiet and SearchDiet fill it, and
    // Save stores it.
    txtDietCode = addLockedBox(this, QStringLiteral("txtDietCode"), 240, 3300, 900);
    txtDietCode->hide();

    const char *const captions[2] = {"&Save", "&Close"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->setGeometry(PxRect(i == 0 ? 3000 : 4440, 3240, 1380, 435));
    }
    connect(Command1[0], &QPushButton::clicked, this, &frmPostDiet::Save);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmPostDiet::Form_Load()
{
    if (core::Parameters().HideExtraMeal()) {
        // Unchecked as well as hidden, since Save reads the box whether or not it can be seen.
        chkExtraMeal->setChecked(false);
        chkExtraMeal->hide();
    }
    txtOldDiet->setText(m_chart->txtAdiet->text());
    // Stays false both when the patient has no current diet and when reading it fails.
    bool found = false;
    try {
        found = LoadCurrentDiet(TrimBlanks(m_chart->txtId->text()));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    if (!found) {
        txtDietCode->clear();
        txtRemarks->clear();
    }
    // Taken now because a search overwrites the remarks box, and the audit row needs the text from
    // before as OLDREMARKS.
    m_loadedRemarks = txtRemarks->toPlainText();
}

// Returns false and leaves the boxes alone if there is no current diet. A database error is not
// caught here but passes to Form_Load, which reports it.
bool frmPostDiet::LoadCurrentDiet(const QString &idNum)
{
    const nursing::chartdialogsdata::CurrentDiet diet = nursing::chartdialogsdata::ReadCurrentDiet(idNum);
    if (!diet.found)
        return false;
    txtDietCode->setText(diet.dietID);
    txtRemarks->setPlainText(diet.remarks);
    return true;
}

// Returns true only when a diet was chosen and copied into the boxes. Without a search object,
// without a choice, or after an error, the boxes keep what they had.
bool frmPostDiet::SearchDiet(const QString &startText)
{
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        return false;
    try {
        if (!search->SearchListing(startText, components::clsCodeSearch::Diet))
            return false;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    const components::DietRow &diet = search->DietRecord();
    txtNewDiet->setText(diet.Diet);
    txtDietCode->setText(diet.ResultCode);
    // Replaces the remarks that were there, typed ones included, so remarks of one's own belong
    // after the search.
    txtRemarks->setPlainText(diet.Remarks);
    return true;
}

void frmPostDiet::Save()
{
    // The code is empty when no current diet was found and no search has filled it. Save ends here
    // even if a diet is now chosen, and has to be pressed again.
    if (txtDietCode->text().isEmpty()) {
        SearchDiet(QString());
        return;
    }
    // A box that is not checked is passed as an empty string, not as "N".
    const QString extraMeal = chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
    const QString counceling = chkCouncel->isChecked() ? QStringLiteral("Y") : QString();

    frmTransaction_UserValidation::Instance()->exec();
    // Without a validated user nothing is written and the dialog stays open. The chart is tested
    // after the validation dialog has run, because its fields are read below.
    if (TrimBlanks(core::ValidatedUserID).isEmpty() || !m_chart)
        return;

    const QString remarks = txtRemarks->toPlainText();
    try {
        // Fetches the server's time for the entry's time stamp. A failure here goes to the catch
        // before anything has been written.
        modGlobals::GetServerDate();
        core::Transaction transaction(core::Db());
        QString stored = remarks;
        // Remarks put in by code, from the current diet or a search, never passed the key preview
        // and may hold an apostrophe: "patient's" is stored as "patient`s". The audit text below
        // takes the remarks unchanged.
        stored.replace(QLatin1Char('\''), QLatin1Char('`'));
        nursing::chartdialogsdata::AppendDiet(
            {m_chart->txtId->text(), m_chart->txtPno->text(), txtDietCode->text(),
             legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")), stored,
             core::ValidatedUserName, extraMeal, counceling});
        // Written inside the same transaction, so an exception here skips the commit and the new
        // diet is not kept without its audit row.
        modGlobals::WriteStationLogOrThrow(TrimBlanks(m_chart->txtId->text()),
                                           QStringLiteral("OLDDIET:") + txtOldDiet->text() +
                                               QStringLiteral(" OLDREMARKS:") + m_loadedRemarks +
                                               QStringLiteral(" NEWDIET:") + txtNewDiet->text() +
                                               QStringLiteral(" NEWREMARKS:") + remarks,
                                           core::ValidatedUserID, core::StationCode);
        transaction.commit();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // Done only after the commit, so a failed save leaves the diet shown in the chart as it was.
    m_chart->txtAdiet->setText(txtNewDiet->text());
    core::MsgBox(QStringLiteral("Successfully updated patient's diet."), core::vbInformation,
                 QStringLiteral("Notification"));
    accept();
}

bool frmPostDiet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNewDiet && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the keypad; Qt reports them as two different
        // keys.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchDiet(txtNewDiet->text());
            // Marks the key as handled, so it goes no further to the box or the dialog. Other keys
            // and events take the normal path below.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
