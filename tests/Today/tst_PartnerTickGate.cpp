/*
 * Checks how successive replies turn into at most one signal each about the partner's progress.
 * The helpers build replies on a decoded fixture; the tables then test the two steps without
 * state, reading done and total from one reply and comparing two replies with the seconds between
 * them. The record tests add the state: `handled` maps a day key to the done count seen for that
 * day, and a later call relies on what an earlier one stored, so replies are passed in the order
 * they came.
 */
#include "Morvane/Today/PartnerTickGate.h"

#include "TestSupport.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace Morvane;

using Signal = PartnerTickGate::Signal;
using Progress = PartnerTickGate::Progress;

namespace {

// The elapsed time for a reply with none before it: infinity is above any limit, so it can never
// count as close enough.
constexpr double never = std::numeric_limits<double>::infinity();

// A day whose partner card holds items with the given done flags; no flags and no plan when
// `withPlan` is false.
TodayResponse day(const QString &dayKey, const QList<bool> &done, DayCard::Kind kind = DayCard::Kind::plan,
                  bool withPlan = true)
{
    // The fixture supplies the rest of the reply; the day key and the whole partner are replaced
    // below. Item ids run from 201 because the counter is raised before use.
    TodayResponse reply = Platform::Json::decode<TodayResponse>(TestSupport::fixture(u"today-minimal.json"_s));
    reply.dayKey = dayKey;
    TodayPartner partner{.name = u"Jonas"_s, .card = DayCard{.kind = kind}};
    if (withPlan) {
        Plan plan{.dayKey = dayKey};
        qint64 id = 200;
        for (bool d : done)
            plan.items.append(PlanItem{.id = ++id, .title = u"Punkt"_s, .done = d});
        // Without this step the plan stays null, which is not the same as a plan with no items.
        partner.card.plan = plan;
    }
    reply.partner = partner;
    return reply;
}

TodayResponse alone()
{
    // Relies on the fixture having no partner of its own.
    return Platform::Json::decode<TodayResponse>(TestSupport::fixture(u"today-minimal.json"_s));
}

} // namespace

class TestPartnerTickGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partnerProgress_data()
    {
        QTest::addColumn<TodayResponse>("reply");
        QTest::addColumn<std::optional<Progress>>("progress");

        QTest::addRow("no partner") << alone() << std::optional<Progress>();
        // The item is done, yet a hidden card gives no progress at all.
        QTest::addRow("hidden card") << day(u"2025-03-04"_s, {true}, DayCard::Kind::hidden) << std::optional<Progress>();
        // A missing plan gives 0 of 0 and not null, so a later reply with done items can still be
        // seen as a rise.
        QTest::addRow("no plan") << day(u"2025-03-04"_s, {}, DayCard::Kind::none, false)
                                 << std::optional(Progress{0, 0});
        QTest::addRow("one of three") << day(u"2025-03-04"_s, {false, true, false}) << std::optional(Progress{1, 3});
        QTest::addRow("closed card counts too")
            << day(u"2025-03-04"_s, {true, true}, DayCard::Kind::closed) << std::optional(Progress{2, 2});
    }

    void partnerProgress()
    {
        QFETCH(TodayResponse, reply);
        QFETCH(std::optional<Progress>, progress);
        QCOMPARE(PartnerTickGate::partnerProgress(reply), progress);
    }

    void signal_data()
    {
        QTest::addColumn<std::optional<TodayResponse>>("previous");
        QTest::addColumn<TodayResponse>("next");
        // Seconds as a double, so that a row can lie just past the limit: 120.0 still signals,
        // 120.5 does not.
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<Signal>("signal");

        const QString d = u"2025-03-04"_s;
        const auto before = [&](const QList<bool> &done) { return std::optional(day(d, done)); };

        QTest::addRow("one more done") << before({true, false, false}) << day(d, {true, true, false}) << 30.0
                                       << Signal::tick;
        QTest::addRow("the last one done") << before({true, true, false}) << day(d, {true, true, true}) << 30.0
                                           << Signal::allDone;
        QTest::addRow("exactly 120 s apart") << before({false, false}) << day(d, {true, false}) << 120.0
                                             << Signal::tick;
        QTest::addRow("more than 120 s apart") << before({false, false}) << day(d, {true, false}) << 120.5
                                               << Signal::none;
        QTest::addRow("no previous reply") << std::optional<TodayResponse>() << day(d, {true}) << 1.0 << Signal::none;
        QTest::addRow("another day") << std::optional(day(u"2025-03-03"_s, {false})) << day(d, {true}) << 1.0
                                     << Signal::none;
        QTest::addRow("no rise") << before({true, false}) << day(d, {true, false}) << 1.0 << Signal::none;
        QTest::addRow("fewer done") << before({true, true}) << day(d, {true, false}) << 1.0 << Signal::none;
        // The hidden card has no progress to compare with, so the done item in the next reply is
        // no rise.
        QTest::addRow("previous card hidden") << std::optional(day(d, {false}, DayCard::Kind::hidden))
                                              << day(d, {true}) << 1.0 << Signal::none;
        // 0 of 0 does not count as complete before; otherwise going to 2 of 2 would give a tick,
        // as in the last row.
        QTest::addRow("from no plan to all done")
            << std::optional(day(d, {}, DayCard::Kind::none, false)) << day(d, {true, true}) << 1.0
            << Signal::allDone;
        // The pack grew while everything was done: the partner finished before, this is a tick.
        QTest::addRow("complete before, an item added and done") << before({true, true}) << day(d, {true, true, true})
                                                                 << 1.0 << Signal::tick;
    }

    void signal()
    {
        QFETCH(std::optional<TodayResponse>, previous);
        QFETCH(TodayResponse, next);
        QFETCH(double, elapsed);
        QFETCH(Signal, signal);
        // The local `signal` hides the name, so the call is qualified. A null pointer stands for
        // no previous reply.
        QCOMPARE(PartnerTickGate::signal(previous ? &*previous : nullptr, next, elapsed), signal);
    }

    // A rise raises one signal however many replies repeat it.
    void recordRaisesOneSignalPerRise()
    {
        const QString d = u"2025-03-04"_s;
        PartnerTickGate gate;
        const TodayResponse first = day(d, {true, false, false});
        QCOMPARE(gate.record(nullptr, first, never), Signal::none);
        // The first reply raises nothing but sets the starting count that the next ones are
        // measured against.
        QCOMPARE(gate.handled.value(d), 1);

        const TodayResponse second = day(d, {true, true, false});
        QCOMPARE(gate.record(&first, second, 30), Signal::tick);
        // The same reply as previous and next stands for a repeated fetch: two are already
        // handled, so nothing is raised.
        QCOMPARE(gate.record(&second, second, 30), Signal::none);
        QCOMPARE(gate.handled.value(d), 2);
    }

    void recordRemembersARiseSeenTooLate()
    {
        const QString d = u"2025-03-04"_s;
        PartnerTickGate gate;
        const TodayResponse first = day(d, {true, false});
        gate.record(nullptr, first, never);
        const TodayResponse second = day(d, {true, true});
        QCOMPARE(gate.record(&first, second, 200), Signal::none);
        // The rise from 1 to 2 came after 200 s and stays silent, but it is stored. The repeat 10
        // s later therefore has nothing left to report.
        QCOMPARE(gate.handled.value(d), 2);
        QCOMPARE(gate.record(&second, second, 10), Signal::none);
    }

    void recordLeavesAHiddenCardAlone()
    {
        PartnerTickGate gate;
        const TodayResponse hidden = day(u"2025-03-04"_s, {true}, DayCard::Kind::hidden);
        QCOMPARE(gate.record(nullptr, hidden, never), Signal::none);
        // No entry is made for a card without progress. A stored 0 would make done items look like
        // a fresh rise once the card is shown again.
        QVERIFY(gate.handled.isEmpty());
        QCOMPARE(gate.record(&hidden, alone(), 1), Signal::none);
        QVERIFY(gate.handled.isEmpty());
    }

    // A count seen earlier that day counts even when the reply before was of another day.
    void recordComparesWithTheCountSeenForTheDay()
    {
        PartnerTickGate gate;
        const TodayResponse monday = day(u"2025-03-03"_s, {true, true});
        gate.record(nullptr, monday, never);
        const TodayResponse tuesday = day(u"2025-03-04"_s, {false});
        QCOMPARE(gate.record(&monday, tuesday, 5), Signal::none);
        const TodayResponse mondayAgain = day(u"2025-03-03"_s, {true, true});
        // Monday's two done items were stored with the first reply, so their return 5 s after
        // Tuesday's reply raises nothing.
        QCOMPARE(gate.record(&tuesday, mondayAgain, 5), Signal::none);
        // Tuesday's entry was added beside Monday's and did not replace it.
        QCOMPARE(gate.handled.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPartnerTickGate)
#include "tst_PartnerTickGate.moc"
