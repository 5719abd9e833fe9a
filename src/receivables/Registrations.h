#pragma once

namespace receivables {

// The receivable entry and its patient search.
void RegisterReceivableWindows();

} // namespace receivables
