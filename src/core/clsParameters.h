/*
 * Keeps the switches, numbers and texts that steer the program in one plain object: a private
 * member with a starting value for each parameter, and an inline getter that returns a copy of it.
 * The only writer is LoadParameters, which reaches the members through a table of member pointers,
 * so the getters do no lookup and no database work. Values therefore change only when a load runs.
 * The comment behind each getter is the key under which the value is stored, which often differs
 * from the getter's name.
 */
#pragma once
// The program parameters: the station's key and value switches of
// STATION..tbNurseSetup, loaded by LoadParameters (at the end of LoadSettings)
// into the one instance Parameters(). Read-only properties; before the first
// load every flag is False, every number 0 and every text empty.

#include <QString>

namespace core {

// A new parameter needs four matching changes: the member and the getter here, and a table entry
// and a higher asserted count in LoadParameters. A member without a table entry would compile but
// keep its starting value for good, as neither the reset nor the rows would reach it. The helper
// used in the table has to suit the member's type and the wanted default.
class clsParameters {
public:
    bool ShowStocksMonitoring() const { return m_ShowStocksMonitoring; }  // DRAVShowStocksMonitoring
    // The prefix of this key is DRA, not DRAV; keys are compared exactly, so a row spelled
    // DRAVUseBFileFixRate would be ignored.
    bool UseBFileFixRate() const { return m_UseBFileFixRate; }  // DRAUseBFileFixRate
    // A QString returned by value shares its data until one side changes, so the copy is cheap,
    // and the caller's text stays as it was when a later load replaces the member.
    QString BirCSlipFormat() const { return m_BirCSlipFormat; }  // BirCSlipFormat
    bool FifteenCSlipFormat() const { return m_FifteenCSlipFormat; }  // FifteenCSlipFormat
    QString NewCSlipFormat() const { return m_NewCSlipFormat; }  // CSlipFormat
    // A row's number is rounded before it is stored, so "60.5" gives 60 here. Without a usable row
    // the load leaves 0, the same as before any load.
    qint16 DiastolicMin() const { return m_DiastolicMin; }  // DiastolicMin
    // This is 0 before the first load and 300 after a load without a usable row, so a caller that
    // takes it as an upper limit must run after the load.
    qint16 SystolicMax() const { return m_SystolicMax; }  // SystolicMax
    bool AskForHAMADetails() const { return m_AskForHAMADetails; }  // AskForHAMADetails
    QString RequireCF4Start() const { return m_RequireCF4Start; }  // CF4RequireStart
    bool AskForReasonTransfer() const { return m_AskForReasonTransfer; }  // AskForReasonTransfer
    bool NoPNFByPass() const { return m_NoPNFByPass; }  // NoPNFByPass
    bool CheckPNF() const { return m_CheckPNF; }  // CheckPNF
    QString TestServer() const { return m_TestServer; }  // TestServerIP
    QString LiveServer() const { return m_LiveServer; }  // LiveServerIP
    bool HideServerIP() const { return m_HideServerIP; }  // HideServerIP
    bool PipeOXNoInitialCharge() const { return m_PipeOXNoInitialCharge; }  // PipeOXNoInitialCharge
    // Falls back to 200 on a load without a usable row. A number above 32767 counts as unusable,
    // as it does for the other 16-bit properties.
    qint16 MaxRespiratoryRate() const { return m_MaxRespiratoryRate; }  // MaxRespiratoryRate
    bool HideExtraMeal() const { return m_HideExtraMeal; }  // DRAVHideExtraMeal
    bool DcrOrderValidateCF4() const { return m_DcrOrderValidateCF4; }  // DcrOrderValidateCF4
    bool NursePrintCF4() const { return m_NursePrintCF4; }  // DRAVPrintCF4
    bool Has3rd4thDxFields() const { return m_Has3rd4thDxFields; }  // NurseHas3rd4thDxFields
    bool LabTabularSelection() const { return m_LabTabularSelection; }  // LabTabularSelection
    bool ShowCF4() const { return m_ShowCF4; }  // DRAVShowCF4
    bool HistoricalUseLabFormat() const { return m_HistoricalUseLabFormat; }  // HistoricalUseLabFormat
    bool AssessmentRemarksPerColumn() const { return m_AssessmentRemarksPerColumn; }  // DRAVAssessmentRemarksPerColumn
    // True after a load unless a row says "0", as are the weight flag and the three circumference
    // flags below. The room flag among them works the other way and needs a "1".
    bool ReqNewBornLength() const { return m_ReqNewBornLength; }  // DRAVReqNewBornLength
    bool ReqNewBornWeight() const { return m_ReqNewBornWeight; }  // DRAVReqNewBornWeight
    bool ReqRoomNewBornEntry() const { return m_ReqRoomNewBornEntry; }  // DRAVReqRoomNewBornEntry
    bool ReqAbdCircum() const { return m_ReqAbdCircum; }  // DRAVReqAbdCircum
    bool ReqChestCircum() const { return m_ReqChestCircum; }  // DRAVReqChestCircum
    bool ReqHeadCircum() const { return m_ReqHeadCircum; }  // DRAVReqHeadCircum
    // Holds whole numbers only, so a row with "150.75" gives 151; without a usable row the load
    // leaves 100.
    qint32 PortableAmount() const { return m_PortableAmount; }  // RadioPortableAmount
    QString OXTankItemCode() const { return m_OXTankItemCode; }  // DRAVOXTankItemCode
    bool HideCSPHRequestAmt() const { return m_HideCSPHRequestAmt; }  // NurseHideCSPHRequestAmt
    bool DontAllowINCPackage() const { return m_DontAllowINCPackage; }  // DRAVDontAllowINCPackage
    bool HMORateByRoomClass() const { return m_HMORateByRoomClass; }  // DRAVHMORateByRoomClass
    bool EnableHMORate() const { return m_EnableHMORate; }  // EnableDRAVHMORate
    // The row that turns this on also sets modSettings::NoRequestingAfterFinalNotice, so the key
    // has an effect beyond the callers of this getter.
    bool NoChargesAfterDOrder() const { return m_NoChargesAfterDOrder; }  // NoChargesAfterDOrder
    bool ChkUnpaidAssessDOrder() const { return m_ChkUnpaidAssessDOrder; }  // ChkUnpaidAssessDOrder
    bool ClinAssessRequireDx() const { return m_ClinAssessRequireDx; }  // ClinAssessRequireDx
    bool DontRequireVSTemp() const { return m_DontRequireVSTemp; }  // DRAVDontRequireVSTemp
    bool DontRequireVSBP() const { return m_DontRequireVSBP; }  // DRAVDontRequireVSBP
    bool HidePackageItemPrice() const { return m_HidePackageItemPrice; }  // HidePackageItemPrice
    bool DontMixPackages() const { return m_DontMixPackages; }  // DontMixPackages
    bool OnlyShowPackageCSlip() const { return m_OnlyShowPackageCSlip; }  // OnlyShowPackageCSlip
    bool NoDirectReturnSupplies() const { return m_NoDirectReturnSupplies; }  // NoDirectReturnSupplies
    bool DisableRoomTransferNotice() const { return m_DisableRoomTransferNotice; }  // DisableRoomTransferNotice
    bool NoPackageRevoke() const { return m_NoPackageRevoke; }  // NoPackageRevoke
    bool NoPackageItemExclude() const { return m_NoPackageItemExclude; }  // NoPackageItemExclude
    bool GetMotherName() const { return m_GetMotherName; }  // DRAVGetMotherName
    bool MultiCancel() const { return m_MultiCancel; }  // MultiCancel
    bool InventoryRoomClassRate() const { return m_InventoryRoomClassRate; }  // InventoryRoomClassRate
    bool AllowPrintHCPDraft() const { return m_AllowPrintHCPDraft; }  // AllowPrintHCPDraft
    bool NewDischargeMedication() const { return m_NewDischargeMedication; }  // NewDischargeMedication
    bool DisablePackageIfNotTagged() const { return m_DisablePackageIfNotTagged; }  // DisablePackageIfNotTagged
    bool ShowNewFormatIncomeReport() const { return m_ShowNewFormatIncomeReport; }  // ShowNewFormatIncomeReport
    bool DisableAutoUCaseHBPS() const { return m_DisableAutoUCaseHBPS; }  // DisableAutoUCaseHBPS
    bool EnablePulmoResultPrint() const { return m_EnablePulmoResultPrint; }  // EnablePulmoResultPrint
    bool ShowReprintLab() const { return m_ShowReprintLab; }  // DRAVShowReprintLab
    bool DisableLBCancellation() const { return m_DisableLBCancellation; }  // DisableLBCancellation
    bool ClinicalAssessmentRateByAccomodation() const { return m_ClinicalAssessmentRateByAccomodation; }  // DRAVClinicalAssessmentRateByAccomodation
    // Gives "A" after a load that finds no non-empty row, but an empty text before the first load.
    // A row with an empty value cannot bring the empty text back.
    QString ClinicalAssessmentRate() const { return m_ClinicalAssessmentRate; }  // DRAVClinicalAssessmentRate
    bool NRMealDoctors() const { return m_NRMealDoctors; }  // ShowNRMealDoctors
    bool EnableCashAssessmentForAll() const { return m_EnableCashAssessmentForAll; }  // DRAVEnableCashAssessmentForAll
    bool SupervisorEditAmountPostCharge() const { return m_SupervisorEditAmountPostCharge; }  // DRAVSupervisorEditAmountPostCharge
    bool ShowDosagePostMedicines() const { return m_ShowDosagePostMedicines; }  // DRAVShowDosagePostMedicines
    bool HideNewEntryButton() const { return m_HideNewEntryButton; }  // HideNewEntryButton
    bool NurseShowDosage() const { return m_NurseShowDosage; }  // NurseShowDosage
    bool NurseShowRoute() const { return m_NurseShowRoute; }  // NurseShowRoute
    bool DRAVNewBornCondition() const { return m_DRAVNewBornCondition; }  // DRAVNewBornCondition
    bool ShowSchedExamReq() const { return m_ShowSchedExamReq; }  // ShowSchedExamReq
    bool CheckCredLim() const { return m_CheckCredLim; }  // CheckCredLim
    bool EnableLabResultRelease() const { return m_EnableLabResultRelease; }  // EnableLabResultRelease
    bool NurseShowDCRInsShowOtherInstructions() const { return m_NurseShowDCRInsShowOtherInstructions; }  // NurseShowDCRInsShowOtherInstructions
    bool EnableSpellChecker() const { return m_EnableSpellChecker; }  // EnableSpellChecker
    bool NurseClinicalAssessmentGetPF() const { return m_NurseClinicalAssessmentGetPF; }  // NurseClinicalAssessmentGetPF
    bool ReqDoctorAssessment() const { return m_ReqDoctorAssessment; }  // ReqDoctorAssessment

    // Resets every property to its default, then applies the rows of the key table.
    // Errors reach the caller (LoadSettings ignores them).
    void LoadParameters();

private:
    // These starting values count only until the first load. From then on the defaults come from
    // the table in LoadParameters, so a default changed here alone has no effect after a load. For
    // most members the two agree; where they differ, a reader that comes too early gets another
    // answer than one after the load.
    bool m_ShowStocksMonitoring = false;
    bool m_UseBFileFixRate = false;
    QString m_BirCSlipFormat;
    bool m_FifteenCSlipFormat = false;
    QString m_NewCSlipFormat;
    // The type has to match the int16 helper in the table, which takes a pointer to a qint16
    // member. Widening the member means moving its entry to the int32 helper, which also widens
    // the range of accepted row values.
    qint16 m_DiastolicMin = 0;
    qint16 m_SystolicMax = 0;
    bool m_AskForHAMADetails = false;
    QString m_RequireCF4Start;
    bool m_AskForReasonTransfer = false;
    bool m_NoPNFByPass = false;
    bool m_CheckPNF = false;
    QString m_TestServer;
    QString m_LiveServer;
    bool m_HideServerIP = false;
    bool m_PipeOXNoInitialCharge = false;
    qint16 m_MaxRespiratoryRate = 0;
    bool m_HideExtraMeal = false;
    bool m_DcrOrderValidateCF4 = false;
    bool m_NursePrintCF4 = false;
    bool m_Has3rd4thDxFields = false;
    bool m_LabTabularSelection = false;
    bool m_ShowCF4 = false;
    bool m_HistoricalUseLabFormat = false;
    bool m_AssessmentRemarksPerColumn = false;
    // Starts as false, but the reset in LoadParameters makes it true. Moving its entry from
    // setFalse to setTrue would turn round both the default and the row value that counts.
    bool m_ReqNewBornLength = false;
    bool m_ReqNewBornWeight = false;
    bool m_ReqRoomNewBornEntry = false;
    bool m_ReqAbdCircum = false;
    bool m_ReqChestCircum = false;
    bool m_ReqHeadCircum = false;
    qint32 m_PortableAmount = 0;
    QString m_OXTankItemCode;
    bool m_HideCSPHRequestAmt = false;
    bool m_DontAllowINCPackage = false;
    bool m_HMORateByRoomClass = false;
    bool m_EnableHMORate = false;
    // LoadParameters compares with the pointer to this member to find the key that has the extra
    // effect in modSettings, so replacing the member has to be followed there too.
    bool m_NoChargesAfterDOrder = false;
    bool m_ChkUnpaidAssessDOrder = false;
    bool m_ClinAssessRequireDx = false;
    bool m_DontRequireVSTemp = false;
    bool m_DontRequireVSBP = false;
    bool m_HidePackageItemPrice = false;
    bool m_DontMixPackages = false;
    bool m_OnlyShowPackageCSlip = false;
    bool m_NoDirectReturnSupplies = false;
    bool m_DisableRoomTransferNotice = false;
    bool m_NoPackageRevoke = false;
    bool m_NoPackageItemExclude = false;
    bool m_GetMotherName = false;
    bool m_MultiCancel = false;
    bool m_InventoryRoomClassRate = false;
    bool m_AllowPrintHCPDraft = false;
    bool m_NewDischargeMedication = false;
    bool m_DisablePackageIfNotTagged = false;
    bool m_ShowNewFormatIncomeReport = false;
    bool m_DisableAutoUCaseHBPS = false;
    bool m_EnablePulmoResultPrint = false;
    bool m_ShowReprintLab = false;
    bool m_DisableLBCancellation = false;
    // One of the six flags under the SetFalse rule: false here, true after the reset, and false
    // again only through a row with "0".
    bool m_ClinicalAssessmentRateByAccomodation = false;
    QString m_ClinicalAssessmentRate;
    bool m_NRMealDoctors = false;
    bool m_EnableCashAssessmentForAll = false;
    bool m_SupervisorEditAmountPostCharge = false;
    bool m_ShowDosagePostMedicines = false;
    bool m_HideNewEntryButton = false;
    bool m_NurseShowDosage = false;
    bool m_NurseShowRoute = false;
    bool m_DRAVNewBornCondition = false;
    bool m_ShowSchedExamReq = false;
    bool m_CheckCredLim = false;
    bool m_EnableLabResultRelease = false;
    bool m_NurseShowDCRInsShowOtherInstructions = false;
    bool m_EnableSpellChecker = false;
    bool m_NurseClinicalAssessmentGetPF = false;
    bool m_ReqDoctorAssessment = false;
};

// The one instance, created on first use and kept for the whole run.
clsParameters &Parameters();

} // namespace core
