/*
 * Tests the live event stream from its parts up to the whole loop. Plain calls check how bytes
 * become lines, how lines become refreshes, and how outcomes become waits. The later tests run the
 * loop against a fake backend: it connects with the stored token, runs the status and day steps
 * for each day event, and waits before it connects again. The waits are replaced by ones that the
 * test fires by hand, so most tests check a delay without sitting through it. init() builds a new
 * set of objects for each test, and cleanup() has to stop the loop before they are destroyed.
 */
#include "Morvane/App/Sync/LiveSync.h"

#include "TestWaits.h"
#include "Unreachable.h"
#include "Platform/Clock.h"
#include "tests/Backend/ClientHarness.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using LiveOutcome = LiveSync::Outcome;
using TestSupport::TestWaits;

// Lets lists of outcomes serve as columns in the test tables. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(LiveOutcome)

namespace {

const QString kEvents = u"/api/v1/events"_s;

// The log lines of the category "live".
QStringList g_liveLog;
// Null until initTestCase() has installed captureLog, which passes messages on through it.
QtMessageHandler g_previousHandler = nullptr;

// Lines of the category "live" are kept and not printed. All others go to the handler that was in
// place before, so QTest still sees them. The category can be null, hence the check before the
// comparison.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "live") == 0) {
        g_liveLog.append(message);
        return;
    }
    g_previousHandler(type, context, message);
}

// Feeds the lines one at a time, as the stream does, and counts the refreshes they ask for.
int refreshesFor(const QList<QByteArray> &lines)
{
    // One reader for all lines, because the event name from one line decides what a later data
    // line does.
    LiveSync::LineReader reader;
    int refreshes = 0;
    for (const QByteArray &line : lines)
        refreshes += reader.handle(line) ? 1 : 0;
    return refreshes;
}

// Every line the chunks hold, in order, the last without a line end included.
QList<QByteArray> split(const QList<QByteArray> &chunks)
{
    LiveSync::LineReader reader;
    QList<QByteArray> lines;
    for (const QByteArray &chunk : chunks) {
        reader.append(chunk);
        // A chunk can hold several lines or none that is complete, so the reader is emptied after
        // each one. What is left without a line end comes from rest() once the chunks are used up.
        while (auto line = reader.nextLine())
            lines.append(*line);
    }
    if (auto last = reader.rest())
        lines.append(*last);
    return lines;
}

} // namespace

// Records the two refresh steps in the order they run.
class Refreshes : public QObject
{
    Q_OBJECT
public:
    QStringList calls;

    RefreshStep step(const QString &name)
    {
        // The step captures this object, so a Refreshes has to outlive the loop that holds its
        // steps.
        return [this, name] { return record(name); };
    }

Q_SIGNALS:
    void called();

private:
    // The name is taken by value: a coroutine keeps its parameters in its own frame, while a
    // reference could outlive the caller's string.
    QCoro::Task<> record(QString name)
    {
        calls.append(name);
        Q_EMIT called();
        co_return;
    }
};

// Wraps run() so that a test can see it return. start() drops the task it gets back; QCoro
// coroutines begin at once and go on without it. The flag behind the pointer therefore has to live
// as long as the loop.
QCoro::Task<> runUntilStopped(LiveSync *live, RefreshStep statusItem, RefreshStep day, bool *done)
{
    co_await live->run(std::move(statusItem), std::move(day));
    *done = true;
}

class TestLiveSync : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClientHarness> h;
    std::unique_ptr<TestWaits> waits;
    std::unique_ptr<LiveSync> live;
    std::unique_ptr<Refreshes> refreshes;
    // Set when run() has returned, which tells a loop that has ended from one that merely waits.
    bool done = false;

    // The unit fixes the jitter: 0.0 gives 0.8 times the wait, 0.5 the wait itself and 1.0 gives
    // 1.2 times. It has to be set before the loop runs, since the loop starts within this call.
    void start(double unit = 0.5)
    {
        live->setRandomUnit([unit] { return unit; });
        runUntilStopped(live.get(), refreshes->step(u"status"_s), refreshes->step(u"day"_s), &done);
    }
    // Saves the token straight into the store, without a login request that would show up in the
    // backend's counts.
    void signIn() { QCoro::waitFor(h->store->save(u"tok-1"_s)); }
    bool waitForConnections(int count)
    {
        return FakeBackend::waitFor([&] { return h->backend.streamConnections() >= count; });
    }
    // Waits for at least this many steps. One refresh is two steps, status and day, so callers
    // mostly count in twos; an exact count needs a comparison afterwards.
    bool waitForRefreshes(qsizetype count)
    {
        return FakeBackend::waitFor([&] { return refreshes->calls.size() >= count; });
    }
    bool waitForLog(const QString &line)
    {
        return FakeBackend::waitFor([&] { return g_liveLog.contains(line); });
    }

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(captureLog); }

    // Everything is new for each test, so counts of connections, waits and log lines start from
    // zero.
    void init()
    {
        g_liveLog.clear();
        h = std::make_unique<ClientHarness>();
        h->backend.serveEventStream(kEvents);
        waits = std::make_unique<TestWaits>();
        live = std::make_unique<LiveSync>(&h->client, &h->session);
        live->setWaits(waits.get());
        refreshes = std::make_unique<Refreshes>();
        done = false;
    }

    void cleanup()
    {
        // destroyedDuringARead() leaves live null. Otherwise the loop has to have ended before
        // anything is freed, because it still works with the client, the steps and the waits.
        if (live) {
            live->stop();
            QVERIFY(FakeBackend::waitFor([&] { return !live->isRunning(); }));
        }
        // live goes first: it was given pointers to the client and session inside h, and to the
        // waits.
        live.reset();
        h.reset();
        refreshes.reset();
        waits.reset();
    }

    // --- The lines, at the seam ---

    void lines_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<int>("refreshes");

        QTest::addRow("day then data") << QList<QByteArray>{"event: day", "data: {}"} << 1;
        QTest::addRow("data without an event") << QList<QByteArray>{"data: {}"} << 0;
        QTest::addRow("no space after the colon") << QList<QByteArray>{"event:day", "data:"} << 1;
        QTest::addRow("spaces and tabs around the name") << QList<QByteArray>{"event: \tday\t ", "data: x"} << 1;
        QTest::addRow("Day with a capital") << QList<QByteArray>{"event: Day", "data: {}"} << 0;
        // The data line triggers the refresh, not the empty line, so an empty line between the two
        // must not lose the name.
        QTest::addRow("an empty line keeps the name") << QList<QByteArray>{"event: day", "", "data: {}"} << 1;
        // The first data line uses the name up, and the second finds none.
        QTest::addRow("two data lines refresh once") << QList<QByteArray>{"event: day", "data: a", "data: b"} << 1;
        QTest::addRow("comments are ignored")
            << QList<QByteArray>{":", ": keep-alive", "event: day", ":ping", ": ping", "data: x", ":"} << 1;
        QTest::addRow("only comments") << QList<QByteArray>{":", ": a", ": b", ":c"} << 0;
        QTest::addRow("id and retry are ignored") << QList<QByteArray>{"event: day", "id: 7", "retry: 10", "data: x"} << 1;
        // A later event line replaces the name, so "day" is forgotten before the data arrives.
        QTest::addRow("the last event name counts") << QList<QByteArray>{"event: day", "event: ping", "data: x"} << 0;
        QTest::addRow("another event, then day")
            << QList<QByteArray>{"event: ping", "data: x", "event: day", "data: y"} << 1;
        QTest::addRow("each day event refreshes")
            << QList<QByteArray>{"event: day", "data: x", "event: day", "data: y"} << 2;
        // Without a colon the line does not count as data and leaves the name in place for the one
        // that follows.
        QTest::addRow("data without a colon is no data line") << QList<QByteArray>{"event: day", "data", "data: x"} << 1;
        // Trimming applies to the value only. "event " with a space is another field name, and the
        // line is ignored.
        QTest::addRow("a space before the colon") << QList<QByteArray>{"event : day", "data: x"} << 0;
        QTest::addRow("more than the name") << QList<QByteArray>{"event: day x", "data: x"} << 0;
        QTest::addRow("the name message") << QList<QByteArray>{"event: message", "data: x"} << 0;
        QTest::addRow("a data line beginning with spaces is none") << QList<QByteArray>{"event: day", " data: x"} << 0;
    }
    void lines()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(int, refreshes);
        QCOMPARE(refreshesFor(lines), refreshes);
    }

    // The table above sees this rule only through the number of refreshes; here the state itself
    // is checked. A used name becomes an empty optional, not an empty string.
    void dataClearsTheEventName()
    {
        LiveSync::LineReader reader;
        QVERIFY(!reader.handle("event: day"));
        QCOMPARE(reader.eventName(), std::optional<QByteArray>("day"));
        QVERIFY(reader.handle("data: 1"));
        QCOMPARE(reader.eventName(), std::nullopt);
    }

    void lineEnds_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");

        QTest::addRow("newlines") << QList<QByteArray>{"a\nb\n"} << QList<QByteArray>{"a", "b"};
        QTest::addRow("carriage return and newline") << QList<QByteArray>{"a\r\nb\r\n"} << QList<QByteArray>{"a", "b"};
        QTest::addRow("carriage returns alone") << QList<QByteArray>{"a\rb\r"} << QList<QByteArray>{"a", "b"};
        // The return ends the line at once, without waiting for more bytes. The reader has to
        // remember it, so that the newline opening the next chunk is dropped and not read as an
        // empty line.
        QTest::addRow("a pair split between chunks") << QList<QByteArray>{"a\r", "\nb\n"} << QList<QByteArray>{"a", "b"};
        QTest::addRow("a return, then a new line in the next chunk")
            << QList<QByteArray>{"a\r", "b\n"} << QList<QByteArray>{"a", "b"};
        QTest::addRow("two returns are an empty line") << QList<QByteArray>{"a\r\rb\n"} << QList<QByteArray>{"a", "", "b"};
        // The first return ends "a". The next chunk begins with another return, not a newline, so
        // it starts a line end of its own and gives one empty line.
        QTest::addRow("a return, then a pair") << QList<QByteArray>{"a\r", "\r\n"} << QList<QByteArray>{"a", ""};
        QTest::addRow("empty lines") << QList<QByteArray>{"\n\n"} << QList<QByteArray>{"", ""};
        QTest::addRow("a line over three chunks")
            << QList<QByteArray>{"eve", "nt: d", "ay\ndata: x\n"} << QList<QByteArray>{"event: day", "data: x"};
        QTest::addRow("the last line without an end") << QList<QByteArray>{"a\nb"} << QList<QByteArray>{"a", "b"};
        QTest::addRow("nothing") << QList<QByteArray>{""} << QList<QByteArray>{};
        // The literal is broken before the last "e" because a hex escape takes in every hex digit
        // that follows, and "e" is one.
        QTest::addRow("bytes beyond ASCII stay as they are")
            << QList<QByteArray>{"data: Gr\xc3\xbc\xc3\x9f""e\n"} << QList<QByteArray>{"data: Gr\xc3\xbc\xc3\x9f""e"};
    }
    void lineEnds()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(split(chunks), lines);
    }

    // A line that never ends cannot fill the memory: past the limit the stream is given up.
    void anOverlongLine()
    {
        LiveSync::LineReader reader;
        // Exactly at the limit the unfinished line is still accepted; the one byte added below
        // takes it over.
        reader.append(QByteArray(LiveSync::LineReader::maxLineLength, 'x'));
        QCOMPARE(reader.nextLine(), std::nullopt);
        QVERIFY(!reader.overflowed());
        reader.append("y");
        QCOMPARE(reader.nextLine(), std::nullopt);
        QVERIFY(reader.overflowed());

        LiveSync::LineReader ended;
        // The limit is for a line still without an end. This one is longer but complete, so it is
        // handed out, and just the two bytes "da" remain.
        ended.append(QByteArray(LiveSync::LineReader::maxLineLength + 10, 'x') + "\nda");
        QCOMPARE(ended.nextLine()->size(), LiveSync::LineReader::maxLineLength + 10);
        QCOMPARE(ended.nextLine(), std::nullopt);
        QVERIFY(!ended.overflowed());
    }

    // --- The waits ---

    void waitSequence_data()
    {
        QTest::addColumn<QList<LiveOutcome>>("outcomes");
        QTest::addColumn<QList<int>>("seconds");

        const auto failed = LiveOutcome::failed;
        QTest::addRow("failures from a fresh start")
            << QList<LiveOutcome>{failed, failed, failed, failed, failed, failed, failed} << QList<int>{1, 2, 5, 15, 30, 30, 30};
        // An ended connection waits 1 s and counts as the first attempt, so the failure after it
        // takes the second step, 2 s, and the next one 5 s.
        QTest::addRow("after a connection ended")
            << QList<LiveOutcome>{LiveOutcome::ended, failed, failed, LiveOutcome::ended, failed} << QList<int>{1, 2, 5, 1, 2};
        QTest::addRow("after a connection broke")
            << QList<LiveOutcome>{failed, failed, failed, LiveOutcome::broke, failed} << QList<int>{1, 2, 5, 1, 2};
        // The signed-out wait is a fixed 30 s, but it still counts as an attempt: after two of
        // them a failure takes the third step, 5 s.
        QTest::addRow("signed out") << QList<LiveOutcome>{LiveOutcome::signedOut, LiveOutcome::signedOut, failed} << QList<int>{30, 30, 5};
        QTest::addRow("refused, then a failure waits longer")
            << QList<LiveOutcome>{LiveOutcome::refused, failed} << QList<int>{30, 2};
        // A missing endpoint waits ten minutes each time and counts in the same way.
        QTest::addRow("not found") << QList<LiveOutcome>{LiveOutcome::notFound, LiveOutcome::notFound, failed} << QList<int>{600, 600, 5};
    }
    void waitSequence()
    {
        QFETCH(QList<LiveOutcome>, outcomes);
        QFETCH(QList<int>, seconds);
        int attempts = 0;
        QList<int> got;
        for (const LiveOutcome outcome : outcomes) {
            // The wait is worked out from the attempts made before this outcome, and only then is
            // the count moved on. In the other order the first failure would wait 2 s instead of 1
            // s.
            got.append(int(std::chrono::duration_cast<std::chrono::seconds>(LiveSync::baseWait(outcome, attempts)).count()));
            attempts = LiveSync::attemptsAfter(outcome, attempts);
        }
        QCOMPARE(got, seconds);
    }

    void jitter()
    {
        QCOMPARE(LiveSync::jittered(30s, 0.0), 24s);
        QCOMPARE(LiveSync::jittered(30s, 1.0), 36s);
        QCOMPARE(LiveSync::jittered(30s, 0.5), 30s);
        // The factor runs in a straight line from 0.8 to 1.2, so a unit of 0.25 gives 0.9, and 1 s
        // becomes 900 ms.
        QCOMPARE(LiveSync::jittered(1s, 0.25), 900ms);
        // The source is random, so its range is sampled. Both ends are allowed, as the factor is
        // defined there too.
        for (int i = 0; i < 1000; ++i) {
            const double unit = LiveSync::systemRandomUnit();
            QVERIFY2(unit >= 0.0 && unit <= 1.0, qPrintable(QString::number(unit)));
        }
    }

    // --- Over a real connection ---

    void aDayEventRefreshesBoth()
    {
        signIn();
        start();
        QVERIFY(waitForConnections(1));
        // The connection count shows the server's side and the log line the client's, so both are
        // awaited before anything is pushed.
        QVERIFY(waitForLog(u"live connected"_s));

        const auto request = h->backend.requests("GET", kEvents).constFirst();
        QCOMPARE(request.header("Accept"), "text/event-stream");
        QCOMPARE(request.header("Authorization"), "Bearer tok-1");

        h->backend.push(": hello");
        h->backend.push("event: day");
        h->backend.push("data: {\"dayKey\":\"2026-03-02\"}");
        QVERIFY(waitForRefreshes(2));
        // The first connection after start makes up for nothing.
        QCOMPARE(refreshes->calls, (QStringList{u"status"_s, u"day"_s}));

        // A data line with no event before it, then an event with a name in another case.
        h->backend.push("data: x");
        h->backend.push("event: Day");
        h->backend.push("data: x");
        h->backend.push("event:day");
        h->backend.push("");
        h->backend.push("data:");
        QVERIFY(waitForRefreshes(4));
        // The wait above would also accept more than four, so the exact number is checked here.
        QCOMPARE(refreshes->calls.size(), 4);
        // No wait was begun and there is still one connection, so none of these lines broke the
        // stream.
        QCOMPARE(waits->count(), 0);
        QCOMPARE(h->backend.streamConnections(), 1);
    }

    // A step that throws is logged; the stream stays open and the next event refreshes again.
    void aThrowingStepStopsNothing()
    {
        signIn();
        live->setRandomUnit([] { return 0.5; });
        // The count falls with each call: the first throws, and later calls return normally.
        int throws = 1;
        RefreshStep failing = [&]() -> QCoro::Task<> {
            if (throws-- > 0)
                throw std::runtime_error("broken step");
            co_return;
        };
        runUntilStopped(live.get(), std::move(failing), refreshes->step(u"day"_s), &done);
        QVERIFY(waitForConnections(1));
        h->backend.push("event: day");
        h->backend.push("data: 1");
        // The failing step records nothing, so one entry means that the day step ran although the
        // status step had thrown. The second event brings the total to two.
        QVERIFY(waitForRefreshes(1));
        QVERIFY(g_liveLog.contains(u"live step failed: broken step"_s));
        h->backend.push("event: day");
        h->backend.push("data: 2");
        QVERIFY(waitForRefreshes(2));
        QCOMPARE(h->backend.streamConnections(), 1);
        QCOMPARE(waits->count(), 0);
    }

    // The refresh runs without the status step when there is none (its owner is gone).
    void anEmptyStatusStepIsSkipped()
    {
        signIn();
        live->setRandomUnit([] { return 0.5; });
        // An empty RefreshStep must not be called; the day step has to run all the same.
        runUntilStopped(live.get(), RefreshStep(), refreshes->step(u"day"_s), &done);
        QVERIFY(waitForConnections(1));
        h->backend.push("event: day");
        h->backend.push("data: 1");
        QVERIFY(waitForRefreshes(1));
        QCOMPARE(refreshes->calls, QStringList{u"day"_s});
    }

    void reconnectsAfterTheStreamEnds()
    {
        signIn();
        start(0.0);
        QVERIFY(waitForConnections(1));
        QVERIFY(waitForLog(u"live connected"_s));
        h->backend.closeStreams();
        QVERIFY(waits->waitForStart(1));
        // The base wait after an ended stream is 1 s, and the unit 0.0 takes it down to 800 ms.
        QCOMPARE(waits->last().delay, 800ms);
        // A monotonic clock is asked for, so that a change of the system time neither shortens nor
        // stretches the wait.
        QCOMPARE(waits->last().clock, Platform::Wait::Clock::monotonic);
        QVERIFY(g_liveLog.contains(u"live disconnected: stream ended"_s));
        // The refresh is owed from here on but runs only once a new connection stands.
        QVERIFY(refreshes->calls.isEmpty());

        // The new connection makes up for what was missed, before reading.
        QVERIFY(waits->fireLast());
        QVERIFY(waitForConnections(2));
        QVERIFY(waitForRefreshes(2));
        QCOMPARE(refreshes->calls, (QStringList{u"status"_s, u"day"_s}));
        QCOMPARE(g_liveLog.count(u"live connected"_s), 2);

        h->backend.push("event: day");
        h->backend.push("data: 1");
        QVERIFY(waitForRefreshes(4));

        // A failure right after a connection waits 2 s; the refresh is still owed afterwards.
        h->backend.on("GET", kEvents, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        h->backend.closeStreams();
        QVERIFY(waits->waitForStart(2));
        QVERIFY(waits->fireLast());
        QVERIFY(waits->waitForStart(3));
        QVERIFY(g_liveLog.contains(u"live disconnected: status 503"_s));
        // The ended stream counted as the first attempt, so this failure takes the 2 s step, times
        // 0.8.
        QCOMPARE(waits->last().delay, 1600ms);
        QCOMPARE(refreshes->calls.size(), 4);
        h->backend.remove("GET", kEvents);
        QVERIFY(waits->fireLast());
        QVERIFY(waitForConnections(3));
        // No event was pushed on this connection. The two further steps are the refresh owed since
        // the stream closed, which the failed attempt in between did not cancel.
        QVERIFY(waitForRefreshes(6));
    }

    // Failures before any connection walk the table and owe no refresh.
    void theFailureLadder()
    {
        signIn();
        h->backend.on("GET", kEvents, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        start(1.0);
        // Six waits are fired, each leading to another failure. The seventh is only looked at,
        // which makes seven requests: the first and one after each fired wait.
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(waits->waitForStart(i));
            QVERIFY(waits->fireLast());
        }
        QVERIFY(waits->waitForStart(7));
        // The table of 1, 2, 5, 15 and 30 s times 1.2; the last step repeats.
        QCOMPARE(waits->delays(), (QList<std::chrono::milliseconds>{1200ms, 2400ms, 6s, 18s, 36s, 36s, 36s}));
        QCOMPARE(h->backend.count("GET", kEvents), 7);

        h->backend.remove("GET", kEvents);
        QVERIFY(waits->fireLast());
        QVERIFY(waitForConnections(1));
        QVERIFY(waitForLog(u"live connected"_s));
        h->backend.push("event: day");
        h->backend.push("data: 1");
        QVERIFY(waitForRefreshes(2));
        // A catch-up on connecting would have made four. Nothing had been connected before, so
        // nothing can have been missed.
        QCOMPARE(refreshes->calls.size(), 2); // only the event's
    }

    void backOffPerOutcome_data()
    {
        QTest::addColumn<int>("status"); // 0: no reply at all; -1: not signed in
        QTest::addColumn<double>("unit");
        QTest::addColumn<std::chrono::milliseconds>("wait");

        QTest::addRow("401, lowest") << 401 << 0.0 << std::chrono::milliseconds(24s);
        QTest::addRow("401, highest") << 401 << 1.0 << std::chrono::milliseconds(36s);
        // Ten minutes times 0.8 and, in the next row, times 1.2.
        QTest::addRow("404, lowest") << 404 << 0.0 << std::chrono::milliseconds(480s);
        QTest::addRow("404, highest") << 404 << 1.0 << std::chrono::milliseconds(720s);
        QTest::addRow("503, lowest") << 503 << 0.0 << 800ms;
        QTest::addRow("503, highest") << 503 << 1.0 << 1200ms;
        // A success status that carries no stream is treated as a failure and waits 1 s, here
        // without jitter.
        QTest::addRow("204") << 204 << 0.5 << 1000ms;
        QTest::addRow("signed out, lowest") << -1 << 0.0 << std::chrono::milliseconds(24s);
        QTest::addRow("signed out, highest") << -1 << 1.0 << std::chrono::milliseconds(36s);
    }
    void backOffPerOutcome()
    {
        QFETCH(int, status);
        QFETCH(double, unit);
        QFETCH(std::chrono::milliseconds, wait);

        if (status >= 0)
            signIn();
        if (status > 0)
            h->backend.on("GET", kEvents, FakeBackend::error(status, u"x"_s, u"y"_s));
        start(unit);
        QVERIFY(waits->waitForStart(1));
        QCOMPARE(waits->last().delay, wait);

        if (status < 0) {
            // Without a token the loop does not even ask the server.
            QCOMPARE(h->backend.count("GET", kEvents), 0);
            QCOMPARE(g_liveLog, QStringList{u"live disconnected: "_s + APIError::unauthenticated(APIError::signInMessage()).description()});
        } else {
            QCOMPARE(g_liveLog, QStringList{u"live disconnected: status %1"_s.arg(status)});
        }
        // The stream never signs out.
        QCOMPARE(h->storedToken().has_value(), status >= 0);
        QCOMPARE(h->states.count(), 0);
        QVERIFY(refreshes->calls.isEmpty());

        // The next attempt waits for the wait.
        const qsizetype before = h->backend.requests().size();
        QVERIFY(waits->fireLast());
        QVERIFY(waits->waitForStart(2));
        QCOMPARE(h->backend.requests().size(), before + (status >= 0 ? 1 : 0));
    }

    // Nothing listens: the connection fails before any reply.
    void noServer()
    {
        // The harness from init() is replaced by one whose address nobody answers. The new
        // LiveSync needs the test's waits set again, and the token is saved in the new harness's
        // store.
        h = std::make_unique<ClientHarness>(TestSupport::unreachableOrigin());
        live = std::make_unique<LiveSync>(&h->client, &h->session);
        live->setWaits(waits.get());
        signIn();
        start(0.0);
        QVERIFY(waits->waitForStart(1));
        QCOMPARE(waits->last().delay, 800ms);
        QCOMPARE(g_liveLog.size(), 1);
        QVERIFY2(g_liveLog.constFirst().startsWith(u"live disconnected: "_s), qPrintable(g_liveLog.constFirst()));
        // There was no reply, so the reason logged must not speak of a status.
        QVERIFY(!g_liveLog.constFirst().contains(u"status"_s));
    }

    // With the real waits the loop goes on by itself.
    void realWaits()
    {
        signIn();
        // Replaces the hand-fired waits, so the loop has to wake by itself.
        live->setWaits(&Platform::WaitSource::system());
        // The shortest real wait: a reconnection after 1 s times 0.8.
        start(0.0);
        QVERIFY(waitForConnections(1));
        QVERIFY(waitForLog(u"live connected"_s));
        h->backend.closeStreams();
        QVERIFY(waitForConnections(2));
        QVERIFY(waitForRefreshes(2));
    }

    // Sign-out ends the stream of the user who was signed in; every new sign-in connects at
    // once with its own token, without waiting out the signed-out wait, and one stream stays.
    void followsTheSignIn()
    {
        signIn();
        // The answer depends on the name in the request body, so each user gets a different token
        // and the stream's header shows whose it is.
        h->backend.on("POST", u"/api/v1/auth/login"_s, [](const FakeBackend::Request &request) {
            const QByteArray user = request.body.contains("ben") ? "tok-ben" : "tok-anna";
            return FakeBackend::json(200, "{\"token\":\"" + user + "\",\"user\":{\"id\":1,\"name\":\"X\"}}");
        });
        // Looks at the newest stream request, as earlier ones with older tokens stay in the list.
        const auto lastToken = [&] { return h->backend.requests("GET", kEvents).constLast().header("Authorization"); };
        // The server finds a closed connection when it next writes.
        const auto openStreams = [&] {
            // The line is a comment to the reader, so probing the connection this way cannot cause
            // a refresh.
            h->backend.push(": ping");
            return h->backend.openStreams();
        };
        start();
        QVERIFY(waitForConnections(1));
        QVERIFY(lastToken().endsWith("tok-1"));

        QCoro::waitFor(h->client.signOutLocally());
        QVERIFY(FakeBackend::waitFor([&] { return openStreams() == 0; }));
        QVERIFY(waits->waitForStart(1)); // signed out: the loop waits for a sign-in
        QVERIFY(waits->last().delay >= 24s);

        QVERIFY(!finish(h->client.login(u"anna"_s, u"morvane"_s, u"Rechner"_s)).error);
        // The signed-out wait is never fired in this test, so this second connection can only come
        // from the sign-in itself.
        QVERIFY(waitForConnections(2));
        QVERIFY(lastToken().endsWith("tok-anna"));
        // The old stream must be closed and not left running beside the new one.
        QVERIFY(FakeBackend::waitFor([&] { return openStreams() == 1; }));

        // Another sign-in without a sign-out between: the stream follows it too.
        QVERIFY(!finish(h->client.login(u"ben"_s, u"morvane"_s, u"Rechner"_s)).error);
        QVERIFY(waitForConnections(3));
        QVERIFY(lastToken().endsWith("tok-ben"));
        QVERIFY(FakeBackend::waitFor([&] { return openStreams() == 1; }));
        // Still only the wait from the sign-out: changing from one user to the next began none.
        QCOMPARE(waits->count(), 1);
    }

    // A server that accepts the stream and closes it at once: each quick end in a row waits
    // twice as long, up to the cap; a stream that lived a while starts the count afresh.
    void quickEndsBackOff()
    {
        Platform::TestClock clock;
        live->setClock(&clock);
        signIn();
        start(0.5); // no jitter
        // The wait doubles from 1 s. The sixth would be 32 s and is cut to the cap of 30 s.
        QList<std::chrono::milliseconds> expected{1s, 2s, 4s, 8s, 16s, 30s, 30s};
        for (qsizetype i = 1; i <= expected.size(); ++i) {
            // Each round needs its own connection: closing the streams before the loop has
            // connected again would not count as another quick end.
            QVERIFY(FakeBackend::waitFor([&] { return g_liveLog.count(u"live connected"_s) == i; }));
            // A life of 100 ms on the test's clock is short enough for the end to count as quick.
            clock.advance(100ms);
            h->backend.closeStreams();
            QVERIFY(waits->waitForStart(i));
            QCOMPARE(waits->last().delay, expected.at(i - 1));
            QVERIFY(waits->fireLast());
        }
        QVERIFY(FakeBackend::waitFor([&] { return g_liveLog.count(u"live connected"_s) == 8; }));
        // Exactly the threshold, so a stream that reaches it already counts as long-lived.
        clock.advance(LiveSync::longLivedStream);
        h->backend.closeStreams();
        QVERIFY(waits->waitForStart(8));
        QCOMPARE(waits->last().delay, 1s);
        QVERIFY(waits->fireLast());
        QVERIFY(FakeBackend::waitFor([&] { return g_liveLog.count(u"live connected"_s) == 9; }));
        // The ninth stream ends at once. It waits 1 s and not 2 s, because it is the first quick
        // end since the count was cleared.
        h->backend.closeStreams();
        QVERIFY(waits->waitForStart(9));
        QCOMPARE(waits->last().delay, 1s);
    }

    void stopDuringAWait()
    {
        signIn();
        h->backend.on("GET", kEvents, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        start();
        QVERIFY(waits->waitForStart(1));
        QVERIFY(!done);
        // The wait is never fired, so the loop can only end because stop() wakes it.
        live->stop();
        QVERIFY(FakeBackend::waitFor([&] { return done; }));
        QVERIFY(!live->isRunning());
        // The wait was withdrawn and not left behind, where it could fire later.
        QVERIFY(waits->pending().isEmpty());
        QCOMPARE(h->backend.count("GET", kEvents), 1);
    }

    void stopDuringARead()
    {
        signIn();
        start();
        QVERIFY(waitForConnections(1));
        QVERIFY(waitForLog(u"live connected"_s));
        live->stop();
        QVERIFY(FakeBackend::waitFor([&] { return done; }));
        // The server finds the connection closed when it next writes.
        QVERIFY(FakeBackend::waitFor([&] {
            h->backend.push("event: day");
            h->backend.push("data: 1");
            return h->backend.openStreams() == 0;
        }));
        QCoreApplication::processEvents();
        // Stopping is not an outcome to recover from, so no wait for another attempt is begun.
        QCOMPARE(waits->count(), 0);
        QVERIFY(refreshes->calls.isEmpty());
    }

    void stopBeforeTheStart()
    {
        live->stop();
        start();
        // Checked without turning the event loop: run() sees the earlier stop and returns before
        // it first suspends.
        QVERIFY(done);
        QCOMPARE(h->backend.requests().size(), 0);
    }

    // A loop whose object goes away while it reads ends quietly when the reply ends.
    void destroyedDuringARead()
    {
        signIn();
        start();
        QVERIFY(waitForConnections(1));
        QVERIFY(waitForLog(u"live connected"_s));
        // No stop() beforehand. The coroutine can outlive the object, so when it resumes it must
        // notice that the object is gone before it touches any member.
        live.reset();
        h->backend.push("event: day");
        h->backend.push("data: 1");
        h->backend.closeStreams();
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.openStreams() == 0; }));
        // Gives a loop that was about to resume its chance to do so, before the checks that it ran
        // no step and began no wait.
        QCoreApplication::processEvents();
        QVERIFY(refreshes->calls.isEmpty());
        QCOMPARE(waits->count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLiveSync)
#include "tst_LiveSync.moc"
