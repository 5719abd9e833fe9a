#pragma once
// The look shared by the sign-in dialogs: a blue band with a white heading,
// a grey line of instructions, and labelled user and access-code boxes.
// Geometry is given in twips.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace corewindows {

// A blue band across the top with a white heading (Arial 12).
QLabel *AddBand(QWidget *form, const QString &heading, int widthTwips);
// The line of instructions on a light grey panel (Arial 9.75).
QLabel *AddInstruction(QWidget *form, const QString &text, int topTwips, int widthTwips);
// A caption label at the left of a box.
QLabel *AddCaption(QWidget *form, const QString &text, int leftTwips, int topTwips, int widthTwips);
// A sign-in box (Arial 14.25, blue text); a password box shows "*".
QLineEdit *AddSignInBox(QWidget *form, const QString &name, bool password, int leftTwips, int topTwips,
                        int widthTwips);
// A push button that never becomes the dialog's default button, so that
// Enter does only what the window's own rules say.
QPushButton *AddButton(QWidget *form, const QString &name, const QString &caption, int leftTwips, int topTwips,
                       int widthTwips, int heightTwips);

} // namespace corewindows
