/*
 * Runs the deletes and inserts of the case-rate order, one statement to a function, each keyed by
 * the admission number. Nothing here opens a transaction or looks for rows already stored, so a
 * save that replaces rows deletes first and then inserts, and its caller provides the transaction
 * that joins the two. The admission number is bound as given, without trimming.
 */
#include "dischargeorders/caseratedata.h"

#include "core/Database.h"

namespace dischargeorders::caseratedata {

using core::Db;

void DeleteProfessionalFees(const QString &idNum)
{
    // Takes the fees of every case type; the overload with a case type clears one grid's fees
    // only.
    Db().Execute(QStringLiteral("DELETE FROM station.tbnurseproffees WHERE idnum = ?"), {idNum});
}

void DeleteFinalDiagnoses(const QString &idNum)
{
    Db().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientdiagnosis WHERE idnum = ?"), {idNum});
}

void DeleteCaseRateLines(const QString &idNum)
{
    Db().Execute(QStringLiteral("DELETE FROM station.tbpxicdrvs WHERE idnum = ?"), {idNum});
}

void DeleteProfessionalFees(const QString &idNum, const QString &caseType)
{
    // A plain comparison with '' does not match Null in SQL, so without coalesce such rows would
    // survive the delete.
    Db().Execute(QStringLiteral("DELETE FROM station.tbnurseproffees WHERE idnum = ? AND coalesce(casetype, '') = ?"),
                 {idNum, caseType});
}

void InsertProfessionalFee(const QString &idNum, const QString &doctorId, const QString &doctorName,
                           const QVariant &amount, int orderNumber, const QString &caseType)
{
    // The order number is what StoredFees sorts by, so it decides the order in which the fees come
    // back.
    Db().Execute(QStringLiteral("INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, ordernumber, "
                                "casetype) VALUES (?, ?, ?, ?, ?, ?)"),
                 {idNum, doctorId, doctorName, amount, orderNumber, caseType});
}

void InsertFinalDiagnosis(const QString &idNum, const QString &icdCode, int orderNumber, bool primary)
{
    // The caller decides which diagnosis is the primary one; the other rows of the admission are
    // not looked at or changed.
    Db().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientdiagnosis (idnum, diagnosisid, ordernumber, "
                                "primarydiagnosis) VALUES (?, ?, ?, ?)"),
                 {idNum, icdCode, orderNumber, primary ? QStringLiteral("Y") : QStringLiteral("N")});
}

void InsertCaseRateLine(const QString &idNum, const QString &caseType, const QString &rvsCode,
                        const QString &icdCode, const QString &icdDescription, const QString &rvsDescription)
{
    Db().Execute(QStringLiteral("INSERT INTO station.tbpxicdrvs (idnum, casetype, rvs, icd, icddescription, "
                                "rvsdescription) VALUES (?, ?, ?, ?, ?, ?)"),
                 {idNum, caseType, rvsCode, icdCode, icdDescription, rvsDescription});
}

void DeleteBillingChecklist(const QString &idNum)
{
    Db().Execute(QStringLiteral("DELETE FROM station.tbnurse_billingchecklist WHERE idnum = ?"), {idNum});
}

void SaveBillingChecklistItem(const QString &idNum, int itemNo, const QString &userId)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"), {idNum, itemNo, userId});
}

} // namespace dischargeorders::caseratedata
