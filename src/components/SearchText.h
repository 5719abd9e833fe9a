#pragma once
// The typed text of a begins-with search as the value of
// `lower(col) COLLATE "C" LIKE ? || '%'`: the wildcard characters escaped and
// the letters in lower case, so the text can never widen the search.

#include <QString>

namespace components {

inline QString LikePrefix(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped.toLower();
}

} // namespace components
