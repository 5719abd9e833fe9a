#pragma once
// The request form that every pharmacy and supply request window prints
// after its save, and the reprint prints again: the template
// \Reports\PHCSRequest.RPT with thirteen values by position. The template
// finds the requests itself: the newest save of the admission, department
// and user, or, for a reprint, the save whose request key is given.

#include <QString>

namespace medication {

struct RequestFormValues {
    QString copyLabel;        // "ORIGINAL COPY", "DUPLICATE COPY"
    QString patientName;
    QString hospitalNumber;
    QString ageSex;           // age, "/" and sex
    QString blank;
    QString account;
    QString room;
    QString userName;         // the validated user who requested
    QString departmentId;     // "PH" or "CS"
    QString admissionNumber;
    QString userId;
    bool byKey = false;       // print the save of requestKey, not the newest
    QString requestKey;
};

// Opens the template with the values and shows it in the modal viewer with
// the caption. Errors (a missing template, the database) reach the caller,
// which words its own message.
void PrintRequestForm(const RequestFormValues &values, const QString &caption);

} // namespace medication
