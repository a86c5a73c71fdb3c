#pragma once

#include "core/LongWork.h"

#include <QElapsedTimer>
#include <QString>

namespace orva {
class TQuorinCopyFile;
}

namespace orva::cli {

// The long work of one command (an import, a combine, a copy): for as long as it lasts, SIGINT
// and SIGTERM ask the work to stop rather than end the program at once, so that it can leave
// nothing behind; a second signal ends the program. When standard error is a terminal and the
// work takes more than a second, a progress line shows there, unless `quiet`.
class CommandWork {
public:
    explicit CommandWork(bool quiet);
    ~CommandWork();
    CommandWork(const CommandWork&) = delete;
    CommandWork& operator=(const CommandWork&) = delete;

    // The monitor to give the work.
    const WorkMonitor& monitor() const { return m_monitor; }

    // The exit code of a program whose work a signal stopped: 128 + the signal's number.
    static int stoppedExitCode();

private:
    void showProgress(qint64 done, qint64 total);

    WorkMonitor m_monitor;
    bool m_showing = false;
    QElapsedTimer m_started;
    qint64 m_lastShownAt = -1;
    bool m_lineShown = false;
};

// Runs the copy-file component's copy with the progress line and stop signals of a long command;
// raises Cancelled when a signal stopped it.
bool copyWithProgress(TQuorinCopyFile& copy, bool quiet);

} // namespace orva::cli
