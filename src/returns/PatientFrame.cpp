/*
 * Builds the patient frame from a table of places, one caption and one box per entry. Qt parentage
 * owns the widgets: the window owns the frame and the frame owns its labels, so the caller's
 * arrays hold borrowed pointers.
 */
#include "returns/PatientFrame.h"

#include "core/Twips.h"

#include <QGroupBox>
#include <QLabel>

namespace returns {

QGroupBox *PatientFrame(QWidget *window, const QString &name, int left, int top, int width, int height,
                        const PatientBoxPlace *places, int count, QLabel **boxes, QLabel **captions)
{
    auto *frame = new QGroupBox(QStringLiteral("Patient Information"), window);
    frame->setObjectName(name);
    frame->setGeometry(core::PxRect(left, top, width, height));
    QFont bold = window->font();
    bold.setBold(true);
    for (int i = 0; i < count; ++i) {
        const PatientBoxPlace &pl = places[i];
        auto *caption = new QLabel(QString::fromLatin1(pl.caption), frame);
        caption->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        caption->setGeometry(core::PxRect(pl.left, pl.top + 30, pl.width, 255));
        auto *box = new QLabel(frame);
        box->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(pl.box));
        box->setGeometry(core::PxRect(pl.boxLeft, pl.top, pl.boxWidth, 315));
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAutoFillBackground(true);
        // The white shows only because the label is told to fill its background.
        QPalette white = box->palette();
        white.setColor(QPalette::Window, Qt::white);
        box->setPalette(white);
        box->setFont(bold);
        // A caption's access key shows underlined, not as an ampersand.
        if (caption->text().contains(QLatin1Char('&')))
            caption->setBuddy(box);
        // Boxes are stored by their own number, captions by table position: entry 0 with box 3
        // fills boxes[3] and captions[0]. The boxes array must therefore reach the highest box
        // number, not just count.
        boxes[pl.box] = box;
        if (captions)
            captions[i] = caption;
    }
    return frame;
}

} // namespace returns
