#pragma once

// What the end-to-end tests share: a child process (the application, the backend, a bus, a
// keyring) whose output the test follows as it comes.

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <optional>

namespace EndToEnd {

using namespace std::chrono_literals;

inline constexpr auto kPatience = 30s;

// A child process whose output the test reads as it comes.
class Child
{
public:
    explicit Child(QString name) : m_name(std::move(name))
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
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
        if (!m_process.waitForFinished(int(timeout.count())) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        m_output += m_process.readAll();
        return m_process.exitCode();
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
