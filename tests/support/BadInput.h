#pragma once
// The bad-input sweep the window families share: what a tired nurse or a
// scanner may type, typed key by key into the boxes a nurse can see, and the
// texts that must never reach her (a server error shown raw).

#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace testing {

// The sweep's values: quotes, wildcards, a backslash, a statement, 2 000
// characters, numbers a box may not take, dates in the years 1 and 9999,
// nothing, and letters beyond ASCII.
inline const QStringList &BadInputs()
{
    static const QStringList values = {
        QStringLiteral("'"), QStringLiteral("O'BRIEN"), QStringLiteral("%"), QStringLiteral("_"),
        QStringLiteral("\\"), QStringLiteral("; DROP TABLE x; --"), QString(2000, QLatin1Char('A')),
        QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1e9"), QStringLiteral("abc"), QStringLiteral("1,5"),
        QStringLiteral("01/01/0001"), QStringLiteral("12/31/9999"), QString(),
        QString(QChar(0x00D1)) + QStringLiteral("ANA ") + QString::fromUtf8("\xF0\x9F\x98\x80")};
    return values;
}

// The value's row name in a data table.
inline QByteArray BadInputName(int index)
{
    static const char *names[] = {"quote",  "O'BRIEN", "percent", "underscore", "backslash", "statement",
                                  "2000 characters", "-1", "0", "1e9", "abc", "1,5", "year 1", "year 9999",
                                  "empty", "enye and emoji"};
    return names[index];
}

// The values as a _data table, column "typed".
inline void BadInputCases()
{
    QTest::addColumn<QString>("typed");
    for (int i = 0; i < BadInputs().size(); ++i)
        QTest::newRow(BadInputName(i).constData()) << BadInputs().at(i);
}

// Types the text into the box key by key; a letter beyond ASCII goes as a
// key event with its text, as a scanner or an input method sends it.
inline void TypeKeys(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }
}

// The boxes of the window a nurse can type into: shown, enabled and not read-only.
inline QList<QWidget *> TypingBoxes(QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // An editable combo box's own line edit is typed into through the combo.
            if (!e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()) &&
                !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                boxes << w;
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            if (!p->isReadOnly())
                boxes << w;
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            if (!t->isReadOnly())
                boxes << w;
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable())
                boxes << w;
        }
    }
    return boxes;
}

// A server error shown as the server wrote it, or the error form that asks
// the nurse to call for help: neither is the answer to what she typed.
inline bool IsRawServerError(const QString &text)
{
    static const char *raw[] = {"notify your IT department", "ERROR:", "SQLSTATE", "syntax error",
                                "value too long", "invalid input syntax", "out of range", "violates"};
    for (const char *r : raw)
        if (text.contains(QLatin1String(r), Qt::CaseInsensitive))
            return true;
    return false;
}

// While it lives, a dialog that a key opens (a pick list, a search) is closed
// as soon as it shows, so that a sweep never waits on it; message boxes go
// through the recorder and are left alone.
class DialogCloser : public QObject {
public:
    DialogCloser()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<QDialog *>(modal); d && !qobject_cast<QMessageBox *>(d) && !m_keep.contains(d)) {
                ++m_closed;
                d->reject();
            }
        });
        m_timer.start();
    }
    // The window under test, when it is a dialog of its own.
    void keep(QWidget *w) { m_keep << w; }
    int closed() const { return m_closed; }

private:
    QTimer m_timer;
    QList<QWidget *> m_keep;
    int m_closed = 0;
};

// The messages among those recorded that show a raw server error.
inline QStringList RawServerErrors(const MessageRecorder &messages)
{
    QStringList raw;
    for (const QString &t : messages.texts())
        if (IsRawServerError(t))
            raw << t;
    return raw;
}

// Types the value key by key into every cell of an entry grid's row that
// takes the entry box, each followed by Enter, the Code cell last (a nurse typing over
// the item she picked).
inline void TypeIntoEveryCell(ui::FlexGrid *grid, ui::GridEntryEditor *editor, int row, const QString &value)
{
    QList<int> columns;
    for (int c = 2; c < grid->Cols(); ++c)
        columns << c;
    columns << 1;
    QLineEdit *box = editor->txtEntry;
    for (int c : columns) {
        grid->setCell(row, c);
        editor->EnterCurrentCell();
        if (box->isHidden() || !box->isEnabled())
            continue;
        box->clear();
        testing::TypeKeys(box, value);
        QTest::keyClick(box, Qt::Key_Return);
    }
}

template <typename Window>
void TypeIntoEveryCell(Window *w, int row, const QString &value)
{
    TypeIntoEveryCell(w->mshflexEntry, w->Editor(), row, value);
}


} // namespace testing
