#pragma once
// The older discharge instructions and medication sheet: the medications as
// free text beside the instructions, the optional "Other Instructions" and
// the follow-up date as text. In patient mode its admission is the chart's,
// read at every reset and load.

#include "dischargesheets/DischargeSheetWindow.h"

class frmDCRInstructionMedicationSheet : public dischargesheets::DischargeSheetWindow {
    Q_OBJECT
public:
    explicit frmDCRInstructionMedicationSheet(QWidget *parent = nullptr);

    // The chart's admission number; null without a chart.
    QString PatientModeIDNo() const override;

protected:
    void ResetOwnBoxes() override;
    void AfterInitialize() override;
};
