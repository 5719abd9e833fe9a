#pragma once
// The statements of the OR schedule request list and the hemodialysis
// notification. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QVariantList>

namespace requests::orhemo {

// SCHEDULE..sp_ListORSchedule_Request: the station's OR schedule requests.
core::Recordset ListORScheduleRequests(const QString &stationCode);
// SCHEDULE..sp_Revoke_ORSchedule_Request with its four arguments.
void RevokeORScheduleRequest(const QString &key1, const QString &key2, const QString &userID, qint32 recordNum);

// Dialyzers whose description begins with the text (Code, Description).
core::Recordset ListDialyzers(const QString &beginning);
// PatientClass of the admission ("" for Null); false when it has no row.
bool ReadPatientClass(const QString &idNum, QString &patientClass);
// The Transdate of the admission's pending request; empty result when none.
core::Recordset PendingNotification(const QString &idNum);
// The nineteen texts of a request and the station-log line, in one transaction.
void SendHemodialysisRequest(const QVariantList &values, const QString &idNum, const QString &userID,
                             const QString &stationCode);
core::Recordset ListHemodialysisRequests(const QString &stationCode);
// The revocation and its station-log line for the row's admission, in one transaction.
void RevokeHemodialysisRequest(const QString &key, const QString &idNum, const QString &userID,
                               const QString &stationCode);

} // namespace requests::orhemo
