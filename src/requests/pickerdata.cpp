/*
 * Looks up an exam's restriction value and rate in the master table of its department, and its
 * amount through a stored procedure. The two master lookups share one statement builder and differ
 * in the column they ask for and in how they treat null. The amount lookup bypasses the builder
 * and returns its recordset unread.
 */
#include "requests/pickerdata.h"

namespace requests::data {

namespace {

// The master's table and exam-id column, as one fixed statement per master.
QString masterStatement(PickerMaster master, const char *column)
{
    // A new enumerator needs its own case here: from is still null after a switch that matches
    // nothing, and the return line below reads it.
    const char *from = nullptr;
    switch (master) {
    case PickerMaster::CT:
        from = "build_file.tbcoctexam WHERE ctexamid = ?";
        break;
    case PickerMaster::HeartStation:
        from = "build_file.tbcohsexam WHERE hsexamid = ?";
        break;
    case PickerMaster::Nuclear:
        from = "build_file.tbconucexam WHERE nucexamid = ?";
        break;
    case PickerMaster::PhysicalTherapy:
        from = "build_file.tbcoptexam WHERE ptexamid = ?";
        break;
    case PickerMaster::Pulmonary:
        from = "build_file.tbcortsexam WHERE rtsexamid = ?";
        break;
    case PickerMaster::None:
        return {};
    }
    // Only literals from this source are put into the text; the exam code stays a bound parameter.
    return QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), QLatin1String(from));
}

} // namespace

std::optional<QString> PickerUnrestricted(PickerMaster master, const QString &examCode)
{
    const QString statement = masterStatement(master, "unrestricted");
    if (statement.isEmpty())
        return std::nullopt;
    const core::Recordset rs = core::Db().Open(statement, {examCode});
    if (rs.EOF_())
        return std::nullopt;
    const core::Field value = rs.Fields(0);
    // Null becomes "0", whereas a missing row gave nullopt above, so callers can tell the two
    // apart.
    return value.isNull() ? QStringLiteral("0") : value.text().trimmed();
}

std::optional<core::Money> PickerRateF(PickerMaster master, const QString &examCode)
{
    const QString statement = masterStatement(master, "ratef");
    if (statement.isEmpty())
        return std::nullopt;
    const core::Recordset rs = core::Db().Open(statement, {examCode});
    // Unlike PickerUnrestricted, a null value counts as no answer, so a missing rate is not
    // mistaken for zero.
    if (rs.EOF_() || rs.Fields(0).isNull())
        return std::nullopt;
    return rs.Fields(0).toMoney();
}

core::Recordset PickerExamAmount(const QString &departmentCode, const QString &rateCode, const QString &examCode)
{
    return core::Db().OpenProc(QStringLiteral("STATION..Nurse_GetExamAmount"), {departmentCode, rateCode, examCode});
}

} // namespace requests::data
