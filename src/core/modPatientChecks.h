#pragma once
// Patient and account checks a window asks before it lets the nurse act for a
// patient, and the chart patient's transplant, dialysis, package, VIP and
// senior-citizen information (LoadOtherInfo, SaveOtherInfo).
//
// Errors: GetPrecautions, HasPendingRoomTransfer and HasUnpaidAssessments
// report through ShowErrorMessage and answer False or ""; GetAccountCompanies
// and HasPackage ignore errors silently; every other routine lets a
// core::DbError reach its caller.

#include <QString>

namespace modGlobals {

// True after a warning when the admission's billing date is set (the account
// is closed). The patient component serves every window, so it is asked (and
// refreshed) only while it holds this admission; any other admission is read
// from the database. An unknown admission is a core::DbError.
bool IsAccountClosed(const QString &idNum);
bool IsDepartmentCleared(const QString &idNum, const QString &departmentCode);
// True when the station's charges are on cash basis (OkeyDRAV not set);
// False without a tbPatient2 row.
bool IsOnCashBasis(const QString &idNum);
bool HasMaintainedRoom(const QString &idNum);
bool HasPatientsOwnMedicines(const QString &idNum);
bool IsReceivableUpdate(const QString &idNum);
bool IsSeniorCitizen(const QString &idNum);
// fieldName "SEX" or "MIDDLENAME" (exactly); any other name answers "".
QString GetPatientMasterField(const QString &hospitalNumber, const QString &fieldName);
QString GetPrecautions(const QString &idNum);
bool HasOpenDischargeNotice(const QString &idNum);
// An oxygen tank of the admission is still open (status 1).
bool HasOpenTank(const QString &idNum);
// "PERSONAL", the company, or both accounts joined by "/".
QString GetAccountCompanies(const QString &idNum);
bool IsCompanyClassS(const QString &accountNumber);
bool HasPackage(const QString &idNum);
bool HasPendingRoomTransfer(const QString &idNum);
bool HasUnpaidAssessments(const QString &idNum, const QString &departmentCode);

// Reads the chart patient's other information into TransplantCode,
// DialysisCode, TransplantText, DialysisText and the chart's caption, which
// is rebuilt from the chart's base caption on every call.
void LoadOtherInfo();
// Saves TransplantCode and DialysisCode for the chart's admission.
void SaveOtherInfo();
// TransplantText and DialysisText from the two codes; a code outside their
// values leaves its text as it was.
void SetTransplantAndDialysisTexts();
// The same rule for given codes ("0", "1", "2"; other codes leave a text as it was).
void SetTransplantAndDialysisTexts(const QString &transplantCode, const QString &dialysisCode);

} // namespace modGlobals
