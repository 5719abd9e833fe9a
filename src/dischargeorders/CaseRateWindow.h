#pragma once
// The discharge order with case rates as its grid routines (CaseRateGrids.h)
// reach it: the diagnosis, procedure and doctor grids, the doctor grids'
// floating editors, the case rate 1 doctors' label, the diagnosis frame with
// its first search button, and the few rules the window keeps for itself.
//
// The window creates the controls and sets these pointers; the routines only
// fill and read them. A row's case-rate tag lives in the window (SetRowTag
// stores it and paints the row); the routines never read a colour back.

#include <QString>
#include <QtGlobal>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace dischargeorders {

// The case-rate tag of a diagnosis or procedure row: saved as CaseType
// "1" (First), "2" (Second) or empty, painted FFFFFF, C0FFC0, C0FFFF.
enum class CaseRateTag { None, First, Second };

// The doctor grids, as the duplicate test and the Enter key name them.
enum DoctorGridKind : qint16 {
    OtherDoctors = 1,      // mshflxPF, editor txtEntry
    CaseRate1Doctors = 2,  // flxCaseRate1Dr, editor txtCase1Dr
    CaseRate2Doctors = 3,  // flxCaseRate2Dr, editor txtCase2Dr
};

// The columns of the diagnosis grid mshflxICD.
namespace icdgrid {
constexpr int kFinalICD = 0;  // hidden: the row's final ICD description
constexpr int kICD = 1;
constexpr int kRVS = 2;
constexpr int kDescription = 3;
constexpr int kRUV = 4;
constexpr int kPackage = 5;
constexpr int kHospitalFee = 6;
constexpr int kProfessionalFee = 7;
constexpr int kOperationDate = 8;
} // namespace icdgrid

class CaseRateWindow {
public:
    virtual ~CaseRateWindow() = default;

    // The chart's admission number, trimmed ("" without a chart).
    QString AdmissionNumber() const;

    virtual CaseRateTag RowTag(int row) const = 0;
    virtual void SetRowTag(int row, CaseRateTag tag) = 0;
    // True when the code (letter case aside; "" and "0" never) already stands
    // in the rows the grid's kind compares, the given row of its own grid aside.
    virtual bool IsDoctorListed(const QString &code, int row, qint16 kind) const = 0;
    // Places the editor over the cell, shows it with the cell's text; the
    // grid's current cell stays.
    virtual void ShowCellEditor(int col, int row, ui::FlexGrid *grid, QLineEdit *editor) = 0;
    // The least totals of the case-rate doctors' fees (0 while untagged).
    virtual qint32 CaseRate1DoctorMinimum() const = 0;
    virtual qint32 CaseRate2DoctorMinimum() const = 0;
    virtual void EnableSecondCaseRateGrid(bool enabled) = 0;
    // The click of search button cmdICDSearch(index).
    virtual void cmdICDSearch_Click(int index) = 0;

    ui::FlexGrid *mshflxICD = nullptr;
    ui::FlexGrid *flxRVS = nullptr;
    ui::FlexGrid *flxCaseRate1Dr = nullptr;
    ui::FlexGrid *flxCaseRate2Dr = nullptr;
    ui::FlexGrid *mshflxPF = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLineEdit *txtCase1Dr = nullptr;
    QLineEdit *txtCase2Dr = nullptr;
    QLabel *lblCase1 = nullptr;
    // "Final Diagnosis (ICD)": holds mshflxICD and cmdICDSearch(0).
    QGroupBox *Frame6 = nullptr;
    QPushButton *cmdICDSearch0 = nullptr;  // "cmdICDSearch(0)"
};

} // namespace dischargeorders
