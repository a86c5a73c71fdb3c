#pragma once

#include "platform/DataCopy.h"

#include <QtGlobal>
#include <exception>
#include <functional>

namespace orva {

// How a long operation (import, combine, a saved copy) tells how far it got and learns that it
// is to stop. Either may be left empty. Both are called on the thread that runs the operation.
struct WorkMonitor {
    // The bytes written so far and the bytes the whole work is expected to write (the sizes the
    // sources had when it started; a source that grows meanwhile may take `done` past it).
    std::function<void(qint64 done, qint64 total)> progress;
    // Asked between steps of the work; true stops it.
    std::function<bool()> cancelled;
};

// Raised by an operation that stopped because its monitor asked it to. Nothing is left of it:
// no result, no temporary file, an existing target and its description as they were. It is no
// failure and carries no message.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// Counts the bytes of one operation's copies into the monitor's progress.
class ProgressCounter {
public:
    ProgressCounter(const WorkMonitor& monitor, qint64 total)
        : m_monitor(monitor)
        , m_total(total)
    {
    }

    // The watch of one copy, adding its bytes to the count.
    CopyMonitor copyMonitor()
    {
        return {[this](qint64 bytes) { add(bytes); }, m_monitor.cancelled};
    }
    void add(qint64 bytes)
    {
        m_done += bytes;
        if (m_monitor.progress)
            m_monitor.progress(m_done, m_total);
    }
    // Raises Cancelled when the monitor asks to stop.
    void checkCancelled() const
    {
        if (m_monitor.cancelled && m_monitor.cancelled())
            throw Cancelled();
    }
    qint64 done() const { return m_done; }

private:
    const WorkMonitor& m_monitor;
    qint64 m_total;
    qint64 m_done = 0;
};

} // namespace orva
