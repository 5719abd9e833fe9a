#pragma once
// The discharge notice's statements of the discharge order windows. Every
// value goes as a bound parameter; errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QStringList>

namespace dischargeorders::data {

// STATION..Nurse_CheckDcrNotice: the admission's notice, or no row.
core::Recordset CheckNotice(const QString &idNum);
// STATION..Nurse_SendDcrNotice with the window's texts in the procedure's order.
void SendNotice(const QStringList &arguments);
// Billing..sp_Billing_RevokeHBPS. Refused, with a text for the nurse, when
// the notice is gone (NoticeGoneState: revoked from another workstation since
// the window read it) or billing has processed it (NoticeProcessedState).
inline constexpr const char *NoticeGoneState = "P0002";
inline constexpr const char *NoticeProcessedState = "23514";
void RevokeNotice(const QString &idNum, const QString &userId, const QString &reason);

} // namespace dischargeorders::data
