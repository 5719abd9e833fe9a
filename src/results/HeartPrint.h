#pragma once
// The heart station's print-outs: the examination's form type letter picks
// one template, or two printed one after the other, each opened with the
// letter's value list and shown in a viewer of its own. One table serves
// both ways in, the View button (one list row) and the package print (every
// member of a package request). Printing only reads.

#include <QString>
#include <QVariantList>

namespace results {

// The patient and doctors a print-out is made for, from the open chart.
struct HeartPrintSource {
    QString requestNumber;  // trimmed
    QString patient;        // txtPatient
    QString address;        // ChartPatientAddress
    QString age;
    QString sex;
    QString room;
    QString attending;      // lblHEart(10)
    QString cardiologist;   // lblHEart(11)
};

struct HeartTemplate {
    const char *path;       // behind the program's folder; null for none
    const char *caption;
};

enum class HeartValues {
    Request,      // the request number alone
    Hemodynamic,  // request number, patient, attending, cardiologist
    Echo,         // the fifteen values of the echocardiographic report
};

struct HeartForm {
    const char *letter;
    HeartTemplate first;
    HeartTemplate second;
    HeartValues values;     // of the first template; a second takes the request number
};

// The form of a letter, compared exactly (case and blanks matter); null for
// "N", "T" and every letter without a template.
const HeartForm *HeartFormOf(const QString &letter);

// The values of one template of the form.
QVariantList HeartTemplateValues(HeartValues values, const HeartPrintSource &source);

// "G" printed from the View button: at the client "YELD" the renal artery's
// second template, unless the first list row's ninth column holds "D11".
QString ViewRenalArteryTemplate(const QString &clientCode, const QString &firstRowCode);

// Opens and shows the form's template or templates for the source. A
// `firstTemplate` replaces the form's first template path when not empty.
// Errors reach the caller; viewers already shown stay open.
void PrintHeartForm(const HeartForm &form, const HeartPrintSource &source, const QString &firstTemplate = {});

} // namespace results
