/*
 * Shows the operating rooms' bookings for a day of the current month and sends a request for an
 * operation for the chart's patient. A click on the calendar resets the request form and reads
 * that day's bookings into the day schedule; a click on a booking opens its details over the
 * schedule. Procedure, surgeon and anesthesiologist are each a pair of boxes, a visible name and a
 * hidden code, filled together by a search. Saving reads the server's clock again, checks the
 * start against it, stores the request and resets the form. Dates are judged by core::ServerDate,
 * not by the workstation's clock.
 */
#include "nursing/ORSchedule.h"
#include "ui/StandardIcon.h"

#include "chart/RequestGate.h"
#include "chart/frmFinal.h"
#include "components/KeyPress.h"
#include "components/clsCodeSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "ui/DaySchedule.h"
#include "ui/TabControl.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using core::PxRect;
using core::TrimBlanks;

namespace nursing {

namespace {

const QString kNotification = QStringLiteral("Notification");

// Names a control by its array name and number, so "txtSurgeon" and 1 become "txtSurgeon(1)".
QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(PxRect(left, top, width, 300));
    return l;
}

QLineEdit *addBox(QWidget *parent, const QString &name, int left, int top, int width, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(PxRect(left, top, width, 315));
    e->setReadOnly(readOnly);
    return e;
}

QToolButton *addSearchButton(QWidget *parent, const QString &name, int left, int top)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(PxRect(left, top, 330, 315));
    b->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    // The button takes no focus, so clicking it leaves the cursor in the box being filled.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The hour as the start-time list writes it: "2:00:00 PM", "12:00:00 AM".
QString hourText(int hour)
{
    // The zeros in the format are literal text, so just the hour varies. Valid hours are 0 to 23.
    return QLocale::c().toString(QTime(hour, 0), QStringLiteral("h:00:00 AP"));
}

// A start-time text read as a time of day ("h:mm:ss AM/PM"); invalid otherwise.
QTime readTimeOfDay(const QString &text)
{
    // Trimming and upper-casing let a typed " 2:30:00 pm" pass as 14:30. A text without seconds or
    // without AM/PM, such as "2:30", matches neither format and comes back invalid, which save()
    // refuses.
    const QString t = TrimBlanks(text).toUpper();
    for (const QString &f : {QStringLiteral("h:mm:ss AP"), QStringLiteral("hh:mm:ss AP")}) {
        const QTime time = QLocale::c().toTime(t, f);
        if (time.isValid())
            return time;
    }
    return {};
}

// Numbers the months in one unbroken sequence, so comparing two dates by month also works across a
// year's end: December 2024 gives 24300 and January 2025 gives 24301.
int monthIndex(const QDate &d)
{
    return d.year() * 12 + d.month();
}

} // namespace

// The constructor names the object and makes the chart its parent, which is how a later call finds
// it here. Each chart so keeps one schedule page, destroyed along with it.
ORSchedule *ORSchedule::For(frmFinal &chart)
{
    if (auto *s = chart.findChild<ORSchedule *>(QStringLiteral("ORScheduleTab"), Qt::FindDirectChildrenOnly))
        return s;
    return new ORSchedule(chart);
}

ORSchedule::ORSchedule(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("ORScheduleTab"));
    build();
}

void ORSchedule::build()
{
    QWidget *tab = m_chart.tabSSTab1->widget(7);
    // The calendar belongs to the chart and exists before this page; it is placed and connected
    // here, not created.
    MonthView1 = m_chart.MonthView1;
    MonthView1->setGeometry(PxRect(90, 90, 3900, 2400));
    connect(MonthView1, &QCalendarWidget::clicked, this, &ORSchedule::MonthView1_DateClick);

    Schedule1 = new ui::DaySchedule(tab);
    Schedule1->setObjectName(QStringLiteral("Schedule1"));
    Schedule1->setGeometry(PxRect(4100, 90, 7650, 5250));
    connect(Schedule1, &ui::DaySchedule::BookingClicked, this, &ORSchedule::Schedule1_BookingClicked);

    fraSchedule = new QGroupBox(QStringLiteral("Request for Operation Schedule"), tab);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    fraSchedule->setGeometry(PxRect(90, 2520, 3900, 2820));
    // Column positions shared by the rows of the request form. The search button starts 20 twips
    // after the box ends: 1560 + 1850 + 20 = 3430.
    constexpr int kLabel = 90, kLabelWidth = 1480, kBox = 1560, kBoxWidth = 1850, kButton = 3430;
    addLabel(fraSchedule, QStringLiteral("Schedule Date:"), kLabel, 270, kLabelWidth);
    dtpSchedule[0] = new QDateEdit(fraSchedule);
    dtpSchedule[0]->setObjectName(indexed("dtpSchedule", 0));
    dtpSchedule[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpSchedule[0]->setCalendarPopup(true);
    dtpSchedule[0]->setGeometry(PxRect(kBox, 255, 1700, 315));
    addLabel(fraSchedule, QStringLiteral("Starting Time :"), kLabel, 615, kLabelWidth);
    cboStartTime = new QComboBox(fraSchedule);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    cboStartTime->setInsertPolicy(QComboBox::NoInsert);
    // Offers the full hours from 1:00:00 AM to 11:00:00 PM. The box is editable, so a time between
    // them, such as "2:30:00 PM", can be typed; save() checks it.
    for (int h = 1; h <= 23; ++h)
        cboStartTime->addItem(hourText(h));
    cboStartTime->setGeometry(PxRect(kBox, 600, 1700, 315));

    addLabel(fraSchedule, QStringLiteral("Procedure:"), kLabel, 960, kLabelWidth);
    // Element 1 is the name the user sees and searches by, element 0 the code that is stored. Both
    // take the same place because the code box is hidden below; the two doctor pairs are built
    // alike.
    txtOperation[1] = addBox(fraSchedule, indexed("txtOperation", 1), kBox, 945, kBoxWidth);
    txtOperation[0] = addBox(fraSchedule, indexed("txtOperation", 0), kBox, 945, kBoxWidth);
    cmdProcedure = addSearchButton(fraSchedule, QStringLiteral("cmdProcedure"), kButton, 945);
    addLabel(fraSchedule, QStringLiteral("Surgeon"), kLabel, 1305, kLabelWidth);
    txtSurgeon[1] = addBox(fraSchedule, indexed("txtSurgeon", 1), kBox, 1290, kBoxWidth);
    txtSurgeon[0] = addBox(fraSchedule, indexed("txtSurgeon", 0), kBox, 1290, kBoxWidth);
    Command1 = addSearchButton(fraSchedule, QStringLiteral("Command1"), kButton, 1290);
    addLabel(fraSchedule, QStringLiteral("Anesthesiologist"), kLabel, 1650, kLabelWidth);
    txtAnesthesiologist[1] = addBox(fraSchedule, indexed("txtAnesthesiologist", 1), kBox, 1635, kBoxWidth);
    txtAnesthesiologist[0] = addBox(fraSchedule, indexed("txtAnesthesiologist", 0), kBox, 1635, kBoxWidth);
    Command2 = addSearchButton(fraSchedule, QStringLiteral("Command2"), kButton, 1635);
    for (QLineEdit *code : {txtOperation[0], txtSurgeon[0], txtAnesthesiologist[0]})
        code->hide();
    addLabel(fraSchedule, QStringLiteral("Remarks"), kLabel, 1995, kLabelWidth);
    txtScheduleRemarks = new QPlainTextEdit(fraSchedule);
    txtScheduleRemarks->setObjectName(QStringLiteral("txtScheduleRemarks"));
    txtScheduleRemarks->setGeometry(PxRect(kBox, 1980, kBoxWidth + 200, 420));
    // Tab moves on to the next control instead of putting a tab character into the remarks.
    txtScheduleRemarks->setTabChangesFocus(true);
    cmdSaveSchedule[0] = new QPushButton(QStringLiteral("Save"), fraSchedule);
    cmdSaveSchedule[0]->setGeometry(PxRect(kLabel, 2440, 1100, 330));
    cmdSaveSchedule[3] = new QPushButton(QStringLiteral("List of Requests Entered"), fraSchedule);
    cmdSaveSchedule[3]->setGeometry(PxRect(1350, 2440, 2350, 330));

    pictSchedule = new QGroupBox(QStringLiteral("Scheduled Details"), tab);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    pictSchedule->setGeometry(PxRect(7350, 1800, 4300, 3450));
    // The panel lies over the day schedule, so it has to paint its own background or the bookings
    // would show through.
    pictSchedule->setAutoFillBackground(true);
    addLabel(pictSchedule, QStringLiteral("Room"), 120, 300, 1500);
    txtScheduleRoom[2] = addBox(pictSchedule, indexed("txtScheduleRoom", 2), 1650, 285, 2500, true);
    addLabel(pictSchedule, QStringLiteral("Schedule Date"), 120, 645, 1500);
    txtDuration[5] = addBox(pictSchedule, indexed("txtDuration", 5), 1650, 630, 2500, true);
    addLabel(pictSchedule, QStringLiteral("Starting Time"), 120, 990, 1500);
    txtDuration[2] = addBox(pictSchedule, indexed("txtDuration", 2), 1650, 975, 2500, true);
    addLabel(pictSchedule, QStringLiteral("Length/Duration"), 120, 1335, 1500);
    txtDuration[3] = addBox(pictSchedule, indexed("txtDuration", 3), 1650, 1320, 2500, true);
    addLabel(pictSchedule, QStringLiteral("Details"), 120, 1680, 1500);
    txtDurationDetails = new QPlainTextEdit(pictSchedule);
    // Named as element 4 of txtDuration but kept in its own member, because it is a multi-line box
    // and the array holds single-line ones.
    txtDurationDetails->setObjectName(indexed("txtDuration", 4));
    txtDurationDetails->setReadOnly(true);
    txtDurationDetails->setGeometry(PxRect(120, 1980, 4030, 990));
    cmdSaveSchedule[2] = new QPushButton(QStringLiteral("Exit"), pictSchedule);
    cmdSaveSchedule[2]->setGeometry(PxRect(3050, 3030, 1100, 330));
    // The tab may already be showing when it is first built.
    Schedule1->show();
    fraSchedule->show();
    pictSchedule->hide();

    // These are the indices created above. There is no button 1, so a plain loop from 0 to 3 would
    // use a pointer that this method has not set.
    for (int i : {0, 2, 3}) {
        cmdSaveSchedule[i]->setObjectName(indexed("cmdSaveSchedule", i));
        connect(cmdSaveSchedule[i], &QPushButton::clicked, this, [this, i] { cmdSaveSchedule_Click(i); });
    }
    connect(cmdProcedure, &QToolButton::clicked, this, &ORSchedule::cmdProcedure_Click);
    connect(Command1, &QToolButton::clicked, this, &ORSchedule::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &ORSchedule::Command2_Click);
    // Sends the key presses of the three visible name boxes through eventFilter, which handles
    // Enter and the capitals.
    for (QLineEdit *box : {txtOperation[1], txtSurgeon[1], txtAnesthesiologist[1]})
        box->installEventFilter(this);
}

// Fills the schedule's rooms and then its day layout. Errors are shown here and do not reach the
// caller.
void ORSchedule::LoadORRooms()
{
    try {
        core::Recordset rooms = core::Db().Open(QStringLiteral("SELECT * FROM schedule.sp_list_orrooms()"));
        // Cleared after the query has succeeded, so a failed read leaves the rooms already on
        // screen.
        Schedule1->ClearRooms();
        for (; !rooms.EOF_(); rooms.MoveNext())
            Schedule1->AddRoom(rooms.Fields(QStringLiteral("Room Name")).text());
        const core::Recordset app = core::Db().Open(QStringLiteral(
            "SELECT starttime, daylength, scheduleincrement FROM schedule.tborapplication ORDER BY id LIMIT 1"));
        // One row holds the layout settings, the one with the lowest id. Without a row the
        // schedule keeps the layout it has.
        if (!app.EOF_()) {
            Schedule1->SetFirstTime(app.Fields(QStringLiteral("starttime")).toDateTime());
            Schedule1->SetDayLength(app.Fields(QStringLiteral("daylength")).toInt());
            Schedule1->SetScheduleIncrement(app.Fields(QStringLiteral("scheduleincrement")).toInt());
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Puts the request form back to its starting values and reads the bookings of the day chosen in
// the calendar. Anything typed into the form is lost.
void ORSchedule::ResetScheduleRequest()
{
    const QDateTime now = core::ServerDate;
    // Allows today and the six days after it: on March 5 the last choice is March 11. The range
    // comes before the date, since a date outside the old range would not be taken as given.
    dtpSchedule[0]->setDateRange(now.date(), now.date().addDays(6));
    dtpSchedule[0]->setDate(now.date());
    // Starts at the current full hour, so 2:40 PM gives "2:00:00 PM". For a request on the same
    // day save() accepts a later time than now, so the user picks one.
    cboStartTime->setEditText(hourText(now.time().hour()));
    txtScheduleRemarks->clear();
    LoadORBookings();
    for (QLineEdit *box : {txtOperation[0], txtOperation[1], txtSurgeon[0], txtSurgeon[1], txtAnesthesiologist[0],
                           txtAnesthesiologist[1]})
        box->clear();
}

// Reads the day selected in the calendar, not the one in the request form. Returns false after
// showing an error; bookings added before the error stay.
bool ORSchedule::LoadORBookings()
{
    // Cleared before the query, so a failed read does not leave another day's bookings under the
    // newly chosen date.
    Schedule1->ClearBookings();
    try {
        const QDate day = MonthView1->selectedDate();
        core::Recordset rs = core::Db().Open(QStringLiteral("SELECT * FROM schedule.sp_get_orschedule(?)"),
                                             {QLocale::c().toString(day, QStringLiteral("MM/dd/yyyy ")) });
        for (; !rs.EOF_(); rs.MoveNext()) {
            // A booking cannot be placed without its room, start, length and text, so a null in
            // any of them ends the load with an error. CategoryName is not checked.
            for (const char *column : {"RoomName", "StartTime", "Length", "Description"})
                if (rs.Fields(QString::fromLatin1(column)).isNull())
                    throw std::runtime_error("Invalid use of Null");
            Schedule1->AddBooking(ui::ScheduleBooking{QString(), day, rs.Fields(QStringLiteral("RoomName")).text(),
                                                      rs.Fields(QStringLiteral("StartTime")).toDateTime(),
                                                      rs.Fields(QStringLiteral("Length")).toInt(),
                                                      rs.Fields(QStringLiteral("Description")).text(),
                                                      rs.Fields(QStringLiteral("CategoryName")).text()});
        }
        return true;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

// Accepts days of the server's current month. With today at March 15, March 31 is shown, while
// February 28 and April 1 are refused. An accepted day also resets the request form.
void ORSchedule::MonthView1_DateClick(const QDate &date)
{
    const QDate today = core::ServerDate.date();
    const QString refusal = monthIndex(date) < monthIndex(today)   ? QStringLiteral("Can't view last month's schedule.")
                            : monthIndex(date) > monthIndex(today) ? QStringLiteral("Can't view next month's schedule.")
                                                                   : QString();
    if (!refusal.isEmpty()) {
        core::MsgBox(refusal);
        // Selecting a date from code does not emit the calendar's clicked signal, so this handler
        // is not entered again.
        MonthView1->setSelectedDate(today);
        return;
    }
    ResetScheduleRequest();
}

void ORSchedule::cmdSaveSchedule_Click(int index)
{
    try {
        // The clearance check for the operating room comes before any of the three buttons acts,
        // Exit included. A refusal or an error ends the click with nothing changed.
        chart::GateInstance clearance;
        clearance.departmentCode = QStringLiteral("OR");
        clearance.departmentName = QStringLiteral("Operating Room");
        if (!chart::GateClearanceCheck(m_chart, clearance))
            return;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    switch (index) {
    case 3:
        core::OpenWindow(QStringLiteral("frmScheduleRequestStatus"));
        break;
    case 2:
        pictSchedule->hide();
        break;
    case 0:
        save();
        break;
    default:
        break;
    }
}

// Checks the form, stores the request and resets the form. The checks and the error branch return
// early and leave the entries as typed for another try.
void ORSchedule::save()
{
    // Looks at the hidden codes, so a name typed without a search does not count. One of the two
    // codes is enough to go on.
    if (txtOperation[0]->text().isEmpty() && txtSurgeon[0]->text().isEmpty()) {
        core::MsgBox(QStringLiteral("Can't save incomplete data."), core::vbInformation, kNotification);
        return;
    }
    try {
        // The form may have been open for a while, so the clock is read again before the start is
        // compared with it. If the query gives no row, the earlier ServerDate stays in use.
        const core::Recordset clock =
            core::Db().Open(QStringLiteral("SELECT tdate FROM schedule.sp_get_transactiondate()"));
        if (!clock.EOF_())
            core::ServerDate = clock.Fields(QStringLiteral("tdate")).toDateTime();
        const QDate date = dtpSchedule[0]->date();
        const QString timeText = cboStartTime->currentText();
        const QTime time = readTimeOfDay(timeText);
        // Wall-clock times on both sides: the start is stored as local time.
        const QDateTime now = core::ServerDate;
        // At 2:00 PM on March 5, a start at 2:00 PM that day is refused, 2:30 PM is accepted, and
        // so is 1:00 AM on March 6, because the time is compared on the same day alone.
        if (!time.isValid() || date < now.date() || (date == now.date() && time <= now.time())) {
            core::MsgBox(QStringLiteral("Invalid Time of Operation"), core::vbCritical, kNotification);
            return;
        }
        // Joins the date with the time as it stands in the box, for example "03/05/2024 2:30:00
        // PM". readTimeOfDay has accepted that text by now; its parsed value serves the check
        // above.
        const QString start = QLocale::c().toString(date, QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + timeText;
        // The details carry the readable names in one line of text; the matching codes go to the
        // procedure as separate arguments.
        const QString details = QStringLiteral("Patient Name :") + m_chart.txtPatient->text() +
                                QStringLiteral(" Procedure :") + txtOperation[1]->text() +
                                QStringLiteral(" Surgeon:") + txtSurgeon[1]->text() +
                                QStringLiteral(" Anesthesiologist :") + txtAnesthesiologist[1]->text() +
                                QLatin1Char(' ');
        // The eleven values are matched to the placeholders by position, so their order must be
        // kept. The start is passed twice, as the first and the third.
        core::Db().Open(QStringLiteral("SELECT schedule.sp_save_requestorschedule(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {start, details, start, m_chart.txtId->text(), core::SessionUser().EmployeeCode,
                         txtOperation[0]->text(), txtSurgeon[0]->text(), txtAnesthesiologist[0]->text(),
                         m_chart.txtPno->text(), core::StationCode, txtScheduleRemarks->toPlainText()});
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Schedule Data Successfully Saved."), core::vbInformation, kNotification);
    ResetScheduleRequest();
}

// Searches with whatever is in the visible box and fills code and name together. It returns false,
// leaving both boxes as they were, when the search gives no choice or fails.
bool ORSchedule::searchProcedure()
{
    try {
        // CodeSearch is shared, so the section is set before each procedure search rather than
        // relied on from an earlier one.
        components::CodeSearch->OtherSectionID = QStringLiteral("OR");
        if (!components::CodeSearch->SearchListing(txtOperation[1]->text(), components::clsCodeSearch::OtherRevenue))
            return false;
        const components::MasterRecord &r = components::CodeSearch->OtherRevenueRecord();
        txtOperation[0]->setText(r.ResultCode);
        txtOperation[1]->setText(r.Name);
        return true;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

// Serves both doctor pairs. The argument must point to two boxes, the code at 0 and the name at 1;
// the name is written as last name, comma, first name.
bool ORSchedule::searchDoctor(QLineEdit *boxes[2])
{
    try {
        if (!components::CodeSearch->SearchListing(boxes[1]->text(), components::clsCodeSearch::Doctor))
            return false;
        const components::DoctorRow &d = components::CodeSearch->DoctorRecord();
        boxes[0]->setText(d.ResultCode);
        boxes[1]->setText(TrimBlanks(d.Lastname) + QStringLiteral(", ") + TrimBlanks(d.FirstName));
        return true;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

void ORSchedule::cmdProcedure_Click() { searchProcedure(); }
void ORSchedule::Command1_Click() { searchDoctor(txtSurgeon); }
void ORSchedule::Command2_Click() { searchDoctor(txtAnesthesiologist); }

// Returning true swallows the key, returning false lets the box handle it. Enter starts the search
// belonging to the box, and the doctor boxes also convert typed letters.
bool ORSchedule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtOperation[1]) {
        if (enter) {
            searchProcedure();
            return true;
        }
        return false;
    }
    // The filter is installed on three boxes and the procedure box has been dealt with, so what is
    // not the surgeon is the anesthesiologist. Another watched box would need its own branch
    // before this line.
    QLineEdit **boxes = watched == txtSurgeon[1] ? txtSurgeon : txtAnesthesiologist;
    if (enter) {
        // Focus moves on after a doctor was chosen; otherwise it stays in the box so that the name
        // can be corrected.
        if (searchDoctor(boxes))
            boxes[1]->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return true;
    }
    const QString text = key->text();
    // Limited to one printable character, which leaves Backspace, the arrows and control
    // combinations to the box. Without the helper, letters go in as typed.
    if (text.size() == 1 && text.at(0).isPrint() && components::KeyPressHelper) {
        const QChar upper(char16_t(components::KeyPressHelper->AllUppers(text.at(0).unicode())));
        // When the helper returns another character, such as "A" for "a", that one is inserted at
        // the cursor, replacing any selection, and the original key is swallowed so that it does
        // not appear as well. An unchanged character takes the normal way.
        if (upper != text.at(0)) {
            boxes[1]->insert(QString(upper));
            return true;
        }
    }
    return false;
}

void ORSchedule::Schedule1_BookingClicked()
{
    const ui::ScheduleBooking *b = Schedule1->SelectedBooking();
    // Without a selected booking, or with one that has no text, the details panel is left as it
    // is.
    if (!b || b->Text.isEmpty())
        return;
    const QLocale c = QLocale::c();
    txtScheduleRoom[2]->setText(b->Room);
    txtDuration[5]->setText(c.toString(b->Date, QStringLiteral("MM/dd/yyyy")));
    txtDuration[2]->setText(c.toString(b->Start, QStringLiteral("MM/dd/yyyy h:mm:ss AP")));
    txtDuration[3]->setText(QString::number(b->Length));
    txtDurationDetails->setPlainText(b->Text);
    pictSchedule->show();
    // The panel shares its area with the day schedule and must be on top of it to be seen.
    pictSchedule->raise();
}

} // namespace nursing
