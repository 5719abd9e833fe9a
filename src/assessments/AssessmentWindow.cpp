/*
 * Builds the widgets shared by the assessment windows and supplies the editor policy that drives
 * typing in their entry grid. The constructor places the widgets at fixed twip positions, and
 * LayOut then stretches and moves them to fit the texts they must show. AttachEditor has to run
 * before LoadEntryGrid and DeleteCurrentRow, because both work through m_editor and deletion also
 * writes to txtEntry. Button clicks leave as signals carrying an index, except CDF, which opens
 * its dialog here. The policy's callbacks read the grid and the settings afresh on each call, so
 * column widths and row texts set elsewhere steer where the entry box may go.
 */
#include "assessments/AssessmentWindow.h"

#include "charges/ChargingWindowParts.h"
#include "charges/frmCdfViewing.h"
#include "core/SlipNumberService.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/MsgBox.h"
#include "core/modRevenue.h"

#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessments {

using core::Px;
using core::PxRect;

namespace {

const QString kEntryFormat =
    QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");

// The height a word-wrapped label needs for the longest of the texts.
int WrappedHeight(const QLabel *label, const QStringList &texts)
{
    // The width is fixed and the height practically open (100000), so the measured rectangle grows
    // downwards as the text wraps. The search starts from the label's present height, so the
    // result never shrinks a label: with a height of 30 and texts needing 20 and 45, the answer is
    // 45, and an empty list gives 30.
    const QFontMetrics fm(label->font());
    int needed = label->height();
    for (const QString &text : texts) {
        const QRect r = fm.boundingRect(QRect(0, 0, label->width(), 100000),
                                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        needed = qMax(needed, r.height());
    }
    return needed;
}

} // namespace

AssessmentWindow::AssessmentWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AssessmentWindow"));
    setFont(QFont(QStringLiteral("Arial"), 9));

    frame3 = new QFrame(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    frame3->setFrameShape(QFrame::Box);
    frame3->setFrameShadow(QFrame::Sunken);
    frame3->setGeometry(PxRect(30, 0, 11835, 1290));
    charges::AddChartHeaderBoxes(frame3, *this);

    fraCharges = new QFrame(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    fraCharges->setFrameShape(QFrame::Box);
    fraCharges->setGeometry(PxRect(60, 1350, 9675, 3060));
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(30, 30, 9615, 3000));

    // Save, Ignore, Delete and Exit beside the grid; Refresh under the list.
    const QString commands[5] = {QStringLiteral("&Save"), QStringLiteral("&Ignore"), QStringLiteral("E&xit"),
                                 QStringLiteral("&Refresh"), QStringLiteral("&Delete")};
    // Indexed like the captions, not from top to bottom: Delete (index 4) at 2160 stands above
    // Exit (index 2) at 2580. The 0 for Refresh is a placeholder; its real place is set further
    // down.
    const int besideTop[5] = {1320, 1740, 2580, 0, 2160};
    for (int i = 0; i < 5; ++i) {
        Command1[i] = charges::CommandButton(this, QStringLiteral("Command1(%1)").arg(i), commands[i], 9840,
                                             besideTop[i], 1995);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Q_EMIT Command1Clicked(i); });
    }

    charges::AddMessageFrame(this, fraMessage, lblMessage);

    charges::AddDepartmentCodes(this, Frame1, lvwDepartments);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDepartments_DblClick(); });

    charges::AddEnteredList(this, QStringLiteral("List of Assessments Entered"), QStringLiteral("mshflexList"),
                            QStringLiteral("No Assessment Entered"), fraList, mshflexList, txtMessage);
    txtMessage->setFrame(false);

    const QString options[2] = {QStringLiteral("Reprint"), QStringLiteral("Revoke")};
    for (int i = 0; i < 2; ++i) {
        // The two buttons stand 1560 twips apart, at 8760 and 10320; a width of 1515 leaves a gap
        // of 45.
        cmdOption[i] = charges::CommandButton(this, QStringLiteral("cmdOption(%1)").arg(i), options[i],
                                              8760 + i * 1560, 7080, 1515);
        cmdOption[i]->setEnabled(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { Q_EMIT cmdOptionClicked(i); });
    }
    // Refresh was created with the column beside the grid and is moved here into the row under the
    // list, left of Reprint. LayOut later changes its height on the window but keeps this x.
    Command1[3]->setGeometry(PxRect(7170, 7080, 1515, 375));
    cmdCDF = charges::CommandButton(this, QStringLiteral("cmdCDF"), QStringLiteral("CDF"), 5580, 7080, 1515);
    cmdCDF->setEnabled(false);
    connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });

    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment "
                                        "entered.Use the Arrow Keys to choose and then press the Enter Key or "
                                        "Double Click the Assessment.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(PxRect(60, 7050, 5430, 540));
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    // LayOut touches nearly every widget made above, so it can run only once they exist. Without
    // prompts the message label keeps its height; the second pass comes with the editor's prompts.
    LayOut({});
}

void AssessmentWindow::LayOut(const QStringList &prompts)
{
    // The order matters: each step reads geometry the previous ones have just set, from the
    // message label to its frame, the list, the button row, the department frame and finally the
    // window's minimum size.
    lblMessage->resize(lblMessage->width(), WrappedHeight(lblMessage, prompts));
    fraMessage->resize(fraMessage->width(), lblMessage->y() + lblMessage->height() + Px(90));
    // The list starts under the grid and the message frame, whichever ends lower.
    const int listTop = qMax(fraCharges->geometry().bottom(), fraMessage->geometry().bottom()) + 1 + Px(45);
    fraList->move(fraList->x(), listTop);
    const int rowTop = fraList->geometry().bottom() + 1 + Px(90);
    for (QPushButton *b : {cmdOption[0], cmdOption[1], Command1[3], cmdCDF})
        b->move(b->x(), rowTop);
    lblNote->resize(lblNote->width(), WrappedHeight(lblNote, {lblNote->text()}));
    lblNote->move(lblNote->x(), rowTop);
    // The department frame is stretched to end level with the list, and its list view fills what
    // is left inside it less a margin of 60 twips.
    Frame1->resize(Frame1->width(), fraList->geometry().bottom() + 1 - Frame1->y());
    lvwDepartments->resize(lvwDepartments->width(), Frame1->height() - lvwDepartments->y() - Px(60));
    // A wrapped note can be taller than the buttons beside it, so the lower of the two decides the
    // window's height.
    const int bottom = qMax(lblNote->geometry().bottom(), cmdOption[0]->geometry().bottom()) + 1 + Px(120);
    setMinimumSize(Frame1->geometry().right() + 1 + Px(60), bottom);
}

void AssessmentWindow::AttachEditor(ui::EntryPolicy policy, QWidget *window)
{
    // The prompts are collected first because the policy is moved into the editor below and its
    // columns can't be relied on afterwards.
    QStringList prompts;
    for (const ui::EntryColumn &c : policy.columns)
        prompts << c.promptText;
    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, std::move(policy), window);
    // txtEntry is the editor's own box under a second name; it is null until this point.
    txtEntry = m_editor->txtEntry;
    LayOut(prompts);
}

void AssessmentWindow::ApplyHandOff(const core::ChartHandOff &handOff)
{
    // Fills the department list, the station code label and the header boxes. The pricing code
    // later reads the room and admission numbers back from those boxes.
    charges::ApplyChartHandOff(handOff, lvwDepartments, lblDeptCode, frame3);
    m_roomClassID = handOff.roomClassID;
}

void AssessmentWindow::LoadEntryGrid(int columns, int lastZeroColumn)
{
    // The flag is global, not a member of this window, so loading the grid resets it for whatever
    // else reads it.
    core::IsChargeSlipAllocated = false;
    ui::FlexGrid *g = mshflexEntry;
    // Repainting is held back while rows, columns and widths change, and let go before the editor
    // starts and lays its box over the grid.
    g->setUpdatesEnabled(false);
    g->setRows(2);
    g->Clear();
    g->setFormatString(kEntryFormat);
    // The heading format describes seven columns, 0 to 6; the caller's count is applied after it
    // to make room for the columns without headings.
    g->setCols(columns);
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    // Widths follow from each other in twips, in this order.
    g->setColWidth(4, 1000);
    // Column 3 still has the width from the heading format here and gets its own only four lines
    // later, so moving that assignment up would change columns 0 to 2. If it were 2100 wide,
    // column 0 would get 2100 / 3 + 50 = 750 and columns 1 and 2 would get 750 * 2 - 300 = 1200.
    const int w0 = g->ColWidth(3) / 3 + 50;
    g->setColWidth(0, w0);
    g->setColWidth(1, w0 * 2 - 300);
    g->setColWidth(2, w0 * 2 - 300);
    g->setColWidth(3, g->ColWidth(4) * 4);
    // The settings must be reloaded before IsShowAmount is read. A zero width for column 5 does
    // more than hide it: the entry policy takes it as the sign that the unit price can't be
    // entered.
    modSettings::LoadSettings();
    g->setColWidth(5, modSettings::IsShowAmount ? 1000 : 0);
    g->setColWidth(6, modSettings::IsShowAmount ? 1000 : 0);
    // Both loops also stop at the grid's column count, so a caller with fewer columns may pass the
    // same limits.
    for (int c = 7; c <= 10 && c < columns; ++c)
        g->setColWidth(c, 1);
    for (int c = 11; c <= lastZeroColumn && c < columns; ++c)
        g->setColWidth(c, 0);
    g->setUpdatesEnabled(true);
    m_editor->Start();
}

// Blanks are trimmed only for the empty test. The comparison uses the code as given and is
// case-sensitive, so " LB" or "lb" does not match "LB". List items count from 1.
bool AssessmentWindow::DepartmentCodeExists(const QString &code) const
{
    if (core::TrimBlanks(code).isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->ListItemCount(); ++i) {
        if (lvwDepartments->ListItem(i)->text(0) == code)
            return true;
    }
    return false;
}

void AssessmentWindow::DeleteCurrentRow(int lastColumn, bool counterIsRowCount)
{
    ui::FlexGrid *g = mshflexEntry;
    ui::GridEntryEditor *e = m_editor;
    // The row number is taken before the question is asked, so the check, the question and the
    // removal all concern the same row.
    const int row = g->Row();
    if (!e->RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete ") + g->TextMatrix(row, 3) + QStringLiteral("?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    // Rows() includes the heading, so more than 2 means at least two item rows. The last item row
    // is emptied instead of removed, which leaves a row to type in.
    if (g->Rows() > 2) {
        g->RemoveItem(row);
        // After the removal the current cell holds another row's text, so the box is reloaded from
        // the grid to stop the deleted text from lingering in it.
        txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
        e->setRowCounter(qint16(e->RowCounter() - 1));
    } else {
        txtEntry->clear();
        // Column 0 is left out because the numbering below rewrites it.
        for (int c = 1; c <= lastColumn && c < g->Cols(); ++c)
            g->setTextMatrix(row, c, QString());
    }
    txtEntry->hide();
    // Removing row 2 of three leaves the numbers 1 and 3; this pass makes them 1 and 2.
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    // Replaces the counter adjusted above: a grid of 4 rows, heading included, gives 3.
    if (counterIsRowCount)
        e->setRowCounter(qint16(g->Rows() - 1));
}

namespace {

constexpr int kDeptCol = 1;
constexpr int kDescriptionCol = 3;
constexpr int kPriceCol = 5;

bool IsDoctorsFee(const ui::GridEntryEditor &e, int row)
{
    // Decided from the department code on the row itself, so the answer can change from one row to
    // the next.
    return modGlobals::IsRevenueDRCRP(e.Grid()->TextMatrix(row, kDeptCol));
}

// The width serves as the flag; LoadEntryGrid sets it to zero when amounts are not shown.
bool PriceHidden(const ui::GridEntryEditor &e) { return e.Grid()->ColWidth(kPriceCol) == 0; }

} // namespace

ui::EntryPolicy AssessmentEntryPolicy(const AssessmentEntryStyle &style)
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    ui::EntryPolicy p;
    p.lastServedColumn = 7;
    // The position in this list is the grid column: 1 is the department, 2 the item code, 4 the
    // quantity and 5 the unit price.
    p.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{3, KeyFilter::AllUppers, PromptMode::Text, QStringLiteral("Enter Department Code.")},
        EntryColumn{8, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key")},
        EntryColumn{35, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Text, QStringLiteral("Enter quantity to charge.")},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Text, QStringLiteral("Enter unit price.")},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
    };
    p.exemptSize = 8;
    p.exemptConsulted = 6;
    p.exemptAtLoad = {0, 3, 6};
    // The column number is copied so that the callback doesn't depend on style, which the caller
    // may discard after this function returns.
    const int fixRateCol = style.fixRateColumn;
    p.beforeCellEntry = [fixRateCol](ui::GridEntryEditor &e, int row, int) {
        // Slots 1 and 2 repeat what exemptAtLoad gives them, the description and the amount. Slots
        // 3 and 4 are worked out anew at each cell entry because they depend on the row and the
        // settings.
        e.setExempt(1, 3);
        e.setExempt(2, 6);
        // The unit price is typed for a doctors' fee, or for an item whose
        // rate is not fixed, or where the site lets amounts be edited.
        const bool priceOpen = IsDoctorsFee(e, row) ||
                               (fixRateCol >= 0 && e.Grid()->TextMatrix(row, fixRateCol) == QLatin1String("N")) ||
                               modSettings::isAllowEditAmount;
        // A flag of "Y" on an ordinary department, with editing not allowed, puts 5 in the slot
        // and closes the unit price; "N" puts 0 there and opens it.
        e.setExempt(3, priceOpen ? 0 : kPriceCol);
        // A hidden price column never gets the box.
        e.setExempt(4, PriceHidden(e) ? kPriceCol : 0);
        return true;
    };
    p.boxOverExemptCell = style.boxOverExemptCell;
    p.prerequisites = {ui::Prerequisite{kDeptCol, 1, false}, ui::Prerequisite{kDescriptionCol, 3, false}};
    p.blockedCellLoadsText = false;
    p.exemptCellLoadsText = true;
    p.placedCellLoadsText = true;
    p.boxColor = QColor(255, 255, 192);
    p.boxFont = QFont(QStringLiteral("Arial"), 9, QFont::Bold);
    p.leaveAddRowBelowColumn = 8;
    p.enterAddRowBelowColumn = 8;
    // At most AssessmentMaxItems item rows (0: no limit), after leaving a cell and after Enter.
    p.leaveAddRowAllowed = [](const ui::GridEntryEditor &e, int, int) {
        // Rows() counts the heading and is tested before the new row is added. With a limit of 3,
        // two item rows give 3 rows and a third may follow; three item rows give 4 and no more are
        // added.
        return modSettings::AssessmentMaxItems == 0 || e.Grid()->Rows() <= modSettings::AssessmentMaxItems;
    };
    p.requiredColumns = {1, 2, 4, 5, 6};
    p.numbering = ui::RowNumbering::Counter;
    p.deleteFirstColumn = 0;
    p.deleteLastColumn = -1;
    p.deleteMode = ui::DeleteRowMode::BlankFirstRow;
    p.duplicateCodeColumn = 2;
    // The same item code under a different department is not taken as a duplicate.
    p.duplicateSameColumns = {kDeptCol};
    p.duplicateSkipsLastRow = true;
    p.entriesLastColumn = style.lastColumn;
    p.scroll = ui::ScrollMode::Follow;
    p.clickEntersCell = true;
    p.quietCellEntryErrors = true;
    // The load laid the box before the grid had its shown sizes: the first
    // showing lays it again.
    p.onActivate = [](ui::GridEntryEditor &e) {
        e.PutTextBox(e.Grid()->Col(), e.Grid()->Row());
        if (e.BoxVisible())
            e.txtEntry->setFocus();
    };
    p.errorSource = style.errorSource;
    return p;
}

// Read from the header box at each call, so Frame must be set before this and the other getters
// are used.
QString AssessmentEntry::AdmissionNumber() const { return Frame->txtId->text(); }

QString AssessmentEntry::HospitalNumber() const { return Frame->txtPno->text(); }

QString AssessmentEntry::RoomNumber() const { return Frame->txtRoom->text(); }

void AssessmentWindow::lvwDepartments_DblClick()
{
    QTreeWidgetItem *item = lvwDepartments->currentItem();
    // A code is taken only while the grid stands on the department column; elsewhere it would
    // overwrite the text of another cell's box. The code goes into the box, and the grid cell is
    // not written here.
    if (!item || !m_editor || mshflexEntry->Col() != 1)
        return;
    txtEntry->setText(item->text(0));
    if (m_editor->BoxVisible())
        txtEntry->setFocus();
}

void AssessmentWindow::cmdCDF_Click()
{
    // Exceptions are stopped here because Qt does not support them passing from a slot through its
    // event loop.
    try {
        frmCdfViewing::Instance()->exec();
    } catch (const std::exception &e) {
        qDebug().noquote() << "AssessmentWindow_cmdCDF_Click" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace assessments
