#pragma once
// The statements of the patient list, the patient index and the pickers, in
// one place. Every typed text reaches the server as a bound value; each
// routine lets a core::DbError reach its caller.

#include "core/Database.h"

#include <QString>

namespace mainwindow::data {

// The list of the station ("C") or of all patients ("A"), by last name,
// hospital number or admission number (any may be empty).
core::Recordset PatientList(const QString &mode, const QString &lastName, const QString &hospitalNumber,
                            const QString &idNum);

// Admitted mothers whose last name begins with the text.
core::Recordset CurrentMothers(const QString &searchText);

// The station's active home care plans whose description begins with the text.
core::Recordset HomeCarePlans(const QString &stationCode, const QString &searchText);

// The operating and delivery-room procedures done for a patient.
core::Recordset PostedProcedures(const QString &hospitalNumber);

// A picker's statement: every "##" in it stands for the search text, which
// goes in as a bound value at each place ("##" must not stand inside quotes).
core::Recordset PickerQuery(const QString &query, const QString &searchText);

// The statements the code search hands to its dialog.
QString AdmissionTypeQuery();
QString AllVesselsQuery();
QString HospitalQuery();

// The direct look-ups of the code search.
core::Recordset AdmissionTypes(const QString &code);
core::Recordset VesselsByName(const QString &start);
core::Recordset HospitalsByName(const QString &start);

} // namespace mainwindow::data
