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
#include "reports/modReports.h"

#include <QCoreApplication>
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
    core::Recordset rs = data::ReadLabRequestsOfSave(TrimBlanks(chart.txtId->text()), TrimBlanks(user),
                                                     TrimBlanks(core::RequestReferenceNum));
    if (rs.EOF_())
        return;
    data::CleanUpLabRequestForm(user);
    const QString date = ProcedureDateText(core::ServerDate);
    const QString printGroup =
        chart.txtId->text() + user + QLocale::system().toString(core::ServerDate, QLocale::ShortFormat);
    QString stat, section;
    // The form is a STAT form when any of its exams is.
    bool anyStat = false;
    for (; !rs.EOF_(); rs.MoveNext()) {
        stat = rs.text(QStringLiteral("Stat"));
        anyStat = anyStat || TrimBlanks(stat) == QLatin1String("Y");
        section = rs.text(QStringLiteral("SectionID"));
        const QString requestNum = rs.text(QStringLiteral("RequestNum"));
        data::SaveLabRequestFormRow({QStringLiteral("NS"), rs.text(QStringLiteral("ExamID")),
                                     rs.text(QStringLiteral("SpecimenID")), user, section, user, stat, accountNumber(),
                                     requestNum, core::RequestingDoctorCode, date, user});
        if (core::Parameters().ShowReprintLab())
            data::SetLabPrintGroup(requestNum, printGroup);
    }
    ShowLabRequestForm(chart, anyStat ? QStringLiteral("Y") : stat, section);
}

void ShowLabRequestForm(frmFinal &chart, const QString &statFlag, const QString &sectionID)
{
    try {
        const QString accommodation = components::PatientSearch
                                          ? components::PatientSearch->Admission().Room.Accomodation.Description
                                          : QString();
        const QVariantList values{modSettings::HospitalAddress,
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
                                  TrimBlanks(statFlag) == QLatin1String("Y") ? QStringLiteral("STAT")
                                                                             : QStringLiteral("ROUTINE"),
                                  core::TransplantText,
                                  core::DialysisText,
                                  core::RequestingDoctorName,
                                  QStringLiteral("In-Patient"),
                                  core::ValidatedUserID,
                                  sectionID};
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\LabRequestForm.RPT"),
                               values);
        modGlobals::ShowReport(false, QStringLiteral("LABORATORY REQUEST FORM"), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace chart
