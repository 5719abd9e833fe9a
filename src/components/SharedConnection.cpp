/*
 * Asks SessionUser afresh on each call and keeps no copy, so the answers follow the sign-on
 * component's present state.
 */
#include "components/SharedConnection.h"

#include "components/clsCurrentuser.h"
#include "core/Database.h"

namespace components {

core::Connection *SharedConnection()
{
    if (!SessionUser || !SessionUser->Connected())
        return nullptr;
    return &SessionUser->SQLConnection();
}

bool SharedConnectionOpen()
{
    core::Connection *c = SharedConnection();
    return c && c->isOpen();
}

} // namespace components
