/*
 * Lays the form's values out in the template's order, opens the report with them and then shows
 * it.
 */
#include "medication/RequestForm.h"

#include "reports/modReports.h"

#include <QCoreApplication>
#include <QVariantList>

namespace medication {

void PrintRequestForm(const RequestFormValues &values, const QString &caption)
{
    // The order is the contract with the template: an entry moved or left out shifts values into
    // the wrong places. It matches the member order of RequestFormValues.
    const QVariantList list{values.copyLabel,       values.patientName, values.hospitalNumber,
                            values.ageSex,          values.blank,       values.account,
                            values.room,            values.userName,    values.departmentId,
                            values.admissionNumber, values.userId,      values.byKey,
                            values.requestKey};
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\PHCSRequest.RPT"),
                           list);
    modGlobals::ShowReport(false, caption, false, true);
}

} // namespace medication
