#include "mainwindow/InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace mainwindow {

namespace {
QString g_path;
}

QString InstanceLock::DefaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return dir + QStringLiteral("/nursestation.lock");
}

void InstanceLock::SetPath(const QString &path)
{
    g_path = path;
}

QString InstanceLock::Path()
{
    return g_path.isEmpty() ? DefaultPath() : g_path;
}

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::Acquire()
{
    const QString path = Path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_lock = std::make_unique<QLockFile>(path);
    // The lock of a running holder never goes stale; one left by a process
    // that is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    m_lock.reset();
    return false;
}

void InstanceLock::Release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

} // namespace mainwindow
