#pragma once
// The print-outs of the patient selected in the patient list: crib tag,
// wristband, data sheet, clinical abstract, discharge summary, the newborn
// forms, the laboratory results by section, the request list and the
// patient's ledger. Each reads the current-patient record that the patient
// list set as a whole, so numbers and name always belong to one patient.
// Errors are reported through ShowErrorMessage.

namespace PatientPrintouts {

void mnuApgar_Click();
void mnuNewBornClassification_Click();
void mnuNewBornDiscInstructions_Click();
void mnuMaturity_Click();
void mnuScreening_Click();
void mnuLabChemistry_Click();
void mnuLabHematology_Click();
void mnuLabImmunoSerology_Click();
void mnuLabMicrobiology_Click();
void mnuLabMicroscopic_Click();
void mnuClinicalAbstract_Click();
void mnuDischargeSummary_Click();
void mnuPrintWristBand_Click();
void mnuCrib_Click();
void mnuRS_Click();
void mnuLedger_Click();
void mnuPrintDSheet_Click();
// Opens the fluid intake and output sheet (frmFluid) through its registered
// opener; it reads the current patient itself.
void mnuFluidIO_Click();

} // namespace PatientPrintouts
