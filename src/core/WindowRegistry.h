#pragma once
// The names the registry of window openers holds, for what walks every
// window (the sweep over all windows): RegisteredWindows() in
// core/WindowOpeners.h, and here the windows opened with a chart's hand-off.

#include <QStringList>

namespace core {

QStringList RegisteredHandOffWindows();

} // namespace core
