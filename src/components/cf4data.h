#pragma once
// The CF4 entries of an admission: the sections the claim needs, in their
// order, and the statements that read and save them on the shared connection
// with bound values. Errors reach the caller.

#include <QString>
#include <QStringList>

#include <array>

namespace components::cf4data {

// One section of the record: its column of station.tbnursecf4, its caption
// (also the name the requirement check gives when it is blank) and the name
// of its entry box.
struct Section {
    const char *column;
    const char *caption;
    const char *boxName;
};

// Every section is required; a site rule about which ones changes here only.
inline constexpr std::array<Section, 5> Sections{{
    {"chiefcomplaint", "Chief Complaint", "txtChiefComplaint"},
    {"presentillness", "History of Present Illness", "txtPresentIllness"},
    {"admissionexam", "Physical Examination on Admission", "txtPhysicalExam"},
    {"wardcourse", "Course in the Ward", "txtWardCourse"},
    {"treatmentoutcome", "Outcome of Treatment", "txtTreatmentOutcome"},
}};

using Texts = std::array<QString, Sections.size()>;

struct Record {
    bool exists = false;
    Texts texts;
};

// The admission's saved entries; exists is false (and every text empty)
// when none were saved.
Record Read(const QString &idNum);

// Creates or replaces the admission's entries as the given employee of the
// station; the server refuses an empty admission and a user who is not the
// signed-on or a validated one.
void Save(const QString &idNum, const Texts &texts, const QString &employeeCode, const QString &stationID);

// The captions of the sections that are blank (nothing but white space),
// in their order; all of them when nothing was saved.
QStringList MissingSections(const Record &record);

} // namespace components::cf4data
