/*
 * Builds the laboratory request form of a save from the stored requests, saves its lines and shows
 * it. The rows are found by patient, validated user and core::RequestReferenceNum, so the globals
 * the save works with must still hold when this runs. LabRequestFormValues turns the chart's boxes
 * and the same globals into the report's list of values.
 */
#include "chart/SaveOrders.h"

#include "chart/frmFinal.h"
#include "chart/ordersdata.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "requests/LabFormBuilder.h"

#include <QLineEdit>
#include <QLocale>

using core::TrimBlanks;

namespace chart {

namespace {

QString accountNumber()
{
    return components::PatientSearch ? TrimBlanks(components::PatientSearch->Admission().Account.AccountNumber)
                                     : QString();
}

} // namespace

void SaveLabRequestForm(frmFinal &chart)
{
    modGlobals::SetTransplantAndDialysisTexts();
    const QString user = core::ValidatedUserID;
    // Without a row the function ends here: no line is saved and no form is shown.
    core::Recordset rs = data::ReadLabRequestsOfSave(TrimBlanks(chart.txtId->text()), TrimBlanks(user),
                                                     TrimBlanks(core::RequestReferenceNum));
    if (rs.EOF_())
        return;
    const QString date = ProcedureDateText(core::ServerDate);
    // Patient, user and server time joined into one text, so all lines of this form share the same
    // print group.
    const QString printGroup =
        chart.txtId->text() + user + QLocale::system().toString(core::ServerDate, QLocale::ShortFormat);
    requests::LabForm form;
    form.userID = user;
    form.accountNum = accountNumber();
    form.doctorCode = core::RequestingDoctorCode;
    QString stat, section;
    // The form is a STAT form when any of its exams is.
    bool anyStat = false;
    // After the loop stat and section hold the last row's values, and that section goes on the
    // form. Rows with Y and then N leave stat at N, yet anyStat is true, so the form still gets Y.
    for (; !rs.EOF_(); rs.MoveNext()) {
        stat = rs.text(QStringLiteral("Stat"));
        anyStat = anyStat || TrimBlanks(stat) == QLatin1String("Y");
        section = rs.text(QStringLiteral("SectionID"));
        form.lines.append({rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("SpecimenID")), section, user, stat,
                           rs.text(QStringLiteral("RequestNum")), date});
    }
    if (core::Parameters().ShowReprintLab())
        form.afterLine = [printGroup](const requests::LabFormLine &line) {
            data::SetLabPrintGroup(line.requestNum, printGroup);
        };
    form.reportValues = LabRequestFormValues(chart, anyStat ? QStringLiteral("Y") : stat, section);
    form.caption = QStringLiteral("LABORATORY REQUEST FORM");
    // A failure of the lines reaches the save, which keeps the orders.
    requests::SaveLabFormLines(form);
    requests::ShowLabForm(form);
}

// The values carry no names, only their place in the list, so an entry must not be moved or
// dropped; the empty text keeps its place.
QVariantList LabRequestFormValues(frmFinal &chart, const QString &statFlag, const QString &sectionID)
{
    const QString accommodation = components::PatientSearch
                                      ? components::PatientSearch->Admission().Room.Accomodation.Description
                                      : QString();
    return {modSettings::HospitalAddress,
            modSettings::HospitalPhone,
            chart.txtPno->text(),
            chart.txtId->text(),
            chart.txtPatient->text(),
            chart.txtAge->text(),
            chart.txtSex->text(),
            chart.txtRoom->text(),
            accommodation,
            core::RequestReferenceNum,
            QString(),
            TrimBlanks(statFlag) == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
            core::TransplantText,
            core::DialysisText,
            core::RequestingDoctorName,
            QStringLiteral("In-Patient"),
            core::ValidatedUserID,
            sectionID};
}

} // namespace chart
