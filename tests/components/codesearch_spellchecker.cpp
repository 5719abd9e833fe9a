// The spell checker over the real dictionary: misspelled words turn red and
// the text stays as typed; the suggestions of the word under the caret
// replace it when picked; a dictionary that cannot be read is told once.

#include "components/clsPhoneme.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using components::clsPhoneme;
using testing::MessageRecorder;

namespace {

// The colour of the text at the word's first character.
QColor colourOf(QTextEdit &box, const QString &word)
{
    // The search is a plain substring match from the start, so a word handed in must not occur
    // earlier inside a longer one, or the colour of that place would be read instead.
    const int at = int(box.toPlainText().indexOf(word));
    // A word that is missing yields an invalid colour, which equals neither red nor black, so the
    // equality checks fail instead of passing by chance.
    if (at < 0)
        return {};
    QTextCursor c(box.document());
    // A cursor's charFormat describes the character before its position, hence the + 1: for WATR
    // in "DRINK WATR OFTEN" the word begins at 6 and position 7 reads the W. A word without any
    // colour of its own reads as black, the colour of a default brush.
    c.setPosition(at + 1);
    return c.charFormat().foreground().color();
}

// Picks the entry of the next suggestion menu, as a nurse clicks it, or
// closes the menu with Escape when it lacks the entry; remembers what it offered.
void pickSuggestion(const QString &entry, QStringList *offered)
{
    // Call this before GetSuggestions: it merely queues the polling, which then runs from the
    // event loop while the menu is up. The deadline ends the polling after five seconds when no
    // menu comes, with the offered list left as it was.
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [entry, offered, deadline, poll]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // No popup yet means another look in 10 ms, until the deadline has passed.
        if (!menu) {
            if (!deadline->hasExpired())
                QTimer::singleShot(10, qApp, *poll);
            return;
        }
        QAction *hit = nullptr;
        // The texts are appended, so a caller that reuses its list has to clear it first.
        for (QAction *a : menu->actions()) {
            *offered << a->text();
            if (a->text() == entry)
                hit = a;
        }
        // A menu entry is no widget of its own: the click lands on its place in the menu.
        if (hit)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(hit).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    };
    QTimer::singleShot(0, qApp, *poll);
}

} // namespace

class tst_SpellChecker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void misspelledWordsTurnRedAndTheTextStays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("red");
        QTest::addColumn<QStringList>("black");
        // The line break puts RETURN and WEEK in a second block, so the check has to reach past
        // the first one.
        QTest::newRow("one wrong word") << "GIVE THE MEDICINE WITH WATR.\r\nRETURN IN ONE WEEK"
                                        << QStringList{"WATR"} << QStringList{"GIVE", "MEDICINE", "RETURN", "WEEK"};
        QTest::newRow("apostrophes and lower case") << "don't skip the feedng, it's important"
                                                    << QStringList{"feedng"} << QStringList{"don't", "skip", "it's"};
        QTest::newRow("words with digits are left alone") << "PARACETAMOL 500MG EVRY 4H"
                                                          << QStringList{"EVRY"} << QStringList{"500MG", "4H"};
        QTest::newRow("all right") << "TAKE A BATH DAILY" << QStringList{} << QStringList{"TAKE", "BATH", "DAILY"};
    }
    void misspelledWordsTurnRedAndTheTextStays()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, red);
        QFETCH(QStringList, black);
        clsPhoneme checker;
        QTextEdit box;
        box.setPlainText(text);
        // Read back from the box and not taken from the column, because the text edit turns the
        // \r\n of the first row into a single \n.
        const QString before = box.toPlainText();
        QTextCursor caret = box.textCursor();
        // Position 3 lies inside the first word of each row; finding the caret there afterwards
        // shows that colouring does not move it.
        caret.setPosition(3);
        box.setTextCursor(caret);
        checker.SpellCheck(&box);
        QCOMPARE(box.toPlainText(), before);
        QCOMPARE(box.textCursor().position(), 3);
        for (const QString &w : red)
            QVERIFY2(colourOf(box, w) == QColor(Qt::red), qPrintable(w));
        for (const QString &w : black)
            QVERIFY2(colourOf(box, w) == QColor(Qt::black), qPrintable(w));
    }

    void aCorrectedWordTurnsBlackAgain()
    {
        clsPhoneme checker;
        QTextEdit box;
        box.setPlainText(QStringLiteral("KEEP WARM AND DRYY"));
        checker.SpellCheck(&box);
        QCOMPARE(colourOf(box, QStringLiteral("DRYY")), QColor(Qt::red));
        QTextCursor c(box.document());
        // Deleting the last Y leaves DRY with the red format of the first check still on its
        // letters, so the second check has to clear old colours as well as set new ones.
        c.setPosition(int(box.toPlainText().size()));
        c.deletePreviousChar();
        checker.SpellCheck(&box);
        QCOMPARE(box.toPlainText(), QStringLiteral("KEEP WARM AND DRY"));
        QCOMPARE(colourOf(box, QStringLiteral("DRY")), QColor(Qt::black));
    }

    void aPickedSuggestionReplacesTheWordUnderTheCaret()
    {
        clsPhoneme checker;
        QTextEdit box;
        box.resize(400, 200);
        box.show();
        box.setPlainText(QStringLiteral("DRINK WATR OFTEN"));
        checker.SpellCheck(&box);
        QTextCursor caret = box.textCursor();
        // WATR covers positions 6 to 9, so 8 puts the caret in the middle of the word, between A
        // and T.
        caret.setPosition(8);
        box.setTextCursor(caret);
        QStringList offered;
        pickSuggestion(QStringLiteral("WATER"), &offered);
        checker.GetSuggestions(&box);
        QVERIFY2(offered.contains(QStringLiteral("WATER")), qPrintable(offered.join(QLatin1Char('|'))));
        QCOMPARE(box.toPlainText(), QStringLiteral("DRINK WATER OFTEN"));
        QCOMPARE(colourOf(box, QStringLiteral("WATER")), QColor(Qt::black));

        // A word spelled right offers nothing; the text stays.
        caret.setPosition(2);
        box.setTextCursor(caret);
        offered.clear();
        // Were a menu to open here, its entries would land in the cleared list and fail the check
        // below, even if it lacked this entry.
        pickSuggestion(QStringLiteral("DRINK"), &offered);
        checker.GetSuggestions(&box);
        // Gives the queued polls time to run, so a menu that came up late would still be noticed.
        QTest::qWait(50);
        QVERIFY(offered.isEmpty());
        QCOMPARE(box.toPlainText(), QStringLiteral("DRINK WATER OFTEN"));
    }

    void anUnreadableDictionaryIsToldOnceAndTheBoxWorksUnchecked()
    {
        MessageRecorder messages;
        clsPhoneme checker;
        // Set before the first check, so that no dictionary has been read from the usual place by
        // then.
        checker.DictionaryPath = QStringLiteral("/nonexistent/hunspell/xx_XX");
        QTextEdit box;
        box.setPlainText(QStringLiteral("WATR"));
        checker.SpellCheck(&box);
        checker.SpellCheck(&box);
        checker.GetSuggestions(&box);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("/nonexistent/hunspell/xx_XX")));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // Also guards the next line: a lost word would yield the invalid colour, which differs
        // from red too.
        QCOMPARE(box.toPlainText(), QStringLiteral("WATR"));
        QVERIFY(colourOf(box, QStringLiteral("WATR")) != QColor(Qt::red));
        // Without a dictionary a word counts as right, although the real one marks WATR as wrong.
        QVERIFY(checker.IsCorrect(QStringLiteral("WATR")));
    }
};

// Called from the main of the code search tests, which owns the QApplication that these widgets
// need. The result is zero when all tests pass.
int RunSpellCheckerTests(int argc, char **argv)
{
    tst_SpellChecker t;
    return QTest::qExec(&t, argc, argv);
}

#include "codesearch_spellchecker.moc"
