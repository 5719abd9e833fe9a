// The newborn admission request list against the real server: its five
// filters with bound keys, the colours by exact status, the header sort with
// its pictures, and the revoke guarded in the database with its log row.

#include "NewBornTestTools.h"
#include "adt/Registrations.h"
#include "adt/frmNewBornRequests.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "SweepAudit.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using adt::frmNewBornRequests;
using testing::MessageRecorder;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

// The fixture dates in init() are laid around this moment: NB000001 falls on the same day at
// 08:00, NB000004 at 23:59 the day before. Moving it changes what the Today, Yesterday and by-date
// filters find, and the date opensWhole() expects in dtDate.
const QDateTime kServer(QDate(2024, 10, 2), QTime(15, 0));
const QString kNoRecord = QStringLiteral("No record found based on key entered.");
const QString kEnterKey = QStringLiteral("Please enter search key to filter results.");
const QString kRevoked = QStringLiteral("Can't proceed with this transaction.\r\n\r\nAdmission request is already revoked.");
// The blank before the first line break belongs to the text, and kRevoked has none there. Messages
// are compared whole, so trimming it fails the tests.
const QString kAdmitted = QStringLiteral("Can't proceed with this transaction. \r\n\r\n"
                                         "Patient is already admitted. Please coordinate with Admitting department.");
const QString kDone = QStringLiteral("You successfully revoked new born admission request.");

// Runs body inside the open request window, closes the window and tells whether it opened at all.
// A failing check in body returns from body alone: the window is still closed, the result is still
// true, and the calling test goes on to its own later checks.
bool inList(const std::function<void(frmNewBornRequests *)> &body)
{
    bool opened = false;
    whenModal<frmNewBornRequests>([&](frmNewBornRequests *w) {
        opened = true;
        // Becomes null if body destroys the window, so the close below never touches a dead
        // object.
        QPointer<frmNewBornRequests> guard(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        body(w);
        if (guard && guard->isVisible())
            testing::click(guard->cmdClose);
    });
    // The handler has to be registered before this call, because it runs while the modal window is
    // up; opened is read only after the call returns.
    core::OpenWindow(QStringLiteral("frmNewBornRequests"));
    // Carries out pending deleteLater() calls now, so that a window waiting for deletion does not
    // live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

// The listed requests' keys, in the list's order.
QStringList listed(const frmNewBornRequests *w)
{
    // ListView counts rows and columns from 1. Calls into Qt's own tree and header count from 0,
    // hence the "- 1" wherever a column constant is handed to them.
    QStringList ids;
    for (int i = 1; i <= w->lvwAdmRequests->ListItemCount(); ++i)
        ids << w->lvwAdmRequests->Cell(i, frmNewBornRequests::IDNum);
    return ids;
}

// Takes its own copy, so the caller's list keeps its order. Used where a test checks which
// requests are listed and not in what order.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

void search(frmNewBornRequests *w, const QString &key, bool mother)
{
    // The filter is chosen first, then the box is emptied and filled by key events, so the
    // window's own key handling takes part. An empty key leaves the box empty and still clicks the
    // search button, which is how keyMessages() gets the prompt for a key.
    testing::click(mother ? w->Option2 : w->Option1);
    w->txtSearch->selectAll();
    QTest::keyClick(w->txtSearch, Qt::Key_Delete);
    if (!key.isEmpty())
        testing::type(w->txtSearch, key);
    testing::click(w->cmdSearch);
}

// Every request: each mother's name holds ", ".
void listAll(frmNewBornRequests *w)
{
    search(w, QStringLiteral(", "), true);
}

int rowOf(const frmNewBornRequests *w, const QString &id)
{
    // Gives 0 for a request that is not listed, which cannot be mistaken for a row since rows
    // start at 1.
    for (int i = 1; i <= w->lvwAdmRequests->ListItemCount(); ++i)
        if (w->lvwAdmRequests->Cell(i, frmNewBornRequests::IDNum) == id)
            return i;
    return 0;
}

void selectRow(frmNewBornRequests *w, const QString &id)
{
    // The row is looked up afresh by key, because a reload or a sort may have moved it.
    // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and not
    // to the list itself. A missing row is reported as a failure here, but only this helper
    // returns early.
    QTreeWidgetItem *item = w->lvwAdmRequests->ListItem(rowOf(w, id));
    QVERIFY(item);
    testing::click(w->lvwAdmRequests->viewport(), w->lvwAdmRequests->visualItemRect(item).center());
}

void clickHeader(frmNewBornRequests *w, int column)
{
    QHeaderView *h = w->lvwAdmRequests->header();
    // Aims at the middle of the section: one that starts at 200 and is 80 wide is clicked at x =
    // 240. The viewport position already allows for horizontal scrolling.
    const int x = h->sectionViewportPosition(column - 1) + h->sectionSize(column - 1) / 2;
    testing::click(h->viewport(), QPoint(x, h->height() / 2));
}

QString status(const QString &id)
{
    // Read from the table and not from the list, so it shows what was really stored. A null comes
    // back as '<null>' and so differs from an empty status.
    return one(QStringLiteral("SELECT coalesce(status, '<null>') FROM station.tbnewbornregistration "
                              "WHERE idnum = ?::code"),
               {id});
}

QStringList revokeLogs()
{
    // Only log rows whose remark starts with the prefix of type 'H' count; other log entries do
    // not disturb the comparison. Trailing blanks of the codes are cut, giving for example
    // "NB000001|REVOKED NEW BORN ADMISSION REQUEST: WRONG MOTHER|N01|DRAV". An empty list means no
    // revoke was logged.
    QStringList rows;
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT concat_ws('|', rtrim(l.idnum::text), l.remarks, rtrim(l.userid::text), rtrim(l.stationid::text)) "
        "FROM station.tbstationlogs l JOIN station.tbnurseuserlogtypes t ON t.typecode = 'H' "
        "AND starts_with(l.remarks, t.remarkprefix::text) WHERE l.stationid IN ('DRA', 'DRAV') ORDER BY l.logid"));
    for (; !rs.EOF_(); rs.MoveNext())
        rows << rs.Fields(0).text();
    return rows;
}

// Answers the revoke's validation with the reason and the question with
// answer; records the question.
void answerRevoke(MessageRecorder &messages, const QString &reason, int answer)
{
    // Both answers must be in place before cmdRevoke is clicked, since the click runs through
    // validation and question in one go. Messages with a title other than "Revoke?" get the
    // default answer for their style. The lambda copies answer because it is used after this
    // function has returned.
    testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), reason);
    messages.answerWith([answer](const core::MessageRecord &r) {
        return r.title == QLatin1String("Revoke?") ? answer : core::DefaultAnswer(r.style);
    });
}

} // namespace

// Qt Test runs init() before and cleanup() after each test or data row, so every case starts from
// the same six requests. The class is declared in a .cpp file, which is why its moc output is
// included at the end.
class tst_newbornrequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensWhole();
    void keyMessages();
    void filters_data();
    void filters();
    void rowsAndColours();
    void keyBox();
    void headerSort();
    void revoke_data();
    void revoke();
    void revokeRefused_data();
    void revokeRefused();
    void admittedMeanwhile();
    void failingUpdateChangesNothing();
    void cancelledOrNo();
    void noSelectedRow();
};

void tst_newbornrequests::initTestCase()
{
    // The session is set up only when PatientSearch is not there yet, so an existing one is
    // reused.
    if (!components::PatientSearch)
        QVERIFY(setUpChartSession());
    adt::RegisterAdtWindows();
}

void tst_newbornrequests::init()
{
    setSite(QStringLiteral("NUR"));
    // Both tables are emptied first: the tests compare the whole log and the whole list, and rows
    // left by an earlier case would show up in them.
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnewbornregistration"));
    // Each row carries an edge case. NB000003 lies exactly on midnight, has a lower-case status
    // and an apostrophe in the mother's name; NB000004 and NB000005 differ in "50%" against "500";
    // NB000002 is dated after the pinned day; NB000006 has nulls for weight, date and status.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnewbornregistration (idnum, lastname, firstname, middlename, nameofmother, "
        "nameoffather, gender, weight, weightunit, admissiondatetime, status) VALUES "
        "('NB000001', 'SANTOS', 'BABY BOY', '', 'SANTOS, MARIA LUZ', 'SANTOS, JOSE', 'M', 3.2, 'kg', "
        " '2024-10-02 08:00', 'P'), "
        "('NB000002', 'REYES', 'BABY GIRL', 'ONEIL', 'REYES, ANA', NULL, 'F', 2900, 'g', '2024-10-03 10:00', 'R'), "
        "('NB000003', 'LIM', 'BABY BOY', '', 'LIM, O''NEIL', '', 'M', 7, 'lb', '2024-10-02 00:00:00', 'r'), "
        "('NB000004', 'TAN', 'TWIN 50%', '', 'TAN, CORA', '', 'F', 6, 'lb', '2024-10-01 23:59', 'Y'), "
        "('NB000005', 'TAN', 'TWIN 500', '', 'TAN, CORA', '', 'M', 6, 'lb', '2024-09-30 06:00', 'P'), "
        "('NB000006', 'GO', 'BABY GIRL', NULL, 'GO, LIA', NULL, 'F', NULL, NULL, NULL, NULL)"));
    // Has to come before the window opens, as dtDate is expected to start on this date.
    testing::TestDatabase::pinServerTime(kServer);
}

void tst_newbornrequests::cleanup()
{
    // Runs after a failed test too, so the pinned time does not carry over.
    testing::TestDatabase::pinServerTime(QDateTime());
}

void tst_newbornrequests::opensWhole()
{
    MessageRecorder messages;
    QVERIFY(inList([](frmNewBornRequests *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("New Born Admission Requests"));
        QVERIFY(w->Option1->isChecked());
        QCOMPARE(w->dtDate->date(), kServer.date());
        // Nothing is loaded on opening; rows appear only after a search.
        QCOMPARE(w->lvwAdmRequests->ListItemCount(), 0);
        // The key column is hidden but filled, and the helpers identify requests by it.
        QVERIFY(w->lvwAdmRequests->isColumnHidden(frmNewBornRequests::IDNum - 1));
        // The list is filled first so that the audit sees the window with rows in it.
        listAll(w);
        QStringList findings;
        for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmNewBornRequests")))
            findings << f.line();
        QCOMPARE(findings, QStringList());
        // No key leaves the window.
        QTest::keyClick(w->txtSearch, Qt::Key_Escape);
        QVERIFY(w->isVisible());
    }));
    QCOMPARE(messages.texts(), QStringList());
}

void tst_newbornrequests::keyMessages()
{
    MessageRecorder messages;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        search(w, QString(), false);
        QCOMPARE(messages.texts(), QStringList{kEnterKey});
        search(w, QStringLiteral("ZZZ"), true);
        // As wildcards these would match every mother, the filter left set by the search before.
        // Taken literally they match none, so the expected "no record" message proves the
        // escaping. The size check shows that the box does not cut a long paste.
        QApplication::clipboard()->setText(QString(2000, QLatin1Char('%')));
        w->txtSearch->selectAll();
        QTest::keyClick(w->txtSearch, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtSearch->text().size(), 2000);
        // Return in the box searches just as the button does.
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
    }));
    // In order: the empty key, "ZZZ", and the pasted percent signs.
    QCOMPARE(messages.texts(), (QStringList{kEnterKey, kNoRecord, kNoRecord}));
    for (const core::MessageRecord &r : messages.messages()) {
        QCOMPARE(r.title, QStringLiteral("Notification."));
        QCOMPARE(r.icon, int(core::vbInformation));
    }
}

void tst_newbornrequests::filters_data()
{
    // The filter column names the button or option to use; "date" alone keeps the date the window
    // opened with, and "date 2024-09-30" sets one first. The expected keys must be in ascending
    // order because filters() sorts what it reads, and an empty list also means the "no record"
    // message is expected.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("ids");
    // With % as a wildcard, "TWIN 500" of NB000005 would be found as well.
    QTest::newRow("name 50%: the key taken literally") << "name" << "50%" << QStringList{"NB000004"};
    QTest::newRow("name, any letter case") << "name" << "baby"
                                           << QStringList{"NB000001", "NB000002", "NB000003", "NB000006"};
    QTest::newRow("middle name") << "name" << "ONEIL" << QStringList{"NB000002"};
    // As a wildcard, _ would match the blank in "TWIN 50%" and "TWIN 500" and find two rows.
    QTest::newRow("name _ is no wildcard") << "name" << "TWIN_5" << QStringList{};
    QTest::newRow("mother") << "mother" << "tan" << QStringList{"NB000004", "NB000005"};
    // Matches the end of "SANTOS, " and "REYES, ", but not "TAN, ", "LIM, " or "GO, ".
    QTest::newRow("mother, the blanks as typed") << "mother" << "S, " << QStringList{"NB000001", "NB000002"};
    // NB000001's mother ends in "LUZ" with nothing after it; a trimmed key would find her.
    QTest::newRow("mother, a trailing blank kept") << "mother" << "LUZ " << QStringList{};
    // The range is open at the top and strict at the bottom: NB000002 of the next day is in,
    // NB000003 at exactly midnight is out.
    QTest::newRow("Today: later than 00:00:00") << "today" << "" << QStringList{"NB000001", "NB000002"};
    QTest::newRow("Yesterday") << "yesterday" << "" << QStringList{"NB000004"};
    // Unlike Today, this covers the one calendar day including midnight, so NB000003 is in and
    // NB000002 is out.
    QTest::newRow("by today's date") << "date" << "" << QStringList{"NB000001", "NB000003"};
    QTest::newRow("by 09/30") << "date 2024-09-30" << "" << QStringList{"NB000005"};
}

void tst_newbornrequests::filters()
{
    QFETCH(QString, filter);
    QFETCH(QString, key);
    QFETCH(QStringList, ids);
    MessageRecorder messages;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        if (filter == QLatin1String("name") || filter == QLatin1String("mother")) {
            search(w, key, filter == QLatin1String("mother"));
        } else if (filter == QLatin1String("today")) {
            testing::click(w->Command1);
        } else if (filter == QLatin1String("yesterday")) {
            testing::click(w->Command2);
        } else {
            // "date" has four characters, so anything longer carries an ISO date after the blank,
            // from index 5 on.
            if (filter.size() > 4)
                w->dtDate->setDate(QDate::fromString(filter.mid(5), Qt::ISODate));
            testing::click(w->cmdSearchBydate);
        }
        QCOMPARE(sorted(listed(w)), ids);
    }));
    QCOMPARE(messages.texts(), ids.isEmpty() ? QStringList{kNoRecord} : QStringList());
}

void tst_newbornrequests::rowsAndColours()
{
    QVERIFY(inList([](frmNewBornRequests *w) {
        listAll(w);
        QCOMPARE(w->lvwAdmRequests->ListItemCount(), 6);
        // The texts pin the formatting: a missing middle name leaves a blank after the first name,
        // midnight shows the date without a time, and a missing weight and unit leave just the
        // blank between them. Only an exact "R" is red and an exact "Y" blue; "r", "P" and null
        // stay black.
        const struct {
            const char *id;
            const char *texts;
            QColor colour;
        } rows[] = {
            {"NB000001", "SANTOS, BABY BOY |10/02/2024 08:00:00 AM|SANTOS, MARIA LUZ|SANTOS, JOSE|M|3.2 kg|P",
             Qt::black},
            {"NB000002", "REYES, BABY GIRL ONEIL|10/03/2024 10:00:00 AM|REYES, ANA||F|2900 g|R", QColor(0xFF, 0, 0)},
            {"NB000003", "LIM, BABY BOY |10/02/2024|LIM, O'NEIL||M|7 lb|r", Qt::black},
            {"NB000004", "TAN, TWIN 50% |10/01/2024 11:59:00 PM|TAN, CORA||F|6 lb|Y", QColor(0, 0, 0xC0)},
            {"NB000006", "GO, BABY GIRL ||GO, LIA||F| |", Qt::black},
        };
        for (const auto &r : rows) {
            const int i = rowOf(w, QString::fromLatin1(r.id));
            QVERIFY2(i > 0, r.id);
            QStringList cells;
            for (int c = 1; c <= frmNewBornRequests::Status; ++c)
                cells << w->lvwAdmRequests->Cell(i, c);
            QCOMPARE(cells.join(QLatin1Char('|')), QString::fromUtf8(r.texts));
            // The colour is set cell by cell, so every visible column is checked. This loop counts
            // from 0 because foreground() is Qt's own call.
            for (int c = 0; c < frmNewBornRequests::Status; ++c)
                QCOMPARE(w->lvwAdmRequests->ListItem(i)->foreground(c).color(), r.colour);
        }
    }));
}

void tst_newbornrequests::keyBox()
{
    MessageRecorder messages;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        // The apostrophe is dropped as it is typed, so the search runs for "ONEIL" and finds
        // NB000002 by its middle name.
        testing::type(w->txtSearch, QStringLiteral("O'NEIL"));
        QCOMPARE(w->txtSearch->text(), QStringLiteral("ONEIL"));
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QCOMPARE(listed(w), QStringList{QStringLiteral("NB000002")});
        // Pasted, the apostrophe is searched as a value.
        QApplication::clipboard()->setText(QStringLiteral("O'NEIL"));
        // Switched to the mother filter, since the apostrophe is in the mother's name of NB000003.
        testing::click(w->Option2);
        w->txtSearch->selectAll();
        QTest::keyClick(w->txtSearch, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QCOMPARE(listed(w), QStringList{QStringLiteral("NB000003")});
    }));
    QCOMPARE(messages.texts(), QStringList());
}

void tst_newbornrequests::headerSort()
{
    using F = frmNewBornRequests;
    QVERIFY(inList([](frmNewBornRequests *w) {
        listAll(w);
        auto column = [w](int c) {
            QStringList texts;
            for (int i = 1; i <= w->lvwAdmRequests->ListItemCount(); ++i)
                texts << w->lvwAdmRequests->Cell(i, c);
            return texts;
        };
        // Only the texts are compared, so the two equal "TAN, CORA" rows may stand in either
        // order.
        const QStringList mothers = {"GO, LIA", "LIM, O'NEIL", "REYES, ANA", "SANTOS, MARIA LUZ", "TAN, CORA",
                                     "TAN, CORA"};
        QStringList reversed(mothers.rbegin(), mothers.rend());
        // The first click on a column sorts ascending and shows "down", the next descending with
        // "up", and the third starts over.
        clickHeader(w, F::Mother);
        QCOMPARE(w->SortPicture(F::Mother), QStringLiteral("down"));
        QCOMPARE(column(F::Mother), mothers);
        clickHeader(w, F::Mother);
        QCOMPARE(w->SortPicture(F::Mother), QStringLiteral("up"));
        QCOMPARE(column(F::Mother), reversed);
        clickHeader(w, F::Mother);
        QCOMPARE(w->SortPicture(F::Mother), QStringLiteral("down"));
        QCOMPARE(column(F::Mother), mothers);
        clickHeader(w, F::Sex);
        // Only the column sorted last carries a picture.
        QCOMPARE(w->SortPicture(F::Mother), QString());
        QCOMPARE(w->SortPicture(F::Sex), QStringLiteral("down"));
        // By date, not by text: 09/30 before 10/01 before 10/02.
        clickHeader(w, F::BirthDate);
        // The request without a date comes first, and NB000003 at midnight comes before NB000001
        // at 08:00 of the same day.
        const QStringList byDate = {"NB000006", "NB000005", "NB000004", "NB000003", "NB000001", "NB000002"};
        QCOMPARE(listed(w), byDate);
        QCOMPARE(w->SortPicture(F::Sex), QString());
        // The sort stays when the list is loaded again.
        testing::click(w->cmdSearch);
        QCOMPARE(listed(w), byDate);
        QCOMPARE(w->SortPicture(F::BirthDate), QStringLiteral("down"));
    }));
}

void tst_newbornrequests::revoke_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    // The question shows the name without the blank that the list leaves after it when there is no
    // middle name.
    QTest::newRow("pending P") << "NB000001" << "SANTOS, BABY BOY";
    QTest::newRow("lower-case r is pending") << "NB000003" << "LIM, BABY BOY";
}

void tst_newbornrequests::revoke()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    MessageRecorder messages;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        testing::click(w->Command1);  // today's, then the key of the box reloads
        search(w, QStringLiteral("BABY"), false);
        selectRow(w, id);
        answerRevoke(messages, QStringLiteral("WRONG MOTHER"), core::vbYes);
        testing::click(w->cmdRevoke);
        // Four rows show that the reload used the name key; the Today filter clicked first would
        // have listed only NB000001 and NB000002.
        QCOMPARE(sorted(listed(w)), (QStringList{"NB000001", "NB000002", "NB000003", "NB000006"}));
        const int i = rowOf(w, id);
        QCOMPARE(w->lvwAdmRequests->Cell(i, frmNewBornRequests::Status), QStringLiteral("R"));
        QCOMPARE(w->lvwAdmRequests->ListItem(i)->foreground(0).color(), QColor(0xFF, 0, 0));
        // A second revoke is refused.
        selectRow(w, id);
        // No new validation answer is prepared, because the refusal comes before anyone is asked
        // to validate.
        testing::click(w->cmdRevoke);
    }));
    // One question for two clicks: the second goes straight to the refusal.
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("Are you sure you want to revoke admission request for ") + name +
                              QStringLiteral("?"),
                          kDone, kRevoked}));
    QCOMPARE(messages.messages().at(0).title, QStringLiteral("Revoke?"));
    QCOMPARE(messages.messages().at(1).title, QStringLiteral("Notification."));
    QCOMPARE(status(id), QStringLiteral("R"));
    // Exactly one row, so the refused second revoke logged nothing.
    QCOMPARE(revokeLogs(), QStringList{id + QStringLiteral("|REVOKED NEW BORN ADMISSION REQUEST: WRONG MOTHER|N01|DRAV")});
}

void tst_newbornrequests::revokeRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("R") << "NB000002" << kRevoked;
    QTest::newRow("Y") << "NB000004" << kAdmitted;
}

void tst_newbornrequests::revokeRefused()
{
    QFETCH(QString, id);
    QFETCH(QString, message);
    MessageRecorder messages;
    bool validationAsked = false;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        listAll(w);
        selectRow(w, id);
        // Watches for a validation dialog that must not appear. Should one open after all, it is
        // rejected, so the click cannot hang, and the flag makes the test fail.
        whenModal<frmTransaction_UserValidation>(
            [&](frmTransaction_UserValidation *d) {
                validationAsked = true;
                d->reject();
            },
            300);
        testing::click(w->cmdRevoke);
        // Waits longer than the 300 given to the watcher, so a late dialog is still noticed within
        // this test.
        QTest::qWait(350);
    }));
    QVERIFY(!validationAsked);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().icon, int(core::vbCritical));
    QCOMPARE(messages.last().title, QStringLiteral("Notification."));
    QCOMPARE(revokeLogs(), QStringList());
}

void tst_newbornrequests::admittedMeanwhile()
{
    MessageRecorder messages;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        listAll(w);
        selectRow(w, QStringLiteral("NB000001"));
        // The admitting department admits the baby after the list was read.
        admin().Execute(QStringLiteral("UPDATE station.tbnewbornregistration SET status = 'Y' "
                                       "WHERE idnum = 'NB000001'"));
        answerRevoke(messages, QStringLiteral("WRONG MOTHER"), core::vbYes);
        testing::click(w->cmdRevoke);
        // Reloaded: the row now shows admitted.
        QCOMPARE(w->lvwAdmRequests->Cell(rowOf(w, QStringLiteral("NB000001")), frmNewBornRequests::Status),
                 QStringLiteral("Y"));
    }));
    // The first message is the question, which was answered Yes; only what follows it matters
    // here.
    QCOMPARE(messages.texts().mid(1), QStringList{kAdmitted});
    QCOMPARE(status(QStringLiteral("NB000001")), QStringLiteral("Y"));
    QCOMPARE(revokeLogs(), QStringList());
}

void tst_newbornrequests::failingUpdateChangesNothing()
{
    // The trigger raises an error on every row update, so the revoke fails in the database after
    // validation and question went through. CREATE OR REPLACE lets the test run again although the
    // function is never dropped.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION station.test_refuse_revoke() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'revoke refused for the test'; END $$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER test_refuse_revoke BEFORE UPDATE ON station.tbnewbornregistration "
                                   "FOR EACH ROW EXECUTE FUNCTION station.test_refuse_revoke()"));
    MessageRecorder messages;
    QStringList before;
    QStringList after;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        listAll(w);
        before = listed(w);
        selectRow(w, QStringLiteral("NB000005"));
        answerRevoke(messages, QStringLiteral("DOUBLE ENTRY"), core::vbYes);
        testing::click(w->cmdRevoke);
        after = listed(w);
    }));
    // Dropped before the comparisons below, since a failing one leaves the test at once and the
    // trigger would then break updates in later tests.
    admin().Execute(QStringLiteral("DROP TRIGGER test_refuse_revoke ON station.tbnewbornregistration"));
    // The question and the error; the success message must not appear.
    QCOMPARE(messages.count(), 2);
    QVERIFY2(messages.last().text.contains(QLatin1String("revoke refused for the test")),
             qPrintable(messages.last().text));
    QCOMPARE(after, before);
    QCOMPARE(status(QStringLiteral("NB000005")), QStringLiteral("P"));
    // A failed update must not leave a log row claiming a revoke.
    QCOMPARE(revokeLogs(), QStringList());
}

void tst_newbornrequests::cancelledOrNo()
{
    MessageRecorder messages;
    QVERIFY(inList([&](frmNewBornRequests *w) {
        listAll(w);
        selectRow(w, QStringLiteral("NB000001"));
        // Validation comes before the question, so cancelling it ends the revoke without any
        // message.
        testing::cancelValidation();
        testing::click(w->cmdRevoke);
        QCOMPARE(messages.texts(), QStringList());
        // The same row is still selected, so the second attempt gets as far as the question and
        // stops at No.
        answerRevoke(messages, QStringLiteral("WRONG MOTHER"), core::vbNo);
        testing::click(w->cmdRevoke);
    }));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Revoke?"));
    QCOMPARE(status(QStringLiteral("NB000001")), QStringLiteral("P"));
    QCOMPARE(revokeLogs(), QStringList());
}

void tst_newbornrequests::noSelectedRow()
{
    MessageRecorder messages;
    // Without a selected row the button does nothing: no validation is prepared here, and no
    // message is expected.
    QVERIFY(inList([](frmNewBornRequests *w) { testing::click(w->cmdRevoke); }));
    QCOMPARE(messages.texts(), QStringList());
}

int RunNewBornRequestsTests(int argc, char **argv)
{
    tst_newbornrequests tests;
    // Returns Qt Test's result, which is 0 when every test passed.
    return QTest::qExec(&tests, argc, argv);
}

#include "newbornrequests_tests.moc"
