/*
 * Registers the opener of the receivable entry under the window name frmRecievable.
 */
#include "receivables/Registrations.h"

#include "core/WindowOpeners.h"
#include "receivables/frmRecievable.h"

namespace receivables {

void RegisterReceivableWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmRecievable"), &OpenReceivableEntry);
}

} // namespace receivables
