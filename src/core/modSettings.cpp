/*
 * Copies one row from each of two settings tables into the global variables of modSettings. Two
 * arrays of Column entries drive the work, each entry tying a database column to the variable it
 * fills. LoadSettings first clears the marked variables of both arrays, then has loadRow fetch
 * each row and pass its fields to read, and loads the program parameters last. Errors are
 * swallowed per column and per query, so a load runs to its end with whatever could be read.
 */
#include "core/modSettings.h"

#include "core/Database.h"
#include "core/clsParameters.h"

#include <limits>
#include <variant>

namespace modSettings {

namespace {

// The setting a column fills. Flags and integers are cleared before each load
// (except Bygeneric); texts, the cut-off time, the rates and Bygeneric keep
// the value of the previous load when their column is missing, Null or
// unreadable.
using Target = std::variant<bool *, qint16 *, double *, QString *, QDateTime *>;

// A new setting needs its variable in the header and one entry here; the pointer's type alone
// decides how the field is converted.
struct Column {
    const char *name;
    Target target;
    // True resets the setting before the load, so that a lost column reads as off and not as its
    // old value. clear handles only bool and qint16; on any other type the mark has no effect.
    bool cleared;
};

// Entries are independent of each other, so their order does not affect the result. Changing a
// variable's type in the header changes its conversion without an edit here.
const Column kHospitalInfo[] = {
    {"Company", &HospitalName, false},
    {"Address1", &HospitalAddress, false},
    {"Bygeneric", &Bygeneric, false},
    {"MTSServerName", &ComponentServerName, false},
    {"IsNursePrint", &IsNursePrint, true},
    {"PhoneNum", &HospitalPhone, false},
    {"ClientName", &ClientCode, false},
    {"IsLBDirectCharging", &IsLBDirectCharging, true},
    {"IsXRDirectCharging", &IsXRDirectCharging, true},
    {"IsUSDirectCharging", &IsUSDirectCharging, true},
    {"IsCTDirectCharging", &IsCTDirectCharging, true},
    {"IsHSDirectCharging", &IsHSDirectCharging, true},
    {"IsShowAmount", &IsShowAmount, true},
    {"IsPrintChargeSlip", &IsPrintChargeSlip, true},
    {"IsCutoffClearance", &IsCutoffClearance, true},
    {"CutoffClearanceTime", &CutoffClearanceTime, false},
    {"IsValidateRoomTransfer", &IsValidateRoomTransfer, true},
    {"IsAllowRoomTransferWithPendingRequest", &IsAllowRoomTransferWithPendingRequest, true},
    {"ISAllowDRAVPostChargesIfCashBasis", &ISAllowDRAVPostChargesIfCashBasis, true},
    {"IsAllowSupervisorCodeForCancellationOfCharges", &IsAllowSupervisorCodeForCancellationOfCharges, true},
    {"IsAllowPostReturnMedicinesInNursery", &IsAllowPostReturnMedicinesInNursery, true},
    {"IsAllowClinicalAssessmentWithoutValidation", &IsAllowClinicalAssessmentWithoutValidation, true},
    {"IsAllowEntryOfReasonForCancellation", &IsAllowEntryOfReasonForCancellation, true},
    {"IsAllowByPassClinicalDepartmentCashBasis", &IsAllowByPassClinicalDepartmentCashBasis, true},
    {"PSIOxygenComputationType", &PSIOxygenComputationType, true},
    {"isallowopenclosetank", &isallowopenclosetank, true},
    {"isstat", &isstat, true},
    {"CashStatRate", &CashStatRate, false},
    {"chargeStatRate", &chargeStatRate, false},
    {"AllowZeroOnHand", &AllowZeroOnHand, true},
    {"islistcost", &islistcost, true},
    {"isCompanyPrice", &isCompanyPrice, true},
    {"isAllowEditAmount", &isAllowEditAmount, true},
    {"AllowViewLabVerifiedResult", &AllowViewLabVerifiedResult, true},
    {"isClearFinalDiag", &isClearFinalDiag, true},
    {"blnRequireRadioReason", &blnRequireRadioReason, true},
    {"UseICDNurseDischarge", &UseICDNurseDischarge, true},
    {"RequireNurseMedicalFee", &RequireNurseMedicalFee, true},
    {"IsAllowBillingCheckListEntry", &IsAllowBillingCheckListEntry, true},
    {"MultipleDxNurseCaseRate", &MultipleDxNurseCaseRate, true},
    {"RequireCaseRateTag", &RequireCaseRateTag, true},
    {"EnableSaveButtonDischargeOrder", &EnableSaveButtonDischargeOrder, true},
    {"HighAlert", &HighAlert, true},
    {"IsAutoSavingOfDischargeOrderDateTime", &IsAutoSavingOfDischargeOrderDateTime, true},
    {"IsAllowNurseToDischarge", &IsAllowNurseToDischarge, true},
};

// Every entry is cleared first, so without a station row all of these end as false or 0, apart
// from what the parameter load switches on.
const Column kNursingSettings[] = {
    {"DRAVNoPreprinted", &DRAVNoPreprinted, true},
    {"ValidateUnusedMedClearance", &ValidateUnusedMedClearance, true},
    {"isAllowNewBornEntry", &isAllowNewBornEntry, true},
    {"ShowPrecautions", &ShowPrecautions, true},
    {"DOrderCaseRate", &DOrderCaseRate, true},
    {"AdmMedsAdvQty", &AdmMedsAdvQty, true},
    {"NoRoomTransfer", &NoRoomTransfer, true},
    {"NoRequestingAfterFinalNotice", &NoRequestingAfterFinalNotice, true},
    {"PrintPHCSRequest", &PrintPHCSRequest, true},
    {"AppendDrugDescCharge", &AppendDrugDescCharge, true},
    {"AssessmentMaxItems", &AssessmentMaxItems, true},
    {"NurseResultDispositionOnly", &NurseResultDispositionOnly, true},
    {"PHICOneDay", &PHICOneDay, true},
    {"AutoBillingDate", &AutoBillingDate, true},
    {"EditVSByAuthor", &EditVSByAuthor, true},
    {"VSAllowINC", &VSAllowINC, true},
    {"AllowEditDeleteVitalSigns", &AllowEditDeleteVitalSigns, true},
};

// Stores the column's value in its setting, or throws (missing column, Null,
// a value that does not convert) and leaves the setting as it was.
void read(const core::Field &field, const Target &target)
{
    // Tested before any conversion, so that a Null cannot pass as false, 0 or an empty text and
    // overwrite a kept value such as HospitalName.
    if (field.isNull())
        throw core::DbError(QStringLiteral("Invalid use of Null"));
    // The lambda is compiled once for each pointer type in Target, and T picks the branch. The
    // last else stands for QDateTime, so a type added to Target needs a branch of its own before
    // it.
    std::visit(
        [&field](auto *setting) {
            using T = std::remove_pointer_t<decltype(setting)>;
            if constexpr (std::is_same_v<T, bool>) {
                *setting = field.toBool();
            } else if constexpr (std::is_same_v<T, qint16>) {
                // Read as int first so that the range can be checked: 40000 cast straight to
                // qint16 would become -25536. With the throw the setting keeps the 0 that clear
                // gave it.
                const int v = field.toInt();
                if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
                    throw core::DbError(QStringLiteral("Overflow"));
                *setting = qint16(v);
            } else if constexpr (std::is_same_v<T, double>) {
                *setting = field.toDouble();
            } else if constexpr (std::is_same_v<T, QString>) {
                *setting = field.text();
            } else {
                *setting = field.toDateTime();
            }
        },
        target);
}

// Taking the array by reference lets N follow from its length, so adding an entry needs no count
// to be updated.
template <size_t N>
void clear(const Column (&columns)[N])
{
    for (const Column &c : columns) {
        if (!c.cleared)
            continue;
        // get_if answers null when the variant holds another type. The first star reaches the
        // stored pointer, the second the setting itself.
        if (auto *flag = std::get_if<bool *>(&c.target))
            **flag = false;
        else if (auto *number = std::get_if<qint16 *>(&c.target))
            **number = 0;
    }
}

// Reads the first row of the statement's result into the settings, each
// column on its own: one that fails leaves only its own setting unchanged.
template <size_t N>
void loadRow(const QString &statement, const Column (&columns)[N])
{
    // Declared outside the try because the loop below still reads from it.
    core::Recordset rs;
    try {
        rs = core::Db().Open(statement);
    } catch (...) {
        // Nothing has been read at this point: cleared settings stay false or 0, the others keep
        // their previous values. An empty table ends the same way.
        return;
    }
    if (rs.EOF_())
        return;
    for (const Column &c : columns) {
        // The try is inside the loop so that one bad column does not stop the columns after it.
        try {
            read(rs.Fields(QString::fromLatin1(c.name)), c.target);
        } catch (...) {
        }
    }
}

} // namespace

void LoadSettings()
{
    // Both arrays are cleared before either query runs, so a failed query cannot leave flags
    // standing from an earlier load.
    clear(kHospitalInfo);
    clear(kNursingSettings);

    // Ordered by the key so that "the first row" is the same on every
    // workstation; the other rows are not read.
    loadRow(QStringLiteral("SELECT * FROM patient_data.tbhospitalinfo ORDER BY hospitalinfoid LIMIT 1"),
            kHospitalInfo);
    // Runs even when the hospital row could not be read, since loadRow lets no error out.
    loadRow(QStringLiteral("SELECT * FROM station.tbnursing_settings ORDER BY nursingsettingsid LIMIT 1"),
            kNursingSettings);

    // May switch NoRequestingAfterFinalNotice on (NoChargesAfterDOrder).
    try {
        // Has to follow the nursing row, which writes the same flag and would otherwise overwrite
        // the value set here. An error leaves the settings already read in place.
        core::Parameters().LoadParameters();
    } catch (...) {
    }
}

} // namespace modSettings
