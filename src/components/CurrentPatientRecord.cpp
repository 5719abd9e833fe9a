/*
 * Rebuilds the shared current-patient globals in two independent stages: name and address from the
 * hospital number, then room, dates and account from the admission number. Each stage blanks its
 * globals before it looks anything up, so a failed lookup cannot leave the previous patient's data
 * behind. The result reports the second stage only.
 */
#include "components/CurrentPatientRecord.h"

#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"

namespace components {

bool LoadCurrentPatientRecord(const QString &hospitalNumberText, const QString &idNum)
{
    using core::TrimBlanks;
    const QString hospitalNumber = TrimBlanks(hospitalNumberText);
    clsPatientSearch *patients = PatientSearch.get();

    core::CurrentPatientName.clear();
    core::CurrentAddress.clear();
    // The pointer test comes first so that a missing search component skips the lookup. A patient
    // who is not found does not end the function; the admission is still tried.
    if (patients && !hospitalNumber.isEmpty() && patients->ValidatePatient(hospitalNumber)) {
        const clsPatientMaster &m = patients->PatientMaster();
        core::CurrentPatientName = TrimBlanks(m.Lastname) + QStringLiteral(", ") + TrimBlanks(m.FirstName) +
                                   QLatin1Char(' ') + TrimBlanks(m.MiddleName);
        core::CurrentAddress = m.Address.CompleteAddress;
    }

    core::CurrentRoomClassID.clear();
    core::CurrentRoomID.clear();
    core::CurrentRoomRate.clear();
    core::CurrentAdmissionDate.clear();
    core::CurrentDischargeDate.clear();
    core::CurrentAccountNumber.clear();
    core::CurrentCompany.clear();
    if (!patients || TrimBlanks(idNum).isEmpty() || !patients->ValidateAdmission(idNum))
        return false;
    const clsAdmission &a = patients->Admission();
    core::CurrentRoomClassID = a.Room.RoomClassID;
    core::CurrentRoomID = a.Room.RoomID;
    core::CurrentRoomRate = a.Room.RoomRate.toString();
    core::CurrentAdmissionDate = legacy::Format(a.AdmissionDate);
    // An invalid date and the zero date both stand for no discharge and give an empty text.
    core::CurrentDischargeDate =
        !a.DischargeDate.isValid() || a.DischargeDate == core::ZeroDate() ? QString() : legacy::Format(a.DischargeDate);
    const QString account = TrimBlanks(a.Account.AccountNumber);
    // With hospital number 1001, a blank account becomes 1001 and the company "PERSONAL"; account
    // 2002 stays and takes the admission's company. The company line compares the global just set,
    // so this order matters.
    core::CurrentAccountNumber = account.isEmpty() ? hospitalNumber : account;
    core::CurrentCompany = core::CurrentAccountNumber == hospitalNumber ? QStringLiteral("PERSONAL") : a.Account.Company;
    return true;
}

} // namespace components
