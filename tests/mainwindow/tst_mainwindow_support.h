#pragma once
// What the main window's tests share: the site and parameters of a run, and
// a start-up whose sign-on the test drives with the test nurse.

#include "components/frmSignOn.h"
#include "support/NurseActions.h"
#include "core/Globals.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/mdiOrMenu.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace mwtest {

using testing::TestDatabase;

// The site: client code and the newborn entry switch; every parameter row
// is replaced by the given ones (key, value).
inline void setSite(const QString &client, const QList<QPair<QString, QString>> &parameters = {},
                    bool newBornEntry = false)
{
    core::Connection &a = TestDatabase::admin();
    a.Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, clientname) "
                             "VALUES ('TEST HOSPITAL', '1 TEST STREET', ?)"),
              {client});
    a.Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    a.Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isallownewbornentry) VALUES (?)"), {newBornEntry});
    a.Execute(QStringLiteral("DELETE FROM station.tbnursesetup"));
    for (const auto &p : parameters)
        a.Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value) VALUES (?, ?)"), {p.first, p.second});
}

inline void setRights(const QString &employee, const QString &rights)
{
    TestDatabase::admin().Execute(
        QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (?, ?) "
                       "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
        {employee, rights});
}

// Runs the start-up, signing on as the test nurse (or cancelling), and pins
// the server clock of the new connection right after the sign-on.
inline bool start(mainwindow::mdiOrMenu &w, const QDateTime &pinned = {}, bool cancel = false)
{
    testing::whenModal<components::frmSignOn>([pinned, cancel](components::frmSignOn *d) {
        if (cancel) {
            testing::click(d->cmdCancel);
            return;
        }
        d->txtUserID->setText(QStringLiteral("tnurse"));
        d->txtPassword->setText(QStringLiteral("tnurse"));
        testing::click(d->cmdOK);
        if (pinned.isValid())
            TestDatabase::pinServerTime(pinned);
    });
    return w.Form_Load();
}

inline int count(const QString &sql, const QVariantList &values = {})
{
    return TestDatabase::admin().Open(sql, values).Fields(0).toInt();
}

} // namespace mwtest
