/*
 * Registers openers for the patient search, the information box and the patient index. The last
 * two are built inside their opener, so each opening starts with a fresh dialog that is destroyed
 * once exec() returns.
 */
#include "mainwindow/Registrations.h"

#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmPatientIndex.h"
#include "mainwindow/frmSearch.h"

namespace mainwindow {

void RegisterPatientListWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmSearch"), [] { frmSearch::Open(); });
    core::RegisterWindowOpener(QStringLiteral("frmInfo"), [] {
        frmInfo box(core::MainWindow());
        box.exec();
    });
    core::RegisterWindowOpener(QStringLiteral("frmPatientIndex"), [] {
        frmPatientIndex index(core::MainWindow());
        index.exec();
    });
}

} // namespace mainwindow
