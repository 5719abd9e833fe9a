/*
 * Loads the stored columns of one fluid sheet for a day and replaces them one at a time. Both
 * directions use the same key, date text and shift number, so a row saved here is found again by
 * the read.
 */
#include "nursing/fluiddata.h"

#include "core/Database.h"

using core::Db;

namespace nursing::fluiddata {

QList<StoredRow> ReadSheet(const QString &key, const QString &date)
{
    // There is no ORDER BY: place each row by its shift, not by its position in the list.
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT shift, oral, parenteral, inputtotal, urine, drainage, others, outputtotal "
                       "FROM station.tbnursefluid WHERE idnum = ? AND dateentered = to_date(?, 'MM/DD/YYYY')"),
        {key, date});
    QList<StoredRow> rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The inner braces fill Column by position, so this order must follow the order of its
        // fields.
        rows.append({rs.text(QStringLiteral("shift")),
                     {rs.text(QStringLiteral("oral")), rs.text(QStringLiteral("parenteral")),
                      rs.text(QStringLiteral("inputtotal")), rs.text(QStringLiteral("urine")),
                      rs.text(QStringLiteral("drainage")), rs.text(QStringLiteral("others")),
                      rs.text(QStringLiteral("outputtotal"))}});
    }
    return rows;
}

void ReplaceColumn(const QString &key, const QString &date, int shift, const Column &v, const QString &nurseID)
{
    Db().ExecProc(QStringLiteral("STATION..Nurse_Replace_FluidShift"),
                  {key, date, QString::number(shift), v.oral, v.parenteral, v.inputTotal, v.urine, v.drainage,
                   v.others, v.outputTotal, nurseID});
}

} // namespace nursing::fluiddata
