// The case-rate tags of the diagnosis grid: the right button's pop-up menu,
// tagging a row first or second case rate or untagging it with what follows
// for the other rows and the case-rate doctor grids, the row fees that follow
// the tag, and the totals under the grid with the doctors' minimums.
//
// Every look-up of a tagging is made before the first cell changes, so a
// failing one leaves every row, label and doctor grid as it was.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/CaseRateLookups.h"

#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <cmath>
#include <optional>
#include <vector>

using dischargeorders::CaseRateFees;
using dischargeorders::CaseRateTag;

namespace {

// Diagnosis grid columns.
constexpr int kICD = 1;
constexpr int kRVS = 2;
constexpr int kDescription = 3;
constexpr int kPackage = 5;
constexpr int kHospitalFee = 6;
constexpr int kProfessionalFee = 7;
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
            dischargeorders::ShowCaseRateFees(w, change.row, *change.fees);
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

// Only the first doctor row's amount goes: the further rows keep theirs.
void untag(frmHBPSCaseRate &w, int row)
{
    const std::vector<RowChange> changes{{row, CaseRateTag::None, dischargeorders::LookUpCaseRateFees(w, row, 1)}};
    const CaseRateTag was = w.RowTag(row);
    if (was == CaseRateTag::First) {
        w.lblCase1->setText(QStringLiteral("Attending Doctor:"));
        w.flxCaseRate1Dr->setTextMatrix(1, kDoctorAmount, QString());
    } else if (was == CaseRateTag::Second) {
        w.EnableSecondCaseRateGrid(false);
        w.flxCaseRate2Dr->setTextMatrix(1, kDoctorAmount, QString());
    }
    apply(w, changes);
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

    try {
        switch (CaseRateChoice) {
        case FirstCaseRate:
            tagFirst(*this, row);
            break;
        case SecondCaseRate:
            tagSecond(*this, row);
            break;
        case Untag:
            untag(*this, row);
            break;
        case EditICD:
        case EditRVS:
            core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
            mshflxICD->setCol(kICD);
            return;
        default:
            break;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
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
