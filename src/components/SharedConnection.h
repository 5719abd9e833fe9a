#pragma once
// The components work on the sign-on component's open shared connection; the
// connection string they are handed carries no password and only says which
// connection is meant.

namespace core { class Connection; }

namespace components {

// The shared connection, or null before sign-on.
core::Connection *SharedConnection();
// True while the shared connection is open (what the InitConnection and
// InitConnect members of the components answer).
bool SharedConnectionOpen();

} // namespace components
