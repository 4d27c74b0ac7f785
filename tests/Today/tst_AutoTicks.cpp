// Automatic ticks from reminders completed on the same day: matching, each item at most once,
// and a refresh only after a tick that went through.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// The reminders model as the automatic ticks see it.
class FakeReminders final : public QObject, public CompletedReminders
{
    Q_OBJECT
    Q_INTERFACES(Morvane::CompletedReminders)

public:
    // Open access by default, so a test that does not care about permission needs no setup. The
    // no-access row of `theRunWaits` turns it off.
    bool granted = true;
    // Looked up with `QHash::value`, so a day that a test leaves out answers with an empty list. A
    // test fills in just the days it is about.
    QHash<QString, QStringList> completed; // day key → titles
    // Day keys in the order of the questions. An empty list tells a run that stopped before asking
    // from one that asked and found no match.
    QStringList asked;

    bool accessGranted() const override { return granted; }
    // The body has no `co_await`, so the answer is complete when the call returns. A run over this
    // fake therefore has its titles without a turn of the event loop; `SlowReminders` covers the
    // case where it has to wait.
    QCoro::Task<QStringList> completedTitles(QString dayKey) override
    {
        asked.append(dayKey);
        co_return completed.value(dayKey);
    }
};

// Answers only after a turn of the event loop, from copies of what it was asked.
class SlowReminders final : public QObject, public CompletedReminders
{
    Q_OBJECT
    Q_INTERFACES(Morvane::CompletedReminders)

public:
    QHash<QString, QStringList> completed;
    QStringList asked;

    bool accessGranted() const override { return true; }
    // Not a coroutine itself: the question is recorded and the titles are looked up during the
    // call, and the waiting is left to `answer`. Making this the coroutine that waits would tie
    // the pending task to an object that the test destroys.
    QCoro::Task<QStringList> completedTitles(QString dayKey) override
    {
        asked.append(dayKey);
        return answer(completed.value(dayKey));
    }

private:
    // Static, with the titles taken by value, so the coroutine frame owns the list and the timer
    // and holds no pointer to the source. That lets the task finish after the source has been
    // deleted.
    static QCoro::Task<QStringList> answer(QStringList titles)
    {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(50ms);
        co_await timer;
        co_return titles;
    }
};

const QString kDone101 = u"/api/v1/items/101/done"_s;
const QString kDone92 = u"/api/v1/items/92/done"_s;

// The fixture day has a catch-up part, so it is dereferenced unchecked; with `minimalDay()` this
// would not hold. The item goes to the end, after 91 and 92.
TodayResponse withCatchUpItem(CatchUpItem item)
{
    TodayResponse d = day();
    d.catchUp->items.append(item);
    return d;
}

} // namespace

class TestAutoTicks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // `today` and `yesterday` are the titles completed on each day, `tried` holds the ids to leave
    // out, and `ids` is the expected result, order included.
    void matching_data()
    {
        QTest::addColumn<TodayResponse>("reply");
        QTest::addColumn<QStringList>("today");
        QTest::addColumn<QStringList>("yesterday");
        QTest::addColumn<QSet<qint64>>("tried");
        QTest::addColumn<QList<qint64>>("ids");

        // Just the id and the title are set. The other fields keep their defaults, which leaves
        // the item open and matchable, unlike 91 (done) and 92 (un-ticked).
        const CatchUpItem open93{.id = 93, .title = u"Wasser kaufen"_s};
        TodayResponse locked = day();
        locked.state.kind = DayCard::Kind::locked;

        // Both sides are compared without outer white space and without case: "  OMA ANRUFEN\n"
        // becomes the same text as "Oma anrufen", the title of item 103.
        QTest::addRow("blanks, line breaks and capitals around do not count")
            << day() << QStringList{u"  OMA ANRUFEN\n"_s} << QStringList() << QSet<qint64>() << QList<qint64>{103};
        // Two spaces between the words against one in the title: trimming does not reach them, so
        // nothing matches.
        QTest::addRow("inner spacing counts") << day() << QStringList{u"Oma  anrufen"_s} << QStringList()
                                              << QSet<qint64>() << QList<qint64>();
        QTest::addRow("done items are not ticked again") << day() << QStringList{u"30 Minuten laufen"_s} << QStringList()
                                                          << QSet<qint64>() << QList<qint64>();
        QTest::addRow("a locked pack is matched") << locked << QStringList{u"Oma anrufen"_s} << QStringList()
                                                  << QSet<qint64>() << QList<qint64>{103};
        // Two titles were completed yesterday, and both exist as open items. "Oma anrufen" is
        // today's item 103 and is left alone, because own items are compared with today's list; 93
        // is a catch-up item and matches.
        QTest::addRow("yesterday's reminder ticks only yesterday's item")
            << withCatchUpItem(open93) << QStringList() << QStringList{u"wasser kaufen"_s, u"Oma anrufen"_s}
            << QSet<qint64>() << QList<qint64>{93};
        QTest::addRow("today's reminder does not tick yesterday's item")
            << withCatchUpItem(open93) << QStringList{u"Wasser kaufen"_s} << QStringList() << QSet<qint64>()
            << QList<qint64>();
        QTest::addRow("an un-ticked item is never matched")
            << day() << QStringList() << QStringList{u"Keller aufräumen"_s} << QSet<qint64>() << QList<qint64>();
        // Today's titles fit 103 and 101, and 103 drops out because it is in `tried`. Yesterday's
        // title then adds 93, which gives 101, 93. The order matters, since the ticks are sent in
        // the order of this list.
        QTest::addRow("own items first, then yesterday's, without the tried")
            << withCatchUpItem(open93) << QStringList{u"Oma anrufen"_s, u"Steuererklärung abschicken"_s}
            << QStringList{u"Wasser kaufen"_s} << QSet<qint64>{103} << QList<qint64>{101, 93};

        // Changes the kind and leaves the plan with its items in place. An empty result then comes
        // from the kind of the card and not from a lack of items to match.
        const auto ownCard = [](DayCard::Kind kind) {
            TodayResponse d = day();
            d.state.kind = kind;
            return d;
        };
        for (const DayCard::Kind kind : {DayCard::Kind::none, DayCard::Kind::frei, DayCard::Kind::hidden,
                                         DayCard::Kind::plan, DayCard::Kind::closed}) {
            // The kind's number goes into the row name, so each row of the loop can be told apart
            // in the test output.
            QTest::addRow("no own items on a card of kind %d", int(kind))
                << ownCard(kind) << QStringList{u"Oma anrufen"_s} << QStringList() << QSet<qint64>() << QList<qint64>();
        }
    }

    void matching()
    {
        QFETCH(TodayResponse, reply);
        QFETCH(QStringList, today);
        QFETCH(QStringList, yesterday);
        QFETCH(QSet<qint64>, tried);
        QFETCH(QList<qint64>, ids);
        // A static function of its four arguments: no model, backend or clock is involved.
        // Comparing lists also checks the order of the ids.
        QCOMPARE(TodayModel::matchCompletedReminders(reply, today, yesterday, tried), ids);
    }

    void aCompletedReminderTicksItsItem()
    {
        TodayHarness h(day());
        FakeReminders reminders;
        // Written with a small first letter, so the whole run, not just the matching function, has
        // to ignore case.
        reminders.completed.insert(u"2025-03-04"_s, {u"steuererklärung abschicken"_s});
        h.backend().on("POST", kDone101, FakeBackend::json(200, R"({"points":5,"volltreffer":false})"));
        h.serveToday(day());
        // Taken before the run, to be compared with the value after it. The number itself does not
        // matter, just that the run leaves it unchanged.
        const qint64 generation = h.model->mutationGeneration();
        QSignalSpy inFlight(h.model.get(), &TodayModel::itemsInFlightChanged);

        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));

        // Today is asked about first, then yesterday. Both keys follow from the day's own key:
        // 2025-03-04 gives 2025-03-03.
        QCOMPARE(reminders.asked, (QStringList{u"2025-03-04"_s, u"2025-03-03"_s}));
        // The whole body is compared, so a missing `auto` or `source` fails here as well as an
        // extra field. These two fields set the tick apart from one made by hand.
        QCOMPARE(bodyOf(h.backend().requests("POST", kDone101).first()),
                 QJsonObject({{u"done"_s, true}, {u"auto"_s, true}, {u"source"_s, u"reminders"_s}}));
        QCOMPARE(h.todayRequests(), 1);
        // The id stays remembered after a success. The served day still shows 101 as open, so this
        // set is what keeps a later run from sending it again.
        QCOMPARE(h.model->autoTried(), QSet<qint64>{101});
        // No flip, no feedback, no local change of the day.
        QCOMPARE(inFlight.count(), 0);
        QCOMPARE(h.model->successFeedback(), 0);
        QCOMPARE(h.model->mutationGeneration(), generation);
        QCOMPARE(h.model->actionError(), std::nullopt);
    }

    // The partner's names and this day's items come from the day fetched after the ticks.
    void aFirstDayDoneCelebratesAfterTheRefresh()
    {
        TodayHarness h(day());
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Oma anrufen"_s, u"Steuererklärung abschicken"_s});
        // The two ticks get different replies: the day score arrives with 101, which is sent while
        // 103 is still to come. The moment must survive the rest of the round and the refresh.
        h.backend().on("POST", kDone101, FakeBackend::json(200, TestSupport::fixture(u"day-score.json"_s)));
        h.backend().on("POST", u"/api/v1/items/103/done"_s, FakeBackend::json(200, R"({"points":4,"volltreffer":false})"));
        TodayResponse refreshed = day();
        for (PlanItem &item : refreshed.state.plan->items)
            item.done = true;
        // The note exists on the served day's 101. With it, 101 is not in the expected
        // `proofItemIDs` and 103 is, so the list has to be built from the refreshed items.
        refreshed.state.plan->items[0].proofNote = u"Abgeschickt"_s;
        h.serveToday(refreshed);

        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));

        // `QVERIFY` leaves the test function when it fails, so the dereferences below are reached
        // only with a value.
        QVERIFY(h.model->dayDoneMoment());
        QCOMPARE(h.model->dayDoneMoment()->pointsLine, u"+9 Punkte"_s);
        QCOMPARE(h.model->dayDoneMoment()->proofItemIDs, QList<qint64>{103});
    }

    // A conflict is remembered; any other failure lets a later run try again.
    void failedTicks_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<int>("sentOnTheSecondRun");

        // The number is what the second run adds to the first one's single request: 0 for a
        // conflict, which keeps the id in the tried set, and 1 for a 503, which gives it back.
        QTest::addRow("409 stays tried") << FakeBackend::error(409, u"already_done"_s, u"Schon erledigt."_s) << 0;
        QTest::addRow("503 is tried again") << FakeBackend::error(503, u"down"_s, u"Später."_s) << 1;
    }

    void failedTicks()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(int, sentOnTheSecondRun);

        TodayHarness h(day());
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Steuererklärung abschicken"_s});
        h.backend().on("POST", kDone101, reply);
        h.serveToday(day());

        // Two runs over the same unchanged reminders. Nothing but the remembered ids can make the
        // second differ from the first.
        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));
        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));

        QCOMPARE(h.backend().count("POST", kDone101), 1 + sentOnTheSecondRun);
        QCOMPARE(h.todayRequests(), 0); // nothing went through: no refresh
        // Neither failure reaches the user: an automatic tick was not asked for by hand, so it
        // sets no error text and counts no error feedback.
        QCOMPARE(h.model->actionError(), std::nullopt);
        QCOMPARE(h.model->errorFeedback(), 0);
    }

    void aLostConnectionIsTriedAgain()
    {
        int port = 0;
        {
            // The backend lives just long enough to be given a port. Once it is destroyed nothing
            // listens there, so the connection fails without any HTTP status, unlike the replies
            // in `failedTicks`.
            FakeBackend gone;
            port = gone.port();
        }
        TodayHarness h(day(), QUrl(u"http://127.0.0.1:%1"_s.arg(port)));
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Steuererklärung abschicken"_s});
        QSignalSpy tried(h.model.get(), &TodayModel::autoTriedChanged);

        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));
        QVERIFY(h.model->autoTried().isEmpty());
        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));
        QCOMPARE(tried.count(), 4); // tried, released, tried again, released
    }

    // Without a tick that went through there is no refresh, so a new reply (a new server time)
    // cannot start another round.
    void nothingToTickMeansNoRefresh()
    {
        TodayHarness h(day());
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Fenster putzen"_s});
        // The day is served although no request is expected; a refresh sent by mistake would be
        // answered and show up in the recorded requests.
        h.serveToday(day());
        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));
        QVERIFY(h.backend().requests().isEmpty());
    }

    void aRoundEndsOnceTheItemIsDone()
    {
        TodayHarness h(day());
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Oma anrufen"_s});
        h.backend().on("POST", u"/api/v1/items/103/done"_s, FakeBackend::json(200, R"({"points":5,"volltreffer":false})"));
        TodayResponse ticked = day();
        // Index 2 is item 103. The refresh after the tick brings it back as done, so the runs
        // started by the changed day find nothing left to send.
        ticked.state.plan->items[2].done = true;
        h.serveToday(ticked);

        // Stands for a view that starts a run whenever the day changes. The refresh at the end of
        // a run changes the day too, so without a stop this would feed itself.
        QObject::connect(h.model.get(), &TodayModel::todayChanged, h.model.get(),
                         [&] { h.model->autoTickFromReminders(&reminders); });
        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));
        TodayResponse later = ticked;
        later.serverNow = later.serverNow->addSecs(60); // a later reply: a new server time
        h.serveToday(later);
        QCoro::waitFor(h.model->refreshAsync());
        QCOMPARE(h.model->today(), std::optional(later));
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/done"_s), 1);
        // One refresh belongs to the run that ticked 103, the other is the explicit one above. A
        // third would mean that a run without a tick had refreshed and so started the next round.
        QCOMPARE(h.todayRequests(), 2);
    }

    void theRunWaits_data()
    {
        QTest::addColumn<int>("why");
        QTest::addRow("no reminder access") << 0;
        QTest::addRow("a tick in flight") << 1;
        QTest::addRow("a one-shot action runs") << 2;
        QTest::addRow("no day") << 3;
    }

    void theRunWaits()
    {
        QFETCH(int, why);
        // Row 3 starts without a seed, so the model has no day and no day key to ask about.
        TodayHarness h(why == 3 ? std::nullopt : std::optional(day()));
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Oma anrufen"_s});
        reminders.granted = why != 0;
        h.backend().on("POST", u"/api/v1/items/102/done"_s, FakeBackend::json(200, R"({"points":5,"volltreffer":false})"));
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day()));
        h.serveToday(day());
        // Filled for rows 1 and 2 alone. The task starts when it is called, so the tick or the day
        // off is already under way when the automatic run begins.
        std::optional<QCoro::Task<>> other;
        if (why == 1)
            other = h.model->toggleItemAsync(102);
        if (why == 2)
            other = h.model->takeDayOffAsync();

        QCoro::waitFor(h.model->autoTickFromRemindersAsync(reminders));
        // The conditions are checked before the source is asked, so a run that must wait does not
        // even read the reminders.
        QVERIFY(reminders.asked.isEmpty());
        if (other)
            QCoro::waitFor(*other);
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/done"_s), 0);
    }

    // The session's run and the Today screen's overlap: each item is still sent once.
    void overlappingRunsSendEachItemOnce()
    {
        TodayHarness h(day());
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Steuererklärung abschicken"_s, u"Oma anrufen"_s});
        // The delay keeps the first run's tick unanswered while the second run starts. With
        // immediate replies the two could pass one after the other and the overlap would go
        // untested.
        const FakeBackend::Reply score = delayed(FakeBackend::json(200, R"({"points":5,"volltreffer":false})"), 200ms);
        h.backend().on("POST", kDone101, score);
        h.backend().on("POST", u"/api/v1/items/103/done"_s, score);
        h.serveToday(day());

        // No event loop turns between these two calls, so the second run starts with the first
        // one's reply still outstanding. An id must enter the tried set before its request is
        // awaited; added afterwards, it would be sent twice.
        QCoro::Task<> first = h.model->autoTickFromRemindersAsync(reminders);
        QCoro::Task<> second = h.model->autoTickFromRemindersAsync(reminders);
        QCoro::waitFor(first);
        QCoro::waitFor(second);

        QCOMPARE(h.backend().count("POST", kDone101), 1);
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/done"_s), 1);
        QCOMPARE(h.model->autoTried(), (QSet<qint64>{101, 103}));
    }

    // The source goes while its answers are awaited: it is not touched afterwards.
    void theSourceMayGoDuringTheRun()
    {
        TodayHarness h(day());
        // Held by pointer so that the test can destroy it in the middle of the run.
        auto reminders = std::make_unique<SlowReminders>();
        reminders->completed.insert(u"2025-03-04"_s, {u"Oma anrufen"_s});
        h.backend().on("POST", u"/api/v1/items/103/done"_s, FakeBackend::json(200, R"({"points":5,"volltreffer":false})"));
        h.serveToday(day());

        QCoro::Task<> run = h.model->autoTickFromRemindersAsync(*reminders);
        // Both questions were asked before the first wait; nothing is asked of it after one.
        QCOMPARE(reminders->asked, (QStringList{u"2025-03-04"_s, u"2025-03-03"_s}));
        reminders.reset();
        // The titles arrive from the tasks' own copies after 50 ms, and the tick for 103 still
        // goes out although the source is gone.
        QCoro::waitFor(run);
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/done"_s), 1);
    }

    void resetStopsARound()
    {
        // Two candidates, sent as 103 and then 93. The reset falls between them, so the second
        // shows whether the round goes on.
        TodayHarness h(withCatchUpItem({.id = 93, .title = u"Wasser kaufen"_s}));
        FakeReminders reminders;
        reminders.completed.insert(u"2025-03-04"_s, {u"Oma anrufen"_s});
        reminders.completed.insert(u"2025-03-03"_s, {u"Wasser kaufen"_s});
        // The reply carries a day score, which could otherwise lead to a day-done moment, and the
        // 300 ms leave room to reset before it arrives.
        h.backend().on("POST", u"/api/v1/items/103/done"_s,
                       delayed(FakeBackend::json(200, TestSupport::fixture(u"day-score.json"_s)), 300ms));
        h.serveToday(day());

        QCoro::Task<> round = h.model->autoTickFromRemindersAsync(reminders);
        // Waits until the request has reached the backend, not until it is answered. Resetting
        // earlier could stop the round before its first tick and prove less.
        QVERIFY(FakeBackend::waitFor([&] { return h.backend().count("POST", u"/api/v1/items/103/done"_s) == 1; }));
        h.model->reset();
        QCoro::waitFor(round);

        QCOMPARE(h.backend().count("POST", u"/api/v1/items/93/done"_s), 0);
        QCOMPARE(h.todayRequests(), 0);
        QCOMPARE(h.model->dayDoneMoment(), std::nullopt);
        // The reset empties the set, and the old round must not put its id back when its late
        // reply comes in. Otherwise it would block that item for the next user.
        QVERIFY(h.model->autoTried().isEmpty());
    }

    void onlyAReminderSourceCanBeHandedOverFromViews()
    {
        TodayHarness h(day());
        // A plain `QObject` without the `CompletedReminders` interface. The entry point for views
        // takes any `QObject *`, so the type is checked at run time.
        QObject notReminders;
        QCoro::QmlTask task = h.model->autoTickFromReminders(&notReminders);
        Q_UNUSED(task);
        QCoreApplication::processEvents();
        QVERIFY(h.backend().requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAutoTicks)
#include "tst_AutoTicks.moc"
