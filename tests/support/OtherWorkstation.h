#pragma once
// A second workstation saving at the same moment: its save runs on its own
// connection in a thread and holds its transaction open until another
// session waits on one of its locks, then commits. The test saves from the
// window once `Written()`, and its save waits behind the other's.

#include "core/Database.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace testing {

class OtherWorkstation {
public:
    explicit OtherWorkstation(std::function<void(core::Connection &)> save)
        : m_thread([this, save = std::move(save)] {
              try {
                  auto c = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                   QStringLiteral("workstation2"));
                  core::Transaction t(*c);
                  save(*c);
                  m_written = true;
                  const QDeadlineTimer deadline(30000);
                  while (!deadline.hasExpired() &&
                         c->Open(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")).Fields(0).toInt() ==
                             0)
                      std::this_thread::yield();
                  t.commit();
              } catch (const std::exception &e) {
                  m_error = QString::fromUtf8(e.what());
                  m_written = true;
              }
          })
    {
    }
    ~OtherWorkstation() { Finish(); }
    OtherWorkstation(const OtherWorkstation &) = delete;
    OtherWorkstation &operator=(const OtherWorkstation &) = delete;

    // Whether its save is written and waiting for the test's (false after 30 s).
    bool Written() { return testing::waitFor([this] { return m_written.load(); }, 30000); }
    // Waits for its commit; then Error() tells how it ended.
    void Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    QString Error() const { return m_error; }

private:
    std::atomic<bool> m_written{false};
    QString m_error;
    std::thread m_thread;
};

} // namespace testing
