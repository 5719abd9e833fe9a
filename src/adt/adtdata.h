#pragma once
// The statements of the admission, discharge and transfer windows, on the
// shared connection with bound values. Errors reach the caller as
// core::DbError.

#include "core/Database.h"

#include <QString>

namespace adt::data {

// The admission's discharge-order notices, latest first (RecordStatus).
core::Recordset ReadDischargeNotice(const QString &idNum);
// The admission's pending requests; any row means one is pending.
core::Recordset ReadPendingRequests(const QString &idNum);

// The stored reasons of an admission ("" for no row or Null).
QString ReadHAMAReason(const QString &idNum);
QString ReadReasonReferredTo(const QString &idNum);
// The hospital's listed name by the stored HospID, else the typed ReferredTo.
QString ReadTransferredTo(const QString &idNum);
// HospitalID of the hospital of that exact name ("" when not listed).
QString ReadHospitalID(const QString &hospitalName);

void WriteHAMAReason(const QString &idNum, const QString &reason);
void WriteReferral(const QString &idNum, const QString &reason, const QString &referredTo, const QString &hospitalID);

} // namespace adt::data
