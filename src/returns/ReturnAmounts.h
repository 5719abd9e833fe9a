#pragma once
// The amounts of the return entry, worked on the decimal texts the grid
// holds so that no binary rounding enters: a returned quantity times the
// unit amount of its issue (twelve decimals), and the sum of the rows.

#include <QString>
#include <QStringList>

namespace returns {

// The product of two decimal texts, read by their leading number as the
// grid's cells are; as plain decimal text ("62.5").
QString DecimalProduct(const QString &a, const QString &b);
// The sum of decimal texts, each read by its leading number.
QString DecimalSum(const QStringList &values);

} // namespace returns
