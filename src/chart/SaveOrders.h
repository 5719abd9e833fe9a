#pragma once
// The Save button of the Send Requests tab: the checks before sending, the
// validation and the requesting doctor, every order of the Orders grid in one
// transaction with the departments' direct charging, then the laboratory
// request form and the reload of the chart.
//
// A failed or declined save keeps the Orders grid as the nurse entered it;
// the grid is emptied (the chart re-initialised) only after a commit.

#include <QDateTime>
#include <QString>

class frmFinal;

namespace chart {

enum class SaveResult { Refused, Declined, Failed, Committed };

// Save (the exit's "save first" too).
SaveResult cmdSave_Click(frmFinal &chart);

// The laboratory request form of the save just committed; errors reach the caller.
void SaveLabRequestForm(frmFinal &chart);
// The form's header values for the chart's patient.
QVariantList LabRequestFormValues(frmFinal &chart, const QString &statFlag, const QString &sectionID);

// Unloads the department exam pickers that a save or a transfer discards.
void UnloadExamPickers();

// The text of a date as the station's procedures read it ("03/07/2025 02:05:09 PM").
QString ProcedureDateText(const QDateTime &when);

} // namespace chart
