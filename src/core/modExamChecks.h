#pragma once
// Checks an ordering window asks before an exam, supply or medicine enters an
// order: already requested, processed or posted today, part of an ordered
// laboratory profile, request still cancellable, medicines not administered;
// and the look-ups that prepare a laboratory order (specimen, priority,
// profile exams, largest quantity).
//
// Only HasNotAdministeredMeds traps errors; every other routine lets a
// core::DbError reach the calling window's handler. None writes to the database.

#include "core/WindowServices.h"

#include <QString>

namespace modGlobals {

// True (after an OK box) when the exam is already requested and pending.
bool CheckExamRequested(const QString &idNum, const QString &examID, const QString &departmentCode);
// True when the exam was processed today and the user does not want it again.
bool CheckExamProcessedToday(const QString &idNum, const QString &examID, const QString &departmentCode);
// True when the item was posted today and the user does not want it again.
bool CheckItemPostedToday(const QString &idNum, const QString &itemID, const QString &departmentCode);

// The specimen's description; writes ExamSpecimenCode, HasSeveralSpecimens
// and specimenCode ("0" and "None" without specimen, empty with several).
QString GetLabExamSpecimen(const QString &examID, QString &specimenCode);

// Selects and enables the remarks dialog's "Routine" / "Stat" options from the
// exam's stat setting, the server's weekday and hour.
void SetLabExamPriority(const QString &examID, core::RemarksWindow &remarks);

// Adds the exams of the profile to the profile grid (columns 1 exam ID,
// 2 exam name, 3 profile ID, 4 profile name); true when the exam is a profile.
bool LoadProfileExams(const QString &examID, core::Grid &profileGrid);
// True (after a warning) when an ordered exam belongs to the profile.
bool CheckOrdersInProfile(const core::GridReader &profileGrid, const core::GridReader &ordersGrid,
                          int examIDColumn);
// Removes from the orders grid every row whose exam is in the profile grid;
// the grid keeps at least one data row. With exam IDs in column 2 (the
// chart's Orders grid) the catalogue line of a removed laboratory order goes
// back into the chart's laboratory list.
void RemoveProfileExamsFromOrders(const core::GridReader &profileGrid, core::Grid &ordersGrid, int examIDColumn);
// True (after a warning) when the exam belongs to the profile.
bool CheckExamInProfile(const QString &examID, const core::GridReader &profileGrid);
// Removes the rows with the exam ID in column 3 (the last filled row is cleared instead).
void RemoveExamFromGrid(const QString &examID, core::Grid &grid);

// True (after telling the user) when the request may not be cancelled.
bool CheckRequestLocked(const QString &requestNumber);

// The largest quantity that may be ordered of an exam.
double GetLabExamMaxQty(const QString &examID);
double GetXrayExamMaxQty(const QString &examID);
double GetUltrasoundExamMaxQty(const QString &examID);

// True when units requested earlier are still not administered. Errors are
// shown in a "Warning" box and answer false.
bool HasNotAdministeredMeds(const QString &idNum, const QString &itemID, qint16 mode);

} // namespace modGlobals
