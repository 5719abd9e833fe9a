#pragma once
// The sign-on component (ProgID "Wembra_User.clsCurrentuser"): signs the user
// on with their own database account, holds the one shared connection and
// the signed-on employee, and hands out the class factory.

#include "components/Component.h"
#include "components/clsCF4Entry.h"
#include "core/Database.h"

#include <QString>

#include <memory>

namespace components {

class clsWembraClasses : public QObject {
    Q_OBJECT
public:
    bool UseClasses = false;
    void InitWithDB();
    // The one CF4 entry object: the same object on every read.
    clsCF4Entry &clsCF4();

private:
    std::unique_ptr<clsCF4Entry> m_cf4;
};

class clsCurrentuser : public Component {
    Q_OBJECT
public:
    clsCurrentuser();
    ~clsCurrentuser() override;

    // Set before ShowMain.
    QString PasswordDeptCode;
    qintptr hwndParentForm = 0;

    // The modal sign-on dialog; returns when the user signed on or gave up.
    void ShowMain();
    // True only with a signed-on user and an open connection.
    bool Connected() const;

    // The shared connection (also core::Db()).
    core::Connection &SQLConnection();

    QString EmployeeCode() const { return m_employeeCode; }
    QString EmployeeName() const { return m_employeeName; }
    QString Initial() const { return m_initial; }
    QString Station() const { return m_station; }

    // The connection's log-on, for the status bar and the report layer.
    QString ServerName() const;
    QString Database() const;
    QString UserID() const;
    // No password is kept: the report layer reads through the shared connection.
    QString ServerPassword() const { return QString(); }

    // True when the signed-on user administers the station's user rights and
    // types their password again correctly.
    bool checkusersettings();

    clsWembraClasses &WEMBRAClasses() { return m_classes; }

    // Signs on without the dialog (the dialog's OK runs this). On failure
    // returns the message to show and leaves nothing connected.
    QString SignOn(const QString &userId, const QString &password);

private:
    std::shared_ptr<core::Connection> m_connection;
    QString m_employeeCode;
    QString m_employeeName;
    QString m_initial;
    QString m_station;
    clsWembraClasses m_classes;
};

// The components held for the whole run (set by the main window's start-up).
inline std::unique_ptr<clsCurrentuser> SessionUser;

} // namespace components
