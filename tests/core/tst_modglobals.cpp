// The shared routines: server date, station log, error box, window unloading,
// text helpers, the clinical summary writer and the catalogue probes.

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/modGlobals.h"
#include "support/TestSupport.h"

#include <QProgressBar>
#include <QTextEdit>
#include <QTest>

using core::Db;
using testing::MessageRecorder;
using testing::TestDatabase;

// The order of the slots carries meaning. There is no initTestCase: the first slot checks the
// state before any server contact and then sets the database up for all the others. The last one
// drops the station log table, so nothing that writes or reads the log can follow it. The class
// also serves as event filter for the forms in the unloading test.
class tst_ModGlobals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This has to stay the first slot, because GetServerDate changes the global for the rest of
    // the run.
    void serverDateIsZeroUntilRead()
    {
        // Before anything reads the server.
        QCOMPARE(core::ServerDate, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        // The set-up is done here and not earlier, since the check above needs a process that has
        // not yet read the server.
        TestDatabase::setUp();
        // A pinned clock allows comparing to the exact second; 16:59:59 would differ a moment
        // later on a running one.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(16, 59, 59)));
        modGlobals::GetServerDate();
        QCOMPARE(core::ServerDate, QDateTime(QDate(2026, 12, 14), QTime(16, 59, 59)));
    }

    // The remark holds an apostrophe, which must reach the table unchanged. In the query below it
    // is doubled only because it stands inside an SQL literal.
    void stationLogKeepsTheRemarkAndStampsTheServer()
    {
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(8, 30)));
        modGlobals::WriteStationLog(QStringLiteral("A-1"), QStringLiteral("Nurse's note"), QStringLiteral("N01"),
                                    QStringLiteral("DRA"));
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT idnum, transdate, remarks, userid, hostname, stationid FROM station.tbstationlogs "
            "WHERE remarks = 'Nurse''s note'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("idnum")), QStringLiteral("A-1"));
        // The stamp equals the pinned server time, so it does not come from the workstation's
        // clock.
        QCOMPARE(rs.Fields(QStringLiteral("transdate")).toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(8, 30)));
        QCOMPARE(rs.text(QStringLiteral("userid")), QStringLiteral("N01"));
        QCOMPARE(rs.text(QStringLiteral("hostname")), core::WorkstationName());
        QCOMPARE(rs.text(QStringLiteral("stationid")), QStringLiteral("DRA"));
    }

    void errorBoxText()
    {
        MessageRecorder messages;
        modGlobals::ShowErrorMessage(QStringLiteral("X"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("X\n\nPlease notify your IT department."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(messages.last().buttons, int(core::vbOKOnly));
        // From a database error: the server's own text.
        try {
            // Division by zero is a failure whose server text is known in advance, which makes the
            // whole box comparable.
            Db().Open(QStringLiteral("SELECT 1/0"));
        } catch (...) {
            // Without an argument the routine takes its text from the error being handled, so the
            // call belongs inside the handler.
            modGlobals::ShowErrorMessage();
        }
        QCOMPARE(messages.last().text, QStringLiteral("division by zero\n\nPlease notify your IT department."));
    }

    // One table serves several routines; the first column selects which one is called. Padding
    // always asks for a width of 15.
    void textHelpers_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The text is trimmed first and then filled up: 4 characters and 11 blanks make 15.
        QTest::newRow("pad short") << "PadRightText" << "  abcd " << QStringLiteral("abcd") + QString(11, ' ');
        // This text is 20 characters long, more than the width, and is returned as it is: neither
        // cut nor trimmed.
        QTest::newRow("pad long kept") << "PadRightText" << " 20-characters-long " << " 20-characters-long ";
        QTest::newRow("pad mode 2") << "PadRightText2" << "abcd" << "";
        // The bars separate last, first and middle name. With a single comma the middle name stays
        // empty, and each part loses its outer blanks.
        QTest::newRow("split one comma") << "Split" << " DELA PAZ , MARIA LUNA " << "DELA PAZ|MARIA LUNA|";
        QTest::newRow("split none") << "Split" << "  DELA PAZ  " << "DELA PAZ||";
        // Only the first two commas split; the rest, with its own comma, goes to the last part
        // whole.
        QTest::newRow("split three") << "Split" << "TAN, ANA , LIM, JR " << "TAN|ANA|LIM, JR";
        // An empty text counts as all digits, so a caller that needs a number has to check for
        // emptiness itself.
        QTest::newRow("digits empty") << "IsAllDigits" << "" << "true";
        QTest::newRow("digits") << "IsAllDigits" << "0123456789" << "true";
        QTest::newRow("digits point") << "IsAllDigits" << "12.5" << "false";
        QTest::newRow("digits blank") << "IsAllDigits" << "12 5" << "false";
        QTest::newRow("trimmed blanks") << "TrimmedLength" << "   " << "0";
        // Only blanks are trimmed: the tab stays and counts, so the tab, a and b give 3.
        QTest::newRow("trimmed tab kept") << "TrimmedLength" << " \tab " << "3";
    }
    void textHelpers()
    {
        QFETCH(QString, routine);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString actual;
        if (routine == QLatin1String("PadRightText"))
            actual = modGlobals::PadRightText(input, 15, 1);
        else if (routine == QLatin1String("PadRightText2"))
            actual = modGlobals::PadRightText(input, 15, 2);
        else if (routine == QLatin1String("Split")) {
            QString l, f, m;
            modGlobals::SplitPatientName(input, l, f, m);
            // Joining the three results lets one text column check them all, including which of
            // them are empty.
            actual = l + '|' + f + '|' + m;
        } else if (routine == QLatin1String("IsAllDigits"))
            actual = modGlobals::IsAllDigits(input) ? "true" : "false";
        else if (routine == QLatin1String("TrimmedLength"))
            actual = QString::number(modGlobals::TrimmedLength(input));
        QCOMPARE(actual, expected);
    }

    // Digits, point, slash and backspace pass; the other keys tried here, signs and Enter among
    // them, become 0.
    void numericKeyFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kept");
        QTest::newRow("slash") << 47 << 47;
        QTest::newRow("point") << 46 << 46;
        QTest::newRow("digit") << int('7') << int('7');
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("minus") << 45 << 0;
        QTest::newRow("plus") << 43 << 0;
        QTest::newRow("enter") << 13 << 0;
        QTest::newRow("letter") << int('a') << 0;
    }
    void numericKeyFilter()
    {
        QFETCH(int, key);
        QFETCH(int, kept);
        qint16 k = qint16(key);
        // The key is changed in place through the reference, so the same variable is checked
        // afterwards.
        modGlobals::FilterNumericKey(k);
        QCOMPARE(int(k), kept);
    }

    // The routine rewrites its argument as well as returning the text: a Null variable becomes a
    // blank.
    void nullToSpace()
    {
        QVariant v;
        QCOMPARE(modGlobals::NullToSpace(v), QStringLiteral(" "));
        QCOMPARE(v.toString(), QStringLiteral(" "));
        QVariant five(5);
        QCOMPARE(modGlobals::NullToSpace(five), QStringLiteral("5"));
        // Even a value that was not Null is changed: the integer 5 is a string after the call.
        QCOMPARE(five.typeId(), int(QMetaType::QString));
    }

    void chartTextIsFormattedAtTheSelection()
    {
        QTextEdit box;
        // The provider returns the address of a local box, so it is taken away again at the end of
        // the test.
        modGlobals::SetChartTextBoxProvider([&box] { return &box; });
        // Colours are given with red in the lowest byte, the reverse of the usual RRGGBB: 0x0000FF
        // is red and 0xFF0000 is blue.
        modGlobals::AppendChartText(QStringLiteral("Weight: "), 9, QStringLiteral("Courier New"), 0x0000FF, false,
                                    false);
        modGlobals::AppendChartText(QStringLiteral("2.1 kg"), 10, QStringLiteral("Arial"), 0xFF0000, true, false);
        QCOMPARE(box.toPlainText(), QStringLiteral("Weight: 2.1 kg"));
        QTextCursor c(box.document());
        // A cursor reports the format of the character before it. Position 2 lies within "Weight:
        // " and position 12 within "2.1 kg", which starts at 8, so each probe reads one of the two
        // pieces.
        c.setPosition(2);
        QCOMPARE(c.charFormat().foreground().color(), QColor(255, 0, 0));  // 0x0000FF is red
        QVERIFY(!c.charFormat().fontItalic());
        c.setPosition(12);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
        QVERIFY(c.charFormat().fontItalic());
        QCOMPARE(c.charFormat().fontPointSize(), 10.0);
        // With a selection and the before-flag the new text goes in front of it.
        QTextCursor sel(box.document());
        sel.setPosition(8);
        // From 8 to 14 the selection covers exactly "2.1 kg", which must still be there after the
        // insertion.
        sel.setPosition(14, QTextCursor::KeepAnchor);
        box.setTextCursor(sel);
        modGlobals::AppendChartText(QStringLiteral("about "), 9, QStringLiteral("Arial"), 0, false, true);
        QCOMPARE(box.toPlainText(), QStringLiteral("Weight: about 2.1 kg"));
        modGlobals::SetChartTextBoxProvider({});
    }

    void progressRange()
    {
        QProgressBar bar;
        bar.setRange(3, 7);
        // A last argument of 0 changes nothing: the bar keeps its maximum of 7. With 25 the range
        // becomes 0 to 25.
        modGlobals::SetProgressRange(&bar, 1, 0);
        QCOMPARE(bar.maximum(), 7);
        modGlobals::SetProgressRange(&bar, 1, 25);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 25);
    }

    void catalogueProbes()
    {
        // The function is created with four parameters so that the count has a known answer. Its
        // name is stored in small letters, while the probes ask in mixed case and still have to
        // find it.
        TestDatabase::admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.nurse_loadpxdoctors(a code, b code, c int, d text) "
            "RETURNS TABLE (id text) LANGUAGE sql AS $$ SELECT d $$"));
        MessageRecorder messages;
        QCOMPARE(modGlobals::IsProcedureMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_LoadPxDoctors")), false);
        QCOMPARE(modGlobals::IsProcedureMissing(QStringLiteral("STATION"), QStringLiteral("Nurse_NoSuchThing")), true);
        QCOMPARE(modGlobals::GetProcedureParamCount(QStringLiteral("STATION"), QStringLiteral("Nurse_LoadPxDoctors")),
                 qint16(4));
        // A count of 0 also stands for a procedure that does not exist, so it does not prove that
        // there is one without parameters.
        QCOMPARE(modGlobals::GetProcedureParamCount(QStringLiteral("STATION"), QStringLiteral("Nurse_NoSuchThing")),
                 qint16(0));
        QCOMPARE(messages.count(), 0);
        // A failing probe reports and answers its default.
        QCOMPARE(modGlobals::IsProcedureMissing(QStringLiteral("MASTER"), QStringLiteral("sp_who")), true);
        QCOMPARE(modGlobals::GetProcedureParamCount(QStringLiteral("MASTER"), QStringLiteral("sp_who")), qint16(0));
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // The probes switch nothing: the next unqualified statement still works the same.
        QCOMPARE(Db().Open(QStringLiteral("SELECT current_schema() AS s")).text(QStringLiteral("s")),
                 QStringLiteral("public"));
    }

    void fieldExists()
    {
        // The server folds the unquoted alias to small letters, so the column is called idnum.
        core::Recordset rs = Db().Open(QStringLiteral("SELECT 1 AS IDNum"));
        QVERIFY(modGlobals::FieldExists(rs, QStringLiteral("idnum")));
        QVERIFY(!modGlobals::FieldExists(rs, QStringLiteral("hospnum")));
    }

    void unloadAllFormsKeepsTheMainWindow()
    {
        // Shared with the connections: a form destroyed after this test still has its list.
        auto closed = std::make_shared<QStringList>();
        // The name is copied into the connection because it is needed when the widget is already
        // being destroyed.
        auto makeForm = [closed](const QString &name) {
            auto *w = new QWidget;
            w->setObjectName(name);
            QObject::connect(w, &QObject::destroyed, [closed, name] { *closed << name; });
            core::RegisterForm(w);
            w->show();
            return w;
        };
        // The form registered first is the one that UnloadAllForms keeps.
        QWidget *main = makeForm(QStringLiteral("main"));
        modGlobals::UnloadAllForms();
        // Deferred deletions wait for an event loop, which does not run inside a test, so they are
        // delivered by hand before the result is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed->isEmpty());
        QStringList closeOrder;
        for (const char *n : {"first", "second", "third"}) {
            QWidget *w = makeForm(QString::fromLatin1(n));
            // The filter notes each Close event as it arrives, which gives the order of closing
            // independently of when the widgets are deleted.
            w->installEventFilter(this);
            m_closeOrder = &closeOrder;
        }
        modGlobals::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Forms close in the reverse of their registration, the newest first, and the main form is
        // not among them.
        QCOMPARE(closeOrder, (QStringList{"third", "second", "first"}));
        QCOMPARE(core::LoadedForms(), QList<QWidget *>{main});
        // The main form survived the unloading, so the test has to delete it itself.
        delete main;
    }

    // Dropping the table makes every log write fail from here on, which is why this runs after the
    // test that reads the log.
    void stationLogFailsSilently()
    {
        TestDatabase::admin().Execute(QStringLiteral("DROP TABLE station.tbstationlogs"));
        MessageRecorder messages;
        {
            // Inside a transaction the failure must not spoil the caller's work either.
            core::Transaction t(Db());
            modGlobals::WriteStationLog(QStringLiteral("A-1"), QStringLiteral("gone"), QStringLiteral("N01"),
                                        QStringLiteral("DRA"));
            // PostgreSQL refuses further statements in a transaction once one has failed, unless
            // it is rolled back to a savepoint. That this query still works shows that the failed
            // log write was kept apart from the caller's transaction.
            QCOMPARE(Db().Open(QStringLiteral("SELECT 1 AS one")).RecordCount(), 1);
            t.commit();
        }
        QCOMPARE(messages.count(), 0);
    }

protected:
    // Returning false lets the event go on to the form, so watching does not stop it from closing.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Close && m_closeOrder)
            *m_closeOrder << o->objectName();
        return false;
    }

private:
    // Null until the unloading test points it at its own local list; the filter records nothing
    // while it is null.
    QStringList *m_closeOrder = nullptr;
};

QTEST_MAIN(tst_ModGlobals)
#include "tst_modglobals.moc"
