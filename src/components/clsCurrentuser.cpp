/*
 * Signs an employee on with their own database login and publishes that connection to the rest of
 * the program. SignOn opens a connection, lets the server procedure judge the employee and
 * department, and on acceptance makes it the shared connection. It also registers two callbacks
 * that capture the user object: one tells the core routines who is signed on, the other asks for
 * the password again when the connection is lost. SignOnAgain reopens the connection already held
 * instead of replacing it. PasswordDeptCode has to be set before either runs, since both send it
 * to the server.
 */
#include "components/clsCurrentuser.h"

#include "components/frmSignOn.h"
#include "core/ConnectionLoss.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"

#include <QApplication>

namespace components {

namespace {
// Prefix of the connection names; SignOn appends a running number, giving "nurse-shared1", then
// "nurse-shared2".
const QString kSharedName = QStringLiteral("nurse-shared");

// The server's refusal in words a nurse can act on; the detail stays out of
// sight because it names the account.
QString signOnFailureText(const QString &serverText)
{
    // The match is on the server's English wording; a message in other words falls through to the
    // general text with the detail attached.
    if (serverText.contains(QLatin1String("password authentication failed"))
        || serverText.contains(QLatin1String("role \"")) || serverText.contains(QLatin1String("no password")))
        return QStringLiteral("The user ID or password is incorrect.");
    return QStringLiteral("Cannot connect to the database server:\n") + serverText;
}
} // namespace

// No one to ask on a workstation without windows.
bool ShowSignOnAgain(clsCurrentuser &user)
{
    if (user.EmployeeCode().isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    frmSignOn dialog(&user, QApplication::activeWindow());
    dialog.setSignOnAgain(user.UserID());
    return dialog.exec() == QDialog::Accepted;
}

QString SignOnAgain(clsCurrentuser &user, const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Please enter your password.");
    core::Connection &c = user.SQLConnection();
    try {
        // Works on the object that m_connection owns, so references handed out by SQLConnection()
        // stay valid across the reopening.
        core::Reopen(c, password);
    } catch (const core::DbError &e) {
        return signOnFailureText(e.description());
    }
    try {
        // The same login is the same employee; the server still decides the department.
        core::Recordset rs = c.OpenProc(QStringLiteral("STATION..sp_Nurse_SignOn"), {user.PasswordDeptCode});
        // The end-of-rows test comes first because the other two read fields of the row. Both
        // sides of the code comparison are trimmed, as SignOn stored its copy trimmed.
        if (rs.EOF_() || rs.text(QStringLiteral("employeeid")).trimmed() != user.EmployeeCode() ||
            !rs.Fields(QStringLiteral("hasaccess")).toBool()) {
            c.close();
            return QStringLiteral("This user ID may no longer sign on to this department (%1).")
                .arg(user.PasswordDeptCode);
        }
    } catch (const core::DbError &e) {
        return e.description();
    }
    return QString();
}

void clsWembraClasses::InitWithDB()
{
}

clsCF4Entry &clsWembraClasses::clsCF4()
{
    // Created at the first request and kept until this object is destroyed, so the reference must
    // not outlive it.
    if (!m_cf4)
        m_cf4 = std::make_unique<clsCF4Entry>();
    return *m_cf4;
}

clsCurrentuser::clsCurrentuser() = default;

clsCurrentuser::~clsCurrentuser()
{
    // Withdraws the shared connection and both callbacks only while they still belong to this
    // object. The callbacks capture this and would dangle afterwards.
    if (m_connection && core::SharedConnection() == m_connection) {
        core::SetSharedConnection(nullptr);
        core::SetSessionUserSource({});
        core::SetSignOnAgain({});
    }
}

void clsCurrentuser::ShowMain()
{
    frmSignOn dialog(this);
    dialog.exec();
}

bool clsCurrentuser::Connected() const
{
    return m_connection && m_connection->isOpen() && !m_employeeCode.isEmpty();
}

core::Connection &clsCurrentuser::SQLConnection()
{
    if (!m_connection)
        throw core::DbError(QStringLiteral("The connection to the database is not open."));
    return *m_connection;
}

QString clsCurrentuser::ServerName() const
{
    return m_connection ? m_connection->ServerName() : QString();
}

QString clsCurrentuser::Database() const
{
    return m_connection ? m_connection->DatabaseName() : QString();
}

QString clsCurrentuser::UserID() const
{
    return m_connection ? m_connection->UserName() : QString();
}

QString clsCurrentuser::SignOn(const QString &userId, const QString &password)
{
    // " Nurse1 " signs on as "nurse1".
    const QString login = userId.trimmed().toLower();
    if (login.isEmpty())
        return QStringLiteral("Please enter your user ID.");
    if (password.isEmpty())
        return QStringLiteral("Please enter your password.");

    std::shared_ptr<core::Connection> c;
    try {
        // Shared by all user objects and advanced on failed attempts too, so the new connection
        // never reuses the name of the one still held while the server checks it.
        static int opened = 0;
        c = core::OpenConnection(login, password, kSharedName + QString::number(++opened));
    } catch (const core::DbError &e) {
        return signOnFailureText(e.description());
    }
    try {
        core::Recordset rs = c->OpenProc(QStringLiteral("STATION..sp_Nurse_SignOn"), {PasswordDeptCode});
        if (rs.EOF_()) {
            c->close();
            return QStringLiteral("This user ID is not registered as an employee.");
        }
        if (!rs.Fields(QStringLiteral("hasaccess")).toBool()) {
            c->close();
            return QStringLiteral("You are not allowed to sign on to this department (%1).").arg(PasswordDeptCode);
        }
        m_employeeCode = rs.text(QStringLiteral("employeeid")).trimmed();
        m_employeeName = rs.text(QStringLiteral("employeename"));
        m_initial = rs.text(QStringLiteral("initial"));
        m_station = rs.text(QStringLiteral("station")).trimmed();
    } catch (const core::DbError &e) {
        c->close();
        return e.description();
    }
    // Reached only after the server accepted the user; until here a failed attempt leaves the
    // previous connection in place.
    if (m_connection && core::SharedConnection() == m_connection)
        core::SetSharedConnection(nullptr);
    m_connection = c;
    core::SetSharedConnection(m_connection);
    // The core routines (rights, validation) ask who is signed on.
    core::SetSessionUserSource(
        [this] { return core::SessionUserInfo{m_employeeCode, PasswordDeptCode, m_employeeName}; });
    // Compares addresses, so the loss of some other connection is declined without a dialog.
    // m_connection is read when the callback runs, not when it is registered.
    core::SetSignOnAgain([this](core::Connection &lost) { return &lost == m_connection.get() && ShowSignOnAgain(*this); });
    return QString();
}

bool clsCurrentuser::checkusersettings()
{
    // Also keeps SQLConnection() below from throwing when nobody is signed on.
    if (!Connected())
        return false;
    // Only the station's rights administrators, and only after their password.
    if (!SQLConnection().OpenProc(QStringLiteral("STATION..sp_Nurse_Is_Rights_Admin")).Fields(0).toBool())
        return false;
    frmPasswordCheck dialog(UserID());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace components
