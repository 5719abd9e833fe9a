// The Post Charges window's CDF button.

#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/modCDF.h"
#include "core/Globals.h"
#include "core/modSettings.h"

#include <QPushButton>

void frmCharge::LoadCdfButton()
{
    if (modSettings::ClientCode != QLatin1String("VEPR")) {
        cmdCDF->hide();
        return;
    }
    // A failed computation has been reported; the window stays open without the button.
    const modCDF::CdfOutcome outcome = modCDF::RunCDF(core::CurrentIDNum, core::CurrentHospitalNumber);
    cmdCDF->setVisible(outcome != modCDF::CdfOutcome::Failed);
    cmdCDF->setEnabled(outcome == modCDF::CdfOutcome::Balance);
}

void frmCharge::cmdCDF_Click() { frmCdfViewing::Instance()->exec(); }
