/*
 * Runs the item look-ups, the medicine list refresh and the dose updates of a pharmacy request,
 * each as one statement or procedure call on the connection that Db() gives. The look-ups read the
 * first row and turn a missing row into nullopt, so a caller can tell an unknown item from a Null
 * column; the route is the exception and answers an empty string for both. The two dose updates
 * share one helper that checks the field name, rewrites the value and binds the keys. Nothing is
 * kept between calls and no error is caught here.
 */
#include "medication/phentrydata.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Trim.h"

#include <stdexcept>

namespace medication::phdata {

using core::Db;
using core::TrimBlanks;

std::optional<AdmissionAccount> ReadAdmissionAccount(const QString &idNum)
{
    // The coalesce turns a Null number into empty text, so nullopt is left to mean that the
    // admission has no row.
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT coalesce(hospnum, '') AS hospnum, coalesce(accountnum, '') AS accountnum "
                       "FROM patient_data.tbpatient WHERE idnum = ?"),
        {idNum});
    if (rs.EOF_())
        return std::nullopt;
    return AdmissionAccount{rs.text(QStringLiteral("hospnum")), rs.text(QStringLiteral("accountnum"))};
}

std::optional<int> ReadUnrestricted(const QString &itemID)
{
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT coalesce(unrestricted, 0) AS unrestricted FROM inventory.tbinvmaster WHERE itemid = ?"),
        {TrimBlanks(itemID)});
    if (rs.EOF_())
        return std::nullopt;
    return rs.Fields(QStringLiteral("unrestricted")).toInt();
}

QString ReadRoute(const QString &itemID)
{
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT coalesce(route, '') AS route FROM inventory.tbinvmaster WHERE itemid = ?"),
        {TrimBlanks(itemID)});
    return rs.EOF_() ? QString() : rs.text(QStringLiteral("route"));
}

std::optional<AlertTags> CheckHAlertRefrigerated(const QString &itemID)
{
    const core::Recordset rs = Db().OpenProc(QStringLiteral("Inventory..CheckHAlertRefrigerated"), {itemID});
    if (rs.EOF_())
        return std::nullopt;
    return AlertTags{rs.Fields(QStringLiteral("HighAlert")).toBool(), rs.Fields(QStringLiteral("Refrigerated")).toBool()};
}

std::optional<QString> GetCompanyPrice(const QString &itemID, const QString &locationID)
{
    const core::Recordset rs =
        Db().OpenProc(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {TrimBlanks(itemID), locationID});
    if (rs.EOF_())
        return std::nullopt;
    return rs.Fields(QStringLiteral("CompanyPrice")).toMoney().toPlainString();
}

void InsertMedicinesIntoPatientMedicines(const QString &idNum)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {idNum});
}

namespace {

// The one field these updates may set.
void requireFrequency(const QString &fieldName)
{
    // The comparison is exact: "frequency" throws as well. The column is fixed in the statement's
    // text, so the name is checked but never becomes part of the SQL.
    if (fieldName != QLatin1String("Frequency"))
        throw std::invalid_argument("The field " + fieldName.toStdString() +
                                    " of a pharmacy request cannot be updated.");
}

// The stored form of a dose: a backquote for each apostrophe.
QString storedDose(const QString &value)
{
    // The replacement works in place, so it is done on a copy; a value of 5' is stored as 5`.
    QString stored = value;
    return stored.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// One table's fixed statement with the request's keys, each trimmed.
void updateFrequency(const QString &statement, const QString &idNum, const QString &requestNum,
                     const QString &fieldName, const QString &value, const QString &itemID)
{
    requireFrequency(fieldName);
    // The values follow the statement's placeholders: dose, request number, admission, item. That
    // is not the parameter order of this function, and since all are strings the compiler would
    // not notice a swap.
    Db().Execute(statement, {storedDose(value), TrimBlanks(requestNum), TrimBlanks(idNum), TrimBlanks(itemID)});
}

} // namespace

void UpdateCommunicationFileField(const QString &idNum, const QString &requestNum, const QString &fieldName,
                                  const QString &value, const QString &itemID)
{
    // The placeholder order must stay as updateFrequency binds it. A request without a matching
    // row changes nothing and raises no error here.
    updateFrequency(QStringLiteral("UPDATE station.tbnursecommunicationfile SET frequency = ? "
                                   "WHERE requestnum = ? AND idnum = ? AND itemid = ?"),
                    idNum, requestNum, fieldName, value, itemID);
}

void UpdateLogBookField(const QString &idNum, const QString &requestNum, const QString &fieldName,
                        const QString &value, const QString &itemID)
{
    updateFrequency(QStringLiteral("UPDATE station.tbnurselogbook SET frequency = ? "
                                   "WHERE requestnum = ? AND idnum = ? AND itemid = ?"),
                    idNum, requestNum, fieldName, value, itemID);
}

} // namespace medication::phdata
