#pragma once
// Pieces the charge dialogs share: the amount and reading boxes' key rule
// and the title band (the image buttons are ui::ImageButton).

#include "ui/ImageButton.h"

#include <QLabel>

class QDialog;
class QLineEdit;

namespace charges {

// A caption label, left-aligned and centred vertically; geometry in twips.
QLabel *AddCaption(QWidget *dialog, const QString &text, int leftTwips, int topTwips, int widthTwips);

// A read-only value shown in a sunken white panel; geometry in twips.
QLabel *AddValueLabel(QWidget *dialog, const QString &name, int leftTwips, int topTwips, int widthTwips,
                      int heightTwips = 315);

// The frame of a borderless charge dialog (named already): modal, fixed
// size, a thin border, the title band with its caption and the exit image
// at its right, which is returned.
QLabel *SetUpBorderless(QDialog *dialog, const QString &caption, int widthTwips, int heightTwips);

// The dark title band across the top of a borderless charge dialog, with
// its caption at the left; geometry in twips.
QLabel *AddTitleBand(QWidget *dialog, const QString &caption, int widthTwips, int heightTwips);

// The exit image at the right of a title band (tool tip "Exit").
QLabel *AddExitImage(QWidget *band, int leftTwips, int topTwips);

// Moves the focus from the control to the next one that Tab would reach.
void FocusNext(QWidget *from);

} // namespace charges
