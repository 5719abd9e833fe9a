#include "mainwindow/Registrations.h"

#include "core/WindowOpeners.h"
#include "core/frmSettings.h"
#include "corewindows/frmUserLogs.h"
#include "corewindows/frmUserRights.h"

#include <QPointer>

namespace mainwindow {

namespace {
// A modal window of its own for each opening, disposed of after it closed.
template <typename W>
void showModal()
{
    QPointer<W> w = new W;
    w->exec();
    if (w)
        w->deleteLater();
}
} // namespace

void RegisterMainWindowCommands()
{
    core::RegisterWindowOpener(QStringLiteral("frmUserLogs"), &showModal<frmUserLogs>);
    core::RegisterWindowOpener(QStringLiteral("frmUserRights"), &showModal<frmUserRights>);
    core::RegisterWindowOpener(QStringLiteral("frmSettings"), &showModal<core::frmSettings>);
    core::RegisterWindowOpener(QStringLiteral("frmCF4Entry"), &OpenCF4Entry);
}

} // namespace mainwindow
