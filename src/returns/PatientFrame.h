#pragma once
// The frame "Patient Information" of the return windows: a caption beside
// each bordered white box in bold, placed in twips. The boxes are filled by
// the windows (one blank before each value).

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace returns {

struct PatientBoxPlace {
    const char *caption;
    int left, width;       // the caption
    int box, boxLeft, boxWidth;
    int top;
};

// The frame at its place in the window and its boxes, lblPatInfo(box) each,
// stored at boxes[box]; the captions at captions[i] when given.
QGroupBox *PatientFrame(QWidget *window, const QString &name, int left, int top, int width, int height,
                        const PatientBoxPlace *places, int count, QLabel **boxes, QLabel **captions = nullptr);

} // namespace returns
