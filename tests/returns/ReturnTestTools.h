#pragma once
// What the return tests share: statements as the administrator, a query's
// rows as texts, and the validation dialog answered with a reason.

#include "components/Patient.h"
#include "components/clsDrug.h"
#include "core/Database.h"
#include "core/SessionUserInfo.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "returns/Registrations.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace returntest {

// A later test class of the executable: the database, the drug and patient
// components, the return windows' openers and N01 signed on.
inline void SetUpReturnsSession()
{
    if (!core::HasDb())
        testing::TestDatabase::setUp();
    if (!components::DrugService)
        components::DrugService = std::make_unique<components::clsDrug>();
    if (!components::PatientInfo)
        components::PatientInfo = std::make_unique<components::Patient>();
    returns::RegisterReturnWindows();
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
}

inline void Admin(const QString &sql, const QVariantList &values = {})
{
    testing::TestDatabase::admin().Execute(sql, values);
}

// The first field of the first row, "<none>" without a row.
inline QString Scalar(const QString &sql, const QVariantList &values = {})
{
    const core::Recordset rs = testing::TestDatabase::admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

// Rows of one query as "a|b|c" texts, Null as "<null>".
inline QStringList Rows(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = testing::TestDatabase::admin().Open(sql, values);
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.Fields(i).isNull() ? QStringLiteral("<null>") : rs.Fields(i).text());
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The next validation dialog: the reason is pasted (the dialog's key
// preview drops an apostrophe typed there), the user and code typed.
inline void ValidateWithReason(const QString &user, const QString &code, const QString &reason)
{
    testing::whenModal<frmTransaction_UserValidation>([user, code, reason](frmTransaction_UserValidation *d) {
        d->txtRemarks->setPlainText(reason);
        testing::type(d->txtUserID, user);
        testing::type(d->txtAccessCode, code);
        testing::click(d->cmdOK);
    });
}

} // namespace returntest
