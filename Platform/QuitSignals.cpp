/*
 * Carries SIGTERM and SIGINT out of the signal handler to the event loop through a socket pair.
 * The constructor publishes the write end in g_writeFd before it installs onSignal; readPipe then
 * turns each byte into quitRequested.
 */
#include "Platform/QuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

// The write end, read by the handler (only async-signal-safe calls there).
volatile sig_atomic_t g_writeFd = -1;
struct sigaction g_previous[2];
constexpr int kSignals[2] = {SIGTERM, SIGINT};

void onSignal(int signal)
{
    // write() may change errno, and the interrupted code may be just about to read its own.
    const int saved = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds a request: dropping this one loses nothing.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // A second object stops here with m_fds at -1, so its destructor leaves the first one's
    // handlers alone.
    if (g_writeFd >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    g_writeFd = m_fds[1];
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = true;
    // sigaction stands left of &&, so the second handler is installed even when the first failed.
    for (int i = 0; i < 2; ++i)
        m_installed = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0 && m_installed;
}

QuitSignals::~QuitSignals()
{
    if (m_fds[1] < 0)
        return;
    // Handlers go back before the descriptors close, so a late signal cannot write to a reused
    // number.
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_writeFd = -1;
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void QuitSignals::readPipe()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(m_fds[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            Q_EMIT quitRequested(numbers[i]);
    }
}

} // namespace Platform
