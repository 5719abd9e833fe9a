// The discharge order's final diagnosis grid: the stored diagnoses with
// their packages and fees, the entry box over the ICD column, the code taken
// through the ICD-10 search (refused when another row has it), the row
// cleared by the first key typed over a code, and the search buttons.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/CaseRateLookups.h"
#include "dischargeorders/caseratedata.h"
#include "dischargeorders/frmSpecificDiagnosis.h"
#include "dischargeorders/frmSpecificProcedure.h"

#include "components/ICDCodeSearch.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "requests/UpperCaseKeys.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>

#include <limits>

using core::PxRect;
using dischargeorders::CaseRateTag;

namespace {

using namespace dischargeorders::icdgrid;

// The grid keeps its heading and nine entry rows at least.
constexpr int kLeastRows = 10;
constexpr int kRowHeight = 285;

const QString kNoCaseRate = QStringLiteral("No case rate.");

QString amount(const QString &text)
{
    return legacy::FormatNumber(text, QStringLiteral("#,###"));
}

// The entry box's keys: Enter to the code's entry, every key let go to the
// rule that clears a changed row. Errors are told, never thrown out of an event.
class DiagnosisEntryKeys : public QObject {
public:
    DiagnosisEntryKeys(frmHBPSCaseRate *window, QLineEdit *box) : QObject(box), m_window(window), m_box(box) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (!isEnter(event))
                return false;
            m_window->txtDiagEntry_KeyDown(static_cast<QKeyEvent *>(event)->key());
            return true;
        }
        // Enter changes no text: its release (and any release reaching the
        // box its Enter hid) compares nothing.
        if (event->type() == QEvent::KeyRelease && m_box->isVisible() && !isEnter(event)) {
            try {
                m_window->txtDiagEntry_KeyUp();
            } catch (const std::exception &e) {
                modGlobals::ShowErrorMessage(e);
            }
        }
        return false;
    }

private:
    static bool isEnter(QEvent *event)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

    frmHBPSCaseRate *m_window;
    QLineEdit *m_box;
};

// Which button pressed the grid: its click sees the press after this.
class PressedButton : public QObject {
public:
    PressedButton(QObject *parent, Qt::MouseButton *pressed) : QObject(parent), m_pressed(pressed) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            *m_pressed = static_cast<QMouseEvent *>(event)->button();
        return false;
    }

private:
    Qt::MouseButton *m_pressed;
};

} // namespace

void frmHBPSCaseRate::setUpDiagnosisEntry()
{
    txtDiagEntry = new QLineEdit(Frame6);
    txtDiagEntry->setObjectName(QStringLiteral("txtDiagEntry"));
    txtDiagEntry->setFrame(false);
    txtDiagEntry->setMaxLength(std::numeric_limits<int>::max());
    txtDiagEntry->hide();
    txtDiagEntry->installEventFilter(new DiagnosisEntryKeys(this, txtDiagEntry));
    // Installed last, so it upper-cases a typed key before the entry rules see it.
    requests::UpperCaseTypedLetters(txtDiagEntry);
    // Rows of the designed height, so that the first nine rows stand beside their search buttons.
    mshflxICD->verticalHeader()->setMinimumSectionSize(core::Px(kRowHeight));
    mshflxICD->verticalHeader()->setDefaultSectionSize(core::Px(kRowHeight));
    mshflxICD->viewport()->installEventFilter(new PressedButton(mshflxICD, &m_icdPress));
    connect(mshflxICD, &ui::FlexGrid::Click, this, &frmHBPSCaseRate::mshflxICD_Click);
    connect(mshflxICD, &ui::FlexGrid::Scroll, txtDiagEntry, &QWidget::hide);
}

void frmHBPSCaseRate::LoadICDDiagnoses()
{
    ui::FlexGrid &icd = *mshflxICD;
    const QString admission = AdmissionNumber();
    const core::Recordset stored = dischargeorders::caseratedata::StoredDiagnoses(admission);
    const bool any = stored.RecordCount() > 0;
    if (any)
        icd.setDataSource(stored, ui::FlexGrid::Headings::Keep);
    else
        lblCase1->setText(QStringLiteral("Attending Doctor:"));
    if (icd.Rows() < kLeastRows + 1)
        icd.setRows(kLeastRows);
    if (!any)
        return;
    for (int r = 1; r < icd.Rows(); ++r) {
        const QString code = icd.TextMatrix(r, kICD);
        if (code.isEmpty())
            continue;
        const QString package = modGlobals::GetCaseRatePackageByICD(code);
        const QString name = modGlobals::GetPackageName(package);
        dischargeorders::ShowPackageName(icd, r, name.isEmpty() ? kNoCaseRate : name);
        dischargeorders::ShowCaseRateFees(icd, r, package, 1);
        QString description = modGlobals::GetSavedICDDescription(code, admission);
        if (description.isEmpty())
            description = package.isEmpty() ? modGlobals::GetICDDescription(code)
                                             : modGlobals::GetCaseRateICDDescription(code);
        icd.setTextMatrix(r, kDescription, description);
        icd.setTextMatrix(r, kFinalICD, description);
        dischargeorders::ShowStoredCaseRate(*this, code, r);
    }
}

void frmHBPSCaseRate::mshflxICD_Click()
{
    const Qt::MouseButton pressed = m_icdPress;
    m_icdPress = Qt::NoButton;
    if (pressed != Qt::RightButton && mshflxICD->Col() == kICD && mshflxICD->Row() >= 1)
        ShowDiagnosisEditor(kICD, mshflxICD->Row());
    else
        txtDiagEntry->hide();
}

void frmHBPSCaseRate::ShowDiagnosisEditor(int col, int row)
{
    const ui::FlexGrid &icd = *mshflxICD;
    const int left = core::Twips(icd.x()) + icd.ColPos(col) + 30;
    const int top = core::Twips(icd.y()) + icd.RowPos(row) + 25;
    txtDiagEntry->setGeometry(PxRect(left, top, icd.ColWidth(col) - 20, icd.RowHeight(row)));
    txtDiagEntry->setVisible(true);
    txtDiagEntry->raise();
    txtDiagEntry->setText(icd.TextMatrix(row, col));
    txtDiagEntry->setFocus();
    txtDiagEntry->end(false);
}

void frmHBPSCaseRate::txtDiagEntry_KeyUp()
{
    if (txtDiagEntry->text() != mshflxICD->TextMatrix(mshflxICD->Row(), kICD))
        ClearICDRow();
}

void frmHBPSCaseRate::untagICDRow(int row)
{
    const CaseRateTag tag = RowTag(row);
    if (tag == CaseRateTag::First) {
        lblCase1->setText(QStringLiteral("Attending Doctor:"));
        flxCaseRate1Dr->setTextMatrix(1, 2, QString());
    } else if (tag == CaseRateTag::Second) {
        EnableSecondCaseRateGrid(false);
        flxCaseRate2Dr->setTextMatrix(1, 2, QString());
    }
    SetRowTag(row, CaseRateTag::None);
}

void frmHBPSCaseRate::ClearICDRow()
{
    ui::FlexGrid &icd = *mshflxICD;
    const int row = icd.Row();
    icd.setTextMatrix(row, kICD, QString());
    icd.setTextMatrix(row, kFinalICD, QString());
    if (icd.TextMatrix(row, kRVS).isEmpty()) {
        for (int c = kDescription; c <= kOperationDate; ++c)
            icd.setTextMatrix(row, c, QString());
        untagICDRow(row);
        // No package left that may be claimed second: its doctor goes too.
        if (!dischargeorders::HasSecondCaseRatePackage(*this)) {
            flxCaseRate2Dr->setTextMatrix(1, 0, QString());
            flxCaseRate2Dr->setTextMatrix(1, 1, QString());
        }
    }
    ComputeCaseRateTotals();
    icd.setRow(row);
}

bool frmHBPSCaseRate::IsICDListed(const QString &code, int row) const
{
    const ui::FlexGrid &icd = *mshflxICD;
    for (int r = 1; r < icd.Rows(); ++r) {
        if (r == row)
            continue;
        const QString cell = icd.TextMatrix(r, kICD);
        if (!cell.isEmpty() && cell.compare(code, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void frmHBPSCaseRate::txtDiagEntry_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        enterDiagnosis(txtDiagEntry->text());
}

// While Enter is handled (the search's and the description dialog's modal
// windows included) no click reaches the grid; it takes clicks again on every
// way out, also after a failure, which leaves the row as typing left it.
void frmHBPSCaseRate::enterDiagnosis(const QString &text)
{
    QPointer<frmHBPSCaseRate> self(this);
    mshflxICD->setEnabled(false);
    const auto enable = qScopeGuard([self] {
        if (self)
            self->mshflxICD->setEnabled(true);
    });
    try {
        takeICDCode(text);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmHBPSCaseRate::takeICDCode(const QString &text)
{
    if (text.size() == 1 || text.size() == 2) {
        modGlobals::ShowCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."));
        return;
    }
    ui::FlexGrid &icd = *mshflxICD;
    if (icd.Col() != kICD)
        return;
    if (!components::ICDSearch) {
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    QPointer<frmHBPSCaseRate> self(this);
    components::ICDSearch->clsICD.isphilhealth = true;
    if (!components::ICDSearch->ValidateICDCode(text, QStringLiteral("Diagnosis")) || !self)
        return;
    const QString code = core::TrimBlanks(components::ICDSearch->clsICD.ICDCode);
    const int row = icd.Row();
    if (IsICDListed(code, row)) {
        modGlobals::ShowCustomMessage(code.toUpper() + QStringLiteral(" is already selected. Please double-check the code."));
        return;
    }
    blnCancelled = false;
    const bool procedureRow = !icd.TextMatrix(row, kRVS).isEmpty();

    // Every look-up first: a failing one leaves the row as it stands.
    const QString package = modGlobals::GetCaseRatePackageByICD(code);
    QString packageName, hospitalFee, professionalFee, description;
    if (!package.isEmpty()) {
        packageName = modGlobals::GetPackageName(package);
        hospitalFee = amount(modGlobals::GetCaseRateAmount(package, 1));
        professionalFee = amount(modGlobals::GetCaseRatePF(package, 1));
        description = core::TrimBlanks(modGlobals::GetCaseRateICDDescription(code));
    } else {
        description = core::TrimBlanks(modGlobals::GetICDDescription(code));
    }

    bool choice = false;
    if (!package.isEmpty()) {
        frmSpecificDiagnosis &dialog = SpecificDiagnosis();
        choice = modGlobals::LoadPhilHealthSubDescriptions(description, code, 34, *dialog.flxDiagnoses);
        if (choice) {
            dialog.txtICD->setText(code);
            dialog.SplitDiagnosis(description, code);
            // The dialog writes the chosen wording into the row, or cancels.
            dialog.exec();
            if (!self)
                return;
        }
    }
    if (!choice)
        icd.setTextMatrix(row, procedureRow ? kFinalICD : kDescription, description);
    if (blnCancelled)
        return;

    if (!procedureRow) {
        untagICDRow(row);
        if (!package.isEmpty()) {
            // A code without a case-rate description is not taken.
            if (icd.TextMatrix(row, kDescription).isEmpty())
                return;
            dischargeorders::ShowPackageName(icd, row, packageName);
            icd.setTextMatrix(row, 6, hospitalFee);
            icd.setTextMatrix(row, 7, professionalFee);
        } else {
            dischargeorders::ShowPackageName(icd, row, kNoCaseRate);
            icd.setTextMatrix(row, 6, QString());
            icd.setTextMatrix(row, 7, QString());
        }
    }
    icd.setTextMatrix(row, kICD, code);
    txtDiagEntry->hide();
    icd.setCol(kDescription);
    // Scrolled last, so that showing the current cell moves nothing.
    if (row == icd.Rows() - 1) {
        icd.setRows(icd.Rows() + 1);
        if (icd.Rows() > kLeastRows) {
            // The scroll range takes the new row first.
            icd.doItemsLayout();
            icd.setTopRow(icd.Rows() - 8);
        }
    }
    ComputeCaseRateTotals();
}

void frmHBPSCaseRate::cmdICDSearch_Click(int index)
{
    ui::FlexGrid &icd = *mshflxICD;
    const int row = icd.TopRow() + index;
    if (row >= icd.Rows())
        return;
    icd.setCol(kICD);
    icd.setRow(row);
    txtDiagEntry->clear();
    txtDiagEntry->hide();
    QPointer<frmHBPSCaseRate> self(this);
    enterDiagnosis(QString());
    if (self)
        icd.setCol(kDescription);
}

frmSpecificDiagnosis &frmHBPSCaseRate::SpecificDiagnosis()
{
    if (!m_specificDiagnosis || m_specificDiagnosis->Unloaded())
        m_specificDiagnosis = new frmSpecificDiagnosis(*this);
    return *m_specificDiagnosis;
}

frmSpecificProcedure &frmHBPSCaseRate::SpecificProcedure()
{
    if (!m_specificProcedure || m_specificProcedure->Unloaded())
        m_specificProcedure = new frmSpecificProcedure(*this);
    return *m_specificProcedure;
}
