#pragma once
// The statements of ordering and sending exams from the chart, all on the
// shared connection with bound values. Errors reach the caller.

#include "core/Database.h"
#include "core/Money.h"

#include <QString>
#include <QVariantList>

namespace chart::data {

enum class ExamMaster { Laboratory, Ultrasound, Xray };
// True when the exam master marks the exam "1" (a cash-basis patient may
// still have it); a missing row or value reads "0".
bool IsExamUnrestricted(ExamMaster master, const QString &examID);
// STATION..Nurse_GetExamAmount: rows with Amount.
core::Recordset ReadExamAmount(const QString &departmentCode, const QString &rateCode, const QString &examID);
// A blank before zero and positive amounts, a minus before negative ones,
// the plain decimal digits (" 150", " 12.5", "-3").
QString SignedAmountText(core::Money amount);

// ADMDiagnosis of the admission's history ("" for Null or no row).
QString ReadAdmittingDiagnosis(const QString &idNum);
// STATION..Nurse_CheckPatientRoom: a row (RoomID, StationID) when the patient
// is no longer in the room.
core::Recordset CheckPatientRoom(const QString &idNum, const QString &hospitalNumber, const QString &room);

void DeleteUserStatRequests(const QString &userID);
void DeleteUserDepartmentCharging(const QString &userID);
// STATION..Nurse_AppendNurseLogBook with its values; answers the request number it made.
QString AppendNurseLogBook(const QVariantList &values);
void SaveStatRequest(const QVariantList &values);
void AppendBillAdjustInfo(const QVariantList &values);
// STATION..sp_Nurse_Get_RequestNum_ReferenceNum.
core::Recordset GetRequestNumReferenceNum(const QString &idNum, const QString &userID, const QString &requestNum,
                                          const QString &kind);
void PrintToWard(const QString &dateText, const QString &stationCode);
void LaboratoryCharging(const QString &idNum);
// The x-ray, ultrasound, CT and heart station charging, by department code.
void DepartmentCharging(const QString &departmentCode, const QString &idNum, const QString &userID);

// The laboratory request form.
core::Recordset ReadLabRequestsOfSave(const QString &idNum, const QString &userID, const QString &referenceNum);
void CleanUpLabRequestForm(const QString &userID);
void SaveLabRequestFormRow(const QVariantList &values);
void SetLabPrintGroup(const QString &requestNum, const QString &printGroup);

} // namespace chart::data
