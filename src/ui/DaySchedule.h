#pragma once
// The operating rooms' day view: one column per room under its name, a time
// axis from the first time of the day over the day length with a line at
// every increment (both in minutes), and the bookings of the day drawn by
// start and length with their text and category.
//
// The view is display only: nothing can be added, moved, resized or deleted
// in it, and a double-click adds nothing. A click on a booking selects it
// and raises BookingClicked; the selected booking is then read back.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

namespace ui {

struct ScheduleBooking {
    QString Key;
    QDate Date;
    QString Room;
    QDateTime Start;
    int Length = 0;  // minutes
    QString Text;
    QString Category;
};

class DaySchedule : public QWidget {
    Q_OBJECT
public:
    explicit DaySchedule(QWidget *parent = nullptr);

    void ClearRooms();
    void AddRoom(const QString &name);
    QStringList Rooms() const { return m_rooms; }

    // The first time of the day view (its time of day counts).
    void SetFirstTime(const QDateTime &first);
    QTime FirstTime() const { return m_first; }
    void SetDayLength(int minutes);
    int DayLength() const { return m_dayLength; }
    void SetScheduleIncrement(int minutes);
    int ScheduleIncrement() const { return m_increment; }

    void ClearBookings();
    void AddBooking(const ScheduleBooking &booking);
    const QList<ScheduleBooking> &Bookings() const { return m_bookings; }

    // The booking last clicked, or null when none is selected.
    const ScheduleBooking *SelectedBooking() const;

    // Where things are drawn, for the tests and the painting alike.
    QRect RoomHeaderRect(int room) const;
    // Empty for a booking whose room is not shown.
    QRect BookingRect(int index) const;
    // The times of the axis lines, first to last.
    QList<QTime> AxisTimes() const;
    int AxisY(const QTime &time) const;

signals:
    void BookingClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int axisWidth() const;
    int headerHeight() const;
    int columnWidth() const;
    double pixelsPerMinute() const;
    int bookingAt(const QPoint &point) const;

    QStringList m_rooms;
    QTime m_first = QTime(8, 0);
    int m_dayLength = 600;
    int m_increment = 30;
    QList<ScheduleBooking> m_bookings;
    int m_selected = -1;
};

} // namespace ui
