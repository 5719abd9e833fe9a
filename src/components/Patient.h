#pragma once
// The patient information component (ProgID "Garsolin.Patient"): the patient
// of an admission number, in-patient or out-patient ("B"), as the return
// windows show it. It reads on its own and leaves the patient search
// component's admission alone.

#include "components/ServiceComponent.h"

#include <QString>

#include <memory>

namespace components {

class Patient : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnect(const QString &) { return connectShared(); }

    // True when the admission (or out-patient record) exists; the properties
    // then describe it. False blanks them. Database errors reach the caller.
    bool LoadInfo(const QString &idNum);

    QString AdmissionNumber;
    QString HospitalNumber;
    QString StationID;
    QString Station;      // the station's name
    QString Patientname;  // "LAST, FIRST MIDDLE"
    QString Doctor;       // the first attending doctor, "LAST, FIRST MIDDLE"
    QString RoomNumber;
    QString Room;         // the room's description
    QString Age;          // at admission: "N Y", "N M" or "N D"
    QString Sex;
};

inline std::unique_ptr<Patient> PatientInfo;

} // namespace components
