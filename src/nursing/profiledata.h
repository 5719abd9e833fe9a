#pragma once
// The reads and the save of the patient profile on the shared connection.
// Every value is bound; errors reach the caller as core::DbError.

#include <QString>
#include <QStringList>

#include <optional>

namespace nursing::profiledata {

// The patient's allergy row.
struct Allergies {
    QStringList codes;  // five slots
    QString others;
};

// The admission's nurse profile row.
struct Profile {
    QStringList ph, fh, psh;  // four, four and three slots
    QString briefHistory, others;
    QStringList regions;  // the ten region texts, skin first, other findings last
};

struct History {
    QString briefHistory, physicalExamination;
};

std::optional<Allergies> ReadAllergies(const QString &hospNum);
std::optional<Profile> ReadProfile(const QString &hospNum, const QString &idNum);
// The history row of the trimmed admission number.
std::optional<History> ReadHistory(const QString &idNum);

// What one save writes.
struct SaveSet {
    QVariantList allergyArgs;  // the 7 arguments of the allergy procedure
    QVariantList profileArgs;  // the 27 arguments of the profile procedure
    bool writeHistory = false;
    QString idNum, admDiagnosis, chiefComplaint, briefHistory, physicalExamination;
};

// The three writes in one transaction, committed before it returns.
void Save(const SaveSet &set);

} // namespace nursing::profiledata
