/*
 * Runs the clinical assessment as a modal dialog around a shared assessment frame: the frame holds
 * the grid, header, buttons and list, and the code here gives it an editor policy, charge rules
 * and the reactions to its buttons. OpenClinicalAssessment loads the grid, applies the chart's
 * hand-off and then runs the dialog, whose showing activates the editor and fills the list. Lines
 * are priced through the hooks that Policy adds. Save passes the frame to SaveAssessment with
 * callbacks for checking a row and for starting afresh.
 */
#include "assessments/frmAssessmentClinical.h"

#include "assessments/AssessmentSave.h"
#include "assessments/ClinicalServices.h"
#include "core/FormRegistry.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "ui/FixedPlace.h"
#include "ui/KeyPreview.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Columns run from 0 to 17, so the fix-rate column is the last one. The editor style, the row
// deletion and the charge rules share that constant, which must stay in step with this count.
constexpr int kEntryCols = 18;
constexpr int kLastZeroColumn = 16;
constexpr int kDeptCol = 1;
constexpr int kPriceCol = 5;
constexpr int kFixRateCol = 17;
// The line's answer to the stat/holiday question.
constexpr int kStatCol = 10;

} // namespace

// Builds the base policy from the style first, then lets AddEntryHooks put the pricing steps onto
// it. The hooks are given this window, so the policy must not be used after the window is gone.
ui::EntryPolicy frmAssessmentClinical::Policy()
{
    assessments::AssessmentEntryStyle style;
    style.fixRateColumn = kFixRateCol;
    style.lastColumn = kFixRateCol;
    style.errorSource = QStringLiteral("frmAssessmentClinical");
    // A click reaches the unit price of every line but a doctors' fee; the
    // exempt list then only steers Enter past it.
    style.boxOverExemptCell = [](const ui::GridEntryEditor &e, int row, int col) {
        // A price column of width 0 is hidden and gets no box. On a visible column 5 the answer is
        // true for a department that IsRevenueDRCRP refuses and false for one that it accepts.
        return col == kPriceCol && e.Grid()->ColWidth(kPriceCol) != 0 &&
               !modGlobals::IsRevenueDRCRP(e.Grid()->TextMatrix(row, kDeptCol));
    };
    ui::EntryPolicy p = assessments::AssessmentEntryPolicy(style);
    // Static, so the rules are built once and outlive this call.
    static const charges::ChargeRules rules = assessments::ClinicalRules();
    charges::AddEntryHooks(p, *this, rules);
    return p;
}

frmAssessmentClinical::frmAssessmentClinical(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Departments"));
    setModal(true);
    // Exit, with its question, is the only way out; apostrophes are the editor's business.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
    new ui::FixedPlace(this);

    Frame = new assessments::AssessmentWindow(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame);
    // Frame has to be set before this line and the connections below, which all go through it.
    Frame->AttachEditor(Policy(), this);
    connect(Frame, &assessments::AssessmentWindow::Command1Clicked, this, &frmAssessmentClinical::Command1_Click);
    connect(Frame, &assessments::AssessmentWindow::cmdOptionClicked, this, &frmAssessmentClinical::cmdOption_Click);
    connect(Frame->mshflexList, &ui::FlexGrid::Click, this, [this] { assessments::ListClicked(*Frame); });
    // A double-click on the list takes the path of index 1, the Revoke button.
    connect(Frame->mshflexList, &ui::FlexGrid::DblClick, this, [this] { cmdOption_Click(1); });
}

void frmAssessmentClinical::cmdOption_Click(int index)
{
    // Qt does not support exceptions thrown through its signal delivery, so errors must end here.
    // Index 0 reprints; any other index revokes.
    try {
        if (index == 0)
            assessments::ReprintAssessment(*Frame, assessments::ClinicalListStyle());
        else
            assessments::RevokeAssessment(*Frame, assessments::ClinicalListStyle());
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmAssessmentClinical_cmdOption_Click" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmAssessmentClinical::Form_Load()
{
    // An EntryError carries its own source for the log, so it has a handler ahead of the general
    // one.
    try {
        Frame->LoadEntryGrid(kEntryCols, kLastZeroColumn);
    } catch (const ui::EntryError &e) {
        qDebug().noquote() << e.source() << e.what();
        modGlobals::ShowErrorMessage(e);
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmAssessmentClinical_Form_Load" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmAssessmentClinical::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    try {
        // Activation comes before the list; an error in it also skips the list load.
        Editor()->Activate();
        assessments::LoadAssessments(*Frame, assessments::ClinicalListStyle());
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmAssessmentClinical_Form_Activate" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmAssessmentClinical::reject()
{
    // Escape and the window manager's close leave the window as it is.
}

void frmAssessmentClinical::closeEvent(QCloseEvent *event)
{
    // Exit still works because it ends the dialog with done(), which does not pass through
    // reject() or this handler.
    event->ignore();
}

void frmAssessmentClinical::Command1_Click(int index)
{
    try {
        if (index == 2) {
            // Accepted says nothing about a save: it is the result of every confirmed Exit, and
            // OpenClinicalAssessment does not read it.
            if (core::MsgBox(QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                             core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) == core::vbYes)
                done(QDialog::Accepted);
            return;
        }
        switch (index) {
        case 0:
            Save();
            return;
        case 1:
            Ignore();
            return;
        case 4:
            DeleteCurrentRow();
            return;
        case 3:
            // Loads the list without Form_Load, so the entry grid is not reset.
            assessments::LoadAssessments(*Frame, assessments::ClinicalListStyle());
            return;
        default:
            return;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmAssessmentClinical_Command1_Click" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmAssessmentClinical::Save()
{
    assessments::AssessmentSaveWindow w;
    w.frame = Frame;
    w.completeRow = [this](int row) { return Editor()->CompleteRow(row); };
    // The callback resets the entry grid before it loads the list again.
    w.reload = [this] {
        Ignore();
        assessments::LoadAssessments(*Frame, assessments::ClinicalListStyle());
    };
    assessments::SaveAssessment(w, assessments::ClinicalSaveStyle());
}

void frmAssessmentClinical::Ignore()
{
    // The window's load: one empty row numbered 1, the box over row 1, column 1.
    Form_Load();
    // Form_Load handles its own errors and returns normally, so the box may be hidden here.
    if (Frame->txtEntry->isVisible())
        Frame->txtEntry->setFocus();
}

void frmAssessmentClinical::DeleteCurrentRow()
{
    Frame->DeleteCurrentRow(kFixRateCol, false);
}

namespace assessments {

charges::ChargeRules ClinicalRules()
{
    charges::ChargeRules r;
    r.departmentRefusal =
        QStringLiteral("Department code does not exist! Please refer to the list of department codes.");
    r.itemNotFound = QStringLiteral("Code does not exist.");
    r.noStockSuffix = QStringLiteral(" has no stocks left. The system can't process the specified item.");
    r.stockPrice = charges::StockPrice::ByAccommodation;
    r.duplicateBeforeStock = true;
    // Must be the same column as the editor style's in Policy.
    r.fixRateColumn = kFixRateCol;
    r.statColumn = kStatCol;
    r.zeroPriceShownAccepted = false;
    r.zeroPriceText = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\n"
                                     "Please contact EDP for further assistance.");
    r.labMaximum = true;
    r.psi = charges::PsiRule::PerHundred;
    // With quantity 3 the surcharge counts three times; under the cash rules' OncePerLine it
    // counts once.
    r.stat = charges::StatRule::PerUnit;
    r.unitPrice = charges::UnitPriceRule::AboveZero;
    r.errors = charges::StepErrors::ShownGridRestored;
    // Takes the place that charges::PriceService has in the cash rules.
    r.serviceStep = PriceClinicalService;
    return r;
}

void OpenClinicalAssessment(const core::ChartHandOff &handOff)
{
    // The chart hands an empty caption: the window keeps its own.
    frmAssessmentClinical window(core::MainWindow());
    // The hand-off must be applied before exec, because showing the dialog loads the list. The
    // window is a local object, so nothing of it remains after this function returns.
    window.Form_Load();
    window.ApplyHandOff(handOff);
    core::FillAvailableArea(&window);
    window.exec();
}

} // namespace assessments
