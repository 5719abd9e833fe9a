/*
 * Runs the cash assessment as a single work-area window around the shared assessment frame.
 * OpenCashAssessment either creates the window, loads it, applies the chart's hand-off and shows
 * it, or passes the new hand-off to the window already open. Showing goes through m_activation to
 * Form_Activate, which activates the editor and loads the list. Lines are priced through the hooks
 * added in Policy, and Save gives SaveAssessment a callback that resets the grid and reloads the
 * list. Unload and closeEvent share m_leaving, so that a confirmed Exit is not questioned twice.
 */
#include "assessments/frmCashAssessment.h"

#include "assessments/AssessmentSave.h"
#include "charges/ChargeEntryWindow.h"
#include "charges/frmDoctorsFee.h"
#include "charges/modCDF.h"
#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Columns run from 0 to 15, so the fix-rate column is the last one; change the two together.
constexpr int kEntryCols = 16;
constexpr int kLastZeroColumn = 14;
constexpr int kDeptCol = 1;
constexpr int kPriceCol = 5;
constexpr int kFixRateCol = 15;
const QString kCaption = QStringLiteral("Cash Assessment Entry");

// Holds the one open window without owning it. The QPointer turns null when the window is
// destroyed, so the next hand-off then creates a new one.
QPointer<frmCashAssessment> &instance()
{
    static QPointer<frmCashAssessment> window;
    return window;
}

} // namespace

frmCashAssessment::frmCashAssessment(QWidget *parent) : QWidget(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(kCaption);

    Frame = new assessments::AssessmentWindow(this);
    // Button 1 is the one that Command1_Click sends to IgnoreAll.
    Frame->Command1[1]->setText(QStringLiteral("&Ignore All"));
    Frame->fraList->setTitle(QStringLiteral("List of Cash Assessment Entered"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame);
    Frame->AttachEditor(Policy(), this);
    setMinimumSize(Frame->minimumSize());
    // The frame's minimum wins when the converted size is smaller, so the window never starts too
    // small for its contents.
    resize(qMax(core::Px(14580), Frame->minimumWidth()), qMax(core::Px(7530), Frame->minimumHeight()));

    connect(Frame, &assessments::AssessmentWindow::Command1Clicked, this, &frmCashAssessment::Command1_Click);
    connect(Frame, &assessments::AssessmentWindow::cmdOptionClicked, this, &frmCashAssessment::cmdOption_Click);
    connect(Frame->mshflexList, &ui::FlexGrid::Click, this, [this] { assessments::ListClicked(*Frame); });
    connect(Frame->mshflexList, &ui::FlexGrid::DblClick, this, [this] { cmdOption_Click(1); });
    // showEvent uses this pointer without a test, so it must be set before the window is first
    // shown.
    m_activation = new charges::WorkAreaActivation(this, [this] { Form_Activate(); });
}

ui::EntryPolicy frmCashAssessment::Policy()
{
    assessments::AssessmentEntryStyle style;
    style.fixRateColumn = kFixRateCol;
    style.lastColumn = kFixRateCol;
    style.errorSource = QStringLiteral("frmCashAssessment");
    // The unit price of a doctors' fee takes the box.
    style.boxOverExemptCell = [](const ui::GridEntryEditor &e, int row, int col) {
        // The department test is the reverse of the clinical window's: here a row that
        // IsRevenueDRCRP accepts takes the box, and other rows do not.
        return col == kPriceCol && e.Grid()->ColWidth(kPriceCol) != 0 &&
               modGlobals::IsRevenueDRCRP(e.Grid()->TextMatrix(row, kDeptCol));
    };
    // The base policy comes first, because completeRow below replaces whatever row test it
    // brought; the pricing hooks are added last.
    ui::EntryPolicy p = assessments::AssessmentEntryPolicy(style);
    // Department, item and quantity typed; unit price and amount above 0.
    p.completeRow = [](const ui::GridEntryEditor &e, int row) {
        const ui::FlexGrid *g = e.Grid();
        // An empty department, item or quantity fails the row before any number is read. A row
        // with all three filled, price 150 and amount 0 fails at the second test.
        for (int c : {1, 2, 4}) {
            if (g->TextMatrix(row, c).isEmpty())
                return false;
        }
        return legacy::Val(g->TextMatrix(row, kPriceCol)) > 0 && legacy::Val(g->TextMatrix(row, 6)) > 0;
    };
    static const charges::ChargeRules rules = assessments::CashRules();
    charges::AddEntryHooks(p, *this, rules);
    return p;
}

// Used for the first load, after a save and when the open window changes patient. The last case
// passes false, because ApplyHandOff computes the CDF button right afterwards and a result for the
// old patient would be wasted.
void frmCashAssessment::Form_Load(bool withCdf)
{
    try {
        Frame->LoadEntryGrid(kEntryCols, kLastZeroColumn);
        Frame->mshflexList->setEnabled(false);
        // Without a patient number in the header there is nothing to compute, so the button keeps
        // its state.
        if (withCdf && !Frame->txtId->text().isEmpty())
            LoadCdfButton();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCashAssessment_Form_Load" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmCashAssessment::ApplyHandOff(const core::ChartHandOff &handOff)
{
    // The header must be filled first, because LoadCdfButton reads the patient from it.
    Frame->ApplyHandOff(handOff);
    setWindowTitle(handOff.caption.isEmpty() ? kCaption : handOff.caption);
    LoadCdfButton();
}

void frmCashAssessment::LoadCdfButton()
{
    Frame->cmdCDF->setEnabled(modCDF::ComputeCDF(Frame->txtId->text(), Frame->txtPno->text()));
}

// Row 0 is skipped as the heading. A grid with one untouched line gives false, which lets
// closeEvent close without a question if the entry box is blank too.
bool frmCashAssessment::GridHasEntries() const
{
    const ui::FlexGrid *g = Frame->mshflexEntry;
    for (int r = 1; r < g->Rows(); ++r) {
        if (Editor()->RowHasEntries(r))
            return true;
    }
    return false;
}

void frmCashAssessment::LoadList()
{
    // Counted before the attempt, so a load that fails also raises the number that ListLoads
    // reports.
    ++m_listLoads;
    try {
        assessments::LoadAssessments(*Frame, assessments::CashListStyle());
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCashAssessment_LoadAssessments" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmCashAssessment::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_activation->Shown();
}

void frmCashAssessment::Form_Activate()
{
    try {
        Editor()->Activate();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCashAssessment_Form_Activate" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
    // Outside the try block, so the list is loaded even when the activation failed; LoadList
    // handles its own errors.
    LoadList();
}

// The tests run from left to right, and the question appears only if all before it hold: no
// confirmed Exit, no general unloading, and something typed. Text still in the entry box counts as
// typed: "12" there asks even with an empty grid, while blanks alone do not.
void frmCashAssessment::closeEvent(QCloseEvent *event)
{
    // The work area's close box leaves as Exit does, after its question,
    // whenever something typed would go.
    if (!m_leaving && !modGlobals::IsUnloadingAllForms() &&
        (GridHasEntries() || !Frame->txtEntry->text().trimmed().isEmpty()) &&
        core::MsgBox(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmCashAssessment::Unload()
{
    // Set before any close call, because closing leads to closeEvent, which would otherwise ask
    // again.
    m_leaving = true;
    // In the work area the parent is the subwindow, which has to be closed itself; closing just
    // the inner widget would leave its frame behind.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->close();
        return;
    }
    // Without a subwindow the widget must delete itself, or instance() would go on pointing to a
    // hidden window.
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

void frmCashAssessment::Command1_Click(int index)
{
    try {
        switch (index) {
        case 0:
            Save();
            return;
        case 1:
            IgnoreAll();
            return;
        case 2:
            // Exit asks even when nothing was typed, unlike closeEvent.
            if (core::MsgBox(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"),
                             core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) == core::vbYes)
                Unload();
            return;
        case 3:
            LoadList();
            return;
        case 4:
            Frame->DeleteCurrentRow(kFixRateCol, true);
            return;
        default:
            return;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCashAssessment_Command1_Click" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

// The list's double-click also arrives here, with index 1. Errors are stopped here because they
// must not pass through Qt's signal delivery.
void frmCashAssessment::cmdOption_Click(int index)
{
    try {
        if (index == 0)
            assessments::ReprintAssessment(*Frame, assessments::CashListStyle());
        else
            assessments::RevokeAssessment(*Frame, assessments::CashListStyle());
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCashAssessment_cmdOption_Click" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmCashAssessment::Save()
{
    assessments::AssessmentSaveWindow w;
    w.frame = Frame;
    w.completeRow = [this](int row) { return Editor()->CompleteRow(row); };
    // Form_Load runs with its default argument, so the CDF button is computed again for the same
    // patient after the grid is reset.
    w.reload = [this] {
        Form_Load();
        if (Frame->txtEntry->isVisible())
            Frame->txtEntry->setFocus();
        LoadList();
    };
    assessments::SaveAssessment(w, assessments::CashSaveStyle());
}

// Works on the grid directly instead of through Form_Load, so the list and the CDF button stay as
// they are.
void frmCashAssessment::IgnoreAll()
{
    // Without a question: row 1 emptied, its number too, every other row removed.
    ui::FlexGrid *g = Frame->mshflexEntry;
    ui::GridEntryEditor *e = Editor();
    Frame->txtEntry->hide();
    for (int c = 0; c < g->Cols(); ++c)
        g->setTextMatrix(1, c, QString());
    while (g->Rows() > 2) {
        g->RemoveItem(g->Rows() - 1);
        e->setRowCounter(qint16(e->RowCounter() - 1));
    }
    // EnterCurrentCell takes no position, so the cell must be set before it.
    g->setCell(1, 1);
    e->EnterCurrentCell();
}

namespace assessments {

charges::ChargeRules CashRules()
{
    charges::ChargeRules r;
    r.departmentRefusal =
        QStringLiteral("Department code does not exist! Please refer to the list of department codes.");
    r.itemNotFound = QStringLiteral("Code does not exist.");
    r.noStockSuffix = QStringLiteral(" has no stocks left. The system can't process the specified item.");
    r.stockPrice = charges::StockPrice::ByPatientKindOrPackage;
    r.arStation = QStringLiteral("ERM");
    r.arKind = QStringLiteral("1");
    r.inactiveCheck = true;
    r.duplicateServiceText = QStringLiteral("Can't charge the same Service.");
    r.serviceRate = charges::ServiceRate::RoomText;
    r.serviceRefreshesAdmission = true;
    r.doctorFeeContact = frmDoctorsFee::EDP();
    r.doctorFeeClearedFrom = 0;
    // Must be the same column as the editor style's in Policy.
    r.fixRateColumn = kFixRateCol;
    r.plainOxygenFixRate = true;
    r.zeroPriceClearedFrom = 0;
    r.zeroPriceText = QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\n"
                                     "Please contact EDP for further assistance.");
    r.psi = charges::PsiRule::ByComputationType;
    // A line with quantity 3 takes the surcharge one time, not three.
    r.stat = charges::StatRule::OncePerLine;
    r.unitPrice = charges::UnitPriceRule::AboveZero;
    r.errors = charges::StepErrors::ShownGridRestored;
    r.serviceStep = charges::PriceService;
    return r;
}

void OpenCashAssessment(const core::ChartHandOff &handOff)
{
    // Reuses the open window. The header fields are read before the hand-off is applied, so they
    // still name the patient whose lines are in the grid.
    if (frmCashAssessment *open = instance()) {
        charges::OpenEntryWindow o;
        o.window = open;
        o.name = kCaption;
        o.idNum = open->Frame->txtId->text();
        o.hospitalNumber = open->Frame->txtPno->text();
        o.patient = open->Frame->txtPatient->text();
        o.hasEntries = open->GridHasEntries();
        // The hand-off is held by reference, so this callback may run only while the present call
        // lasts. For the same patient the grid is not reset, and just the header data are applied
        // again.
        o.take = [open, &handOff](bool otherPatient) {
            // The hand-off computes the CDF button for the new patient.
            if (otherPatient)
                open->Form_Load(false);
            open->ApplyHandOff(handOff);
        };
        o.listLoads = [open] { return open->ListLoads(); };
        o.loadList = [open] { open->LoadList(); };
        charges::ReopenWithHandOff(o, handOff);
        return;
    }
    auto *w = new frmCashAssessment;
    w->Form_Load();
    // The hand-off comes before the showing, since activation loads the list. The window is
    // recorded in instance() once both steps are done.
    w->ApplyHandOff(handOff);
    instance() = w;
    charges::ShowInWorkArea(w);
}

} // namespace assessments
