#pragma once
// The statements of the doctor's fee picker, the PSI reading dialog and the
// pipe oxygen dialog. Every value goes as a bound parameter; database errors
// reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace chargedialogsdata {

// The doctor's active fees of some amount (description, amount), by
// description; amounts as plain decimal text.
core::Recordset DoctorFees(const QString &doctorID);

// The latest reading of a tank (itemid, tanknum, initialr, lastr and the
// item's name otherrevenue). With anyItem the tank is found whatever its
// item; otherwise only under itemID.
core::Recordset LatestTankReading(const QString &tankNum, const QString &itemID, bool anyItem);

// The rate per hour (ratea) of a pipe oxygen item: an item of section "OX"
// switched on and off by the pipe dialog. No row for any other item.
core::Recordset PipeOxygenRate(const QString &itemID);

// The open tank of an admission (idnum, status, openingtime, closingtime).
core::Recordset OpenTank(const QString &idNum);

// Station..sp_OpenCloseTank with its seven texts; switchCode "0" opens, "1" closes.
void OpenCloseTank(const QString &stationCode, const QString &hospNum, const QString &idNum, const QString &itemID,
                   const QString &startingTime, const QString &employeeCode, const QString &switchCode);

} // namespace chargedialogsdata
