#pragma once
// The statements of the main window: the station monitors' procedures and
// the charge slip counter, on the shared connection. Errors reach the caller.

#include <QDateTime>
#include <QString>

namespace mainwindowdata {

// Laboratory results released to the station and not yet received.
bool HasNewLabResults(const QString &stationCode);
// Verified results waiting to be printed.
bool HasResultsToPrint(const QString &stationCode);
// Bill claim slips ready to print.
bool HasClaimSlips(const QString &stationCode);
// Patients whose discharge instructions and medication sheet are due.
bool HasDischargeInstructions(const QString &stationCode);

// Patients ready for discharge: whether there are any, and the first row's
// "Good Up To".
struct DischargeCheck {
    bool found = false;
    QDateTime goodUpTo;
};
DischargeCheck PatientsForDischarge(const QString &stationCode);

// The station's open discharge notices ("recCount").
int DischargeNoticeCount();

// The number the next charge slip takes, trimmed; empty without a counter row.
QString NextChargeSlip();

} // namespace mainwindowdata
