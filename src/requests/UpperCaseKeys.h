#pragma once
// Letters typed into the given box arrive upper-cased by the key-press
// helper's AllUppers rule.

class QWidget;

namespace requests {

void UpperCaseTypedLetters(QWidget *box);

} // namespace requests
