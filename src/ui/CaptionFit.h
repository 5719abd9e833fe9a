#pragma once
// Captions whole at this platform's font. The windows are laid out in twips
// measured with a smaller face; a given width is a minimum, not a cut. Where a
// caption needs more room than its control has, the control grows within its
// frame, pushing the controls beside or below it on, and the frame (up to the
// window) grows with it. Texts are never elided or shortened; names, order
// and tab order stay as built.

#include <QString>

#include <optional>

class QApplication;
class QLabel;
class QWidget;

namespace ui {

// What a control's caption needs against what it is given, in pixels:
// widths, or heights for a word-wrapped label.
struct CaptionNeed {
    QString text;
    int needed = 0;
    int given = 0;
    bool wrapped = false;
    bool fits() const { return needed <= given; }
};

// The caption of a label, push button, check box, option button or tool
// button; nothing for a control without text (or showing a picture).
std::optional<CaptionNeed> MeasureCaption(const QWidget *control);

// Grows every control of the window (or page) whose caption does not fit,
// and what holds it, as above. Layout-managed containers are left to their
// layouts. Running it again changes nothing.
void FitCaptions(QWidget *root);

// A box that stands in the run of blanks of its caption ("Ht.      cm."):
// centred in that run, whose blanks are widened (the caption's word spacing)
// where the box needs more room than they give at this face. The caption's
// text stays as it is; it is read left-aligned.
void PlaceInBlanks(QLabel *caption, QWidget *box);

// The station's face: the windows are laid out in twips for a compact
// 8-point face (the platform's wider default would make every window grow).
void UseStationFont();

// Fits each window, MDI child and tab page as it is shown: the program's
// (and the tests') one call.
void FitCaptionsOnShow(QApplication *app);

} // namespace ui
