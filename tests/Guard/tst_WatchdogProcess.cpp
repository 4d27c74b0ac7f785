// The overlay watchdog in a process of its own (watchdog_probe) whose main thread blocks for
// good: the watchdog reports to the fake backend and ends the process with status 1.

#include "FakeBackend.h"
#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIClient.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace Morvane;

namespace {

const auto kToken = u"watchdog-sekret-4711"_s;
const auto kEventPath = u"/api/v1/client-event"_s;
constexpr int kSlack = 1500; // for a busy machine, ms
constexpr int kSeenLate = 250; // how late a line may be seen on a busy machine, ms; shortens what is measured

// What the test saw of one run of the probe, in ms since it started.
struct ProbeRun
{
    qint64 blockedAt = -1; // "blocking" on stdout
    qint64 trippedAt = -1; // the fault line on stderr
    qint64 endedAt = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray output; // stdout and stderr
};

ProbeRun runProbe(const QStringList &arguments, qint64 limit)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every log category on: the token must still appear in none of them.
    environment.insert(u"QT_LOGGING_RULES"_s, u"*.debug=true"_s);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(WATCHDOG_PROBE), arguments);

    ProbeRun run;
    QByteArray out;
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limit) {
        const bool ended = probe.waitForFinished(5) || probe.state() == QProcess::NotRunning;
        out += probe.readAllStandardOutput();
        err += probe.readAllStandardError();
        const qint64 now = clock.elapsed();
        if (run.blockedAt < 0 && out.contains("blocking\n"))
            run.blockedAt = now;
        if (run.trippedAt < 0 && err.contains("Main thread did not answer for "))
            run.trippedAt = now;
        if (ended) {
            run.endedAt = now;
            break;
        }
    }
    if (run.endedAt < 0) {
        probe.kill();
        probe.waitForFinished();
    }
    run.exitStatus = probe.exitStatus();
    run.exitCode = probe.exitCode();
    run.output = out + err;
    return run;
}

// The headers as sorted "name: value" lines, to compare and to read.
QByteArray headerLines(const FakeBackend::Request &request)
{
    QByteArrayList lines;
    for (const auto &[name, value] : request.headers)
        lines << name.toLower() + ": " + value;
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

// The request the backend client itself sends for "guard_watchdog", to hold the probe's against.
FakeBackend::Request clientsOwnRequest(FakeBackend &backend)
{
    QNetworkAccessManager network;
    auto store = std::make_shared<KeychainTokenStore>(std::make_shared<InMemoryKeychain>());
    QCoro::waitFor(store->save(kToken));
    APIClient client(backend.baseUrl(), &network, store, std::nullopt);
    QCoro::Task<> sent = client.clientEvent(ClientEventKind::guardWatchdog, 2s);
    QCoro::waitFor(sent);
    const auto requests = backend.requests("POST", kEventPath);
    backend.clearLog();
    return requests.value(0);
}

} // namespace

class TestWatchdogProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blockedMainThreadEndsTheProcess_data()
    {
        QTest::addColumn<bool>("ownTiming"); // false: the probe runs with the real timing
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("reportWait");
        QTest::addColumn<int>("reportTimeout");
        QTest::addColumn<int>("answering"); // how long the main thread answers before it blocks
        QTest::addColumn<int>("replyDelay"); // of the backend
        QTest::addColumn<int>("reportTakes"); // from the trip to the end of the process

        QTest::addRow("answering backend: ends as soon as the report is in")
            << true << 50 << 400 << 3000 << 2000 << 600 << 0 << 0;
        QTest::addRow("hanging backend: the wait for the report bounds it")
            << true << 50 << 400 << 800 << 5000 << 600 << 30'000 << 800;
        QTest::addRow("hanging backend: the report's time-out ends it sooner")
            << true << 50 << 400 << 3000 << 500 << 300 << 30'000 << 500;
        QTest::addRow("real timing, hanging backend")
            << false << 1000 << 10'000 << 3000 << 2000 << 1200 << 30'000 << 2000;
    }

    void blockedMainThreadEndsTheProcess()
    {
        QFETCH(bool, ownTiming);
        QFETCH(int, interval);
        QFETCH(int, threshold);
        QFETCH(int, reportWait);
        QFETCH(int, reportTimeout);
        QFETCH(int, answering);
        QFETCH(int, replyDelay);
        QFETCH(int, reportTakes);

        FakeBackend backend;
        backend.on("POST", kEventPath, FakeBackend::json(200, "{}"));
        const FakeBackend::Request expected = clientsOwnRequest(backend);
        QVERIFY(!expected.method.isEmpty());

        FakeBackend::Reply reply = FakeBackend::json(200, "{}");
        reply.delay = std::chrono::milliseconds(replyDelay);
        backend.on("POST", kEventPath, reply);

        QStringList arguments{backend.baseUrl().toString(), kToken, QString::number(answering)};
        if (ownTiming) {
            for (const int ms : {interval, threshold, reportWait, reportTimeout})
                arguments << QString::number(ms);
        }
        const ProbeRun run = runProbe(arguments, answering + threshold + interval + reportWait + 2 * kSlack);

        QVERIFY2(run.endedAt >= 0, "the probe was still running");
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.blockedAt >= 0, "the watchdog tripped while the main thread answered");
        QVERIFY2(run.trippedAt >= 0, run.output.constData());

        // The last answer came at most one interval before the block.
        const qint64 silence = run.trippedAt - run.blockedAt;
        QVERIFY2(silence >= threshold - interval - kSeenLate, QByteArray::number(silence).constData());
        QVERIFY2(silence <= threshold + interval + kSlack, QByteArray::number(silence).constData());
        const qint64 reporting = run.endedAt - run.trippedAt;
        QVERIFY2(reporting >= reportTakes - kSeenLate, QByteArray::number(reporting).constData());
        QVERIFY2(reporting <= reportTakes + kSlack, QByteArray::number(reporting).constData());

        // The report: what the client itself sends, from another thread.
        const auto requests = backend.requests("POST", kEventPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header("Authorization"), "Bearer " + kToken.toUtf8());
        const QJsonObject body{{u"kind"_s, u"guard_watchdog"_s}};
        QCOMPARE(QJsonDocument::fromJson(requests.first().body).object(), body);
        QCOMPARE(requests.first().body, expected.body);
        QCOMPARE(headerLines(requests.first()), headerLines(expected));

        QVERIFY2(!run.output.contains(kToken.toUtf8()), "the token was logged");
    }
};

QTEST_GUILESS_MAIN(TestWatchdogProcess)
#include "tst_WatchdogProcess.moc"
