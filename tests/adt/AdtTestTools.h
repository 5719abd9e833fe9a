#pragma once
// What the admission, discharge and transfer tests share: a value read back
// on the administrator connection and the site the settings name.

#include "chart/ChartTestTools.h"
#include "core/modSettings.h"

#include <QString>
#include <QVariantList>

namespace adttest {

// The first column of the first row, "<none>" without a row.
inline QString one(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = charttest::admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

inline void setSite(const QString &client)
{
    charttest::admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    charttest::admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, clientname) "
                                              "VALUES ('TEST HOSPITAL', '5 Mabini St.', ?)"),
                               {client});
    modSettings::LoadSettings();
}

} // namespace adttest
