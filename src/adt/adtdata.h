#pragma once
// The statements of the admission, discharge and transfer windows, on the
// shared connection with bound values. Errors reach the caller as
// core::DbError.

#include "core/Database.h"

#include <QString>
#include <QStringList>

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

// The doctors window. Attending doctors 3 to 15 through the station's
// procedure (admission number as given), or, where the database lacks it,
// attending doctors 3 to 5 from the admission row (attendingdr3 to 5 when
// has3rd4thDxFields, else 5 to 7) with names "Last, First Middle".
core::Recordset ReadPatientDoctors(const QString &idNum);
core::Recordset ReadPatientDoctorsFallback(const QString &idNum, bool has3rd4thDxFields);
// The admission's row of doctor change dates (dr2 to dr17), if any.
core::Recordset ReadDoctorChangeDates(const QString &idNum);
// The admission number followed by the slots' codes (10 or 17), in slot order.
void UpdatePatientDoctors(const QString &idNum, const QStringList &codes);

} // namespace adt::data
