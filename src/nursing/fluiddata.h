#pragma once
// The reads and the column replacement of the fluid intake and output sheet
// on the shared connection. Dates travel as "mm/dd/yyyy" text, the same form
// for the load, the replacement and the report. Every value is bound; errors
// reach the caller as core::DbError.

#include <QList>
#include <QString>

namespace nursing::fluiddata {

// The seven boxes of one column, in sheet order.
struct Column {
    QString oral, parenteral, inputTotal, urine, drainage, others, outputTotal;
};

// A stored row: its shift column as stored ("0" to "3") and its values.
struct StoredRow {
    QString shift;
    Column values;
};

// The rows of sheet `key` on that date, in the order the server returns them.
QList<StoredRow> ReadSheet(const QString &key, const QString &date);

// Replaces the row of sheet `key`, date and column `shift` with `values`,
// recorded by nurseID, in one step: a failure leaves the earlier row.
void ReplaceColumn(const QString &key, const QString &date, int shift, const Column &values, const QString &nurseID);

} // namespace nursing::fluiddata
