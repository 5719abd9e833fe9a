#include "components/clsRequest.h"

namespace components {

void clsRequest::Class_Terminate()
{
    m_terminated = true;
}

} // namespace components
