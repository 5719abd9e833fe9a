#pragma once
// The receivable entry: late charges for an account already billed or
// discharged, on the Post Charges frame with its own column map. It has a
// patient of its own, found through the receivable patient search (Search
// Patient) and loaded into the header; Save stays disabled until an
// admission was loaded. The window keeps the patient list's current-patient
// record from its opening and puts it back, with that admission reloaded
// into the patient component, when it closes.

#include "charges/ChargeEntryWindow.h"
#include "receivables/frmSearchRecievable.h"

#include <QPointer>
#include <QString>

class frmRecievable : public charges::ChargeEntryWindow {
    Q_OBJECT
public:
    explicit frmRecievable(QWidget *parent = nullptr);
    ~frmRecievable() override;

    // The load steps (errors reach the caller).
    void Form_Load();
    // Fills the department list from the station's charging departments.
    void LoadChargingCodes();
    // Loads ReceivableIDNum (an in-patient admission, or an out-patient
    // record ending in "B") into the header, PatientKind and the globals.
    void LoadPatient();
    // Search Patient: the search shown modally; a picked patient loaded.
    void SearchPatient();

    // "I" after an in-patient admission was loaded, "O" after an out-patient one.
    QString PatientKind;

    frmSearchRecievable *SearchWindow() const { return m_search; }

    // The charge entry steps price for the loaded patient: its kind and room class.
    bool IsInPatient() const override { return PatientKind == QLatin1String("I"); }
    QString RoomClass() const override { return m_roomClass; }
    // An accepted department code sets which of the unit price and the
    // amount every row may edit.
    void DepartmentAccepted(ui::GridEntryEditor &editor, int row) override;
    // PatientKind; before a load, "O" for an admission number ending in "B".
    QString ChargePatientKind() const override;

protected:
    void Command1_Click(int index) override;
    // The list is filled by Refresh and after a save, not on activation.
    void Form_Activate() override {}
    void OnUnload() override;
    void ResetAfterSave() override;
    QString ListStationCode() const override;

private:
    void clearHeader();
    void loadInPatient();
    void loadOutPatient();

    // The patient list's current-patient record at the opening.
    struct PatientRecord {
        QString idNum, hospitalNumber, name, address, roomClass, room, roomRate, admitted, discharged, account,
            company, typeCode, chartAddress;
        int selectedRow = 0, listRow = 0;
    };
    static PatientRecord currentRecord();
    static void restoreRecord(const PatientRecord &record);
    PatientRecord m_listPatient;
    // The loaded patient's room class ("A" for an out-patient).
    QString m_roomClass;
    QPointer<frmSearchRecievable> m_search;
};

namespace receivables {

// The layout of the receivable entry on the Post Charges frame.
charges::ChargeLayout ReceivableLayout();
// The receivable entry's charge entry rules.
charges::ChargeRules ReceivableRules();
// Opens the window as a maximised child of the work area, or brings the open one to the front.
void OpenReceivableEntry();
// The open window, or null.
frmRecievable *ReceivableWindow();

} // namespace receivables
