#pragma once
// The final ICD description of a row of the case-rate discharge order's
// diagnosis grid: the nurse picks one of the code's possible descriptions
// (double-click) and may edit it. OK writes it into the current row of the
// window's mshflxICD: the hidden final ICD description always, the shown
// description on a diagnosis row (on every row at site VEPR).
//
// The opener fills txtICD, the list (SplitDiagnosis or SetDiagnosis) and,
// when it edits a description already chosen, txtFinal, then shows it modally.

#include "dischargeorders/DescriptionDialog.h"

namespace ui {
class FlexGrid;
}

class frmSpecificDiagnosis : public dischargeorders::DescriptionDialog {
    Q_OBJECT
public:
    explicit frmSpecificDiagnosis(frmHBPSCaseRate &owner);

    // The list with the code's insurer sub-descriptions in their order, else
    // the parts of the text split at ";".
    void SplitDiagnosis(const QString &text, const QString &code);
    // The list holding the one (trimmed) description.
    void SetDiagnosis(const QString &text);

    QLineEdit *txtICD = nullptr;
    ui::FlexGrid *flxDiagnoses = nullptr;
    QPlainTextEdit *txtFinal = nullptr;

    void cmdOk_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void activated();
    void flxDiagnoses_DblClick();
    void setFinalEnabled(bool enabled);
};
