#pragma once
// The key rule of the numeric entry boxes: only digits, ".", "/" and the
// control keys (Backspace, Enter) reach the box; every other typed character
// is dropped.

class QLineEdit;

namespace ui {

// Installs the rule on the box; the filter belongs to the box.
void NumericTypedKeys(QLineEdit *box);

} // namespace ui
