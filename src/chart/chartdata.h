#pragma once
// The statements of the patient chart, all on the shared connection with
// bound values. Errors reach the caller.

#include "core/Database.h"

#include <QString>

namespace chart::data {

// The catalogues of the exam lists, by the list they fill.
enum class Catalogue { Laboratory, Xray, Ultrasound, Others, PT, CT, RTS, Audio, HS, Nuclear, Neuro };
// Every catalogue in one statement: catalogue (a Catalogue's number), status,
// description, code, sectioncode (laboratory), common (laboratory, x-ray,
// ultrasound). The other departments' rows carry their name as description
// and their revenue code as code.
core::Recordset ReadCatalogues();
// The station's listed reports: ReportType, an empty icon column, Report Name.
core::Recordset ReadReportList();
// The admission's diet name (no row: EOF).
core::Recordset ReadDiet(const QString &idNum);
core::Recordset ReadMembership(const QString &idNum);
// PhilHealth of the patient master (no row: EOF).
core::Recordset ReadMasterPhilHealth(const QString &hospitalNumber);
core::Recordset ReadAssessments(const QString &idNum);

} // namespace chart::data
