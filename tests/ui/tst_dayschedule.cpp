// The operating rooms' day view: rooms as columns, the time axis, bookings by
// start and length, the booking event, and that nothing edits the bookings.

#include "support/NurseActions.h"
#include "ui/DaySchedule.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Checks a day view that lays out rooms as columns and time as the vertical axis, and that reports
// a click on a booking. Bookings are built on one fixed date, and each view gets a known size, set
// of rooms and time range. Expected positions are then asked of RoomHeaderRect and AxisY, so no
// pixel position of a room or time is written down. BookingRect and Bookings use the order in
// which the bookings were added. Tests that send mouse or key input wait until the window is
// exposed.
ui::ScheduleBooking booking(const QString &room, const QTime &start, int length, const QString &text,
                            const QString &category = {})
{
    const QDate day(2024, 3, 15);
    return ui::ScheduleBooking{QString(), day, room, QDateTime(day, start), length, text, category};
}

// Three rooms, 07:00 over 12 hours in 30-minute steps, 481 pixels of day.
void setUpDay(ui::DaySchedule &view)
{
    // The header height is read from the view, so the day keeps its 481 pixels whatever the font.
    // 720 minutes in steps of 30 are 24 steps, and 24 * 20 + 1 = 481 leaves a pixel for the
    // closing line.
    view.resize(640, 481 + view.RoomHeaderRect(0).height() + 1);
    view.ClearRooms();
    for (const char *room : {"OR 1", "OR 2", "MINOR OR"})
        view.AddRoom(QString::fromLatin1(room));
    // Only the time of day counts here: the date is in 2000, yet bookings of 2024 must still find
    // their place on the axis.
    view.SetFirstTime(QDateTime(QDate(2000, 1, 1), QTime(7, 0)));
    view.SetDayLength(720);
    view.SetScheduleIncrement(30);
}

} // namespace

class tst_DaySchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roomsAreColumnsInTheirOrder()
    {
        ui::DaySchedule view;
        // This room is added before the setup to show that ClearRooms drops it; otherwise it would
        // come first in Rooms().
        view.AddRoom(QStringLiteral("OLD"));
        setUpDay(view);
        QCOMPARE(view.Rooms(), (QStringList{"OR 1", "OR 2", "MINOR OR"}));
        for (int r = 1; r < 3; ++r) {
            // QRect::right() is the last pixel inside the rectangle, so this allows neighbours to
            // share at most that one pixel column.
            QVERIFY(view.RoomHeaderRect(r).left() >= view.RoomHeaderRect(r - 1).right());
            QCOMPARE(view.RoomHeaderRect(r).width(), view.RoomHeaderRect(0).width());
        }
    }

    void axisRunsOverTheDayAtEachIncrement_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QTime>("last");
        // Both ends of the day get a line: 720 / 30 = 24 steps make 25 lines, from 07:00 to 19:00.
        QTest::newRow("12 hours by 30") << 720 << 30 << 25 << QTime(19, 0);
        QTest::newRow("10 hours by 60") << 600 << 60 << 11 << QTime(17, 0);
        QTest::newRow("90 minutes by 15") << 90 << 15 << 7 << QTime(8, 30);
        // 24 hours from 07:00 would run to 07:00 of the next day, but the axis holds times without
        // a date. It ends at 23:00, and the hours 7 to 23 make 17 lines.
        QTest::newRow("stops before midnight") << 24 * 60 << 60 << 17 << QTime(23, 0);
    }
    void axisRunsOverTheDayAtEachIncrement()
    {
        QFETCH(int, length);
        QFETCH(int, increment);
        QFETCH(int, lines);
        QFETCH(QTime, last);
        ui::DaySchedule view;
        setUpDay(view);
        view.SetDayLength(length);
        view.SetScheduleIncrement(increment);
        QCOMPARE(view.FirstTime(), QTime(7, 0));
        const QList<QTime> times = view.AxisTimes();
        QCOMPARE(times.size(), lines);
        QCOMPARE(times.first(), QTime(7, 0));
        QCOMPARE(times.last(), last);
        for (int i = 1; i < times.size(); ++i)
            QVERIFY(view.AxisY(times.at(i)) > view.AxisY(times.at(i - 1)));
    }

    void bookingsAreDrawnByRoomStartAndLength()
    {
        ui::DaySchedule view;
        setUpDay(view);
        view.AddBooking(booking(QStringLiteral("OR 2"), QTime(9, 0), 90, QStringLiteral("HERNIA"), QStringLiteral("Elective")));
        view.AddBooking(booking(QStringLiteral("MINOR OR"), QTime(7, 0), 30, QStringLiteral("CIRCUMCISION")));
        view.AddBooking(booking(QStringLiteral("NOT A ROOM"), QTime(8, 0), 30, QStringLiteral("LOST")));
        const QRect hernia = view.BookingRect(0);
        // Only the column matters here: the y of 1 is chosen to lie inside the header, and the x
        // comes from the booking.
        QVERIFY(view.RoomHeaderRect(1).contains(QPoint(hernia.center().x(), 1)));
        QCOMPARE(hernia.top(), view.AxisY(QTime(9, 0)));
        // QRect::bottom() is top + height - 1, so 1 is added to get the end edge. 09:00 plus 90
        // minutes is 10:30, and one pixel is allowed for rounding.
        QVERIFY(qAbs(hernia.bottom() + 1 - view.AxisY(QTime(10, 30))) <= 1);
        const QRect circ = view.BookingRect(1);
        QVERIFY(view.RoomHeaderRect(2).contains(QPoint(circ.center().x(), 1)));
        QCOMPARE(circ.top(), view.AxisY(QTime(7, 0)));
        // A booking whose room has no column gets an empty rectangle, not a place in some other
        // column.
        QVERIFY(view.BookingRect(2).isEmpty());
        QCOMPARE(view.Bookings().at(0).Category, QStringLiteral("Elective"));
        view.ClearBookings();
        QVERIFY(view.Bookings().isEmpty());
    }

    void clickRaisesTheBookingEventWithTheBooking()
    {
        ui::DaySchedule view;
        setUpDay(view);
        view.AddBooking(booking(QStringLiteral("OR 1"), QTime(8, 0), 60, QStringLiteral("FIRST")));
        view.AddBooking(booking(QStringLiteral("OR 2"), QTime(13, 30), 45, QStringLiteral("SECOND")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(&view, &ui::DaySchedule::BookingClicked);
        // This point lies in the third room, which has no booking, so the click must neither send
        // the event nor select anything.
        testing::click(&view, view.RoomHeaderRect(2).center() + QPoint(0, 100));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(view.SelectedBooking(), nullptr);
        // The second booking is clicked, so a view that just picked the first one would fail here.
        testing::click(&view, view.BookingRect(1).center());
        QCOMPARE(clicked.count(), 1);
        const ui::ScheduleBooking *picked = view.SelectedBooking();
        QVERIFY(picked);
        QCOMPARE(picked->Text, QStringLiteral("SECOND"));
        QCOMPARE(picked->Room, QStringLiteral("OR 2"));
        QCOMPARE(picked->Date, QDate(2024, 3, 15));
        QCOMPARE(picked->Start, QDateTime(QDate(2024, 3, 15), QTime(13, 30)));
        QCOMPARE(picked->Length, 45);
        // Clearing the bookings drops the selection too, so the pointer in picked is read only
        // before this line.
        view.ClearBookings();
        QCOMPARE(view.SelectedBooking(), nullptr);
    }

    void dragResizeDoubleClickAndKeysChangeNothing()
    {
        ui::DaySchedule view;
        setUpDay(view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.AddBooking(booking(QStringLiteral("OR 1"), QTime(8, 0), 60, QStringLiteral("FIRST")));
        const QRect before = view.BookingRect(0);
        const QPoint empty = view.RoomHeaderRect(2).center() + QPoint(0, 200);
        testing::doubleClick(&view, empty);
        testing::doubleClick(&view, before.center());
        // Dragging the booking's body and its lower edge.
        for (const QPoint &from : {before.center(), QPoint(before.center().x(), before.bottom() - 1)}) {
            // The drag goes one column to the right and 80 pixels down, so a view that allowed
            // editing would change the room and start, or the length when the lower edge is held.
            testing::drag(&view, from, from + QPoint(view.RoomHeaderRect(1).width(), 80));
        }
        QTest::keyClick(&view, Qt::Key_Delete);
        // A count of 1 covers two cases: the double click on the empty spot added no booking, and
        // the Delete key removed none.
        QCOMPARE(view.Bookings().size(), 1);
        QCOMPARE(view.BookingRect(0), before);
        QCOMPARE(view.Bookings().at(0).Start, QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        QCOMPARE(view.Bookings().at(0).Length, 60);
        QCOMPARE(view.Bookings().at(0).Room, QStringLiteral("OR 1"));
    }
};

QTEST_MAIN(tst_DaySchedule)
#include "tst_dayschedule.moc"
