#pragma once
// The department request gate: the one sequence of checks the chart runs
// before it opens a window in which exams, medicines or supplies are
// requested for its patient (right, closed account, the department's
// clearance, a sent final discharge order, cash basis with the client pass
// and the STAT bypass under a supervisor's log-in). Each place that requests
// differs only in a GateInstance.
//
// A database error during a check is reported with the standard error
// message and nothing is opened.

#include <QString>

#include <functional>

class frmFinal;

namespace chart {

struct GateInstance {
    QString rightMessage;        // empty: the caller checks the right itself
    QString departmentCode;
    QString departmentName;      // inside the clearance message
    std::function<bool()> cashBasisFlag;  // True: the department may charge the account
    QString chargeLabel;         // inside the cash-basis warning
    // The Credit & Collection form of the warning (refer to that department),
    // with or without its two line breaks; otherwise the Billing Officer form.
    bool creditCollectionOfficer = false;
    bool warningLineBreaks = true;
    // A check of the instance's own between the final notice and the cash
    // basis; it shows its refusal and answers false to end the gate.
    std::function<bool()> beforeCashBasis;
    bool clientPass = false;
    bool statBypass = false;
    QString bypassLastLine;      // "Do you want to proceed?" or "Do You want to Proceed?"
    bool setsOrderDepartment = true;  // exam windows; the supply and pharmacy windows leave it
    // The supervisor's approval serves only the window opened through the
    // bypass: SupervisorUserID and ValidationRemark are emptied when it closes.
    bool bypassServesOneWindow = false;
    // Opens the department's window modally (and whatever follows its closing).
    std::function<void()> openWindow;
};

enum class GateOutcome { Refused, CashBasisWarned, Opened };

// Runs the gate for the chart's patient.
GateOutcome RunRequestGate(frmFinal &chart, const GateInstance &instance);

// The steps one by one, for the list picks that put the line back between them.
// Each shows its refusal and answers false.
bool GateRightCheck(const GateInstance &instance);
bool GateClearanceCheck(frmFinal &chart, const GateInstance &instance);
bool GateFinalNoticeCheck(frmFinal &chart);
// The cash-basis warning of the instance.
void ShowCashBasisWarning(const GateInstance &instance);
// The STAT bypass (when the site allows it): the prompt, the supervisor's
// log-in, and the window opened once more with IsStatBypass set.
GateOutcome RunStatBypass(frmFinal &chart, const GateInstance &instance);

// The instances of the three search buttons (the request entry window).
GateInstance LaboratorySearchGate();
GateInstance UltrasoundSearchGate();
GateInstance XraySearchGate();

// Opens the request entry window for a department, or tells that it is not
// available yet.
void OpenRequestEntry(const QString &caption, const QString &departmentCode);

} // namespace chart
