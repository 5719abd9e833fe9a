#pragma once
// The age of a patient as the admission windows show it.

#include <QDateTime>
#include <QString>

namespace components {

// Age at a moment: "N Y" from a year on, "N M" from a month, else "N D"; ""
// without a birth date (or at the zero date).
QString AgeAt(const QDateTime &birth, const QDateTime &at);

} // namespace components
