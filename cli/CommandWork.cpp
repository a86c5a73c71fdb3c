/*
 * Wraps a long command's work: while a CommandWork lives, SIGINT and SIGTERM are caught into a
 * shared flag that its monitor reports as cancellation, and, unless quiet and only when standard
 * error is a terminal, a progress line is drawn there. The destructor restores the earlier
 * handlers and ends any shown line with a newline. copyWithProgress runs a file copy under such a
 * work and turns a stopped copy into Cancelled.
 */
#include "cli/CommandWork.h"

#include "cli/Commands.h"
#include "components/QuorinCopyFile.h"
#include "platform/FileSystem.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace orva::cli {

namespace {

// Written from the signal handler, so it must be a lock-free atomic; zero means no signal has
// come.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

extern "C" void askToStop(int signal)
{
    stopSignal.store(signal);
}

void catchSignal(int signal, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    // The first signal asks; a second one finds the default action and ends the program.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, &previous);
}

// "1.5 GiB" and the like.
QString sizeText(qint64 bytes)
{
    constexpr double mib = 1024.0 * 1024.0;
    if (bytes >= qint64(1) << 30)
        return QStringLiteral("%1 GiB").arg(double(bytes) / (mib * 1024.0), 0, 'f', 1);
    return QStringLiteral("%1 MiB").arg(double(bytes) / mib, 0, 'f', 0);
}

} // namespace

CommandWork::CommandWork(bool quiet)
    : m_showing(!quiet && ::isatty(STDERR_FILENO) == 1)
{
    stopSignal.store(0);
    catchSignal(SIGINT, previousInterrupt);
    catchSignal(SIGTERM, previousTerminate);
    m_started.start();
    m_monitor.cancelled = [] { return stopSignal.load() != 0; };
    if (m_showing)
        m_monitor.progress = [this](qint64 done, qint64 total) { showProgress(done, total); };
}

CommandWork::~CommandWork()
{
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    if (m_lineShown) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

int CommandWork::stoppedExitCode()
{
    const int signal = stopSignal.load();
    // For example SIGTERM (15) gives 143; with no signal recorded, SIGINT's 130 is used.
    return 128 + (signal != 0 ? signal : SIGINT);
}

void CommandWork::showProgress(qint64 done, qint64 total)
{
    // Nothing for work that ends within a second; then a few times a second, and at the end.
    const qint64 now = m_started.elapsed();
    const bool last = done >= total;
    // For example, at 1.5 s with the last line drawn at 1.4 s nothing is drawn, but the final call
    // is drawn whenever a second has passed.
    if (now < 1000 || (!last && m_lastShownAt >= 0 && now - m_lastShownAt < 200))
        return;
    m_lastShownAt = now;
    const int percent = total > 0 ? int(std::min<qint64>(100, done * 100 / total)) : 100;
    const QString line = QStringLiteral("\rorva: %1 of %2 (%3%)")
                             .arg(sizeText(done), sizeText(std::max(done, total)))
                             .arg(percent);
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputs("\033[K", stderr); // what a longer line left
    std::fflush(stderr);
    m_lineShown = true;
}

bool copyWithProgress(TQuorinCopyFile& copy, bool quiet)
{
    const CommandWork work(quiet);
    ProgressCounter progress(work.monitor(), claimedFileSize(copy.SourceFile()));
    const bool copied = copy.DoCopy(progress.copyMonitor());
    if (copy.LastError() == TQuorinCopyFile::Stopped)
        throw Cancelled();
    return copied;
}

} // namespace orva::cli
