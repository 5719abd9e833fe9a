#pragma once
// The chart's operating-room tab: the rooms' day view with the bookings of
// the day chosen in the month calendar, the details of a clicked booking,
// and the request for an operation slot sent to the schedule database.
//
// The calendar only shows days of the server's month. The requested start is
// the chosen date and the start-time text as typed; it must be later than
// the schedule server's clock. Failed look-ups, booking loads and saves are
// reported and leave the form as typed.

#include <QDate>
#include <QObject>
#include <QString>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class frmFinal;

namespace ui {
class DaySchedule;
}

namespace nursing {

class ORSchedule : public QObject {
    Q_OBJECT
public:
    // The tab's content of this chart, built on first use.
    static ORSchedule *For(frmFinal &chart);

    // The rooms and the day layout; errors are reported here.
    void LoadORRooms();
    // The request form's start values and the calendar day's bookings.
    void ResetScheduleRequest();
    // The bookings of the calendar's date; False after a reported error.
    bool LoadORBookings();

    void MonthView1_DateClick(const QDate &date);
    void cmdSaveSchedule_Click(int index);
    void cmdProcedure_Click();
    void Command1_Click();
    void Command2_Click();
    void Schedule1_BookingClicked();

    ui::DaySchedule *Schedule1 = nullptr;
    QCalendarWidget *MonthView1 = nullptr;  // the chart's
    QGroupBox *pictSchedule = nullptr;
    QLineEdit *txtScheduleRoom[3] = {};           // element 2
    QLineEdit *txtDuration[6] = {};               // elements 2, 3, 5
    QPlainTextEdit *txtDurationDetails = nullptr;  // txtDuration(4)
    QPushButton *cmdSaveSchedule[4] = {};         // 0 Save, 2 Exit, 3 List of Requests Entered
    QGroupBox *fraSchedule = nullptr;
    QDateEdit *dtpSchedule[1] = {};
    QComboBox *cboStartTime = nullptr;
    QLineEdit *txtOperation[2] = {};
    QLineEdit *txtSurgeon[2] = {};
    QLineEdit *txtAnesthesiologist[2] = {};
    QToolButton *cmdProcedure = nullptr, *Command1 = nullptr, *Command2 = nullptr;
    QPlainTextEdit *txtScheduleRemarks = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ORSchedule(frmFinal &chart);
    void build();
    void save();
    bool searchProcedure();
    bool searchDoctor(QLineEdit *boxes[2]);

    frmFinal &m_chart;
};

} // namespace nursing
