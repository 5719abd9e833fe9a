// The sign-on component against the real server: the dialog, the checks the
// server makes, the employee it reads, and the component registry.

#include "components/Component.h"
#include "components/clsCurrentuser.h"
#include "components/frmSignOn.h"
#include "core/ConnectionLoss.h"
#include "core/SessionUserInfo.h"
#include "core/modGlobals.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using components::clsCurrentuser;
using components::frmSignOn;
using testing::MessageRecorder;
using testing::TestDatabase;

class tst_SignOn : public QObject {
    Q_OBJECT

    // Types a user ID and password into the sign-on dialog, presses OK, and
    // cancels the dialog if it stays open; returns the message it showed.
    QString signOnThroughDialog(clsCurrentuser &user, const QString &id, const QString &password)
    {
        QString shown;
        testing::whenModal<frmSignOn>([&](frmSignOn *d) {
            testing::type(d->txtUserID, id);
            QTest::keyClick(d->txtUserID, Qt::Key_Return);
            QVERIFY(d->txtPassword->hasFocus() || !d->isActiveWindow());
            d->txtPassword->setText(password);
            testing::click(d->cmdOK);
            shown = d->lblMessage->text();
            if (d->isVisible()) {
                QVERIFY(d->txtPassword->text().isEmpty());
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        user.ShowMain();
        return shown;
    }

private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }

    void cancelGivesNoConnection()
    {
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("DRAV");
        testing::whenModal<frmSignOn>([](frmSignOn *d) { testing::click(d->cmdCancel); });
        user.ShowMain();
        QVERIFY(!user.Connected());
        testing::whenModal<frmSignOn>([](frmSignOn *d) { QTest::keyClick(d, Qt::Key_Escape); });
        user.ShowMain();
        QVERIFY(!user.Connected());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "tnurse" << "nope" << "The user ID or password is incorrect.";
        QTest::newRow("unknown user") << "nobody" << "x" << "The user ID or password is incorrect.";
        QTest::newRow("no department") << "tclerk" << "tclerk"
                                       << "You are not allowed to sign on to this department (DRAV).";
        QTest::newRow("empty password") << "tnurse" << "" << "Please enter your password.";
    }
    void refusals()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, message);
        auto before = core::SharedConnection();
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("DRAV");
        QCOMPARE(signOnThroughDialog(user, id, password), message);
        QVERIFY(!user.Connected());
        QVERIFY(user.EmployeeCode().isEmpty());
        // A refused sign-on leaves the program's connection as it was.
        QCOMPARE(core::SharedConnection(), before);
    }

    void signOnReadsTheEmployee()
    {
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("DRAV");
        QCOMPARE(signOnThroughDialog(user, QStringLiteral(" TNURSE "), QStringLiteral("tnurse")), QString());
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("N01"));
        QCOMPARE(user.EmployeeName(), QStringLiteral("REYES, ANA CRUZ"));
        QCOMPARE(user.Initial(), QStringLiteral("ACR"));
        QCOMPARE(user.Station(), QStringLiteral("DRA"));
        QCOMPARE(user.UserID(), QStringLiteral("tnurse"));
        QCOMPARE(user.ServerPassword(), QString());
        QCOMPARE(&user.SQLConnection(), &core::Db());
        // The rights of the signed-on user are asked of this employee.
        QCOMPARE(core::SessionUser().EmployeeCode, QStringLiteral("N01"));
        QCOMPARE(core::SessionUser().PasswordDeptCode, QStringLiteral("DRAV"));
        // The workstation's name reaches the server.
        QCOMPARE(core::Db().Open(QStringLiteral("SELECT station.host_name() AS h")).text(QStringLiteral("h")),
                 core::WorkstationName());
        QCOMPARE(core::Db().Open(QStringLiteral("SELECT session_user::text AS u")).text(QStringLiteral("u")),
                 QStringLiteral("tnurse"));
    }

    // The server ended the session, as when it went away: the statement that
    // finds it gone says so; the next action offers the sign-on again for the
    // same employee only. A cancel leaves no connection, each action saying
    // so, and is not asked again by the same action's later statements;
    // unattended work (the monitors' ticks) is never offered it.
    void lostConnectionSignsOnAgain()
    {
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("DRAV");
        QCOMPARE(user.SignOn(QStringLiteral("tnurse"), QStringLiteral("tnurse")), QString());
        const auto endSession = [&user] {
            const int pid = user.SQLConnection().Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt();
            TestDatabase::admin().Execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        };
        const auto failure = [](const std::function<void()> &statement) {
            try {
                statement();
            } catch (const core::DbError &e) {
                return e;
            }
            return core::DbError(QStringLiteral("<no error>"));
        };
        const auto select = [] { core::Db().Open(QStringLiteral("SELECT 1")); };

        endSession();
        core::DbError lost = failure(select);
        QVERIFY(core::IsConnectionLost(lost));
        QCOMPARE(lost.description(), core::ConnectionLostText());
        {
            core::UnattendedWork unattended;
            QCOMPARE(failure(select).description(), core::NotConnectedText());
        }
        QCoreApplication::processEvents();

        int offered = 0;
        testing::whenModal<frmSignOn>([&offered](frmSignOn *d) {
            ++offered;
            testing::click(d->cmdCancel);
        });
        const core::DbError first = failure(select);
        const core::DbError second = failure(select);
        QCOMPARE(offered, 1);
        QCOMPARE(first.description(), core::NotConnectedText());
        QVERIFY(core::IsConnectionLost(first));
        QCOMPARE(second.description(), core::NotConnectedText());
        QVERIFY(core::IsLost(user.SQLConnection()));
        QCoreApplication::processEvents();

        // Even a user ID forced into the fixed box does not sign another employee on.
        QString refusal;
        testing::whenModal<frmSignOn>([&refusal](frmSignOn *d) {
            QVERIFY(d->txtUserID->isReadOnly());
            QCOMPARE(d->txtUserID->text(), QStringLiteral("tnurse"));
            d->txtUserID->setText(QStringLiteral("tclerk"));
            d->txtPassword->setText(QStringLiteral("tclerk"));
            testing::click(d->cmdOK);
            refusal = d->lblMessage->text();
            QCOMPARE(d->txtUserID->text(), QStringLiteral("tnurse"));
            d->txtPassword->setText(QStringLiteral("tnurse"));
            testing::click(d->cmdOK);
        });
        QCOMPARE(core::Db().Open(QStringLiteral("SELECT session_user::text AS u")).text(QStringLiteral("u")),
                 QStringLiteral("tnurse"));
        QCOMPARE(refusal, QStringLiteral("Only tnurse can sign on again here."));
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("N01"));
        // The session is set up as at the first sign-on.
        QCOMPARE(core::Db().Open(QStringLiteral("SELECT station.host_name() AS h")).text(QStringLiteral("h")),
                 core::WorkstationName());

        // Lost inside a transaction: its statements fail at once, the rollback
        // is the server's, and nothing is reported as committed.
        core::Db().BeginTrans();
        endSession();
        QCOMPARE(failure(select).description(), core::ConnectionLostInSaveText());
        QCOMPARE(failure(select).description(), core::ConnectionLostInSaveText());
        QCOMPARE(failure([] { core::Db().CommitTrans(); }).description(), core::ConnectionLostInSaveText());
        QVERIFY(!core::Db().inTransaction());
        QCoreApplication::processEvents();
        testing::whenModal<frmSignOn>([](frmSignOn *d) {
            d->txtPassword->setText(QStringLiteral("tnurse"));
            testing::click(d->cmdOK);
        });
        core::Db().BeginTrans();
        core::Db().Open(QStringLiteral("SELECT 1"));
        endSession();
        QCOMPARE(failure([] { core::Db().CommitTrans(); }).description(), core::ConnectionLostAtCommitText());
        QVERIFY(!core::Db().inTransaction());
    }

    void passwordRecheck()
    {
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("DRAV");
        QCOMPARE(user.SignOn(QStringLiteral("tnurse"), QStringLiteral("tnurse")), QString());
        testing::whenModal<components::frmPasswordCheck>([](components::frmPasswordCheck *d) {
            d->txtPassword->setText(QStringLiteral("wrong"));
            testing::click(d->cmdOK);
            QCOMPARE(d->lblMessage->text(), QStringLiteral("The password is incorrect."));
            d->txtPassword->setText(QStringLiteral("tnurse"));
            testing::click(d->cmdOK);
        });
        QVERIFY(user.checkusersettings());
        testing::whenModal<components::frmPasswordCheck>(
            [](components::frmPasswordCheck *d) { testing::click(d->cmdCancel); });
        QVERIFY(!user.checkusersettings());
    }

    void onlyRightsAdministratorsReachTheUserRights()
    {
        // tclerk may sign on to its own department but administers no rights.
        clsCurrentuser user;
        user.PasswordDeptCode = QStringLiteral("OPD");
        QCOMPARE(user.SignOn(QStringLiteral("tclerk"), QStringLiteral("tclerk")), QString());
        QVERIFY(!user.checkusersettings());  // refused before any password is asked
        // Nor can a direct call of the procedure grant anything.
        try {
            core::Db().ExecProc(QStringLiteral("STATION..spNurse_SaveUserRights"),
                                {QStringLiteral("C01"), QStringLiteral("|22|29"), QStringLiteral("C01")});
            QFAIL("a user without the authority changed rights");
        } catch (const core::DbError &e) {
            QCOMPARE(e.description(), QStringLiteral("You are not allowed to change user rights."));
        }
        // And the tables that decide who someone is cannot be written.
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::Db().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES ('C01', 'DRAV')")));
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::Db().Execute(QStringLiteral(
            "UPDATE build_file.tbcoemployee SET loginname = 'tclerk' WHERE employeeid = 'N01'")));
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 core::Db().Execute(QStringLiteral("DELETE FROM station.tbstationlogs")));
    }

    void classFactoryHandsOutOneCF4Object()
    {
        clsCurrentuser user;
        user.WEMBRAClasses().UseClasses = true;
        user.WEMBRAClasses().InitWithDB();
        user.WEMBRAClasses().clsCF4().IdNum = QStringLiteral("A-1");
        QCOMPARE(&user.WEMBRAClasses().clsCF4(), &user.WEMBRAClasses().clsCF4());
        QCOMPARE(user.WEMBRAClasses().clsCF4().IdNum, QStringLiteral("A-1"));
    }

    void registry()
    {
        MessageRecorder messages;
        QVERIFY(components::CreateComponentAs<clsCurrentuser>(QStringLiteral("Wembra_User.clsCurrentuser")));
        QVERIFY(components::CreateComponent(QStringLiteral("Quendrix.clsPatientSearch")));
        QCOMPARE(messages.count(), 0);
        QVERIFY(!components::CreateComponent(QStringLiteral("Nowhere.clsMissing")));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Cannot create object Nowhere.clsMissing. Register this DLL."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
    }
};

// The CF4 entry object's tests share this executable (signon_cf4.cpp).
int RunCF4EntryTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        tst_SignOn signOn;
        status |= QTest::qExec(&signOn, argc, argv);
    }
    status |= RunCF4EntryTests(argc, argv);
    return status;
}
#include "tst_signon.moc"
