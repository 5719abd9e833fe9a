#pragma once
// Small value rules shared by the look-ups and checks of modGlobals. Not for windows.

#include "core/Database.h"
#include "core/Trim.h"

#include <QDateTime>
#include <QString>

namespace core::lookup {

// Leading and trailing space characters removed; tabs and line breaks stay.
inline QString Trim(const QString &s)
{
    return TrimBlanks(s);
}

// A field read as a text where Null is an error ("Invalid use of Null"), as
// when the value goes straight into a text.
inline QString StrictText(const Field &f)
{
    if (f.isNull())
        throw DbError(QStringLiteral("Invalid use of Null"));
    return f.text();
}

// A date and time as the legacy runtime turned it into text: "12/14/2026 4:09:00 PM",
// the date alone at midnight.
inline QString GeneralDate(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("M/d/yyyy"));
    return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// A field as the legacy runtime wrote it into a message: dates in the general
// form, other values as their text. Null is an error.
inline QString MessageText(const Field &f)
{
    if (f.isNull())
        throw DbError(QStringLiteral("Invalid use of Null"));
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QDateTime)
        return GeneralDate(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return GeneralDate(QDateTime(v.toDate(), QTime(0, 0)));
    return f.text();
}

// True when the admission number names an out-patient record (last character "B").
inline bool IsOutPatientNumber(const QString &idNum)
{
    return idNum.endsWith(QLatin1Char('B'));
}

} // namespace core::lookup
