#pragma once
// The sign-on dialog of the sign-on component, and the password check that
// re-asks the signed-on user's password.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

class clsCurrentuser;

class frmSignOn : public QDialog {
    Q_OBJECT
public:
    explicit frmSignOn(clsCurrentuser *user, QWidget *parent = nullptr);
    // Signing on again after the connection was lost: the user ID is the
    // signed-on employee's and cannot be changed.
    void setSignOnAgain(const QString &login);

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblMessage = nullptr;

private:
    void tryAccept();
    clsCurrentuser *m_user;
    QString m_fixedLogin;
};

class frmPasswordCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmPasswordCheck(const QString &login, QWidget *parent = nullptr);

    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblMessage = nullptr;

private:
    void tryAccept();
    QString m_login;
};

// After the connection was lost: the same login, its password typed again.
// On failure returns the message to show; the connection stays lost.
QString SignOnAgain(clsCurrentuser &user, const QString &password);
// The sign-on dialog for the signed-on employee; true once signed on again.
bool ShowSignOnAgain(clsCurrentuser &user);

} // namespace components
