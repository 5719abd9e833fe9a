#pragma once
// What the shared look-ups and checks of core read or write in windows and
// components that are built in later subsystems. core does not include those
// windows: each registers a provider here when it is created, and the routines
// ask the provider at the moment of use. Until a provider is registered the
// routines behave as if the window were loaded and empty.

#include <QDateTime>
#include <QString>

#include <functional>

class QAbstractButton;

namespace core {

// Reading a grid whose row 0 is its heading row (the windows' hierarchical
// grids): Rows() counts the heading row too.
class GridReader {
public:
    virtual ~GridReader() = default;
    virtual int Rows() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
};

// A grid that the shared routines also change (profile and orders grids).
class Grid : public GridReader {
public:
    virtual int Cols() const = 0;
    virtual void SetTextMatrix(int row, int col, const QString &text) = 0;
    // Adds one empty row at the end.
    virtual void AddRow() = 0;
    virtual void RemoveRow(int row) = 0;
};

// The patient chart (frmFinal), as far as the shared routines use it.
class ChartWindow {
public:
    virtual ~ChartWindow() = default;
    // The text of txtId, untrimmed: the chart patient's admission number.
    virtual QString AdmissionNumber() const = 0;
    // The text of txtRoom: the room of the chart's admission.
    virtual QString RoomNumber() const { return {}; }
    // The text of a header box by its name ("txtPno", "txtPatient", "txtAge",
    // "txtSex", "txtPxAccount", ...), untrimmed; "" for a name it has not.
    virtual QString HeaderText(const QString &) const { return {}; }
    // The caption the chart set when it loaded ("Clinical Procedure" or
    // "Package Type : " and the package); the notes of LoadOtherInfo are
    // always built on it, so they never appear twice.
    virtual QString BaseCaption() const = 0;
    virtual void SetCaption(const QString &caption) = 0;
    // The Orders grid mshflexOrders (AMOUNT in column 5), read by the credit-limit check.
    virtual const GridReader &OrdersGrid() const = 0;
    // The laboratory catalogue list lstListLaboratory (indexes from 0).
    virtual int LaboratoryListCount() const = 0;
    virtual void RemoveLaboratoryListItem(int index) = 0;
    virtual void AddLaboratoryListItem(const QString &text) = 0;
    // The Orders grid and the profile grid mshflexProfileList for the windows
    // that write orders into them; null where a chart offers none.
    virtual Grid *EditableOrdersGrid() { return nullptr; }
    virtual Grid *ProfileGrid() { return nullptr; }
    // The central-supply request gate (frmFinal.CSR), for the supplies menu.
    virtual void CSR() {}
    // The other-departments list lstListOthers (indexes from 0), into which a
    // department exam picker gives the chart's department line back.
    virtual int OtherDepartmentsCount() const { return 0; }
    virtual QString OtherDepartmentsLine(int) const { return {}; }
    virtual void RemoveOtherDepartmentsLine(int) {}
    virtual void AddOtherDepartmentsLine(const QString &) {}
};

// The remarks dialog (frmRemarks): its priority option buttons Option1(0)
// "Routine" and Option1(1) "Stat".
class RemarksWindow {
public:
    virtual ~RemarksWindow() = default;
    virtual QAbstractButton *Option1(int index) = 0;
};

// The admission loaded in the patient component (PatientSearch.Admission).
class PatientAdmission {
public:
    virtual ~PatientAdmission() = default;
    // Reloads the admission from the database.
    virtual void Refresh() = 0;
    // Invalid or the zero date while the account is open.
    virtual QDateTime BillingDate() const = 0;
    // The loaded admission's number as read (untrimmed); "" while none is loaded.
    virtual QString AdmissionNumber() const = 0;
};

// The chart registers itself; the provider may load the chart on demand.
// Null when no chart can be reached.
using ChartWindowProvider = std::function<ChartWindow *()>;
void SetChartWindowProvider(ChartWindowProvider provider);
ChartWindow *Chart();

// The charge window (frmCharge) registers its entry grid mshflexEntry
// (Amount in column 6).
using GridProvider = std::function<GridReader *()>;
void SetChargeEntryGridProvider(GridProvider provider);
GridReader *ChargeEntryGrid();

// The Post Charges window (frmCharge) as the pipe oxygen dialog reaches it:
// its header boxes txtId (admission number) and txtPno (hospital number).
class ChargeWindow {
public:
    virtual ~ChargeWindow() = default;
    virtual QString AdmissionNumber() const = 0;  // txtId, untrimmed
    virtual void SetAdmissionNumber(const QString &idNum) = 0;
    virtual QString HospitalNumber() const = 0;   // txtPno, untrimmed
};

// The charge window registers itself. Null while none is open.
using ChargeWindowProvider = std::function<ChargeWindow *()>;
void SetChargeWindowProvider(ChargeWindowProvider provider);
ChargeWindow *PostChargesWindow();

// The main window registers how to write its next-charge-slip label lblCS(1).
using LabelWriter = std::function<void(const QString &)>;
void SetNextChargeSlipLabelWriter(LabelWriter writer);
// Writes the label; does nothing when no main window registered.
void WriteNextChargeSlipLabel(const QString &text);

// The patient component registers its current admission.
using PatientAdmissionProvider = std::function<PatientAdmission *()>;
void SetPatientAdmissionProvider(PatientAdmissionProvider provider);
PatientAdmission *CurrentAdmission();

// What the chart's header load publishes for the windows opened from the
// chart (each holds the chart admission's value until the next header load).
inline QString ExamRateCode;          // rate code of exam amounts
inline QString ChartPatientAddress;   // complete address from the patient master
inline QString AttendingDoctor1Code;  // first attending doctor of the admission
inline QString ChartMembership;       // PhilHealth membership, "" without one
inline QString ChartAdmissionType;    // admission type of the membership read
inline QString ChartPhilHealthStatus; // working value of the header's PhilHealth label
// The schedule chosen in the remarks dialog ("" unless schedules are asked).
inline QString ExamScheduleDateTime;

} // namespace core
