/*
 * Takes a patient's medicine orders row by row in a grid and stores the completed rows together as
 * one transcription. The first showing runs Form_Load, which fills the header, lays the grid out
 * and starts the grid entry editor. From then on the editor calls back through the policy built
 * here: Enter in Code, Dosage or Quantity lands in PickItem, EnterDosage or EnterQuantity, which
 * write the row's cells and answer Done or Stop. The grid is the one store of the entered lines
 * until Save reads it.
 */
#include "medication/frmTranscription.h"

#include "components/clsDrug.h"
#include "components/clsPatientSearch.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "medication/RequestEntry.h"
#include "medication/RequestEntrySteps.h"
#include "medication/frmTranscriptionStatus.h"
#include "medication/transcriptiondata.h"

#include <QDebug>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using core::PxRect;
using core::TrimBlanks;

namespace {

constexpr int kWidth = 11370;
constexpr int kHeight = 5460;

// Columns of the entry grid.
enum Column { NUM = 0, CODE, DESCRIPTION, DOSAGE, QUANTITY, AMOUNT, REMARKS, GENERIC, UNITPRICE, COLS };

const QString kFormat =
    QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |");
const QString kNotification = QStringLiteral("Notification");
const QString kCodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");

// A number as a cell holds it: plain decimal text ("12.5", "0").
QString plainNumber(double value)
{
    // Four fixed decimals keep out exponents and the residue of binary arithmetic: 3 * 0.1 is a
    // little over 0.3 as a double, but becomes "0.3000" here and then "0.3".
    return legacy::ValMoney(QString::number(value, 'f', 4)).toPlainString();
}

// Gives the shared component or throws. Form_Load and Save both call it inside a try block, and a
// new caller needs one too, or the exception leaves through Qt's event handling.
components::clsPatientSearch &patientComponent()
{
    if (!components::PatientSearch)
        throw std::runtime_error("The patient component is not available: the admission cannot be read.");
    return *components::PatientSearch;
}

// Runs inside the constructor, before m_editor and txtEntry are set, so the handlers just capture
// the window and touch nothing until an Enter calls them. They hold a bare pointer and may run
// only while the window exists.
ui::EntryPolicy TranscriptionPolicy(frmTranscription *window)
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    const auto prompt = [](int length, KeyFilter filter, const QString &text, ui::EnterHandler onEnter) {
        return EntryColumn{length, filter, PromptMode::Text, text, std::move(onEnter)};
    };
    // A cell that takes the box's text as it stands.
    const auto store = [](int column) {
        return [column](ui::GridEntryEditor &e, int row, int, const QString &text) {
            e.Grid()->setTextMatrix(row, column, text);
            return ui::EnterResult::Done;
        };
    };
    ui::EntryPolicy p;
    p.lastServedColumn = REMARKS;
    // One entry per column, matched by position to the Column enum from NUM to REMARKS. A column
    // put into the enum needs its entry at the same place here, or the later handlers would serve
    // their neighbours' cells.
    p.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        prompt(5, KeyFilter::AllUppers, kCodePrompt,
               [window](ui::GridEntryEditor &e, int row, int, const QString &) { return window->PickItem(e, row); }),
        EntryColumn{35, KeyFilter::AllUppers, PromptMode::Keep, {}, store(DESCRIPTION)},
        prompt(8, KeyFilter::AllUppers,
               QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."),
               [window](ui::GridEntryEditor &, int row, int, const QString &) { return window->EnterDosage(row); }),
        prompt(3, KeyFilter::Numeric, QStringLiteral("Type Quantity to request then Press <Enter>."),
               [window](ui::GridEntryEditor &, int row, int, const QString &) {
                   return window->EnterQuantity(row);
               }),
        EntryColumn{3, KeyFilter::Numeric, PromptMode::Keep},
        prompt(30, KeyFilter::AllUppers, QStringLiteral("Type Addition Remarks and then Press <Enter>."),
               store(REMARKS)),
    };
    // Six entries, all compared: Amount is never typed, and the first pick
    // locks Item Description in every row.
    p.exemptSize = 6;
    p.exemptConsulted = 6;
    // The zeros name column 0, the row number, until PickItem puts Item Description into one of
    // the slots.
    p.exemptAtLoad = {0, 0, AMOUNT};
    // A row coded "00" is typed by hand throughout.
    p.rowWithoutExempt = [](const ui::GridEntryEditor &e, int row) {
        return e.Grid()->TextMatrix(row, CODE) == QLatin1String("00");
    };
    p.exemptCellLoadsText = false;
    p.selectOnCellEntry = false;
    p.leftOffset = 25;
    p.topOffset = 25;
    p.widthAdjust = -20;
    p.leaveAddRowBelowColumn = GENERIC;
    p.enterAddRowBelowColumn = GENERIC;
    p.lastEnterColumn = REMARKS;
    p.endLimitColumn = REMARKS;
    p.requiredColumns = {CODE, DOSAGE, QUANTITY, AMOUNT};
    p.numbering = ui::RowNumbering::Counter;
    p.deleteMode = ui::DeleteRowMode::BlankFirstRow;
    // CODE through UNITPRICE is also the range deleteRow blanks in a lone row, so the unseen
    // generic mark and unit price go with their item.
    p.deleteFirstColumn = CODE;
    p.deleteLastColumn = UNITPRICE;
    p.duplicateSkipsLastRow = true;
    p.duplicateCodeColumn = CODE;
    p.entriesLastColumn = UNITPRICE;
    // Key preview off: no apostrophe filter, and F3 only while no control
    // holds the focus.
    p.windowKeyPreview = false;
    p.dropApostrophe = false;
    // The prompt of the cell the box is laid over, and again as its text changes.
    p.promptOnChange = true;
    p.promptOnPlace = true;
    p.errorSource = QStringLiteral("frmTranscription");
    return p;
}

// A button whose caption wraps onto a second line where it is wider than the button.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The caption is emptied in the style option first, so the style draws just the button's face;
    // otherwise its one-line caption would show under the wrapped one. TextShowMnemonic treats an
    // "&" as an underline mark instead of printing it.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         text());
    }
};

// Makes a label and a read-only box, both owned by frame. The label's name swaps the first three
// letters, "txtPatient" giving "lblPatient", so a name needs a three-letter prefix. The box starts
// where the label ends: left 120 and label width 1200 put it at 1320.
QLineEdit *headerBox(QWidget *frame, const QString &name, const QString &caption, int left, int top, int labelWidth,
                     int boxWidth)
{
    auto *label = new QLabel(caption, frame);
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setGeometry(PxRect(left, top + 30, labelWidth, 285));
    auto *box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setGeometry(PxRect(left + labelWidth, top, boxWidth, 315));
    box->setReadOnly(true);
    return box;
}

} // namespace

// Builds the controls and reads no patient data; that waits for the first showing. The grid and
// the message label must exist before the editor, which takes both, and txtEntry is the editor's
// own box, null until the last step.
frmTranscription::frmTranscription(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmTranscription"));
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(core::PxSize(kWidth, kHeight));
    setFont(QFont(QStringLiteral("Arial"), 9));

    fraHeader = new QGroupBox(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    fraHeader->setGeometry(PxRect(60, 0, 11130, 1740));
    const struct {
        QLineEdit **box;
        const char *name;
        const char *caption;
        int left, top, labelWidth, boxWidth;
    } boxes[] = {
        {&txtPatient, "txtPatient", "Patient Name", 120, 180, 1200, 3900},
        {&txtId, "txtId", "Admission #", 5340, 180, 1100, 1500},
        {&txtPno, "txtPno", "Hospital #", 8040, 180, 1000, 1950},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.", 120, 555, 1200, 3900},
        {&txtDoctor2, "txtDoctor2", "Attending Dr.", 5340, 555, 1100, 4650},
        {&txtDateAdmitted, "txtDateAdmitted", "ADM Date", 120, 930, 1200, 2400},
        {&txtAccount, "txtAccount", "Account #", 3840, 930, 900, 1500},
        {&txtAssessment, "txtAssessment", "Assessment #", 6360, 930, 1200, 1500},
        {&txtRoom, "txtRoom", "Room #", 9180, 930, 700, 1110},
        {&txtDiagnosis, "txtDiagnosis", "Diagnosis", 120, 1305, 1200, 3900},
        {&txtStatus, "txtStatus", "Status", 5340, 1305, 600, 1500},
        {&txtSex, "txtSex", "Sex", 7560, 1305, 450, 1000},
        {&txtAge, "txtAge", "Age", 9180, 1305, 450, 1360},
    };
    for (const auto &b : boxes)
        *b.box = headerBox(fraHeader, QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.left, b.top,
                           b.labelWidth, b.boxWidth);
    txtStatus->setReadOnly(false);

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(60, 1830, 8400, 3150));

    const struct {
        int index;
        const char *caption;
        int top;
    } buttons[] = {{2, "&Delete", 1830}, {0, "&Save", 2325}, {1, "&Close", 2820}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("cmdMedOption(%1)").arg(b.index));
        button->setGeometry(PxRect(8580, b.top, 2610, 435));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // click one. Here Enter belongs to the grid entry.
        button->setAutoDefault(false);
        cmdMedOption[b.index] = button;
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { cmdMedOption_Click(i); });
    }
    cmdListTranscription = new WrappingButton(QStringLiteral("List of Pending Transcription Notes"), this);
    cmdListTranscription->setObjectName(QStringLiteral("cmdListTranscription"));
    cmdListTranscription->setGeometry(PxRect(8580, 3315, 2610, 555));
    cmdListTranscription->setAutoDefault(false);
    connect(cmdListTranscription, &QPushButton::clicked, this, [this] {
        frmTranscriptionStatus status(this);
        status.exec();
    });

    fraInstructions = new QGroupBox(QStringLiteral("Instructions"), this);
    fraInstructions->setObjectName(QStringLiteral("fraInstructions"));
    fraInstructions->setGeometry(PxRect(8580, 3930, 2610, 1050));
    lblMessage = new QLabel(fraInstructions);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(PxRect(90, 240, 2430, 750));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, TranscriptionPolicy(this), this);
    txtEntry = m_editor->txtEntry;
}

void frmTranscription::showEvent(QShowEvent *event)
{
    // Qt sends a show event again when a minimised window comes back, and a second Form_Load would
    // clear the entered rows. The flag is set before the load, so a show event arriving during it
    // does not start another.
    if (!m_loaded) {
        m_loaded = true;
        ui::CentreAndLoad(this, QStringLiteral("frmTranscription_FormLoad"), [this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void frmTranscription::keyPressEvent(QKeyEvent *event)
{
    // No button cancels this window: Escape does not drop the entered lines.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The header boxes are copied once, so a later change in the chart does not reach them. Save reads
// the hospital and admission numbers from the chart again, but takes the room from this window.
void frmTranscription::Form_Load()
{
    const struct {
        QLineEdit *box;
        const char *chartBox;
    } copies[] = {{txtPatient, "txtPatient"}, {txtDoctor1, "txtDoctor1"},
                  {txtDoctor2, "txtDoctor2"}, {txtId, "txtId"},
                  {txtPno, "txtPno"},         {txtDateAdmitted, "txtDateAdmitted"},
                  {txtDiagnosis, "txtADMDiagnosis"}, {txtRoom, "txtRoom"},
                  {txtStatus, "txtStatus"},   {txtSex, "txtSex"},
                  {txtAge, "txtAge"}};
    for (const auto &c : copies)
        c.box->setText(medication::ChartHeaderText(QString::fromLatin1(c.chartBox)));
    txtAssessment->clear();
    // If the admission cannot be read, the error is shown and the load goes on, so the grid is
    // still set up.
    try {
        txtAccount->setText(patientComponent().Admission().Account.AccountNumber);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }

    ui::FlexGrid *g = mshflexEntry;
    g->Clear();
    g->setFormatString(kFormat);
    g->setCols(COLS);
    g->setRows(2);
    g->setTextMatrix(1, NUM, QStringLiteral("1"));
    // Widths in this order: each follows from one set before it.
    g->setColWidth(QUANTITY, core::Twips(g->width()) / 11);
    // NUM uses the width Dosage has at this point, before Dosage gets its own width from NUM
    // further down. Setting Dosage first would change NUM and, through it, Code and Item
    // Description.
    g->setColWidth(NUM, g->ColWidth(DOSAGE) / 3 + 50);
    g->setColWidth(CODE, g->ColWidth(NUM) + 500);
    g->setColWidth(DESCRIPTION, g->ColWidth(CODE) * 4);
    g->setColWidth(DOSAGE, g->ColWidth(NUM) + 500);
    // One twip is too narrow to see, but the cells keep their text: EnterQuantity writes the
    // amount and Save reads it. The generic mark and the unit price are kept out of sight the same
    // way.
    g->setColWidth(AMOUNT, 1);
    g->setColWidth(REMARKS, g->ColWidth(QUANTITY) * 2 + 500);
    g->setColWidth(GENERIC, 1);
    g->setColWidth(UNITPRICE, 1);

    lblMessage->setText(kCodePrompt);
    m_editor->Start();
}

// Turns the text of the entry box into an item and fills the row. Stop is returned for no choice,
// an unknown code, an inactive item or a duplicate, and no cell has been written by then.
ui::EnterResult frmTranscription::PickItem(ui::GridEntryEditor &editor, int row)
{
    // "00" is typed by hand: nothing is looked up.
    if (TrimBlanks(txtEntry->text()) == QLatin1String("00")) {
        txtEntry->clear();
        return ui::EnterResult::Done;
    }
    // Item Description is the pick's alone from now on, whatever it finds.
    editor.setExempt(1, DESCRIPTION);

    bool typed = false;
    const QString code = medication::ItemCodeFromBox(txtEntry, typed);
    if (code.isEmpty())
        return ui::EnterResult::Stop;
    txtEntry->setText(code);

    components::clsDrugItem &drug = medication::DrugItem();
    ui::FlexGrid *g = mshflexEntry;
    // The generic search runs only when Bygeneric is set, and a code it does not find falls
    // through to the drug search. No price is read for a generic: amount and unit price become
    // "0", so a later quantity of 3 still gives 3 * 0 = 0.
    if (modSettings::Bygeneric && drug.Generic.Search(txtEntry->text())) {
        const QString name = drug.Generic.GenericName() + QLatin1Char('(') + drug.Generic.ClassificationName() +
                             QLatin1Char(')');
        g->setTextMatrix(row, CODE, txtEntry->text());
        g->setTextMatrix(row, DESCRIPTION, name);
        g->setTextMatrix(row, AMOUNT, QStringLiteral("0"));
        g->setTextMatrix(row, GENERIC, QStringLiteral("1"));
        g->setTextMatrix(row, UNITPRICE, QStringLiteral("0"));
        return ui::EnterResult::Done;
    }

    if (!drug.SearchDrug(txtEntry->text())) {
        core::MsgBox(QStringLiteral("Code does not exist."), core::vbInformation, kNotification);
        return ui::EnterResult::Stop;
    }
    if (drug.Status()) {
        core::MsgBox(modSettings::Bygeneric && !typed
                         ? QStringLiteral("Record is inactive. Please check build file of items.")
                         : QStringLiteral("Record is inactive. Please check build of items."),
                     core::vbExclamation, kNotification);
        return ui::EnterResult::Stop;
    }
    // Every value read before the first cell is written, so a failed read leaves the row as it was.
    const QString drugCode = drug.DrugCode();
    const QString name = drug.DrugName();
    const QString price = plainNumber(drug.Invent.SellingPriceIn());
    txtEntry->setText(drugCode);
    if (editor.DuplicateItem(drugCode)) {
        core::MsgBox(QStringLiteral("Can't request the same medicine."), core::vbInformation, kNotification);
        txtEntry->clear();
        return ui::EnterResult::Stop;
    }
    g->setTextMatrix(row, CODE, drugCode);
    g->setTextMatrix(row, DESCRIPTION, name);
    if (modSettings::Bygeneric) {
        g->setTextMatrix(row, DOSAGE, QStringLiteral("PRN"));
        g->setTextMatrix(row, QUANTITY, QStringLiteral("1"));
    } else {
        g->setTextMatrix(row, GENERIC, QStringLiteral("0"));
    }
    // The amount starts as the price of one unit. The unit price is kept apart because
    // EnterQuantity overwrites the amount and must multiply from the original price each time.
    g->setTextMatrix(row, AMOUNT, price);
    g->setTextMatrix(row, UNITPRICE, price);
    return ui::EnterResult::Done;
}

// An unknown dosage gives an empty optional and Stop, with the row unchanged. The code from the
// lookup is stored, not the typed text, so the first letters of a name end up as its code.
ui::EnterResult frmTranscription::EnterDosage(int row)
{
    const std::optional<medication::Dosage> dosage = medication::LookUpDosage(txtEntry->text());
    if (!dosage)
        return ui::EnterResult::Stop;
    mshflexEntry->setTextMatrix(row, DOSAGE, dosage->code);
    // The dosage's frequency stands in as the quantity.
    mshflexEntry->setTextMatrix(row, QUANTITY, dosage->frequency);
    return ui::EnterResult::Done;
}

// Refuses zero and negative quantities before touching the row. The amount comes from the unit
// price, not from the former amount, so entering 3 and then 2 at a price of 12.5 gives "37.5" and
// then "25".
ui::EnterResult frmTranscription::EnterQuantity(int row)
{
    const QString quantity = txtEntry->text();
    if (legacy::Val(quantity) <= 0) {
        core::MsgBox(QStringLiteral("Quantity should be greater than zero(0)."), core::vbInformation, kNotification);
        return ui::EnterResult::Stop;
    }
    ui::FlexGrid *g = mshflexEntry;
    g->setTextMatrix(row, QUANTITY, quantity);
    g->setTextMatrix(row, AMOUNT, plainNumber(legacy::Val(quantity) * legacy::Val(g->TextMatrix(row, UNITPRICE))));
    return ui::EnterResult::Done;
}

void frmTranscription::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        Save();
        break;
    case 1:
        // Entered lines are dropped without a question.
        reject();
        break;
    case 2:
        // An exception must not escape into Qt's signal handling, so it ends here. Save has its
        // own catch around the database work.
        try {
            deleteRow();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
        break;
    default:
        break;
    }
}

void frmTranscription::deleteRow()
{
    const int row = mshflexEntry->Row();
    if (row < 1 || !m_editor->RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     kNotification);
        return;
    }
    ui::FlexGrid *g = mshflexEntry;
    if (core::MsgBox(QStringLiteral("Are you sure to delete the request?"), core::vbYesNo | core::vbQuestion,
                     QStringLiteral("Confirmation")) == core::vbYes) {
        // Fewer than three rows means the headings and one entry row. That row is blanked instead
        // of removed, which leaves a row to type in.
        if (g->Rows() < 3) {
            txtEntry->clear();
            for (int c = CODE; c <= UNITPRICE; ++c)
                g->setTextMatrix(row, c, QString());
        } else {
            g->RemoveItem(row);
            // The editor keeps its own row count for the numbering, so it must drop by one with
            // the removed row.
            m_editor->setRowCounter(qint16(m_editor->RowCounter() - 1));
            // The cursor cell may now belong to another row. The box takes over that cell's text,
            // or the deleted row's text could be entered there.
            txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
        }
    }
    // Closes the gap in the numbers: when row 2 of 1, 2, 3 is removed, 1 and 3 become 1 and 2.
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, NUM, QString::number(r));
}

void frmTranscription::Save()
{
    ui::FlexGrid *g = mshflexEntry;
    QList<int> rows;
    for (int r = 1; r < g->Rows(); ++r) {
        // Incomplete rows, such as a blank one waiting at the end, are left out without a message
        // as long as one row is complete.
        if (m_editor->CompleteRow(r))
            rows << r;
    }
    if (rows.isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter medicines to transcribe."), core::vbInformation, kNotification);
        return;
    }
    QString number;
    try {
        // Must come before core::ServerDate is read. The one text made from it goes into each
        // line, so the rows of a save share the same time.
        modGlobals::GetServerDate();
        const QString date = legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
        const QString doctor = patientComponent().Admission().AttendingDoctor1.Code;
        const QString employee = core::SessionUser().EmployeeCode;
        QList<medication::transcriptiondata::TranscriptionLine> lines;
        for (int r : rows) {
            const auto cell = [&](int c) { return g->TextMatrix(r, c); };
            // The fields are filled by position, and most are strings, so two swapped values would
            // compile and be stored in the wrong places. The order must follow the declaration of
            // TranscriptionLine.
            lines << medication::transcriptiondata::TranscriptionLine{
                medication::ChartHeaderText(QStringLiteral("txtPno")),
                medication::ChartHeaderText(QStringLiteral("txtId")),
                QStringLiteral("I"),
                cell(CODE),
                cell(AMOUNT),
                cell(QUANTITY),
                cell(DOSAGE),
                QStringLiteral(" "),
                date,
                QStringLiteral("PH"),
                doctor,
                QStringLiteral(" "),
                employee,
                cell(REMARKS),
                cell(DESCRIPTION),
                core::StationCode,
                QStringLiteral("Y"),
                TrimBlanks(cell(GENERIC)),
                QString(),  // the transcription number, given by the save
                txtRoom->text(),
            };
        }
        // Called once with the full list, after every cell and header value has been read, so an
        // exception while building the lines comes before anything is stored.
        number = medication::transcriptiondata::SaveTranscription(core::Db(), lines);
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmTranscription_Save" << e.what();
        core::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + QString::fromUtf8(e.what()),
                     core::vbOKOnly);
        // Leaving before accept() keeps the window open, so the save can be tried again.
        return;
    }
    // The number can be read in the header while the message is up; accept() closes the window
    // right after it.
    txtAssessment->setText(number);
    core::MsgBox(QStringLiteral("Transcription successfully saved."), core::vbInformation, kNotification);
    accept();
}

namespace medication {

void OpenTranscriptionNotes()
{
    frmTranscription window;
    window.exec();
}

} // namespace medication
