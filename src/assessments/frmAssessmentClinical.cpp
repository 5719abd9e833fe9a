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

constexpr int kEntryCols = 18;
constexpr int kLastZeroColumn = 16;
constexpr int kDeptCol = 1;
constexpr int kDescriptionCol = 3;
constexpr int kPriceCol = 5;
constexpr int kFixRateCol = 17;
// The line's answer to the stat/holiday question.
constexpr int kStatCol = 10;

bool IsDoctorsFee(const ui::GridEntryEditor &e, int row)
{
    return modGlobals::IsRevenueDRCRP(e.Grid()->TextMatrix(row, kDeptCol));
}

bool PriceHidden(const ui::GridEntryEditor &e) { return e.Grid()->ColWidth(kPriceCol) == 0; }

} // namespace

ui::EntryPolicy frmAssessmentClinical::Policy()
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    ui::EntryPolicy p;
    p.lastServedColumn = 7;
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
    p.beforeCellEntry = [](ui::GridEntryEditor &e, int row, int) {
        e.setExempt(1, 3);
        e.setExempt(2, 6);
        // The unit price is typed for a doctors' fee, or for an item whose
        // rate is not fixed, or where the site lets amounts be edited.
        const bool priceOpen = IsDoctorsFee(e, row) || e.Grid()->TextMatrix(row, kFixRateCol) == QLatin1String("N") ||
                               modSettings::isAllowEditAmount;
        e.setExempt(3, priceOpen ? 0 : kPriceCol);
        // A hidden price column never gets the box.
        e.setExempt(4, PriceHidden(e) ? kPriceCol : 0);
        return true;
    };
    // A click reaches the unit price of every line but a doctors' fee; the
    // exempt list then only steers Enter past it.
    p.boxOverExemptCell = [](const ui::GridEntryEditor &e, int row, int col) {
        return col == kPriceCol && !PriceHidden(e) && !IsDoctorsFee(e, row);
    };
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
        return modSettings::AssessmentMaxItems == 0 || e.Grid()->Rows() <= modSettings::AssessmentMaxItems;
    };
    p.requiredColumns = {1, 2, 4, 5, 6};
    p.numbering = ui::RowNumbering::Counter;
    p.deleteFirstColumn = 0;
    p.deleteLastColumn = -1;
    p.deleteMode = ui::DeleteRowMode::BlankFirstRow;
    p.duplicateCodeColumn = 2;
    p.duplicateSameColumns = {kDeptCol};
    p.duplicateSkipsLastRow = true;
    p.entriesLastColumn = 17;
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
    p.errorSource = QStringLiteral("frmAssessmentClinical");
    static const charges::ChargeRules rules = assessments::ClinicalRules();
    charges::AddEntryHooks(p, *this, rules);
    return p;
}

QString frmAssessmentClinical::AdmissionNumber() const
{
    return Frame->txtId->text();
}

QString frmAssessmentClinical::HospitalNumber() const
{
    return Frame->txtPno->text();
}

QString frmAssessmentClinical::RoomNumber() const
{
    return Frame->txtRoom->text();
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
    Frame->AttachEditor(Policy(), this);
    connect(Frame, &assessments::AssessmentWindow::Command1Clicked, this, &frmAssessmentClinical::Command1_Click);
    connect(Frame, &assessments::AssessmentWindow::cmdOptionClicked, this, &frmAssessmentClinical::cmdOption_Click);
    connect(Frame->mshflexList, &ui::FlexGrid::Click, this, [this] { assessments::ListClicked(*Frame); });
    connect(Frame->mshflexList, &ui::FlexGrid::DblClick, this, [this] { cmdOption_Click(1); });
}

void frmAssessmentClinical::cmdOption_Click(int index)
{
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
    event->ignore();
}

void frmAssessmentClinical::Command1_Click(int index)
{
    try {
        if (index == 2) {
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
    if (Frame->txtEntry->isVisible())
        Frame->txtEntry->setFocus();
}

void frmAssessmentClinical::DeleteCurrentRow()
{
    ui::FlexGrid *g = Frame->mshflexEntry;
    ui::GridEntryEditor *e = Editor();
    const int row = g->Row();
    if (!e->RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete ") + g->TextMatrix(row, kDescriptionCol) +
                         QStringLiteral("?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    if (g->Rows() > 2) {
        g->RemoveItem(row);
        Frame->txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
        e->setRowCounter(qint16(e->RowCounter() - 1));
    } else {
        Frame->txtEntry->clear();
        for (int c = 1; c <= kFixRateCol; ++c)
            g->setTextMatrix(row, c, QString());
    }
    Frame->txtEntry->hide();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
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
    r.fixRateColumn = kFixRateCol;
    r.statColumn = kStatCol;
    r.zeroPriceShownAccepted = false;
    r.zeroPriceText = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\n"
                                     "Please contact EDP for further assistance.");
    r.labMaximum = true;
    r.psi = charges::PsiRule::PerHundred;
    r.stat = charges::StatRule::PerUnit;
    r.unitPrice = charges::UnitPriceRule::AboveZero;
    r.errors = charges::StepErrors::ShownGridRestored;
    r.serviceStep = PriceClinicalService;
    return r;
}

void OpenClinicalAssessment(const core::ChartHandOff &handOff)
{
    // The chart hands an empty caption: the window keeps its own.
    frmAssessmentClinical window(core::MainWindow());
    window.Form_Load();
    window.ApplyHandOff(handOff);
    core::FillAvailableArea(&window);
    window.exec();
}

} // namespace assessments
