/*
 * Turns the text of a Code or Dosage cell into an item code or a dosage record, through the shared
 * drug list and code search components.
 */
#include "medication/RequestEntrySteps.h"

#include "components/clsCodeSearch.h"
#include "components/clsListDrugs.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"

#include <QLineEdit>

#include <stdexcept>

namespace medication {

QString ItemCodeFromBox(const QLineEdit *box, bool &typed)
{
    // Text such as "12AB" counts as typed because its value is 12, while "00" or "AMOX" gives 0
    // and goes to the drug list.
    typed = legacy::Val(box->text()) > 0;
    if (typed)
        return box->text();
    if (!components::DrugList)
        throw std::runtime_error("The drug list is not available: the item cannot be chosen.");
    return components::DrugList->ShowList(box, false);
}

std::optional<Dosage> LookUpDosage(const QString &text)
{
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        throw std::runtime_error("The code search is not available: the dosage cannot be looked up.");
    if (!search->SearchListing(text, components::clsCodeSearch::Dosage)) {
        core::MsgBox(QStringLiteral("Dosage code does not exist."), core::vbInformation, QStringLiteral("Notification"));
        return std::nullopt;
    }
    // The strings are copied out, so a later search cannot change the answer.
    return Dosage{search->DosageRecord().ResultCode, search->DosageRecord().Frequency};
}

} // namespace medication
