#pragma once
// The laboratory result viewer (ProgID "Sanquora.Labresultviewer"): the
// results of one charge slip of an admission (of one request on it when
// RequestNum is not empty), for the patient its texts describe. The chart's
// laboratory page and the station's auto-print set the properties, then call
// Show_Results.
//
// ViewMode 1 shows no window and prints the results at once on the default
// printer. ViewMode 0 shows them in a modal window of its own ("&Print",
// "&Close"), and with AutoPrint also prints them as it opens; there both
// prints happen only while core::ReportPrintAllowed holds. Show_Results
// returns when the window closes, or after the print in mode 1. Errors reach
// the caller.

#include "components/ServiceComponent.h"

#include <QString>

#include <memory>

namespace core {
class Connection;
}

namespace components {

class Labresultviewer : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;

    QString CSNumber;
    QString RequestNum;
    QString HospitalNumber;
    QString IDNumber;
    QString RoomNumber;
    QString Patientname;
    QString Age;
    QString Sex;
    QString Status;
    QString UserID;
    QString StationID;
    bool AutoPrint = false;
    qint16 ViewMode = 0;
    // The shared connection, handed over by the caller; the viewer opens none.
    core::Connection *SQLConnection = nullptr;

    virtual void Show_Results();

    // The print: "\Reports\LabResultViewer.RPT" with the admission, the
    // charge slip and the request, on the default printer.
    void PrintResults() const;
};

inline std::unique_ptr<Labresultviewer> LabResultViewer;

} // namespace components
