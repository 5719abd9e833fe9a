/*
 * Builds and runs a charge entry window: an editable grid of new charge lines on one side, the
 * list of the admission's posted charges on the other, and a hidden grid holding unused package
 * items. A ChargeLayout value supplies texts, positions and columns to the constructor; the editor
 * is attached afterwards from an entry policy, and InitEntryGrid then needs it to be there.
 * WorkAreaActivation calls back when the window is first shown or becomes active again, and that
 * reloads the posted list. Package rows tie the two grids together by package code, so deleting
 * entry rows also decides which unused items are kept. Closing asks first while lines are typed,
 * unless Unload or the program's end started it.
 */
#include "charges/ChargeEntryWindow.h"

#include "charges/ChargeSlipPrint.h"
#include "charges/ChargingWindowParts.h"
#include "charges/frmListPackage.h"
#include "charges/chargedata.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <cmath>
#include <tuple>

using core::PxRect;
using core::TrimBlanks;

namespace charges {

namespace {

// Each bar starts a new column, so the run of bars after Amount makes columns 7 to 17 without a
// heading and puts Dosage ID in column 18.
const QString kEntryFormat =
    QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ||||||||||||<Dosage ID");
const QString kListFormat = QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #");
const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

// Columns 0 to 18, matching the bars in kEntryFormat; change both together.
constexpr int kEntryCols = 19;
// Text in this column of the entry grid makes the row a package row and names its package.
constexpr int kPackageCol = 15;
// Columns 0 to 7 of the hidden package grid; column 7 holds the package code that matches
// kPackageCol of the entry grid.
constexpr int kPackageItemCols = 8;
// The hex form lists blue first, so C0C0FF there is red 255, green 192, blue 192 here.
const QColor kPackageColor(255, 192, 192);   // &HC0C0FF
const QColor kRed(255, 0, 0);

} // namespace

ChargeLayout PostChargesLayout()
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    // The order of the columns list is the grid's column order: the first entry belongs to column
    // 0, the row number, the second to the department code.
    ChargeLayout l;
    l.objectName = QStringLiteral("frmCharge");
    l.caption = QStringLiteral("Post Charges");
    l.font = QFont(QStringLiteral("Arial"), 9);
    l.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{3, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Type the Department Code.(See Department Codes for the list)")},
        EntryColumn{8, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.")},
        EntryColumn{35, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Text, QStringLiteral("Type quantity to charge.")},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Keep},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
    };
    l.exemptPerCell = true;
    // The index is the number Command1_Click receives, so moving a command to another slot changes
    // what its click does. Left, top and width are in twips.
    l.commands[0] = {QStringLiteral("&Save"), 9840, 2160, 1995};
    l.commands[1] = {QStringLiteral("&View DRAV Packages"), 9840, 2580, 1995};
    l.commands[2] = {QStringLiteral("&Close"), 13650, 7110, 1515};
    l.commands[3] = {QStringLiteral("&Refresh"), 7170, 7110, 1515};
    l.commands[4] = {QStringLiteral("&Delete"), 9840, 1320, 1995};
    l.commands[5] = {QStringLiteral("&Ignore All"), 9840, 1740, 1995};
    l.note = QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow "
                            "Keys to choose and then press the Enter Key or Double Click the Charges..");
    l.leaveQuestion = QStringLiteral("Are you sure you want to leave Post Charges?");

    const QString blank = QStringLiteral("Can't save a blank data. Please enter charges first.");
    // The three refusals of an unusable grid share one wording here, though the layout keeps them
    // apart.
    l.posting.blankGridText = blank;
    l.posting.allBlankText = blank;
    l.posting.noCompleteText = blank;
    // The line feed before the carriage return is the message's own.
    l.posting.question = QStringLiteral("Please verify that the items entered are true and correct. \n\r"
                                        "Do you want to proceed in saving these charges?");
    l.posting.questionTitle = kConfirmation;
    l.posting.validationRetry =
        QStringLiteral("Selected charges will not be saved! \r\nAre you sure you want to save these charges?");

    l.revocation.zeroAmountText = QStringLiteral("Can't revoke this charge. The Total Amount is already zero.");
    // %1 is the place for the name of the charge.
    l.revocation.question = QStringLiteral("Are you sure you want to revoke %1?");
    l.revocation.validationRetry =
        QStringLiteral("Selected charges will not be revoked! \r\nAre you sure you want to revoke this charge?");
    l.revocation.noRightText = QStringLiteral("Sorry, you don't have access right to revoke charges.");
    l.revocation.arStation = QStringLiteral("DRA");

    // Addresses are stored, not results, so whoever reads them later gets what holds then and not
    // what held when the layout was built.
    l.slip.membership = &core::ChartMembership;
    l.slip.company = &core::CurrentCompany;
    l.slip.admissionType = &core::ChartAdmissionType;
    return l;
}

// The layout is moved into m_layout before the body runs, so the body reads only m_layout. No
// editor is made here: m_editor and txtEntry are set by attachEditor, which must run before any
// method that uses them.
ChargeEntryWindow::ChargeEntryWindow(ChargeLayout layout, QWidget *parent) : QWidget(parent), m_layout(std::move(layout))
{
    core::RegisterForm(this);
    setObjectName(m_layout.objectName);
    setWindowTitle(m_layout.caption);
    setFont(m_layout.font);
    setMinimumSize(core::PxSize(15240, 7600));
    // Made before the window is shown, since showEvent calls it without a check; as a child of the
    // window it is destroyed with it.
    m_activation = new WorkAreaActivation(this, [this] { Form_Activate(); });

    frame3 = new QFrame(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    frame3->setFrameShape(QFrame::Box);
    frame3->setFrameShadow(QFrame::Sunken);
    // Its top edge inside the window: above it the frame's border was cut off.
    frame3->setGeometry(PxRect(30, 0, 11835, 1275));
    AddChartHeaderBoxes(frame3, *this);

    fraCharges = new QFrame(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    fraCharges->setFrameShape(QFrame::Box);
    fraCharges->setGeometry(PxRect(60, 1290, 9675, 3060));
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(30, 30, 9615, 3000));

    // Exactly six commands are built, one for each slot of the layout. The lambda copies i, so
    // each button keeps its own index after the loop ends.
    for (int i = 0; i < 6; ++i) {
        const ChargeCommand &c = m_layout.commands[i];
        Command1[i] = CommandButton(this, QStringLiteral("Command1(%1)").arg(i), c.caption, c.left, c.top, c.width);
        if (c.bold) {
            QFont f(QStringLiteral("Arial"), 9);
            f.setPointSizeF(9.75);
            f.setBold(true);
            Command1[i]->setFont(f);
        }
        Command1[i]->setEnabled(c.enabledAtLoad);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    AddMessageFrame(this, fraMessage, lblMessage);

    AddDepartmentCodes(this, Frame1, lvwDepartments);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDepartments_DblClick(); });

    AddEnteredList(this, QStringLiteral("List of Charges Entered"), QStringLiteral("MSHFlexList"),
                   QStringLiteral("No Charges Entered"), fraList, MSHFlexList, txtMessage);

    lblNote = new QLabel(m_layout.note, this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(PxRect(60, 7020, 7000, 540));
    lblNote->setWordWrap(true);

    const QString options[2] = {QStringLiteral("Reprint"), QStringLiteral("Revoke")};
    for (int i = 0; i < 2; ++i) {
        // Reprint stands at 8760 twips and Revoke at 8760 + 1560 = 10320. Both start disabled,
        // because they act on a list line and none is picked yet; MSHFlexList_Click enables them.
        cmdOption[i] = CommandButton(this, QStringLiteral("cmdOption(%1)").arg(i), options[i], 8760 + i * 1560, 7110, 1515);
        cmdOption[i]->setEnabled(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    connect(MSHFlexList, &ui::FlexGrid::Click, this, [this] { MSHFlexList_Click(); });
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { MSHFlexList_DblClick(); });

    // Never shown: it carries the station code that ListStationCode hands to the posted charges
    // query.
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    // Serves as storage only. ShowPackages passes it to the package list, ForgetUnusedItemsOfRow
    // prunes it and SaveUnusedPackageItems writes it out.
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();
}

ChargeEntryWindow::~ChargeEntryWindow() = default;

// Returns a policy by value, so a caller can add its own hooks before giving it to attachEditor.
// The lambdas that capture this need the window to outlive the editor, which holds as the editor
// is the window's child.
ui::EntryPolicy ChargeEntryWindow::framePolicy()
{
    ui::EntryPolicy p;
    p.lastServedColumn = 7;
    p.columns = m_layout.columns;
    p.exemptSize = 8;
    p.exemptConsulted = 6;
    // No department code: nothing right of it; no description (no item found yet): nothing right of it.
    p.prerequisites = {ui::Prerequisite{1, 1, false}, ui::Prerequisite{3, 3, false}};
    p.blockedCellLoadsText = false;
    p.exemptCellLoadsText = true;
    p.placedCellLoadsText = true;
    p.leaveAddRowBelowColumn = 8;
    p.enterAddRowBelowColumn = 8;
    // The editor asks the window whether a line is finished, so the rule stays in CompleteRow
    // alone.
    p.completeRow = [this](const ui::GridEntryEditor &, int row) { return CompleteRow(row); };
    p.numbering = ui::RowNumbering::CounterWithLeadingBlank;
    p.deleteFirstColumn = 1;
    p.deleteLastColumn = -1;
    p.duplicateCodeColumn = 2;
    p.duplicateSameColumns = {1};
    p.duplicateSkipsLastRow = true;
    p.entriesLastColumn = -1;
    p.scroll = ui::ScrollMode::Ignore;
    p.clickEntersCell = true;
    p.quietCellEntryErrors = true;
    // Has to run while the row still exists, because the package code is read from its cells.
    p.beforeDeleteRow = [this](ui::GridEntryEditor &, int row) { ForgetUnusedItemsOfRow(row); };
    if (m_layout.departmentBoxRowUp) {
        // Rows() counts the heading, so this starts at nine lines. With 10 rows, the box for row 9
        // in the department column is placed at row 8, while in column 2 it stays at row 9.
        p.placementRow = [](const ui::GridEntryEditor &e, int row, int col) {
            return e.Grid()->Rows() > 9 && col == 1 ? row - 1 : row;
        };
    }
    return p;
}

// Takes over the policy and publishes the editor's text box as txtEntry, which the department list
// and row deletion write to directly.
void ChargeEntryWindow::attachEditor(ui::EntryPolicy policy)
{
    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, std::move(policy), this);
    txtEntry = m_editor->txtEntry;
}

void ChargeEntryWindow::LayOutMessageColumn(QWidget *belowMessage)
{
    // The Message frame grows down until the longest prompt is whole; the
    // widget below it, where shown, stays below it and the list below both.
    const QFontMetrics fm(lblMessage->font());
    // Starts from the present height, so the label can grow but never shrink.
    int needed = lblMessage->height();
    for (const ui::EntryColumn &c : std::as_const(m_layout.columns)) {
        // The width is the label's own and the height practically unlimited, so the text wraps as
        // it will on screen and the result is its full height.
        const QRect r = fm.boundingRect(QRect(0, 0, lblMessage->width(), 100000),
                                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.promptText);
        needed = qMax(needed, r.height());
    }
    lblMessage->resize(lblMessage->width(), needed);
    fraMessage->resize(fraMessage->width(), lblMessage->y() + needed + core::Px(90));
    // QRect::bottom() is the last row inside the rectangle, hence the 1 to reach the first free
    // pixel.
    int below = fraMessage->geometry().bottom() + 1;
    // isVisibleTo also answers true for a widget that will appear with the window, so the layout
    // works before the window is shown.
    if (belowMessage && belowMessage->isVisibleTo(this)) {
        belowMessage->move(belowMessage->x(), qMax(core::Px(4020), below + core::Px(60)));
        below = belowMessage->geometry().bottom() + 1;
    }
    // The list keeps its bottom edge and gives up what the column above needs.
    const int listBottom = core::Px(4440 + 2565);
    // 4440 twips is the highest the list may start; a longer column above pushes it down and makes
    // it shorter, as its bottom stays at 7005.
    const int listTop = qMax(core::Px(4440), below + core::Px(45));
    fraList->setGeometry(fraList->x(), listTop, fraList->width(), listBottom - listTop);
    // The grid is kept 300 twips shorter than its frame, so it must be resized whenever the frame
    // is.
    MSHFlexList->resize(MSHFlexList->width(), fraList->height() - core::Px(300));
}

QString ChargeEntryWindow::AdmissionNumber() const { return txtId->text(); }

QString ChargeEntryWindow::HospitalNumber() const { return txtPno->text(); }

QString ChargeEntryWindow::RoomNumber() const { return txtRoom->text(); }

// Brings the window back to one empty line: heading row plus row 1 in the entry grid, the package
// grid emptied, the list and its two buttons disabled. LoadPostedCharges is what enables the list
// again.
void ChargeEntryWindow::InitEntryGrid()
{
    ui::FlexGrid *g = mshflexEntry;
    g->setUpdatesEnabled(false);
    g->setRows(2);
    g->Clear();
    g->setFormatString(kEntryFormat);
    g->setCols(kEntryCols);
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral(" 1"));
    // Widths follow from each other in twips, not from the pixels a width became.
    const int w3 = g->ColWidth(3);
    const int w4 = 1000;
    const int w0 = w3 / 3 + 50;
    const bool dosage = core::Parameters().ShowDosagePostMedicines();
    g->setColWidth(4, w4);
    g->setColWidth(0, w0);
    g->setColWidth(1, w0 * 2 - 300);
    g->setColWidth(2, w0 * 2 - 300);
    // 4000 twips, or 3000 when the dosage column needs its 1000.
    g->setColWidth(3, w4 * 4 - (dosage ? 1000 : 0));
    // Hidden amounts are only columns of width 0: the cells still hold price and amount, and
    // CompleteRow goes on reading them.
    g->setColWidth(5, modSettings::IsShowAmount ? 1000 : 0);
    g->setColWidth(6, modSettings::IsShowAmount ? 1000 : 0);
    for (int c = 7; c <= 10; ++c)
        g->setColWidth(c, 1);
    for (int c = 11; c <= 17; ++c)
        g->setColWidth(c, 0);
    if (dosage)
        g->setColWidth(18, 1000);
    g->setUpdatesEnabled(true);

    // The package items of earlier packages go with the grid they belonged to.
    ui::FlexGrid *p = mshflexPackageItems;
    p->setRows(2);
    p->Clear();
    p->setCols(kPackageItemCols);
    p->setRows(2);

    // The editor starts only once the rows, columns and widths it works on are final.
    m_editor->Start();

    MSHFlexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    AfterInitEntryGrid();
}

// A line is complete with a department, an item and a quantity, and a price and amount both above
// zero. A line with quantity 1 and price 0.00 is therefore incomplete, as is one with a negative
// amount.
bool ChargeEntryWindow::CompleteRow(int row) const
{
    const ui::FlexGrid *g = mshflexEntry;
    if (g->TextMatrix(row, 1).isEmpty() || g->TextMatrix(row, 2).isEmpty() || g->TextMatrix(row, 4).isEmpty())
        return false;
    return legacy::Val(g->TextMatrix(row, 5)) > 0 && legacy::Val(g->TextMatrix(row, 6)) > 0;
}

void ChargeEntryWindow::AddRow(int row) { m_editor->AddRow(row); }

void ChargeEntryWindow::DeleteRow(int row) { m_editor->DeleteRow(row); }

bool ChargeEntryWindow::RowHasEntries(int row) const { return m_editor->RowHasEntries(row); }

// Starts at row 1 because row 0 holds the headings. closeEvent relies on this to decide whether
// there is anything to lose.
bool ChargeEntryWindow::GridHasEntries() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (RowHasEntries(r))
            return true;
    }
    return false;
}

// Looks the code up in the department list on screen, whose items count from 1. The match is
// exact, letter case included, and a blank code is refused before the search.
bool ChargeEntryWindow::DepartmentCodeExists(const QString &code) const
{
    if (TrimBlanks(code).isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->ListItemCount(); ++i) {
        if (lvwDepartments->ListItem(i)->text(0) == code)
            return true;
    }
    return false;
}

bool ChargeEntryWindow::DuplicateItem(const QString &itemCode) const { return m_editor->DuplicateItem(itemCode); }

// Compares department, item and description together, each trimmed: the same item under two
// departments is no duplicate.
bool ChargeEntryWindow::HasDuplicateEntries() const
{
    // Whole keys are compared, so two rows never match across a row border.
    QList<std::tuple<QString, QString, QString>> keys;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        auto key = std::make_tuple(TrimBlanks(mshflexEntry->TextMatrix(r, 1)), TrimBlanks(mshflexEntry->TextMatrix(r, 2)),
                                   TrimBlanks(mshflexEntry->TextMatrix(r, 3)));
        // Empty lines would otherwise match one another, and the grid usually ends with one.
        if (std::get<0>(key).isEmpty() && std::get<1>(key).isEmpty() && std::get<2>(key).isEmpty())
            continue;
        if (keys.contains(key))
            return true;
        keys.append(key);
    }
    return false;
}

bool ChargeEntryWindow::IsPackageRow(int row) const { return !mshflexEntry->TextMatrix(row, kPackageCol).isEmpty(); }

bool ChargeEntryWindow::HasPackageItems() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!TrimBlanks(mshflexEntry->TextMatrix(r, kPackageCol)).isEmpty())
            return true;
    }
    return false;
}

// Colours columns 1 to 18 of package rows and leaves the row number alone. It has to run again
// after package rows are added, as ShowPackages does.
void ChargeEntryWindow::MarkPackageRows()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        for (int c = 1; c <= 18; ++c)
            mshflexEntry->setCellBackColor(r, c, kPackageColor);
    }
    if (core::Parameters().HidePackageItemPrice())
        HidePackagePrices();
}

void ChargeEntryWindow::HidePackagePrices()
{
    // The prices stay in the cells; only their text takes the background's colour.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        // Works only while the text colour equals the background set in MarkPackageRows, hence the
        // shared constant.
        mshflexEntry->setCellForeColor(r, 5, kPackageColor);
        mshflexEntry->setCellForeColor(r, 6, kPackageColor);
    }
}

// Drops the stored unused items of a package when its last row is about to go. With rows 2 and 5
// both from one package, deleting row 2 keeps the items, and deleting row 5 afterwards removes
// them.
void ChargeEntryWindow::ForgetUnusedItemsOfRow(int row)
{
    const QString package = TrimBlanks(mshflexEntry->TextMatrix(row, kPackageCol));
    if (package.isEmpty())
        return;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (r != row && TrimBlanks(mshflexEntry->TextMatrix(r, kPackageCol)) == package)
            return;
    }
    ui::FlexGrid *p = mshflexPackageItems;
    // Goes from the bottom up, because removing a row shifts the ones below it and a forward loop
    // would skip the next.
    for (int r = p->Rows() - 1; r >= 1; --r) {
        if (TrimBlanks(p->TextMatrix(r, 7)) != package)
            continue;
        // The heading and one line are kept as a minimum, so the last line is emptied instead of
        // removed. SaveUnusedPackageItems passes over such an empty line.
        if (p->Rows() > 2) {
            p->RemoveItem(r);
        } else {
            for (int c = 0; c < p->Cols(); ++c)
                p->setTextMatrix(r, c, QString());
        }
    }
}

// Writes the stored items under the given charge slip within one transaction; an exception in the
// loop leaves before the commit is reached.
void ChargeEntryWindow::SaveUnusedPackageItems(const QString &chargeSlip)
{
    const QString idNum = TrimBlanks(txtId->text());
    ui::FlexGrid *p = mshflexPackageItems;
    core::Transaction t(core::Db());
    for (int r = 1; r < p->Rows(); ++r) {
        // Column 1 blank means an unused line, such as the one InitEntryGrid leaves.
        if (TrimBlanks(p->TextMatrix(r, 1)).isEmpty())
            continue;
        data::SavePackageItemUnused(idNum, TrimBlanks(p->TextMatrix(r, 7)), TrimBlanks(p->TextMatrix(r, 1)),
                                    TrimBlanks(p->TextMatrix(r, 2)), TrimBlanks(p->TextMatrix(r, 4)),
                                    TrimBlanks(p->TextMatrix(r, 5)), TrimBlanks(p->TextMatrix(r, 6)),
                                    core::ValidatedUserID, chargeSlip);
    }
    t.commit();
}

void ChargeEntryWindow::LoadPostedCharges()
{
    // Counted before anything can fail, so comparing the number before and after tells that a load
    // was tried, even if it ended in an error.
    ++m_loads;
    ui::FlexGrid *l = MSHFlexList;
    try {
        l->hide();
        // Repainting is off while the grid is rebuilt; the normal end and the catch block must
        // both turn it on again.
        l->setRedraw(false);
        l->setRows(2);
        l->Clear();
        l->setFormatString(kListFormat);
        l->setCols(8);
        const int w = core::Twips(l->width());
        const int c1 = w / 15;
        // The widths follow the list's width in twips. At 9000, c1 is 600, the description 7.5 *
        // 600 = 4500, the amount 2 * 600 + 60 = 1260 and the slip number 2 * 600 + 160 = 1360.
        const int widths[8] = {1, c1, w / 13, int(std::lround(7.5 * c1)), w / 20,
                               modSettings::IsShowAmount ? 2 * c1 + 60 : 0, 2 * c1 + 160, 2000};
        for (int c = 0; c < 8; ++c)
            l->setColWidth(c, widths[c]);
        l->show();
        const core::Recordset rs = data::PostedCharges(txtPno->text(), txtId->text(), ListStationCode());
        if (rs.RecordCount() == 0) {
            // Disabling the list also shuts off its handlers: clicking, and reprinting through
            // cmdOption_Click, both test isEnabled().
            l->setEnabled(false);
            txtMessage->show();
            txtMessage->raise();
            l->setRows(2);
        } else {
            l->setDataSource(rs, ui::FlexGrid::Headings::Keep);
            // The columns after the slip: date, poster, location, poster's name, package, dosage.
            const QString headings[6] = {QStringLiteral("Date Posted"), QStringLiteral("User"), QString(),
                                         QStringLiteral("Posted By"), QStringLiteral("Package"),
                                         QStringLiteral("Dosage")};
            // The date posted reads whole, AM/PM with it.
            const int more[6] = {qMax(2000, l->DateTimeWidth()), 700, 0, 2200, 900, 900};
            // Both arrays have six entries, for columns 7 to 12; the second bound keeps c - 7
            // inside them if the query returns more columns.
            for (int c = 7; c < l->Cols() && c < 13; ++c) {
                l->setTextMatrix(0, c, headings[c - 7]);
                l->setColWidth(c, more[c - 7]);
            }
            txtMessage->hide();
            l->setEnabled(true);
        }
        l->setRedraw(true);
        // Needs the rows in place, so it comes after the data source is set;
        // AfterPostedChargesLoaded then finds the list filled and coloured.
        MarkNegativeCharges();
        AfterPostedChargesLoaded();
        // No line is current until the nurse picks one: a highlight would
        // hide the colours of the first line.
        l->setCurrentIndex(QModelIndex());
        l->clearSelection();
    } catch (const std::exception &e) {
        // The error may have come between hide() and show(), so both are undone before the message
        // appears.
        l->setRedraw(true);
        l->show();
        qDebug().noquote() << objectName() + QStringLiteral("_LoadPostedCharges") << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

QString ChargeEntryWindow::ListStationCode() const { return lblDeptCode->text(); }

// Picking a line opens the two options: Revoke for any line, Reprint only where charge slips are
// printed at all.
void ChargeEntryWindow::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    if (row < 1 || !MSHFlexList->isEnabled())
        return;
    cmdOption[0]->setEnabled(modSettings::IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void ChargeEntryWindow::cmdOption_Click(int index)
{
    // Every index but 0 takes the same road as a double click on the line, so both ways of
    // revoking stay alike.
    if (index != 0) {
        MSHFlexList_DblClick();
        return;
    }
    if (!MSHFlexList->isEnabled() || MSHFlexList->Row() < 1)
        return;
    try {
        ReprintChargeSlip(*this, MSHFlexList->Row());
    } catch (const std::exception &e) {
        qDebug().noquote() << objectName() + QStringLiteral("_cmdOption") << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void ChargeEntryWindow::ShowPackages()
{
    ShowPackageList(mshflexEntry, mshflexPackageItems);
    // The list adds numbered rows of its own.
    m_editor->setRowCounter(qint16(mshflexEntry->Rows() - 1));
    MarkPackageRows();
    // Leaving a complete row adds an empty one: the box goes to the row that is last then.
    mshflexEntry->setCell(mshflexEntry->Rows() - 1, 1);
    // The first setCell can itself add a row, so Rows() is read afresh here and the move repeated
    // only if the last row has changed.
    if (mshflexEntry->Row() != mshflexEntry->Rows() - 1)
        mshflexEntry->setCell(mshflexEntry->Rows() - 1, 1);
    m_editor->EnterCurrentCell();
}

// A leading minus in column 4, the quantity, turns the whole line red. The test is on the text, so
// no number is parsed.
void ChargeEntryWindow::MarkNegativeCharges()
{
    ui::FlexGrid *l = MSHFlexList;
    for (int r = 1; r < l->Rows(); ++r) {
        if (!l->TextMatrix(r, 4).startsWith(QLatin1Char('-')))
            continue;
        for (int c = 0; c < l->Cols(); ++c)
            l->setCellForeColor(r, c, kRed);
    }
}

void ChargeEntryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_activation->Shown();
}

// Turns show and sub-window signals into one callback per activation. It is a child of the window
// it watches, so the raw pointer stays valid.
WorkAreaActivation::WorkAreaActivation(QWidget *window, std::function<void()> activate)
    : QObject(window), m_window(window), m_activate(std::move(activate))
{
}

void WorkAreaActivation::Shown()
{
    // A window can get several show events, for instance after being hidden; only the first
    // counts, which also keeps the signal from being connected twice.
    if (m_shown)
        return;
    m_shown = true;
    // Done here and not in the constructor, because the window has its sub-window as parent only
    // after it was added to the work area. It precedes setActive so that the last active child is
    // known before the callback runs.
    watch();
    setActive(true);
}

void WorkAreaActivation::watch()
{
    QMdiArea *area = core::MainWorkArea();
    auto *sub = qobject_cast<QMdiSubWindow *>(m_window->parentWidget());
    // Outside a work area there are no signals to follow, and the callback runs for the first
    // showing only.
    if (!area || !sub)
        return;
    m_lastActiveChild = area->activeSubWindow();
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *active) {
        // Qt sends null when no sub-window is active, as when the whole program loses the focus.
        // Ignoring it, and the same child coming back, means switching programs does not reload
        // the list.
        if (!active || active == m_lastActiveChild)
            return;
        m_lastActiveChild = active;
        setActive(active == sub);
    });
}

void WorkAreaActivation::setActive(bool active)
{
    // Calls back only on the change from inactive to active. The flag is set first, so a signal
    // arriving during the callback does not start a second one.
    if (active && !m_active) {
        m_active = true;
        m_activate();
    } else if (!active) {
        m_active = false;
    }
}

// Hands a chart to an entry window that is already open. For another patient with lines still
// typed it refuses and only brings the window forward; otherwise the window takes the data, being
// told whether the patient changed.
void ReopenWithHandOff(const OpenEntryWindow &open, const core::ChartHandOff &handOff)
{
    // Admission and hospital number must both agree: a new admission of the same person counts as
    // another patient.
    const bool otherPatient = handOff.header.value(QStringLiteral("txtId")) != open.idNum ||
                              handOff.header.value(QStringLiteral("txtPno")) != open.hospitalNumber;
    if (otherPatient && open.hasEntries) {
        core::MsgBox(open.name + QStringLiteral(" is still open for ") + open.patient +
                         QStringLiteral(". Please save or clear its entries first."),
                     core::vbInformation, kNotification);
        BringToFront(open.window);
        return;
    }
    open.take(otherPatient);
    // Bringing the window forward may activate it, and that loads the list. If the count has not
    // moved, it was active already and the list is loaded here, so it is not fetched twice.
    const int loads = open.listLoads();
    BringToFront(open.window);
    if (open.listLoads() == loads)
        open.loadList();
}

void ChargeEntryWindow::Form_Activate() { LoadPostedCharges(); }

// Copies the chosen code into the entry box, which belongs to the department cell only while
// column 1 is current.
void ChargeEntryWindow::lvwDepartments_DblClick()
{
    QTreeWidgetItem *item = lvwDepartments->currentItem();
    // Over a locked package row the box is hidden: there is nothing to fill.
    if (!item || mshflexEntry->Col() != 1 || !m_editor->BoxVisible())
        return;
    txtEntry->setText(item->text(0));
    txtEntry->setFocus();
}

void ChargeEntryWindow::DeleteCurrentLine()
{
    ui::FlexGrid *g = mshflexEntry;
    const int row = g->Row();
    if (row < 1)
        return;
    // Tested before anything else is asked, since where the site forbids it a package can only be
    // cleared as a whole.
    if (core::Parameters().NoPackageItemExclude() && IsPackageRow(row)) {
        core::MsgBox(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n"
                                    "If you want to clear the grid, please use Ignore All button."),
                     core::vbInformation, kNotification);
        return;
    }
    if (!RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     kNotification);
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete ") + g->TextMatrix(row, 3) + QStringLiteral("?"),
                     core::vbYesNo | core::vbQuestion, kConfirmation) != core::vbYes)
        return;
    // Must precede the removal, as it reads the package code from this row.
    ForgetUnusedItemsOfRow(row);
    // Fewer than three rows means the heading and a single line; that line is emptied so the grid
    // keeps a row to type in.
    if (g->Rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c < g->Cols(); ++c)
            g->setTextMatrix(row, c, QString());
    } else {
        g->RemoveItem(row);
        // Kept in step with the removed row, or the next added row would skip a number.
        m_editor->setRowCounter(qint16(m_editor->RowCounter() - 1));
        // Another row now stands at the current position, so the box takes that cell's text
        // instead of the deleted one's.
        txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
    }
    txtEntry->hide();
    // Closes the gap in the numbering: after deleting 2 out of 1, 2, 3 the rows read 1, 2.
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
}

bool ChargeEntryWindow::ConfirmLeaving()
{
    return core::MsgBox(m_layout.leaveQuestion, core::vbYesNo | core::vbQuestion, kConfirmation) == core::vbYes;
}

void ChargeEntryWindow::closeEvent(QCloseEvent *event)
{
    // The work area's close box leaves as the exit command does: typed lines
    // never go without the question. Unload (after the exit's Yes, or an
    // error) and the program's end close at once.
    if (!m_unloading && !modGlobals::IsUnloadingAllForms() && (m_layout.closeAsksAlways || GridHasEntries()) &&
        !ConfirmLeaving()) {
        event->ignore();
        return;
    }
    // OnUnload runs once even if a second close event arrives. The flag is set before the call, so
    // a failure is shown but neither repeated nor allowed to keep the window open.
    if (!m_unloaded) {
        m_unloaded = true;
        try {
            OnUnload();
        } catch (const std::exception &e) {
            qDebug().noquote() << objectName() + QStringLiteral("_Form_Unload") << e.what();
            modGlobals::ShowErrorMessage(e);
        }
    }
    QWidget::closeEvent(event);
}

void ChargeEntryWindow::Unload()
{
    // Set before close(), because closeEvent reads it to skip the question.
    m_unloading = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->close();
        return;
    }
    // Without a sub-window nothing else would delete the window, so it is told to delete itself on
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

void BringToFront(QWidget *w)
{
    // In the work area the sub-window around the widget is what can be maximized and raised; a
    // widget without a parent stands for itself.
    QWidget *shown = w->parentWidget() ? w->parentWidget() : w;
    shown->showMaximized();
    shown->raise();
    if (QMdiArea *area = core::MainWorkArea()) {
        // This makes the area signal the change, which WorkAreaActivation answers with the
        // window's activation.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            area->setActiveSubWindow(sub);
    }
    shown->activateWindow();
}

void ShowInWorkArea(QWidget *w)
{
    QWidget *shown = core::AddToWorkArea(w);
    // Getting the same widget back means no sub-window was put around it, so it has to free itself
    // when closed.
    if (shown == w)
        w->setAttribute(Qt::WA_DeleteOnClose);
    shown->showMaximized();
}

} // namespace charges
