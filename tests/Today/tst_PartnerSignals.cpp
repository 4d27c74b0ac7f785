// What the model makes of the partner's card between two replies, and the queued partner proof.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// The fixture day with the partner's card of kind plan and the given done flags.
TodayResponse partnerDone(const QList<bool> &done, const QString &dayKey = u"2025-03-04"_s)
{
    // Needs a fixture whose partner has a plan, and no more flags than that plan has items: the
    // list is cut to the number of flags, then written by index.
    TodayResponse d = day();
    d.dayKey = dayKey;
    d.partner->card.kind = DayCard::Kind::plan;
    QList<PlanItem> &items = d.partner->card.plan->items;
    items = items.mid(0, done.size());
    for (qsizetype i = 0; i < done.size(); ++i)
        items[i].done = done[i];
    return d;
}

// The partner's 201 with a proof photo, 202 with a note only, 203 with neither.
TodayResponse withProofs()
{
    TodayResponse d = day();
    QList<PlanItem> &items = d.partner->card.plan->items;
    items[0].proof = u"/api/v1/proofs/201"_s;
    items[1].proofNote = u"Erledigt um acht"_s;
    return d;
}

} // namespace

// Replies go into a fresh model as `apply(reply, ticket)` with rising tickets, and the harness
// clock moves by hand, so the gap between two replies is exactly what a test sets.
class TestPartnerSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePartnerFinishesThePack()
    {
        TodayHarness h;
        QSignalSpy line(h.model.get(), &TodayModel::partnerAllDoneLineChanged);
        h.model->apply(partnerDone({true, true, false}), 1);
        // 90 s lies inside the 120 s within which a rise is still signalled.
        h.clock.advance(90s);
        h.model->apply(partnerDone({true, true, true}), 2);

        QCOMPARE(h.model->partnerAllDoneCount(), 1);
        // Going from two of three to three of three counts as finished and not also as a tick.
        QCOMPARE(h.model->partnerTickCount(), 0);
        QCOMPARE(h.model->partnerAllDoneDay(), std::optional(u"2025-03-04"_s));
        QCOMPARE(h.model->partnerAllDoneLine(), std::optional(u"Jonas hat alle drei geschafft."_s));
        QCOMPARE(line.count(), 1);

        // The line stands for the rest of the day, whatever the items, and ends with the day.
        h.clock.advance(30s);
        h.model->apply(partnerDone({true, false}), 3);
        QCOMPARE(h.model->partnerAllDoneLine(), std::optional(u"Jonas hat alle drei geschafft."_s));
        // The new day key takes the line away. This pack is complete too, but the reply before it
        // is of another day, so there is no rise to count and the counter stays at 1.
        h.model->apply(partnerDone({true, true, true}, u"2025-03-05"_s), 4);
        QCOMPARE(h.model->partnerAllDoneLine(), std::nullopt);
        QCOMPARE(h.model->partnerAllDoneCount(), 1);
    }

    void thePartnerTicks()
    {
        TodayHarness h;
        QSignalSpy ticks(h.model.get(), &TodayModel::partnerTickCountChanged);
        h.model->apply(partnerDone({true, false, false}), 1); // the first reply never signals
        QCOMPARE(ticks.count(), 0);
        h.clock.advance(30s);
        h.model->apply(partnerDone({true, true, false}), 2);
        h.clock.advance(30s);
        h.model->apply(partnerDone({true, true, false}), 3);
        QCOMPARE(h.model->partnerTickCount(), 1);

        h.clock.advance(200s); // too long apart: nothing, and the count is remembered
        h.model->apply(partnerDone({true, true, true}), 4);
        // This reply comes at once, but the three done items were already recorded with the late
        // fourth one, so it cannot raise the all-done signal afterwards.
        h.model->apply(partnerDone({true, true, true}), 5);
        QCOMPARE(h.model->partnerTickCount(), 1);
        QCOMPARE(h.model->partnerAllDoneCount(), 0);
        QCOMPARE(ticks.count(), 1);
    }

    // Reset forgets the day's counts and the line but never lowers the event counters.
    void resetKeepsTheCounters()
    {
        TodayHarness h;
        h.model->apply(partnerDone({true, true, false}), 1);
        h.model->apply(partnerDone({true, true, true}), 2);
        h.model->reset();
        QCOMPARE(h.model->partnerAllDoneCount(), 1);
        // The day and the handled counts go with the forgotten day. The counter stays, because a
        // listener that compares it with an older value would miss the next event if it fell back
        // to 0.
        QCOMPARE(h.model->partnerAllDoneDay(), std::nullopt);
        QVERIFY(h.model->tickGate().handled.isEmpty());
        h.model->apply(partnerDone({true, true, true}), 3); // a first reply again
        // With no reply before it, a complete pack is a starting point and not an event.
        QCOMPARE(h.model->partnerAllDoneCount(), 1);
    }

    void theNudgeCountsForItsDay()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/nudge"_s, FakeBackend::error(409, u"quiet_hours"_s, u"."_s));
        QSignalSpy outcome(h.model.get(), &TodayModel::nudgeOutcomeChanged);
        QCoro::waitFor(h.model->nudgePartnerAsync());
        QCOMPARE(h.model->nudgeOutcomeValue().toInt(), int(NudgeOutcome::quietHours));
        TodayResponse tomorrow = day();
        tomorrow.dayKey = u"2025-03-05"_s;
        h.model->apply(tomorrow, 100);
        // The next day's reply clears the outcome without a new nudge, which is the second of the
        // two changes counted below.
        QVERIFY(h.model->nudgeOutcomeValue().isNull());
        QCOMPARE(outcome.count(), 2);
    }

    void takePendingProof_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<TodayResponse>("reply");
        QTest::addColumn<std::chrono::seconds>("waited");
        // An empty viewing means there is nothing to show; `kept` says whether the request
        // survives the take. It is false in all rows, since a ready request is used up even when
        // it leads to nothing.
        QTest::addColumn<std::optional<ProofViewing>>("viewing");
        QTest::addColumn<bool>("kept");

        // Both proofs are in this reply, so only the hidden card can be the reason for an empty
        // viewing.
        TodayResponse hidden = withProofs();
        hidden.partner->card.kind = DayCard::Kind::hidden;

        QTest::addRow("a photo") << qint64(201) << withProofs() << 10s
                                 << std::optional(ProofViewing{u"/api/v1/proofs/201"_s, std::nullopt,
                                                               u"Nachweis von Jonas: Bewerbung fertig schreiben"_s})
                                 << false;
        // 300 s still opens the proof, 301 s in the next row does not. Without a photo the path
        // stays null and the note is carried instead.
        QTest::addRow("a note without a photo")
            << qint64(202) << withProofs() << 300s
            << std::optional(ProofViewing{std::nullopt, u"Erledigt um acht"_s, u"Nachweis von Jonas: Zahnarzt anrufen"_s})
            << false;
        QTest::addRow("asked for after 301 s") << qint64(201) << withProofs() << 301s << std::optional<ProofViewing>()
                                               << false;
        QTest::addRow("no proof on the item") << qint64(203) << withProofs() << 10s << std::optional<ProofViewing>()
                                              << false;
        QTest::addRow("no such item") << qint64(999) << withProofs() << 10s << std::optional<ProofViewing>() << false;
        QTest::addRow("the card is hidden") << qint64(201) << hidden << 10s << std::optional<ProofViewing>() << false;
    }

    void takePendingProof()
    {
        QFETCH(qint64, item);
        QFETCH(TodayResponse, reply);
        QFETCH(std::chrono::seconds, waited);
        QFETCH(std::optional<ProofViewing>, viewing);
        QFETCH(bool, kept);

        TodayHarness h;
        // The request holds the item, the time of asking and the last ticket issued by then. Only
        // a reply with a higher ticket makes it ready.
        h.model->setPendingProof(PendingProof{item, h.clock.now(), h.model->tickGate().issued});
        QVERIFY(!h.model->pendingProofIsReady());
        h.clock.advance(waited);
        h.model->apply(reply, 1);
        // Ready means only that a newer reply is in: the row with 301 s passes here too. Age, item
        // and card are judged in the take.
        QVERIFY(h.model->pendingProofIsReady());

        QCOMPARE(h.model->takeProofViewing(), viewing);
        QCOMPARE(h.model->pendingProof().has_value(), kept);
    }

    // The screen takes the proof when it becomes ready, as the signal comes: by then the new day
    // and everything read from it are in place, and each change is announced once.
    void theProofIsTakenFromTheReadySignal()
    {
        TodayHarness h;
        h.model->apply(day(), 1); // the partner's 201 has no proof yet
        // Ticket 1 is already applied, so the request waits for ticket 2.
        h.model->setPendingProof(PendingProof{201, h.clock.now(), 1});
        std::optional<ProofViewing> taken;
        QSignalSpy today(h.model.get(), &TodayModel::todayChanged);
        QSignalSpy ticket(h.model.get(), &TodayModel::appliedTicketChanged);
        QSignalSpy gate(h.model.get(), &TodayModel::tickGateChanged);
        // Taking the proof ends the readiness and fires this signal again from within the handler.
        // The check of `pendingProofIsReady` keeps that second call from overwriting `taken` with
        // an empty result.
        QObject::connect(h.model.get(), &TodayModel::pendingProofIsReadyChanged, h.model.get(), [&] {
            QCOMPARE(today.count(), 1);
            if (h.model->pendingProofIsReady())
                taken = h.model->takeProofViewing();
        });

        h.model->apply(withProofs(), 2);
        QCOMPARE(taken, std::optional(ProofViewing{u"/api/v1/proofs/201"_s, std::nullopt,
                                                    u"Nachweis von Jonas: Bewerbung fertig schreiben"_s}));
        QCOMPARE(today.count(), 1);
        QCOMPARE(ticket.count(), 1);
        QCOMPARE(gate.count(), 1);

        // A reset is one step too: one announcement each.
        h.model->reset();
        QCOMPARE(today.count(), 2);
        QCOMPARE(gate.count(), 2);
    }

    // Not ready before a newer day: asked for too early, it is kept for later.
    void aProofWaitsForANewerDay()
    {
        TodayHarness h;
        h.model->apply(withProofs(), 1);
        QSignalSpy ready(h.model.get(), &TodayModel::pendingProofIsReadyChanged);
        h.model->setPendingProof(PendingProof{201, h.clock.now(), 1});
        // The proof is already in the day, but that day has ticket 1, the same as the request: the
        // take yields a null variant and leaves the request in place.
        QVERIFY(h.model->takePendingProof().isNull());
        QVERIFY(h.model->pendingProof());

        h.model->apply(withProofs(), 2);
        QCOMPARE(ready.count(), 1);
        const QVariant viewing = h.model->takePendingProof();
        QCOMPARE(viewing.value<ProofViewing>().path, std::optional(u"/api/v1/proofs/201"_s));
        QCOMPARE(h.model->pendingProof(), std::nullopt);
        // Changed twice: to ready with ticket 2, and back with the take.
        QCOMPARE(ready.count(), 2);
        QVERIFY(h.model->takePendingProof().isNull());
    }
};

QTEST_GUILESS_MAIN(TestPartnerSignals)
#include "tst_PartnerSignals.moc"
