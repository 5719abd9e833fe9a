#pragma once
// The patient and admission component (ProgID "Quendrix.clsPatientSearch"):
// loads one patient and one admission at a time and exposes them as objects
// that the whole program shares.

#include "components/Component.h"
#include "core/Database.h"
#include "core/WindowServices.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace components {

struct PatientAddress {
    QString CompleteAddress;
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
};

class clsPatientMaster {
public:
    QString HospitalNumber;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString Sex;
    QDateTime BirthDate;  // the zero date when not recorded
    QString BloodType;
    PatientAddress Address;
    // Reloads the patient from the database; False when the patient is gone.
    bool Refresh();
    bool Load(const QString &hospitalNumber);
    // The chart's name for Load: True when the patient is now this object.
    bool LoadPatient(const QString &hospitalNumber) { return Load(hospitalNumber); }
};

struct CodeDescription {
    QString Code;
    QString Description;
};

struct AdmissionDoctor {
    QString Code;
    // "Lastname, Firstname Middlename"; empty without a doctor.
    QString CompleteName;
};

struct PatientSpouse {
    QString SpouseName;
};
struct PatientFather {
    QString FatherName;
};
struct PatientMother {
    QString MotherName;
};

// The patient of an admission or out-patient record, as the chart header
// and the clinical summary show it.
struct AdmissionPatient {
    QString HospitalNumber;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString Sex;
    CodeDescription CivilStatus;
    QDateTime BirthDate;  // the zero date when not recorded
    // Age at the visit's admission, as clsAdmission::Age.
    QString Age;
    PatientAddress Address;
    QString BirthPlace;
    CodeDescription Nationality;
    CodeDescription Religion;
    PatientSpouse Spouse;
    PatientFather Father;
    PatientMother Mother;
    // Reloads the patient's own data from the master; False when the patient
    // is gone (the object then keeps what it had). Age stays.
    bool Refresh();
    // Loads the patient of that hospital number from the master, with the
    // age at the server's date; False when there is none (the object then
    // keeps what it had).
    bool LoadPatient(const QString &hospitalNumber);
};

struct AdmissionRoom {
    QString RoomClassID;
    QString RoomID;
    core::Money RoomRate;
    // The room class the room is charged as.
    CodeDescription Accomodation;
    // The station (ward) the room belongs to.
    CodeDescription Station;
    // The text shown as the room number.
    QString Text() const { return RoomID; }
};

struct AdmissionAccount {
    QString AccountNumber;
    QString Company;
};

struct AdmissionHistory {
    QString admittingdiagnosis;
    QString ChiefComplaint;
    QString AdmittingImpression;
    QString FinalDiagnosis;
    QString procedures;
    QString Height;
    QString Weight;
};

// What an admission and an out-patient record have in common.
struct PatientVisit {
    QString IDNum;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime BillingDate;    // invalid (unset) while the account is open
    QDateTime DischargeDate;  // the zero date when not discharged
    QString IDNumber() const { return IDNum; }
    // From a result with idnum, hospnum, admdate, billingdate and dcrdate.
    void ReadVisit(const core::Recordset &rs);
};

class clsAdmission : public PatientVisit {
public:
    AdmissionRoom Room;
    AdmissionAccount Account;
    AdmissionHistory History;
    AdmissionPatient Patient;
    // Age at admission: "N Y" from a year, "N M" from a month, else "N D"; "" without a birth date.
    QString Age;
    CodeDescription HowAdmitted;
    AdmissionDoctor AttendingDoctor1;
    AdmissionDoctor AttendingDoctor2;
    AdmissionDoctor AdmittingDoctor;
    AdmissionDoctor ReferringDoctor;
    // The rate of the room the patient occupies.
    core::Money RoomRate() const { return Room.RoomRate; }
    // Departments that may be requested and charged; false while the billing
    // office keeps the account on cash basis for that department.
    bool OkeyLab = true;
    bool OkeyXray = true;
    bool OkeyUltra = true;
    bool OkeyPH = true;
    bool OkeyCS = true;
    bool OkeyCT = true;
    bool OkeyPT = true;
    bool OkeyHS = true;
    bool OkeyRTS = true;
    bool OkeyNU = true;
    bool OkeyAU = true;
    bool IsOutPatient() const;
    // Reloads the admission from the database, so that a billing date set
    // meanwhile by another workstation becomes visible.
    bool Refresh();
    bool Load(const QString &idNum);
    // Discharges the admission inside the caller's open transaction (it
    // neither begins nor commits one). The date is "mm/dd/yyyy hh:mm:ss AM/PM".
    // False when the admission is gone or already discharged; a database
    // error reaches the caller as core::DbError.
    bool DischargePatient(const QString &idNum, const QString &dcrDateText, const QString &resultId,
                          const QString &dispositionId, const QString &userId, const QString &roomId,
                          const QString &doctorId);
};

// A room of the hospital, as ValidateRoom found or the nurse picked it.
struct clsRoom {
    QString RoomID;  // as stored
    core::Money RoomRate;
    CodeDescription Station;
};

struct OutPatientHistory {
    QString ChiefComplaint;
    CodeDescription Diagnosis1;
};

class clsOutPatient : public PatientVisit {
public:
    AdmissionPatient Patient;
    AdmissionDoctor Doctor1;
    AdmissionDoctor Doctor3;
    AdmissionAccount Account;
    OutPatientHistory OPDHistory;
    // True when the out-patient record of that admission and patient exists.
    bool OpenOutPatient(const QString &idNum, const QString &hospitalNumber);
    bool Refresh();
};

using OutPatientRecord = clsOutPatient;
struct clsPatientClass {
    OutPatientRecord clsOutPatient;
};

class clsPatientSearch : public Component {
    Q_OBJECT
public:
    clsPatientSearch();
    ~clsPatientSearch() override;

    // Takes the shared connection; True when it is open. From then on the
    // shared checks read the loaded admission from this component.
    bool InitConnection(core::Connection &connection, QString &serverName);

    // By hospital number.
    bool ValidatePatient(const QString &hospitalNumber);
    // By last, first and middle name; a hospital number given whole as the
    // last name (first and middle empty) finds that patient. False also when
    // several patients bear the name.
    bool ValidatePatient(QString &lastName, QString &firstName, QString &middleName);
    clsPatientMaster &PatientMaster() { return m_master; }

    bool ValidateAdmission(const QString &idNum);
    clsAdmission &Admission() { return m_admission; }

    clsPatientClass &PatientClass() { return m_class; }

    // True when the room exists (letter case and trailing blanks aside); it
    // then stands in Room(). An unknown room answers False without a message.
    // An empty id lets the nurse pick a room: True when one was picked.
    bool ValidateRoom(const QString &roomId);
    const clsRoom &Room() const { return m_room; }

    // Picks among the rooms offered (their "room - station - rate" texts);
    // answers the chosen index or -1. The default shows the modal pick list.
    using RoomChooser = std::function<int(const QStringList &choices)>;
    static void SetRoomChooser(RoomChooser chooser);

private:
    clsPatientMaster m_master;
    clsAdmission m_admission;
    clsPatientClass m_class;
    clsRoom m_room;
    std::unique_ptr<core::PatientAdmission> m_shared;
};

inline std::unique_ptr<clsPatientSearch> PatientSearch;

} // namespace components
