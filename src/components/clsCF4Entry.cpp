/*
 * Opens the entry window for IdNum, or checks the saved entries through cf4data before a discharge
 * order. The check reads them only when a CF4 is required, and asks for every section to hold
 * text.
 */
#include "components/clsCF4Entry.h"

#include "components/cf4data.h"
#include "components/frmCF4Entry.h"
#include "core/MsgBox.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"

#include <QPointer>

namespace components {

void clsCF4Entry::ShowEntry()
{
    if (IdNum.trimmed().isEmpty()) {
        core::MsgBox(QStringLiteral("No patient is selected."), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // A window of its own for each opening, disposed of after it closed.
    QPointer<frmCF4Entry> w = new frmCF4Entry(*this);
    // Loading comes before exec, so a failed read deletes the unseen window and the caller gets
    // the error.
    try {
        w->Form_Load();
    } catch (...) {
        delete w;
        throw;
    }
    w->exec();
    // The window may be destroyed while exec runs its event loop; the QPointer is then null.
    if (w)
        w->deleteLater();
}

bool clsCF4Entry::ValidateRequirements()
{
    try {
        if (!modGlobals::IsCF4RequiredOrThrow(IdNum))
            return true;
        const QStringList missing = cf4data::MissingSections(cf4data::Read(IdNum));
        if (missing.isEmpty())
            return true;
        core::MsgBox(QStringLiteral("The CF4 entries of this patient are not complete. Please fill in: ")
                         + missing.join(QStringLiteral(", ")) + QStringLiteral("."),
                     core::vbInformation, QStringLiteral("Notification"));
        return false;
    } catch (...) {
        // Unread, the requirement is not met: the order waits.
        modGlobals::ShowErrorMessage();
        return false;
    }
}

} // namespace components
