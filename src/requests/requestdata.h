#pragma once
// The statements of the request entry window. Errors reach the caller as
// core::DbError.

#include <QString>

#include <optional>

namespace requests::data {

// The exam master's Unrestricted value of the exam, as text ("0" for null),
// looked up in the department's master (laboratory, x-ray, ultrasound, other
// revenue for every other department); nothing when the master has no row.
std::optional<QString> ExamUnrestricted(const QString &departmentCode, const QString &examCode);

// The admission's MRI and mammography flags (0 for null); nothing when the
// admission has no detail row.
struct OtherRevenueFlags {
    int OkeyMRI = 0;
    int OkeyMammo = 0;
};
std::optional<OtherRevenueFlags> ReadOtherRevenueFlags(const QString &idNum);

} // namespace requests::data
