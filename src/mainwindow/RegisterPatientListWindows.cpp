#include "mainwindow/Registrations.h"

#include "core/WindowOpeners.h"

namespace mainwindow {

void RegisterPatientListWindows()
{
}

} // namespace mainwindow
