#pragma once
// One running program per user: a lock file in the user's runtime folder. The
// lock is held by the process and freed when it ends, also after a crash.

#include <QString>

#include <memory>

class QLockFile;

namespace mainwindow {

class InstanceLock {
public:
    // The lock file of this user (the tests point it elsewhere).
    static QString DefaultPath();
    static void SetPath(const QString &path);
    static QString Path();

    InstanceLock();
    ~InstanceLock();
    // True when this process now holds the lock; False when another running
    // instance holds it.
    bool Acquire();
    void Release();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace mainwindow
