#pragma once
// The catalogue line: the fixed-column text of one exam in an exam list.
//   1-50  exam name, padded with blanks
//   51-52 department code
//   laboratory: 53-55 section code, 56-59 exam code right-aligned in four
//   others:     53 a blank,         54-57 exam code right-aligned in four
// The readers take the code from the last four characters, the department
// from 51-52 and the name from 1-45.

#include <QString>
#include <QVariant>

namespace chart {

// The first character upper-cased and characters 2 to 45 lower-cased, then
// trimmed; a Null description gives "".
QString CatalogueExamName(const QVariant &description);
// Null parts are given as invalid QVariants.
QString LaboratoryLine(const QVariant &description, const QVariant &sectionCode, const QVariant &code);
QString ExamLine(const QVariant &description, const QString &departmentCode, const QVariant &code);
// The line of the other departments' list: the name, 100 blanks, the code.
QString DepartmentLine(const QVariant &itemName, const QVariant &revenueID);

// Readers of a line.
QString LineExamCode(const QString &line);        // last four characters, trimmed
QString LineDepartmentCode(const QString &line);  // positions 51-52

} // namespace chart
