#pragma once
// The final RVS description of a procedure row of the case-rate discharge
// order's diagnosis grid, written with the RVS code's standard description
// beside it as the reference. OK writes it into the current row of the
// window's mshflxICD: "Description/Diagnosis", at site VEPR "RUV Pts.".
//
// The opener fills txtRVS, txtOriginalProcedure and txtProcedure (caret at
// the end), then shows it modally.

#include "dischargeorders/DescriptionDialog.h"

class frmSpecificProcedure : public dischargeorders::DescriptionDialog {
    Q_OBJECT
public:
    explicit frmSpecificProcedure(frmHBPSCaseRate &owner);

    QLineEdit *txtRVS = nullptr;
    QPlainTextEdit *txtOriginalProcedure = nullptr;
    QPlainTextEdit *txtProcedure = nullptr;

    void cmdOk_Click();
};
