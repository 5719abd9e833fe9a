#pragma once
// The statements of the discharge notices, their clearing and the bill
// claim slips, on the shared connection with bound values. Errors reach the
// caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace adt::data {

// The notices still to be cleared, oldest first.
core::Recordset ReadDischargeNotices();
// The admission's notice with its patient; no row without one.
core::Recordset ReadDischargeNoticePatient(const QString &idNum);
// Clears the admission's notice in the user's name; how many it cleared
// (0 when it was cleared already).
int ClearPatientForDischarge(const QString &idNum, const QString &userId, const QString &remarks);

// The station's claim slips not printed yet.
core::Recordset ReadClaimSlips(const QString &stationCode);
// Every claim slip row of the admission marked printed by the user.
void MarkClaimSlipsPrinted(const QString &idNum, const QString &userId);

} // namespace adt::data
