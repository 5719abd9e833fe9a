#pragma once
// The nurse-activity confinement results service (ProgID "Brevanne.clsConfinementResults").

#include "components/ServiceComponent.h"
#include "core/Database.h"

#include <QString>

#include <memory>

namespace components {

class clsConfinementResults : public NurseActivityService {
    Q_OBJECT
public:
    using NurseActivityService::NurseActivityService;

    // One kind of result of an admission: "1" the medicines issued to it
    // (TransDate as "mm/dd/yyyy", Drug Name, Dosage, Quantity), "2" x-ray,
    // "3" ultrasound and "4" CT examinations (Examination, Exam. Date,
    // Interpretation); any other kind gives no rows. The connection string
    // only names the connection. Errors reach the caller.
    virtual core::Recordset GetConfinementResults(const QString &connectionString, const QString &idNum,
                                                  const QString &kind);
};

inline std::unique_ptr<clsConfinementResults> ConfinementResultsService;

} // namespace components
