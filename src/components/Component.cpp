/*
 * Maps ProgID texts to factories and builds components from them on demand. All access goes
 * through registry(), whose map lives for the whole run; RegisterComponent changes it, while
 * IsRegistered and CreateComponent only look things up. The built-in entries are in place before
 * the first caller sees the map, so a later registration replaces a built-in one instead of being
 * overwritten by it. The map has no lock, so calls that may overlap with a registration on another
 * thread need their own protection.
 */
#include "components/Component.h"

#include "components/clsCurrentuser.h"
#include "components/KeyPress.h"
#include "components/clsListDrugs.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "components/ICDCodeSearch.h"
#include "components/Labresultviewer.h"
#include "components/Patient.h"
#include "components/clsChargeSlip.h"
#include "components/clsCodeSearch.h"
#include "components/clsConfinement.h"
#include "components/clsConfinementResults.h"
#include "components/clsDrug.h"
#include "components/clsIssuedMedicines.h"
#include "components/clsPhoneme.h"
#include "components/clsResults.h"
#include "core/MsgBox.h"

#include <map>

namespace components {

namespace {
std::map<QString, ComponentFactory> &registry()
{
    // The lambda runs once, on first use, so no start-up order between source files matters. An
    // entry taken out later stays out, because the built-in list is not applied again.
    static std::map<QString, ComponentFactory> r = [] {
        std::map<QString, ComponentFactory> m;
        // Each factory makes a new object per call, owned by whoever receives the pointer. Keys
        // are compared case-sensitively, so callers must spell the ProgID exactly as here.
        m[QStringLiteral("Wembra_User.clsCurrentuser")] = [] { return std::make_unique<clsCurrentuser>(); };
        m[QStringLiteral("Quendrix.clsPatientSearch")] = [] { return std::make_unique<clsPatientSearch>(); };
        m[QStringLiteral("Tessaly.clsListDrugs")] = [] { return std::make_unique<clsListDrugs>(); };
        m[QStringLiteral("Gorvinel.clsListGeneric")] = [] { return std::make_unique<clsListGeneric>(); };
        m[QStringLiteral("Vintreq.KeyPress")] = [] { return std::make_unique<KeyPress>(); };
        m[QStringLiteral("Brevanne.clsRequest")] = [] { return std::make_unique<clsRequest>(); };
        m[QStringLiteral("Bramwick.clsDrug")] = [] { return std::make_unique<clsDrug>(); };
        m[QStringLiteral("Sanquora.Labresultviewer")] = [] { return std::make_unique<Labresultviewer>(); };
        m[QStringLiteral("Harnuvo.clsCodeSearch")] = [] { return std::make_unique<clsCodeSearch>(); };
        m[QStringLiteral("Mirelko.ICDCodeSearch")] = [] { return std::make_unique<ICDCodeSearch>(); };
        m[QStringLiteral("Brevanne.clsResults")] = [] { return std::make_unique<clsResults>(); };
        m[QStringLiteral("Brevanne.clsConfinement")] = [] { return std::make_unique<clsConfinement>(); };
        m[QStringLiteral("Brevanne.clsConfinementResults")] = [] { return std::make_unique<clsConfinementResults>(); };
        m[QStringLiteral("Colmatrix.clsChargeSlip")] = [] { return std::make_unique<clsChargeSlip>(); };
        m[QStringLiteral("Fennoway.clsIssuedMedicines")] = [] { return std::make_unique<clsIssuedMedicines>(); };
        m[QStringLiteral("Garsolin.Patient")] = [] { return std::make_unique<Patient>(); };
        m[QStringLiteral("Yonderix.clsPhoneme")] = [] { return std::make_unique<clsPhoneme>(); };
        return m;
    }();
    return r;
}
} // namespace

void RegisterComponent(const QString &progId, ComponentFactory factory)
{
    // An empty std::function must not be stored: IsRegistered would answer true and calling it in
    // CreateComponent would throw std::bad_function_call.
    if (!factory) {
        registry().erase(progId);
        return;
    }
    registry()[progId] = std::move(factory);
}

bool IsRegistered(const QString &progId)
{
    // Unlike CreateComponent this shows no message, so it suits a test for an optional component.
    return registry().count(progId) > 0;
}

std::unique_ptr<Component> CreateComponent(const QString &progId)
{
    const auto it = registry().find(progId);
    if (it == registry().end()) {
        core::MsgBox(QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
                     core::vbInformation, QStringLiteral("Notification"));
        return nullptr;
    }
    // A registered factory that itself returns nullptr passes through here without the message
    // above.
    return it->second();
}

} // namespace components
