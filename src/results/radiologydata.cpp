/*
 * Picks one fixed query by department and runs it with the transaction number as its single bound
 * value, cast to the database type code for the comparison.
 */
#include "results/radiologydata.h"

namespace results::radiologydata {

core::Recordset ReadInterpretation(Department department, const QString &transactionNumber)
{
    switch (department) {
    case Department::Xray:
        return core::Db().OpenPrepared(
            QStringLiteral("SELECT r.interpretation AS \"Interpretation\" FROM radiology.tbxrresult r "
                           "WHERE r.requestnum = ?::code"),
            {transactionNumber});
    // The left join keeps the result row when no exam matches, and coalesce turns the missing form
    // type into an empty string.
    case Department::Ultrasound:
        // A result whose exam left the master still shows its text.
        return core::Db().OpenPrepared(
            QStringLiteral("SELECT coalesce(e.formtype, '') AS \"FormType\", r.* "
                           "FROM radiology.tbulresult r LEFT JOIN build_file.tbcoultraexam e ON e.ultraexamid = r.itemcode "
                           "WHERE r.requestnum = ?::code"),
            {transactionNumber});
    case Department::CT:
        return core::Db().OpenPrepared(
            QStringLiteral("SELECT r.interpretation AS \"Interpretation\" FROM radiology.tbctresult r "
                           "WHERE r.requestnum = ?::code"),
            {transactionNumber});
    }
    // Reached only by a value outside the three departments; the caller then gets a
    // default-constructed recordset.
    return {};
}

} // namespace results::radiologydata
