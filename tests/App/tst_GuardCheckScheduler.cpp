#include "Morvane/App/Sync/GuardCheckScheduler.h"

#include "GuardFakes.h"
#include "TestSupport.h"
#include "TestWaits.h"
#include "Unreachable.h"
#include "tests/Backend/ClientHarness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace TestSupport;
using Platform::Wait;

namespace {

const QString kGuard = u"/api/v1/guard"_s;
const QString kDay = u"/api/day"_s;
const QString kEvent = u"/api/v1/client-event"_s;
const QTimeZone kBerlin("Europe/Berlin");
// The computer's zone in these tests: far from Berlin (UTC+14 all year), so the computer's hours
// and Berlin's differ whatever zone the test itself runs in.
const QTimeZone kHere("Pacific/Kiritimati");

struct LogLine
{
    QtMsgType type;
    QString text;
};
QList<LogLine> g_guardLog;
QtMessageHandler g_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "guard") == 0) {
        g_guardLog.append({type, message});
        return;
    }
    g_previousHandler(type, context, message);
}

QStringList guardLog()
{
    QStringList out;
    for (const auto &line : g_guardLog)
        out.append(line.text);
    return out;
}

QByteArray guardReply(bool active, const QString &dayKey = u"2026-03-02"_s)
{
    QByteArray json = TestSupport::mutated(TestSupport::fixture(u"guard.json"_s), u"guardActive"_s, active);
    return TestSupport::mutated(json, u"dayKey"_s, dayKey);
}

QByteArray weekday(bool working) { return QJsonDocument(QJsonObject{{u"weekday"_s, working}}).toJson(); }

QStringList eventKinds(const QList<FakeBackend::Request> &requests)
{
    QStringList out;
    for (const auto &r : requests)
        out.append(QJsonDocument::fromJson(r.body).object().value(u"kind"_s).toString());
    return out;
}

} // namespace

// Records the refresh steps in the order they run, with how many guard requests the server had
// seen by then.
class Steps : public QObject
{
    Q_OBJECT
public:
    explicit Steps(FakeBackend *backend) : m_backend(backend) {}
    QStringList calls;
    QList<int> guardRequestsSeen;

    RefreshStep step(const QString &name)
    {
        return [this, name] { return record(name); };
    }

private:
    QCoro::Task<> record(QString name)
    {
        calls.append(name);
        guardRequestsSeen.append(m_backend->count("GET", kGuard));
        co_return;
    }
    FakeBackend *m_backend;
};

class TestGuardCheckScheduler : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClientHarness> h;
    std::unique_ptr<TestWaits> waits;
    std::unique_ptr<Platform::TestClock> clock;
    std::unique_ptr<Steps> steps;
    FakeOverlay overlay;
    FakeOnboarding onboarding;
    FakeCalendar calendar;
    FakeMarker marker;
    std::unique_ptr<GuardCheckScheduler> guard;

    void signIn() { QCoro::waitFor(h->store->save(u"tok-1"_s)); }

    // Runs what starts a check and waits for the check's end (which may come at once).
    template <typename Trigger> bool checkBy(Trigger trigger)
    {
        QSignalSpy finished(guard.get(), &GuardCheckScheduler::checkFinished);
        trigger();
        return !finished.isEmpty() || finished.wait(5000);
    }
    bool check()
    {
        return checkBy([&] { guard->checkGuard(); });
    }
    // Fires the last wait started (a debounce or a retry) and waits for its check.
    bool fireCheck()
    {
        if (!waits->last().pending())
            return false;
        return checkBy([&] { waits->fireLast(); });
    }
    // The pending wait of the given clock, if exactly one is pending.
    std::optional<TestWaits::Started> pendingWait() const
    {
        const auto pending = waits->pending();
        if (pending.size() != 1)
            return std::nullopt;
        return pending.constFirst();
    }

private Q_SLOTS:
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(captureLog);
        // The scheduler's computer is far from Berlin, so a rule on the wrong clock shows.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(kHere.isValid());
        QVERIFY(kHere.offsetFromUtc(now) != kBerlin.offsetFromUtc(now));
        QCOMPARE(kHere.offsetFromUtc(now), 14 * 3600);
    }

    void init()
    {
        g_guardLog.clear();
        GuardPolicy::setRunningTests(false);
        h = std::make_unique<ClientHarness>();
        h->backend.on("GET", kGuard, FakeBackend::json(200, guardReply(false)));
        h->backend.on("GET", kDay, FakeBackend::json(200, weekday(true)));
        h->backend.on("POST", kEvent, FakeBackend::json(204, {}));
        waits = std::make_unique<TestWaits>();
        // Monday 2 March 2026, 06:00 in Berlin and 19:00 here: the sign-in hours in both.
        clock = std::make_unique<Platform::TestClock>(QDateTime(QDate(2026, 3, 2), QTime(6, 0), kBerlin));
        steps = std::make_unique<Steps>(&h->backend);
        overlay = {};
        onboarding = {};
        calendar = {};
        marker = {};
        guard = std::make_unique<GuardCheckScheduler>(GuardCheckScheduler::Parts{
            .client = &h->client,
            .onboarding = &onboarding,
            .calendar = &calendar,
            .marker = &marker,
            .refreshStatusItem = steps->step(u"status"_s),
            .refreshDay = steps->step(u"day"_s),
            .clock = clock.get(),
            .waits = waits.get(),
            .zone = [] { return kHere; },
        });
        guard->setOverlay(&overlay);
    }

    void cleanup()
    {
        guard.reset();
        h.reset();
    }

    // --- Scheduling ---

    // A wake, then an unlock a second later: one check, 2 s after the unlock.
    void aBurstGivesOneCheck()
    {
        signIn();
        guard->scheduleGuardCheck();
        guard->scheduleGuardCheck();
        guard->scheduleGuardCheck();
        QCOMPARE(waits->count(), 3);
        for (const auto &w : waits->all()) {
            QCOMPARE(w.delay, 2s);
            QCOMPARE(w.clock, Wait::Clock::monotonic);
        }
        QCOMPARE(waits->pending().size(), 1);
        QVERIFY(waits->last().pending());
        QCOMPARE(h->backend.count("GET", kGuard), 0);

        QVERIFY(fireCheck());
        QCOMPARE(h->backend.count("GET", kGuard), 1);
        // The calendar first, then the status item, then the guard status.
        QCOMPARE(calendar.reports, 1);
        QCOMPARE(steps->calls, QStringList{u"status"_s});
        QCOMPARE(steps->guardRequestsSeen, QList<int>{0});
        QCOMPARE(h->backend.requests("GET", kGuard).constFirst().header("Authorization"), "Bearer tok-1");
        // A conclusive answer leaves nothing owed and nothing waiting.
        QVERIFY(!guard->isChecking());
        QVERIFY(!guard->needsRetry());
        QCOMPARE(guard->retryStep(), 0);
        QVERIFY(waits->pending().isEmpty());
    }

    void aRunningCheckDropsAnother()
    {
        signIn();
        auto slow = FakeBackend::json(200, guardReply(false));
        slow.delay = 300ms;
        h->backend.on("GET", kGuard, slow);
        QVERIFY(checkBy([&] {
            guard->checkGuard();
            QVERIFY(guard->isChecking());
            guard->checkGuard();
            guard->scheduleGuardCheck();
            QVERIFY(waits->fireLast());
        }));
        QCOMPARE(h->backend.count("GET", kGuard), 1);
        QCOMPARE(calendar.reports, 1);
    }

    // Unreachable server: 5, 15, 60 s, then the check is owed until the network comes back.
    void theRetryLadderThenAnOwedCheck()
    {
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        guard->scheduleGuardCheck();
        QVERIFY(fireCheck());

        for (const auto delay : {5s, 15s, 60s}) {
            const auto retry = pendingWait();
            QVERIFY(retry);
            QCOMPARE(retry->delay, delay);
            QCOMPARE(retry->clock, Wait::Clock::boot);
            QVERIFY(guard->needsRetry());
            QVERIFY(fireCheck());
        }
        QCOMPARE(h->backend.count("GET", kGuard), 4);
        QCOMPARE(guard->retryStep(), 3);
        QVERIFY(guard->needsRetry());
        QVERIFY(waits->pending().isEmpty());
        // A 503 is neither logged nor reported.
        QVERIFY(g_guardLog.isEmpty());
        QCOMPARE(h->backend.count("POST", kEvent), 0);

        // The network was never seen down: an update saying it is up changes nothing.
        guard->pathChanged(true);
        QVERIFY(!guard->isChecking());

        // Down, then up: the owed check runs at once, without a debounce.
        guard->pathChanged(false);
        QVERIFY(!guard->isChecking());
        h->backend.on("GET", kGuard, FakeBackend::json(200, guardReply(false)));
        const qsizetype started = waits->count();
        QVERIFY(checkBy([&] { guard->pathChanged(true); }));
        QCOMPARE(waits->count(), started);
        QCOMPARE(h->backend.count("GET", kGuard), 5);
        QVERIFY(!guard->needsRetry());
        QCOMPARE(guard->retryStep(), 0);

        // Nothing owed now: a further outage and return run no check.
        guard->pathChanged(false);
        guard->pathChanged(true);
        QVERIFY(!guard->isChecking());
    }

    void aConclusiveCheckResetsTheLadder()
    {
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        QVERIFY(check());
        QVERIFY(fireCheck()); // the 5 s retry
        QCOMPARE(pendingWait()->delay, 15s);

        h->backend.on("GET", kGuard, FakeBackend::json(200, guardReply(false)));
        QVERIFY(fireCheck()); // the 15 s retry finds the guard off
        QCOMPARE(guard->retryStep(), 0);
        QVERIFY(!guard->needsRetry());

        h->backend.on("GET", kGuard, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        QVERIFY(check());
        QCOMPARE(pendingWait()->delay, 5s);
    }

    // Any check that starts cancels the retry waiting; the network's return does the same.
    void aCheckCancelsThePendingRetry()
    {
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        QVERIFY(check());
        const auto retry = waits->last();
        QVERIFY(retry.pending());

        guard->pathChanged(false);
        QVERIFY(checkBy([&] {
            guard->pathChanged(true);
            QVERIFY(guard->isChecking());
            QVERIFY(!retry.pending());
        }));
        QCOMPARE(pendingWait()->delay, 15s);
        QVERIFY(!retry.wait || retry.wait->cancelled);
    }

    void noReplyAtAllRetries()
    {
        signIn();
        h = std::make_unique<ClientHarness>(unreachableOrigin());
        QCoro::waitFor(h->store->save(u"tok-1"_s));
        guard = std::make_unique<GuardCheckScheduler>(GuardCheckScheduler::Parts{
            .client = &h->client, .onboarding = &onboarding, .clock = clock.get(), .waits = waits.get()});
        QVERIFY(check());
        QCOMPARE(pendingWait()->delay, 5s);
        QVERIFY(g_guardLog.isEmpty());
    }

    // A 200 whose body does not decode is logged, reported and retried.
    void anUndecodableAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("not JSON") << QByteArray("<html>");
        QTest::addRow("a key missing") << TestSupport::mutated(guardReply(true), u"skips"_s, std::nullopt);
        QTest::addRow("empty") << QByteArray();
    }
    void anUndecodableAnswer()
    {
        QFETCH(QByteArray, body);
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::json(200, body));
        QVERIFY(check());
        QCOMPARE(guardLog(), QStringList{u"The guard answer did not decode"_s});
        QCOMPARE(g_guardLog.constFirst().type, QtWarningMsg);
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.count("POST", kEvent) == 1; }));
        const auto event = h->backend.requests("POST", kEvent).constFirst();
        QCOMPARE(eventKinds({event}), QStringList{u"guard_decode_failed"_s});
        QCOMPARE(event.header("Authorization"), "Bearer tok-1");
        QCOMPARE(pendingWait()->delay, 5s);
        QVERIFY(overlay.shown.isEmpty());
    }

    // A failed report changes nothing and is not tried again.
    void aFailedReportIsDropped()
    {
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::json(200, "{}"));
        h->backend.on("POST", kEvent, FakeBackend::error(500, u"x"_s, u"y"_s));
        QVERIFY(check());
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.count("POST", kEvent) == 1; }));
        QCOMPARE(pendingWait()->delay, 5s);
        QCOMPARE(guardLog(), QStringList{u"The guard answer did not decode"_s});
        QVERIFY(fireCheck());
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.count("POST", kEvent) == 2; })); // the second check's own
    }

    // --- What the outcome does ---

    void anActiveGuard_data()
    {
        QTest::addColumn<std::optional<QString>>("markerDay");
        QTest::addColumn<bool>("runningTests");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QStringList>("log");

        QTest::addRow("no marker") << std::optional<QString>() << false << true << QStringList();
        QTest::addRow("a marker of another day") << std::optional<QString>(u"2026-02-27"_s) << false << true << QStringList();
        QTest::addRow("a marker of the status's day")
            << std::optional<QString>(u"2026-03-02"_s) << false << false
            << QStringList{u"A marker of today keeps the guard off"_s};
        QTest::addRow("under the test harness") << std::optional<QString>() << true << false << QStringList();
    }
    void anActiveGuard()
    {
        QFETCH(std::optional<QString>, markerDay);
        QFETCH(bool, runningTests);
        QFETCH(bool, shows);
        QFETCH(QStringList, log);

        signIn();
        marker.day = markerDay;
        GuardPolicy::setRunningTests(runningTests);
        h->backend.on("GET", kGuard, FakeBackend::json(200, guardReply(true)));
        QVERIFY(check());
        GuardPolicy::setRunningTests(false);

        QCOMPARE(overlay.shown.size(), shows ? 1 : 0);
        if (shows) {
            QCOMPARE(overlay.shown.constFirst().dayKey, u"2026-03-02"_s);
            QVERIFY(overlay.shown.constFirst().guardActive);
            QCOMPARE(overlay.previews, QList<bool>{false});
        }
        QCOMPARE(guardLog(), log);
        QVERIFY(!guard->needsRetry());
        QVERIFY(waits->pending().isEmpty());
    }

    // While the overlay shows or the onboarding window is up, triggers lead to no request at all.
    void nothingWhileUp_data()
    {
        QTest::addColumn<bool>("overlayShowing");
        QTest::addColumn<bool>("onboardingUp");
        QTest::addRow("overlay") << true << false;
        QTest::addRow("onboarding") << false << true;
    }
    void nothingWhileUp()
    {
        QFETCH(bool, overlayShowing);
        QFETCH(bool, onboardingUp);
        signIn();
        overlay.showing = overlayShowing;
        onboarding.up = onboardingUp;

        guard->scheduleGuardCheck();
        QVERIFY(waits->fireLast());
        QVERIFY(!guard->isChecking());
        guard->checkGuard();
        QVERIFY(!guard->isChecking());
        guard->pathChanged(false);
        guard->pathChanged(true);
        QVERIFY(!guard->isChecking());
        QCOMPARE(calendar.reports, 0);
        QVERIFY(steps->calls.isEmpty());
        QCOMPARE(h->backend.requests().size(), 0);
    }

    // An answer that comes back after the overlay or the onboarding went up is ignored whole:
    // no retry, no overlay, no prompt, and the retry state stays as it was.
    void anAnswerAfterTheWindowWentUp_data()
    {
        QTest::addColumn<bool>("overlayComesUp");
        QTest::addColumn<int>("status"); // 0: not signed in
        QTest::addColumn<QByteArray>("body");

        for (const bool overlayUp : {true, false}) {
            const char *who = overlayUp ? "overlay" : "onboarding";
            QTest::addRow("%s, failed", who) << overlayUp << 503 << QByteArray("{}");
            QTest::addRow("%s, undecodable", who) << overlayUp << 200 << QByteArray("{}");
            QTest::addRow("%s, active", who) << overlayUp << 200 << guardReply(true);
            QTest::addRow("%s, signed out", who) << overlayUp << 0 << QByteArray();
            QTest::addRow("%s, off", who) << overlayUp << 200 << guardReply(false);
        }
    }
    void anAnswerAfterTheWindowWentUp()
    {
        QFETCH(bool, overlayComesUp);
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        // Owe a check first, so a reset would show.
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        QVERIFY(check());
        QCOMPARE(guard->retryStep(), 1);
        const qsizetype waitsBefore = waits->count();

        if (status == 0)
            QCoro::waitFor(h->store->remove());
        else
            h->backend.on("GET", kGuard, FakeBackend::json(status, body));
        calendar.during = [&] {
            if (overlayComesUp)
                overlay.showing = true;
            else
                onboarding.up = true;
        };
        guard->pathChanged(false);
        QVERIFY(checkBy([&] { guard->pathChanged(true); }));

        QCOMPARE(guard->retryStep(), 1);
        QVERIFY(guard->needsRetry());
        QCOMPARE(waits->count(), waitsBefore);
        QVERIFY(overlay.shown.isEmpty());
        QCOMPARE(onboarding.signInOpens, 0);
        QCOMPARE(h->backend.count("GET", kDay), 0);
        QCOMPARE(h->backend.count("POST", kEvent), 0);
        QVERIFY(g_guardLog.isEmpty());
    }

    // --- The sign-in prompt ---

    void theSignInPrompt_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<bool>("workingDay");
        QTest::addColumn<bool>("opens");

        // The hours are the computer's own, far from Berlin here.
        const QDate monday(2026, 3, 2);
        const QDate summer(2026, 7, 6);
        QTest::addRow("03:59") << QDateTime(monday, QTime(3, 59, 59), kHere) << true << false;
        QTest::addRow("04:00") << QDateTime(monday, QTime(4, 0), kHere) << true << true;
        QTest::addRow("10:00") << QDateTime(monday, QTime(10, 0), kHere) << true << true;
        QTest::addRow("20:59") << QDateTime(monday, QTime(20, 59, 59), kHere) << true << true;
        QTest::addRow("21:00") << QDateTime(monday, QTime(21, 0), kHere) << true << false;
        QTest::addRow("midnight") << QDateTime(monday, QTime(0, 0), kHere) << true << false;
        QTest::addRow("summer 04:00") << QDateTime(summer, QTime(4, 0), kHere) << true << true;
        QTest::addRow("summer 21:00") << QDateTime(summer, QTime(21, 0), kHere) << true << false;
        // 22:00 here is 09:00 in Berlin; 05:00 here is 16:00 of the day before there.
        QTest::addRow("22:00, Berlin's morning") << QDateTime(monday, QTime(22, 0), kHere) << true << false;
        QTest::addRow("05:00, Berlin's afternoon") << QDateTime(monday, QTime(5, 0), kHere) << true << true;
        QTest::addRow("weekend 10:00") << QDateTime(QDate(2026, 3, 7), QTime(10, 0), kHere) << false << false;
        QTest::addRow("weekend 04:00") << QDateTime(QDate(2026, 3, 8), QTime(4, 0), kHere) << false << false;
    }
    void theSignInPrompt()
    {
        QFETCH(QDateTime, local);
        QFETCH(bool, workingDay);
        QFETCH(bool, opens);

        clock->setNow(local.toUTC());
        h->backend.on("GET", kDay, FakeBackend::json(200, weekday(workingDay)));
        QSignalSpy prompted(guard.get(), &GuardCheckScheduler::signInPromptFinished);
        QVERIFY(check()); // signed out: no token
        QVERIFY(prompted.wait(5000));
        QCOMPARE(onboarding.signInOpens, opens ? 1 : 0);
        QCOMPARE(h->backend.count("GET", kGuard), 0);
        const auto day = h->backend.requests("GET", kDay);
        QCOMPARE(day.size(), 1);
        QVERIFY(!day.constFirst().hasHeader("Authorization"));
        // Signed out is conclusive.
        QVERIFY(!guard->needsRetry());
        QVERIFY(waits->pending().isEmpty());
    }

    // A rejected token is a sign-out too: the client signs out, and the prompt follows.
    void aRejectedToken()
    {
        signIn();
        h->backend.on("GET", kGuard, FakeBackend::error(401, u"unauthorized"_s, u"Bitte melde dich an."_s));
        QSignalSpy prompted(guard.get(), &GuardCheckScheduler::signInPromptFinished);
        QVERIFY(check());
        QVERIFY(prompted.wait(5000));
        QCOMPARE(onboarding.signInOpens, 1);
        QVERIFY(!h->storedToken());
    }

    void noPromptWhenTheOnboardingCameUpMeanwhile()
    {
        auto slow = FakeBackend::json(200, weekday(true));
        slow.delay = 300ms;
        h->backend.on("GET", kDay, slow);
        QSignalSpy prompted(guard.get(), &GuardCheckScheduler::signInPromptFinished);
        QVERIFY(check());
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.count("GET", kDay) == 1; }));
        onboarding.up = true;
        QVERIFY(prompted.wait(5000));
        QCOMPARE(onboarding.signInOpens, 0);
    }

    // The answer that led to the prompt came before a sign-in in the main window's sign-in screen:
    // the user who just signed in is not asked to sign in.
    void noPromptWhenSignedInMeanwhile()
    {
        h->backend.on("POST", u"/api/v1/auth/login"_s,
                      FakeBackend::json(200, "{\"token\":\"tok-anna\",\"user\":{\"id\":1,\"name\":\"Anna\"}}"));
        auto slow = FakeBackend::json(200, weekday(true));
        slow.delay = 300ms;
        h->backend.on("GET", kDay, slow);
        QSignalSpy prompted(guard.get(), &GuardCheckScheduler::signInPromptFinished);
        QVERIFY(check()); // signed out: no token
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.count("GET", kDay) == 1; }));
        QVERIFY(!QCoro::waitFor(h->client.login(u"anna"_s, u"morvane"_s, u"Rechner"_s)).token.isEmpty());
        QVERIFY(prompted.wait(5000));
        QCOMPARE(onboarding.signInOpens, 0);

        // The next check that finds the user signed out asks again.
        QCoro::waitFor(h->client.signOutLocally());
        QSignalSpy promptedAgain(guard.get(), &GuardCheckScheduler::signInPromptFinished);
        QVERIFY(check());
        QVERIFY(promptedAgain.wait(5000));
        QCOMPARE(onboarding.signInOpens, 1);
    }

    void aFailedDayRequestGivesNoPromptAndNoRetry()
    {
        h->backend.on("GET", kDay, FakeBackend::error(500, u"x"_s, u"y"_s));
        QSignalSpy prompted(guard.get(), &GuardCheckScheduler::signInPromptFinished);
        QVERIFY(check());
        QVERIFY(prompted.wait(5000));
        QCOMPARE(onboarding.signInOpens, 0);
        QVERIFY(waits->pending().isEmpty());
        QVERIFY(!guard->needsRetry());
        QVERIFY(g_guardLog.isEmpty());
    }

    // --- The overlay's close and the marker report ---

    void theOverlaysClose()
    {
        guard->overlayDidClose();
        QTRY_COMPARE(steps->calls, (QStringList{u"day"_s, u"status"_s}));
        QCOMPARE(waits->count(), 0);
        QVERIFY(!guard->isChecking());
        QCOMPARE(h->backend.requests().size(), 0);
    }

    void theMarkerReport()
    {
        signIn();
        guard->reportGuardMarker();
        QCOMPARE(guardLog(), QStringList{u"The overlay was up when the app last ended; the guard stays off today"_s});
        QCOMPARE(g_guardLog.constFirst().type, QtWarningMsg);
        QVERIFY(FakeBackend::waitFor([&] { return h->backend.count("POST", kEvent) == 1; }));
        QCOMPARE(eventKinds(h->backend.requests("POST", kEvent)), QStringList{u"guard_marker"_s});
        QCOMPARE(waits->count(), 0);
    }

    // A scheduler that goes away mid-check leaves its check to end quietly.
    void destroyedDuringACheck()
    {
        signIn();
        auto slow = FakeBackend::json(200, guardReply(true));
        slow.delay = 200ms;
        h->backend.on("GET", kGuard, slow);
        guard->checkGuard();
        QVERIFY(guard->isChecking());
        QSignalSpy replies(&h->session, &QNetworkAccessManager::finished);
        guard.reset();
        QVERIFY(replies.wait(5000));
        QCoreApplication::processEvents();
        QVERIFY(overlay.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGuardCheckScheduler)
#include "tst_GuardCheckScheduler.moc"
