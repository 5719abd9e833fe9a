/*
 * Paints the three checklist pictures once, when the object is built, and hands them out by a
 * number counted from 1. Pictures and keys lie in two lists of the same order, so a new picture
 * needs its key at the same place in the other list.
 */
#include "dischargeorders/CheckListImages.h"

#include <QPainter>
#include <QPainterPath>

namespace dischargeorders {

namespace {

enum class Mark { None, Tick, Cross };

QPixmap draw(Mark mark)
{
    QPixmap picture(CheckListImages::Width, CheckListImages::Height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QRectF box(3.5, 1.5, 14, 14);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    // Switched on only after the box is drawn, so its straight edges stay sharp while the slanted
    // strokes are smoothed.
    p.setRenderHint(QPainter::Antialiasing);
    if (mark == Mark::Tick) {
        p.setPen(QPen(QColor(0, 0x99, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(6.5, 8.5);
        tick.lineTo(9.5, 12);
        tick.lineTo(15, 4.5);
        p.drawPath(tick);
    } else if (mark == Mark::Cross) {
        p.setPen(QPen(QColor(0xDD, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 5), QPointF(14, 12));
        p.drawLine(QPointF(14, 5), QPointF(7, 12));
    }
    return picture;
}

} // namespace

CheckListImages::CheckListImages()
    : m_pictures{draw(Mark::None), draw(Mark::Tick), draw(Mark::Cross)},
      m_keys{QStringLiteral("Unchecked"), QStringLiteral("Checked"), QStringLiteral("Crossed")}
{
}

QPixmap CheckListImages::Picture(int index) const
{
    // Index 1 reads element 0 and index 3 element 2; 0 or 4 gives a null picture instead of
    // reaching past the list.
    return index >= 1 && index <= Count() ? m_pictures.at(index - 1) : QPixmap();
}

QString CheckListImages::Key(int index) const
{
    return index >= 1 && index <= Count() ? m_keys.at(index - 1) : QString();
}

} // namespace dischargeorders
