/*
 * Turns SIGINT and SIGTERM into a Qt signal: the handler writes a byte to one end of a socket
 * pair, and the event loop wakes at the other end and emits stopRequested.
 */
#include "stopsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char c = 1;
    // Non-blocking: a burst of signals that fills the pipe loses nothing that matters.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    errno = saved;
}

const int kSignals[] = {SIGINT, SIGTERM};
} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent)
{
    // While another object holds the pair, or when none can be made, no handler is installed.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::onReadable);
}

StopSignals::~StopSignals()
{
    if (!m_notifier)
        return;
    // Handlers go first: one running after the close would write to a closed or reused descriptor.
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void StopSignals::onReadable()
{
    char drained[16];
    // Reads until the socket is empty, so signals that piled up give one stopRequested.
    while (::read(g_pipe[0], drained, sizeof drained) > 0) {
    }
    emit stopRequested();
}
