// The model's state, refresh and the order in which replies are applied; reset; the one-shot
// action skeleton and its error reporting.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// The marker of every day the model held, in order: which replies were applied.
struct DayHistory
{
    // The model is also the context of the connection, which therefore ends with it. The lambda
    // keeps this object's address, so a history must not be copied or moved once it is built.
    explicit DayHistory(TodayModel &model)
    {
        QObject::connect(&model, &TodayModel::todayChanged, &model, [this, &model] {
            // The marker is the day's first suggestion. No day, or a day without suggestions, is
            // recorded as an empty string, so it still counts as a change.
            markers.append(model.today() && !model.today()->suggestions.isEmpty() ? model.today()->suggestions.first()
                                                                                 : QString());
        });
    }
    // One entry for each todayChanged. Applying an equal day again emits no signal and leaves no
    // entry.
    QStringList markers;
};

// Gives an address at which nothing listens: a backend is started to get a free port and is gone
// again when the inner block ends. A request there fails without any HTTP status, which is how a
// lost connection looks to the model.
QUrl deadOrigin()
{
    int port = 0;
    {
        FakeBackend gone;
        port = gone.port();
    }
    return QUrl(u"http://127.0.0.1:%1"_s.arg(port));
}

} // namespace

// Each test builds its own harness, with a day as seed or empty, and registers the replies before
// the call that needs them. Where a test depends on timing, the delay in the reply decides what
// arrives first.
class TestRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A seed is a day to show and not a reply: it has no time of application, takes no ticket and
    // gives no server offset.
    void theSeedFillsTheDayAndTheDraftButAppliesNothing()
    {
        TodayHarness h(day());
        const TodayModel &m = *h.model;
        QCOMPARE(m.today(), std::optional(day()));
        // The draft takes its main items from the titles in the seeded plan, in the plan's order.
        QCOMPARE(m.draft().mains,
                 (QStringList{u"Steuererklärung abschicken"_s, u"30 Minuten laufen"_s, u"Oma anrufen"_s}));
        QCOMPARE(m.appliedAt(), std::nullopt);
        QCOMPARE(m.serverOffset(), 0.0);
        QCOMPARE(m.tickGate().issued, 0);
        QCOMPARE(m.tickGate().applied, 0);
        QCOMPARE(h.sleeps.count(), 0); // no edit-window timer before the first reply
        QCOMPARE(h.todayRequests(), 0);
    }

    void aRefreshAppliesTheDay()
    {
        TodayHarness h;
        // The spy is connected before the refresh so that the first change is counted too.
        QSignalSpy changed(h.model.get(), &TodayModel::todayChanged);
        h.refreshWith(day());

        const TodayModel &m = *h.model;
        QCOMPARE(m.today(), std::optional(day()));
        QCOMPARE(m.appliedAt(), std::optional(h.clock.now()));
        QCOMPARE(m.serverOffset(), 0.25); // the reply's serverNow is 0.25 s ahead of the clock
        QCOMPARE(m.tickGate().issued, 1);
        QCOMPARE(m.appliedTicket(), 1);
        QCOMPARE(changed.count(), 1);

        // The same day again is no change.
        h.refreshWith(day());
        QCOMPARE(changed.count(), 1);
        // The equal day emits nothing, but its ticket is still recorded as applied (1, then 2).
        // Otherwise a reply issued between the two could later pass as newer.
        QCOMPARE(m.appliedTicket(), 2);
    }

    void aReplyWithoutServerTimeHasNoOffset()
    {
        TodayHarness h;
        // This first refresh leaves an offset of 0.25. The second reply has no server time and
        // must bring it back to 0, not keep the old value.
        h.refreshWith(day());
        TodayResponse noClock = day();
        noClock.serverNow.reset();
        h.refreshWith(noClock);
        QCOMPARE(h.model->serverOffset(), 0.0);
    }

    // Two refreshes whose replies arrive in reverse order: the later-issued one stands.
    void repliesInReverseOrder()
    {
        TodayHarness h;
        DayHistory history(*h.model);
        // The first request is answered after 400 ms and the second at once, so the replies
        // overtake each other.
        h.backend().on("GET", kToday, inTurn({dayReply(dayMarked(u"first"_s), 400ms), dayReply(dayMarked(u"second"_s))}));

        QCoro::Task<> first = h.model->refreshAsync();
        // The second refresh waits until the first request has arrived, as the backend hands out
        // its replies by order of arrival.
        QVERIFY(FakeBackend::waitFor([&] { return h.todayRequests() == 1; }));
        QCoro::Task<> second = h.model->refreshAsync();
        QCoro::waitFor(second);
        QCoro::waitFor(first);

        // Ticket 2 is applied first. When the reply for ticket 1 comes, 1 is older than 2 and the
        // day is dropped, so "first" does not show even for a moment.
        QCOMPARE(history.markers, QStringList{u"second"_s});
        QCOMPARE(h.model->tickGate().issued, 2);
        QCOMPARE(h.model->appliedTicket(), 2);
    }

    // A one-shot action that starts and ends while a refresh is under way makes its reply stale,
    // also when the action failed and applied nothing.
    void anActionMakesARefreshStale()
    {
        TodayHarness h;
        DayHistory history(*h.model);
        // The 400 ms leave room for the whole action, from start to failure, while the refresh is
        // still waiting.
        h.serveToday(dayMarked(u"refresh"_s), 400ms);
        h.backend().on("POST", u"/api/v1/frei"_s, FakeBackend::error(409, u"conflict"_s, u"Geht nicht."_s));

        QCoro::Task<> refresh = h.model->refreshAsync();
        QVERIFY(FakeBackend::waitFor([&] { return h.todayRequests() == 1; }));
        QCoro::waitFor(h.model->takeDayOffAsync());
        QCoro::waitFor(refresh);

        QVERIFY(history.markers.isEmpty());
        // The harness was built without a day, the action failed and the refresh was dropped, so
        // there is still none.
        QCOMPARE(h.model->today(), std::nullopt);
    }

    void aStaleRefreshFailureSetsNoText()
    {
        TodayHarness h(day());
        // The refresh fails after the day off has already applied a newer day. An error text would
        // then speak of a request that no longer matters.
        h.backend().on("GET", kToday, delayed(FakeBackend::error(500, u"boom"_s, u"Kaputt."_s), 400ms));
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day()));

        QCoro::Task<> refresh = h.model->refreshAsync();
        QVERIFY(FakeBackend::waitFor([&] { return h.todayRequests() == 1; }));
        QCoro::waitFor(h.model->takeDayOffAsync());
        QCoro::waitFor(refresh);
        QCOMPARE(h.model->refreshError(), std::nullopt);
    }

    // A refresh under way when a tick starts is discarded: its day would undo the tick on screen.
    void aTickMakesARefreshStale()
    {
        TodayHarness h(day());
        DayHistory history(*h.model);
        // The old day arrives after 200 ms, in the middle of the tick, which takes 600 ms. The
        // second reply belongs to the fetch the tick makes when it is done.
        h.backend().on("GET", kToday, inTurn({dayReply(dayMarked(u"old"_s), 200ms), dayReply(dayMarked(u"after tick"_s))}));
        h.backend().on("POST", u"/api/v1/items/101/done"_s,
                       delayed(FakeBackend::json(200, R"({"points":3,"volltreffer":false})"), 600ms));

        QCoro::Task<> refresh = h.model->refreshAsync();
        QVERIFY(FakeBackend::waitFor([&] { return h.todayRequests() == 1; }));
        QCoro::Task<> tick = h.model->toggleItemAsync(101);
        QCoro::waitFor(refresh);
        // The tick shows before the server has answered it, and the discarded refresh must not
        // take it back.
        QVERIFY(h.model->today()->state.plan->items[0].done); // still the local tick

        QCoro::waitFor(tick);
        // The local tick changes the day too and may add entries, so the test looks for the old
        // marker instead of comparing the whole list.
        QVERIFY(!history.markers.contains(u"old"_s));
        QCOMPARE(history.markers.last(), u"after tick"_s);
        QCOMPARE(h.todayRequests(), 2);
    }

    void aRefreshDuringATickSendsNothing()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/items/101/done"_s,
                       delayed(FakeBackend::json(200, R"({"points":3,"volltreffer":false})"), 300ms));
        h.serveToday(day());

        QCoro::Task<> tick = h.model->toggleItemAsync(101);
        // Returns without a request and without a ticket, because the tick under way fetches the
        // day itself when it ends.
        QCoro::waitFor(h.model->refreshAsync());
        QCOMPARE(h.todayRequests(), 0);
        QCOMPARE(h.model->tickGate().issued, 0);
        QCoro::waitFor(tick);
        QCOMPARE(h.todayRequests(), 1); // the tick's own refresh
    }

    // A server error shows the server's own message here, unlike in the proof actions. A 200 whose
    // body cannot be read as a day gets the general text, whether it is no JSON at all or JSON
    // that lacks the rest of the day.
    void refreshFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<std::optional<QString>>("text");

        QTest::addRow("server: its message") << FakeBackend::error(503, u"maintenance"_s, u"Gleich wieder da."_s)
                                             << std::optional(u"Gleich wieder da."_s);
        QTest::addRow("no day in the reply") << FakeBackend::json(200, "<html>")
                                             << std::optional(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
        QTest::addRow("a reply that is no day") << FakeBackend::json(200, R"({"dayKey":"2025-03-04"})")
                                                << std::optional(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
    }

    void refreshFailures()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(std::optional<QString>, text);

        TodayHarness h(day());
        h.backend().on("GET", kToday, reply);
        QCoro::waitFor(h.model->refreshAsync());
        QCOMPARE(h.model->refreshError(), text);
        QCOMPARE(h.model->today(), std::optional(day())); // the day it had stays
        // Refresh and actions report through separate texts; a failed refresh must not look like a
        // failed action.
        QCOMPARE(h.model->actionError(), std::nullopt);

        // Registering the same method and path again replaces the reply. The next success clears
        // the text.
        h.serveToday(day());
        QCoro::waitFor(h.model->refreshAsync());
        QCOMPARE(h.model->refreshError(), std::nullopt);
    }

    void aLostConnectionHasItsOwnText()
    {
        // The day is seeded but the origin is dead, so the failure comes from the network and not
        // from a status.
        TodayHarness h(day(), deadOrigin());
        QCoro::waitFor(h.model->refreshAsync());
        QCOMPARE(h.model->refreshError(), std::optional(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));
    }

    // A 401 neither sets a text nor clears one. The 500 before it leaves "Kaputt.", and that is
    // still there afterwards, while "Abgelaufen." is not shown.
    void aRejectedSignInLeavesTheTextAsItWas()
    {
        TodayHarness h(day());
        h.backend().on("GET", kToday, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        QCoro::waitFor(h.model->refreshAsync());
        h.backend().on("GET", kToday, FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s));
        QCoro::waitFor(h.model->refreshAsync());
        QCOMPARE(h.model->refreshError(), std::optional(u"Kaputt."_s));
    }

    // What decides is the dayKey: an edit survives a refresh of the same day and is dropped when
    // another day arrives, because it was made for a plan that is over.
    void aNewDayReloadsADirtyDraft()
    {
        TodayHarness h(day());
        h.model->setMain(0, u"Eigener Punkt"_s);
        QVERIFY(h.model->draftIsDirty());

        h.refreshWith(day()); // same day: the edit stays
        QCOMPARE(h.model->draft().mains[0], u"Eigener Punkt"_s);

        TodayResponse tomorrow = day();
        // A copy of the day with the next key and a new first title, so the draft shows whether it
        // was loaded again.
        tomorrow.dayKey = u"2025-03-05"_s;
        tomorrow.state.plan->items[0].title = u"Neuer Tag"_s;
        h.refreshWith(tomorrow);
        QVERIFY(!h.model->draftIsDirty());
        QCOMPARE(h.model->draft().mains[0], u"Neuer Tag"_s);
    }

    void resetDuringARefresh()
    {
        TodayHarness h;
        h.serveToday(day(), 300ms);
        QCoro::Task<> refresh = h.model->refreshAsync();
        QVERIFY(FakeBackend::waitFor([&] { return h.todayRequests() == 1; }));
        // The request has reached the backend, so its reply will still come in after the reset.
        h.model->reset();
        QCoro::waitFor(refresh);

        QCOMPARE(h.model->today(), std::nullopt);
        // The ticket stays issued, as reset does not take numbers back, but it is not applied. No
        // edit-window timer is started for the dropped day either.
        QCOMPARE(h.model->tickGate().issued, 1);
        QCOMPARE(h.model->tickGate().applied, 0);
        QCOMPARE(h.sleeps.count(), 0);
    }

    // Signing out while an action is under way: its reply or failure reaches nobody.
    void resetDuringAnAction_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addRow("success") << dayReply(day(), 300ms);
        QTest::addRow("failure") << delayed(FakeBackend::error(409, u"conflict"_s, u"Geht nicht."_s), 300ms);
    }

    void resetDuringAnAction()
    {
        QFETCH(FakeBackend::Reply, reply);
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/frei"_s, reply);

        QCoro::Task<> action = h.model->takeDayOffAsync();
        // Makes sure the reset falls into the middle of the request and not before it was sent.
        QVERIFY(FakeBackend::waitFor([&] { return h.backend().count("POST", u"/api/v1/frei"_s) == 1; }));
        h.model->reset();
        QVERIFY(h.model->isSubmitting()); // reset leaves the busy flag to the action
        QCoro::waitFor(action);

        const TodayModel &m = *h.model;
        QCOMPARE(m.today(), std::nullopt);
        // The success row brings a complete day, and even that must not be applied after the
        // reset. The failure row must leave neither a text nor a failure record.
        QCOMPARE(m.appliedTicket(), 0);
        QCOMPARE(m.actionError(), std::nullopt);
        QCOMPARE(m.actionFailure(), std::nullopt);
        QVERIFY(!m.isSubmitting());
        QCOMPARE(h.sleeps.count(), 0);
    }

    // Fills the state first, so that the checks after the reset mean something: the refresh sets
    // offset, time and timer, setMain makes the draft dirty, the refused day off leaves a text and
    // a failure record, and the failed tick adds to the error feedback.
    void resetForgetsTheDayAndKeepsTheCounters()
    {
        TodayHarness h(day());
        h.refreshWith(day());
        h.model->setMain(1, u"x"_s);
        h.backend().on("POST", u"/api/v1/frei"_s, FakeBackend::error(409, u"conflict"_s, u"Geht nicht."_s));
        QCoro::waitFor(h.model->takeDayOffAsync());
        h.backend().on("POST", u"/api/v1/items/101/done"_s, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        h.serveToday(day());
        // This failure has status 500, yet the record checked below is still the 409 of the day
        // off: a tick does not overwrite it.
        QCoro::waitFor(h.model->toggleItemAsync(101));
        // Noted before the reset, since these are compared with their own earlier values and not
        // with fixed numbers.
        const int errors = h.model->errorFeedback();
        const qint64 generation = h.model->mutationGeneration();
        QVERIFY(h.model->scheduledEditEnd());

        h.model->reset();

        const TodayModel &m = *h.model;
        QCOMPARE(m.today(), std::nullopt);
        QCOMPARE(m.draft(), PlanDraft());
        QVERIFY(!m.draftIsDirty());
        QCOMPARE(m.actionError(), std::nullopt);
        QCOMPARE(m.refreshError(), std::nullopt);
        QCOMPARE(m.appliedAt(), std::nullopt);
        QCOMPARE(m.scheduledEditEnd(), std::nullopt);
        // The first sleep is the edit-window timer from the refresh. Left running, it would fire
        // for a day that is gone.
        QVERIFY(h.sleeps.at(0).cancelled());
        QCOMPARE(m.serverOffset(), 0.0);
        QVERIFY(m.tickGate().handled.isEmpty());
        // Kept: the failure record, the counters and the tickets.
        QCOMPARE(m.actionFailure(), std::optional(GuardPolicy::Failure::status(409)));
        QCOMPARE(m.errorFeedback(), errors);
        QCOMPARE(m.appliedTicket(), m.tickGate().applied);
        QVERIFY(m.tickGate().issued > 0);
        // Reset itself moves the generation by one.
        QCOMPARE(m.mutationGeneration(), generation + 1);
    }

    void actionFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        // Record and text are separate columns because they can differ: a 401 is recorded as a
        // failure but shows no text.
        QTest::addColumn<std::optional<GuardPolicy::Failure>>("failure");
        QTest::addColumn<std::optional<QString>>("text");

        QTest::addRow("refused: the server's message")
            << FakeBackend::error(422, u"invalid"_s, u"So nicht."_s) << std::optional(GuardPolicy::Failure::status(422))
            << std::optional(u"So nicht."_s);
        QTest::addRow("signed out: status 401, no text")
            << FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s) << std::optional(GuardPolicy::Failure::status(401))
            << std::optional<QString>();
        // The status is 200, but "{}" holds no day, so the failure counts as decoding and not as a
        // status.
        QTest::addRow("no day in the reply")
            << FakeBackend::json(200, "{}") << std::optional(GuardPolicy::Failure::decoding())
            << std::optional(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
    }

    void actionFailures()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(std::optional<GuardPolicy::Failure>, failure);
        QFETCH(std::optional<QString>, text);

        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/sick"_s, reply);
        QSignalSpy busy(h.model.get(), &TodayModel::isSubmittingChanged);
        QCoro::waitFor(h.model->reportSickAsync(u"2025-03-04"_s));

        QCOMPARE(h.model->actionFailure(), failure);
        QCOMPARE(h.model->actionError(), text);
        QCOMPARE(h.model->today(), std::optional(day()));
        QVERIFY(!h.model->isSubmitting());
        // Two signals: busy on and busy off. The flag must be released after a failure too, or
        // each later action would be ignored.
        QCOMPARE(busy.count(), 2);
    }

    void aLostConnectionFailsAnActionAsTransport()
    {
        TodayHarness h(day(), deadOrigin());
        QCoro::waitFor(h.model->endSickAsync());
        // Without a reply there is no status to record, so the failure has a kind of its own.
        QCOMPARE(h.model->actionFailure(), std::optional(GuardPolicy::Failure::transport()));
        QCOMPARE(h.model->actionError(), std::optional(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));
    }

    // The skeleton around a successful action: busy while it runs, the generation moved twice.
    void aSuccessfulActionAppliesItsDay()
    {
        TodayHarness h(day());
        TodayResponse frei = day();
        // Only the kind is given; the other members keep their defaults. The day thus differs from
        // the seed, and the check below cannot pass by leaving the old one in place.
        frei.state = DayCard{.kind = DayCard::Kind::frei};
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(frei, 100ms));
        const qint64 generation = h.model->mutationGeneration();

        // The task runs up to its first wait before the next line. Busy flag and first generation
        // step are therefore already in place while the reply is still 100 ms away.
        QCoro::Task<> action = h.model->takeDayOffAsync();
        QVERIFY(h.model->isSubmitting());
        QCOMPARE(h.model->mutationGeneration(), generation + 1);
        QCoro::waitFor(action);

        QCOMPARE(h.model->today(), std::optional(frei));
        // The seed took no ticket, so the action's day is number 1.
        QCOMPARE(h.model->appliedTicket(), 1);
        QVERIFY(!h.model->isSubmitting());
        QCOMPARE(h.model->mutationGeneration(), generation + 2);
    }

    // A second one-shot action while one runs changes nothing and sends nothing.
    void aSecondActionWhileOneRunsDoesNothing()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day(), 300ms));
        h.backend().on("POST", u"/api/v1/sick/end"_s, dayReply(day()));

        QCoro::Task<> first = h.model->takeDayOffAsync();
        // Noted after the first action has started and made its own step, so any difference below
        // comes from the second call alone.
        const qint64 generation = h.model->mutationGeneration();
        const qint64 issued = h.model->tickGate().issued;
        // The first action still has its 300 ms to run, so this call finds the model busy and ends
        // without touching generation or tickets.
        QCoro::waitFor(h.model->endSickAsync());
        QCOMPARE(h.model->mutationGeneration(), generation);
        QCOMPARE(h.model->tickGate().issued, issued);
        QCoro::waitFor(first);
        QCOMPARE(h.backend().count("POST", u"/api/v1/sick/end"_s), 0);
    }

    // The gate's signal belongs to the write and not to the result. With nothing applied yet,
    // ticket 0 is not above 0 and the day is dropped, but anyone following the gate is still told
    // once.
    void tickGateAnnouncesEveryWrite()
    {
        TodayHarness h(day());
        QSignalSpy gate(h.model.get(), &TodayModel::tickGateChanged);
        h.model->apply(day(), 0); // dropped: not newer than the last applied ticket
        QCOMPARE(gate.count(), 1);
        QCOMPARE(h.model->appliedAt(), std::nullopt);
    }
};

// The event loop of the QCoreApplication drives the delayed replies and the tasks; no GUI is
// needed.
QTEST_GUILESS_MAIN(TestRefresh)
#include "tst_Refresh.moc"
