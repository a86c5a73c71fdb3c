#include "ui/BackgroundWork.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <thread>

namespace orva {

namespace {

// How often the window learns of the work's progress.
constexpr int progressIntervalMs = 25;

} // namespace

BackgroundWork::BackgroundWork(QObject* parent)
    : QObject(parent)
{
}

BackgroundWork::~BackgroundWork() = default;

qint64 BackgroundWork::elapsed() const
{
    return m_running ? QDateTime::currentMSecsSinceEpoch() - m_startedAt : 0;
}

void BackgroundWork::run(const std::function<void(const WorkMonitor&)>& work)
{
    m_running = true;
    m_cancelled = false;
    m_done = 0;
    m_total = 0;
    m_startedAt = QDateTime::currentMSecsSinceEpoch();

    WorkMonitor monitor;
    monitor.progress = [this](qint64 done, qint64 total) {
        m_done = done;
        m_total = total;
    };
    monitor.cancelled = [this] { return m_cancelled.load(); };

    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(monitor);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QTimer progress;
    progress.setInterval(progressIntervalMs);
    connect(&progress, &QTimer::timeout, this,
            [this] { Q_EMIT progressChanged(m_done.load(), m_total.load()); });
    progress.start();
    loop.exec();
    // The loop ends when the work does; should the program be told to end meanwhile, the work
    // is stopped and waited for.
    if (!finished)
        m_cancelled = true;
    worker.join();
    progress.stop();
    Q_EMIT progressChanged(m_done.load(), m_total.load());
    m_running = false;
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orva
