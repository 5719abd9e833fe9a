#pragma once
// Rate look-ups: the room's class, the patient's rate class (two site
// variants), the out-patient classification, HMO patients, an item's rate or
// HMO rate for the class of a room, a doctor's rate, a package's rate and the
// package of an admission. The pricing windows choose the rate column from
// the class letter. Nothing here writes to the database.
//
// IsHMOPatient, GetRateByClass and GetHMORateByClass report an error through
// ShowErrorMessage and answer false or 0; every other routine lets a
// core::DbError reach its caller.

#include "core/Money.h"

#include <QString>

namespace modGlobals {

// The room's class; empty when the room is not found.
QString GetRoomClassification(const QString &roomID);
// patientKind: "I" in-patient, "O" out-patient (compared exactly, so "O " is not "O").
QString GetRateClass(const QString &idNum, const QString &patientKind, const QString &roomID);
// The same by the site's own patient type (used when the client is ZERT).
QString GetPravinoRateClass(const QString &idNum, const QString &patientKind, const QString &roomID);
// The doctor's amount for the class, 0 when none.
core::Money GetDoctorRate(const QString &doctorID, const QString &rateClass);
// The out-patient rate type, empty when none.
QString GetOPDClassification(const QString &idNum);
bool IsHMOPatient(const QString &idNum);
// The item's (HMO) rate for the class of the room, 0 when none. The
// admission number is not read: the class always comes from the room.
core::Money GetHMORateByClass(const QString &idNum, const QString &roomID, const QString &departmentCode,
                              const QString &itemCode);
core::Money GetRateByClass(const QString &idNum, const QString &roomID, const QString &departmentCode,
                           const QString &itemCode);
// The package's rate for "A" to "E" as the legacy Str() wrote it (" 1500");
// empty for another letter or an unknown package.
QString GetPackageRate(const QString &packageID, const QString &rateLetter);
// The description of the admission's package, empty when none.
QString GetAdmissionPackage(const QString &idNum, const QString &patientKind);

} // namespace modGlobals
