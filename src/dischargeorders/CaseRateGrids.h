#pragma once
// The routines of the discharge order with case rates that fill its grids:
// the posted procedures and the case-rate columns of the diagnosis grid
// (package, fees, stored tag), the diagnosis grid's search buttons, and the
// three doctor grids with the Enter key of their editors.
//
// Each takes the window (CaseRateWindow) and works on its controls. The
// look-ups are those of CaseRateLookups.h, made row by row; the statements
// are in dischargeorderdata.cpp. No error is trapped here: a failing
// statement or component call reaches the caller as an exception (the
// window's load and key handlers report it through ShowErrorMessage).
//
// Amounts are shown "#,###": thousands separators, no decimals; zero and
// empty show empty, a typed or stored "0" stays "0".

#include "dischargeorders/CaseRateWindow.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

class QLineEdit;
namespace ui {
class FlexGrid;
}

namespace dischargeorders {

// The colour a tag paints its row, and painting a whole row with it.
QColor CaseRateTagColor(CaseRateTag tag);
void PaintCaseRateRow(ui::FlexGrid &grid, int row, CaseRateTag tag);

// A diagnosis grid row's package name (column 5): blue, red when empty or
// "No case rate.".
void ShowPackageName(ui::FlexGrid &icd, int row, const QString &name);
// The hospital and professional fee of a package for the first (1) or
// second (2) case rate, "#,###" (empty for a package without a row).
struct CaseRateFees {
    QString hospital;
    QString professional;
};
// Its hospital and professional fee (columns 6 and 7): given, or those of
// the package for the case-rate order (1 first, 2 second).
void ShowCaseRateFees(ui::FlexGrid &icd, int row, const CaseRateFees &fees);
void ShowCaseRateFees(ui::FlexGrid &icd, int row, const QString &packageID, qint16 caseRateOrder);

// The tags of a diagnosis grid's rows, kept by the window: set paints the row.
class CaseRateRowTags {
public:
    CaseRateTag at(int row) const { return m_tags.value(row, CaseRateTag::None); }
    void set(ui::FlexGrid &grid, int row, CaseRateTag tag);
    void clear() { m_tags.clear(); }

private:
    QHash<int, CaseRateTag> m_tags;
};

// flxRVS takes the admission's posted procedures, when there are any (it
// keeps its headings, which are the result's column names); without, it
// keeps its layout.
void LoadPostedProcedures(CaseRateWindow &w);

// Each posted procedure whose RVS code no row of mshflxICD shows yet (exact
// comparison; a code posted twice is added once) goes into the next row
// whose ICD and RVS are both empty, rows added at the end as needed, so no
// diagnosis is overwritten and an empty row ends the grid. Its package, fees
// and stored tag are shown (ShowStoredCaseRateByCode). Leaves column 1 current.
void FillCaseRateColumns(CaseRateWindow &w);

// A diagnosis row with a stored case-rate line: the stored procedure (while
// it is still posted; otherwise the row stays as it is, untagged) and the
// stored tag, a second case rate with the package's second shares. The
// caption of lblCase1 follows the tags: "Case Rate 1 Doctor:" while a row
// carries the first, else "Attending Doctor:".
void ShowStoredCaseRate(CaseRateWindow &w, const QString &icdCode, int row);
// A procedure row with a stored line of its RVS code: its stored tag.
void ShowStoredCaseRateByCode(CaseRateWindow &w, const QString &rvsCode, int row);

// Search buttons cmdICDSearch(1) to (8), made once per window, beside rows
// 2 to 9 (element 0 beside row 1), only for rows the grid has, in front of
// the grid; they stay where they are when the grid scrolls.
void PlaceICDSearchButtons(CaseRateWindow &w);

// True when the code stands in column 0 of a posted procedure (exact).
bool IsRVSListed(CaseRateWindow &w, const QString &rvsCode);
// True when some row's package (its RVS code's, else its ICD code's) may be
// claimed as second case rate.
bool HasSecondCaseRatePackage(CaseRateWindow &w);
// The package of a diagnosis grid row: its RVS code's procedure package when
// column 2 holds one, else its ICD code's case-rate package.
QString CaseRatePackageOfRow(const CaseRateWindow &w, int row);
// The row's fees for the case-rate order, looked up only (the grid is not
// touched); nothing for a row with neither an ICD nor an RVS code, which
// keeps its cells.
std::optional<CaseRateFees> LookUpCaseRateFees(const CaseRateWindow &w, int row, qint16 caseRateOrder);

// Fills the three doctor grids: from the fees saved with the order, in their
// order, or for an order never saved from the admission's doctors (attending
// doctor 1 to the case rate 1 grid, the others and the additional doctors to
// mshflxPF), never listing a doctor twice. Attending doctor 1's rows blue.
void LoadProfessionalFees(CaseRateWindow &w);
// The doctor in the first row without code (a row added when there is none),
// unless already listed for the grid's kind.
void AddDoctorRow(CaseRateWindow &w, const QString &code, const QString &name, ui::FlexGrid &grid, qint16 kind);
// The admission's attending doctors 6 to 15, each by AddOtherDoctor.
void LoadAdditionalDoctors(CaseRateWindow &w);
// The doctor in a row added at the end of mshflxPF, unless already listed.
void AddOtherDoctor(CaseRateWindow &w, const QString &code, const QString &name);

// The Enter key of a doctor grid's editor (other keys do nothing): in the
// code column the doctor's look-up ("0": a doctor entered by name), in the
// name and amount columns the entry, the case-rate minimum (amount column,
// one doctor a case rate) and the move to the next cell.
void EnterDoctorCode(CaseRateWindow &w, int key, ui::FlexGrid &grid, QLineEdit *editor, qint16 kind);

} // namespace dischargeorders
