#pragma once
// The current-patient record of the shared globals (name, address, room,
// dates, account and company) from one picked admission, as the patient list
// and the receivable patient search set it. The admission is loaded into the
// patient component on the way.

#include <QString>

namespace components {

// Fills CurrentPatientName and CurrentAddress from the patient master (empty
// when the patient is not found), then the room, dates, account (the
// hospital number when the admission has none) and company ("PERSONAL" for
// an own account). False, with the admission's part empty, when the
// admission cannot be loaded.
bool LoadCurrentPatientRecord(const QString &hospitalNumber, const QString &idNum);

} // namespace components
