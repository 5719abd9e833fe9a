#pragma once
// Process-wide values shared by the windows, under their given names.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace core {

// The zero date of the legacy runtime: 30 December 1899, 00:00.
inline QDateTime ZeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// Station identity.
inline QString StationCode = QStringLiteral("DRA");
inline const QString DepartmentName = QStringLiteral("NEONATAL ICU");

// The last date and time read from the server (GetServerDate).
inline QDateTime ServerDate = ZeroDate();

// Results of the validation dialogs.
inline QString ValidatedUserID;
inline QString ValidatedUserName;
inline QString ValidationRemark;
inline QString SupervisorUserID;
inline int PostOrCancel = 0;

// The employee picked in the user picker (frmUser); empty without a pick.
inline QString SelectedUserCode;
inline QString SelectedUserName;

// Current patient, set by the patient list.
inline QString CurrentHospitalNumber;
// The exam type of the result inquiry (frmXray): "XR", "US" or "CT".
inline QString InquiryExamType;
inline QString CurrentIDNum;
inline int SelectedPatientRow = 0;
inline int PatientListRow = 0;
inline QString CurrentPatientName;
inline QString CurrentAddress;
inline QString CurrentRoomClassID;
inline QString CurrentRoomID;
inline QString CurrentRoomRate;
inline QString CurrentAdmissionDate;
inline QString CurrentDischargeDate;
inline QString CurrentAccountNumber;
inline QString CurrentCompany;
inline QString PatientTypeCode;
// The receivable window's own patient, apart from the chart's.
inline QString ReceivableHospitalNumber;
inline QString ReceivableIDNum;
inline QString ReceivableCompany;
inline QString ReceivableMembership;
inline QString ReceivableAdmissionType;
// The last "Is it Stat/Holiday?" answer of an entry window: "Y" or "N".
inline QString StatHolidayAnswer = QStringLiteral("N");
// The assessment remarks dialog's results for the line being priced.
inline QString AssessmentRemarks;
inline QString AssessmentSpecimenID;

// Chart reload flags, read and cleared tab by tab by the chart.
struct ChartReloadFlags {
    bool ReloadVitalSigns = false;
    bool ReloadXrayResults = false;
    bool ReloadUltrasoundResults = false;
    bool ReloadCTResults = false;
    bool ReloadClinicalSummary = false;
    bool ReloadLabResults = false;
    bool ReloadHeartResults = false;
    bool ReloadPTResults = false;
    bool ReloadNuclearResults = false;
    bool ReloadPulmoResults = false;
    bool ReloadORSchedule = false;
    bool ReloadNeuroResults = false;
};
inline ChartReloadFlags Reload;

// Reports.
inline QString ReportDateFrom;
inline QString ReportDateTo;
inline bool ReportPrintAllowed = true;

// Exam checks and orders.
inline QString PendingExamMessageHead;
inline QString PendingExamMessageTail;
inline QString ExamSpecimenCode;
inline bool HasSeveralSpecimens = false;
inline bool SaveOrdersOnExit = false;

// Transplant and dialysis information of the chart's patient (LoadOtherInfo,
// the chart and the remarks dialog write them).
inline QString TransplantCode;   // "0" non-transplant, "1" transplant
inline QString DialysisCode;     // "0" none, "1" pre-dialysis, "2" post-dialysis
inline QString TransplantText;   // "Non_Transplant" or "Transplant"
inline QString DialysisText;     // "None", "Pre-Dialysis" or "Post-Dialysis"

// Inventory location of the last revenue code that had one (GetRevenueLocation).
inline QString RevenueLocationID;

// The location picked in the location dialog (frmLocation); both empty after Cancel.
inline QString SelectedLocationID;
inline QString SelectedLocationName;

// Start-up state of the main window.
inline bool IsSignedOn = false;    // True once the sign-on component is connected
inline bool IsClientGAW = false;   // the site GAW (set at start-up, never cleared)
inline bool IsGenieLoaded = false; // the character "genie" is loaded

// The values of one exam handed back by the remarks dialog (frmRemarks).
inline QString ExamStat = QStringLiteral("N");  // "Y" stat, "N" routine
inline QString ExamRemarks;
inline QString ExamReason;
inline QString ExamReaderCode;
inline bool IsAMPickUp = false;
inline bool IsPortableMachine = false;
inline bool RemarksCancelled = false;
// The amount of the exam being ordered, as the Orders grid shows it.
inline QString ExamAmount;

// The oxygen consumed (PSI) that the PSI reading dialog hands back to the
// entry window that showed it; that window sets it to 0 before each showing.
inline qint16 PSIConsumed = 0;

// The requesting-doctor dialog's choice ("0" for a doctor typed by name).
inline QString RequestingDoctorCode;
inline QString RequestingDoctorName;

// Numbers drawn by the last save that charged laboratory orders directly.
inline QString LastRequestNum;
inline QString RequestReferenceNum;

} // namespace core
