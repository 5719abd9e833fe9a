// The chart's operating-room tab against the database: the rooms' day view
// and its bookings, the booking details, the calendar's month rule, the
// request form's limits, its look-ups, its refusals, the request sent and
// stored, a failed save, the operating room's clearance and two workstations
// saving at once.

#include "NursingTestTools.h"

#include "components/KeyPress.h"
#include "components/clsCodeSearch.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "nursing/ORSchedule.h"
#include "nursing/Registrations.h"
#include "requests/Registrations.h"
#include "requests/frmScheduleRequestStatus.h"
#include "ui/DaySchedule.h"
#include "ui/TabControl.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>
#include <ctime>

using nursing::ORSchedule;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;

namespace {

core::Connection &admin() { return TestDatabase::admin(); }

const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 35, 0));
const QString kCleared = QStringLiteral("Patient is already cleared by (Operating Room Department). If you have "
                                        "requests to make, notify the Billing staff immediately for further "
                                        "instructions.");

QString one(const QString &sql, const QVariantList &values = {})
{
    const core::Recordset r = admin().Open(sql, values);
    return r.EOF_() ? QStringLiteral("<none>") : r.Fields(0).text();
}

// Replaces a schedule procedure by one that writes its arguments, joined by
// "|", into public.test_calls and then runs the real one.
void recordCalls(const QString &function, const QString &signature, int arguments, const QString &returns)
{
    admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.test_calls (n serial, fn text, args text)"));
    admin().Execute(QStringLiteral("GRANT ALL ON public.test_calls TO nurse_station"));
    admin().Execute(QStringLiteral("GRANT ALL ON SEQUENCE public.test_calls_n_seq TO nurse_station"));
    admin().Execute(QStringLiteral("ALTER FUNCTION schedule.%1(%2) RENAME TO %1_real").arg(function, signature));
    QStringList params, names;
    for (int i = 1; i <= arguments; ++i) {
        params << QStringLiteral("a%1 text").arg(i);
        names << QStringLiteral("a%1").arg(i);
    }
    const QString body = returns.startsWith(QLatin1String("TABLE"))
                             ? QStringLiteral("RETURN QUERY SELECT * FROM schedule.%1_real(%2);")
                             : QStringLiteral("RETURN schedule.%1_real(%2);");
    admin().Execute(QStringLiteral("CREATE FUNCTION schedule.%1(%2) RETURNS %3 LANGUAGE plpgsql AS $f$ BEGIN "
                                   "INSERT INTO public.test_calls (fn, args) VALUES ('%1', concat_ws('|', %4)); %5 "
                                   "END $f$")
                        .arg(function, params.join(QLatin1String(", ")), returns, names.join(QLatin1String(", ")),
                             body.arg(function, names.join(QLatin1String(", ")))));
    admin().Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION schedule.%1(%2) TO nurse_station").arg(function, signature));
}

void restoreCalls(const QString &function, const QString &signature)
{
    admin().Execute(QStringLiteral("DROP FUNCTION schedule.%1(%2)").arg(function, signature));
    admin().Execute(QStringLiteral("ALTER FUNCTION schedule.%1_real(%2) RENAME TO %1").arg(function, signature));
    admin().Execute(QStringLiteral("DELETE FROM public.test_calls"));
}

const QString kSaveSignature = QStringLiteral("text, text, text, text, text, text, text, text, text, text, text");

QStringList callsOf(const QString &function)
{
    QStringList out;
    for (core::Recordset r = admin().Open(QStringLiteral("SELECT args FROM public.test_calls WHERE fn = ? ORDER BY n"),
                                          {function});
         !r.EOF_(); r.MoveNext())
        out << r.Fields(0).text();
    return out;
}

void pinClock(const QDateTime &when)
{
    TestDatabase::pinServerTime(when);
    modGlobals::GetServerDate();
}

// The chart of baby S-1 open on the schedule tab at that server time.
ORSchedule *openTab(const QDateTime &now = kNow)
{
    nursingtest::closeChart();
    pinClock(now);
    core::CurrentIDNum = QStringLiteral("S-1");
    core::Reload.ReloadORSchedule = true;
    core::OpenChart(QStringLiteral("HS1"), QStringLiteral("S-1"), 0);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    if (!waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    chart->tabSSTab1->setTab(7);
    return ORSchedule::For(*chart);
}

QStringList bookingTexts(const ui::DaySchedule *view)
{
    QStringList out;
    for (const ui::ScheduleBooking &b : view->Bookings())
        out << b.Room + QLatin1Char('/') + b.Start.toString(QStringLiteral("MM-dd HH:mm")) + QLatin1Char('/') +
                   QString::number(b.Length) + QLatin1Char('/') + b.Text + QLatin1Char('/') + b.Category;
    return out;
}

void clickDate(ORSchedule *t, const QDate &date)
{
    t->MonthView1->setSelectedDate(date);
    emit t->MonthView1->clicked(date);
}

// Picks the first row the code search offers; remembers the section asked for.
QString g_sectionAtPick;
QStringList g_choices;
void pickFirst()
{
    components::clsCodeSearch::SetChooser([](const QStringList &choices) {
        g_sectionAtPick = components::CodeSearch->OtherSectionID;
        g_choices = choices;
        return 0;
    });
}

// Fills the form: tomorrow, the start text, the three look-ups picked, remarks.
void fillRequest(ORSchedule *t, const QString &start, bool procedure = true, bool surgeon = true)
{
    pickFirst();
    t->dtpSchedule[0]->setDate(QDate(2024, 3, 16));
    t->cboStartTime->setEditText(start);
    if (procedure) {
        t->txtOperation[1]->setText(QStringLiteral("HERN"));
        t->cmdProcedure->click();
    }
    if (surgeon) {
        t->txtSurgeon[1]->setText(QStringLiteral("DELA"));
        t->Command1->click();
    }
    t->txtAnesthesiologist[1]->setText(QStringLiteral("ONG"));
    t->Command2->click();
    t->txtScheduleRemarks->setPlainText(QStringLiteral("NPO after midnight"));
}

QStringList formValues(const ORSchedule *t)
{
    return {t->dtpSchedule[0]->date().toString(Qt::ISODate), t->cboStartTime->currentText(),
            t->txtOperation[0]->text(), t->txtOperation[1]->text(), t->txtSurgeon[0]->text(),
            t->txtSurgeon[1]->text(), t->txtAnesthesiologist[0]->text(), t->txtAnesthesiologist[1]->text(),
            t->txtScheduleRemarks->toPlainText()};
}

int requestCount()
{
    return one(QStringLiteral("SELECT count(*) FROM schedule.tborschedule_request WHERE idnum = 'S-1'")).toInt();
}

} // namespace

class tst_ORSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void viewShowsTheRoomsLayoutAndTheDaysBookings();
    void bookingClickShowsItsDetailsAndNothingEditsTheView();
    void calendarKeepsToTheServersMonth_data();
    void calendarKeepsToTheServersMonth();
    void requestDateAndStartTimeList();
    void refusedSaves_data();
    void refusedSaves();
    void saveSendsTheRequestAsTyped_data();
    void saveSendsTheRequestAsTyped();
    void longRemarksAreStoredWhole();
    void failedSaveKeepsTheForm();
    void lookUpsFillNamesAndCodes();
    void clearedPatientIsRefusedEveryButton_data();
    void clearedPatientIsRefusedEveryButton();
    void twoWorkstationsGetDistinctNumbers();

private:
    MessageRecorder messages;
};

void tst_ORSchedule::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("S"));
    nursing::RegisterORSchedule();
    requests::RegisterRequestWindows();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    components::CodeSearch->Connection = &core::Db();
    components::KeyPressHelper = std::make_unique<components::KeyPress>();
    core::StationCode = QStringLiteral("DRA");
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|12') "
        "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) VALUES "
                                   "('SD1', 'DELA CRUZ ', ' JOSE '), ('SD2', 'ONG', 'LINA'), ('SD3', 'DIAZ', 'ANA')"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, "
                                   "othersectionid, status) VALUES ('ORH', 'HERNIORRHAPHY', 'OR', 'A'), "
                                   "('WCH', 'HERNIA DRESSING', 'WC', 'A')"));
    // Rooms listed in their order, not by name.
    admin().Execute(QStringLiteral("DELETE FROM schedule.tborbooking"));
    admin().Execute(QStringLiteral("DELETE FROM schedule.tborroom"));
    admin().Execute(QStringLiteral("DELETE FROM schedule.tborapplication"));
    admin().Execute(QStringLiteral("INSERT INTO schedule.tborroom (roomname, sortorder) VALUES "
                                   "('ZETA MAJOR', 1), ('ALPHA MINOR', 2), ('MID ROOM', 3)"));
    admin().Execute(QStringLiteral("INSERT INTO schedule.tborapplication (starttime, daylength, scheduleincrement) "
                                   "VALUES ('2000-01-01 07:00', 720, 30)"));
    admin().Execute(QStringLiteral(
        "INSERT INTO schedule.tborbooking (roomname, starttime, length, description, categoryname) VALUES "
        "('ALPHA MINOR', '2024-03-15 09:00', 90, 'PYLOROMYOTOMY', 'Elective'), "
        "('ZETA MAJOR', '2024-03-15 13:00', 60, 'MOTHER''S CONSENT CASE', NULL), "
        "('MID ROOM', '2024-03-20 08:00', 45, 'CIRCUMCISION', 'Emergency'), "
        "('ZETA MAJOR', '2024-03-16 08:00', 30, 'NEXT DAY', NULL)"));
}

void tst_ORSchedule::init()
{
    messages.clear();
    admin().Execute(QStringLiteral("DELETE FROM schedule.tborschedule_request"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseclearance WHERE idnum = 'S-1'"));
}

void tst_ORSchedule::cleanup()
{
    components::clsCodeSearch::SetChooser({});
    nursingtest::closeChart();
}

void tst_ORSchedule::viewShowsTheRoomsLayoutAndTheDaysBookings()
{
    recordCalls(QStringLiteral("sp_get_orschedule"), QStringLiteral("text"), 1,
                QStringLiteral("TABLE (\"RoomName\" text, \"StartTime\" timestamp, \"Length\" integer, "
                               "\"Description\" text, \"CategoryName\" text)"));
    ORSchedule *t = openTab();
    const QStringList calls = callsOf(QStringLiteral("sp_get_orschedule"));
    restoreCalls(QStringLiteral("sp_get_orschedule"), QStringLiteral("text"));
    QVERIFY(t);
    QCOMPARE(t->Schedule1->Rooms(), (QStringList{"ZETA MAJOR", "ALPHA MINOR", "MID ROOM"}));
    QCOMPARE(t->Schedule1->FirstTime(), QTime(7, 0));
    QCOMPARE(t->Schedule1->DayLength(), 720);
    QCOMPARE(t->Schedule1->ScheduleIncrement(), 30);
    QCOMPARE(t->MonthView1->selectedDate(), QDate(2024, 3, 15));
    QCOMPARE(calls, QStringList{QStringLiteral("03/15/2024 ")});
    QCOMPARE(bookingTexts(t->Schedule1),
             (QStringList{"ALPHA MINOR/03-15 09:00/90/PYLOROMYOTOMY/Elective",
                          "ZETA MAJOR/03-15 13:00/60/MOTHER'S CONSENT CASE/"}));
    // Drawn in their rooms' columns.
    for (int i = 0; i < 2; ++i) {
        const int room = int(t->Schedule1->Rooms().indexOf(t->Schedule1->Bookings().at(i).Room));
        const QRect box = t->Schedule1->BookingRect(i);
        QVERIFY(!box.isEmpty());
        QVERIFY(t->Schedule1->RoomHeaderRect(room).contains(QPoint(box.center().x(), 1)));
        QCOMPARE(box.top(), t->Schedule1->AxisY(t->Schedule1->Bookings().at(i).Start.time()));
    }
}

void tst_ORSchedule::bookingClickShowsItsDetailsAndNothingEditsTheView()
{
    ORSchedule *t = openTab();
    QVERIFY(t);
    QVERIFY(t->Schedule1->isVisible() && t->fraSchedule->isVisible());
    QVERIFY(!t->pictSchedule->isVisible());
    const QStringList before = bookingTexts(t->Schedule1);
    // A double-click on an empty slot and a drag of a booking change nothing.
    const QPoint empty = t->Schedule1->RoomHeaderRect(2).center() + QPoint(0, 60);
    testing::doubleClick(t->Schedule1, empty);
    const QRect box = t->Schedule1->BookingRect(1);
    // The booking lies in the first room: dragged into the next one, inside the view.
    testing::drag(t->Schedule1, box.center(), box.center() + QPoint(t->Schedule1->RoomHeaderRect(0).width(), 40));
    testing::doubleClick(t->Schedule1, box.bottomLeft() + QPoint(4, -1));
    QCOMPARE(bookingTexts(t->Schedule1), before);
    QCOMPARE(t->Schedule1->BookingRect(1), box);

    testing::click(t->Schedule1, box.center());
    QVERIFY(t->pictSchedule->isVisible());
    QCOMPARE(t->txtScheduleRoom[2]->text(), QStringLiteral("ZETA MAJOR"));
    QCOMPARE(t->txtDuration[5]->text(), QStringLiteral("03/15/2024"));
    QCOMPARE(t->txtDuration[2]->text(), QStringLiteral("03/15/2024 1:00:00 PM"));
    QCOMPARE(t->txtDuration[3]->text(), QStringLiteral("60"));
    QCOMPARE(t->txtDurationDetails->toPlainText(), QStringLiteral("MOTHER'S CONSENT CASE"));
    t->cmdSaveSchedule[2]->click();
    QVERIFY(!t->pictSchedule->isVisible());
    QCOMPARE(messages.count(), 0);
}

void tst_ORSchedule::calendarKeepsToTheServersMonth_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("clicked");
    QTest::addColumn<QString>("message");
    const QDateTime december(QDate(2024, 12, 15), QTime(9, 0));
    const QString last = QStringLiteral("Can't view last month's schedule.");
    const QString next = QStringLiteral("Can't view next month's schedule.");
    QTest::newRow("last month") << kNow << QDate(2024, 2, 28) << last;
    QTest::newRow("next month") << kNow << QDate(2024, 4, 1) << next;
    QTest::newRow("same month") << kNow << QDate(2024, 3, 20) << QString();
    QTest::newRow("january after december") << december << QDate(2025, 1, 10) << next;
    QTest::newRow("december of another year") << december << QDate(2023, 12, 10) << last;
    QTest::newRow("december itself") << december << QDate(2024, 12, 3) << QString();
}

void tst_ORSchedule::calendarKeepsToTheServersMonth()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, clicked);
    QFETCH(QString, message);
    ORSchedule *t = openTab(now);
    QVERIFY(t);
    const QStringList before = bookingTexts(t->Schedule1);
    t->txtScheduleRemarks->setPlainText(QStringLiteral("typed"));
    t->txtSurgeon[1]->setText(QStringLiteral("TYPED"));
    clickDate(t, clicked);
    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(t->MonthView1->selectedDate(), clicked);
        QStringList expected;
        if (clicked == QDate(2024, 3, 20))
            expected << QStringLiteral("MID ROOM/03-20 08:00/45/CIRCUMCISION/Emergency");
        QCOMPARE(bookingTexts(t->Schedule1), expected);
        QCOMPARE(t->txtScheduleRemarks->toPlainText(), QString());
        QCOMPARE(t->txtSurgeon[1]->text(), QString());
        QCOMPARE(t->dtpSchedule[0]->date(), now.date());
        return;
    }
    QCOMPARE(messages.texts(), QStringList{message});
    // A plain box: OK only, no icon, the program's own title.
    const core::MessageRecord refusal = messages.last();
    core::MsgBox(QStringLiteral("plain"));
    QCOMPARE(refusal.icon, 0);
    QCOMPARE(refusal.title, messages.last().title);
    QCOMPARE(t->MonthView1->selectedDate(), now.date());
    QCOMPARE(bookingTexts(t->Schedule1), before);
    QCOMPARE(t->txtScheduleRemarks->toPlainText(), QStringLiteral("typed"));
}

void tst_ORSchedule::requestDateAndStartTimeList()
{
    ORSchedule *t = openTab();
    QVERIFY(t);
    QCOMPARE(t->dtpSchedule[0]->date(), QDate(2024, 3, 15));
    QCOMPARE(t->dtpSchedule[0]->minimumDate(), QDate(2024, 3, 15));
    QCOMPARE(t->dtpSchedule[0]->maximumDate(), QDate(2024, 3, 21));
    t->dtpSchedule[0]->setDate(QDate(2024, 3, 22));
    QCOMPARE(t->dtpSchedule[0]->date(), QDate(2024, 3, 21));
    t->dtpSchedule[0]->setDate(QDate(2024, 3, 14));
    QCOMPARE(t->dtpSchedule[0]->date(), QDate(2024, 3, 15));
    QCOMPARE(t->cboStartTime->currentText(), QStringLiteral("2:00:00 PM"));
    QCOMPARE(t->cboStartTime->count(), 23);
    QCOMPARE(t->cboStartTime->itemText(0), QStringLiteral("1:00:00 AM"));
    QCOMPARE(t->cboStartTime->itemText(11), QStringLiteral("12:00:00 PM"));
    QCOMPARE(t->cboStartTime->itemText(22), QStringLiteral("11:00:00 PM"));
    // In the hour after midnight the preset is not one of the list's.
    pinClock(QDateTime(QDate(2024, 3, 15), QTime(0, 20)));
    t->ResetScheduleRequest();
    QCOMPARE(t->cboStartTime->currentText(), QStringLiteral("12:00:00 AM"));
}

void tst_ORSchedule::refusedSaves_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    const QString invalid = QStringLiteral("Invalid Time of Operation");
    QTest::newRow("neither procedure nor surgeon")
        << false << QDate(2024, 3, 16) << "2:00:00 PM" << "Can't save incomplete data." << int(core::vbInformation);
    QTest::newRow("an hour before the server's time today")
        << true << QDate(2024, 3, 15) << "1:00:00 PM" << invalid << int(core::vbCritical);
    QTest::newRow("the server's minute today") << true << QDate(2024, 3, 15) << "2:35:00 PM" << invalid
                                               << int(core::vbCritical);
    QTest::newRow("not a time") << true << QDate(2024, 3, 16) << "abc" << invalid << int(core::vbCritical);
    QTest::newRow("no such hour") << true << QDate(2024, 3, 16) << "25:00:00 PM" << invalid << int(core::vbCritical);
}

void tst_ORSchedule::refusedSaves()
{
    QFETCH(bool, picked);
    QFETCH(QDate, date);
    QFETCH(QString, start);
    QFETCH(QString, message);
    QFETCH(int, icon);
    ORSchedule *t = openTab();
    QVERIFY(t);
    fillRequest(t, start, picked, picked);
    t->dtpSchedule[0]->setDate(date);
    const QStringList typed = formValues(t);
    t->cmdSaveSchedule[0]->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().icon, icon);
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(requestCount(), 0);
    QCOMPARE(formValues(t), typed);
}

void tst_ORSchedule::saveSendsTheRequestAsTyped_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("procedure");
    QTest::addColumn<QString>("stored");
    QTest::newRow("listed hour") << "2:00:00 PM" << true << "2024-03-16 14:00";
    QTest::newRow("typed half hour") << "1:30:00 PM" << true << "2024-03-16 13:30";
    QTest::newRow("surgeon alone") << "2:00:00 PM" << false << "2024-03-16 14:00";
}

void tst_ORSchedule::saveSendsTheRequestAsTyped()
{
    QFETCH(QString, start);
    QFETCH(bool, procedure);
    QFETCH(QString, stored);
    // The workstation is many hours away from the server's zone.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Pacific/Kiritimati");
    tzset();
    ORSchedule *t = openTab();
    QVERIFY(t);
    fillRequest(t, start, procedure);
    // A booking entered meanwhile shows after the save.
    admin().Execute(QStringLiteral("INSERT INTO schedule.tborbooking (roomname, starttime, length, description) "
                                   "VALUES ('MID ROOM', '2024-03-15 16:00', 30, 'ADDED MEANWHILE')"));
    recordCalls(QStringLiteral("sp_save_requestorschedule"), kSaveSignature, 11, QStringLiteral("integer"));
    t->cmdSaveSchedule[0]->click();
    const QStringList calls = callsOf(QStringLiteral("sp_save_requestorschedule"));
    restoreCalls(QStringLiteral("sp_save_requestorschedule"), kSaveSignature);
    admin().Execute(QStringLiteral("DELETE FROM schedule.tborbooking WHERE description = 'ADDED MEANWHILE'"));
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();

    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Schedule Data Successfully Saved.")});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(calls.size(), 1);
    const QString requested = QStringLiteral("03/16/2024 ") + start;
    const QString name = frmFinal::Loaded()->txtPatient->text();
    const QString operation = procedure ? QStringLiteral("HERNIORRHAPHY") : QString();
    const QString details = QStringLiteral("Patient Name :") + name + QStringLiteral(" Procedure :") + operation +
                            QStringLiteral(" Surgeon:DELA CRUZ, JOSE Anesthesiologist :ONG, LINA ");
    QCOMPARE(calls.first().split(QLatin1Char('|')),
             (QStringList{requested, details, requested, QStringLiteral("S-1"), QStringLiteral("N01"),
                          procedure ? QStringLiteral("ORH") : QString(), QStringLiteral("SD1"),
                          QStringLiteral("SD2"), QStringLiteral("HS1"), QStringLiteral("DRA"),
                          QStringLiteral("NPO after midnight")}));
    QCOMPARE(one(QStringLiteral("SELECT to_char(requestedstart, 'YYYY-MM-DD HH24:MI') || '|' || requestedby || '|' || "
                                "coalesce(procedurecode, '') || '|' || procedure || '|' || surgeon "
                                "FROM schedule.tborschedule_request WHERE idnum = 'S-1'")),
             stored + QStringLiteral("|N01|") + (procedure ? QStringLiteral("ORH|HERNIORRHAPHY") : QStringLiteral("|")) +
                 QStringLiteral("|SD1"));
    // The form is back to its start values and the day's bookings are fetched again.
    QCOMPARE(formValues(t), (QStringList{"2024-03-15", "2:00:00 PM", "", "", "", "", "", "", ""}));
    QVERIFY(bookingTexts(t->Schedule1).contains(QStringLiteral("MID ROOM/03-15 16:00/30/ADDED MEANWHILE/")));
}

void tst_ORSchedule::longRemarksAreStoredWhole()
{
    ORSchedule *t = openTab();
    QVERIFY(t);
    fillRequest(t, QStringLiteral("3:00:00 PM"));
    QString remarks = QStringLiteral("mother's consent pending");
    while (remarks.size() < 2000)
        remarks += QStringLiteral(" 'x'");
    remarks.truncate(2000);
    t->txtScheduleRemarks->setPlainText(remarks);
    t->txtSurgeon[1]->setText(QStringLiteral("O'BRIEN, JOSE"));
    t->cmdSaveSchedule[0]->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Schedule Data Successfully Saved.")});
    QCOMPARE(one(QStringLiteral("SELECT remarks FROM schedule.tborschedule_request WHERE idnum = 'S-1'")), remarks);
    QVERIFY(one(QStringLiteral("SELECT details FROM schedule.tborschedule_request WHERE idnum = 'S-1'"))
                .contains(QStringLiteral("Surgeon:O'BRIEN, JOSE ")));
}

void tst_ORSchedule::failedSaveKeepsTheForm()
{
    ORSchedule *t = openTab();
    QVERIFY(t);
    fillRequest(t, QStringLiteral("1:30:00 PM"));
    const QStringList typed = formValues(t);
    admin().Execute(QStringLiteral("ALTER FUNCTION schedule.sp_save_requestorschedule(%1) RENAME TO "
                                   "sp_save_requestorschedule_gone").arg(kSaveSignature));
    t->cmdSaveSchedule[0]->click();
    admin().Execute(QStringLiteral("ALTER FUNCTION schedule.sp_save_requestorschedule_gone(%1) RENAME TO "
                                   "sp_save_requestorschedule").arg(kSaveSignature));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QLatin1String("Please notify your IT department.")));
    QVERIFY(!messages.last().text.contains(QLatin1String("Successfully")));
    QCOMPARE(formValues(t), typed);
    QCOMPARE(requestCount(), 0);
}

void tst_ORSchedule::lookUpsFillNamesAndCodes()
{
    ORSchedule *t = openTab();
    QVERIFY(t);
    t->txtSurgeon[1]->setFocus();
    testing::type(t->txtSurgeon[1], QStringLiteral("dela"));
    QCOMPARE(t->txtSurgeon[1]->text(), QStringLiteral("DELA"));
    testing::type(t->txtOperation[1], QStringLiteral("hern"));
    QCOMPARE(t->txtOperation[1]->text(), QStringLiteral("hern"));

    pickFirst();
    QTest::keyClick(t->txtSurgeon[1], Qt::Key_Return);
    QCOMPARE(t->txtSurgeon[1]->text(), QStringLiteral("DELA CRUZ, JOSE"));
    QCOMPARE(t->txtSurgeon[0]->text(), QStringLiteral("SD1"));

    components::CodeSearch->OtherSectionID = QStringLiteral("WC");
    g_choices.clear();
    t->cmdProcedure->click();
    QCOMPARE(g_sectionAtPick, QStringLiteral("OR"));
    QCOMPARE(t->txtOperation[0]->text(), QStringLiteral("ORH"));
    QCOMPARE(t->txtOperation[1]->text(), QStringLiteral("HERNIORRHAPHY"));

    // Nothing picked: the boxes stay as they were.
    components::clsCodeSearch::SetChooser([](const QStringList &) { return -1; });
    t->txtAnesthesiologist[1]->setText(QStringLiteral("D"));
    t->Command2->click();
    QCOMPARE(t->txtAnesthesiologist[1]->text(), QStringLiteral("D"));
    QCOMPARE(t->txtAnesthesiologist[0]->text(), QString());
    QCOMPARE(messages.count(), 0);
}

void tst_ORSchedule::clearedPatientIsRefusedEveryButton_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Save") << 0;
    QTest::newRow("Exit") << 2;
    QTest::newRow("List of Requests Entered") << 3;
}

void tst_ORSchedule::clearedPatientIsRefusedEveryButton()
{
    QFETCH(int, button);
    ORSchedule *t = openTab();
    QVERIFY(t);
    fillRequest(t, QStringLiteral("3:00:00 PM"));
    testing::click(t->Schedule1, t->Schedule1->BookingRect(0).center());
    QVERIFY(t->pictSchedule->isVisible());
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) "
                                   "VALUES ('S-1', 'OR', '2024-03-15 10:00')"));
    bool listOpened = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&listOpened] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<frmScheduleRequestStatus *>(w); list && list->isVisible()) {
                listOpened = true;
                list->close();
            }
    });
    watch.start(10);
    t->cmdSaveSchedule[button]->click();
    watch.stop();
    QCOMPARE(messages.texts(), QStringList{kCleared});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QVERIFY(t->pictSchedule->isVisible());
    QVERIFY(!listOpened);
    QCOMPARE(requestCount(), 0);

    // Not cleared: the list opens and Exit hides the panel.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseclearance WHERE idnum = 'S-1'"));
    messages.clear();
    if (button == 3) {
        watch.start(10);
        t->cmdSaveSchedule[3]->click();
        watch.stop();
        QVERIFY(listOpened);
        QCOMPARE(messages.count(), 0);
    } else if (button == 2) {
        t->cmdSaveSchedule[2]->click();
        QVERIFY(!t->pictSchedule->isVisible());
    }
}

void tst_ORSchedule::twoWorkstationsGetDistinctNumbers()
{
    auto a = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsA"));
    auto b = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsB"));
    const QString call = QStringLiteral(
        "SELECT schedule.sp_save_requestorschedule('03/16/2024 2:00:00 PM', 'same moment', '03/16/2024 2:00:00 PM', "
        "'S-1', 'N01', 'ORH', 'SD1', '', 'HS1', 'DRA', '') AS n");
    a->BeginTrans();
    b->BeginTrans();
    const int first = a->Open(call).Fields(QStringLiteral("n")).toInt();
    const int second = b->Open(call).Fields(QStringLiteral("n")).toInt();
    a->CommitTrans();
    b->CommitTrans();
    QVERIFY(first != second);
    QCOMPARE(one(QStringLiteral("SELECT count(DISTINCT recordnum) FROM schedule.tborschedule_request "
                                "WHERE idnum = 'S-1'")),
             QStringLiteral("2"));
}

QTEST_MAIN(tst_ORSchedule)
#include "tst_orschedule.moc"
