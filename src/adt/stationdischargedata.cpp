/*
 * Reads and writes what the discharge of an admission needs: the offered results and dispositions,
 * the codes behind them, a nursing setting, the final diagnosis and the billing date. Two local
 * helpers reduce a query to one text or a list of texts, and the lookups add their SQL and the
 * trimming of codes. Nothing is kept between calls, and each write is a single statement, so
 * writes that must succeed together need a transaction opened by the caller.
 */
#include "adt/stationdischargedata.h"

#include "core/Trim.h"

namespace adt::data {

using core::Db;
using core::TrimBlanks;

namespace {

// Without a row the result is an empty string, so callers can't tell a missing row from a stored
// blank.
QString firstText(const QString &sql, const QVariantList &values)
{
    const core::Recordset rs = Db().Open(sql, values);
    return rs.EOF_() ? QString() : rs.Fields(0).text();
}

QStringList texts(const QString &sql)
{
    QStringList list;
    for (core::Recordset rs = Db().Open(sql); !rs.EOF_(); rs.MoveNext())
        list << rs.Fields(0).text();
    return list;
}

} // namespace

core::Recordset ReadPatientsForDischarge(const QString &stationCode)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"), {TrimBlanks(stationCode)});
}

bool ReadShowNewResult()
{
    const core::Recordset rs = Db().Open(QStringLiteral(
        "SELECT coalesce(isallowshownewresult, false) FROM station.tbnursing_settings "
        "ORDER BY nursingsettingsid LIMIT 1"));
    // EOF is tested before the field is read: an empty settings table gives false, as a Null does
    // through coalesce.
    return !rs.EOF_() && rs.Fields(0).toBool();
}

QStringList ReadResultTexts()
{
    return texts(QStringLiteral("SELECT result FROM patient_data.tbadmresult WHERE status = 1 ORDER BY resultid"));
}

QStringList ReadDispositionTexts()
{
    return texts(QStringLiteral(
        "SELECT disposition FROM patient_data.tbadmdisposition WHERE status = 1 ORDER BY dispositionid"));
}

QString ReadResultText(const QString &resultId)
{
    return firstText(QStringLiteral("SELECT result FROM patient_data.tbadmresult WHERE resultid = ?::code"),
                     {resultId});
}

QString ReadDispositionText(const QString &dispositionId)
{
    return firstText(
        QStringLiteral("SELECT disposition FROM patient_data.tbadmdisposition WHERE dispositionid = ?::code"),
        {dispositionId});
}

QString ReadResultIdByText(const QString &text)
{
    // Several rows may carry the same text; the lowest resultid wins, so a text gives the same
    // code each time. The text is matched untrimmed.
    return TrimBlanks(firstText(
        QStringLiteral("SELECT resultid FROM patient_data.tbadmresult WHERE result = ? ORDER BY resultid LIMIT 1"),
        {text}));
}

QString ReadDispositionIdByText(const QString &text)
{
    return TrimBlanks(firstText(QStringLiteral("SELECT dispositionid FROM patient_data.tbadmdisposition "
                                               "WHERE disposition = ? ORDER BY dispositionid LIMIT 1"),
                                {text}));
}

QString ReadStoredResultId(const QString &idNum)
{
    return TrimBlanks(firstText(
        QStringLiteral("SELECT coalesce(resultid, '') FROM patient_data.tbpatient WHERE idnum = ?::code"),
        {TrimBlanks(idNum)}));
}

QString ReadStoredDispositionId(const QString &idNum)
{
    return TrimBlanks(firstText(
        QStringLiteral("SELECT coalesce(dispositionid, '') FROM patient_data.tbpatient WHERE idnum = ?::code"),
        {TrimBlanks(idNum)}));
}

void WriteFinalDiagnosis(const QString &idNum, const QString &finalDiagnosis)
{
    // ON CONFLICT needs a unique index on idnum. For an existing row only finaldiagnosis changes.
    Db().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, finaldiagnosis) VALUES (?, ?) "
                                "ON CONFLICT (idnum) DO UPDATE SET finaldiagnosis = excluded.finaldiagnosis"),
                 {TrimBlanks(idNum), finalDiagnosis});
}

void WriteResultDisposition(const QString &idNum, const QString &resultId, const QString &dispositionId)
{
    // Values are bound in placeholder order, disposition before result, the reverse of the
    // parameters.
    Db().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dispositionid = ?, resultid = ? "
                                "WHERE idnum = ?::code"),
                 {dispositionId, resultId, TrimBlanks(idNum)});
}

void WriteBillingDateIfOpen(const QString &idNum)
{
    // The test for Null is part of the UPDATE itself, so a repeated call keeps the first date.
    Db().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = station.getdate() "
                                "WHERE idnum = ?::code AND billingdate IS NULL"),
                 {TrimBlanks(idNum)});
}

} // namespace adt::data
