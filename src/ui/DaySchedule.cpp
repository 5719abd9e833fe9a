/*
 * Paints rooms as columns and bookings as boxes on a vertical minute scale, and turns a left click
 * into a selection. The setters store values and ask for a repaint; column widths, the scale and
 * the boxes are worked out again from the widget's size at each use. BookingRect serves both
 * painting and hit testing, so a box is clicked where it is drawn. SetFirstTime belongs before
 * SetDayLength, because the length is bounded by the first time in force at that call.
 */
#include "ui/DaySchedule.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// Bookings with no category, and the category colours in the order first met.
const QColor kPlain(0xCC, 0xE5, 0xFF);
const QColor kCategories[] = {QColor(0xFF, 0xE0, 0xB2), QColor(0xC8, 0xE6, 0xC9), QColor(0xF8, 0xBB, 0xD0),
                              QColor(0xD1, 0xC4, 0xE9), QColor(0xFF, 0xF5, 0x9D)};

} // namespace

DaySchedule::DaySchedule(QWidget *parent) : QWidget(parent)
{
    // The widget promises to cover its whole area itself, so paintEvent must keep filling the full
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
}

void DaySchedule::ClearRooms()
{
    m_rooms.clear();
    update();
}

void DaySchedule::AddRoom(const QString &name)
{
    m_rooms << name;
    update();
}

void DaySchedule::SetFirstTime(const QDateTime &first)
{
    // Seconds are dropped, which keeps the axis on whole minutes.
    m_first = QTime(first.time().hour(), first.time().minute());
    update();
}

// From 8:00 the longest day is 1439 - 480 = 959 minutes, ending at 23:59.
void DaySchedule::SetDayLength(int minutes)
{
    // The axis ends before midnight.
    m_dayLength = qBound(1, minutes, 24 * 60 - 1 - m_first.msecsSinceStartOfDay() / 60000);
    update();
}

void DaySchedule::SetScheduleIncrement(int minutes)
{
    m_increment = qMax(1, minutes);
    update();
}

void DaySchedule::ClearBookings()
{
    m_bookings.clear();
    m_selected = -1;
    update();
}

void DaySchedule::AddBooking(const ScheduleBooking &booking)
{
    m_bookings << booking;
    update();
}

// The pointer leads into m_bookings: a later AddBooking or ClearBookings can leave it dangling, so
// it is to be read at once and not kept.
const ScheduleBooking *DaySchedule::SelectedBooking() const
{
    return m_selected >= 0 && m_selected < m_bookings.size() ? &m_bookings.at(m_selected) : nullptr;
}

int DaySchedule::axisWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("00:00 PM")) + 10;
}

int DaySchedule::headerHeight() const
{
    return fontMetrics().height() + 8;
}

int DaySchedule::columnWidth() const
{
    // Whole pixels only: 440 pixels for 3 rooms give columns of 146 and leave 2 pixels free at the
    // right.
    return m_rooms.isEmpty() ? 0 : (width() - axisWidth()) / int(m_rooms.size());
}

double DaySchedule::pixelsPerMinute() const
{
    // The pixel taken off keeps the line at the end of the day inside the widget.
    return double(qMax(1, height() - headerHeight() - 1)) / m_dayLength;
}

QRect DaySchedule::RoomHeaderRect(int room) const
{
    return QRect(axisWidth() + room * columnWidth(), 0, columnWidth(), headerHeight());
}

int DaySchedule::AxisY(const QTime &time) const
{
    const int minutes = (time.msecsSinceStartOfDay() - m_first.msecsSinceStartOfDay()) / 60000;
    return headerHeight() + int(minutes * pixelsPerMinute());
}

QList<QTime> DaySchedule::AxisTimes() const
{
    QList<QTime> out;
    // Both ends count: 600 minutes by 30 give 21 times, while by 45 the last one stands at 585,
    // short of the end.
    for (int m = 0; m <= m_dayLength; m += m_increment)
        out << m_first.addSecs(m * 60);
    return out;
}

QRect DaySchedule::BookingRect(int index) const
{
    const ScheduleBooking &b = m_bookings.at(index);
    const int room = int(m_rooms.indexOf(b.Room));
    if (room < 0)
        return {};
    const int top = AxisY(b.Start.time());
    // The end is counted in minutes, not as a time of day, so a booking running past midnight
    // still grows downward. With a first time of 8:00, one pixel per minute and a 24-pixel header,
    // 45 minutes from 9:00 reach from 84 to 129.
    const int bottom = headerHeight() + int(((b.Start.time().msecsSinceStartOfDay() -
                                                m_first.msecsSinceStartOfDay()) / 60000 + b.Length) *
                                               pixelsPerMinute());
    const QRect header = RoomHeaderRect(room);
    // A very short booking keeps half a text line of height, enough to be seen and clicked.
    return QRect(header.left() + 2, top, header.width() - 4, qMax(bottom - top, fontMetrics().height() / 2));
}

int DaySchedule::bookingAt(const QPoint &point) const
{
    // The last drawn is on top.
    for (int i = int(m_bookings.size()) - 1; i >= 0; --i)
        if (BookingRect(i).contains(point))
            return i;
    return -1;
}

void DaySchedule::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm = fontMetrics();
    const int top = headerHeight();
    const int axis = axisWidth();
    const QLocale c = QLocale::c();

    p.setPen(palette().color(QPalette::Mid));
    const QList<QTime> times = AxisTimes();
    for (const QTime &t : times) {
        const int y = AxisY(t);
        p.drawLine(axis, y, width(), y);
    }
    p.setPen(palette().color(QPalette::Text));
    for (const QTime &t : times) {
        // With a line every 30 minutes only full hours are labelled; from 60 minutes up each line
        // is.
        if (t.minute() != 0 && m_increment < 60)
            continue;
        p.drawText(QRect(2, AxisY(t), axis - 6, fm.height()), Qt::AlignRight | Qt::AlignTop,
                   c.toString(t, QStringLiteral("h:mm AP")));
    }

    for (int r = 0; r < m_rooms.size(); ++r) {
        const QRect h = RoomHeaderRect(r);
        p.fillRect(h, palette().button());
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(h.adjusted(0, 0, -1, -1));
        p.drawLine(h.left(), top, h.left(), height());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(h, Qt::AlignCenter, fm.elidedText(m_rooms.at(r), Qt::ElideRight, h.width() - 4));
    }
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(axis - 1, 0, axis - 1, height());

    QStringList categories;
    // Without the clip, a booking that starts before the first time would be painted over the room
    // names.
    p.setClipRect(QRect(axis, top, width() - axis, height() - top));
    for (int i = 0; i < m_bookings.size(); ++i) {
        const QRect box = BookingRect(i);
        if (box.isEmpty())
            continue;
        const ScheduleBooking &b = m_bookings.at(i);
        QColor fill = kPlain;
        if (!b.Category.isEmpty()) {
            if (!categories.contains(b.Category))
                categories << b.Category;
            // A sixth category takes the first colour again (5 % 5 = 0). The numbering starts
            // afresh at each paint and passes over bookings without a box, so a colour depends on
            // the bookings drawn before it.
            fill = kCategories[categories.indexOf(b.Category) % int(std::size(kCategories))];
        }
        p.fillRect(box, fill);
        p.setPen(i == m_selected ? QPen(palette().color(QPalette::Highlight), 2) : QPen(Qt::darkGray));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const QString line = b.Category.isEmpty() ? b.Text : b.Text + QStringLiteral(" [") + b.Category +
                                                                  QLatin1Char(']');
        p.drawText(box.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line);
    }
}

void DaySchedule::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int hit = bookingAt(event->position().toPoint());
    if (hit < 0)
        return;
    m_selected = hit;
    update();
    // Raised once the selection is stored, so a handler can call SelectedBooking right away. A
    // click beside the bookings returns earlier and keeps the old selection.
    emit BookingClicked();
}

// Display only: no double-click booking, no drag or resize, no keys that edit.
void DaySchedule::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void DaySchedule::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void DaySchedule::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void DaySchedule::keyPressEvent(QKeyEvent *event) { event->ignore(); }

} // namespace ui
