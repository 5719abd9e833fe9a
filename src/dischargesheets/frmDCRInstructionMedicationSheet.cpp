/*
 * Supplies what sets the free-text sheet apart from its base window: the admission comes from the
 * open chart, and the text areas grow when a parameter leaves the extra section out.
 */
#include "dischargesheets/frmDCRInstructionMedicationSheet.h"

#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"

#include <QGroupBox>
#include <QTextEdit>

namespace {
// Without "Other Instructions" the two text frames take its room.
constexpr int kTallFrame = 6675;
// 390 less than the frame height (6675 - 6285), so the two constants have to change together.
constexpr int kTallBox = 6285;
} // namespace

frmDCRInstructionMedicationSheet::frmDCRInstructionMedicationSheet(QWidget *parent)
    : DischargeSheetWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), false, parent)
{
}

QString frmDCRInstructionMedicationSheet::PatientModeIDNo() const
{
    core::ChartWindow *chart = core::Chart();
    return chart ? chart->AdmissionNumber() : QString();
}

void frmDCRInstructionMedicationSheet::ResetOwnBoxes()
{
    txtDCRMedications->clear();
}

void frmDCRInstructionMedicationSheet::AfterInitialize()
{
    if (core::Parameters().NurseShowDCRInsShowOtherInstructions()) {
        ShowOtherInstructions();
        return;
    }
    // Reached only with the parameter off; heights change while each widget keeps its own width.
    for (QGroupBox *f : {fraDCRInstructions, fraDCRMedications})
        f->resize(f->width(), core::Px(kTallFrame));
    for (QTextEdit *box : {txtDCRInstructions, txtDCRMedications})
        box->resize(box->width(), core::Px(kTallBox));
}
