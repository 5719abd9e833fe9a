/*
 * Answers two lookups for request entry: whether an exam is marked unrestricted, and which MRI and
 * mammography flags an admission has. Both trim their keys, read a single row and return nullopt
 * when there is none, so an absent row stays distinct from a null value.
 */
#include "requests/requestdata.h"

#include "core/Database.h"
#include "core/Trim.h"

namespace requests::data {

std::optional<QString> ExamUnrestricted(const QString &departmentCode, const QString &examCode)
{
    // The department picks one of four fixed statements; the code is a bound value.
    const QString dept = core::TrimBlanks(departmentCode).toUpper();
    // The comparison uses the trimmed upper-case code, so " xr " selects the x-ray master. An
    // empty or unknown code falls through to other revenue.
    QString statement;
    if (dept == QLatin1String("LB"))
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcolabexam WHERE labexamid = ?");
    else if (dept == QLatin1String("XR"))
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcoxrayexam WHERE xrayexamid = ?");
    else if (dept == QLatin1String("US"))
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcoultraexam WHERE ultraexamid = ?");
    else
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcootherrevenue WHERE otherrevenueid = ?");
    core::Recordset rs = core::Db().Open(statement, {core::TrimBlanks(examCode)});
    if (rs.EOF_())
        return std::nullopt;
    const core::Field value = rs.Fields(0);
    // The text is returned untrimmed, unlike the value from PickerUnrestricted.
    return value.isNull() ? QStringLiteral("0") : value.text();
}

std::optional<OtherRevenueFlags> ReadOtherRevenueFlags(const QString &idNum)
{
    // The CASE turns each boolean into 1 or 0, with null as 0, so toInt below reads a plain
    // number.
    core::Recordset rs = core::Db().Open(QStringLiteral("SELECT CASE WHEN coalesce(okeymri, false) THEN 1 ELSE 0 END AS okeymri, "
                                                        "CASE WHEN coalesce(okeymammo, false) THEN 1 ELSE 0 END AS okeymammo "
                                                        "FROM patient_data.tbpatient2 WHERE idnum = ?"),
                                         {core::TrimBlanks(idNum)});
    if (rs.EOF_())
        return std::nullopt;
    return OtherRevenueFlags{rs.Fields(QStringLiteral("okeymri")).toInt(), rs.Fields(QStringLiteral("okeymammo")).toInt()};
}

} // namespace requests::data
