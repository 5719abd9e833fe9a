#pragma once
// The site settings: hospital-wide and station-wide values copied from the first
// row of the hospital information table and of the nursing settings table by
// LoadSettings. Each is named after its column (five hospital columns have
// descriptive names). Windows read them directly; only LoadSettings writes them
// (and the parameter load may switch NoRequestingAfterFinalNotice on).

#include "core/Globals.h"

#include <QDateTime>
#include <QString>

namespace modSettings {

// PATIENT_DATA..tbHospitalInfo, in the order of reading.
inline QString HospitalName;  // column Company
inline QString HospitalAddress;  // column Address1
inline bool Bygeneric = false;
inline QString ComponentServerName;  // column MTSServerName
inline bool IsNursePrint = false;
inline QString HospitalPhone;  // column PhoneNum
inline QString ClientCode;  // column ClientName
inline bool IsLBDirectCharging = false;
inline bool IsXRDirectCharging = false;
inline bool IsUSDirectCharging = false;
inline bool IsCTDirectCharging = false;
inline bool IsHSDirectCharging = false;
inline bool IsShowAmount = false;
inline bool IsPrintChargeSlip = false;
inline bool IsCutoffClearance = false;
inline QDateTime CutoffClearanceTime = core::ZeroDate();
inline bool IsValidateRoomTransfer = false;
inline bool IsAllowRoomTransferWithPendingRequest = false;
inline bool ISAllowDRAVPostChargesIfCashBasis = false;
inline bool IsAllowSupervisorCodeForCancellationOfCharges = false;
inline bool IsAllowPostReturnMedicinesInNursery = false;
inline bool IsAllowClinicalAssessmentWithoutValidation = false;
inline bool IsAllowEntryOfReasonForCancellation = false;
inline bool IsAllowByPassClinicalDepartmentCashBasis = false;
inline qint16 PSIOxygenComputationType = 0;
inline bool isallowopenclosetank = false;
inline bool isstat = false;
inline double CashStatRate = 0.0;
inline double chargeStatRate = 0.0;
inline bool AllowZeroOnHand = false;
inline bool islistcost = false;
inline bool isCompanyPrice = false;
inline bool isAllowEditAmount = false;
inline bool AllowViewLabVerifiedResult = false;
inline bool isClearFinalDiag = false;
inline bool blnRequireRadioReason = false;
inline bool UseICDNurseDischarge = false;
inline bool RequireNurseMedicalFee = false;
inline bool IsAllowBillingCheckListEntry = false;
inline bool MultipleDxNurseCaseRate = false;
inline bool RequireCaseRateTag = false;
inline bool EnableSaveButtonDischargeOrder = false;
inline bool HighAlert = false;
inline bool IsAutoSavingOfDischargeOrderDateTime = false;
inline bool IsAllowNurseToDischarge = false;

// STATION..tbNursing_Settings, in the order of reading.
inline bool DRAVNoPreprinted = false;
inline bool ValidateUnusedMedClearance = false;
inline bool isAllowNewBornEntry = false;
inline bool ShowPrecautions = false;
inline bool DOrderCaseRate = false;
inline bool AdmMedsAdvQty = false;
inline bool NoRoomTransfer = false;
inline bool NoRequestingAfterFinalNotice = false;
inline bool PrintPHCSRequest = false;
inline bool AppendDrugDescCharge = false;
inline qint16 AssessmentMaxItems = 0;
inline bool NurseResultDispositionOnly = false;
inline bool PHICOneDay = false;
inline bool AutoBillingDate = false;
inline bool EditVSByAuthor = false;
inline bool VSAllowINC = false;
inline bool AllowEditDeleteVitalSigns = false;

// The AccessCodeCipherKey and UserRightsAccessCode of the access-code dialogs
// are kept in the station's settings in the database and read where used.

// Reads both settings rows and then the program parameters. Ignores every
// error and shows nothing.
void LoadSettings();

} // namespace modSettings
