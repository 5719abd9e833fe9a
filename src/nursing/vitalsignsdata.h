#pragma once
// The writes and reads of the vital signs on the shared connection. Every
// value is bound; errors reach the caller as core::DbError.

#include <QString>

namespace nursing::vitalsignsdata {

// One set as the tab builds it for a save.
struct VitalSet {
    QString idNum;
    QString dateTime;  // "mm/dd/yyyy hh:mm:ss AM/PM", the local time taken
    QString bloodPressure;
    QString temperature;
    QString pulseRate;
    QString respiratoryRate;
    QString o2Sat;
    QString protocol;
    QString protocolNumber;
};

// A new set and its monitoring marker, in one transaction, recorded by userID.
void AddSet(const VitalSet &set, const QString &userID);

// The correction of set transNum of the admission and its station-log row, in
// one transaction. False (nothing written) when no such set exists any more.
bool CorrectSet(const QString &transNum, const VitalSet &set, const QString &userID, const QString &stationCode);

// Deletes set transNum of the admission with its station-log row, in one
// transaction. False (nothing written) when there was no such set.
bool DeleteSet(const QString &transNum, const QString &idNum, const QString &userID, const QString &stationCode);

// True when set transNum of the admission was recorded by userID; any failure gives False.
bool IsVitalSignAuthor(const QString &transNum, const QString &idNum, const QString &userID);

} // namespace nursing::vitalsignsdata
