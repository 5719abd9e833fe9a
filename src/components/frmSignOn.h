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

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblMessage = nullptr;

private:
    void tryAccept();
    clsCurrentuser *m_user;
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

} // namespace components
