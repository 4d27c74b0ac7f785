// The guard's planning view against a real client and the fake backend: how the load judges the
// day, the fail-open table of a failed save, the skip with its one retry, the success timing, and
// the faults of the earlier design (a skip beside a save, a load that judged a day it did not ask
// for, a pack set elsewhere that left the overlay up).

#include "../App/LogCapture.h"
#include "../Today/TodayHarness.h"

#include "Morvane/Guard/GuardPlanView.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// These paths must match what the client sends. A wrong one would let a check for zero requests
// pass without proving anything.
const QString kPlan = u"/api/v1/plan"_s;
const QString kSkip = u"/api/v1/guard/skip"_s;
const QString kEvent = u"/api/v1/client-event"_s;
const QString kFrei = u"/api/v1/frei"_s;

// A weekday without a pack, without week questions or stale items.
TodayResponse openDay()
{
    TodayResponse d = TodayTest::minimalDay();
    d.weekend = false;
    return d;
}

// The same day with the own pack in place.
TodayResponse plannedDay()
{
    // The planned sample day has a key of its own. Giving it the open day's key makes the view
    // accept it as the day it asked for; loadWaitsForTheGuardsDay uses the sample unchanged to get
    // a mismatch.
    TodayResponse d = TodayTest::day();
    d.dayKey = openDay().dayKey;
    return d;
}

GuardStatus statusFor(const TodayResponse &d, bool weekday = true)
{
    // The view is told here which day it guards, so the key must be the one the backend serves, or
    // the load keeps waiting instead of reaching the form.
    GuardStatus s;
    s.dayKey = d.dayKey;
    s.weekday = weekday;
    s.guardActive = true;
    s.partnerName = u"Ben"_s;
    return s;
}

} // namespace

// Needed for backend replies to be a column type, both singly and in the lists of the skip test.
Q_DECLARE_METATYPE(FakeBackend::Reply)

struct ViewFixture
{
    // The weekday flag decides when the skip control appears: on a weekday after a ten-second
    // wait, at the weekend at once. Tests about the skip request therefore pass false and need not
    // fire that wait.
    explicit ViewFixture(bool weekday = true, bool previews = false, std::chrono::milliseconds limit = 15s)
    {
        // The default reply is an open day. A test that wants another one replaces it before
        // calling start.
        h.serveToday(openDay());
        GuardPlanView::Inputs inputs;
        inputs.model = h.model.get();
        inputs.client = &h.net.client;
        inputs.status = statusFor(openDay(), weekday);
        inputs.previewsExistingPlan = previews;
        // Closing is only counted and the view stays alive, so tests can still look at its phase
        // afterwards and would notice a second close.
        inputs.close = [this] { ++closes; };
        GuardPlanView::Services services;
        // The view's waits end when a test fires them, not when time passes. The load limit is
        // different: loadOverTheLimitFailsOpen fires nothing and lets 300 ms really go by.
        services.sleep = sleeps.sleep();
        services.timing.loadLimit = limit;
        services.playPackClose = [this] { ++sounds; };
        services.announce = [this](const QString &text) { announced.append(text); };
        // The member is read at each call, so a test can set it after the fixture has been built.
        services.reduceMotion = [this] { return reduced; };
        view = std::make_unique<GuardPlanView>(std::move(inputs), std::move(services));
    }

    // Loads the day to the form.
    bool toForm()
    {
        // A close ends the wait as well, so a load that went wrong fails the test at once instead
        // of using up the timeout; the phase check afterwards tells the two outcomes apart.
        view->start();
        return QTest::qWaitFor([&] { return view->phase() == GuardPlanView::Phase::form || closes > 0; })
               && view->phase() == GuardPlanView::Phase::form;
    }

    QStringList closeLines() const
    {
        QStringList out;
        for (const QString &line : log.texts()) {
            // The shortened prefix catches both "Guard closed on error", which names the cause,
            // and "Guard closing", which names the reason for the close.
            if (line.startsWith(u"Guard clos"_s))
                out.append(line);
        }
        return out;
    }
    QStringList events() const
    {
        QStringList out;
        for (const FakeBackend::Request &r : h.net.backend.requests("POST", kEvent))
            out.append(TodayTest::bodyOf(r).value(u"kind"_s).toString());
        return out;
    }
    // Fires the view's waits of this length, in order, as they come.
    void fireWaitsOf(std::chrono::milliseconds delay)
    {
        // The count is read again on each pass, so a wait added while firing is looked at too.
        // Ended waits are skipped, which lets a test call this again for later ones.
        for (int i = 0; i < sleeps.count(); ++i) {
            if (sleeps.delay(i) == delay && !sleeps.at(i).ended)
                sleeps.fire(i);
        }
    }

    // Members are destroyed in reverse order, so the order here matters: the view goes first,
    // while the model, the client, the sleeps and the counters it refers to still exist, and the
    // log capture goes last.
    LogCapture log{"guard"};
    TodayHarness h;
    ManualSleep sleeps;
    int closes = 0;
    int sounds = 0;
    bool reduced = false;
    QStringList announced;
    std::unique_ptr<GuardPlanView> view;
};

class TestGuardPlanView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadJudgesTheDay_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<bool>("previews");
        QTest::addColumn<bool>("form");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("events");

        // An error leaves two lines, first the cause and then the close itself. An undecodable day
        // gives the same pair as a server error, with "transport" as the cause.
        const QStringList failed{u"Guard closed on error: transport during guardRefresh"_s,
                                 u"Guard closing: an error, see the line above"_s};
        QTest::newRow("no pack: the form") << TodayTest::dayReply(openDay()) << false << true << QStringList() << QStringList();
        QTest::newRow("planned: closes, no event")
            << TodayTest::dayReply(plannedDay()) << false << false
            << QStringList{u"Guard closing: the day is already planned"_s} << QStringList();
        // The same reply as in the row above closes or shows the form depending on the preview
        // flag alone.
        QTest::newRow("planned, previewed: the form") << TodayTest::dayReply(plannedDay()) << true << true << QStringList()
                                                      << QStringList();
        QTest::newRow("server error") << FakeBackend::error(500, u"boom"_s, u"Boom"_s) << false << false << failed
                                      << QStringList{u"guard_closed_on_error"_s};
        // A load never reports a decoding failure.
        QTest::newRow("undecodable day") << FakeBackend::json(200, "{\"dayKey\":1}") << false << false << failed
                                         << QStringList{u"guard_closed_on_error"_s};
    }

    void loadJudgesTheDay()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, previews);
        QFETCH(bool, form);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, events);

        ViewFixture f(true, previews);
        f.h.net.backend.on("GET", TodayTest::kToday, reply);
        f.view->start();
        // Either outcome ends the wait; the comparisons below then decide whether it was the
        // expected one.
        QTRY_VERIFY(f.view->phase() == GuardPlanView::Phase::form || f.closes > 0);
        QCOMPARE(f.view->phase() == GuardPlanView::Phase::form, form);
        QCOMPARE(f.view->titleFocused(), form);
        QCOMPARE(f.closes, form ? 0 : 1);
        QCOMPARE(f.closeLines(), lines);
        QTRY_COMPARE(f.events(), events);
        // The load runs once per view.
        QCoro::waitFor(f.view->load());
        // The second load call must return without asking the backend again, so the count stays at
        // one.
        QCOMPARE(f.h.todayRequests(), 1);
    }

    void loadOverTheLimitFailsOpen()
    {
        ViewFixture f(true, false, 300ms);
        // The reply takes 3 s, the limit is 300 ms and the test waits at most 2 s. A close seen
        // within that time can only come from the limit, not from the late reply.
        f.h.serveToday(openDay(), 3s);
        f.view->start();
        QTRY_COMPARE_WITH_TIMEOUT(f.closes, 1, 2000);
        QCOMPARE(f.closeLines().value(0), u"Guard closed on error: transport during guardRefresh"_s);
        // The view goes from loading straight to the close, without showing the form in between.
        QCOMPARE(f.view->phase(), GuardPlanView::Phase::loading);
        QTRY_COMPARE(f.events(), QStringList{u"guard_closed_on_error"_s});
    }

    // The load judges the day it asked for: a reply about another day is no planned day.
    void loadWaitsForTheGuardsDay()
    {
        ViewFixture f;
        TodayResponse yesterday = TodayTest::day(); // planned, another day key
        // The first request gets a planned day with a foreign key and the second the open day.
        // Judging by the plan alone would close the overlay after the first reply.
        f.h.net.backend.on("GET", TodayTest::kToday,
                           TodayTest::inTurn({TodayTest::dayReply(yesterday), TodayTest::dayReply(openDay())}));
        f.view->start();
        QTRY_COMPARE(f.h.todayRequests(), 1);
        QTRY_VERIFY(f.sleeps.count() >= 1);
        QCOMPARE(f.closes, 0);
        // The fixture changes only the load limit, so a default Timing gives the pause the view
        // really uses. Without this the second request would not be sent.
        f.fireWaitsOf(GuardPlanView::Timing().loadPause);
        // A second request and its reply: give a busy machine time.
        QTRY_COMPARE_WITH_TIMEOUT(f.view->phase(), GuardPlanView::Phase::form, 15000);
        QCOMPARE(f.closes, 0);
    }

    // With ticks in flight a refresh returns at once; the load waits instead of judging the day
    // the model held (here a planned one).
    void loadWaitsOutTicksInFlight()
    {
        ViewFixture f;
        // The model already holds a planned day under the guard's own key, so a load that judged
        // it without a fresh reply would close at once.
        f.h.refreshWith(plannedDay());
        // The reply is held back for 5 s so that the tick is still in flight while both pauses are
        // examined.
        f.h.net.backend.on("POST", u"/api/v1/items/101/done"_s, TodayTest::delayed(FakeBackend::json(200, "{}"), 5s));
        QCoro::Task<> ticking = f.h.model->toggleItemAsync(101);
        QTRY_VERIFY(!f.h.model->itemsInFlight().isEmpty());
        f.h.serveToday(openDay());
        f.view->start();
        QTRY_VERIFY(f.sleeps.count() >= 1);
        // The pause ends while the tick is still out: the view looks again and waits once more.
        const auto pause = GuardPlanView::Timing().loadPause;
        // Counts pauses that have ended as well as running ones, so a rise from 1 to 2 shows that
        // the view looked again after the first and began another.
        const auto pauses = [&] {
            int n = 0;
            for (int i = 0; i < f.sleeps.count(); ++i)
                n += f.sleeps.delay(i) == pause ? 1 : 0;
            return n;
        };
        QTRY_COMPARE(pauses(), 1);
        f.fireWaitsOf(pause);
        QTRY_COMPARE(pauses(), 2);
        QCOMPARE(f.closes, 0);
        QCOMPARE(f.view->phase(), GuardPlanView::Phase::loading);
    }

    void failedSaveFailsOpenByTheRule_data()
    {
        QTest::addColumn<QString>("failure"); // status code, "decoding" or "transport"
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("event"); // empty: none reaches the backend

        // The rows sit on the edges of the rule: 399 and 500 close, while 400, 422 and 499 keep
        // the form open with the error shown. Within that range 401 is the exception and closes.
        QTest::newRow("399") << u"399"_s << true << u"status(399)"_s << u"guard_closed_on_error"_s;
        QTest::newRow("400") << u"400"_s << false << QString() << QString();
        QTest::newRow("422") << u"422"_s << false << QString() << QString();
        QTest::newRow("499") << u"499"_s << false << QString() << QString();
        // The rejected token signs out: the event has no token left to go with.
        QTest::newRow("401") << u"401"_s << true << u"status(401)"_s << QString();
        QTest::newRow("500") << u"500"_s << true << u"status(500)"_s << u"guard_closed_on_error"_s;
        // A reply that cannot be decoded has an event of its own here, unlike in the load.
        QTest::newRow("decoding") << u"decoding"_s << true << u"decoding"_s << u"guard_decode_failed"_s;
        // The network is down for the event as well.
        QTest::newRow("transport") << u"transport"_s << true << u"transport"_s << QString();
    }

    void failedSaveFailsOpenByTheRule()
    {
        QFETCH(QString, failure);
        QFETCH(bool, closes);
        QFETCH(QString, line);
        QFETCH(QString, event);

        ViewFixture f;
        QVERIFY(f.toForm());
        // The draft needs an entry, because submitting an empty one sends no request at all.
        f.h.model->setMain(0, u"Steuer"_s);
        QTcpServer closed;
        if (failure == u"decoding") {
            // Valid JSON, but an array where the client expects an object, so the request succeeds
            // and only the decoding fails.
            f.h.net.backend.on("POST", kPlan, FakeBackend::json(200, "[]"));
        } else if (failure == u"transport") {
            // Listening first makes the system pick a free port. Once the server is closed nothing
            // answers there, and a proxy set to that port makes each request fail at the
            // connection.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close(); // refused from now on
            f.h.net.session.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, port));
        } else {
            f.h.net.backend.on("POST", kPlan, FakeBackend::error(failure.toInt(), u"refused"_s, u"Nicht erlaubt"_s));
        }
        f.view->submitTapped();
        QTRY_VERIFY(!f.view->busy());
        if (failure == u"transport")
            f.h.net.session.setProxy(QNetworkProxy::NoProxy);
        QCOMPARE(f.closes, closes ? 1 : 0);
        // The phase stays at form even when the overlay closes, so a failed save never passes
        // through the success view.
        QCOMPARE(f.view->phase(), GuardPlanView::Phase::form);
        if (closes) {
            QCOMPARE(f.closeLines(), (QStringList{u"Guard closed on error: "_s + line + u" during submit"_s,
                                                  u"Guard closing: an error, see the line above"_s}));
        } else {
            QVERIFY(f.closeLines().isEmpty());
            QVERIFY(f.h.model->actionError().has_value()); // the form shows it
        }
        if (event.isEmpty()) {
            // The absence of an event cannot be waited for, so a wrongly sent one gets 100 ms to
            // arrive before the check.
            QTest::qWait(100);
            QVERIFY(f.events().isEmpty());
        } else {
            QTRY_COMPARE(f.events(), QStringList{event});
        }
    }

    void emptyDraftPointsAtTheOpenItem()
    {
        ViewFixture f;
        QVERIFY(f.toForm());
        f.view->submitTapped();
        f.view->submitTapped();
        // Each tap on an empty draft raises the number, so a second tap registers as a new attempt
        // although the draft has not changed.
        QCOMPARE(f.view->openAttempt(), 2);
        QTest::qWait(50);
        QCOMPARE(f.h.net.backend.count("POST", kPlan), 0);
    }

    void savedPackShowsSuccessThenCloses_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<QList<int>>("waits"); // ms, in order
        // Normally the success view stands for 2400 ms and then takes 400 ms to leave. With
        // reduced motion there is one wait of 1200 ms and no leaving step.
        QTest::newRow("normal") << false << QList<int>{2400, 400};
        QTest::newRow("reduce motion") << true << QList<int>{1200};
    }

    void savedPackShowsSuccessThenCloses()
    {
        QFETCH(bool, reduced);
        QFETCH(QList<int>, waits);

        ViewFixture f;
        f.reduced = reduced;
        QVERIFY(f.toForm());
        // The form has already started waits of its own, such as the ten-second one for the skip
        // control. Counting from here makes the index before + i point at the success waits.
        const int before = f.sleeps.count();
        f.h.model->setMain(0, u"Steuer"_s);
        f.h.net.backend.on("POST", kPlan, TodayTest::dayReply(plannedDay()));
        f.view->submitTapped();
        QTRY_COMPARE(f.view->phase(), GuardPlanView::Phase::success);
        QCOMPARE(f.sounds, 1);
        QVERIFY(f.announced.contains(u"Plan steht. Los geht's."_s));
        for (int i = 0; i < waits.size(); ++i) {
            QTRY_COMPARE(f.sleeps.count(), before + i + 1);
            QCOMPARE(f.sleeps.delay(before + i), std::chrono::milliseconds(waits.at(i)));
            // For the normal row the view is not leaving during the first wait (i = 0) and is
            // leaving during the second (i = 1); the close comes only after the last wait has been
            // fired.
            QCOMPARE(f.view->leaving(), i > 0);
            QCOMPARE(f.closes, 0);
            f.sleeps.fire(before + i);
        }
        QTRY_COMPARE(f.closes, 1);
        QCOMPARE(f.closeLines(), QStringList{u"Guard closing: plan or Frei saved"_s});
    }

    void dayOffThatIsNotFreiKeepsTheForm()
    {
        ViewFixture f;
        QVERIFY(f.toForm());
        // The request succeeds, but the day that comes back is still open. The view goes by the
        // returned day and not by the status code, so the form stays.
        f.h.net.backend.on("POST", kFrei, TodayTest::dayReply(openDay())); // still "none"
        f.view->freiTapped();
        QVERIFY(f.view->showsFrei());
        f.view->takeDayOff();
        QVERIFY(!f.view->showsFrei());
        QTRY_COMPARE(f.h.net.backend.count("POST", kFrei), 1);
        QTRY_VERIFY(!f.view->busy());
        QCOMPARE(f.view->phase(), GuardPlanView::Phase::form);
        QCOMPARE(f.closes, 0);
    }

    void skipRetriesOnceAfterTwoSeconds_data()
    {
        QTest::addColumn<QList<FakeBackend::Reply>>("replies");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("events");

        // The empty body of the second reply counts as success, and the failure before it leaves
        // neither a log line nor an event.
        QTest::newRow("second succeeds") << QList<FakeBackend::Reply>{FakeBackend::error(500, u"x"_s, u"x"_s),
                                                                      FakeBackend::json(200, "")}
                                         << QStringList{u"Guard closing: skipped"_s} << QStringList();
        // One reply stands for both attempts, so the retry fails in the same way. Only that second
        // failure is logged, and the overlay still closes.
        QTest::newRow("undecodable twice")
            << QList<FakeBackend::Reply>{FakeBackend::json(200, "{\"skips\":\"x\"}")}
            << QStringList{u"Guard closed on error: decoding during skip"_s, u"Guard closing: an error, see the line above"_s}
            << QStringList{u"guard_decode_failed"_s};
        // A 409 keeps the form open after a save, but here it closes: a refused skip must not hold
        // the user in the overlay.
        QTest::newRow("refused twice") << QList<FakeBackend::Reply>{FakeBackend::error(409, u"x"_s, u"x"_s)}
                                       << QStringList{u"Guard closed on error: status(409) during skip"_s,
                                                      u"Guard closing: an error, see the line above"_s}
                                       << QStringList{u"guard_closed_on_error"_s};
    }

    void skipRetriesOnceAfterTwoSeconds()
    {
        QFETCH(QList<FakeBackend::Reply>, replies);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, events);

        ViewFixture f(false); // the weekend: the control is usable at once
        QVERIFY(f.view->skipVisible());
        QVERIFY(f.toForm());
        f.h.net.backend.on("POST", kSkip, TodayTest::inTurn(replies));
        f.view->skipTapped();
        f.view->skipTapped(); // a second click sends nothing
        QVERIFY(f.view->skipping());
        QTRY_COMPARE(f.h.net.backend.count("POST", kSkip), 1);
        QTRY_VERIFY(f.sleeps.count() >= 1);
        // The newest wait is the pause before the retry; firing it by index leaves the other waits
        // alone.
        const int retry = f.sleeps.count() - 1;
        QCOMPARE(f.sleeps.delay(retry), 2000ms);
        QCOMPARE(f.closes, 0);
        f.sleeps.fire(retry);
        QTRY_COMPARE(f.closes, 1);
        // Two requests in all: the second tap added none, and a failed retry is not followed by a
        // third.
        QCOMPARE(f.h.net.backend.count("POST", kSkip), 2);
        QCOMPARE(f.closeLines(), lines);
        QTRY_COMPARE(f.events(), events);
        QVERIFY(f.announced.isEmpty()); // nothing to announce at the weekend
    }

    void emptySkipReplyIsASuccess()
    {
        ViewFixture f(false);
        QVERIFY(f.toForm());
        f.h.net.backend.on("POST", kSkip, FakeBackend::json(204, ""));
        f.view->skipTapped();
        QTRY_COMPARE(f.closes, 1);
        QCOMPARE(f.closeLines(), QStringList{u"Guard closing: skipped"_s});
    }

    // The start without a plan does nothing while the form's own save is under way.
    void skipWaitsForTheSave()
    {
        // At the weekend the control is usable from the start, so the refused tap below is due to
        // the running save and not to a hidden control.
        ViewFixture f(false);
        QVERIFY(f.toForm());
        f.h.model->setMain(0, u"Steuer"_s);
        // The delay of 500 ms keeps the save under way long enough for the tap to fall into it.
        f.h.net.backend.on("POST", kPlan, TodayTest::dayReply(plannedDay(), 500ms));
        f.view->submitTapped();
        QTRY_VERIFY(f.view->busy());
        f.view->skipTapped();
        QVERIFY(!f.view->skipping());
        QTRY_COMPARE(f.view->phase(), GuardPlanView::Phase::success);
        QCOMPARE(f.h.net.backend.count("POST", kSkip), 0);
    }

    // The form's controls lock while the model submits a plan from elsewhere, not only for its own
    // actions, and the skip waits for it too.
    void formLocksWhileTheModelSubmits()
    {
        ViewFixture f(false);
        QVERIFY(f.toForm());
        QVERIFY(!f.view->locked());
        QSignalSpy locked(f.view.get(), &GuardPlanView::lockedChanged);
        f.h.model->setMain(0, u"Steuer"_s);
        f.h.net.backend.on("POST", kPlan, TodayTest::dayReply(plannedDay(), 500ms));
        // Called on the model directly, past the view. The view must therefore lock because of the
        // model's state while its own busy flag stays false.
        f.h.model->submitPlan();
        QTRY_VERIFY(f.view->locked());
        QVERIFY(!f.view->busy());
        f.view->skipTapped();
        QVERIFY(!f.view->skipping());
        QTRY_VERIFY(!f.view->locked());
        // At least one change for locking and one for unlocking.
        QVERIFY(locked.count() >= 2);
        QCOMPARE(f.h.net.backend.count("POST", kSkip), 0);
    }

    void skipControlShowsAfterTenSecondsOnWorkdays()
    {
        ViewFixture f;
        QVERIFY(!f.view->skipVisible());
        QCOMPARE(f.view->skipLabel(), u"Ohne Plan starten"_s);
        // The name comes from the partnerName set in statusFor.
        QCOMPARE(f.view->skipCaption(), u"Ben bekommt Bescheid."_s);
        QVERIFY(f.toForm());
        int timer = -1;
        // The wait is found by its length, since its place among the view's other waits is not
        // fixed; the check after the loop keeps a missing one from being used as index -1.
        for (int i = 0; i < f.sleeps.count(); ++i) {
            if (f.sleeps.delay(i) == 10s)
                timer = i;
        }
        QVERIFY(timer >= 0);
        QVERIFY(!f.view->skipVisible());
        f.sleeps.fire(timer);
        QTRY_VERIFY(f.view->skipVisible());
        QCOMPARE(f.announced, QStringList{u"Ohne Plan starten ist jetzt möglich."_s});
        // A second call must return without a new wait. If it began one, nobody would fire it and
        // waitFor would not come back.
        QCoro::waitFor(f.view->startSkipTimer()); // once per view
        QCOMPARE(f.announced.size(), 1);
    }

    // A pack set elsewhere while the form shows lifts the overlay; the form's own save does not.
    void packSetElsewhereLiftsTheOverlay()
    {
        ViewFixture f;
        QVERIFY(f.toForm());
        f.h.refreshWith(plannedDay());
        // Compared without waiting, because the close has to have happened by the time the refresh
        // returns.
        QCOMPARE(f.closes, 1);
        QCOMPARE(f.closeLines(), QStringList{u"Guard closing: the day is already planned"_s});
    }

    void testCloseCallsOnlyTestClose()
    {
        // Built without the fixture: with no status, client or services given, the button has to
        // work from the callbacks alone.
        TodayHarness h;
        int closes = 0;
        int testCloses = 0;
        GuardPlanView::Inputs inputs;
        inputs.model = h.model.get();
        inputs.close = [&] { ++closes; };
        inputs.testClose = [&] { ++testCloses; };
        LogCapture log("guard");
        GuardPlanView view(std::move(inputs));
        QVERIFY(view.hasTestClose());
        view.testCloseTapped();
        QCOMPARE(testCloses, 1);
        QCOMPARE(closes, 0);
        // The button logs its own reason, so a test close can be told from a real one.
        QCOMPARE(log.texts(), QStringList{u"Guard closing: test close button (none)"_s});
    }
};

QTEST_MAIN(TestGuardPlanView)
#include "tst_GuardPlanView.moc"
