// The nurse-station workstation: the main window carries the whole run.

#include "assessments/Registrations.h"
#include "charges/Registrations.h"
#include "chart/Registrations.h"
#include "core/MainWindowServices.h"
#include "dischargeorders/Registrations.h"
#include "mainwindow/Registrations.h"
#include "medication/Registrations.h"
#include "nursing/Registrations.h"
#include "requests/Registrations.h"
#include "results/Registrations.h"
#include "mainwindow/mdiOrMenu.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nursestation"));
    // The windows are laid out in twips for a compact 8-point face; the
    // platform's wider default would cut captions, dates and codes short.
    QFont design = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        design.setFamily(QStringLiteral("Liberation Sans"));
    design.setPointSize(8);
    QApplication::setFont(design);

    mainwindow::RegisterMainWindowFamily();
    chart::RegisterChartWindows();
    requests::RegisterRequestWindows();
    nursing::RegisterNursingWindows();
    results::RegisterResultsWindows();
    charges::RegisterChargeWindows();
    assessments::RegisterAssessmentWindows();
    medication::RegisterMedicationWindows();
    dischargeorders::RegisterDischargeOrderWindows();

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
