/*
 * Turns a form type letter into one or two report viewers. HeartFormOf looks the letter up in a
 * fixed table, HeartTemplateValues builds the value list for one template, and PrintHeartForm
 * opens and shows the templates in order. Nothing here changes between calls, and the pointer
 * HeartFormOf returns stays valid for the whole run because the table is static.
 */
#include "results/HeartPrint.h"

#include "core/modSettings.h"
#include "reports/modReports.h"

#include <QCoreApplication>

namespace results {

namespace {

constexpr const char *kRenalArtery = "\\Reports\\RenalArtery.rpt";
constexpr const char *kRenalArteryYeld = "\\Reports\\RenalArtery1.rpt";

// Empty braces for the second template leave its path null, which is what PrintHeartForm tests.
// Letters must stay unique, since the first match wins.
const HeartForm kForms[] = {
    {"A", {"\\Reports\\Exam_2DEcho_Adult.rpt", "Echocardiographic Report"}, {}, HeartValues::Echo},
    {"B", {"\\Reports\\AbdominalAorta2.rpt", "Abdominal Aorta Examination"}, {}, HeartValues::Request},
    {"C", {"\\Reports\\Carotid.rpt", "Carotid Examination"}, {"\\Reports\\Carotid2.rpt", "Carotid Examination"},
     HeartValues::Request},
    {"D", {"\\Reports\\ArterialLower.rpt", "Arterial Lower Evaluation"},
     {"\\Reports\\ArterialLower2.rpt", "Arterial Duplex Scan"}, HeartValues::Request},
    {"E", {"\\Reports\\ArterialUpper.rpt", "Arterial Evaluation"},
     {"\\Reports\\ArterialUpper2.rpt", "Arterial Duplex Scan"}, HeartValues::Request},
    {"F", {"\\Reports\\Carotid.rpt", "Carotid Examination"}, {"\\Reports\\Carotid2.rpt", "Carotid Examination"},
     HeartValues::Request},
    {"G", {kRenalArtery, "Renal Artery Duplex Scan"}, {}, HeartValues::Request},
    {"H", {"\\Reports\\Transcranial.rpt", "Transcranial Ultrasonography"}, {}, HeartValues::Request},
    {"I", {"\\Reports\\ResultECG.rpt", "ECG Examination"}, {}, HeartValues::Request},
    {"J", {"\\Reports\\Exam_Hemodynamic.rpt", "Hemodynamic Cardiovascular Laboratory"}, {}, HeartValues::Hemodynamic},
    {"K", {"\\Reports\\VenousUpper.rpt", "Venous Upper Examination"}, {}, HeartValues::Request},
    {"L", {"\\Reports\\VenousLower.rpt", "VenousLower"}, {}, HeartValues::Request},
    {"M", {"\\Reports\\Transcranial.rpt", "Transcranial Ultrasonography"}, {}, HeartValues::Request},
};

void printTemplate(const QString &path, const char *caption, const QVariantList &values)
{
    // ShowReport is given no path, so it has to follow the OpenReport call it belongs to.
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + path, values);
    modGlobals::ShowReport(false, QString::fromLatin1(caption), false, false);
}

} // namespace

const HeartForm *HeartFormOf(const QString &letter)
{
    for (const HeartForm &f : kForms)
        if (letter == QLatin1String(f.letter))
            return &f;
    return nullptr;
}

QVariantList HeartTemplateValues(HeartValues values, const HeartPrintSource &s)
{
    switch (values) {
    case HeartValues::Request:
        return {s.requestNumber};
    case HeartValues::Hemodynamic:
        return {s.requestNumber, s.patient, s.attending, s.cardiologist};
    // Values are told apart by position alone. The empty strings hold places 8 to 11, 13 and 14,
    // so that the room stays twelfth and the repeated request number fifteenth.
    case HeartValues::Echo:
        // Both ways in pass this list: the template finds the cardiologist in the result.
        return {modSettings::HospitalAddress, s.requestNumber, s.patient, s.address, s.age, s.sex, s.attending,
                QString(), QString(), QString(), QString(), s.room, QString(), QString(), s.requestNumber};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString ViewRenalArteryTemplate(const QString &clientCode, const QString &firstRowCode)
{
    // "YELD" with "D10" gives the second template; "YELD" with "D11", or another client with
    // either code, gives the first.
    if (clientCode == QLatin1String("YELD") && firstRowCode != QLatin1String("D11"))
        return QString::fromLatin1(kRenalArteryYeld);
    return QString::fromLatin1(kRenalArtery);
}

void PrintHeartForm(const HeartForm &form, const HeartPrintSource &source, const QString &firstTemplate)
{
    // A replaced path changes the file only: the caption and the value list stay those of the
    // form.
    printTemplate(firstTemplate.isEmpty() ? QString::fromLatin1(form.first.path) : firstTemplate, form.first.caption,
                  HeartTemplateValues(form.values, source));
    // An exception from the first template leaves the second unopened.
    if (form.second.path)
        printTemplate(QString::fromLatin1(form.second.path), form.second.caption,
                      HeartTemplateValues(HeartValues::Request, source));
}

} // namespace results
