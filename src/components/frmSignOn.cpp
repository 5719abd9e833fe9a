/*
 * Asks for a password in two dialogs and closes them as accepted only after the server has taken
 * it. frmSignOn hands what was typed to the current user object, either for a first sign-on or,
 * once setSignOnAgain() has fixed the login, for signing on again as that same user.
 * frmPasswordCheck instead tries the password on a short second connection and leaves the working
 * one alone. A failed attempt keeps either dialog open with a message and an emptied password box.
 */
#include "components/frmSignOn.h"

#include "components/clsCurrentuser.h"
#include "core/Database.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

namespace {
QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

frmSignOn::frmSignOn(clsCurrentuser *user, QWidget *parent) : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("frmSignOn"));
    setWindowTitle(QStringLiteral("Sign On"));
    setModal(true);

    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(30);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(64);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet(QStringLiteral("color: #b00020;"));
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto *title = new QLabel(QStringLiteral("<b>NEONATAL ICU</b> &mdash; Nurse Station"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&User ID:"), txtUserID);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // Enter in the user ID moves on to the password, as Tab does.
    connect(txtUserID, &QLineEdit::returnPressed, txtPassword, qOverload<>(&QWidget::setFocus));
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmSignOn::tryAccept);
    connect(cmdOK, &QPushButton::clicked, this, &frmSignOn::tryAccept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtUserID->setFocus();
}

// Call this before the dialog is shown. A login that is not empty is also what switches
// tryAccept() from SignOn() to SignOnAgain().
void frmSignOn::setSignOnAgain(const QString &login)
{
    m_fixedLogin = login;
    setWindowTitle(QStringLiteral("Sign On Again"));
    txtUserID->setText(login);
    txtUserID->setReadOnly(true);
    lblMessage->setText(QStringLiteral("The connection to the database server was lost. "
                                       "Type your password to sign on again."));
    txtPassword->setFocus();
}

void frmSignOn::tryAccept()
{
    // The typed ID is trimmed and lowered but the kept login is compared as it stands, so
    // setSignOnAgain() needs a login already in lower case and without outer spaces.
    if (!m_fixedLogin.isEmpty() && txtUserID->text().trimmed().toLower() != m_fixedLogin) {
        // Another employee signs on only by signing on anew, never into this session.
        lblMessage->setText(QStringLiteral("Only %1 can sign on again here.").arg(m_fixedLogin));
        txtUserID->setText(m_fixedLogin);
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    lblMessage->setText(QStringLiteral("Signing on..."));
    // While disabled the dialog takes no keys or clicks, so a second attempt cannot be started
    // from it during this one.
    setEnabled(false);
    const QString message = m_fixedLogin.isEmpty() ? m_user->SignOn(txtUserID->text(), txtPassword->text())
                                                   : SignOnAgain(*m_user, txtPassword->text());
    // Enabled again before the result is handled, because a disabled window cannot give its
    // password box the focus.
    setEnabled(true);
    // An empty message means success; any other text is shown as it came and the employee may try
    // again.
    if (message.isEmpty()) {
        lblMessage->clear();
        txtPassword->clear();
        accept();
        return;
    }
    lblMessage->setText(message);
    txtPassword->clear();
    txtPassword->setFocus();
}

frmPasswordCheck::frmPasswordCheck(const QString &login, QWidget *parent) : QDialog(parent), m_login(login)
{
    setObjectName(QStringLiteral("frmPasswordCheck"));
    setWindowTitle(QStringLiteral("Confirm Password"));
    setModal(true);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: #b00020;"));
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmPasswordCheck::tryAccept);
    connect(cmdOK, &QPushButton::clicked, this, &frmPasswordCheck::tryAccept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Accepts when a connection with the typed password opens. The password box is emptied on both
// ways out.
void frmPasswordCheck::tryAccept()
{
    // The server checks the password: a second connection as the same user.
    try {
        // The counter gives each probe its own Qt connection name (nurse-password-check-1, then
        // -2), since Qt replaces a connection that is added again under a name in use.
        static int checks = 0;
        auto probe = core::OpenConnection(m_login, txtPassword->text(),
                                          QStringLiteral("nurse-password-check-%1").arg(++checks));
        // Only the opening matters, so the second session ends at once instead of holding a place
        // on the server.
        probe->close();
    } catch (const core::DbError &) {
        lblMessage->setText(QStringLiteral("The password is incorrect."));
        txtPassword->clear();
        return;
    }
    txtPassword->clear();
    accept();
}

} // namespace components
