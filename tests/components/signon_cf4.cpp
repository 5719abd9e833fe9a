// The CF4 entry object of the sign-on component's class factory against the
// test database: the entry window's load, save and print, and the
// requirement check that a discharge order asks before it goes to billing.

#include "components/CF4Entry.h"
#include "components/clsCurrentuser.h"
#include "components/frmCF4Entry.h"
#include "core/Database.h"
#include "core/clsParameters.h"
#include "reports/ReportReadBack.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using components::frmCF4Entry;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The order matters: the same index 0 to 4 addresses the window's labels and text boxes, the
// columns read by storedEntries and the names in the message about missing entries.
const QStringList kSections{QStringLiteral("Chief Complaint"), QStringLiteral("History of Present Illness"),
                            QStringLiteral("Physical Examination on Admission"), QStringLiteral("Course in the Ward"),
                            QStringLiteral("Outcome of Treatment")};
// The full message is this text, the blank sections joined with ", " and a full stop. The test of
// failed reads also uses it to tell the two kinds of message apart.
const QString kIncomplete = QStringLiteral("The CF4 entries of this patient are not complete. Please fill in: ");

// Fixtures and row checks go through this connection and not through core::Db(), so they keep
// working while a test takes rights away from nurse_station.
core::Connection &admin()
{
    return TestDatabase::admin();
}

// Deleting before inserting keeps a single row for the key, and an empty value leaves the
// parameter unset. The reload at the end brings the change into the parameters the program holds
// in memory.
void setParameter(const QString &key, const QString &value)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (!value.isEmpty())
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"),
                        {key, value});
    core::Parameters().LoadParameters();
}

// The init of the test class empties this table before each test, so an admission is a member just
// where a test calls this.
void makePhilHealthMember(const QString &idNum)
{
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber) VALUES (?, '19-000111222-3')"),
                    {idNum});
}

// The stored entries of the admission, section by section; empty when none.
QStringList storedEntries(const QString &idNum)
{
    // The columns are selected in the order of kSections, so the result can be compared with the
    // typed texts index by index.
    core::Recordset rs = admin().Open(
        QStringLiteral("SELECT chiefcomplaint, presentillness, admissionexam, wardcourse, treatmentoutcome "
                       "FROM station.tbnursecf4 WHERE idnum = ?"),
        {idNum});
    // An admission without a record gives an empty list, which differs from a saved record whose
    // five sections are empty strings.
    QStringList out;
    if (!rs.EOF_())
        for (int i = 0; i < 5; ++i)
            out << rs.Fields(i).text();
    return out;
}

// Counts the rows of all admissions, so a record saved by mistake under another number is noticed
// too.
int storedRows()
{
    return admin().Open(QStringLiteral("SELECT count(*) FROM station.tbnursecf4")).Fields(0).toInt();
}

// A history as a nurse writes one: apostrophes, a percent sign, line breaks
// and blanks at the ends of lines, exactly `length` characters long.
QString longHistory(int length)
{
    // One line is 64 characters with its break. For a length of 5000 the loop adds 79 lines, 5056
    // characters, and the cut leaves 78 whole lines and the 8 characters "Baby's m", so the text
    // does not end in a blank or a break that trimming could take away.
    const QString line = QStringLiteral("Baby's mother noted 5% weight loss and the infant's poor suck  \n");
    QString text;
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

// Types a text of several lines: its line breaks as the Return key.
void typeLines(QWidget *box, const QString &text)
{
    // A text with n breaks splits into n + 1 parts, and Return is pressed before each part but the
    // first. Thus the 78 breaks of the long history become 78 key presses, and an empty part needs
    // no typing beyond its Return.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        if (!lines[i].isEmpty())
            testing::type(box, lines[i]);
    }
}

} // namespace

// The tests share one entry object, reached through m_user, and its members keep their values from
// test to test. A test therefore sets what it depends on, mostly through choosePatient, while init
// resets the tables and the start parameter.
class tst_cf4entry : public QObject {
    Q_OBJECT

    components::clsCurrentuser m_user;

    // Goes through the class factory on each call, as callers in the program do. The tests rely on
    // getting the same object every time, since the global pointer set in initTestCase must see
    // the members that are set here.
    components::clsCF4Entry &cf4() { return m_user.WEMBRAClasses().clsCF4(); }

    // Sets the members as the main window's command does for the patient.
    void choosePatient(const QString &name, const QString &idNum)
    {
        // ShowPrint and EmployeeCode are reset here as well, so a test that wants the Print button
        // or another user has to set them after this call.
        components::clsCF4Entry &e = cf4();
        e.IdNum = idNum;
        e.StationID = QStringLiteral("DRA");
        // The same text is expected as the caption of the entry window and of the report viewer.
        e.Title = QStringLiteral("PhilHealth CF4 Entries  - ") + name + QStringLiteral(" ( ") + idNum + QStringLiteral(" )");
        e.ShowPrint = false;
        e.HospitalName = QStringLiteral("TEST HOSPITAL");
        e.HospitalAddress = QStringLiteral("1 TEST ROAD, TEST CITY");
        e.ReportPath = QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports");
        e.EmployeeCode = QStringLiteral("N01");
    }

    // Opens the entry window and runs `act` in it; the window is left by its Close.
    void inEntryWindow(const std::function<void(frmCF4Entry *)> &act)
    {
        // Stays false when ShowEntry returns without a window, which would otherwise let a test
        // pass with none of its checks run.
        bool opened = false;
        // Registered before ShowEntry, because that call does not return until the window is
        // closed. A failed check inside act leaves act alone, so the Close click below still ends
        // the window and the test does not hang.
        testing::whenModal<frmCF4Entry>([&](frmCF4Entry *d) {
            opened = true;
            act(d);
            // An act that has closed the window itself leaves nothing to click.
            if (d->isVisible())
                testing::click(d->cmdClose);
        });
        cf4().ShowEntry();
        QVERIFY(opened);
    }

    // Texts in the order of the window's boxes, comparable with storedEntries and kSections.
    static QStringList shownTexts(frmCF4Entry *d)
    {
        QStringList out;
        for (QPlainTextEdit *box : d->txtSection)
            out << box->toPlainText();
        return out;
    }

private Q_SLOTS:
    // Run by itself the class has to set up the database; after other tests the database is there,
    // and merely a missing shared connection is opened again. The entry object reads and saves
    // through that connection.
    void initTestCase()
    {
        // The sign-on tests before these may have closed the shared connection.
        if (TestDatabase::databaseName().isEmpty())
            TestDatabase::setUp();
        else if (!core::HasDb())
            core::SetSharedConnection(core::OpenConnection(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                           QStringLiteral("test-cf4")));
        // ValidateRequirements is later called through this global, the way a discharge order does
        // it. It points into m_user and has to be cleared before this test object goes away.
        components::CF4Entry = &cf4();
    }
    void cleanupTestCase() { components::CF4Entry = nullptr; }

    // Runs before each test and before each data row, so every case begins without entries,
    // without members and without a start date for the requirement.
    void init()
    {
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursecf4"));
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientphic"));
        setParameter(QStringLiteral("CF4RequireStart"), QString());
    }

    void entryWindowSavesAndReplacesTheRecord()
    {
        choosePatient(QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("A-1"));
        const QStringList first{QStringLiteral("Difficulty of breathing"), QStringLiteral("Born at 34 weeks"),
                                QStringLiteral("Grunting, retractions"), QStringLiteral("Oxygen by hood"),
                                QStringLiteral("Improved")};
        MessageRecorder messages;
        inEntryWindow([&](frmCF4Entry *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, JUAN ( A-1 )"));
            QCOMPARE(d->txtIdNum->text(), QStringLiteral("A-1"));
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(d->lblSection[size_t(i)]->text(), kSections[i]);
                QVERIFY(d->txtSection[size_t(i)]->toPlainText().isEmpty());
            }
            // choosePatient switched ShowPrint off, and the window has to follow it.
            QVERIFY(!d->cmdPrint->isVisible());
            for (int i = 0; i < 5; ++i)
                testing::type(d->txtSection[size_t(i)], first[i]);
            testing::click(d->cmdSave);
            // Saving leaves the window open; it is the helper that closes it afterwards.
            QVERIFY(d->isVisible());
        });
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("CF4 entries successfully saved.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(storedEntries(QStringLiteral("A-1")), first);
        // User and station are not typed in the window but come from the members of the entry
        // object. The values are trimmed before comparing, so padding in the columns does not
        // count.
        core::Recordset row = admin().Open(
            QStringLiteral("SELECT userid, stationid, savedate FROM station.tbnursecf4 WHERE idnum = 'A-1'"));
        QCOMPARE(row.text(QStringLiteral("userid")).trimmed(), QStringLiteral("N01"));
        QCOMPARE(row.text(QStringLiteral("stationid")).trimmed(), QStringLiteral("DRA"));
        QVERIFY(!row.Fields(QStringLiteral("savedate")).isNull());

        // Opened again, the saved record loads; a second save replaces it.
        const QString history = longHistory(5000);
        // Forgets the message of the first save, so the count below belongs to the second one.
        messages.clear();
        QStringList loaded;
        inEntryWindow([&](frmCF4Entry *d) {
            // Taken before the edits, as this is what the window loaded from the database.
            loaded = shownTexts(d);
            d->txtSection[1]->clear();
            typeLines(d->txtSection[1], history);
            testing::click(d->txtSection[4]);
            // The click leaves the caret wherever it hit the text. Ctrl+End moves it behind the
            // last character, so the typing turns "Improved" into "Improved, sent home".
            QTest::keyClick(d->txtSection[4], Qt::Key_End, Qt::ControlModifier);
            testing::type(d->txtSection[4], QStringLiteral(", sent home"));
            testing::click(d->cmdSave);
        });
        QCOMPARE(loaded, first);
        QCOMPARE(messages.count(), 1);
        // Still one row: the second save has replaced the record and not added another beside it.
        QCOMPARE(storedRows(), 1);
        QStringList second = first;
        second[1] = history;
        second[4] = QStringLiteral("Improved, sent home");
        const QStringList stored = storedEntries(QStringLiteral("A-1"));
        // Compared before the whole list, so a text cut short is reported by its length and not by
        // two long strings.
        QCOMPARE(stored.value(1).size(), 5000);
        QCOMPARE(stored, second);
        // A last round through the window shows that breaks, blanks, apostrophes and the percent
        // sign survive the loading as well as the saving.
        inEntryWindow([&](frmCF4Entry *d) { loaded = shownTexts(d); });
        QCOMPARE(loaded, second);
    }

    void closeLeavesWithoutSaving()
    {
        choosePatient(QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("A-1"));
        MessageRecorder messages;
        inEntryWindow([&](frmCF4Entry *d) {
            testing::type(d->txtSection[0], QStringLiteral("Fever"));
            // Escape is no way out: what was typed stays.
            QTest::keyClick(d->txtSection[0], Qt::Key_Escape);
            QVERIFY(d->isVisible());
            QCOMPARE(d->txtSection[0]->toPlainText(), QStringLiteral("Fever"));
            // Closed here and not by the helper, so that the typed but unsaved text meets the
            // Close button under the eyes of the test.
            testing::click(d->cmdClose);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(storedRows(), 0);
        // Close asks no question and gives no warning about the unsaved text.
        QCOMPARE(messages.count(), 0);
    }

    void withoutPatientNothingOpens()
    {
        choosePatient(QString(), QString());
        MessageRecorder messages;
        bool opened = false;
        // Gone with this test, so the watch never closes a later test's window.
        QObject watch;
        // The helper for modal windows is not used, since here a window would be the failure. If
        // one does open, this closes it, so the test fails at the check below instead of waiting
        // for ever; without an event loop the timer does not fire.
        QTimer::singleShot(0, &watch, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        cf4().ShowEntry();
        QVERIFY(!opened);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("No patient is selected.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
    }

    void refusedSaveKeepsTheEntries()
    {
        // A caller that set someone other than the signed-on or a validated user.
        choosePatient(QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("A-1"));
        // Has to follow choosePatient, which sets the employee N01 that is accepted in the other
        // tests.
        cf4().EmployeeCode = QStringLiteral("C01");
        MessageRecorder messages;
        QString kept;
        inEntryWindow([&](frmCF4Entry *d) {
            testing::type(d->txtSection[0], QStringLiteral("Jaundice"));
            testing::click(d->cmdSave);
            QVERIFY(d->isVisible());
            // Copied while the window is open, to show that a refused save does not cost the nurse
            // the typed text.
            kept = d->txtSection[0]->toPlainText();
        });
        QCOMPARE(messages.count(), 1);
        // The reason given by the database reaches the user inside the program's own message, so
        // the text is checked in its middle and at its end and not as a whole.
        QVERIFY2(messages.last().text.contains(QStringLiteral("The user C01 is not validated on this workstation.")),
                 qPrintable(messages.last().text));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(kept, QStringLiteral("Jaundice"));
        QCOMPARE(storedRows(), 0);
    }

    void saveProcedureRefuses_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("error");
        // The number consists of blanks, not of nothing, and the user is a valid one, so the
        // missing admission is the sole reason for the refusal.
        QTest::newRow("no admission") << "  " << "N01" << "No admission number was given for the CF4 entries.";
        // With no user there is no name to show, so just the tail of the sentence is compared.
        QTest::newRow("no user") << "A-1" << "" << "is not validated on this workstation.";
        QTest::newRow("another employee") << "A-1" << "C01" << "The user C01 is not validated on this workstation.";
    }
    void saveProcedureRefuses()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, user);
        QFETCH(QString, error);
        try {
            // Calls the procedure without the window, so the refusal is shown to come from the
            // database and not from a check on the screen. The arguments are the admission, the
            // five sections in the order of kSections, the user and the station.
            core::Db().ExecProc(QStringLiteral("STATION..Nurse_Save_CF4"),
                                {idNum, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("d"), QStringLiteral("e"), user, QStringLiteral("DRA")});
            // Reached when no error was thrown; it ends the test as failed.
            QFAIL("the save was not refused");
        } catch (const core::DbError &e) {
            QVERIFY2(e.description().contains(error), qPrintable(e.description()));
        }
        QCOMPARE(storedRows(), 0);
    }

    void printFollowsTheParameterAndTheRecord()
    {
        // Written straight into the table, so printing is tested apart from saving. The E''
        // literal turns its \n into a real line break, which makes the history two lines on paper.
        admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursecf4 (idnum, chiefcomplaint, presentillness, admissionexam, wardcourse, "
            "treatmentoutcome, userid, stationid, savedate) VALUES ('A-1', 'Difficulty of breathing', "
            "E'Born at 34 weeks\\nApgar 7 and 9', 'Grunting', 'Oxygen by hood', 'Improved', 'N01', 'DRA', "
            "'2026-12-14 09:00')"));
        choosePatient(QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("A-1"));
        cf4().ShowPrint = true;
        MessageRecorder messages;
        std::shared_ptr<reports::Report> shown;
        QString viewerCaption;
        inEntryWindow([&](frmCF4Entry *d) {
            QVERIFY(d->cmdPrint->isVisible());
            // The viewer opens while the click on Print is still being handled, so its watcher has
            // to be in place before the click.
            testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
                viewerCaption = v->windowTitle();
                // The shared pointer keeps the report alive after the viewer has closed, so its
                // pages can be read further down.
                shown = v->CRViewer1->reportSource();
                v->close();
            });
            testing::click(d->cmdPrint);
            QVERIFY(d->isVisible());
        });
        QCOMPARE(messages.count(), 0);
        QVERIFY(shown);
        QCOMPARE(viewerCaption, QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, JUAN ( A-1 )"));
        // The report takes these three values from the members of the entry object, in this order.
        QCOMPARE(reporttest::valueTexts(*shown),
                 (QStringList{QStringLiteral("A-1"), QStringLiteral("TEST HOSPITAL"), QStringLiteral("1 TEST ROAD, TEST CITY")}));
        const QString text = reporttest::pageText(*shown);
        QStringList lines;
        // Blank lines are dropped and runs of blanks shrink to one, so the comparison depends on
        // the order of the texts and not on the spacing of the layout.
        for (const QString &l : text.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                lines << l.simplified();
        QVERIFY2(lines.value(0) == QStringLiteral("TEST HOSPITAL"), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("A-1")), qPrintable(text));
        // Each section's heading with its own text under it, in order.
        const QStringList expected{QStringLiteral("Chief Complaint"), QStringLiteral("Difficulty of breathing"),
                                   QStringLiteral("History of Present Illness"), QStringLiteral("Born at 34 weeks"),
                                   QStringLiteral("Apgar 7 and 9"), QStringLiteral("Physical Examination on Admission"),
                                   QStringLiteral("Grunting"), QStringLiteral("Course in the Ward"),
                                   QStringLiteral("Oxygen by hood"), QStringLiteral("Outcome of Treatment"),
                                   QStringLiteral("Improved")};
        // A missing heading gives -1 and the hospital's name stands at 0, so a value above zero
        // means that the heading is there and comes below the name.
        const int first = int(lines.indexOf(expected.first()));
        QVERIFY2(first > 0, qPrintable(text));
        // Eleven lines in a row: five headings, five texts and the second line of the history.
        // Anything printed between them would break the match.
        QCOMPARE(lines.mid(first, expected.size()), expected);

        // Another admission's print shows none of these entries.
        choosePatient(QStringLiteral("DELA PAZ, MARIA"), QStringLiteral("A-2"));
        cf4().ShowPrint = true;
        // Empties the pointer of the first print, or a viewer that failed to open would go
        // unnoticed.
        shown.reset();
        inEntryWindow([&](frmCF4Entry *d) {
            testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
                shown = v->CRViewer1->reportSource();
                v->close();
            });
            testing::click(d->cmdPrint);
        });
        QVERIFY(shown);
        const QString other = reporttest::pageText(*shown);
        QVERIFY(other.contains(QStringLiteral("A-2")));
        QVERIFY(!other.contains(QStringLiteral("Difficulty of breathing")));
    }

    void requirementCheck_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("record");   // empty: none saved
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("missing");      // empty: no message
        const QStringList complete{QStringLiteral("Cough"), QStringLiteral("Two days"), QStringLiteral("Rales"),
                                   QStringLiteral("Antibiotics"), QStringLiteral("Recovered")};
        QStringList noOutcome = complete;
        // Blanks, a tab and a line break alone count as not filled in.
        noOutcome[4] = QStringLiteral(" \n\t ");
        QStringList twoBlank = complete;
        // Index 1 is the history and index 3 the course in the ward, the two names expected in the
        // row further down; one is empty and the other holds blanks.
        twoBlank[1] = QString();
        twoBlank[3] = QStringLiteral("  ");
        // Without membership the check passes even though no record exists.
        QTest::newRow("not a PhilHealth patient") << "A-1" << false << "" << QStringList() << true << "";
        // The admission lies before the start date, so the member needs no record.
        QTest::newRow("admitted before the CF4 start") << "A-2" << true << "2026-12-10" << QStringList() << true << "";
        // With no start date set the requirement applies to the member's admission, and a missing
        // record counts as five blank sections.
        QTest::newRow("no record") << "A-1" << true << "" << QStringList() << false << kSections.join(QStringLiteral(", "));
        // The start date itself is included: an admission on that day already needs the entries.
        QTest::newRow("no record, on the start date") << "A-1" << true << "2026-12-10" << QStringList() << false
                                                      << kSections.join(QStringLiteral(", "));
        QTest::newRow("only the outcome blank") << "A-1" << true << "" << noOutcome << false << "Outcome of Treatment";
        QTest::newRow("two blank, named in order") << "A-1" << true << "" << twoBlank << false
                                                   << "History of Present Illness, Course in the Ward";
        QTest::newRow("complete") << "A-1" << true << "" << complete << true << "";
        // The case-rate order passes the admission as its chart shows it.
        QTest::newRow("complete, trailing blank") << "A-1 " << true << "" << complete << true << "";
        // An out-patient number is held to the same rule as an admission.
        QTest::newRow("out-patient without record") << "O-1B" << true << "" << QStringList() << false
                                                    << kSections.join(QStringLiteral(", "));
    }
    void requirementCheck()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, member);
        QFETCH(QString, start);
        QFETCH(QStringList, record);
        QFETCH(bool, passes);
        QFETCH(QString, missing);
        if (member)
            makePhilHealthMember(idNum);
        setParameter(QStringLiteral("CF4RequireStart"), start);
        // An empty list means that no row is written at all, which is a different case from a row
        // with blank sections.
        if (!record.isEmpty())
            admin().Execute(QStringLiteral("INSERT INTO station.tbnursecf4 (idnum, chiefcomplaint, presentillness, "
                                           "admissionexam, wardcourse, treatmentoutcome, userid, stationid, savedate) "
                                           "VALUES (?, ?, ?, ?, ?, ?, 'N01', 'DRA', localtimestamp)"),
                            {idNum, record[0], record[1], record[2], record[3], record[4]});
        // As a discharge order asks: the patient set through a fresh read of
        // the class factory, the check asked of the object the run holds.
        m_user.WEMBRAClasses().clsCF4().IdNum = idNum;
        MessageRecorder messages;
        QCOMPARE(components::CF4Entry->ValidateRequirements(), passes);
        // A passing check has to be silent, since the order simply goes on.
        if (missing.isEmpty()) {
            QCOMPARE(messages.count(), 0);
        } else {
            // For the two blank sections this gives the prefix, then "History of Present Illness,
            // Course in the Ward" and a full stop, all in one message and not one for each
            // section.
            QCOMPARE(messages.texts(), QStringList{kIncomplete + missing + QLatin1Char('.')});
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            QCOMPARE(messages.last().icon, int(core::vbInformation));
        }
    }

    void failedReadStopsTheOrder_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("membership read") << "membership";
        QTest::newRow("admission date read") << "admission";
        QTest::newRow("entries read") << "entries";
    }
    // Three reads can stop the check: the membership, the admission date and the entries. One of
    // them is made to fail at a time, and the answer has to be False, so that an order is not let
    // through on data that could not be read.
    void failedReadStopsTheOrder()
    {
        QFETCH(QString, fault);
        makePhilHealthMember(QStringLiteral("A-1"));
        // Holds the replaced function until the reset below, which puts the real one back; it
        // stays empty in the other two cases.
        std::unique_ptr<testing::ReplacedFunction> replaced;
        if (fault == QLatin1String("membership")) {
            replaced = std::make_unique<testing::ReplacedFunction>(
                QStringLiteral("station.checkifvalidphicpatient(code)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.checkifvalidphicpatient(p_idnum code) "
                               "RETURNS TABLE (idnum code, phicnumber varchar) LANGUAGE plpgsql AS "
                               "$$ BEGIN RAISE EXCEPTION 'the membership cannot be read'; END $$"));
        } else if (fault == QLatin1String("admission")) {
            // A start date is needed here, as the admission date matters to the check only when
            // there is something to compare it with.
            setParameter(QStringLiteral("CF4RequireStart"), QStringLiteral("2026-01-01"));
            // Takes the right from the role and not the table from the database, so the read alone
            // fails and the admin connection can give the right back.
            admin().Execute(QStringLiteral("REVOKE SELECT ON patient_data.tbpatient FROM nurse_station"));
        } else {
            // With the table under another name the read of the entries fails, while the
            // membership read before it still works.
            admin().Execute(QStringLiteral("ALTER TABLE station.tbnursecf4 RENAME TO tbnursecf4_gone"));
        }
        cf4().IdNum = QStringLiteral("A-1");
        MessageRecorder messages;
        // Kept in a variable and checked after the repairs. A failing check leaves the test at
        // once, and the database would stay broken for the tests that follow.
        const bool passes = components::CF4Entry->ValidateRequirements();
        replaced.reset();
        if (fault == QLatin1String("admission"))
            admin().Execute(QStringLiteral("GRANT SELECT ON patient_data.tbpatient TO nurse_station"));
        if (fault == QLatin1String("entries"))
            admin().Execute(QStringLiteral("ALTER TABLE station.tbnursecf4_gone RENAME TO tbnursecf4"));
        QVERIFY(!passes);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The user must not be told to fill in sections when the trouble is that they could not be
        // read.
        QVERIFY2(!messages.last().text.startsWith(kIncomplete), qPrintable(messages.last().text));
    }
};

// Needs a QApplication made by the caller, as the tests open real windows. The result is zero when
// all tests pass.
int RunCF4EntryTests(int argc, char **argv)
{
    tst_cf4entry tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "signon_cf4.moc"
