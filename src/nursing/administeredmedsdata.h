#pragma once
// The statements of the administered medicines window and of its advanced
// quantity dialog, on the shared connection (or, for the save, on the
// connection given), every value bound. Errors reach the caller as
// core::DbError. Quantities travel as decimal text so that what the nurse
// typed is what the database stores.

#include "core/Database.h"
#include "core/Money.h"

#include <QString>

#include <optional>

namespace nursing::administeredmedsdata {

// One administration as the window hands it to the database, in the order of
// the recording procedure's arguments.
struct Administration {
    QString idNum;             // the selected medicine's admission number
    QString drugID;
    QString quantity;          // plain decimal text
    QString requestNum;        // the medicine's request number
    QString administeredAt;    // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString userID;            // the window's validated user, recorded twice
    QString transRequestNum;   // the selected transaction's request, may be empty
    QString remarks;           // as typed
};

// An advanced quantity entry: a dose given as an amount of a unit, kept per
// admission and drug. The amounts are plain decimal text; the posted amount
// may be empty.
struct AdvancedEntry {
    QString idNum;
    QString drugID;
    QString drugName;
    QString unit;
    QString postedAmount;
    QString currentAmount;
    QString amountAdministered;
};

// The last entry stored for an admission and drug: its unit, posted amount and
// the amount left after it (current amount less amount administered).
struct LastAdvancedEntry {
    QString unit;
    QString postedAmount;
    QString amountLeft;
};

// Refreshes the station's medicine list of the admission from the pharmacy's
// requests, then lists it (the window's list columns 1 to 11).
void RefreshPatientMedicines(const QString &idNum);
core::Recordset ReadPatientMedicines(const QString &idNum);
// The requests of one drug of the admission (columns 1 to 6 of the transactions grid).
core::Recordset ReadMedicineTransactions(const QString &idNum, const QString &drugID);
// The inventory postings of one request (columns 1 to 13 of the postings grid).
core::Recordset ReadPostedDrugs(const QString &idNum, const QString &drugID, const QString &requestNum);
// The administrations recorded against a medicine's request (columns 1 to 5).
core::Recordset ReadAdministrationDetails(const QString &idNum, const QString &drugID, const QString &requestNum);

// Records the administration and, when one is pending, its advanced entry
// with NurseID the recording user and TransNo the administration's number,
// in one transaction on `db`: a failure stores neither. Returns the
// administration's TransNum.
qint64 SaveAdministration(core::Connection &db, const Administration &administration,
                          const std::optional<AdvancedEntry> &advanced);

// The doctor's order date (Null when not given) and the quantity received
// from the patient for a request, recorded by userID.
void UpdatePatientMedicine(const QString &requestNum, const QString &quantityFromPatient,
                           const std::optional<QString> &orderDate, const QString &userID);

// The unused or going-home quantity of a medicine's stock-card line, found by
// its sequence and reference numbers; a quantity above 0 marks it as going
// home. A line that is not there is an error (nothing is written).
void SaveUnusedQuantity(const QString &sequenceNumber, const QString &refNum, const QString &quantity);

// The newest advanced entry of the admission and drug, if any.
std::optional<LastAdvancedEntry> ReadLastAdvancedEntry(const QString &idNum, const QString &drugID);

// The quantity rules of the window. A quantity is a plain decimal number:
// digits with at most one decimal point and at least one digit ("2", "0.5",
// ".5"); "1/2", "." and "" are not.
bool IsPlainDecimal(const QString &text);
// A plain decimal text as an exact amount (four decimals, like the log book).
core::Money DecimalValue(const QString &text);
// A computed quantity written out in full, without rounding to a fixed
// number of decimals ("0.2", "0.333333333333333").
QString QuantityText(double value);

} // namespace nursing::administeredmedsdata
