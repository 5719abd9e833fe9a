#pragma once
// "Trimmed" in the windows' rules: leading and trailing blanks (spaces)
// removed; tabs and line breaks stay. QString::trimmed() would also remove
// those, so the rules use this instead.

#include <QString>

namespace core {

inline QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace core
