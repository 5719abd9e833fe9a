#pragma once
// The newer discharge instructions and medication sheet: the instructions
// and the medication grid on the inner tabs SSTab2, the follow-up date as a
// picker, the diet and the doctor search for the follow-up. In patient mode
// its admission is the one the opener gave through SetIDNo.

#include "dischargesheets/DischargeSheetWindow.h"

class frmDCRInstructionMedicationSheetNew : public dischargesheets::DischargeSheetWindow {
    Q_OBJECT
public:
    explicit frmDCRInstructionMedicationSheetNew(QWidget *parent = nullptr);

    // The number kept between openings (core::DCRSheetIDNo); only the
    // patient-mode openers write it.
    static void SetIDNo(const QString &idNo);
    QString PatientModeIDNo() const override;

    void cmdShowdoctor_Click() override;

protected:
    void ResetOwnBoxes() override;
};
