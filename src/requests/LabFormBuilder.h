#pragma once
// The laboratory request form: clear the user's lines of the request-form
// table, save one line per exam, open "LabRequestForm.RPT" with the header
// values. Every builder (the chart's save, the print confirmation, the
// reprint) describes its form as data and hands it to BuildLabRequestForm.

#include "core/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace requests {

// One line of the request-form table (the twelve arguments of the save).
struct LabFormLine {
    QString exam, specimen, section, nurse, priority, requestNum, date;
};

struct LabForm {
    QString userID;       // clean-up and the lines' user (arguments 4 and 12)
    QString accountNum;
    QString doctorCode;
    QList<LabFormLine> lines;
    QVariantList reportValues;
    QString caption;
    bool modalViewer = false;
    // Run after each line is saved, inside the same transaction.
    std::function<void(const LabFormLine &)> afterLine;
};

// Which columns of its input rows a builder reads, and how it prints.
struct LabFormVariant {
    QString specimenColumn, sectionColumn, nurseColumn, dateColumn;
    bool priorityAsWord = false;  // "STAT"/"ROUTINE" instead of the row's Type
    bool reprint = false;         // 19 report values and the modal viewer
    QString doctorColumn;         // report value 15 from the first row, when set
};

const LabFormVariant &PrintConfirmationVariant();
const LabFormVariant &ReprintVariant();

// The header values the window knows of its patient.
struct LabFormHeader {
    QString hospitalNum, idNum, patientName, age, sex, room;
    QString reference;
    QString doctorName;
    QString userID;
};

// Sets TransplantText and DialysisText from the form's first row.
void SetFormTransplantAndDialysis(const QString &transplant, const QString &dialysis);

// Turns input rows into a form. False when there are no rows.
bool DescribeLabForm(const LabFormVariant &variant, core::Recordset rows, const LabFormHeader &header, LabForm &form);

// The clean-up and the lines in one transaction; throws on failure.
void SaveLabFormLines(const LabForm &form);
// Opens and shows the report; reports its own errors. True when shown.
bool ShowLabForm(const LabForm &form);

// The lines are one transaction, committed before the report opens. A
// failure rolls back, is shown with ShowErrorMessage, and opens no report.
// Returns true when the report was shown.
bool BuildLabRequestForm(const LabForm &form);

// "mm/dd/yyyy hh:mm:ss AM/PM" as the laboratory's procedures read it.
QString LabFormDateText(const QVariant &when);

} // namespace requests
