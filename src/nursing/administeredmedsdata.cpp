/*
 * Runs the reads and writes behind the administered medicines window and holds the text rules for
 * its quantities. The reads and the two single-statement saves go through the shared connection
 * and stand alone; SaveAdministration works on the connection it is given, because its two writes
 * must succeed or fail together. Typed quantities stay text until the database casts them. The
 * helpers at the end belong together: IsPlainDecimal has to be asked before a result of
 * DecimalValue is relied on.
 */
#include "nursing/administeredmedsdata.h"

#include <QRegularExpression>

#include <cmath>

using core::Db;

namespace nursing::administeredmedsdata {

void RefreshPatientMedicines(const QString &idNum)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {idNum});
}

core::Recordset ReadPatientMedicines(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_GetPatientMedicines"), {idNum});
}

core::Recordset ReadMedicineTransactions(const QString &idNum, const QString &drugID)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Patient_Administered_Medicines_PerItem"),
                         {idNum, drugID});
}

core::Recordset ReadPostedDrugs(const QString &idNum, const QString &drugID, const QString &requestNum)
{
    // Mode 3: the postings of one request.
    return Db().OpenProc(QStringLiteral("Inventory.dbo.Drug_ListPostedDrugs"),
                         {idNum, QStringLiteral("3"), drugID, requestNum});
}

core::Recordset ReadAdministrationDetails(const QString &idNum, const QString &drugID, const QString &requestNum)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_AdministeredMeds_Details"),
                         {idNum, drugID, requestNum});
}

qint64 SaveAdministration(core::Connection &db, const Administration &a, const std::optional<AdvancedEntry> &advanced)
{
    core::Transaction transaction(db);
    const core::Recordset saved =
        db.OpenProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_AdministeredMedicines"),
                    {a.idNum, a.drugID, a.quantity, a.requestNum, a.administeredAt, a.userID, a.userID,
                     a.transRequestNum, a.remarks});
    // The procedure answers with the new number in its first column. Without a row or with a Null
    // there, the exception leaves before commit, so no administration stays behind whose number
    // the caller never learned.
    if (saved.EOF_() || saved.Fields(0).isNull())
        throw core::DbError(QStringLiteral("The administration was not given a transaction number."));
    const qint64 transNum = saved.Fields(0).value().toLongLong();
    if (advanced) {
        const AdvancedEntry &e = *advanced;
        // A posted amount of blanks becomes Null through nullif, since an empty text cannot be
        // cast to numeric. The current and administered amounts have no such guard: an empty text
        // there fails the insert and, with it, the whole administration.
        db.Execute(QStringLiteral("INSERT INTO station.tbadvmedicineqty (idnum, drugid, drugname, unit, postedamount, "
                                  "currentamount, amountadministered, nurseid, transno) "
                                  "VALUES (?, ?, ?, ?, nullif(btrim(?), '')::numeric, ?::numeric, ?::numeric, ?, ?)"),
                   {e.idNum, e.drugID, e.drugName, e.unit, e.postedAmount, e.currentAmount, e.amountAdministered,
                    a.userID, transNum});
    }
    transaction.commit();
    return transNum;
}

void UpdatePatientMedicine(const QString &requestNum, const QString &quantityFromPatient,
                           const std::optional<QString> &orderDate, const QString &userID)
{
    // A missing order date goes out as a typed Null, not as an empty text.
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_PatientMedicines"),
                  {requestNum, quantityFromPatient,
                   orderDate ? QVariant(*orderDate) : QVariant(QMetaType::fromType<QString>()), userID});
}

void SaveUnusedQuantity(const QString &sequenceNumber, const QString &refNum, const QString &quantity)
{
    // The quantity is bound twice, for the amount and for the flag: "2.5" sets homemeds to 1, "0"
    // sets it back to 0. RETURNING gives one row for each line changed, which is how a wrong key
    // is noticed below.
    const core::Recordset updated = Db().Open(
        QStringLiteral("UPDATE inventory.tbinvstockcard "
                       "SET quantityrec = ?::numeric, homemeds = CASE WHEN ?::numeric > 0 THEN 1 ELSE 0 END "
                       "WHERE sequencenumber = ?::bigint AND refnum = ? RETURNING 1"),
        {quantity, quantity, sequenceNumber, refNum});
    if (updated.RecordCount() == 0)
        throw core::DbError(QStringLiteral("The stock card line of this medicine (") + refNum +
                            QStringLiteral(") was not found; nothing was saved."));
}

std::optional<LastAdvancedEntry> ReadLastAdvancedEntry(const QString &idNum, const QString &drugID)
{
    // The id settles the order of entries that share a transdate. trim_scale drops trailing zeros,
    // so 10.0000 less 2.5000 reads as "7.5".
    const core::Recordset last = Db().Open(
        QStringLiteral("SELECT unit, trim_scale(postedamount)::text AS postedamount, "
                       "trim_scale(currentamount - amountadministered)::text AS amountleft "
                       "FROM station.tbadvmedicineqty WHERE idnum = ? AND drugid = ? "
                       "ORDER BY transdate DESC, id DESC LIMIT 1"),
        {idNum, drugID});
    if (last.EOF_())
        return std::nullopt;
    return LastAdvancedEntry{last.text(QStringLiteral("unit")), last.text(QStringLiteral("postedamount")),
                             last.text(QStringLiteral("amountleft"))};
}

bool IsPlainDecimal(const QString &text)
{
    // The first alternative takes "2", "2." and "0.5", the second ".5". Signs, exponents and
    // thousands separators do not match; blanks around the number do.
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return plain.match(text).hasMatch();
}

core::Money DecimalValue(const QString &text)
{
    // Text that cannot be parsed comes back as zero, not as an error, so a zero alone does not
    // tell "0" from a mistyped entry.
    return core::Money::parse(text.trimmed()).value_or(core::Money());
}

QString QuantityText(double value)
{
    // Fifteen significant digits hide binary noise such as that of 0.1 + 0.2, but very small or
    // large values come out with an exponent. Those are written again in fixed form: 0.00001 gives
    // "1e-05", then "0.000010000000000", then "0.00001".
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(value, 'f', 15);
        if (text.contains(QLatin1Char('.'))) {
            // The decimal point stops this loop, so the zeros of a whole number survive: "100.000"
            // would end as "100." and lose only its point afterwards.
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

} // namespace nursing::administeredmedsdata
