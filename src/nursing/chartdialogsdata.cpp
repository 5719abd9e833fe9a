/*
 * Reads and stores the diet, the height and weight, and the precautions of an admission, each with
 * a single statement on the shared connection. No transaction is opened here, so a caller that
 * needs several of these to hold together must open one itself.
 */
#include "nursing/chartdialogsdata.h"

#include "core/Database.h"
#include "core/LookupHelpers.h"
#include "core/Trim.h"

using core::Db;

namespace nursing::chartdialogsdata {

CurrentDiet ReadCurrentDiet(const QString &idNum)
{
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT dietid, dietremarks FROM patient_data.tbpatient2 WHERE idnum = ?"), {idNum});
    CurrentDiet diet;
    // found stays false here, which tells a missing admission from one that has no diet yet.
    if (rs.EOF_())
        return diet;
    diet.found = true;
    diet.dietID = rs.text(QStringLiteral("dietid"));
    diet.remarks = rs.text(QStringLiteral("dietremarks"));
    return diet;
}

void AppendDiet(const DietPosting &p)
{
    // The arguments go by position and are all text, so two swapped fields would raise no type
    // error.
    Db().ExecProc(QStringLiteral("STATION..Nurse_AppendDiet"),
                  {p.idNum, p.hospitalNumber, p.dietID, p.dietDate, p.remarks, p.postedBy, p.extraMeal, p.counceling});
}

void SaveHeightWeight(const QString &idNum, const QString &height, const QString &weight)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"), {idNum, height, weight});
}

void SavePrecautions(const QString &idNum, const QString &precautions)
{
    // Both statements insert or overwrite in one step, which relies on idnum being unique in each
    // table. An empty text replaces the earlier precautions as well.
    const QString statement =
        core::lookup::IsOutPatientNumber(idNum)
            ? QStringLiteral("INSERT INTO patient_data.tboutpatienthistory AS h (idnum, precautions) VALUES (?, ?) "
                             "ON CONFLICT (idnum) DO UPDATE SET precautions = excluded.precautions")
            : QStringLiteral("INSERT INTO patient_data.tbpatienthistory AS h (idnum, precautions) VALUES (?, ?) "
                             "ON CONFLICT (idnum) DO UPDATE SET precautions = excluded.precautions");
    Db().Execute(statement, {core::TrimBlanks(idNum), precautions});
}

} // namespace nursing::chartdialogsdata
