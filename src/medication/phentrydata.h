#pragma once
// The statements of the pharmacy request window (frmPHEntry): the item
// checks of its pick, the refresh of the patient's medicine list and the
// save's log-book and bypass rows. Values always go bound; errors reach the
// caller as core::DbError with the server's text.

#include <QString>
#include <QVariantList>

#include <optional>

namespace medication::phdata {

// The hospital number and account number of the admission; nullopt without a row.
struct AdmissionAccount {
    QString hospNum;
    QString accountNum;
};
std::optional<AdmissionAccount> ReadAdmissionAccount(const QString &idNum);

// Unrestricted (Null read as 0) of the item in the inventory master; nullopt
// when the master has no row for it.
std::optional<int> ReadUnrestricted(const QString &itemID);

// The item's route of administration in the inventory master; "" for a Null
// route and for an item the master lacks.
QString ReadRoute(const QString &itemID);

// The item's high-alert and refrigeration tags; nullopt for an unknown item.
struct AlertTags {
    bool highAlert = false;
    bool refrigerated = false;
};
std::optional<AlertTags> CheckHAlertRefrigerated(const QString &itemID);

// The company price of the item at the location, as plain number text
// ("45.5"); nullopt when it has none.
std::optional<QString> GetCompanyPrice(const QString &itemID, const QString &locationID);

// Refreshes the admission's list of requested medicines.
void InsertMedicinesIntoPatientMedicines(const QString &idNum);

// The dose of a saved request: sets the named field of the request's
// pending row (tbNurseCommunicationFile) or of its log-book line
// (tbNurseLogBook), keyed by request number, admission number and item code
// (each trimmed). Every apostrophe of the value is stored as a backquote.
// Only "Frequency" can be set: another field name throws before any
// statement runs. Database errors reach the caller.
void UpdateCommunicationFileField(const QString &idNum, const QString &requestNum, const QString &fieldName,
                                  const QString &value, const QString &itemID);
void UpdateLogBookField(const QString &idNum, const QString &requestNum, const QString &fieldName,
                        const QString &value, const QString &itemID);

} // namespace medication::phdata
