#pragma once

// What the benches that start Morvane share: medians, a process's CPU time, the frames a Qt Quick
// child logs, and signing in through the real window.

#include "Child.h"
#include "Desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace Bench {

using namespace EndToEnd;

// The password the benches' backend is started with.
inline const QString kPassword = QStringLiteral("bench-Geheimnis-1");

// A program next to the bench, such as "../Morvane/morvane".
inline QString sibling(const char *relative)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromUtf8(relative);
}

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// CPU time `pid` used so far, in seconds.
inline double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Milliseconds on the monotonic clock, the one the children's frame log is stamped with.
inline double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// `env` for a child whose render thread logs every frame it puts on the screen, stamped with the
// monotonic clock (see `frames`).
inline QProcessEnvironment withFrameLog(QProcessEnvironment env)
{
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{category}: %{message}"));
    return env;
}

struct Frame
{
    double at = 0;       // when it was on the screen, monotonic ms
    double renderMs = 0; // sync, render and swap on the render thread
};

// The frames in the output of a child started `withFrameLog`.
inline QList<Frame> frames(const QByteArray &output)
{
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\d+\\.\\d+) qt\\.scenegraph\\.time\\.renderloop: .*frame rendered in (\\d+)ms"),
        QRegularExpression::MultilineOption);
    QList<Frame> found;
    for (auto it = line.globalMatch(QString::fromUtf8(output)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found.append({match.captured(1).toDouble() * 1000.0, match.captured(2).toDouble()});
    }
    return found;
}

inline QList<Frame> framesBetween(const QByteArray &output, double from, double to)
{
    QList<Frame> inside;
    for (const Frame &frame : frames(output)) {
        if (frame.at >= from && frame.at <= to)
            inside.append(frame);
    }
    return inside;
}

// Starts the local backend with its partner idle (--test-control: idle means idle); its base URL,
// or nothing.
inline std::optional<QString> startBackend(Child &backend)
{
    backend.start(sibling("../tools/fake-backend/morvane-fake-backend"),
                  {QStringLiteral("--test-control"), QStringLiteral("--password"), kPassword, QStringLiteral("0")},
                  QProcessEnvironment::systemEnvironment());
    const auto port = backend.waitFor(QRegularExpression(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)")));
    if (!port)
        return std::nullopt;
    return QStringLiteral("http://127.0.0.1:") + *port;
}

// Signs in as `user` with `password` through the sign-in window of `app`, which was started in
// `env` and shows its first frame; false when a step fails.
inline bool signIn(Child &app, const QProcessEnvironment &env, const QString &user, const QString &password)
{
    if (!app.waitFor(QRegularExpression(QStringLiteral("The main window's first frame")), std::chrono::seconds(60)))
        return false;
    const QString window = windowNamed(env, QStringLiteral("^Morvane$"));
    QTest::qWait(500);
    if (window.isEmpty() || !xdotool(env, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
        || !xdotool(env, {QStringLiteral("key"), QStringLiteral("Tab")})
        || !xdotool(env, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), user})
        || !xdotool(env, {QStringLiteral("key"), QStringLiteral("Tab")})
        || !xdotool(env, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), password})
        || !xdotool(env, {QStringLiteral("key"), QStringLiteral("Return")}))
        return false;
    return bool(app.waitFor(QRegularExpression(QStringLiteral("The main window shows the tabs")), std::chrono::seconds(60)));
}

} // namespace Bench
