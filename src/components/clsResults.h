#pragma once
// The nurse-activity results service (ProgID "Brevanne.clsResults").

#include "components/ServiceComponent.h"
#include "core/Database.h"

#include <QString>

#include <memory>

namespace components {

class clsResults : public NurseActivityService {
    Q_OBJECT
public:
    using NurseActivityService::NurseActivityService;

    // The examinations of an admission that have results, by transaction
    // date: kind "1" x-ray, "2" ultrasound, "3" CT (any other kind: no rows).
    // Kind "4", the laboratory: one row per result by result time, fields
    // "RequestNum", "Resultdate", "LabExamID", "LabExam", "SectionName" and
    // "Reference" (the result's charge slip). The radiology kinds' fields:
    // "TRANS. NO", "EXAM. NAME", "TRANS. DATE", "RESULT DATE",
    // "DR. LASTNAME", "DR. FIRSTNAME", "Dr. MiddleName" (the reading doctor)
    // and "Interpretation" (as stored, often RTF). The connection string only
    // names the connection: the service reads the open shared connection.
    // Errors reach the caller.
    virtual core::Recordset GetResults(const QString &connectionString, const QString &idNum, const QString &kind);
};

inline std::unique_ptr<clsResults> ResultsService;

} // namespace components
