#pragma once
// The statements of the newborn entry and of the newborn admission request
// list, on the shared connection with bound values. Errors reach the caller
// as core::DbError.

#include "core/Database.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace adt::data {

// What the mother's admission carries ("" without a row).
QString ReadMotherAccountNumber(const QString &motherIdNum);
QString ReadMotherHospitalPlan(const QString &motherIdNum);
// DRCode and DRName ("Last, First") of the admission's first attending doctor.
core::Recordset ReadMotherAttendingDoctor(const QString &motherIdNum);
// isBdayServerDateTime of the first settings row.
core::Recordset ReadBirthClockSetting();

// A request exists for these names (compared as codes) with a birth on that day.
bool IsRequestAlreadySent(const QString &lastName, const QString &firstName, const QString &motherName,
                          const QDate &birthDate);
// Runs the save procedure with the window's 23 to 25 values; answers the
// request's new number.
QString SaveNewBornBaby(const QVariantList &arguments);

// The request list's filters: names containing the key as typed, births
// later than today's 00:00:00, yesterday's and a given day's births.
core::Recordset NewBornRequestsByName(const QString &key);
core::Recordset NewBornRequestsByMother(const QString &key);
core::Recordset NewBornRequestsToday();
core::Recordset NewBornRequestsYesterday();
core::Recordset NewBornRequestsOn(const QDate &day);
// Sets a still pending request to "R"; false when it was no longer pending
// (or is gone).
bool RevokeNewBornRequest(const QString &idNum);
// The request's status as stored; Null when the request is gone.
QVariant ReadNewBornRequestStatus(const QString &idNum);

} // namespace adt::data
