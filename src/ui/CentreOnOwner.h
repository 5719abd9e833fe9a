#pragma once
// A window placed in the middle of its owner (its parent window), or of the
// screen when it has none.

class QWidget;

namespace ui {

void CentreOnOwner(QWidget *window);

} // namespace ui
