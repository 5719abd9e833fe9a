#pragma once
// The nurse-activity request service (ProgID "Brevanne.clsRequest").

#include "components/Component.h"
#include "core/Database.h"

#include <QString>

#include <memory>

namespace components {

class clsRequest : public Component {
    Q_OBJECT
public:
    using Component::Component;

    // The admission's requests of one kind from the station's log book: "1"
    // processed, "2" pending, "3" exams with a released result (any other
    // kind: no rows). The rows carry ITEM DESCRIPTION, QTY, DEPT, Request
    // Date/Time, Code, REQUESTED BY, PROCESS DATE/TIME, PROCESSED BY, RESULT
    // DATE/TIME, RESULT BY, Remarks and, last, the request number. Kind "4"
    // gives the vital signs, newest first: Date / Time, BLOOD PRESSURE,
    // Temperature, RESPIRATORY RATE, Pulse RATE, Oxygen Saturation, Encoder,
    // ItemID, Protocol, Remarks, Remarks2, ScheduleTime, TransNum. The
    // connection string only names the connection: the service reads the
    // open shared connection. Errors reach the caller.
    core::Recordset GetRequests(const QString &connectionString, const QString &idNum, const QString &kind);

    // Called by the main window's shut-down before the service is released.
    void Class_Terminate();
    bool Terminated() const { return m_terminated; }

private:
    bool m_terminated = false;
};

inline std::unique_ptr<clsRequest> RequestService;

} // namespace components
