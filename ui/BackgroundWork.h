#pragma once

#include "core/LongWork.h"

#include <QObject>
#include <atomic>
#include <functional>

namespace orva {

// Runs one long operation (an import, a combine, a saved copy) on a thread of its own while the
// window's event loop goes on: the window repaints, moves and takes input meanwhile. run()
// returns when the work has ended, so that what follows the work in a handler happens then, in
// its order. The work never touches a widget; the window learns of its progress from
// progressChanged(), emitted on the window's thread a few dozen times a second.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWork(QObject* parent = nullptr);
    ~BackgroundWork() override;

    // Runs `work`, giving it a monitor that counts its bytes and tells it when to stop; rethrows
    // what it raised (Cancelled when it was stopped). Only one work runs at a time.
    void run(const std::function<void(const WorkMonitor&)>& work);

    bool isRunning() const { return m_running; }
    // Asks the running work to stop; it then leaves everything as it was.
    void cancel() { m_cancelled = true; }
    // How long after its start the work has run, in milliseconds; 0 when none runs.
    qint64 elapsed() const;

Q_SIGNALS:
    void progressChanged(qint64 done, qint64 total);

private:
    bool m_running = false;
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    qint64 m_startedAt = 0;
};

} // namespace orva
