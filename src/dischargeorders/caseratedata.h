#pragma once
// The statements of the case-rate discharge order window itself: what its
// save, send and revocation write and delete. The notice's read, call and
// revocation are shared with the plain order (dischargeorderdata.h). Every
// value goes as a bound parameter; errors reach the caller as core::DbError.

#include <QString>
#include <QVariant>

namespace dischargeorders::caseratedata {

// The admission's saved professional fees.
void DeleteProfessionalFees(const QString &idNum);
// The admission's final diagnoses, and its saved case-rate lines.
void DeleteFinalDiagnoses(const QString &idNum);
void DeleteCaseRateLines(const QString &idNum);

// The fees of one doctor grid: case type "1", "2" or "" (a Null case type
// counts as "").
void DeleteProfessionalFees(const QString &idNum, const QString &caseType);
// One doctor's fee; a Null amount for a doctor without one.
void InsertProfessionalFee(const QString &idNum, const QString &doctorId, const QString &doctorName,
                           const QVariant &amount, int orderNumber, const QString &caseType);
// One final diagnosis, "Y" the primary one.
void InsertFinalDiagnosis(const QString &idNum, const QString &icdCode, int orderNumber, bool primary);
// One diagnosis or procedure line with its case-rate tag.
void InsertCaseRateLine(const QString &idNum, const QString &caseType, const QString &rvsCode,
                        const QString &icdCode, const QString &icdDescription, const QString &rvsDescription);

// The admission's billing checklist, and one item marked done by the user.
void DeleteBillingChecklist(const QString &idNum);
void SaveBillingChecklistItem(const QString &idNum, int itemNo, const QString &userId);

} // namespace dischargeorders::caseratedata
