/*
 * Fills and edits the grids of a case rate window: diagnoses and procedures with their packages
 * and fees, and the doctors with their amounts. LoadPostedProcedures() has to run before
 * FillCaseRateColumns() and ShowStoredCaseRate(), which read the posted codes from flxRVS. Stored
 * lines then tag a row as first or second case rate, which sets its colour and affects the doctor
 * caption or the second doctor grid. LoadProfessionalFees() fills the three doctor grids from
 * stored fees or, without any, from the admission's doctors, and EnterDoctorCode() handles typing
 * in them.
 */
#include "dischargeorders/CaseRateGrids.h"

#include "dischargeorders/CaseRateLookups.h"
#include "dischargeorders/dischargeorderdata.h"

#include "components/clsCodeSearch.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QLineEdit>
#include <QPushButton>

namespace dischargeorders {

// Trimmed, and empty when there is no chart window, so callers need no null check of their own.
QString CaseRateWindow::AdmissionNumber() const
{
    core::ChartWindow *chart = core::Chart();
    return chart ? core::TrimBlanks(chart->AdmissionNumber()) : QString();
}

namespace {

using namespace icdgrid;

// The search buttons stand beside the first nine rows.
constexpr int kSearchButtonRows = 9;

const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

QString amount(const QString &text)
{
    return legacy::FormatNumber(text, QStringLiteral("#,###"));
}

// An amount as typed or stored: "0" stays "0".
QString enteredAmount(const QString &text)
{
    return text == QLatin1String("0") ? text : amount(text);
}

// Red marks a row without a package: an empty name or the literal "No case rate.", which is
// compared exactly, full stop included.
void showPackageName(ui::FlexGrid &icd, int row, const QString &name)
{
    icd.setTextMatrix(row, kPackage, name);
    const bool none = name.isEmpty() || name == QLatin1String("No case rate.");
    icd.setCellForeColor(row, kPackage, none ? kRed : kBlue);
}

CaseRateFees feesOf(const QString &packageID, qint16 caseRateOrder)
{
    return {amount(modGlobals::GetCaseRateAmount(packageID, caseRateOrder)),
            amount(modGlobals::GetCaseRatePF(packageID, caseRateOrder))};
}


bool anyRowTagged(const CaseRateWindow &w, CaseRateTag tag)
{
    for (int r = 1; r < w.mshflxICD->Rows(); ++r)
        if (w.RowTag(r) == tag)
            return true;
    return false;
}

// The caption is derived from the tags, so call this after a tag changes. With no row tagged as
// first case rate, the grid is captioned for the attending doctor.
void showCaseRate1Caption(CaseRateWindow &w)
{
    w.lblCase1->setText(anyRowTagged(w, CaseRateTag::First) ? QStringLiteral("Case Rate 1 Doctor:")
                                                             : QStringLiteral("Attending Doctor:"));
}

// Tagging a second case rate has three parts that belong together: the tag, the second doctor grid
// enabled for input, and the row's fees looked up for order 2, replacing those shown before.
void tagSecond(CaseRateWindow &w, int row, const QString &packageID)
{
    w.SetRowTag(row, CaseRateTag::Second);
    w.EnableSecondCaseRateGrid(true);
    ShowCaseRateFees(*w.mshflxICD, row, packageID, 2);
}

// A row with either code counts as used, since a procedure can stand without a diagnosis and the
// other way round.
bool isEmptyRow(const ui::FlexGrid &icd, int row)
{
    return core::TrimBlanks(icd.TextMatrix(row, kICD)).isEmpty() &&
           core::TrimBlanks(icd.TextMatrix(row, kRVS)).isEmpty();
}

void colourRow(ui::FlexGrid &grid, int row, const QColor &color)
{
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setCellForeColor(row, c, color);
}

// An unset attending code matches nothing; without that test, rows with a blank code would count
// as the attending doctor's.
bool isAttendingDoctor1(const QString &code)
{
    const QString attending = core::TrimBlanks(core::AttendingDoctor1Code);
    return !attending.isEmpty() && core::TrimBlanks(code) == attending;
}

void refuse(const QString &text)
{
    core::MsgBox(text, core::vbInformation, QStringLiteral("Notification"));
}

// index must be 0 to 2: 0 for doctors outside the case rates, 1 and 2 for the case rate grids. The
// order matches caseTypes in LoadProfessionalFees().
ui::FlexGrid &gridOfCaseType(CaseRateWindow &w, int index)
{
    ui::FlexGrid *grids[3] = {w.mshflxPF, w.flxCaseRate1Dr, w.flxCaseRate2Dr};
    return *grids[index];
}

} // namespace

QColor CaseRateTagColor(CaseRateTag tag)
{
    switch (tag) {
    case CaseRateTag::First:
        return {0xC0, 0xFF, 0xC0};
    case CaseRateTag::Second:
        return {0xC0, 0xFF, 0xFF};
    case CaseRateTag::None:
        break;
    }
    return {0xFF, 0xFF, 0xFF};
}

void ShowPackageName(ui::FlexGrid &icd, int row, const QString &name)
{
    showPackageName(icd, row, name);
}

void ShowCaseRateFees(ui::FlexGrid &icd, int row, const CaseRateFees &fees)
{
    icd.setTextMatrix(row, kHospitalFee, fees.hospital);
    icd.setTextMatrix(row, kProfessionalFee, fees.professional);
}

void ShowCaseRateFees(ui::FlexGrid &icd, int row, const QString &packageID, qint16 caseRateOrder)
{
    ShowCaseRateFees(icd, row, feesOf(packageID, caseRateOrder));
}

void PaintCaseRateRow(ui::FlexGrid &grid, int row, CaseRateTag tag)
{
    const QColor color = CaseRateTagColor(tag);
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setCellBackColor(row, c, color);
}

// Only tagged rows are kept, so None removes the entry; the row is repainted in both cases, and
// None paints it white. Entries go by row number and do not follow a row whose number changes.
void CaseRateRowTags::set(ui::FlexGrid &grid, int row, CaseRateTag tag)
{
    if (tag == CaseRateTag::None)
        m_tags.remove(row);
    else
        m_tags.insert(row, tag);
    PaintCaseRateRow(grid, row, tag);
}

// With nothing posted the grid is left as it is. Column 0 must hold the code, as
// FillCaseRateColumns() and IsRVSListed() read it there.
void LoadPostedProcedures(CaseRateWindow &w)
{
    const core::Recordset posted = data::PostedProcedures(w.AdmissionNumber());
    Q_ASSERT(w.flxRVS->FixedCols() == 0);
    if (posted.RecordCount() > 0)
        w.flxRVS->setDataSource(posted, ui::FlexGrid::Headings::Keep);
}

// Gives each posted procedure a row in the diagnosis grid. A blank code and one already listed are
// skipped, so running it again adds no duplicates.
void FillCaseRateColumns(CaseRateWindow &w)
{
    ui::FlexGrid &icd = *w.mshflxICD;
    const ui::FlexGrid &rvs = *w.flxRVS;
    int target = 0;
    for (int j = 1; j < rvs.Rows(); ++j) {
        const QString code = rvs.TextMatrix(j, 0);
        bool listed = code.isEmpty();
        for (int r = 1; r < icd.Rows() && !listed; ++r)
            listed = icd.TextMatrix(r, kRVS) == code;
        if (listed)
            continue;
        // The next row free of both codes; none left: a new row at the end.
        do
            ++target;
        while (target < icd.Rows() && !isEmptyRow(icd, target));
        if (target >= icd.Rows())
            icd.setRows(target + 1);
        // Keeps one blank row below the last filled one. With a heading and two used rows, target
        // becomes 3, the grid grows to 4 rows to hold it and then to 5 for the spare.
        if (target == icd.Rows() - 1)
            icd.setRows(icd.Rows() + 1);
        icd.setTextMatrix(target, kRVS, code);
        icd.setTextMatrix(target, kDescription, rvs.TextMatrix(j, 1));
        icd.setTextMatrix(target, kRUV, rvs.TextMatrix(j, 2));
        showPackageName(icd, target, modGlobals::GetProcedurePackageName(code));
        icd.setTextMatrix(target, kHospitalFee, amount(rvs.TextMatrix(j, 4)));
        icd.setTextMatrix(target, kProfessionalFee, amount(rvs.TextMatrix(j, 5)));
        // Comes last: for a second case rate it replaces the posted fees just written with those
        // of order 2.
        ShowStoredCaseRateByCode(w, code, target);
    }
    icd.setCol(kICD);
}

// Restores what was stored for a diagnosis: its procedure, if one was stored and is still posted,
// and its tag. Every way out refreshes the doctor caption.
void ShowStoredCaseRate(CaseRateWindow &w, const QString &icdCode, int row)
{
    ui::FlexGrid &icd = *w.mshflxICD;
    core::Recordset stored = data::StoredCaseRateLineByICD(w.AdmissionNumber(), icdCode);
    if (stored.EOF_()) {
        showCaseRate1Caption(w);
        return;
    }
    icd.setRow(row);
    const QString storedRVS = stored.text(QStringLiteral("rvs"));
    const QString caseType = stored.text(QStringLiteral("casetype"));
    if (!storedRVS.isEmpty()) {
        // A procedure no longer posted: the row keeps the diagnosis and no tag.
        if (!IsRVSListed(w, storedRVS)) {
            showCaseRate1Caption(w);
            icd.setCol(kICD);
            return;
        }
        const QString admission = w.AdmissionNumber();
        // The description saved with this admission wins; the general one fills in when none was
        // saved.
        QString description = modGlobals::GetSavedRVSDescription(storedRVS, admission);
        if (description.isEmpty())
            description = modGlobals::GetRVSDescription(storedRVS);
        icd.setTextMatrix(row, kRVS, storedRVS);
        icd.setTextMatrix(row, kDescription, description);
        icd.setTextMatrix(row, kRUV, modGlobals::GetRVSUnit(storedRVS));
        showPackageName(icd, row, modGlobals::GetProcedurePackageName(storedRVS));
        // Fees start as those of a first case rate; tagSecond() below overwrites them when the
        // stored case type is "2".
        ShowCaseRateFees(icd, row, modGlobals::GetPackageIDByRVS(storedRVS), 1);
    }
    if (caseType == QLatin1String("1")) {
        w.SetRowTag(row, CaseRateTag::First);
    } else if (caseType == QLatin1String("2")) {
        tagSecond(w, row,
                  storedRVS.isEmpty() ? modGlobals::GetCaseRatePackageByICD(icd.TextMatrix(row, kICD))
                                      : modGlobals::GetPackageIDByRVS(storedRVS));
    }
    showCaseRate1Caption(w);
    icd.setCol(kICD);
}

// Restores only the tag and what depends on it, since FillCaseRateColumns() has already written
// the row. A case type other than "1" or "2" changes nothing.
void ShowStoredCaseRateByCode(CaseRateWindow &w, const QString &rvsCode, int row)
{
    if (rvsCode.isEmpty())
        return;
    core::Recordset stored = data::StoredCaseRateLineByRVS(w.AdmissionNumber(), rvsCode);
    if (stored.EOF_())
        return;
    const QString caseType = stored.text(QStringLiteral("casetype"));
    if (caseType == QLatin1String("1")) {
        w.SetRowTag(row, CaseRateTag::First);
        showCaseRate1Caption(w);
    } else if (caseType == QLatin1String("2")) {
        tagSecond(w, row, modGlobals::GetPackageIDByRVS(stored.text(QStringLiteral("rvs"))));
    }
}

// Puts a search button beside each of the first rows, using the window's own cmdICDSearch0 for row
// 1. A grid of 4 rows with its heading gives 3 buttons, numbered 0 to 2. Created buttons are found
// again by name, so a later call moves them instead of adding more.
void PlaceICDSearchButtons(CaseRateWindow &w)
{
    ui::FlexGrid &icd = *w.mshflxICD;
    QGroupBox *frame = w.Frame6;
    const int left = w.cmdICDSearch0->x();
    const int rows = qMin(kSearchButtonRows, icd.Rows() - 1);
    for (int r = 1; r <= rows; ++r) {
        const QString name = QStringLiteral("cmdICDSearch(%1)").arg(r - 1);
        auto *button = r == 1 ? w.cmdICDSearch0 : frame->findChild<QPushButton *>(name, Qt::FindDirectChildrenOnly);
        if (!button) {
            button = new QPushButton(w.cmdICDSearch0->text(), frame);
            button->setObjectName(name);
            button->setFocusPolicy(w.cmdICDSearch0->focusPolicy());
            button->setAutoDefault(false);
            const int index = r - 1;
            // The window is captured by reference and must outlive the button; index is copied, so
            // each button keeps its own number.
            QObject::connect(button, &QPushButton::clicked, button, [&w, index] { w.cmdICDSearch_Click(index); });
        }
        // Row positions are in twips but icd.y() is in pixels, so the sum is made in twips and
        // converted once.
        const int top = core::Twips(icd.y()) + icd.RowPos(r) + 25;
        button->setGeometry(left, core::Px(top), w.cmdICDSearch0->width(), core::Px(icd.RowHeight(r)));
        button->setVisible(true);
        button->setEnabled(true);
        button->raise();
    }
}

bool IsRVSListed(CaseRateWindow &w, const QString &rvsCode)
{
    const ui::FlexGrid &rvs = *w.flxRVS;
    for (int r = 1; r < rvs.Rows(); ++r)
        if (rvs.TextMatrix(r, 0) == rvsCode)
            return true;
    return false;
}

bool HasSecondCaseRatePackage(CaseRateWindow &w)
{
    const ui::FlexGrid &icd = *w.mshflxICD;
    for (int r = 1; r < icd.Rows(); ++r) {
        if (isEmptyRow(icd, r))
            continue;
        if (modGlobals::AllowsSecondCaseRate(CaseRatePackageOfRow(w, r)))
            return true;
    }
    return false;
}

// A procedure decides the package when the row has both codes; the diagnosis counts only without
// one.
QString CaseRatePackageOfRow(const CaseRateWindow &w, int row)
{
    const ui::FlexGrid &icd = *w.mshflxICD;
    const QString rvs = icd.TextMatrix(row, kRVS);
    return rvs.isEmpty() ? modGlobals::GetCaseRatePackageByICD(icd.TextMatrix(row, kICD))
                         : modGlobals::GetPackageIDByRVS(rvs);
}

// No value means the row has neither code, which keeps it apart from a row whose fees are blank.
std::optional<CaseRateFees> LookUpCaseRateFees(const CaseRateWindow &w, int row, qint16 caseRateOrder)
{
    const ui::FlexGrid &icd = *w.mshflxICD;
    if (icd.TextMatrix(row, kICD).isEmpty() && icd.TextMatrix(row, kRVS).isEmpty())
        return std::nullopt;
    return feesOf(CaseRatePackageOfRow(w, row), caseRateOrder);
}

void LoadProfessionalFees(CaseRateWindow &w)
{
    const QString admission = w.AdmissionNumber();
    // The admission's doctors are looked up only when no fees are stored, and they start with
    // blank amounts. Otherwise the stored lines alone fill the grids.
    if (!data::HasStoredFees(admission)) {
        core::Recordset doctors = data::AdmissionDoctors(admission);
        if (!doctors.EOF_()) {
            // One record holds the doctors as pairs of code and name: fields 0 and 1, then 2 and
            // 3, so 6 fields give 3 doctors. A blank first pair is skipped without moving the next
            // doctor into the Case Rate 1 grid.
            for (int d = 0; d < doctors.fieldCount() / 2; ++d) {
                const QString code = core::TrimBlanks(doctors.Fields(2 * d).text());
                if (code.isEmpty())
                    continue;
                const QString name = doctors.Fields(2 * d + 1).text();
                if (d == 0)
                    AddDoctorRow(w, code, name, *w.flxCaseRate1Dr, CaseRate1Doctors);
                else
                    AddDoctorRow(w, code, name, *w.mshflxPF, OtherDoctors);
            }
        }
        LoadAdditionalDoctors(w);
        return;
    }
    const QString caseTypes[3] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    for (int t = 0; t < 3; ++t) {
        ui::FlexGrid &grid = gridOfCaseType(w, t);
        const core::Recordset fees = data::StoredFees(admission, caseTypes[t]);
        if (fees.RecordCount() == 0)
            continue;
        Q_ASSERT(grid.FixedCols() == 0);
        grid.setDataSource(fees, ui::FlexGrid::Headings::Keep);
        for (int r = 1; r < grid.Rows(); ++r) {
            if (isAttendingDoctor1(grid.TextMatrix(r, 0)))
                colourRow(grid, r, kBlue);
            grid.setTextMatrix(r, 2, enteredAmount(grid.TextMatrix(r, 2)));
        }
    }
}

// Uses the first free row, or a new one at the end. If IsDoctorListed() reports the doctor, an
// added row is taken out again, but the grid keeps at least its heading and one row: of 3 rows the
// new one goes, of 2 it stays blank.
void AddDoctorRow(CaseRateWindow &w, const QString &code, const QString &name, ui::FlexGrid &grid, qint16 kind)
{
    int target = 1;
    while (target < grid.Rows() && !grid.TextMatrix(target, 0).isEmpty())
        ++target;
    const bool added = target == grid.Rows();
    if (added)
        grid.setRows(target + 1);
    if (w.IsDoctorListed(code, target, kind)) {
        if (added && grid.Rows() > 2)
            grid.RemoveItem(target);
        return;
    }
    if (isAttendingDoctor1(code))
        colourRow(grid, target, kBlue);
    grid.setTextMatrix(target, 0, code);
    grid.setTextMatrix(target, 1, name);
    grid.setTextMatrix(target, 2, QString());
    grid.setCol(0);
}

void LoadAdditionalDoctors(CaseRateWindow &w)
{
    core::Recordset doctors = data::AdditionalDoctors(w.AdmissionNumber());
    for (; !doctors.EOF_(); doctors.MoveNext())
        AddOtherDoctor(w, doctors.text(QStringLiteral("ID")), doctors.text(QStringLiteral("Name")));
}

void AddOtherDoctor(CaseRateWindow &w, const QString &code, const QString &name)
{
    ui::FlexGrid &grid = *w.mshflxPF;
    const int target = grid.Rows();
    grid.setRows(target + 1);
    if (!w.IsDoctorListed(code, target, OtherDoctors)) {
        grid.setTextMatrix(target, 0, code);
        grid.setTextMatrix(target, 1, name);
    } else if (grid.Rows() > 2) {
        grid.RemoveItem(target);
    }
}

// Handles Enter in the editor laid over a doctor grid cell; other keys are ignored. Column 0 is
// the code, 1 the name and 2 the amount, and an accepted code moves the editor on to the next cell
// to fill.
void EnterDoctorCode(CaseRateWindow &w, int key, ui::FlexGrid &grid, QLineEdit *editor, qint16 kind)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = grid.Row();
    const int col = grid.Col();
    const QString text = editor->text();
    if (col == 0) {
        // Code "0" is taken without a lookup, and the name is then typed by hand in column 1.
        if (text == QLatin1String("0")) {
            grid.setTextMatrix(row, 0, text);
            w.ShowCellEditor(1, row, &grid, editor);
            grid.setCol(1);
            return;
        }
        if (components::CodeSearch->SearchListing(core::TrimBlanks(text), components::clsCodeSearch::Doctor)) {
            const components::DoctorRow &doctor = components::CodeSearch->DoctorRecord();
            // Checked before the row is written, so a refused duplicate leaves the row as it was.
            if (w.IsDoctorListed(doctor.ResultCode, row, kind)) {
                refuse(QStringLiteral("Name of doctor already exists. Please double-check the list."));
                return;
            }
            // Black is set explicitly because the row may still be blue from the attending doctor
            // it held before.
            colourRow(grid, row, isAttendingDoctor1(doctor.ResultCode) ? kBlue : kBlack);
            grid.setTextMatrix(row, 0, doctor.ResultCode);
            grid.setTextMatrix(row, 1,
                               core::TrimBlanks(doctor.Lastname) + QStringLiteral(", ") +
                                   core::TrimBlanks(doctor.FirstName) + QLatin1Char(' ') +
                                   core::TrimBlanks(doctor.MiddleName));
            w.ShowCellEditor(2, row, &grid, editor);
            grid.setCol(2);
            editor->setFocus();
        } else {
            for (int c = 0; c <= 2; ++c)
                grid.setTextMatrix(row, c, QString());
            refuse(QStringLiteral("You have entered an invalid doctor code."));
            grid.setFocus();
        }
        return;
    }
    if (col != 1 && col != 2)
        return;
    if (col == 2 && !modSettings::MultipleDxNurseCaseRate && kind != OtherDoctors) {
        const bool first = kind == CaseRate1Doctors;
        const qint32 minimum = first ? w.CaseRate1DoctorMinimum() : w.CaseRate2DoctorMinimum();
        if (modGlobals::SumGridColumn2(first ? *w.flxCaseRate1Dr : *w.flxCaseRate2Dr) < minimum) {
            refuse(QStringLiteral("The total amount for 'Case Rate %1 Doctor' must not be less than ")
                       .arg(first ? 1 : 2) +
                   amount(QString::number(minimum)) + QLatin1Char('.'));
            grid.setTextMatrix(row, 2, QString());
            // The editor over the cell shows what the cell holds.
            editor->clear();
            return;
        }
    }
    grid.setTextMatrix(row, col, col == 2 ? enteredAmount(text) : text);
    // For the two case rate grids with this setting off, entry ends here: no move to the next cell
    // and no new row.
    if (kind != OtherDoctors && !modSettings::MultipleDxNurseCaseRate) {
        editor->hide();
        return;
    }
    if (col == 1) {
        w.ShowCellEditor(2, row, &grid, editor);
        grid.setCol(2);
        return;
    }
    // The row below must exist before the editor moves to it, so Enter on the last row adds one.
    if (row == grid.Rows() - 1) {
        grid.setRows(grid.Rows() + 1);
        editor->clear();
    }
    if (row == grid.TopRow() + 1)
        grid.setTopRow(qMax(1, grid.Rows() - 2));
    w.ShowCellEditor(0, row + 1, &grid, editor);
    editor->setFocus();
    grid.setCell(row + 1, 0);
}

} // namespace dischargeorders
