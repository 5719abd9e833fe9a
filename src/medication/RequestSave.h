#pragma once
// The save that the request entry windows (pharmacy and central supply)
// share: the account checks before anything is asked, the requesting doctor
// and the validated user, then every request line in the nurse log book, each
// with its STAT-bypass record while a supervisor approved a bypass, all in
// one transaction; after the commit the approval is cleared and the request
// form is printed where the site prints them.
//
// The patient is read from the chart's header boxes. A save error rolls
// everything back and is shown in the window's own words; a print error comes
// after the commit, so the requests stay saved.

#include <QString>
#include <QVector>

#include <exception>
#include <functional>

class QWidget;

namespace medication {

// What differs between the windows' saves.
struct RequestSaveStyle {
    QString departmentId;        // "PH", "CS": log-book value 10, the bypass record, the form
    QString departmentName;      // "Pharmacy", "Central Supply": the cleared-patient refusal
    QString validationQuestion;  // asked while the validation dialog finds no user
    QString formCaption;         // the request form viewer's caption
    // A save error: the text before the error's description, the box's style and title.
    QString errorText;
    int errorStyle = 0;
    QString errorTitle;
    // Names the save in the debug log.
    QString logSource;
    // A print error after the commit.
    std::function<void(const std::exception &)> printFailed;
};

// One complete row of the window's grid, its cells as they stand (not trimmed).
struct RequestLine {
    QString code;
    QString amount;
    QString quantity;
    QString dosage;       // log-book value 7
    QString remarks;
    QString description;
    QString stat;         // value 17
    QString flag;         // value 18 (the pharmacy's generic flag)
    int row = 0;          // the grid row it was read from
};

// A window's own step for one line, right after its log-book call, with the
// request number that call made; inside the save's transaction, so an error
// rolls the whole save back.
using RequestLineStep = std::function<void(const RequestLine &line, const QString &requestNum)>;

// False (after its message) when the account is closed, the department has
// cleared the patient, or a final discharge order was sent where the site
// stops requests then.
bool RequestsAccepted(const RequestSaveStyle &style);
// The requesting-doctor dialog, then the validation dialog until a user is
// validated; false when the nurse gave up (nothing is saved).
bool RequesterConfirmed(QWidget *parent, const RequestSaveStyle &style);
// Writes the lines in one transaction (each followed by `afterLogBook`, when
// given, before its bypass record) and prints the form where the site prints
// them; false (after the error box, nothing kept) when the save failed.
bool SaveRequestLines(const RequestSaveStyle &style, const QVector<RequestLine> &lines,
                      const RequestLineStep &afterLogBook = {});
// A save error in the window's own words.
void ReportSaveError(const RequestSaveStyle &style, const std::exception &error);

} // namespace medication
