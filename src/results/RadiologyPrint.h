#pragma once
// The radiology result print-out: the station writes the result's print row
// (24 values) into the radiology print table for this workstation, the user
// and the admission, and opens "\Reports\RadioResult.Rpt" on it. One routine
// serves the chart's View (shown in the viewer) and the auto-print lists
// (printed at once, then the request marked as printed).

#include <QString>
#include <QStringList>

namespace ui {
class FlexGrid;
}

namespace results {

struct RadiologyPrintMember {
    int kind;                 // the station's numbering: 1 x-ray, 2 CT, 3 ultrasound
    const char *sectionTitle;
    const char *caption;
    bool directPrint;
    const char *department;   // marks printed as; empty for the chart
};

// The six members: chart x-ray, ultrasound, CT; auto-print x-ray, CT, ultrasound.
const RadiologyPrintMember &ChartXrayMember();
const RadiologyPrintMember &ChartUltrasoundMember();
const RadiologyPrintMember &ChartCTMember();
const RadiologyPrintMember &AutoPrintXrayMember();
const RadiologyPrintMember &AutoPrintCTMember();
const RadiologyPrintMember &AutoPrintUltrasoundMember();

// The source of the 24 values other than the result row's: values 1 to 8, 10,
// 11, 13 and 14 by their number, and the transaction and admission numbers.
struct RadiologyPrintSource {
    QString transactionNumber;
    QString admission;
    QString values[15];  // index = value number (1..14), 9 and 12 unused
};

// Prints one result. False when the transaction has no result row (nothing
// printed, no message). Errors reach the caller; the print row is written and
// committed before the report opens.
bool PrintRadiologyResult(const RadiologyPrintMember &member, const RadiologyPrintSource &source, bool trimResult);

// The auto-print members: print the current row of a grid laid out like the
// auto-print lists (1 patient name, 2 exam, 3 transaction date, 5 transaction
// number, 6 admission, 7 hospital number, 8 room, 9 sex, 10 age, 11 address,
// 12 civil status, 13 attending, 14 reading doctor), then mark the request
// as printed. Errors are reported with ShowErrorMessage and mark nothing.
void PrintXrayResult(ui::FlexGrid &grid);
void PrintCTResult(ui::FlexGrid &grid);
void PrintUltrasoundResult(ui::FlexGrid &grid);

// A grid's transaction date text as "mm/dd/yyyy hh:mm:ss AM/PM" (text that
// reads as no date stays as it is).
QString AutoPrintDateText(const QString &text);
// Whether a grid's text reads as a date there.
bool ReadsAsDate(const QString &text);

} // namespace results
