// Ticks by hand: optimistic flip, score, celebration, rollback, and the one refresh after a burst.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// These ids belong to the user's own plan in the fixture day: 101 starts open, as its tick sends
// `done` true.
const QString kDone101 = u"/api/v1/items/101/done"_s;
const QString kDone103 = u"/api/v1/items/103/done"_s;
const QString kSharedDone = u"/api/v1/shared-task/done"_s;

// A 200 answer carrying the given score, held back by `delay`. The delay keeps a tick in flight
// while a test looks at the optimistic state; the default of 0ms suits tests that only look at the
// end result.
FakeBackend::Reply score(const QByteArray &json, std::chrono::milliseconds delay = 0ms)
{
    return delayed(FakeBackend::json(200, json), delay);
}

// It has no `dayDone` record, so a tick answered with it opens no celebration.
const QByteArray kPlainScore = R"({"points":5,"volltreffer":false})";

// Needs a loaded day with a plan. The result refers into the model's day, so read it at once and
// don't hold it across another toggle, a refresh or a reset. An unknown id ends the whole test
// program through qFatal.
const PlanItem &ownItem(const TodayModel &m, qint64 id)
{
    for (const PlanItem &item : m.today()->state.plan->items) {
        if (item.id == id)
            return item;
    }
    qFatal("no such item");
}

// The same lookup among yesterday's items, which live in `catchUp` and not in the plan; the day
// must have a catch-up.
const CatchUpItem &catchUpItem(const TodayModel &m, qint64 id)
{
    for (const CatchUpItem &item : m.today()->catchUp->items) {
        if (item.id == id)
            return item;
    }
    qFatal("no such item");
}

} // namespace

// Each test builds its own harness, so counters and recorded requests start fresh. How GET kToday
// is answered matters: tests that count refreshes serve a day, while tests that inspect what a
// tick itself left behind let the refresh fail with 503. A refresh that succeeded there would
// replace the local day and hide the result under test.
class TestTicks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The second call must return without flipping the item back and without a second POST. Had it
    // toggled normally, the item would end open and the count would be 2.
    void aDoubleTapSendsOneRequest()
    {
        TodayHarness h(day());
        h.backend().on("POST", kDone101, score(kPlainScore, 300ms));
        h.serveToday(day());

        // A QCoro task runs at once up to its first suspension, so the flip and the in-flight
        // entry are already there when the call returns, 300ms before the answer.
        QCoro::Task<> first = h.model->toggleItemAsync(101);
        QVERIFY(ownItem(*h.model, 101).done);
        QCOMPARE(h.model->itemsInFlight(), QSet<qint64>{101});
        QCoro::waitFor(h.model->toggleItemAsync(101)); // ignored while the first is in flight
        QVERIFY(ownItem(*h.model, 101).done);
        QCoro::waitFor(first);

        // Counted only after the first task has finished, when the tick has also left the
        // in-flight set.
        QCOMPARE(h.backend().count("POST", kDone101), 1);
        QCOMPARE(bodyOf(h.backend().requests("POST", kDone101).first()), QJsonObject({{u"done"_s, true}}));
        QCOMPARE(h.model->successFeedback(), 1);
        QVERIFY(h.model->itemsInFlight().isEmpty());
    }

    // The answers arrive about 300ms apart. When 101 settles, 103 is still pending, so no GET goes
    // out; the last tick to settle sends the only one.
    void aBurstOfTicksEndsInOneRefresh()
    {
        TodayHarness h(day());
        h.backend().on("POST", kDone101, score(kPlainScore, 100ms));
        h.backend().on("POST", kDone103, score(kPlainScore, 400ms));
        h.serveToday(day());

        QCoro::Task<> first = h.model->toggleItemAsync(101);
        QCoro::Task<> second = h.model->toggleItemAsync(103);
        QCoro::waitFor(first);
        QCOMPARE(h.todayRequests(), 0); // the other tick is still in flight
        QCoro::waitFor(second);
        QCOMPARE(h.todayRequests(), 1);
    }

    // Item 102 starts done in the fixture, so the toggle sends `done` false and counts as an
    // un-tick. The two feedback counters are separate, and this must not touch the success one.
    void anUntickCountsItsOwnFeedback()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/items/102/done"_s, score(kPlainScore));
        h.serveToday(day());
        QCoro::waitFor(h.model->toggleItemAsync(102));
        QCOMPARE(bodyOf(h.backend().requests().first()), QJsonObject({{u"done"_s, false}}));
        QCOMPARE(h.model->uncheckFeedback(), 1);
        QCOMPARE(h.model->successFeedback(), 0);
    }

    // The whole day is compared, not just the flag, so everything the optimistic flip changed has
    // to be put back. The refresh is still attempted after the failure, which is why one GET is
    // expected.
    void aFailedTickRollsBack()
    {
        TodayHarness h(day());
        h.backend().on("POST", kDone101, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        h.backend().on("GET", kToday, FakeBackend::error(503, u"down"_s, u"Später."_s)); // keep the local day
        // Taken before the toggle, as the flip already happens inside the call. The failed tick
        // and its refresh together move it by exactly two, for instance from 3 to 5.
        const qint64 generation = h.model->mutationGeneration();

        QCoro::waitFor(h.model->toggleItemAsync(101));

        const TodayModel &m = *h.model;
        QCOMPARE(m.today(), std::optional(day()));
        QCOMPARE(m.actionError(), std::optional(u"Der Haken wurde zurückgesetzt. Bitte versuche es erneut."_s));
        QCOMPARE(m.actionFailure(), std::nullopt); // ticks never set it
        QCOMPARE(m.errorFeedback(), 1);
        QCOMPARE(m.mutationGeneration(), generation + 2);
        QCOMPARE(h.todayRequests(), 1);
    }

    // Only the message is silent: a 401 rolls the flip back and still counts one error feedback,
    // but sets no text and asks for no refresh, unlike the 500 above.
    void aRejectedSignInRollsBackSilently()
    {
        TodayHarness h(day());
        h.backend().on("POST", kDone101, FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s));
        QCoro::waitFor(h.model->toggleItemAsync(101));
        QCOMPARE(h.model->today(), std::optional(day()));
        QCOMPARE(h.model->actionError(), std::nullopt);
        QCOMPARE(h.model->errorFeedback(), 1);
        QCOMPARE(h.todayRequests(), 0);
    }

    // The toggle searches the user's own plan only. Ids from the partner's plan or from the
    // catch-up are ignored like unknown ones, and so is any tick while no day is loaded, as in the
    // second harness.
    void aTickOfAnUnknownItemDoesNothing()
    {
        TodayHarness h(day());
        QCoro::waitFor(h.model->toggleItemAsync(201)); // the partner's
        QCoro::waitFor(h.model->toggleItemAsync(91));  // yesterday's
        TodayHarness empty;
        QCoro::waitFor(empty.model->toggleItemAsync(101));
        QVERIFY(h.backend().requests().isEmpty());
        QVERIFY(empty.backend().requests().isEmpty());
        QCOMPARE(h.model->successFeedback(), 0);
    }

    // The score lands in the duel and the stage before the day is fetched again.
    void theScoreUpdatesTheDuelAndTheStage_data()
    {
        // The week moves by the difference between the new and the old points of today, not by the
        // new points: 12 + (9 - 4) = 17, 12 + (2 - 4) = 10 and 12 + (5 - 4) = 13.
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Stage::Kind>("stageBefore");
        QTest::addColumn<Stage::Kind>("stageAfter");
        QTest::addColumn<qint64>("weekAfter");

        // The fixture's duel: today 4, week 12.
        QTest::addRow("a full hit cheers") << qint64(101) << QByteArray(R"({"points":9,"volltreffer":true})")
                                           << Stage::Kind::buddies << Stage::Kind::cheer << qint64(17);
        // Without a full hit only a cheering stage falls back to buddies; the next row shows that
        // a waving one is left alone.
        QTest::addRow("no longer a full hit") << qint64(102) << QByteArray(R"({"points":2,"volltreffer":false})")
                                              << Stage::Kind::cheer << Stage::Kind::buddies << qint64(10);
        QTest::addRow("any other stage stays") << qint64(101) << QByteArray(R"({"points":5,"volltreffer":false})")
                                               << Stage::Kind::wave << Stage::Kind::wave << qint64(13);
    }

    void theScoreUpdatesTheDuelAndTheStage()
    {
        QFETCH(qint64, item);
        QFETCH(QByteArray, reply);
        QFETCH(Stage::Kind, stageBefore);
        QFETCH(Stage::Kind, stageAfter);
        QFETCH(qint64, weekAfter);

        TodayResponse before = day();
        before.stage.kind = stageBefore;
        TodayHarness h(before);
        h.backend().on("POST", u"/api/v1/items/%1/done"_s.arg(item), FakeBackend::json(200, reply));
        // The refresh fails, so the values checked below can only come from the score and not from
        // a newly fetched day.
        h.backend().on("GET", kToday, FakeBackend::error(503, u"down"_s, u"Später."_s));
        QCoro::waitFor(h.model->toggleItemAsync(item));

        const TodayResponse &after = *h.model->today();
        QCOMPARE(after.stage.kind, stageAfter);
        // Today's points are taken over from the score as they are, so the expected value is read
        // from the same reply, 9 in the first row.
        QCOMPARE(after.duel.me.today, Platform::Json::decode<DayScore>(reply).points);
        QCOMPARE(after.duel.me.week, weekAfter);
    }

    // Only a `dayDone` record with `first` true opens a celebration. A full hit alone, or a day
    // that had been completed before, does not, even when the partner was notified.
    void theCelebrationNeedsAFirstDayDone_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("celebrates");

        QTest::addRow("first") << TestSupport::fixture(u"day-score.json"_s) << true;
        QTest::addRow("done before") << QByteArray(R"({"points":9,"volltreffer":true,"dayDone":{"first":false,"partnerNotified":true}})")
                                     << false;
        QTest::addRow("not done") << QByteArray(R"({"points":9,"volltreffer":true})") << false;
    }

    void theCelebrationNeedsAFirstDayDone()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, celebrates);

        TodayHarness h(day());
        // A moment is planted beforehand so that the other rows can show it is left untouched;
        // starting from an empty one, they could not tell that from being cleared. In the
        // celebrating row the new content has to replace it.
        const CelebrationContent waiting{.id = u"day-done"_s, .title = u"Alles geschafft"_s, .pointsLine = u"+1 Punkt"_s};
        h.model->setDayDoneMoment(waiting);
        h.backend().on("POST", kDone101, FakeBackend::json(200, reply));
        h.serveToday(day());
        QCoro::waitFor(h.model->toggleItemAsync(101));

        if (!celebrates) {
            QCOMPARE(h.model->dayDoneMoment(), std::optional(waiting)); // stays as it was
            return;
        }
        // From here on the values come from the fixture score and the day: points, full hit, the
        // partner's name and the own items still without a proof.
        const std::optional<CelebrationContent> &moment = h.model->dayDoneMoment();
        QVERIFY(moment);
        QCOMPARE(moment->title, u"Volltreffer!"_s);
        QCOMPARE(moment->pointsLine, u"+9 Punkte"_s);
        QCOMPARE(moment->partnerLine, std::optional(u"Jonas bekommt Bescheid."_s));
        QCOMPARE(moment->proofItemIDs, (QList<qint64>{101, 103})); // 102 has its proof
    }

    void theScreenClosesTheCelebration()
    {
        TodayHarness h(day());
        h.backend().on("POST", kDone101, FakeBackend::json(200, TestSupport::fixture(u"day-score.json"_s)));
        h.serveToday(day());
        QCoro::waitFor(h.model->toggleItemAsync(101));
        // Attached after the tick, so the signal for opening the moment is not counted. The second
        // clear finds nothing to close and must stay silent, which leaves one signal.
        QSignalSpy moment(h.model.get(), &TodayModel::dayDoneMomentChanged);
        h.model->clearDayDoneMoment();
        h.model->clearDayDoneMoment();
        QCOMPARE(h.model->dayDoneMoment(), std::nullopt);
        QCOMPARE(moment.count(), 1);
    }

    // The mark `unticked` only ever gets set by these toggles: un-ticking 91 sets it, while
    // ticking 92 again leaves the earlier mark in place.
    void catchUpTicks_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<bool>("doneAfter");
        QTest::addColumn<bool>("untickedAfter");
        QTest::addColumn<bool>("sent");

        // 91 is done; 92 is open and was un-ticked before.
        QTest::addRow("an un-tick marks the item") << qint64(91) << false << true << false;
        QTest::addRow("a tick leaves the mark") << qint64(92) << true << true << true;
    }

    void catchUpTicks()
    {
        QFETCH(qint64, item);
        QFETCH(bool, doneAfter);
        QFETCH(bool, untickedAfter);
        QFETCH(bool, sent);

        TodayHarness h(day());
        const QString path = u"/api/v1/items/%1/done"_s.arg(item);
        h.backend().on("POST", path, score(kPlainScore, 200ms));
        h.serveToday(day());

        // The 200ms delay lets the checks below run before the answer. Flags and feedback are
        // therefore already settled at the tap and don't wait for the backend.
        QCoro::Task<> tick = h.model->toggleCatchUpItemAsync(item);
        QCOMPARE(catchUpItem(*h.model, item).done, doneAfter);
        QCOMPARE(catchUpItem(*h.model, item).unticked, untickedAfter);
        // 91 was ticked from a reminder: by hand it is nobody's automatic tick any more.
        QCOMPARE(catchUpItem(*h.model, item).doneSource, std::nullopt);
        QCOMPARE(h.model->successFeedback(), sent ? 1 : 0);
        QCOMPARE(h.model->uncheckFeedback(), sent ? 0 : 1);
        QCoro::waitFor(tick);

        QCOMPARE(bodyOf(h.backend().requests("POST", path).first()), QJsonObject({{u"done"_s, sent}}));
        QCOMPARE(h.todayRequests(), 1);
        QCOMPARE(h.model->dayDoneMoment(), std::nullopt);
    }

    // Un-ticking 91 changes `done`, `unticked` and `doneSource` together. Comparing the whole day
    // proves that all three return, with the refresh failing so that it cannot restore them
    // instead.
    void aFailedCatchUpTickRestoresBothFlags()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/items/91/done"_s, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        h.backend().on("GET", kToday, FakeBackend::error(503, u"down"_s, u"Später."_s));
        QCoro::waitFor(h.model->toggleCatchUpItemAsync(91));
        QCOMPARE(h.model->today(), std::optional(day()));
        QCOMPARE(h.model->actionError(), std::optional(u"Der Haken wurde zurückgesetzt. Bitte versuche es erneut."_s));
    }

    // Id 91 exists in the fixture's catch-up, so only the removed catch-up can be the reason that
    // nothing is sent.
    void aCatchUpTickWithoutACatchUpDoesNothing()
    {
        TodayResponse noCatchUp = day();
        noCatchUp.catchUp.reset();
        TodayHarness h(noCatchUp);
        QCoro::waitFor(h.model->toggleCatchUpItemAsync(91));
        QVERIFY(h.backend().requests().isEmpty());
    }

    // Signing out while a tick is under way: nothing of it reaches the reset model.
    void resetDuringATick_data()
    {
        // Both outcomes would leave a trace on a model that was still signed in: this score opens
        // a celebration, and the 500 sets an error text and counts error feedback.
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addRow("success") << score(TestSupport::fixture(u"day-score.json"_s), 300ms);
        QTest::addRow("failure") << delayed(FakeBackend::error(500, u"boom"_s, u"Kaputt."_s), 300ms);
    }

    void resetDuringATick()
    {
        QFETCH(FakeBackend::Reply, reply);
        TodayHarness h(day());
        h.backend().on("POST", kDone101, reply);
        h.serveToday(day());
        QCoro::Task<> tick = h.model->toggleItemAsync(101);
        // The reset falls between the optimistic flip and the answer. The task still runs to its
        // end afterwards, so it must notice that its day is gone and neither write the result,
        // roll back nor refresh.
        h.model->reset();
        QCoro::waitFor(tick);

        QCOMPARE(h.model->today(), std::nullopt);
        QCOMPARE(h.model->dayDoneMoment(), std::nullopt);
        QCOMPARE(h.model->actionError(), std::nullopt);
        QCOMPARE(h.model->errorFeedback(), 0);
        QCOMPARE(h.todayRequests(), 0);
    }

    // Unlike a tick, this action is answered with a whole day, which the model takes over as it
    // stands. Only marking the task done counts as success.
    void theSharedTask_data()
    {
        QTest::addColumn<bool>("doneBefore");
        QTest::addColumn<int>("feedback");

        QTest::addRow("marking it done counts") << false << 1;
        QTest::addRow("taking it back does not") << true << 0;
    }

    void theSharedTask()
    {
        QFETCH(bool, doneBefore);
        QFETCH(int, feedback);

        TodayResponse before = day();
        before.sharedTask->me = doneBefore;
        TodayResponse after = before;
        after.sharedTask->me = !doneBefore;
        TodayHarness h(before);
        h.backend().on("POST", kSharedDone, dayReply(after));
        QCoro::waitFor(h.model->toggleSharedTaskAsync());

        // Never an automatic tick: `done` alone.
        QCOMPARE(bodyOf(h.backend().requests("POST", kSharedDone).first()), QJsonObject({{u"done"_s, !doneBefore}}));
        QCOMPARE(h.model->today(), std::optional(after));
        QCOMPARE(h.model->successFeedback(), feedback);
    }

    // Success feedback here depends on an accepted answer, unlike the catch-up tick, which counts
    // at the tap.
    void aFailedSharedTaskCountsNoSuccess_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addRow("refused") << FakeBackend::error(409, u"conflict"_s, u"Schon erledigt."_s);
        QTest::addRow("signed out") << FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s);
    }

    void aFailedSharedTaskCountsNoSuccess()
    {
        QFETCH(FakeBackend::Reply, reply);
        TodayHarness h(day());
        h.backend().on("POST", kSharedDone, reply);
        QCoro::waitFor(h.model->toggleSharedTaskAsync());
        QCOMPARE(h.model->successFeedback(), 0);
    }

    // Refused because another one-shot action runs: no request, no success feedback.
    void aSharedTaskRefusedAsBusyCountsNothing()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day(), 300ms));
        // This answer would succeed and count if the request were sent, so the zeros below show
        // that the toggle was refused while the day off was running.
        h.backend().on("POST", kSharedDone, dayReply(day()));
        QCoro::Task<> busy = h.model->takeDayOffAsync();
        QCoro::waitFor(h.model->toggleSharedTaskAsync());
        QCoro::waitFor(busy);
        QCOMPARE(h.backend().count("POST", kSharedDone), 0);
        QCOMPARE(h.model->successFeedback(), 0);
    }

    // Leaving early must not leave the model marked as submitting, which would block the next
    // one-shot action.
    void noSharedTaskNoRequest()
    {
        TodayResponse none = day();
        none.sharedTask.reset();
        TodayHarness h(none);
        QCoro::waitFor(h.model->toggleSharedTaskAsync());
        QVERIFY(h.backend().requests().isEmpty());
        QVERIFY(!h.model->isSubmitting());
    }
};

QTEST_GUILESS_MAIN(TestTicks)
#include "tst_Ticks.moc"
