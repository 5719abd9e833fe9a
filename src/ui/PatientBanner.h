#pragma once
// The two pieces that the list-and-entry windows (the station's discharge
// list, the discharge sheets) show outside their tab control: the banner of
// the patient chosen from the list, hidden until one is chosen, and the close
// picture in the window's corner.

#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace ui {

struct PatientBanner {
    QLabel *image = nullptr;    // imgPatient
    QLabel *caption = nullptr;  // lblPatient, bold
};

// Both hidden, at their places (pixels).
PatientBanner AddPatientBanner(QWidget *window, const QRect &imageAt, const QRect &captionAt);

// The close picture (imgLegend(1)): onClick runs on a left click.
QLabel *AddCloseImage(QWidget *window, const QString &tip, const QRect &at, std::function<void()> onClick);

} // namespace ui
