/*
 * Supplies the newer sheet's differences; its admission number lives in a shared core variable,
 * not in the window, so SetIDNo has to run before the number is read.
 */
#include "dischargesheets/frmDCRInstructionMedicationSheetNew.h"

#include "core/ChartHandOver.h"
#include "core/Trim.h"

#include <QLineEdit>

frmDCRInstructionMedicationSheetNew::frmDCRInstructionMedicationSheetNew(QWidget *parent)
    : DischargeSheetWindow(QStringLiteral("frmDCRInstructionMedicationSheetNew"), true, parent)
{
}

void frmDCRInstructionMedicationSheetNew::SetIDNo(const QString &idNo)
{
    core::DCRSheetIDNo = idNo;
}

QString frmDCRInstructionMedicationSheetNew::PatientModeIDNo() const
{
    return core::DCRSheetIDNo;
}

void frmDCRInstructionMedicationSheetNew::cmdShowdoctor_Click()
{
    // Focus moves on only when the search returns true.
    if (SearchDoctor(txtDoc, core::TrimBlanks(txtDoc->text())))
        focusNextChild();
}

void frmDCRInstructionMedicationSheetNew::ResetOwnBoxes()
{
    txtDiet->clear();
}
