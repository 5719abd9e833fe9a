// The case-rate tags of the diagnosis grid: the right button's pop-up menu,
// tagging a row first or second case rate or untagging it with what follows
// for the other rows and the case-rate doctor grids, the row fees that follow
// the tag, the totals under the grid with the doctors' minimums, and the
// final description dialogs opened on a row.
//
// Every look-up of a tagging is made before the first cell changes, so a
// failing one leaves every row, label and doctor grid as it was.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/CaseRateLookups.h"
#include "dischargeorders/frmSpecificDiagnosis.h"
#include "dischargeorders/frmSpecificProcedure.h"

#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <cmath>
#include <optional>
#include <vector>

using dischargeorders::CaseRateFees;
using dischargeorders::CaseRateTag;

namespace {

using namespace dischargeorders::icdgrid;

// Doctor grids' amount column.
constexpr int kDoctorAmount = 2;

enum Choice : qint16 { FirstCaseRate, SecondCaseRate, Untag, EditICD, EditRVS, NothingChosen };

// A shown amount as a number: separators out, empty counts 0.
double shownAmount(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return legacy::Val(plain);
}

void emptyAmounts(ui::FlexGrid &doctors)
{
    for (int r = 1; r < doctors.Rows(); ++r)
        doctors.setTextMatrix(r, kDoctorAmount, QString());
}

// A row with a package: its column 5 names one.
bool hasPackage(const ui::FlexGrid &icd, int row)
{
    const QString package = icd.TextMatrix(row, kPackage);
    return !package.isEmpty() && package.compare(QLatin1String("No Case Rate."), Qt::CaseInsensitive) != 0;
}

// The right button on the grid's viewport; every other event goes on.
class TaggingMouse : public QObject {
public:
    explicit TaggingMouse(frmHBPSCaseRate *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        m_window->mshflxICD_MouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }

private:
    frmHBPSCaseRate *m_window;
};

// The new state of each row that a tagging changes, worked out (with every
// look-up) before anything is written.
struct RowChange {
    int row;
    CaseRateTag tag;
    std::optional<CaseRateFees> fees;
};

void apply(frmHBPSCaseRate &w, const std::vector<RowChange> &changes)
{
    for (const RowChange &change : changes) {
        w.SetRowTag(change.row, change.tag);
        if (change.fees)
            dischargeorders::ShowCaseRateFees(*w.mshflxICD, change.row, *change.fees);
    }
}

// The chosen row with the tag and that order's fees; every other row not
// carrying the kept tag untagged with the first case rate's fees.
std::vector<RowChange> plan(const frmHBPSCaseRate &w, int chosen, CaseRateTag tag, CaseRateTag kept)
{
    std::vector<RowChange> changes;
    for (int r = 1; r < w.mshflxICD->Rows(); ++r) {
        if (r == chosen)
            changes.push_back({r, tag, dischargeorders::LookUpCaseRateFees(w, r, tag == CaseRateTag::Second ? 2 : 1)});
        else if (w.RowTag(r) != kept)
            changes.push_back({r, CaseRateTag::None, dischargeorders::LookUpCaseRateFees(w, r, 1)});
    }
    return changes;
}

void tagFirst(frmHBPSCaseRate &w, int row)
{
    const std::vector<RowChange> changes = plan(w, row, CaseRateTag::First, CaseRateTag::Second);
    const CaseRateTag was = w.RowTag(row);
    if (was != CaseRateTag::First)
        emptyAmounts(*w.flxCaseRate1Dr);
    if (was == CaseRateTag::Second) {
        w.EnableSecondCaseRateGrid(false);
        emptyAmounts(*w.flxCaseRate2Dr);
    }
    w.lblCase1->setText(QStringLiteral("Case Rate1 Doctor:"));
    apply(w, changes);
}

// False when the row's package may not be claimed second (told, nothing changes).
bool tagSecond(frmHBPSCaseRate &w, int row)
{
    if (!modGlobals::AllowsSecondCaseRate(dischargeorders::CaseRatePackageOfRow(w, row))) {
        modGlobals::ShowCustomMessage(QStringLiteral("Case rate ") + w.mshflxICD->TextMatrix(row, kPackage).toUpper() +
                                      QStringLiteral(" is not allowed for PHIC Second Case Rate."));
        return false;
    }
    const std::vector<RowChange> changes = plan(w, row, CaseRateTag::Second, CaseRateTag::First);
    const CaseRateTag was = w.RowTag(row);
    if (was != CaseRateTag::Second) {
        w.EnableSecondCaseRateGrid(true);
        emptyAmounts(*w.flxCaseRate2Dr);
    }
    if (was == CaseRateTag::First) {
        w.lblCase1->setText(QStringLiteral("Attending Doctor:"));
        emptyAmounts(*w.flxCaseRate1Dr);
    }
    apply(w, changes);
    return true;
}

// The ICD dialog with the row's code, its final description (column 3 of a
// diagnosis row, hidden column 0 of a procedure row) and the code's possible
// descriptions; every look-up before the dialog is touched.
void editICDDescription(frmHBPSCaseRate &w, int row)
{
    const ui::FlexGrid &icd = *w.mshflxICD;
    const QString code = core::TrimBlanks(icd.TextMatrix(row, kICD));
    const bool procedure = !icd.TextMatrix(row, kRVS).isEmpty();
    const QString finalText = core::TrimBlanks(icd.TextMatrix(row, procedure ? kFinalICD : kDescription));
    const bool hasPackage = !modGlobals::GetCaseRatePackageByICD(code).isEmpty();
    const QString description = core::TrimBlanks(hasPackage ? modGlobals::GetCaseRateICDDescription(code)
                                                            : modGlobals::GetICDDescription(code));
    frmSpecificDiagnosis &dialog = w.SpecificDiagnosis();
    dialog.txtICD->setText(code);
    dialog.txtFinal->setPlainText(finalText);
    if (hasPackage)
        dialog.SplitDiagnosis(description, code);
    else
        dialog.SetDiagnosis(description);
    dialog.exec();
}

// The RVS dialog with the row's code, the code's own description and the
// row's description, the caret after it.
void editRVSDescription(frmHBPSCaseRate &w, int row)
{
    const ui::FlexGrid &icd = *w.mshflxICD;
    const QString rvs = core::TrimBlanks(icd.TextMatrix(row, kRVS));
    const QString original = modGlobals::GetRVSDescription(rvs);
    frmSpecificProcedure &dialog = w.SpecificProcedure();
    dialog.txtRVS->setText(rvs);
    dialog.txtOriginalProcedure->setPlainText(original);
    dialog.txtProcedure->setPlainText(core::TrimBlanks(icd.TextMatrix(row, kDescription)));
    dialog.txtProcedure->moveCursor(QTextCursor::End);
    dialog.exec();
}

} // namespace

void frmHBPSCaseRate::setUpTagging()
{
    const std::pair<QAction *, Choice> commands[] = {{mnuCase1, FirstCaseRate},
                                                     {mnuCase2, SecondCaseRate},
                                                     {mnuUntag, Untag},
                                                     {mnuEdit, EditICD},
                                                     {mnuEditRVS, EditRVS}};
    for (const auto &[action, choice] : commands)
        connect(action, &QAction::triggered, this, [this, choice = choice] { CaseRateChoice = choice; });
    mshflxICD->viewport()->installEventFilter(new TaggingMouse(this));
}

void frmHBPSCaseRate::mshflxICD_MouseDown(Qt::MouseButton button, const QPoint &at)
{
    if (button != Qt::RightButton)
        return;
    txtDiagEntry->hide();
    mshflxICD->setFocus();
    // The heading row is the grid's header, outside its viewport.
    const QModelIndex under = mshflxICD->indexAt(at);
    if (!under.isValid())
        return;
    const int row = under.row() + 1;
    mshflxICD->setRow(row);
    CaseRateChoice = NothingChosen;
    if (mshflxICD->TextMatrix(row, kDescription).isEmpty())
        return;

    const bool tagged = RowTag(row) != CaseRateTag::None;
    const bool package = hasPackage(*mshflxICD, row);
    mnuCase1->setVisible(package);
    mnuCase2->setVisible(package);
    mnuUntag->setVisible(tagged);
    mnuEdit->setVisible(!mshflxICD->TextMatrix(row, kICD).isEmpty());
    mnuEditRVS->setVisible(!mshflxICD->TextMatrix(row, kRVS).isEmpty());
    mnuPop->exec(mshflxICD->viewport()->mapToGlobal(at));
    for (QLineEdit *editor : {txtEntry, txtCase1Dr, txtCase2Dr})
        editor->hide();

    QPointer<frmHBPSCaseRate> self(this);
    try {
        switch (CaseRateChoice) {
        case FirstCaseRate:
            tagFirst(*this, row);
            break;
        case SecondCaseRate:
            tagSecond(*this, row);
            break;
        case Untag: {
            const std::optional<CaseRateFees> fees = dischargeorders::LookUpCaseRateFees(*this, row, 1);
            untagICDRow(row);
            if (fees)
                dischargeorders::ShowCaseRateFees(*mshflxICD, row, *fees);
            break;
        }
        case EditICD:
        case EditRVS:
            // The dialog writes into the current row itself; the totals stay.
            if (CaseRateChoice == EditICD)
                editICDDescription(*this, row);
            else
                editRVSDescription(*this, row);
            if (self)
                mshflxICD->setCol(kICD);
            return;
        default:
            break;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    if (!self)
        return;
    mshflxICD->setCol(kICD);
    ComputeCaseRateTotals();
}

void frmHBPSCaseRate::ComputeCaseRateTotals()
{
    FirstCaseRatePF = 0;
    SecondCaseRatePF = 0;
    double hospital = 0;
    double professional = 0;
    for (int r = 1; r < mshflxICD->Rows(); ++r) {
        const CaseRateTag tag = RowTag(r);
        if (tag == CaseRateTag::None)
            continue;
        hospital += shownAmount(mshflxICD->TextMatrix(r, kHospitalFee));
        const double fee = shownAmount(mshflxICD->TextMatrix(r, kProfessionalFee));
        professional += fee;
        (tag == CaseRateTag::First ? FirstCaseRatePF : SecondCaseRatePF) = qint32(std::lround(fee));
    }
    lblHF->setText(legacy::FormatNumber(hospital, QStringLiteral("#,###")));
    lblPF->setText(legacy::FormatNumber(professional, QStringLiteral("#,###")));
}
