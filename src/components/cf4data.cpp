/*
 * Reads, saves and checks the section texts of one admission. A text's index in Sections ties it
 * to its column and caption in every function here, so the two arrays must keep one order.
 */
#include "components/cf4data.h"

#include "core/Database.h"

namespace components::cf4data {

Record Read(const QString &idNum)
{
    // The columns are those of the section table, in its order.
    core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT chiefcomplaint, presentillness, admissionexam, wardcourse, treatmentoutcome "
                       "FROM station.tbnursecf4 WHERE idnum = ?::code"),
        {idNum});
    Record record;
    if (rs.EOF_())
        return record;
    record.exists = true;
    // A NULL column becomes an empty text, which MissingSections counts as blank.
    for (size_t i = 0; i < Sections.size(); ++i) {
        const core::Field f = rs.Fields(QString::fromLatin1(Sections[i].column));
        record.texts[i] = f.isNull() ? QString() : f.value().toString();
    }
    return record;
}

void Save(const QString &idNum, const Texts &texts, const QString &employeeCode, const QString &stationID)
{
    // Bound by position: the admission, the five texts in Sections order, then the employee and
    // the station, eight values in all.
    QVariantList values{idNum};
    for (const QString &t : texts)
        values << t;
    values << employeeCode << stationID;
    core::Db().ExecProc(QStringLiteral("STATION..Nurse_Save_CF4"), values);
}

QStringList MissingSections(const Record &record)
{
    QStringList missing;
    for (size_t i = 0; i < Sections.size(); ++i)
        if (!record.exists || record.texts[i].trimmed().isEmpty())
            missing << QString::fromLatin1(Sections[i].caption);
    return missing;
}

} // namespace components::cf4data
