/*
 * Hands out the signed-on user by calling the installed source afresh on each request, keeping no
 * copy.
 */
#include "core/SessionUserInfo.h"

namespace core {

namespace {
SessionUserSource &source()
{
    static SessionUserSource s;
    return s;
}
} // namespace

void SetSessionUserSource(SessionUserSource s)
{
    source() = std::move(s);
}

SessionUserInfo SessionUser()
{
    return source() ? source()() : SessionUserInfo{};
}

} // namespace core
