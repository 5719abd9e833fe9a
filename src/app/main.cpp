// Start-up of the nurse-station workstation: sign-on, then the main window.

#include "components/Component.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "chart/Registrations.h"
#include "mainwindow/Registrations.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nursestation"));
    QApplication::setApplicationDisplayName(core::AppTitle());

    mainwindow::RegisterMainWindowFamily();
    chart::RegisterChartWindows();

    QMainWindow mdiOrMenu;
    mdiOrMenu.setObjectName(QStringLiteral("mdiOrMenu"));
    mdiOrMenu.setWindowTitle(core::AppTitle());
    auto *area = new QMdiArea(&mdiOrMenu);
    mdiOrMenu.setCentralWidget(area);
    core::RegisterForm(&mdiOrMenu);

    components::SessionUser =
        components::CreateComponentAs<components::clsCurrentuser>(QStringLiteral("Wembra_User.clsCurrentuser"));
    if (!components::SessionUser)
        return 1;
    components::SessionUser->PasswordDeptCode = QStringLiteral("DRAV");
    components::SessionUser->hwndParentForm = qintptr(mdiOrMenu.winId());
    components::SessionUser->ShowMain();
    if (!components::SessionUser->Connected()) {
        core::MsgBox(QStringLiteral("Connection Failed."), core::vbInformation, QStringLiteral("Notification"));
        return 0;
    }

    try {
        modGlobals::GetServerDate();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    modSettings::LoadSettings();

    components::PatientSearch =
        components::CreateComponentAs<components::clsPatientSearch>(QStringLiteral("Quendrix.clsPatientSearch"));
    if (!components::PatientSearch)
        return 1;
    QString serverName;
    components::PatientSearch->InitConnection(components::SessionUser->SQLConnection(), serverName);

    auto *user = new QLabel(components::SessionUser->Initial() + QStringLiteral("  ")
                                + components::SessionUser->EmployeeName(),
                            &mdiOrMenu);
    user->setObjectName(QStringLiteral("lblUser"));
    mdiOrMenu.statusBar()->addWidget(user);
    mdiOrMenu.statusBar()->addPermanentWidget(
        new QLabel(core::ServerDate.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")), &mdiOrMenu));
    mdiOrMenu.resize(1024, 720);
    mdiOrMenu.show();

    const int rc = app.exec();
    modGlobals::UnloadAllForms();
    components::PatientSearch.reset();
    components::SessionUser.reset();
    return rc;
}
