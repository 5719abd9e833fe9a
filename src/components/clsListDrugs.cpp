#include "components/clsListDrugs.h"

#include "components/SharedConnection.h"

namespace components {

bool clsListDrugs::InitConnection(const QString &)
{
    m_connected = SharedConnectionOpen();
    return m_connected;
}

} // namespace components
