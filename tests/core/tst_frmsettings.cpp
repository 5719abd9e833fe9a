// The program settings window: what it shows, what Save writes (all or
// nothing), what it tells the main window, that Close writes nothing, and
// that the database takes a save only after a validation with right 28.

#include "core/DepartmentAccess.h"
#include "support/NurseActions.h"
#include "core/frmSettings.h"
#include "core/modSettings.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <optional>

using core::frmSettings;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

core::Connection &admin() { return TestDatabase::admin(); }

// Puts exactly these rows in the table, in this order; an empty list leaves it without rows. An
// empty QVariant goes in as Null, which is how the tests make a switch that was never set.
void setRows(const QList<std::pair<QVariant, QVariant>> &rows)
{
    // RESTART IDENTITY starts the keys again at 1, so "first row" always means the first entry of
    // the list and rows() returns them in the same order.
    admin().Execute(QStringLiteral("TRUNCATE station.tbnursing_settings RESTART IDENTITY"));
    for (const auto &r : rows)
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isallownewbornentry, "
                                       "isbdayserverdatetime) VALUES (?::boolean, ?::boolean)"),
                        {r.first, r.second});
}

// Every row's two columns as "newborn/birthday" texts, in key order.
QStringList rows()
{
    // In SQL, joining text with Null gives Null, so without the coalesce one unset column would
    // hide the other. True and Null read as "true/null".
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT coalesce(isallownewbornentry::text, 'null') || '/' || coalesce(isbdayserverdatetime::text, 'null') "
        "AS r FROM station.tbnursing_settings ORDER BY nursingsettingsid"));
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.text(QStringLiteral("r"));
    return out;
}

// The window has gone once its deferred deletion has run.
bool unloaded(QPointer<frmSettings> &w)
{
    // deleteLater() only posts an event, and no event loop runs between the steps of a test, so
    // that event is sent here. The QPointer turns null only if the window was really deleted; a
    // window that is merely hidden gives false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull();
}

} // namespace

class tst_frmSettings : public QObject {
    Q_OBJECT
private:
    // Last value handed to the main window's switch. Empty means the switch was not called at all,
    // which is a different result from being called with false.
    std::optional<bool> m_switched;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // Registered once for the whole run and writes into this object, so each test depends on
        // init() emptying m_switched first.
        core::SetNewBornEntrySwitch([this](bool visible) { m_switched = visible; });
        // N01 holds Program Settings (28); C01 may work at the station but does not.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) "
                                       "VALUES ('N01', '|1|28'), ('C01', '|1|2') ON CONFLICT (employeeid) DO UPDATE "
                                       "SET employeerights = excluded.employeerights"));
        // C01 needs the department for its validation to succeed. The refusal tested later then
        // comes from the missing right alone, not from a failed login.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                       "VALUES ('C01', 'DRAV') ON CONFLICT DO NOTHING"));
    }
    // The main window's command validates before it opens the window.
    void init()
    {
        // QtTest calls init() before every data row as well, so a value left by the row before
        // cannot pass for a call made by this one.
        m_switched.reset();
        QVERIFY(core::CheckDepartmentAccess(QStringLiteral("N01"), QStringLiteral("ana123")));
    }
    // Runs after every data row, even when a check failed halfway, so the time pinned for the
    // "old" case does not reach the tests that follow.
    void cleanup() { TestDatabase::pinServerTime(QDateTime()); }

    void opensWithTheFirstRowsSwitches_data()
    {
        QTest::addColumn<QVariant>("newBorn");
        QTest::addColumn<QVariant>("birthday");
        QTest::newRow("both on") << QVariant(true) << QVariant(true);
        QTest::newRow("newborn only") << QVariant(true) << QVariant(false);
        QTest::newRow("birthday only, newborn Null") << QVariant() << QVariant(true);
    }

    void opensWithTheFirstRowsSwitches()
    {
        QFETCH(QVariant, newBorn);
        QFETCH(QVariant, birthday);
        // The second row holds the opposite of the first, so a window that read the wrong row
        // would fail both checks. For Null/true the second row is true/false, and the Null itself
        // must show as unchecked.
        setRows({{newBorn, birthday}, {!newBorn.toBool(), !birthday.toBool()}});
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Program Settings"));
        QCOMPARE(w->Frame1->title(), QStringLiteral("Function System Settings"));
        QCOMPARE(w->chkNewBornEntry->text(), QStringLiteral("New Born Entry"));
        QCOMPARE(w->chkBdayServerDateTime->text(), QStringLiteral("Birthday (Server Date/Time)"));
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Save"));
        QCOMPARE(w->cmdClose->text(), QStringLiteral("&Close"));
        QCOMPARE(w->chkNewBornEntry->isChecked(), newBorn.toBool());
        QCOMPARE(w->chkBdayServerDateTime->isChecked(), birthday.toBool());
        delete w;
    }

    void saveWritesEveryRowAndSwitchesTheMainWindow()
    {
        // The first row decides what the window shows. The other two differ from it, one with a
        // Null, so three equal rows after the save prove that each of them was written.
        setRows({{true, false}, {true, true}, {QVariant(), false}});
        // Set to true on purpose: the save turns the switch off, and the check further down can
        // then tell the main window's immediate change from this variable, which must keep its
        // value.
        modSettings::isAllowNewBornEntry = true;
        MessageRecorder messages;
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        QVERIFY(w->chkNewBornEntry->isChecked());
        w->chkNewBornEntry->setChecked(false);
        w->chkBdayServerDateTime->setChecked(true);
        testing::click(w->cmdSave);
        QCOMPARE(rows(), QStringList({"false/true", "false/true", "false/true"}));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Program Settings successfully updated."));
        QCOMPARE(messages.last().title, QStringLiteral("SUCCESSFUL."));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(m_switched, std::optional<bool>(false));
        QVERIFY(modSettings::isAllowNewBornEntry);  // the site setting waits for the next load
        QVERIFY(unloaded(w));
    }

    void saveUnchangedRewritesTheShownValues()
    {
        // The rows disagree at the start. Saving without touching a box still writes the first
        // row's values over the second, so false/Null becomes true/true.
        setRows({{true, true}, {false, QVariant()}});
        MessageRecorder messages;
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        testing::click(w->cmdSave);
        QCOMPARE(rows(), QStringList({"true/true", "true/true"}));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Program Settings successfully updated.")});
        QCOMPARE(m_switched, std::optional<bool>(true));
        QVERIFY(unloaded(w));
    }

    void closeWritesNothing()
    {
        setRows({{true, false}});
        MessageRecorder messages;
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        // Both boxes are changed before closing, so a Close that saved would leave "false/true" in
        // the table.
        w->chkNewBornEntry->setChecked(false);
        w->chkBdayServerDateTime->setChecked(true);
        QTest::keyClick(w, Qt::Key_Escape);  // no control box: only its buttons close it
        QVERIFY(w->isVisible());
        testing::click(w->cmdClose);
        QCOMPARE(rows(), QStringList{"true/false"});
        QCOMPARE(messages.count(), 0);
        // This asks whether the optional is empty, not whether the value is false. A switch called
        // with false would fail here.
        QVERIFY(!m_switched);
        QVERIFY(unloaded(w));
    }

    void saveWithoutARowSaysNothingWasSaved()
    {
        // With no row to read, both boxes open unchecked. The save must then report that nothing
        // was updated, add no row of its own and leave the main window alone, yet still close the
        // window.
        setRows({});
        MessageRecorder messages;
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        QVERIFY(!w->chkNewBornEntry->isChecked());
        QVERIFY(!w->chkBdayServerDateTime->isChecked());
        w->chkNewBornEntry->setChecked(true);
        testing::click(w->cmdSave);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Program Settings were not saved: there is no nursing "
                                                      "station settings record to update."));
        // Titles are compared exactly: this one ends in a full stop, while the title of the
        // missing-right message has none.
        QCOMPARE(messages.last().title, QStringLiteral("Notification."));
        QCOMPARE(rows(), QStringList());
        QVERIFY(!m_switched);
        QVERIFY(unloaded(w));
    }

    // Whoever opens the window, the database takes the save only from a
    // recent validation, in this session, of an employee with right 28.
    void aSaveWithoutTheRightWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("no validation in this session") << "none";
        QTest::newRow("validated employee without right 28") << "C01";
        QTest::newRow("validation older than five minutes") << "old";
    }
    void aSaveWithoutTheRightWritesNothing()
    {
        QFETCH(QString, how);
        // init() has already validated N01, so each case below has to undo, replace or outdate
        // that validation before the window opens.
        setRows({{true, false}});
        if (how == QLatin1String("none")) {
            admin().Execute(QStringLiteral("TRUNCATE station.tbnursesessionvalidations"));
        } else if (how == QLatin1String("C01")) {
            // N01 was validated earlier in the same session, so this case also shows that the
            // later validation counts and the earlier one's right 28 is not used.
            QVERIFY(core::CheckDepartmentAccess(QStringLiteral("C01"), QStringLiteral("ben456")));
        } else {
            const QDateTime at(QDate(2026, 12, 20), QTime(7, 0));
            TestDatabase::pinServerTime(at);
            QVERIFY(core::CheckDepartmentAccess(QStringLiteral("N01"), QStringLiteral("ana123")));
            // 301 seconds, one past the limit: validated at 07:00:00, saved at 07:05:01. The time
            // must be pinned before the validation too, so that both moments come from the same
            // clock.
            TestDatabase::pinServerTime(at.addSecs(5 * 60 + 1));
        }
        MessageRecorder messages;
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        w->chkNewBornEntry->setChecked(false);
        w->chkBdayServerDateTime->setChecked(true);
        testing::click(w->cmdSave);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Sorry, you don't have access right for DRAV Program Settings."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(rows(), QStringList{"true/false"});
        QVERIFY(!m_switched);
        QVERIFY(unloaded(w));
    }

    // A save the database cannot complete writes neither switch.
    void aFailedSaveWritesNeither()
    {
        setRows({{true, false}});
        auto &a = admin();
        // Only the birthday switch breaks this constraint; the newborn change alone would be
        // accepted. Finding "true/false" afterwards therefore shows that both are written together
        // or not at all. The constraint's name is looked for in the message below, to show that
        // the database's own error reaches the user.
        a.Execute(QStringLiteral("ALTER TABLE station.tbnursing_settings ADD CONSTRAINT tst_no_birthday "
                                 "CHECK (isbdayserverdatetime IS NOT TRUE) NOT VALID"));
        MessageRecorder messages;
        QPointer<frmSettings> w = new frmSettings;
        w->show();
        w->chkNewBornEntry->setChecked(false);
        w->chkBdayServerDateTime->setChecked(true);
        testing::click(w->cmdSave);
        // Dropped before the first check, because a failing QCOMPARE leaves the function at once
        // and the constraint would then break later saves.
        a.Execute(QStringLiteral("ALTER TABLE station.tbnursing_settings DROP CONSTRAINT tst_no_birthday"));
        QCOMPARE(rows(), QStringList{"true/false"});
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QLatin1String("tst_no_birthday")), qPrintable(messages.last().text));
        QCOMPARE(messages.last().title, QStringLiteral("Notification."));
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        QVERIFY(!m_switched);
        QVERIFY(unloaded(w));
        // The window shares this connection with the rest of the program, and PostgreSQL refuses
        // further statements in a failed transaction until it is rolled back.
        QVERIFY(!core::Db().inTransaction());
    }
};

QTEST_MAIN(tst_frmSettings)
#include "tst_frmsettings.moc"
