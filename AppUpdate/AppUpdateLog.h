#pragma once

// The release check's log: category "AppUpdate", under the subsystem of the bundle identifier
// (or "AppUpdate" without one). Qt's log has no subsystem field; the default sink writes the
// category, level and message, and a test sink sees all three.

#include <QLoggingCategory>
#include <QString>

#include <functional>

namespace AppUpdate {

Q_DECLARE_LOGGING_CATEGORY(lcAppUpdate)

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel level, const QString &subsystem, const QString &message)>;

// Info as qCInfo, error as qCCritical, under lcAppUpdate.
void systemLog(LogLevel level, const QString &subsystem, const QString &message);

// One check's logger, bound to its subsystem.
class Logger
{
public:
    Logger(QString subsystem, LogSink sink) : m_subsystem(std::move(subsystem)), m_sink(std::move(sink)) {}

    void info(const QString &message) const { write(LogLevel::Info, message); }
    void error(const QString &message) const { write(LogLevel::Error, message); }

private:
    void write(LogLevel level, const QString &message) const
    {
        if (m_sink)
            m_sink(level, m_subsystem, message);
    }

    QString m_subsystem;
    LogSink m_sink;
};

} // namespace AppUpdate
