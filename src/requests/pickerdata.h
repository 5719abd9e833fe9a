#pragma once
// The statements of the department exam pickers. Errors reach the caller as
// core::DbError.

#include "core/Database.h"

#include <QString>

#include <optional>

namespace requests::data {

// The department masters a picker reads; each maps to one fixed statement.
enum class PickerMaster { None, CT, HeartStation, Nuclear, PhysicalTherapy, Pulmonary };

// Unrestricted of the exam as text ("0" for null); nothing when the master
// has no row for the exam.
std::optional<QString> PickerUnrestricted(PickerMaster master, const QString &examCode);
// rateF of the exam; nothing when the master has no row or the rate is null.
std::optional<core::Money> PickerRateF(PickerMaster master, const QString &examCode);
// STATION..Nurse_GetExamAmount (department, rate code, exam): rows with Amount.
core::Recordset PickerExamAmount(const QString &departmentCode, const QString &rateCode, const QString &examCode);

} // namespace requests::data
