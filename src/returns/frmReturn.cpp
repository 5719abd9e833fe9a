/*
 * Takes back issued medicines or supplies: the user picks issued lines into an entry grid, gives
 * quantities, and posts them under one credit memo number. The grid editor calls back into
 * PickIssuedItem, acceptQuantity and acceptRemarks, which write the cells; CompleteRow then
 * decides which rows count. Posting validates the user, copies the complete rows into a hidden
 * holding grid, and writes them from there in one transaction. Depending on a parameter, rows are
 * booked at once or saved as requests. After a posting Form_Load resets the window for the next
 * one.
 */
#include "returns/frmReturn.h"

#include "chart/ChartRoads.h"
#include "chart/ordersdata.h"
#include "components/Patient.h"
#include "components/clsDrug.h"
#include "components/clsIssuedMedicines.h"
#include "core/ChartHandOver.h"
#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "reports/modReports.h"
#include "returns/PatientFrame.h"
#include "returns/ReturnAmounts.h"
#include "returns/returndata.h"
#include "ui/CaptionFit.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"
#include "ui/KeyPreview.h"
#include "ui/UpDown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>

using core::PxRect;
using core::TrimBlanks;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
const QString kEntryFormat = QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|"
                                            "<Stock |<Amount |<Remarks/Reason");
const QString kHoldingFormat = QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |"
                                              "<Qty. Returned|<Stock#|<Amount ");
constexpr int kGridWidth = 10080;
constexpr int kCompanionWidth = 255;

// Adapts a step that needs only the row to the editor's handler form. The typed text is dropped
// because the steps read txtEntry themselves, which lets the buttons call them as well.
ui::EnterHandler step(std::function<ui::EnterResult(int row)> work)
{
    return [work = std::move(work)](ui::GridEntryEditor &, int row, int, const QString &) { return work(row); };
}

// Describes to the grid editor which columns take the entry box, what may be typed there and what
// Enter does. The handlers keep the plain window pointer, so the editor must not be used once the
// window is gone.
ui::EntryPolicy ReturnPolicy(frmReturn *window)
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    ui::EntryPolicy p;
    p.lastServedColumn = frmReturn::RemarksCol;
    // The entries stand in grid column order, charge slip first and remarks last. An entry
    // inserted in the middle would shift the steps onto the wrong columns.
    p.columns = {
        EntryColumn{0, KeyFilter::None, PromptMode::Keep},
        EntryColumn{0, KeyFilter::NoTyping, PromptMode::Keep, {},
                    step([window](int) { return window->PickIssuedItem(); })},
        EntryColumn{0, KeyFilter::None, PromptMode::Keep},
        EntryColumn{0, KeyFilter::None, PromptMode::Keep},
        EntryColumn{5, KeyFilter::Decimal, PromptMode::Keep, {},
                    step([window](int row) { return window->acceptQuantity(row, true); })},
        EntryColumn{0, KeyFilter::None, PromptMode::Keep},
        EntryColumn{0, KeyFilter::None, PromptMode::Keep},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep, {},
                    step([window](int row) { return window->acceptRemarks(row); })},
    };
    // Nine entries, all consulted: only Code, Qty. Returned and Remarks/Reason take the box.
    p.exemptSize = 9;
    p.exemptConsulted = 9;
    p.exemptAtLoad = {2, 3, 5, 6, 8, 9, 10, 11, 0};
    p.fixedRows = frmReturn::EntryRows;
    p.numbering = ui::RowNumbering::None;
    // A row is emptied through cmdClearRow_Click, which asks first and brings the total up to
    // date.
    p.deleteKey = false;
    // The editor and the Post button share one test of completeness, so they can't disagree about
    // a row.
    p.completeRow = [window](const ui::GridEntryEditor &, int row) { return window->CompleteRow(row); };
    // The box lies on the cell itself; its companion takes its right end.
    p.leftOffset = 0;
    p.topOffset = 0;
    p.widthAdjust = 0;
    p.boxColor = QColor(0xFF, 0xFF, 0xC0);
    p.boxFont = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    p.boxFont.setPointSizeF(8.25);
    p.clickEntersCell = true;
    // Left and Right stay with the box.
    p.navigationKeys = ui::NavEnter | ui::NavHome | ui::NavEnd | ui::NavUp | ui::NavDown | ui::NavPageUp |
                       ui::NavPageDown;
    p.endLimitColumn = frmReturn::ReturnedCol;
    p.endWrapsAboveColumn = frmReturn::IssuedCol;
    // A quantity or a remark ends the line; a pick goes on to the quantity.
    p.enterEndsLine = [](const ui::GridEntryEditor &, int, int col) { return col > frmReturn::IssuedCol; };
    p.enterLimitColumn = frmReturn::ReturnedCol;
    p.scroll = ui::ScrollMode::Commit;
    // Scrolling commits a quantity with moving set to false: one that is too high is refused
    // without a message, and acceptQuantity refreshes the buttons itself.
    p.scrollCommit = [window](ui::GridEntryEditor &, int row, int col, const QString &) {
        if (col == frmReturn::ReturnedCol)
            window->acceptQuantity(row, false);
    };
    // The editor places the box at full cell width; placeCompanion then narrows it to make room
    // for the button or the arrows.
    p.afterPlaced = [window](ui::GridEntryEditor &, int row, int col, bool shown) {
        window->placeCompanion(row, col, shown);
    };
    p.errorSource = QStringLiteral("frmReturn");
    return p;
}

} // namespace

frmReturn::frmReturn(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmReturn"));
    setWindowTitle(QStringLiteral("Post Returned Medicines"));
    setModal(true);
    setFixedSize(core::PxSize(12105, 5610));
    setFont(QFont(QStringLiteral("Arial"), 9));

    // Caption, its left and width, the box's index, left and width, the row's top.
    const returns::PatientBoxPlace places[10] = {
        {"&Admission No.", 120, 1280, 9, 1440, 1800, 270}, {"Hospital No.", 3360, 1100, 0, 4500, 1620, 270},
        {"Credit Memo", 6240, 1100, 5, 7380, 1500, 270},    {"Total Charges", 9000, 1200, 6, 10260, 1600, 270},
        {"Name", 120, 1280, 2, 1440, 4680, 690},            {"Doctor", 6240, 1100, 3, 7380, 4480, 690},
        {"Room No.", 120, 1280, 4, 1440, 1800, 1110},       {"Station", 3360, 1100, 1, 4500, 3540, 1110},
        {"Age", 8160, 500, 7, 8700, 1300, 1110},            {"Sex", 10100, 480, 8, 10620, 1240, 1110},
    };
    // The captions are kept in Label1 because Form_Load rewords the first one for outpatients. The
    // admission number therefore has to stay the first entry of places.
    fraPatient = returns::PatientFrame(this, QStringLiteral("fraPatient"), 60, 0, 11985, 1560, places, 10, lblPatInfo,
                                       Label1);
    lblPatInfo[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    fraList = new QGroupBox(QStringLiteral("&List of Requests"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(PxRect(60, 1620, 10200, 3480));
    flexMSEntry = new ui::FlexGrid(fraList);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(PxRect(60, 240, kGridWidth, 3180));
    flexMSEntry->setFixedCols(0);

    const auto button = [this](const char *name, const char *caption, int left, int top, int width, int height) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(PxRect(left, top, width, height));
        b->setAutoDefault(false);
        return b;
    };
    cmdPrintSave = button("cmdPrintSave", "&Post", 10380, 1740, 1665, 690);
    QFont boldButton = cmdPrintSave->font();
    boldButton.setBold(true);
    cmdPrintSave->setFont(boldButton);
    cmdClearRow = button("cmdClearRow", "&Delete Row", 10380, 2520, 1665, 690);
    cmdClose = button("cmdClose", "&Close", 10380, 3300, 1665, 690);
    cmdPosted = button("cmdPosted", "&List of Posted Medicines", 60, 5160, 3300, 375);
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    cmdRevoke = button("cmdRevoke", "&Pending Requests", 3480, 5160, 2200, 375);
    cmdRevoke->setToolTip(QStringLiteral("Posted Mediciines"));
    // Form_Load shows this button when returns are sent as requests; with direct booking nothing
    // is left pending.
    cmdRevoke->hide();
    cmdSave = button("cmdSave", "&Save", 5800, 5160, 1200, 375);
    cmdSave->setToolTip(QStringLiteral("Save Entry"));
    cmdSave->setEnabled(false);
    cmdSave->hide();

    // The holding grid is the posting's work list; the nurse never sees it.
    mshflexReturnDrugs = new ui::FlexGrid(this);
    mshflexReturnDrugs->setObjectName(QStringLiteral("mshflexReturnDrugs"));
    mshflexReturnDrugs->setGeometry(PxRect(60, 5700, 7600, 1000));
    mshflexReturnDrugs->hide();

    // Built before the EnterCell connection below. Qt calls slots in the order they were
    // connected, so the editor handles the new cell before updateButtons looks at it.
    m_editor = new ui::GridEntryEditor(flexMSEntry, nullptr, ReturnPolicy(this), this);
    txtEntry = m_editor->txtEntry;
    txtEntry->installEventFilter(this);
    // The button and the arrows are children of fraList because placeCompanion gives them
    // positions taken from the entry box's own geometry.
    cmdEntry = new QPushButton(QStringLiteral("..."), fraList);
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setAutoDefault(false);
    // Clicking the button leaves the focus in the entry box, so the typed code is still being
    // edited when the list opens.
    cmdEntry->setFocusPolicy(Qt::NoFocus);
    cmdEntry->hide();
    UpDown = new ui::UpDown(fraList);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDown->hide();

    // Escape anywhere asks to close; apostrophes are the editor's business.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([this] { runEvent([this] { cmdClose_Click(); }); });

    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { runEvent([this] { cmdPrintSave_Click(); }); });
    connect(cmdClearRow, &QPushButton::clicked, this, [this] { runEvent([this] { cmdClearRow_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { runEvent([this] { cmdClose_Click(); }); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { runEvent([this] { cmdPosted_Click(); }); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { runEvent([this] { cmdRevoke_Click(); }); });
    connect(cmdEntry, &QPushButton::clicked, this, [this] { runEvent([this] { cmdEntry_Click(); }); });
    connect(UpDown, &ui::UpDown::UpClick, this, [this] { runEvent([this] { UpDown_UpClick(); }); });
    connect(UpDown, &ui::UpDown::DownClick, this, [this] { runEvent([this] { UpDown_DownClick(); }); });
    // After the editor has opened on the new cell.
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { updateButtons(); });
    // A key on the grid itself opens the editor on its cell; the keys that
    // move the cell open it through the move.
    connect(flexMSEntry, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return;
        default:
            // Row 0 holds the headings, and the grid stays disabled until a patient is loaded; in
            // neither case is there a cell to edit.
            if (flexMSEntry->isEnabled() && flexMSEntry->Row() >= 1)
                runEvent([this] { m_editor->EnterCurrentCell(); });
        }
    });
}

frmReturn::~frmReturn() = default;

// Ends an event's exceptions with a message so that they don't pass through Qt. It undoes nothing:
// a step that changes state before it can fail has to restore that itself, as cmdPrintSave_Click
// does.
void frmReturn::runEvent(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// The boxes show their values behind a blank, which is removed here. The result is the admission
// number of the loaded patient, and it is empty as long as no patient was loaded.
QString frmReturn::admission() const { return TrimBlanks(lblPatInfo[9]->text()); }

// Loads before the base class handles the event, and on the first show only. Later resets come
// from cmdPrintSave_Click, which calls Form_Load directly.
void frmReturn::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        ui::CentreAndLoad(this, QStringLiteral("frmReturn_Form_Load"), [this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

// Sets the window up for a new entry, both on opening and after a posting. It clears the posting
// flags, rebuilds both grids, reloads the patient and reads the current number again, so nothing
// of the earlier entry is carried over.
void frmReturn::Form_Load()
{
    EraseFirst = false;
    RowsWritten = false;
    PostingDone = false;
    const QString kind = m_isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
    if (ReturnOrAdjustment == 1)
        setWindowTitle(QStringLiteral("Post Returned ") + kind);
    else if (ReturnOrAdjustment == 2)
        setWindowTitle(QStringLiteral("Adjust Posted ") + kind);
    if (InorOut == 1)
        Label1[0]->setText(QStringLiteral("Admission No."));
    else if (InorOut == 2)
        Label1[0]->setText(QStringLiteral("OPD No."));
    cmdPosted->setText(QStringLiteral("List of Posted ") + kind);

    ui::FlexGrid *g = flexMSEntry;
    g->setRedraw(false);
    g->Clear();
    g->setFormatString(kEntryFormat);
    // The format string gives eight headings; the grid has twelve columns.
    g->setCols(EntryCols);
    // One row more than the entry rows, for the headings in row 0.
    g->setRows(EntryRows + 1);
    // A sixteenth of 10080 is 630, so the charge slip column is 1110 wide and the description
    // 3150. The first seven columns take 9780 together, which leaves the 4220 of the remarks to be
    // reached by scrolling. The last four have width 0 and carry working values such as the
    // returnable quantity.
    const int u = int(std::lround(double(kGridWidth) / 16));
    const int widths[EntryCols] = {2 * u - 150, int(std::lround(double(kGridWidth) / 16 + 400)),
                                   5 * u,       2 * u - 150,
                                   2 * u + 100, 2 * u - 500,
                                   2 * u,       4 * u + 1700,
                                   0,           0,
                                   0,           0};
    for (int c = 0; c < EntryCols; ++c)
        g->setColWidth(c, widths[c]);
    g->setRedraw(true);
    hideEditor();
    // Entry opens again further down, and only if the patient is found; without a patient the grid
    // stays shut.
    g->setEnabled(false);

    mshflexReturnDrugs->Clear();
    mshflexReturnDrugs->setFormatString(kHoldingFormat);
    mshflexReturnDrugs->setCols(7);
    mshflexReturnDrugs->setRows(2);
    const int holdingWidths[7] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        mshflexReturnDrugs->setColWidth(c, holdingWidths[c]);

    if (!TrimBlanks(PatientID).isEmpty() && components::PatientInfo && components::PatientInfo->LoadInfo(PatientID)) {
        const components::Patient &p = *components::PatientInfo;
        const auto fill = [this](int box, const QString &value) { lblPatInfo[box]->setText(QLatin1Char(' ') + value); };
        fill(9, p.AdmissionNumber);
        fill(0, p.HospitalNumber);
        fill(2, p.Patientname);
        fill(3, p.Doctor);
        fill(4, p.RoomNumber);
        fill(1, p.StationID + QStringLiteral(" - ") + p.Station);
        fill(7, p.Age);
        fill(8, p.Sex.left(1));
        components::clsDrugChargeslip &counter = components::DrugService->Drug.Chargeslip;
        // This is the number as it stands now, for display. The one a posting uses is taken inside
        // its transaction and can differ if another workstation posts first.
        setNumberBox(QLatin1Char(' ') +
                     (ReturnOrAdjustment == 1 ? counter.CurrentCreditMemo() : counter.CurrentAdjustmentSlip()));
        g->setEnabled(true);
        for (int r = 1; r <= EntryRows; ++r)
            blankRow(r, 0);
        // Follows the blanking, so the total starts at 0.00.
        fill(6, GetReturnTotal());
        // The editor starts once the grid is enabled and its rows are in place, as it works on the
        // grid's cells.
        m_editor->Start();
    }
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
    // In this mode rows go out as requests: the button says so, and the pending requests can be
    // opened to revoke one.
    if (core::Parameters().NoDirectReturnSupplies()) {
        cmdPrintSave->setText(QStringLiteral("&Send"));
        cmdRevoke->show();
    }
}

// Shows a slip number and, if it differs from the one on show, drops what was entered under the
// old one. An unchanged number returns at once and leaves the rows alone. The comparison includes
// the leading blank, so callers must pass the number with it.
void frmReturn::setNumberBox(const QString &caption)
{
    if (lblPatInfo[5]->text() == caption)
        return;
    lblPatInfo[5]->setText(caption);
    for (int r = 1; r < flexMSEntry->Rows() && r <= EntryRows; ++r)
        blankRow(r, 1);
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    hideEditor();
}

// Empties a row from the given column on: 0 clears the whole row, 1 keeps the charge slip. Hidden
// columns are cleared too, or an old returnable quantity would apply to the next item.
void frmReturn::blankRow(int row, int firstCol)
{
    for (int c = firstCol; c < EntryCols && c < flexMSEntry->Cols(); ++c)
        flexMSEntry->setTextMatrix(row, c, QString());
}

void frmReturn::hideEditor()
{
    txtEntry->hide();
    cmdEntry->hide();
    UpDown->hide();
}

// Sets the "..." button beside the box in the code column and the arrows in the quantity column;
// other columns get neither. It runs after each placing of the box, so both helpers are hidden
// first and none is left behind on the previous cell.
void frmReturn::placeCompanion(int row, int col, bool boxShown)
{
    cmdEntry->hide();
    UpDown->hide();
    if (!boxShown || txtEntry->isHidden())
        return;
    QRect box = txtEntry->geometry();
    // Held to at least one pixel, because a very low row would give zero or a negative height
    // after the deduction.
    box.setHeight(qMax(core::Px(flexMSEntry->RowHeight(row) - 25), 1));
    QWidget *companion = col == CodeCol ? static_cast<QWidget *>(cmdEntry)
                                        : col == ReturnedCol ? static_cast<QWidget *>(UpDown) : nullptr;
    if (companion) {
        // A given width is a minimum: the "..." is read whole at the station's font.
        int width = core::Px(kCompanionWidth);
        if (const auto need = ui::MeasureCaption(companion))
            width = qMax(width, need->needed);
        // The helper's width comes off the box: a box 100 pixels wide with a 17 pixel helper
        // shrinks to 83, and the helper starts right behind it.
        box.setWidth(qMax(box.width() - width, 1));
        companion->setGeometry(box.right() + 1, box.top(), width, box.height());
        companion->show();
        // Puts the helper above the grid, which shares its parent and would otherwise be able to
        // cover it.
        companion->raise();
    }
    txtEntry->setGeometry(box);
}

// One complete row is enough to allow posting; other rows that were begun are asked about in
// checkStartedRows. Deleting depends on the current row alone, so this has to run whenever the
// cell or its content changes.
void frmReturn::updateButtons()
{
    const bool complete = HasCompleteRow();
    cmdPrintSave->setEnabled(complete);
    cmdSave->setEnabled(complete);
    const int row = flexMSEntry->Row();
    cmdClearRow->setEnabled(row >= 1 && !IsRowEmpty(row));
}

// The rule for a row that can be posted: a quantity and an amount above zero, an item code and a
// charge slip. A line whose unit amount is 0 never passes, which also holds back items whose
// amount could not be read by GetActualAmount.
bool frmReturn::CompleteRow(int row) const
{
    const ui::FlexGrid *g = flexMSEntry;
    return legacy::Val(g->TextMatrix(row, ReturnedCol)) > 0 && legacy::Val(g->TextMatrix(row, AmountCol)) > 0 &&
           !TrimBlanks(g->TextMatrix(row, CodeCol)).isEmpty() && !TrimBlanks(g->TextMatrix(row, ChargeSlipCol)).isEmpty();
}

bool frmReturn::HasCompleteRow() const
{
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r)
        if (CompleteRow(r))
            return true;
    return false;
}

// Starts at column 1, so a row that holds nothing but its charge slip counts as empty.
bool frmReturn::IsRowEmpty(int row) const
{
    for (int c = 1; c < EntryCols && c < flexMSEntry->Cols(); ++c)
        if (!TrimBlanks(flexMSEntry->TextMatrix(row, c)).isEmpty())
            return false;
    return true;
}

// Finds the row that already holds this item from this charge slip. The same item from another
// slip is no duplicate. The heading occupies row 0, so 0 can stand for none; the row being edited
// can be returned too, and the caller has to tell the cases apart.
int frmReturn::DuplicateItemRow(const QString &itemCode, const QString &chargeSlip) const
{
    const QString code = TrimBlanks(itemCode);
    const QString slip = TrimBlanks(chargeSlip);
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r) {
        if (TrimBlanks(flexMSEntry->TextMatrix(r, ChargeSlipCol)) == slip &&
            TrimBlanks(flexMSEntry->TextMatrix(r, CodeCol)) == code)
            return r;
    }
    return 0;
}

// Adds the amount cells as decimal texts; blank ones count as 0. Rows with 62.5 and 12.25 give
// 74.75. Callers must write the amount cell before asking for the total.
QString frmReturn::GetReturnTotal() const
{
    QStringList amounts;
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r)
        amounts << flexMSEntry->TextMatrix(r, AmountCol);
    return legacy::FormatNumber(returns::DecimalSum(amounts), QStringLiteral("###0.00"));
}

// Rebuilds the holding grid from nothing, with the complete entry rows closed up: entry rows 1 and
// 4 become holding rows 1 and 2. It must run after the last change of the entry and before
// PostReturnRows, which reads this grid only.
void frmReturn::BuildReturnSummary()
{
    ui::FlexGrid *h = mshflexReturnDrugs;
    h->Clear();
    h->setFormatString(kHoldingFormat);
    h->setCols(7);
    h->setRows(2);
    const int holdingWidths[7] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        h->setColWidth(c, holdingWidths[c]);
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r) {
        if (!CompleteRow(r))
            continue;
        int target = 1;
        // The fresh grid already has one blank row, which the first item uses. A filled charge
        // slip cell shows that it is taken, and CompleteRow has made sure that copied rows have
        // one.
        if (!TrimBlanks(h->TextMatrix(1, 0)).isEmpty()) {
            h->setRows(h->Rows() + 1);
            target = h->Rows() - 1;
        }
        for (int c = 0; c <= AmountCol; ++c)
            h->setTextMatrix(target, c, flexMSEntry->TextMatrix(r, c));
    }
}

// True means the pick must be refused, either because a request is pending or because the check
// failed. In the second case the error has been shown and failed is set to true; otherwise failed
// is left untouched, so the caller has to start it at false.
bool frmReturn::HasPendingReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemCode,
                                        bool *failed)
{
    try {
        return returns::data::HasPendingReturnRequest(idNum, chargeSlip, itemCode);
    } catch (const std::exception &e) {
        // A check that could not be made refuses the pick.
        modGlobals::ShowErrorMessage(e);
        if (failed)
            *failed = true;
        return true;
    }
}

// Gives the unit amount of an issued line as text with up to twelve decimals, to be multiplied
// without rounding. A missing amount and a failed read both give 0, which keeps the row from
// becoming complete.
QString frmReturn::GetActualAmount(const QString &chargeSlip, const QString &itemCode)
{
    try {
        const QString amount = returns::data::ActualAmount(chargeSlip, itemCode);
        if (amount.isEmpty())
            return QStringLiteral("0");
        return legacy::FormatNumber(amount, QStringLiteral("##########.############"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return QStringLiteral("0");
    }
}

// Opens the list of issued lines and fills the current row from the one chosen. The checks come
// before the first cell is written, so a refusal leaves the row unchanged. Done lets the cursor
// move on to the quantity; Stop keeps it on the code.
ui::EnterResult frmReturn::PickIssuedItem()
{
    // Thrown as an error and not returned as Stop, so that the user is told why no list opens.
    if (!components::DrugService || !components::IssuedMedicinesList)
        throw std::runtime_error("The issued medicines list is not available: no item can be picked.");
    ui::FlexGrid *g = flexMSEntry;
    const int row = g->Row();
    if (row < 1)
        return ui::EnterResult::Stop;
    const QString idNum = admission();
    const QString typed = TrimBlanks(txtEntry->text());
    components::clsDrugItem &drug = components::DrugService->Drug;
    components::clsIssuedMedicines &issued = *components::IssuedMedicinesList;
    // A code issued to the admission opens the same list: the row is always
    // refilled from one chosen issued line.
    if (!typed.isEmpty() && drug.QuantityIssued(idNum, typed) == 0)
        core::MsgBox(QStringLiteral("That medicine was not posted to the patient."), core::vbInformation, kNotification);
    issued.DrugsORCSR = !m_isCSRMode;
    const QString rowSlip = g->TextMatrix(row, ChargeSlipCol);
    QString chosen;
    QString slip;
    // A row without a charge slip chooses among all issued lines and takes the slip from the
    // choice. A row that already has one lists that slip only.
    if (TrimBlanks(rowSlip).isEmpty()) {
        chosen = issued.ListIssuedbyDrugs(idNum, m_isCSRMode ? QStringLiteral("List of Issued Supplies")
                                                             : QStringLiteral("List of Issued Medicines"));
        slip = issued.Chargeslip();
    } else {
        chosen = issued.ShowList(idNum, TrimBlanks(rowSlip), lblPatInfo[2]);
        slip = rowSlip;
    }
    // Nothing was chosen from the list.
    if (chosen.isEmpty())
        return ui::EnterResult::Stop;
    // A refused pick leaves the row, and the box, as they were.
    const auto refuse = [&] {
        txtEntry->setText(g->TextMatrix(row, CodeCol));
        txtEntry->setFocus();
        return ui::EnterResult::Stop;
    };
    if (core::Parameters().NoDirectReturnSupplies()) {
        bool failed = false;
        if (HasPendingReturnRequest(idNum, slip, chosen, &failed)) {
            // The error has already been shown, so the pick is refused without the pending
            // message.
            if (failed)
                return refuse();
            core::MsgBox(QStringLiteral("Pending return request was detected for this item with the same chargeslip."),
                         core::vbInformation, kNotification);
            txtEntry->clear();
            return ui::EnterResult::Stop;
        }
    }
    // The search can find the row being edited. Another row is refused with its line number, while
    // the same row means the same item was picked again, and its quantity and amount are left as
    // they are.
    const int duplicate = DuplicateItemRow(chosen, slip);
    if (duplicate != 0 && duplicate != row) {
        core::MsgBox(QStringLiteral("Drug code is already in line %1.").arg(duplicate), core::vbInformation,
                     kNotification);
        return refuse();
    }
    if (duplicate == row)
        return ui::EnterResult::Done;
    const QString location = m_isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
    // With class rates in use the search also needs the admission.
    const bool found = core::Parameters().InventoryRoomClassRate()
                           ? drug.SearchDrug(chosen, location, QVariant(), lblPatInfo[9]->text())
                           : drug.SearchDrug(chosen, location);
    if (!found)
        return refuse();
    g->setTextMatrix(row, DescriptionCol, drug.DrugName() + QLatin1Char(' ') + drug.Description());
    g->setTextMatrix(row, StockCol, legacy::NumberText(drug.Invent.StockOnHand()));
    // The amount is looked up only for a line with an issued quantity.
    g->setTextMatrix(row, UnitAmountCol, issued.IssuedQuantity() > 0
                                             ? GetActualAmount(TrimBlanks(slip), TrimBlanks(chosen))
                                             : QStringLiteral("0"));
    g->setTextMatrix(row, IssuedCol, legacy::NumberText(issued.IssuedQuantity()));
    // Kept in a hidden column as the upper limit that acceptQuantity checks against.
    g->setTextMatrix(row, ReturnableCol, legacy::NumberText(issued.ReturnableQuantity()));
    if (TrimBlanks(rowSlip).isEmpty())
        g->setTextMatrix(row, ChargeSlipCol, issued.Chargeslip());
    // A quantity entered for the row's earlier item never stands above what
    // the new line can give back.
    if (legacy::Val(g->TextMatrix(row, ReturnedCol)) > issued.ReturnableQuantity())
        g->setTextMatrix(row, ReturnedCol, QString());
    // Comes after the quantity was kept or blanked, so the amount matches the new unit amount and
    // the quantity now in the row. A blank quantity makes it 0.
    g->setTextMatrix(row, AmountCol,
                     legacy::FormatNumber(returns::DecimalProduct(g->TextMatrix(row, UnitAmountCol),
                                                                  g->TextMatrix(row, ReturnedCol)),
                                          QStringLiteral("####.############")));
    g->setTextMatrix(row, CodeCol, chosen);
    txtEntry->setText(chosen);
    return ui::EnterResult::Done;
}

// Checks the typed quantity against what the line can still give back, then writes the amount, the
// total and the quantity. With 3 returnable, 4 is refused; 2.5 at a unit amount of 25 gives 62.5.
// A blank or zero passes, but leaves the row incomplete.
ui::EnterResult frmReturn::acceptQuantity(int row, bool moving)
{
    ui::FlexGrid *g = flexMSEntry;
    const QString typed = txtEntry->text();
    if (legacy::Val(typed) > legacy::Val(g->TextMatrix(row, ReturnableCol))) {
        // While the grid scrolls the quantity is only left out.
        if (moving) {
            core::MsgBox(QStringLiteral("Quantity returned is greater than quantity issued."), core::vbExclamation,
                         kNotification);
            txtEntry->setFocus();
        }
        return ui::EnterResult::Stop;
    }
    g->setTextMatrix(row, AmountCol,
                     legacy::FormatNumber(returns::DecimalProduct(typed, g->TextMatrix(row, UnitAmountCol)),
                                          QStringLiteral("####.000000000000")));
    // The total is read from the amount cells, so the new amount has to be in place by now.
    lblPatInfo[6]->setText(QLatin1Char(' ') + GetReturnTotal());
    g->setTextMatrix(row, ReturnedCol, typed);
    // A normal move enters another cell, and that refreshes the buttons; scrolling does not, so it
    // is done here, after the quantity is in its cell.
    if (!moving)
        updateButtons();
    return ui::EnterResult::Done;
}

ui::EnterResult frmReturn::acceptRemarks(int row)
{
    flexMSEntry->setTextMatrix(row, RemarksCol, txtEntry->text());
    return ui::EnterResult::Done;
}

void frmReturn::AcceptEntry()
{
    // Enter in the box runs the column's step through the editor.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take ownership, so an event on the
    // stack is enough.
    QCoreApplication::sendEvent(txtEntry, &enter);
}

// The "..." button does the same pick as Enter in the code column, but the editor does not see it,
// so the move to the quantity is made here.
void frmReturn::cmdEntry_Click()
{
    ui::FlexGrid *g = flexMSEntry;
    const int row = g->Row();
    if (PickIssuedItem() != ui::EnterResult::Done)
        return;
    // As Enter after a pick: on to the row's quantity.
    const int next = m_editor->NextOpenColumn(g->Col(), ReturnedCol);
    // Setting the cell that is already current would not enter it anew, so in that case the editor
    // is opened on it directly.
    if (next != g->Col())
        g->setCell(row, next);
    else
        m_editor->EnterCurrentCell();
}

// The arrows change the box only. The cell, the amount and the limit check wait until the quantity
// is accepted.
void frmReturn::UpDown_UpClick()
{
    txtEntry->setText(QString::number(legacy::CInt(legacy::Val(txtEntry->text())) + 1));
    txtEntry->setFocus();
}

void frmReturn::UpDown_DownClick()
{
    const double value = legacy::Val(txtEntry->text());
    // Stops at zero, so the arrow can't produce a negative quantity; 2.5 goes down to 1.5.
    if (legacy::CInt(value) > 0)
        txtEntry->setText(legacy::NumberText(value - 1));
    txtEntry->setFocus();
}

// Posts the entry: closed-account check, user validation, supervisor approval, a question about
// unfinished rows, the transaction, the slip, and the reset. Leaving at one of the steps before
// the transaction writes nothing and keeps the rows.
void frmReturn::cmdPrintSave_Click()
{
    // The validation and report windows run their own event loops, in which this window may be
    // destroyed. The guarded pointer then turns null, and it is checked before members are used
    // again.
    const QPointer<frmReturn> self(this);
    if (modGlobals::IsAccountClosed(admission()))
        return;
    if (!corewindows::ValidateUserLoop(QStringLiteral("Selected transaction(s) will not be saved. ") +
                                           QStringLiteral("\r\n") +
                                           QStringLiteral("Are you sure you want to return this medicine(s)?"),
                                       1))
        return;
    if (!self)
        return;
    // User and reason are copied out right after the validation, because the approval that follows
    // sets ValidationRemark anew.
    m_nurseID = core::ValidatedUserID;
    m_nurseName = core::ValidatedUserName;
    const QString reason = core::ValidationRemark;
    const bool asked = modSettings::IsAllowSupervisorCodeForCancellationOfCharges;
    const bool approved = corewindows::SupervisorApprovalLoop(
        this, QStringLiteral("Selected transaction(s) will not be saved. ") + QStringLiteral("\r\n") +
                  QStringLiteral("Are you sure you want to save/continue this transaction(s)?"));
    if (!self || !approved)
        return;
    // After an approval: "Allowed " followed by the nurse's reason.
    const QString remark = asked && !TrimBlanks(core::SupervisorUserID).isEmpty() ? core::ValidationRemark + reason
                                                                                  : reason;
    m_remark = TrimBlanks(remark);
    m_supervisorID = TrimBlanks(core::SupervisorUserID);

    if (!PostingDone) {
        // Off during the posting so that a second press can't start another one; the paths that
        // keep the rows switch it on again through updateButtons.
        cmdPrintSave->setEnabled(false);
        // Tells PostReturnRows to clear print lines left under the number it takes. The failure
        // paths set it back.
        EraseFirst = true;
        if (!checkStartedRows()) {
            EraseFirst = false;
            return;
        }
        // Taken after the question about unfinished rows, so the holding grid has the rows as they
        // finally stand.
        BuildReturnSummary();
        try {
            PostReturnRows();
        } catch (const core::DbError &e) {
            // Nothing of the posting stays: the rows wait as entered.
            EraseFirst = false;
            RowsWritten = false;
            updateButtons();
            // A refused line carries its own SQL state and is explained in a message box of this
            // window. Other database errors go on to runEvent.
            if (e.sqlState() != QLatin1String(returns::data::ReturnRefusedState))
                throw;
            core::MsgBox(e.description(), core::vbExclamation, kNotification);
            return;
        } catch (...) {
            EraseFirst = false;
            RowsWritten = false;
            updateButtons();
            throw;
        }
        // Nothing was thrown, but no row qualified, so no number was used and the entry stays
        // open.
        if (!RowsWritten) {
            updateButtons();
            return;
        }
        // The number used, on the box; the entry rows go with the old one.
        setNumberBox(QLatin1Char(' ') + m_creditMemo);
        // A request is no return yet, so a slip is printed only for direct booking. This happens
        // after the commit, so no printer trouble can undo the posting.
        if (!core::Parameters().NoDirectReturnSupplies())
            printCreditMemoSlip();
        if (!self)
            return;
        PostingDone = true;
    }
    // Brings the window back to an empty entry with the next number and clears PostingDone for the
    // next posting.
    Form_Load();
}

// Looks for rows that have an item but can't be posted, and asks about them one by one. Yes stops
// the posting and goes back to the grid; No goes on, and that row is left out, since
// BuildReturnSummary copies complete rows only.
bool frmReturn::checkStartedRows()
{
    const ui::FlexGrid *g = flexMSEntry;
    for (int r = 1; r <= EntryRows && r < g->Rows(); ++r) {
        const bool started = !g->TextMatrix(r, ChargeSlipCol).isEmpty() && !g->TextMatrix(r, CodeCol).isEmpty() &&
                             !g->TextMatrix(r, DescriptionCol).isEmpty() && !g->TextMatrix(r, IssuedCol).isEmpty();
        if (!started || CompleteRow(r))
            continue;
        if (core::MsgBox(QStringLiteral("Row %1 can't be saved. Please enter the quantity to be returned. "
                                        "Do you want to enter the quantity now?")
                             .arg(r),
                         core::vbYesNo | core::vbCritical, kConfirmation) == core::vbYes) {
            flexMSEntry->setFocus();
            // The caller switched the Post button off; this sets it again from the rows.
            updateButtons();
            return false;
        }
    }
    return true;
}

// Writes the holding rows under one new credit memo number, all or none. With direct booking a row
// gets a stock card line, a log book mark, a return record and a billing adjustment; otherwise the
// return record alone is saved, as a request. RowsWritten turns true only after the commit, and
// the caller relies on that.
void frmReturn::PostReturnRows()
{
    const QString revenue = m_isCSRMode ? QStringLiteral("CC") : QStringLiteral("PC");
    const QString location = m_isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
    if (RowsWritten)
        return;
    // Only rows with an item are written; none left takes no number.
    const ui::FlexGrid *h = mshflexReturnDrugs;
    QList<int> rows;
    for (int r = 1; r < h->Rows(); ++r)
        if (!TrimBlanks(h->TextMatrix(r, CodeCol)).isEmpty() && !TrimBlanks(h->TextMatrix(r, ChargeSlipCol)).isEmpty())
            rows << r;
    if (rows.isEmpty())
        return;
    const bool direct = !core::Parameters().NoDirectReturnSupplies();
    // The record below has twelve values. Where the stored procedure takes more than twelve
    // parameters, the remark is added as the thirteenth; where it does not, an extra value would
    // not fit.
    const bool withRemark =
        modGlobals::GetProcedureParamCount(QStringLiteral("STATION"),
                                           QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")) > 12;
    const QString idNum = admission();
    const QString hospitalNumber = TrimBlanks(lblPatInfo[0]->text());
    const QString room = TrimBlanks(lblPatInfo[4]->text());
    const auto number = [](const QString &cell) { return QVariant::fromValue(legacy::ValMoney(cell)); };

    // Everything from here to the commit stands or falls together, the check of the lines
    // included.
    core::Transaction t(core::Db());
    // Every line held before anything is written, in one order (slip, then
    // item) at every workstation: a line returned or revoked elsewhere since
    // it was picked is refused here, and two postings never wait on each other.
    QList<int> held = rows;
    std::sort(held.begin(), held.end(), [h](int a, int b) {
        // The keys compare as text, so slip 10 comes before slip 9. That does not matter, as long
        // as every workstation sorts the same way.
        const auto key = [h](int r) {
            return std::make_pair(TrimBlanks(h->TextMatrix(r, ChargeSlipCol)), TrimBlanks(h->TextMatrix(r, CodeCol)));
        };
        return key(a) < key(b);
    });
    for (int r : held)
        returns::data::HoldReturnable(idNum, TrimBlanks(h->TextMatrix(r, ChargeSlipCol)),
                                      TrimBlanks(h->TextMatrix(r, CodeCol)), legacy::Val(h->TextMatrix(r, ReturnedCol)));
    // Taken after the lines are held, so a refused line ends the posting before a number is drawn.
    const QString creditMemo = components::DrugService->Drug.Chargeslip.TakeCreditMemo();
    if (EraseFirst)
        modGlobals::EraseCreditMemo(m_nurseID, TrimBlanks(PatientID), creditMemo);
    // Written in the order of the entry grid; the sorted list served the holding only.
    for (int r : rows) {
        const auto col = [h, r](int c) { return h->TextMatrix(r, c); };
        if (direct) {
            // Refreshes core::ServerDate, which is read just below, so the stock card carries the
            // server's time and not the workstation's.
            modGlobals::GetServerDate();
            components::StockCardLine line;
            line.HospNum = hospitalNumber;
            line.IDNum = idNum;
            line.ItemID = col(CodeCol);
            line.TransDate = legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
            line.RefNum = TrimBlanks(col(ChargeSlipCol));
            // As counted: the writer takes the stock back in and books the amount as a credit.
            line.Quantity = legacy::Val(col(ReturnedCol));
            line.Amount = legacy::Val(col(AmountCol));
            line.UserID = m_nurseID;
            line.LocationID = location;
            line.RoomID = room;
            line.ChargeType = revenue;
            line.IssueType = revenue;
            line.RevenueID = revenue;
            line.CreditMemoNum = creditMemo;
            line.StationID = core::StationCode;
            components::DrugService->Drug.AppendStockCard(line);
            returns::data::MarkLogBook(idNum, revenue, col(CodeCol), col(ChargeSlipCol), core::StationCode);
        }
        // The values are passed by position, so their order has to follow the procedure's
        // parameters.
        QVariantList record{hospitalNumber,      idNum,          revenue,           col(CodeCol),
                            number(col(IssuedCol)), number(col(ReturnedCol)), number(col(AmountCol)),
                            col(ChargeSlipCol),  creditMemo,     QString(),         m_nurseID,
                            core::StationCode};
        if (withRemark)
            record << m_remark;
        returns::data::SaveReturnRecord(record);
        if (direct) {
            chart::data::AppendBillAdjustInfo({idNum, revenue, col(CodeCol), number(col(AmountCol)), m_supervisorID,
                                               number(col(ReturnedCol)), creditMemo, m_remark});
            if (!m_remark.isEmpty())
                returns::data::SetStockCardRemark(creditMemo, m_remark);
        }
    }
    t.commit();
    // Set after the commit: if that throws, the members still say that nothing was posted.
    m_creditMemo = creditMemo;
    RowsWritten = true;
}

// Opens the slip for the return just posted. An error ends here with a message naming the memo
// number, because passing it on would make a committed return look like a failed one.
void frmReturn::printCreditMemoSlip()
{
    try {
        // The same report and the same order of values as in frmListPosted::GetChargeRecords; the
        // dispenser's place takes a fixed word here.
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\CMSlip.rpt"),
                               {TrimBlanks(lblPatInfo[2]->text()), TrimBlanks(PatientID), TrimBlanks(lblPatInfo[4]->text()),
                                TrimBlanks(lblPatInfo[0]->text()), QStringLiteral("INITIAL"), TrimBlanks(m_nurseName),
                                TrimBlanks(m_nurseID), m_creditMemo, modSettings::HospitalName,
                                modSettings::HospitalAddress, m_remark});
        modGlobals::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true);
    } catch (const std::exception &e) {
        // The return stands; the slip is reprinted from the posted list.
        core::MsgBox(QStringLiteral("The return was posted under credit memo ") + m_creditMemo +
                         QStringLiteral(", but the credit memo slip could not be printed: ") +
                         QString::fromUtf8(e.what()),
                     core::vbExclamation, kNotification);
    }
}

// Empties the current row after a question. The rows below do not move up, so line numbers in
// messages stay valid.
void frmReturn::cmdClearRow_Click()
{
    const int row = flexMSEntry->Row();
    if (row < 1 || IsRowEmpty(row))
        return;
    if (core::MsgBox(QStringLiteral("Are you sure to delete the item?"), core::vbQuestion | core::vbYesNo,
                     kConfirmation) != core::vbYes)
        return;
    blankRow(row, 0);
    lblPatInfo[6]->setText(QLatin1Char(' ') + GetReturnTotal());
    cmdClearRow->setEnabled(false);
    txtEntry->clear();
    hideEditor();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
    updateButtons();
    // Keeps the holding grid in step, so the deleted row is not left in it.
    BuildReturnSummary();
}

// Asks before leaving. With a complete row in the grid closeEvent asks a second time about the
// unsaved entry; the title bar's close button meets that second question only.
void frmReturn::cmdClose_Click()
{
    cmdClose->setFocus();
    if (core::MsgBox(QStringLiteral("Are you sure to leave this window?"), core::vbQuestion | core::vbYesNo,
                     kConfirmation) == core::vbYes)
        close();
}

void frmReturn::closeEvent(QCloseEvent *event)
{
    // Rows that are begun but not complete are dropped without a question, as they could not be
    // posted anyway.
    if (HasCompleteRow() &&
        core::MsgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), core::vbQuestion | core::vbYesNo,
                     kConfirmation) != core::vbYes) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmReturn::cmdPosted_Click()
{
    // The opener of the list reads these globals, so they are set before the window is opened.
    core::ListPostedIsCSRMode = m_isCSRMode;
    core::ListPostedIdNum = admission();
    chart::OpenRoad(QStringLiteral("frmListPosted"));
}

void frmReturn::cmdRevoke_Click()
{
    // The box texts are handed over with their leading blank. Only the admission needs to be
    // exact, and the receiving window removes its blanks.
    core::PendingReturnsIdNum = lblPatInfo[9]->text();
    core::PendingReturnsHospNo = lblPatInfo[0]->text();
    core::PendingReturnsRoom = lblPatInfo[4]->text();
    core::PendingReturnsStation = lblPatInfo[1]->text();
    core::PendingReturnsPName = lblPatInfo[2]->text();
    core::PendingReturnsDoctor = lblPatInfo[3]->text();
    core::PendingReturnsAge = lblPatInfo[7]->text();
    core::PendingReturnsSex = lblPatInfo[8]->text();
    chart::OpenRoad(QStringLiteral("frmPendingReturnedItems"));
}

// A double-click in the entry box acts as Enter, so in the code column it opens the list.
// Returning true keeps the event from the line edit, which would select a word.
bool frmReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEntry && event->type() == QEvent::MouseButtonDblClick) {
        runEvent([this] { AcceptEntry(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace returns {

// The values are set before exec, because the first show runs Form_Load, which needs the mode, the
// patient and the kind of posting.
void OpenReturnWindow()
{
    frmReturn window(QApplication::activeWindow());
    window.setisCSRMode(core::ReturnIsCSRMode);
    window.PatientID = core::ReturnPatientID;
    window.ReturnOrAdjustment = core::ReturnOrAdjustment;
    window.exec();
}

} // namespace returns
