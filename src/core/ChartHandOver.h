#pragma once
// What the chart (or a menu it opened) sets before it opens a window of
// another subsystem for its patient, under the names of that window's public
// properties. The window reads them when its opener runs (core::OpenWindow);
// the opener sets them anew before every opening.

#include <QString>

namespace core {

// frmPharmacyRequest.SetRevenue: "PH" the pharmacy menu, "CS" the supplies menu.
inline QString PharmacyRequestRevenue;
// frmReturn.isCSRMode (supplies instead of medicines), .PatientID (the
// admission number) and .ReturnOrAdjustment (1 posts returns, 2 adjusts).
inline bool ReturnIsCSRMode = false;
inline QString ReturnPatientID;
inline int ReturnOrAdjustment = 0;
// frmListPosted.isCSRMode (supplies) and .IdNum (the admission, trimmed),
// set by the return window.
inline bool ListPostedIsCSRMode = false;
inline QString ListPostedIdNum;
// frmPendingReturnedItems.IdNum, .HospNo, .Room, .Station, .PName, .Doctor,
// .Age and .Sex: the return window's patient boxes as shown.
inline QString PendingReturnsIdNum;
inline QString PendingReturnsHospNo;
inline QString PendingReturnsRoom;
inline QString PendingReturnsStation;
inline QString PendingReturnsPName;
inline QString PendingReturnsDoctor;
inline QString PendingReturnsAge;
inline QString PendingReturnsSex;
// frmRequestReprint.RevenueID: "PH" pharmacy, "CS" central supply.
inline QString RequestReprintRevenueID;
// frmNotificationforHemodialysis.IdNum and .HospNum.
inline QString HemodialysisIdNum;
inline QString HemodialysisHospNum;
// frmDoctors.SMSMode, .IdNum and .PName.
inline bool DoctorsSMSMode = false;
inline QString DoctorsIdNum;
inline QString DoctorsPName;
// True while a discharge instructions sheet works for the chart's patient;
// frmDCRInstructionMedicationSheetNew.SetIDNo is its admission number.
inline bool DCRSheetFromChart = false;
inline QString DCRSheetIDNo;
// frmDischargeMenu.txtADMDate ("MM/DD/YYYY") and .txtADMTime ("hh:mm:ss AM/PM").
inline QString DischargeMenuADMDate;
inline QString DischargeMenuADMTime;
// The department box of a department exam picker (frmPTFile.txtPtDept and
// the others): the clicked line of the chart's other departments' list.
inline QString PickerDepartmentLine;

} // namespace core
