#pragma once
// Letters typed into the given boxes arrive upper-cased (what the entry
// windows' key-press rule does to every typed key).

class QWidget;

namespace requests {

void UpperCaseTypedLetters(QWidget *box);

} // namespace requests
