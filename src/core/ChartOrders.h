#pragma once
// What the ordering windows (request entry, department pickers) reach of the
// patient chart (frmFinal): its Orders grid and its hidden profile list,
// through the chart's registered window (core::Chart()), and the values the
// chart sets before it opens one of them.

#include "core/WindowServices.h"

#include <QString>

namespace core {

// mshflexOrders: 1 department, 2 exam code, 3 name, 4 quantity, 5 amount,
// 6 section, 7 STAT, 8 remarks, 9-11 the source list, 12 specimen,
// 13 transplant, 14 dialysis, 15 AM pick-up, 16 portable, 17 reason, 18 reader,
// 19 the schedule the remarks dialog gave the exam ("" for none).
// Null when no chart can be reached.
Grid *ChartOrdersGrid();
// mshflexProfileList: 1 exam ID, 2 exam name, 3 profile ID, 4 profile name.
Grid *ChartProfileList();

// The department code of the exams being ordered, set by the chart before it
// opens a picker or the request entry window; the remarks dialog clears it.
inline QString OrderDepartmentCode;
// Set while a STAT request is entered under the chart's STAT bypass.
inline bool IsStatBypass = false;
// The request entry window's caption for the department being opened
// ("Laboratory Request Entry"), set by the chart with OrderDepartmentCode.
inline QString RequestEntryCaption;

} // namespace core
