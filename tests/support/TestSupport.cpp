/*
 * Gives a test executable its own clone of the template database, scripted message box answers and
 * a wait that keeps events running. setUp() must come first: it makes the clone, points PGDATABASE
 * at it and opens the administrator and shared connections that admin() and pinServerTime() use. A
 * recorder answers boxes from its construction to its destruction.
 */
#include "support/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>

namespace testing {

namespace {
QString g_dbName;
std::shared_ptr<core::Connection> g_admin;

QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : QString::fromLocal8Bit(v);
}

std::shared_ptr<core::Connection> adminOn(const QString &database, const QString &qtName)
{
    // OpenConnection is given no database; PGDATABASE selects it, so the variable is switched for
    // this one call and then put back.
    const QByteArray saved = qgetenv("PGDATABASE");
    qputenv("PGDATABASE", database.toLocal8Bit());
    auto c = core::OpenConnection(env("NURSE_TEST_ADMIN", "postgres"), QString(), qtName);
    if (saved.isEmpty())
        qunsetenv("PGDATABASE");
    else
        qputenv("PGDATABASE", saved);
    return c;
}
} // namespace

void TestDatabase::setUp()
{
    QString base = env("NURSE_TEST_NAME", "tst").toLower();
    static const QRegularExpression notInName(QStringLiteral("[^a-z0-9_]"));
    base.replace(notInName, QStringLiteral("_"));
    // The name enters CREATE DATABASE unquoted, hence the narrow character set. The process id
    // keeps parallel runs apart: "tst-Sweep" in process 4321 gives t_tst_sweep_4321.
    g_dbName = QStringLiteral("t_%1_%2").arg(base).arg(QCoreApplication::applicationPid());
    {
        auto maint = adminOn(QStringLiteral("postgres"), QStringLiteral("test-maint"));
        // Clones run in parallel; the template is busy only for a moment.
        for (int attempt = 0;; ++attempt) {
            try {
                maint->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                                   .arg(g_dbName, env("NURSE_TEST_TEMPLATE", "nurse_template")));
                break;
            } catch (const core::DbError &e) {
                // Attempts 0 to 50 each sleep 100 ms, so the 52nd failure ends the run, after at
                // least 5.1 s. Any DbError is retried, whatever its cause.
                if (attempt > 50)
                    qFatal("cannot clone the template: %s", qPrintable(e.description()));
                QThread::msleep(100);
            }
        }
    }
    // Stays set, unlike in adminOn(), so that the shared connection and later connectAs() calls
    // reach the clone.
    qputenv("PGDATABASE", g_dbName.toLocal8Bit());
    g_admin = adminOn(g_dbName, QStringLiteral("test-admin"));
    // Releases the connection while the application object is being destroyed, ahead of static
    // destruction.
    qAddPostRoutine([] { g_admin.reset(); });
    core::SetSharedConnection(core::OpenConnection(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                   QStringLiteral("test-shared")));
}

QString TestDatabase::databaseName()
{
    return g_dbName;
}

core::Connection &TestDatabase::admin()
{
    return *g_admin;
}

std::shared_ptr<core::Connection> TestDatabase::connectAs(const QString &user, const QString &password,
                                                          const QString &name)
{
    return core::OpenConnection(user, password, name);
}

void TestDatabase::pinServerTime(const QDateTime &when)
{
    core::Db().Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', ?, false)"),
                       {when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QString()});
}

MessageRecorder::MessageRecorder()
{
    core::SetMsgBoxResponder([this](const core::MessageRecord &r) {
        core::MessageRecord rec = r;
        int a;
        // A function set by answerWith() wins, and the queue is then left untouched.
        if (m_fn)
            a = m_fn(r);
        else if (!m_answers.empty()) {
            a = m_answers.front();
            m_answers.pop_front();
        } else {
            a = core::DefaultAnswer(r.style);
        }
        rec.answer = a;
        // Appended only after the answer is known, so a box raised inside m_fn is recorded before
        // the one that led to it.
        m_messages.append(rec);
        return a;
    });
}

MessageRecorder::~MessageRecorder()
{
    core::SetMsgBoxResponder({});
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        out << m.text;
    return out;
}

bool waitFor(const std::function<bool()> &predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The predicate is tested before the deadline, so a condition that already holds succeeds even
    // with a timeout of 0.
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

} // namespace testing
