// The user logs window and its template over the station log.

#include "core/Globals.h"
#include "core/modSettings.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "corewindows/frmUser.h"
#include "corewindows/frmUserLogs.h"
#include "ui/FlexGrid.h"
#include "reports/modReports.h"
#include "reports/ReportOutput.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "reports/ReportTestTools.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Filled by watchViewer while the viewer is open and read by the test afterwards. If no viewer
// came up, opened stays false and the other fields stay empty.
struct Shown {
    bool opened = false;
    QString caption;
    QString text;  // the report written to PDF and read back
    QVariantList values;
};

// Answers the modal viewer that a "View" opens: writes what it shows to a PDF
// file and reads the text back.
void watchViewer(Shown &shown, const QString &pdf)
{
    // Must be registered before the click that opens the viewer. The callback runs after this
    // function has returned, so it holds its own copy of the path, while the caller's Shown is
    // taken by reference and has to outlive the viewer.
    testing::whenModal<frmReportMedicationsheet>([&shown, pdf](frmReportMedicationsheet *v) {
        shown.opened = true;
        shown.caption = v->windowTitle();
        auto report = v->CRViewer1->reportSource();
        // The data rows of the transaction test reuse one file name. Removing the old file keeps a
        // failed export from being read back as the text of the row before.
        QFile::remove(pdf);
        reports::ExportPdf(report->document(), pdf);
        shown.text = reporttest::pdfText(pdf);
        // A parameter without a value becomes an invalid QVariant instead of being skipped, so the
        // positions the tests check do not shift.
        for (const auto &value : report->parameterValues().values)
            shown.values << (value ? *value : QVariant());
        // Ends the modal viewer once everything has been copied out of it.
        v->reject();
    });
}

// Station-log rows worded as the windows and procedures that log them word
// them, each with a word found in no other row.
struct LogRow {
    // Compared with the one-letter code of the chosen transaction. A row with "" is expected in no
    // transaction report, but may still belong in an employee report.
    const char *type;   // transaction type it belongs to ("" none)
    // tokensIn searches the whole report, so a token must not occur in its headings, hospital name
    // or period line either. The search is case-sensitive, which is why "DUPLICATE" and the like
    // are safe from mixed-case headings.
    const char *token;
    // The time is kept as text: the INSERT casts it to a timestamp, and the employee test compares
    // it as a string.
    const char *idnum, *when, *remarks, *user, *station;
};
// The period under test is 10 to 11 December 2026. Row F at 23:59 on the 11th is inside it,
// AFTERWARDS one minute later is not, and BEFOREHAND falls one minute before it starts. Both
// outside rows are worded like type F, and LIQUID like type B, so only the date or the station can
// keep them out. Row H is logged under DRAV instead of DRA and still counts as this station.
const LogRow kRows[] = {
    {"A", "000123", "A-1", "2026-12-10 08:00", "REVOKED REQUEST: 000123: DOUBLE ENTRY", "N01", "DRA"},
    {"B", "NEWDIET:NPO", "A-1", "2026-12-10 09:00", "OLDDIET:REGULAR OLDREMARKS: NEWDIET:NPO NEWREMARKS:", "N01", "DRA"},
    {"C", "NEWW:3.4", "A-1", "2026-12-10 10:00", "OLDH:50 OLDW:3.2 NEWH:51 NEWW:3.4", "N01", "DRA"},
    {"D", "ALLERGIES", "A-1", "2026-12-10 11:00", "UPDATE PATIENT PROFILE: ALLERGIES", "N01", "DRA"},
    {"E", "MIND", "A-2", "2026-12-10 12:00", "REVOKED DISCHARGE ORDER: CHANGED MIND", "C01", "DRA"},
    {"F", "000124", "A-2", "2026-12-11 23:59", "SEND REQUEST: 000124: CHEST X-RAY", "C01", "DRA"},
    {"G", "PAZ", "A-1", "2026-12-11 08:00", "NEW BORN ENTRY: BABY BOY DELA PAZ", "N01", "DRA"},
    {"H", "DUPLICATE", "A-3", "2026-12-11 09:00", "REVOKED NEW BORN ADMISSION REQUEST: DUPLICATE", "N01", "DRAV"},
    // The combo box's entry text is no remark any window writes.
    {"", "SOFTDIET", "A-1", "2026-12-11 10:00", "Change Diet: SOFTDIET", "N01", "DRA"},
    {"", "PARA250", "A-1", "2026-12-11 10:30", "REVOKED POST RETURN REQUEST:R1:PARA250:CM1:", "N01", "DRA"},
    {"", "VITAL", "A-1", "2026-12-11 10:45", "UPDATE VITAL SIGNS: 7;12/11/2026", "N01", "DRA"},
    // Another station writes the same table.
    {"", "LIQUID", "E-1", "2026-12-11 11:00", "OLDDIET:ER OLDREMARKS: NEWDIET:LIQUID NEWREMARKS:", "N01", "ER"},
    // Outside the period.
    {"", "AFTERWARDS", "A-1", "2026-12-12 00:00", "SEND REQUEST: 000125: AFTERWARDS", "N01", "DRA"},
    {"", "BEFOREHAND", "A-1", "2026-12-09 23:59", "SEND REQUEST: 000126: BEFOREHAND", "N01", "DRA"},
};

// The tokens of the rows a report shows, in fixture order.
QStringList tokensIn(const QString &text)
{
    // The result follows the order of kRows, not the order on the page, so comparing it shows
    // which rows were printed but not how they were sorted.
    QStringList out;
    for (const LogRow &r : kRows)
        if (text.contains(QLatin1String(r.token)))
            out << QLatin1String(r.token);
    return out;
}

// A nurse clicks an option button on its circle, not on the blank beyond its caption.
void chooseOption(QRadioButton *option)
{
    // The click lands just right of the middle of the circle, at half the button's height: an
    // indicator 16 pixels wide gives x = 9.
    const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
    testing::click(option, QPoint(indicator / 2 + 1, option->height() / 2));
}

} // namespace

class tst_UserLogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // The windows take their starting dates from the server, so its clock is pinned before the
        // first one is built. Tests that set only a start date rely on the end date being 11
        // December 2026.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 11), QTime(14, 30)));
        // The name is looked for in the printed text, while the address is checked as report
        // parameter 1.
        modSettings::HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
        modSettings::HospitalAddress = QStringLiteral("1 Rizal Avenue");
        // Inserted once for all tests. None of them changes the log, so they can run in any order.
        for (const LogRow &r : kRows)
            TestDatabase::admin().Execute(
                QStringLiteral("INSERT INTO station.tbstationlogs (idnum, transdate, remarks, userid, hostname, stationid) "
                               "VALUES (?, ?::timestamp, ?, ?, 'WS-01', ?)"),
                {QLatin1String(r.idnum), QLatin1String(r.when), QLatin1String(r.remarks), QLatin1String(r.user),
                 QLatin1String(r.station)});
        // Checked here because a failure in initTestCase skips the tests, which need this
        // directory for their PDF files.
        QVERIFY(m_tmp.isValid());
        // Handed to the report as parameter 0.
        core::CurrentHospitalNumber = QStringLiteral("H001");
    }

    void opensOnTheServerDateInTransactionMode()
    {
        frmUserLogs w;
        w.show();
        for (QDateEdit *d : {w.dtpStartDate, w.dtpEndDate, w.dtpStartUser, w.dtpEndUser})
            QCOMPARE(d->date(), QDate(2026, 12, 11));
        QVERIFY(w.Option1[0]->isChecked());
        QVERIFY(w.fTransactions->isVisible());
        // In transaction mode the employee frame is disabled, hidden and parked outside the
        // window: 4710 twips at 15 to the pixel is x = 314, at or past the right edge. Choosing
        // the second option moves it to where the transaction frame stands.
        QVERIFY(!w.fUser->isEnabled());
        QVERIFY(!w.fUser->isVisible());
        QCOMPARE(w.fUser->x(), 4710 / 15);
        QVERIFY(w.fUser->x() >= w.width());
        // Eight entries, one for each of the codes A to H, and none chosen at the start, which is
        // what makes the "Please select transaction type." message possible.
        QCOMPARE(w.cboTransactions->count(), 8);
        QCOMPARE(w.cboTransactions->currentText(), QString());
        chooseOption(w.Option1[1]);
        QVERIFY(!w.fTransactions->isVisible());
        QVERIFY(w.fUser->isEnabled());
        QVERIFY(w.fUser->isVisible());
        QCOMPARE(w.fUser->x(), w.fTransactions->x());
    }

    void missingChoicesAreAskedFor()
    {
        frmUserLogs w;
        w.show();
        // The recorder's count runs on through the whole test: 1 after the first message, 2 after
        // the second, and still 2 at the end, where nothing may be said.
        MessageRecorder messages;
        Shown shown;
        testing::click(w.lblSearch);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Please select transaction type."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));

        // An employee picker closed without a pick empties the choice.
        chooseOption(w.Option1[1]);
        // Both fields are filled first, so finding them empty after the picker closes shows that
        // they were cleared.
        w.txtEmployee->setText(QStringLiteral("SOMEONE"));
        w.txtCode->setText(QStringLiteral("X1"));
        testing::whenModal<frmUser>([](frmUser *p) { testing::click(p->cmdClose); });
        testing::click(w.cmdSearch);
        QCOMPARE(w.txtEmployee->text(), QString());
        QCOMPARE(w.txtCode->text(), QString());
        testing::click(w.lblViewUser);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.last().text, QStringLiteral("Please select employee."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));

        // Text that is no entry prints nothing and says nothing.
        chooseOption(w.Option1[0]);
        // One letter more than the entry "Send Request". The box is not empty, so the request to
        // select a type does not appear, but the text matches no transaction.
        w.cboTransactions->setEditText(QStringLiteral("Send Requests"));
        testing::click(w.lblSearch);
        // Gives a viewer or message that was only posted the chance to appear before the test
        // concludes that there is none.
        QCoreApplication::processEvents();
        QCOMPARE(messages.count(), 2);
        QVERIFY(!modGlobals::CurrentReport);
    }

    void closeEndsTheWindow()
    {
        // Created on the heap because closing the window also deletes it. QPointer turns null when
        // that happens, so it can be tested without touching the dead object.
        QPointer<frmUserLogs> w = new frmUserLogs;
        w->show();
        testing::click(w->lblClose);
        // The deletion is deferred until an event loop handles it. Sending the posted
        // DeferredDelete events carries it out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    void transactionCodes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        // Case is ignored but the rest must match exactly: "send request" gives F, while "Send
        // Request " with its trailing blank gives an empty code.
        QTest::newRow("cancel") << "Cancel Request" << "A";
        QTest::newRow("height") << "CHANGE HEIGHT AND WEIGHT" << "C";
        QTest::newRow("lower case") << "send request" << "F";
        QTest::newRow("newborn request") << "Revoke New Born Admission Request" << "H";
        QTest::newRow("trailing blank") << "Send Request " << "";
    }
    void transactionCodes()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QCOMPARE(frmUserLogs::TransactionCode(entry), code);
    }

    // Each type lists the rows the system writes for that transaction, of this
    // station only, over the period.
    void byTransactionPrintsThatTypeOverThePeriod_data()
    {
        // The entry is typed in varying case, and the heading must come out in the list's own
        // spelling: "SEND REQUEST" prints as "Send Request". Times print on a 12-hour clock, so
        // 12:00 becomes 12:00 PM and 23:59 becomes 11:59 PM.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("printedTime");
        QTest::newRow("A") << "Cancel Request" << "A" << "Cancel Request" << "12/10/2026 08:00 AM";
        QTest::newRow("B") << "change diet" << "B" << "Change Diet" << "12/10/2026 09:00 AM";
        QTest::newRow("C") << "Change Height and Weight" << "C" << "Change Height and Weight" << "12/10/2026 10:00 AM";
        QTest::newRow("D") << "Edit Patient Profile" << "D" << "Edit Patient Profile" << "12/10/2026 11:00 AM";
        QTest::newRow("E") << "Revoke Discharge Order" << "E" << "Revoke Discharge Order" << "12/10/2026 12:00 PM";
        QTest::newRow("F") << "SEND REQUEST" << "F" << "Send Request" << "12/11/2026 11:59 PM";
        QTest::newRow("G") << "New Born Entry" << "G" << "New Born Entry" << "12/11/2026 08:00 AM";
        QTest::newRow("H") << "Revoke New Born Admission Request" << "H" << "Revoke New Born Admission Request" << "12/11/2026 09:00 AM";
    }
    void byTransactionPrintsThatTypeOverThePeriod()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QFETCH(QString, heading);
        QFETCH(QString, printedTime);
        frmUserLogs w;
        w.show();
        w.cboTransactions->setEditText(entry);
        // Only the start is moved. The end stays on the pinned server date, which gives the
        // two-day period printed in the heading.
        w.dtpStartDate->setDate(QDate(2026, 12, 10));
        MessageRecorder messages;
        Shown shown;
        watchViewer(shown, m_tmp.filePath(QStringLiteral("type.pdf")));
        testing::click(w.lblSearch);
        // The viewer need not be open when the click returns, so the test waits for it before it
        // reads what was shown.
        QVERIFY(testing::waitFor([&] { return shown.opened; }));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(shown.caption, QStringLiteral("Nurse Log"));
        QStringList expected;
        // Each code from A to H belongs to exactly one fixture row, so expected has one token, in
        // line with "Total entries: 1" below. A second row of a type would need that total changed
        // too.
        for (const LogRow &r : kRows)
            if (code == QLatin1String(r.type))
                expected << QLatin1String(r.token);
        QCOMPARE(tokensIn(shown.text), expected);
        QVERIFY2(shown.text.contains(heading), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("TEST GENERAL HOSPITAL")));
        QVERIFY(shown.text.contains(QStringLiteral("From December 10, 2026 to December 11, 2026")));
        QVERIFY(shown.text.contains(printedTime));
        QVERIFY(shown.text.contains(QStringLiteral("Total entries: 1")));
        QVERIFY(shown.text.contains(QStringLiteral("Page 1 of 1")));
        // The parameters are checked by position: hospital number, address, transaction code,
        // start date, end date and employee ID. The employee ID is empty in this mode.
        QCOMPARE(shown.values.size(), 7);
        QCOMPARE(shown.values[0].toString(), QStringLiteral("H001"));
        QCOMPARE(shown.values[1].toString(), QStringLiteral("1 Rizal Avenue"));
        QCOMPARE(shown.values[2].toString(), code);
        QCOMPARE(shown.values[3].toDate(), QDate(2026, 12, 10));
        QCOMPARE(shown.values[4].toDate(), QDate(2026, 12, 11));
        QCOMPARE(shown.values[5].toString(), QString());
        // Once the viewer has closed, no report may be left in the global.
        QVERIFY(!modGlobals::CurrentReport);
        // The window stays, in its mode, with its choices.
        QVERIFY(w.isVisible());
        QVERIFY(w.fTransactions->isVisible());
        QCOMPARE(w.cboTransactions->currentText(), entry);
    }

    void byEmployeePrintsThatEmployeesRows()
    {
        frmUserLogs w;
        w.show();
        chooseOption(w.Option1[1]);
        // The user picker: search, then double-click the employee.
        testing::whenModal<frmUser>([](frmUser *p) {
            // The search box finds employees by last name as well, and Return starts the search.
            testing::type(p->txtEmployeeID, QStringLiteral("reyes"));
            QTest::keyClick(p->txtEmployeeID, Qt::Key_Return);
            QWidget *vp = p->grdUsers->viewport();
            // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not
            // to the grid itself. Row 0 is the first employee found.
            const QPoint at = p->grdUsers->visualItemRect(p->grdUsers->item(0, 2)).center();
            testing::click(vp, at);
            testing::doubleClick(vp, at);
        });
        testing::click(w.cmdSearch);
        // The double-click has closed the picker and filled both fields; the name is put together
        // as last name, comma, first and middle name.
        QCOMPARE(w.txtCode->text(), QStringLiteral("N01"));
        QCOMPARE(w.txtEmployee->text(), QStringLiteral("REYES, ANA CRUZ"));
        // This mode has its own pair of dates, apart from those of the transaction mode. The end
        // again stays on the server date.
        w.dtpStartUser->setDate(QDate(2026, 12, 10));
        Shown shown;
        watchViewer(shown, m_tmp.filePath(QStringLiteral("user.pdf")));
        testing::click(w.lblViewUser);
        QVERIFY(testing::waitFor([&] { return shown.opened; }));
        // Every row of the employee at this station in the period, whatever its kind.
        QStringList expected;
        // Times in year-month-day order sort as text the way they sort in time. "2026-12-11 10:45"
        // is below "2026-12-12", while "2026-12-12 00:00" is longer than the bound and so above
        // it. Nine rows remain for N01, the untyped SOFTDIET, PARA250 and VITAL among them.
        for (const LogRow &r : kRows)
            if (QLatin1String(r.user) == QLatin1String("N01") && QLatin1String(r.station) != QLatin1String("ER")
                && QByteArray(r.when) >= "2026-12-10" && QByteArray(r.when) < "2026-12-12")
                expected << QLatin1String(r.token);
        QCOMPARE(tokensIn(shown.text), expected);
        QVERIFY(!shown.text.contains(QStringLiteral("LIQUID")));
        QVERIFY2(shown.text.contains(QStringLiteral("User: REYES, ANA CRUZ")), qPrintable(shown.text));
        // An employee report passes V where a transaction report passes its letter, and the
        // employee's ID as parameter 5.
        QCOMPARE(shown.values[2].toString(), QStringLiteral("V"));
        QCOMPARE(shown.values[5].toString(), QStringLiteral("N01"));
        QVERIFY(w.fUser->isEnabled());
    }

private:
    // Holds the exported PDF files and removes them with the directory when the test object is
    // destroyed.
    QTemporaryDir m_tmp;
};

QTEST_MAIN(tst_UserLogs)
#include "tst_userlogs.moc"
