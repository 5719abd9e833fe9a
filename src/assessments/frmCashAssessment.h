#pragma once
// The cash assessment entry window: the nurse prices stock items, doctors'
// fees and other services for a patient on cash basis at the station, saves
// them as one assessment for the cashier and prints its slip. A work-area
// child, one for the program, opened only through the chart's hand-off
// (assessments::OpenCashAssessment).
//
// The window prices with the patient the chart handed over: the admission,
// room and room class of its header, the patient kind from the admission
// number. Errors of the buttons, the load and a key step are shown with
// ShowErrorMessage.

#include "assessments/AssessmentWindow.h"
#include "charges/ChargeEntry.h"
#include "core/WindowOpeners.h"
#include "ui/EntryPolicy.h"

#include <QWidget>

namespace charges {
class WorkAreaActivation;
}

class frmCashAssessment : public QWidget, public assessments::AssessmentEntry {
    Q_OBJECT
public:
    explicit frmCashAssessment(QWidget *parent = nullptr);

    // The load: the grid emptied to one numbered row, the settings reloaded,
    // the list disabled, the CDF button for the window's patient (unless not `withCdf`).
    void Form_Load(bool withCdf = true);
    // The chart's header, departments (replacing the list) and room class;
    // the CDF button computed for the new header.
    void ApplyHandOff(const core::ChartHandOff &handOff);
    // True when some entry row holds anything.
    bool GridHasEntries() const;
    // How many times the list of assessments was loaded.
    int ListLoads() const { return m_listLoads; }
    void LoadList();

    // The charge entry steps' window.
    QWidget *EntryWindow() override { return this; }

    ui::EntryPolicy Policy();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Activate();
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void Save();
    void IgnoreAll();
    void LoadCdfButton();
    void Unload();

    charges::WorkAreaActivation *m_activation = nullptr;
    int m_listLoads = 0;
    bool m_leaving = false;
};

namespace assessments {

// The cash assessment's rules of the charge entry steps: stock items by the
// patient's kind or as packages, doctors' fees by the fee picker or the rate
// class, other services by the room's rate letter, oxygen by PSI, the stat
// surcharge once per line, errors shown with the row put back.
charges::ChargeRules CashRules();

// The chart's road: the window for the hand-off's patient, or the open one
// brought to the front (keeping its patient while it holds another's lines).
void OpenCashAssessment(const core::ChartHandOff &handOff);

} // namespace assessments
