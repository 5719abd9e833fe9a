#pragma once
// The CF4 entry object that the sign-on component's class factory hands out
// (one for the run): the caller sets the patient and the station, then opens
// the entry window or asks whether a discharge order may go to billing.

#include <QObject>
#include <QString>

namespace components {

class clsCF4Entry : public QObject {
    Q_OBJECT
public:
    QString IdNum;
    QString StationID;
    QString Title;
    bool ShowPrint = false;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportPath;
    QString EmployeeCode;

    // The modal entry window for IdNum, captioned Title; without a patient
    // it says so and opens nothing. A failed read of the entries reaches the
    // caller.
    virtual void ShowEntry();
    // True when IdNum needs no CF4 or has every section filled in. Otherwise
    // names what is missing and answers False; a failed read is reported and
    // answers False too, so an order never goes through unchecked.
    virtual bool ValidateRequirements();
};

} // namespace components
