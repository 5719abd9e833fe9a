#pragma once
// The statements of the chart's gates, action buttons and keys, on the
// shared connection with bound values. Errors reach the caller.

#include "core/Database.h"

#include <QString>

namespace chart::data {

// The departments the charge entry and the cash assessment may charge:
// RevenueID, ItemName.
core::Recordset ReadChargingCodes();
// The clinical assessment's departments (RevenueID, ItemName); withoutValidation 1 or 0.
core::Recordset ReadClinicalDepartments(const QString &idNum, int withoutValidation);
// The remote-control rental charges (Amount of each row).
core::Recordset ReadRemoteControlCharges(const QString &idNum);
// CashBasis and Department of a department of the request entry; no row for an unknown code.
core::Recordset ReadOtherDepartmentCashBasis(const QString &idNum, const QString &departmentCode);
// The MRI or the centre-for-women flag of the admission (okeymri, okeymammo)
// as "okey", 0 when null; no row without the admission's tbPatient2 row.
enum class SpecialFlag { Mri, Mammo };
core::Recordset ReadSpecialDepartmentFlag(const QString &idNum, SpecialFlag flag);

} // namespace chart::data
