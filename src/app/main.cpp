// The nurse-station workstation: the main window carries the whole run.

#include "app/RegisterAllWindows.h"
#include "core/MainWindowServices.h"
#include "mainwindow/mdiOrMenu.h"
#include "ui/CaptionFit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nursestation"));
    ui::UseStationFont();
    ui::FitCaptionsOnShow(&app);

    app::RegisterAllWindows();

    auto *mdiOrMenu = new mainwindow::mdiOrMenu;
    mdiOrMenu->setAttribute(Qt::WA_DeleteOnClose);
    if (!mdiOrMenu->Form_Load()) {
        delete mdiOrMenu;
        return 0;
    }
    // The run ends with the main window, whatever windows are left.
    QObject::connect(mdiOrMenu, &QObject::destroyed, &app, &QCoreApplication::quit);
    core::ShowMaximized(mdiOrMenu);
    return app.exec();
}
