/*
 * Ties the name of each admission, discharge and transfer window to the static function that opens
 * it, so other code can open a window by name without including its class.
 */
#include "adt/Registrations.h"

#include "adt/frmCancelMaintainedRoom.h"
#include "adt/frmClaimBillSLip.h"
#include "adt/frmClearPatient.h"
#include "adt/frmDischargeComm.h"
#include "adt/frmDischargeMenu.h"
#include "adt/frmDischargeNotice.h"
#include "adt/frmDoctors.h"
#include "adt/frmMaintainedRoom.h"
#include "adt/frmNewBornEntry.h"
#include "adt/frmNewBornRequests.h"
#include "core/WindowOpeners.h"

namespace adt {

// The names are plain text keys, so whoever asks for a window has to spell them as here, including
// the capital L in "frmClaimBillSLip".
void RegisterAdtWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmDischargeMenu"), &frmDischargeMenu::Open);
    core::RegisterWindowOpener(QStringLiteral("frmDoctors"), &frmDoctors::Open);
    core::RegisterWindowOpener(QStringLiteral("frmMaintainedRoom"), &frmMaintainedRoom::Open);
    core::RegisterWindowOpener(QStringLiteral("frmCancelMaintainedRoom"), &frmCancelMaintainedRoom::Open);
    core::RegisterWindowOpener(QStringLiteral("frmNewBornEntry"), &frmNewBornEntry::Open);
    // A second way into the newborn entry, under a menu's name: same window class, but a different
    // opener from "frmNewBornEntry".
    core::RegisterWindowOpener(QStringLiteral("mnuNewBorn"), &frmNewBornEntry::OpenForSelectedMother);
    core::RegisterWindowOpener(QStringLiteral("frmNewBornRequests"), &frmNewBornRequests::Open);
    core::RegisterWindowOpener(QStringLiteral("frmDischargeComm"), &frmDischargeComm::Open);
    core::RegisterWindowOpener(QStringLiteral("frmDischargeNotice"), &frmDischargeNotice::Open);
    core::RegisterWindowOpener(QStringLiteral("frmClearPatient"), &frmClearPatient::Open);
    core::RegisterWindowOpener(QStringLiteral("frmClaimBillSLip"), &frmClaimBillSLip::Open);
}

} // namespace adt
