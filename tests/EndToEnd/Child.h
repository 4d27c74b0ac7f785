#pragma once

// What the end-to-end tests share: a child process (the application, the backend, a bus, a
// keyring) whose output the test follows as it comes.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <csignal>
#include <optional>

#include <sys/prctl.h>
#include <unistd.h>

namespace EndToEnd {

using namespace std::chrono_literals;

inline constexpr auto kPatience = 30s;

// Ties a child to the test: a test that dies (a crash, the watchdog, CTest's timeout) takes its
// Xvfb, bus, keyring, backend and application with it.
inline void endWithTheTest(QProcess &process)
{
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != test)
            ::_exit(127);
    });
}

// The first line of `output` in which a sanitizer reports a fault, or an empty string.
inline QString sanitizerReport(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        if (line.contains("AddressSanitizer") || line.contains("LeakSanitizer") || line.contains("runtime error"))
            return QString::fromUtf8(line);
    }
    return {};
}

#ifdef MORVANE_BUNDLE_ID
// Marks the onboarding as done in the settings of the home `home` (for tests that start past it).
inline bool markOnboardingDone(const QString &home)
{
    const QString folder = home + QStringLiteral("/.config/Morvane");
    QFile file(folder + QStringLiteral("/" MORVANE_BUNDLE_ID ".json"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("{\"onboardingDone\": true}\n") > 0;
}
#endif

// A child process whose output the test reads as it comes.
class Child
{
public:
    explicit Child(QString name) : m_name(std::move(name))
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        endWithTheTest(m_process);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += m_process.readAll(); });
    }
    ~Child() { stop(); }

    void start(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        m_process.start(program, arguments);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // How it ended, for a failure's message.
    QString ending() const
    {
        if (isRunning())
            return QStringLiteral("%1 still runs").arg(m_name);
        return m_process.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("%1 crashed (%2)").arg(m_name, m_process.errorString())
                   : QStringLiteral("%1 ended with %2").arg(m_name).arg(m_process.exitCode());
    }
    qint64 processId() const { return m_process.processId(); }
    // Gives the process its standard input, then closes it.
    void feed(const QByteArray &input)
    {
        m_process.write(input);
        m_process.closeWriteChannel();
    }
    // Waits for the end; the exit status, or -1 when it did not end in time or crashed.
    int finish(std::chrono::milliseconds timeout = kPatience)
    {
        const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(int(timeout.count()));
        if (!ended || m_process.error() == QProcess::FailedToStart || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        m_output += m_process.readAll();
        return m_process.exitCode();
    }
    // Ends the process as the session's end does (SIGTERM: the application quits as from its
    // menu) and waits; its exit status, or -1 when it did not end in time or crashed.
    int quit(std::chrono::milliseconds timeout = kPatience)
    {
        if (m_process.state() != QProcess::NotRunning)
            m_process.terminate();
        return finish(timeout);
    }
    const QByteArray &output() const { return m_output; }
    const QString &name() const { return m_name; }

    // Waits until the output matches; the match's first group (or the whole match).
    std::optional<QString> waitFor(const QRegularExpression &pattern, std::chrono::milliseconds timeout = kPatience)
    {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(m_output));
            if (match.hasMatch())
                return match.lastCapturedIndex() >= 1 ? match.captured(1) : match.captured(0);
            if (clock.elapsed() > timeout.count() || m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            m_process.waitForReadyRead(200);
        }
    }

private:
    QString m_name;
    QProcess m_process;
    QByteArray m_output;
};

} // namespace EndToEnd
