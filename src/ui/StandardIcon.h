#pragma once
#include <QIcon>
#include <QStyle>

namespace ui {

// The application style's own icon, read once: the style decodes its image
// files anew at every call, which a window building many buttons feels.
QIcon StandardIcon(QStyle::StandardPixmap which);

} // namespace ui
