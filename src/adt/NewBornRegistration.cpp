#include "adt/frmNewBornEntry.h"

#include "core/MsgBox.h"
#include "core/WindowOpeners.h"

namespace adt {

// The registration's save comes with the admission request.
void frmNewBornEntry::cmdSave_Click()
{
    core::MsgBox(core::NotAvailableText(), core::vbInformation, QString());
}

} // namespace adt
