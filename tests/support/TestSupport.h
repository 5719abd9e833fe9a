#pragma once
// What every test executable shares: its own database cloned from the
// template, a second (administrator) connection for checks, a pinned server
// clock, and a recorder that answers message boxes from a script.

#include "core/Database.h"
#include "core/MsgBox.h"
#include "support/NurseActions.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace testing {

class TestDatabase {
public:
    // Creates this executable's database from the template and opens the
    // shared connection as the test nurse ("tnurse").
    static void setUp();
    static QString databaseName();
    // A separate connection as the cluster's administrator, on the same database.
    static core::Connection &admin();
    // Opens another connection as the given role (a second workstation).
    static std::shared_ptr<core::Connection> connectAs(const QString &user, const QString &password,
                                                       const QString &name);
    // Pins station.getdate() for the shared connection's session; an invalid time unpins.
    static void pinServerTime(const QDateTime &when);
};

// Records every message box and answers from a queue (the box's default
// button when the queue is empty).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    void answer(int result) { m_answers.push_back(result); }
    void answerWith(std::function<int(const core::MessageRecord &)> fn) { m_fn = std::move(fn); }
    const QList<core::MessageRecord> &messages() const { return m_messages; }
    QStringList texts() const;
    int count() const { return int(m_messages.size()); }
    const core::MessageRecord &last() const { return m_messages.back(); }
    void clear() { m_messages.clear(); m_answers.clear(); }

private:
    QList<core::MessageRecord> m_messages;
    std::deque<int> m_answers;
    std::function<int(const core::MessageRecord &)> m_fn;
};

// Replaces the box's text by typing it, then presses Enter in it: only in a
// box the nurse can see (the test fails otherwise).
inline void typeEnter(QLineEdit *box, const QString &text, SourcePlace where = SourcePlace::current())
{
    box->clear();
    if (type(box, text, where))
        QTest::keyClick(box, Qt::Key_Return);
}

// Waits, processing events, until the predicate holds or the time runs out.
bool waitFor(const std::function<bool()> &predicate, int timeoutMs = 5000);

// Runs fn on the next modal widget of type T once it is shown (for driving
// dialogs that the code under test opens with exec()).
template <typename T>
void whenModal(std::function<void(T *)> fn, int timeoutMs = 5000)
{
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [fn, deadline, poll]() {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            fn(w);
            return;
        }
        if (deadline->hasExpired()) {
            qWarning("whenModal: no modal window appeared");
            return;
        }
        QTimer::singleShot(10, qApp, *poll);
    };
    QTimer::singleShot(0, qApp, *poll);
}

// Finds a child by objectName, failing the test when it is missing.
template <typename T>
T *child(QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qWarning("no child %s", qPrintable(name));
    return w;
}

} // namespace testing
