// The overlay watchdog inside the test process, with short timing: the test's main thread
// answers its pings or is blocked on purpose (waiting for the watchdog's log line or its exit).

#include "FakeBackend.h"
#include "Morvane/GuardCore/GuardWatchdog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace Morvane;

namespace {

constexpr OverlayWatchdog::Timing kQuick{.interval = 10ms, .threshold = 150ms, .reportWait = 3s, .reportTimeout = 2s};

// The watchdog's log lines, collected from whatever thread writes them. The main thread can
// block on it, which is how a test makes the main thread hang.
class WatchdogLog
{
public:
    WatchdogLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&WatchdogLog::handle);
    }
    ~WatchdogLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    WatchdogLog(const WatchdogLog &) = delete;
    WatchdogLog &operator=(const WatchdogLog &) = delete;

    // Blocks the calling thread until there are `count` lines or the time is up.
    bool blockUntil(qsizetype count, std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_lines.size() >= count; });
    }

    QStringList lines()
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        WatchdogLog *log = s_current;
        if (!log)
            return;
        if (qstrcmp(context.category, "guard-watchdog") != 0) {
            log->m_previous(type, context, message);
            return;
        }
        std::lock_guard lock(log->m_mutex);
        log->m_lines << (type == QtCriticalMsg ? message : u"not at the fault level: "_s + message);
        log->m_changed.notify_all();
    }

    static inline WatchdogLog *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_lines;
};

// Threads of this process that carry the watchdog's name (Linux keeps its last 15 bytes).
int watchdogThreads()
{
    int count = 0;
    const QString tasks = u"/proc/self/task"_s;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + u'/' + task + u"/comm"_s);
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == ".guard-watchdog")
            ++count;
    }
    return count;
}

// An exit that returns and lets the main thread, blocked in wait(), go on.
struct ExitRecorder
{
    std::mutex mutex;
    std::condition_variable called;
    std::optional<int> status;
    int requestsAtExit = -1;

    bool wait(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex);
        return called.wait_for(lock, limit, [&] { return status.has_value(); });
    }
};

} // namespace

class TestGuardWatchdog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every watchdog thread ends soon after its watchdog is stopped or dropped.
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(watchdogThreads(), 0, 2000); }

    void threadIsNamedAfterTheApplication()
    {
        QCOMPARE(OverlayWatchdog::threadName(), QStringLiteral(MORVANE_BUNDLE_ID ".guard-watchdog"));
        OverlayWatchdog watchdog(OverlayWatchdog::Mode::logsOnly(), kQuick);
        QCOMPARE(watchdogThreads(), 0);
        watchdog.start();
        QTRY_COMPARE(watchdogThreads(), 1);
    }

    void answeringMainThreadNeverTrips()
    {
        WatchdogLog log;
        OverlayWatchdog watchdog(OverlayWatchdog::Mode::logsOnly(), kQuick);
        watchdog.start();
        QTest::qWait(int(kQuick.threshold.count()) * 5); // the main thread answers meanwhile
        QCOMPARE(log.lines(), QStringList());
    }

    // Logging only, a long silence trips once; after an answer, the next silence trips again.
    void blockedMainThreadTripsOncePerSilence()
    {
        WatchdogLog log;
        OverlayWatchdog watchdog(OverlayWatchdog::Mode::logsOnly(), kQuick);
        watchdog.start();
        QTest::qWait(30);

        QVERIFY(log.blockUntil(1, 3s));
        QCOMPARE(log.lines().first(), u"Main thread did not answer for 0 s while the guard was up"_s);
        QVERIFY2(!log.blockUntil(2, kQuick.threshold * 4), "tripped twice in one silence");

        QTest::qWait(30); // the queued pings run: answered
        QVERIFY(log.blockUntil(2, 3s));
        QCOMPARE(log.lines().size(), 2);
    }

    void stoppedWatchdogNeverTrips_data()
    {
        QTest::addColumn<bool>("dropped"); // else stopped
        QTest::addRow("stopped") << false;
        QTest::addRow("dropped") << true;
    }

    void stoppedWatchdogNeverTrips()
    {
        QFETCH(bool, dropped);
        WatchdogLog log;
        auto watchdog = std::make_unique<OverlayWatchdog>(OverlayWatchdog::Mode::logsOnly(), kQuick);
        watchdog->start();
        QTRY_COMPARE(watchdogThreads(), 1);
        if (dropped)
            watchdog.reset();
        else
            watchdog->stop();
        QVERIFY(!log.blockUntil(1, kQuick.threshold * 3));
        QCOMPARE(watchdogThreads(), 0); // it ended within an interval
    }

    // Ending the process comes after the report, or without one when there is no token to send.
    void tripEndsTheProcessWithStatus1_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("tokenLater"); // read after the start, as the overlay does
        QTest::addColumn<int>("reported");
        QTest::addRow("report sent first") << true << false << 1;
        QTest::addRow("token handed in after the start") << true << true << 1;
        QTest::addRow("signed out: nothing to send") << false << false << 0;
    }

    void tripEndsTheProcessWithStatus1()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, tokenLater);
        QFETCH(int, reported);

        WatchdogLog log;
        FakeBackend backend;
        backend.on("POST", u"/api/v1/client-event"_s, FakeBackend::json(204, {}));
        ExitRecorder exit;
        const OverlayWatchdog::Report report{
            backend.baseUrl(), signedIn && !tokenLater ? std::optional(u"sekret"_s) : std::nullopt, u"7"_s};
        OverlayWatchdog watchdog(OverlayWatchdog::Mode::endsProcess(report), kQuick, [&](int status) {
            std::lock_guard lock(exit.mutex);
            exit.requestsAtExit = backend.count("POST", u"/api/v1/client-event"_s);
            exit.status = status;
            exit.called.notify_all();
        });
        watchdog.start();
        if (tokenLater)
            watchdog.setReportToken(u"sekret"_s);

        QElapsedTimer blocked;
        blocked.start();
        QVERIFY(exit.wait(5s));
        QCOMPARE(exit.status, std::optional(1));
        QCOMPARE(exit.requestsAtExit, reported);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(blocked.elapsed() < (kQuick.threshold + kQuick.reportWait).count());
    }
};

QTEST_GUILESS_MAIN(TestGuardWatchdog)
#include "tst_GuardWatchdog.moc"
