#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace Platform {

// SIGTERM and SIGINT (a session ending, `kill`, Ctrl+C in a terminal) as a request to quit,
// delivered on the event loop: the handler only writes the signal's number into a pipe, whose
// other end a socket notifier reads, so the normal quit path and every destructor run.
// One at a time per process; the previous handlers come back when it is destroyed.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // Whether both handlers are in place.
    bool isInstalled() const { return m_installed; }

Q_SIGNALS:
    // On the event loop, once per signal received; `signal` is SIGTERM or SIGINT.
    void quitRequested(int signal);

private:
    void readPipe();

    int m_fds[2] = {-1, -1};
    bool m_installed = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace Platform
