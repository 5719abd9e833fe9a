#pragma once
// The nurse-activity confinement service (ProgID "Brevanne.clsConfinement").

#include "components/ServiceComponent.h"
#include "core/Database.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace components {

class clsConfinement : public NurseActivityService {
    Q_OBJECT
public:
    using NurseActivityService::NurseActivityService;

    // The patient's admissions and out-patient records admitted on or before
    // the day of `date`, newest first, with "Admision No.", "Admision
    // Date/Time", "Discharged Date/Time" (Null while not discharged) and
    // "Room" ("ER/OPD" for out-patient records); the dates as text
    // "mm/dd/yyyy hh:mm:ss AM/PM", as stored. The connection string only
    // names the connection: the service reads the open shared connection.
    // Errors reach the caller.
    virtual core::Recordset GetConfinementPeriod(const QString &connectionString, const QString &hospitalNumber,
                                                 const QDateTime &date);
};

inline std::unique_ptr<clsConfinement> ConfinementService;

} // namespace components
