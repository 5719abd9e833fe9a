#pragma once
// The statements of the discharge order windows: the discharge notice, and
// the posted procedures, stored case-rate lines and doctors of the case-rate
// order's grids. Every
// value goes as a bound parameter; errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace dischargeorders::data {

// STATION..Nurse_CheckDcrNotice: the admission's notice, or no row.
core::Recordset CheckNotice(const QString &idNum);
// STATION..Nurse_SendDcrNotice with the window's values in the procedure's
// order (texts; the case-rate order adds a Null station and the time flag).
void SendNotice(const QVariantList &arguments);
// Billing..sp_Billing_RevokeHBPS. Refused, with a text for the nurse, when
// the notice is gone (NoticeGoneState: revoked from another workstation since
// the window read it) or billing has processed it (NoticeProcessedState).
inline constexpr const char *NoticeGoneState = "P0002";
inline constexpr const char *NoticeProcessedState = "23514";
void RevokeNotice(const QString &idNum, const QString &userId, const QString &reason);
// One of those two refusals: its text is for the nurse, not an error.
bool IsNoticeRefusal(const core::DbError &e);

// Station..sp_Get_Patient_CurrentPostedProcedure: the procedures posted to
// the admission, seven columns by position.
core::Recordset PostedProcedures(const QString &idNum);
// The first stored case-rate line (rvs, casetype) of the admission for a
// diagnosis code, or for an RVS code.
core::Recordset StoredCaseRateLineByICD(const QString &idNum, const QString &icdCode);
core::Recordset StoredCaseRateLineByRVS(const QString &idNum, const QString &rvsCode);
// True when fees were saved with the admission's order.
bool HasStoredFees(const QString &idNum);
// The admission's doctors in the order the fee grids take them: attending
// doctors 1, 2, 5, 6 and 7, the admitting and the referring doctor, each a
// code column and its name (code, name, code, name ...); no row for an
// unknown admission.
core::Recordset AdmissionDoctors(const QString &idNum);
// The fees saved for a case type ("" the other doctors, Null read as ""):
// doctor's ID, name and amount (without the trailing zeros of its scale) in
// their order.
core::Recordset StoredFees(const QString &idNum, const QString &caseType);
// Station..sp_Get_Patient_AdditionalDoctors: ID and Name of attending doctors 6 to 15.
core::Recordset AdditionalDoctors(const QString &idNum);

} // namespace dischargeorders::data
