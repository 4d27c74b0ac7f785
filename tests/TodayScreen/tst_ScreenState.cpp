// The Today page's state over a real Today model and the fake backend: the sheets close with what
// they show, the composer closes with the day, the joker sheet acts for its own presentation, and
// the pack card's countdown follows the clock.

#include "../Today/TodayHarness.h"

#include "Morvane/TodayScreen/JokerSheetState.h"
#include "Morvane/TodayScreen/TodayScreenState.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTest>

using namespace Morvane;
using namespace TodayTest;
using namespace Qt::StringLiterals;

namespace {

// The fixture's pack, locked, with the joker available: candidates 101 and 103.
TodayResponse lockedDay()
{
    TodayResponse d = day();
    d.state.kind = DayCard::Kind::locked;
    d.jokerAvailable = true;
    return d;
}

TodayResponse withItemDone(TodayResponse d, qint64 id)
{
    for (PlanItem &item : d.state.plan->items) {
        if (item.id == id)
            item.done = true;
    }
    return d;
}

} // namespace

class TestScreenState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Seen on another device: the next day comes without the review, and its sheet closes.
    void theReviewSheetClosesWhenTheReviewIsSeen()
    {
        TodayHarness h(day());
        TodayScreenState state;
        state.setModel(h.model.get());
        state.setShowsReview(true);
        QVERIFY(state.showsReview());

        TodayResponse seen = day();
        seen.review.reset();
        seen.serverNow = seen.serverNow->addSecs(5);
        h.refreshWith(seen);
        QVERIFY(!state.showsReview());
        QVERIFY(state.pendingReview().isNull());
        // Without a review there is nothing to open.
        state.setShowsReview(true);
        QVERIFY(!state.showsReview());
    }

    void dismissingTheReviewSheetMarksItSeen()
    {
        TodayHarness h(day());
        h.backend().on("POST", u"/api/v1/review/2025-02-24/seen"_s, FakeBackend::json(200, "{}"));
        TodayScreenState state;
        state.setModel(h.model.get());
        state.setShowsReview(true);
        state.dismissReviewSheet();
        QVERIFY(!state.showsReview());
        QVERIFY(state.pendingReview().isNull());
    }

    void theComposerFollowsTheCardKind_data()
    {
        QTest::addColumn<DayCard::Kind>("kind");
        QTest::addColumn<bool>("stays");
        QTest::addRow("pack set, still editable") << DayCard::Kind::editable << true;
        QTest::addRow("still no pack") << DayCard::Kind::none << true;
        QTest::addRow("day off taken elsewhere") << DayCard::Kind::frei << false;
        QTest::addRow("locked") << DayCard::Kind::locked << false;
        QTest::addRow("closed") << DayCard::Kind::closed << false;
    }

    void theComposerFollowsTheCardKind()
    {
        QFETCH(DayCard::Kind, kind);
        QFETCH(bool, stays);

        TodayResponse start = day();
        start.state.kind = DayCard::Kind::none;
        TodayHarness h(start);
        TodayScreenState state;
        state.setModel(h.model.get());
        state.setShowsComposer(true);

        TodayResponse next = start;
        next.state.kind = kind;
        h.refreshWith(next);
        QCOMPARE(state.showsComposer(), stays);
    }

    void theComposerClosesWhenTheDayGoes()
    {
        TodayHarness h(day());
        TodayScreenState state;
        state.setModel(h.model.get());
        state.setShowsComposer(true);
        h.model->reset();
        QVERIFY(!state.showsComposer());
        QVERIFY(!state.hasDay());
        QCOMPARE(state.navigationTitle(), u"Heute"_s);
    }

    // A new day is applied whole, then each property that changed is announced once, with the
    // lists already in step; what stayed the same is not announced, so its bindings rest.
    void aNewDayAnnouncesWhatChangedOnceAndInStep()
    {
        TodayHarness h(day());
        TodayScreenState state;
        state.setModel(h.model.get());
        QCOMPARE(state.ownItems()->count(), 3);
        QCOMPARE(state.doneSummary(), u"1 von 3 erledigt"_s);

        QSignalSpy summary(&state, &TodayScreenState::doneSummaryChanged);
        QSignalSpy title(&state, &TodayScreenState::navigationTitleChanged);
        QSignalSpy partner(&state, &TodayScreenState::partnerNameChanged);
        QSignalSpy hasDay(&state, &TodayScreenState::hasDayChanged);
        QSignalSpy notices(&state, &TodayScreenState::noticesChanged);
        int rowsSeen = -1;
        QString duelLineSeen;
        connect(&state, &TodayScreenState::doneSummaryChanged, this, [&] {
            rowsSeen = state.ownItems()->data(state.ownItems()->index(0), PlanItemListModel::DoneRole).toBool();
            duelLineSeen = state.duelLine();
        });
        TodayResponse next = withItemDone(day(), 101);
        next.serverNow = next.serverNow->addSecs(5);
        next.duel.me.today += 1;
        h.refreshWith(next);
        QCOMPARE(summary.count(), 1);
        QCOMPARE(rowsSeen, 1);
        QCOMPARE(state.doneSummary(), u"2 von 3 erledigt"_s);
        // The whole new state stood before the first announcement (the duel line comes later in the list).
        QCOMPARE(duelLineSeen, state.duelLine());
        QCOMPARE(title.count(), 0);
        QCOMPARE(partner.count(), 0);
        QCOMPARE(hasDay.count(), 0);
        QCOMPARE(notices.count(), 0);

        // The same day again announces nothing.
        next.serverNow = next.serverNow->addSecs(5);
        h.refreshWith(next);
        QCOMPARE(summary.count(), 1);
    }

    // The optimistic tick is on the page before the backend answers.
    void aTickShowsBeforeTheBackendAnswers()
    {
        TodayHarness h(day());
        FakeBackend::Reply score = FakeBackend::json(200, R"({"points":5,"volltreffer":false})");
        score.delay = 300ms;
        h.backend().on("POST", u"/api/v1/items/101/done"_s, score);
        TodayScreenState state;
        state.setModel(h.model.get());
        const QModelIndex first = state.ownItems()->index(0);
        QVERIFY(!state.ownItems()->data(first, PlanItemListModel::DoneRole).toBool());
        QSignalSpy summary(&state, &TodayScreenState::doneSummaryChanged);
        state.toggleItem(101);
        // No event loop ran in between: nothing came from the network yet.
        QCOMPARE(summary.count(), 1);
        QVERIFY(state.ownItems()->data(first, PlanItemListModel::DoneRole).toBool());
        QCOMPARE(state.doneSummary(), u"2 von 3 erledigt"_s);
        QTRY_VERIFY(h.model->itemsInFlight().isEmpty());
        QVERIFY(state.ownItems()->data(first, PlanItemListModel::DoneRole).toBool());
    }

    void eachPresentationOfTheJokerSheetStartsAfresh()
    {
        TodayHarness h(lockedDay());
        auto first = std::make_unique<JokerSheetState>();
        first->setModel(h.model.get());
        QCOMPARE(first->selection(), std::optional<qint64>(101));
        first->pick(103);
        first->setTitle(u"Fenster putzen"_s);
        QVERIFY(first->canSwap());
        first.reset(); // cancelled

        JokerSheetState second;
        second.setModel(h.model.get());
        QCOMPARE(second.selection(), std::optional<qint64>(101));
        QCOMPARE(second.title(), QString());
        QVERIFY(!second.canSwap());
    }

    void aLateSwapDoesNotCloseTheNextPresentation()
    {
        TodayHarness h(lockedDay());
        h.backend().on("POST", u"/api/v1/items/101/joker"_s, dayReply(lockedDay(), 300ms));
        auto first = std::make_unique<JokerSheetState>();
        first->setModel(h.model.get());
        first->setTitle(u"Fenster putzen"_s);
        QCoro::Task<bool> swapping = first->swapAsync();
        first.reset();

        JokerSheetState second;
        second.setModel(h.model.get());
        QSignalSpy closed(&second, &JokerSheetState::swapped);
        QCOMPARE(QCoro::waitFor(swapping), false);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/101/joker"_s), 1);
    }

    void aSwapThatWentThroughCloses()
    {
        TodayHarness h(lockedDay());
        h.backend().on("POST", u"/api/v1/items/103/joker"_s, dayReply(lockedDay()));
        JokerSheetState sheet;
        sheet.setModel(h.model.get());
        sheet.pick(103);
        sheet.setTitle(u"Fenster putzen"_s);
        QSignalSpy closed(&sheet, &JokerSheetState::swapped);
        QVERIFY(QCoro::waitFor(sheet.swapAsync()));
        QCOMPARE(closed.count(), 1);
    }

    // The picked item was ticked meanwhile: the pick stays, no row shows as selected, and
    // "Tauschen" sends the picked id for the server to decide; the selection never jumps.
    void aTickedPickStaysPicked()
    {
        TodayHarness h(lockedDay());
        h.backend().on("POST", u"/api/v1/items/103/joker"_s, FakeBackend::json(409, "{}"));
        JokerSheetState sheet;
        sheet.setModel(h.model.get());
        sheet.pick(103);
        QCOMPARE(sheet.selection(), std::optional<qint64>(103));
        h.refreshWith(withItemDone(lockedDay(), 103));
        QCOMPARE(sheet.selection(), std::optional<qint64>(103));
        QCOMPARE(sheet.candidates()->count(), 1);
        QCOMPARE(sheet.candidates()->index(0, 0).data(PlanItemListModel::ItemIDRole).toLongLong(), 101);

        sheet.setTitle(u"Fenster putzen"_s);
        QVERIFY(sheet.canSwap());
        QVERIFY(!QCoro::waitFor(sheet.swapAsync()));
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/joker"_s), 1);
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/101/joker"_s), 0);
    }

    // The countdown wakes when its text changes: at the minute, then every second of the last one.
    void theCountdownFollowsTheClock()
    {
        TodayHarness h(day()); // editable until 08:00, the clock at 07:15
        const auto ticker = [](const TodayScreenState &state) { return state.findChild<QTimer *>(u"editTicker"_s); };
        h.clock.advance(std::chrono::seconds(59) + std::chrono::milliseconds(500)); // 44:00.5 left
        TodayScreenState state;
        state.setClock(&h.clock);
        state.setModel(h.model.get());
        QVERIFY(state.canChangePack());
        QCOMPARE(state.editPill().toString(), u"Noch 45 Min. änderbar"_s);
        QVERIFY(ticker(state) && ticker(state)->isActive());
        QVERIFY(ticker(state)->remainingTime() <= 500);

        QSignalSpy ticks(&state, &TodayScreenState::editWindowChanged);
        h.clock.advance(std::chrono::seconds(1));
        QVERIFY(ticks.wait(3000));
        QCOMPARE(state.editPill().toString(), u"Noch 44 Min. änderbar"_s);
        // 43:59.5 left: nothing to redraw for almost a minute.
        QVERIFY(ticker(state)->remainingTime() > 58'000);

        h.clock.advance(std::chrono::minutes(43) + std::chrono::seconds(54)); // 5.5 s left
        state.setClock(&h.clock);
        QCOMPARE(state.editPill().toString(), u"Noch 0:06 änderbar"_s);
        QVERIFY(ticker(state)->remainingTime() <= 500);
        h.clock.advance(std::chrono::seconds(1));
        QVERIFY(ticks.wait(3000));
        QCOMPARE(state.editPill().toString(), u"Noch 0:05 änderbar"_s);

        h.clock.advance(std::chrono::seconds(10));
        QVERIFY(ticks.wait(3000));
        QVERIFY(!state.canChangePack());
        QCOMPARE(state.editPill().toString(), u"Pack steht"_s);
        QVERIFY(!ticker(state)->isActive());
    }

    // A window known only by the server's text never changes: nothing ticks.
    void aWindowWithoutAnEndDoesNotTick()
    {
        TodayResponse textOnly = day();
        textOnly.state.editUntilAt.reset();
        TodayHarness h(textOnly);
        TodayScreenState state;
        state.setClock(&h.clock);
        state.setModel(h.model.get());
        QVERIFY(state.canChangePack());
        QVERIFY(!state.findChild<QTimer *>(u"editTicker"_s)->isActive());
    }
};

QTEST_MAIN(TestScreenState)
#include "tst_ScreenState.moc"
