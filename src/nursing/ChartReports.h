#pragma once
// The station reports the nurse opens from the chart's reports grid. The
// row's report type selects what the report needs: a right, the date dialog,
// a statement that prepares its work table, and the values its template takes.

#include <QString>
#include <QVariantList>

#include <functional>

class frmFinal;

namespace ChartReports {

// When the date dialog is shown and what it must return.
enum class Dates { None, Range, RangeWithCaption };

// One report of the grid.
struct Entry {
    QString key;                 // the report type, as text
    QString fileName;            // the template in the program's report folder
    QString caption;             // the viewer's caption
    bool groupTree = false;
    QString right;               // the signed-on user's right it needs, or empty
    QString refusal;             // shown without that right
    Dates dates = Dates::None;
    QString dialogCaption;       // the date dialog's caption (empty: its own)
    bool refreshServerDate = false;
    QString procedure;           // run first, with procedureValues
    std::function<QVariantList()> procedureValues;
    std::function<QVariantList(const QString &idNum)> values;
};

// The report of a report type (compared exactly), or null.
const Entry *Find(const QString &key);

// Opens the report of the grid's current row for the chart's admission.
void mshflexReports_DblClick(frmFinal &chart);

// Opens one report for an admission number (the chart header's text).
void Run(const Entry &entry, const QString &idNum);

} // namespace ChartReports
