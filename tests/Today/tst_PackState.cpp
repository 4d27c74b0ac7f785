// What the Today screen shows of the pack: the pack button, the joker's choices, whether the pack
// may still change and the countdown of the edit window.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// The moment the fixture's window closes, in server time. canEditPack() measures its times from
// here.
const QDateTime kEnd(QDate(2025, 3, 4), QTime(8, 0), Qt::UTC);

// Apart from the arguments the reply stays as day() made it. A none or locked card therefore still
// carries the plan and the window end, and results that ignore them must come from the kind.
TodayResponse withCard(DayCard::Kind kind, std::optional<bool> joker = true, bool allDone = false)
{
    TodayResponse d = day();
    d.state.kind = kind;
    d.jokerAvailable = joker;
    if (allDone) {
        for (PlanItem &item : d.state.plan->items)
            item.done = true;
    }
    return d;
}

} // namespace

// The countdown functions are static and take the time left, and the window reads are handed the
// current time, so no test waits for a clock. Tests of the pack button and the joker feed replies
// to a model and read back what it offers.
class TestPackState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editCountdownText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");

        QTest::addRow("0") << 0.0 << u"Pack steht"_s;
        QTest::addRow("negative") << -12.0 << u"Pack steht"_s;
        // Part seconds are rounded up, so the text never shows 0:00 while time is left: 0.2
        // becomes 1 and 9.5 becomes 10.
        QTest::addRow("0.2") << 0.2 << u"Noch 0:01 änderbar"_s;
        QTest::addRow("7") << 7.0 << u"Noch 0:07 änderbar"_s;
        QTest::addRow("9.5") << 9.5 << u"Noch 0:10 änderbar"_s;
        QTest::addRow("45") << 45.0 << u"Noch 0:45 änderbar"_s;
        // Rounding comes before the choice of unit: 59.2 becomes 60 seconds and so reads as one
        // minute, not as 0:60.
        QTest::addRow("59.2 rounds up to a minute") << 59.2 << u"Noch 1 Min. änderbar"_s;
        QTest::addRow("60") << 60.0 << u"Noch 1 Min. änderbar"_s;
        // Minutes round up too, so a single second past the minute already reads as two.
        QTest::addRow("61") << 61.0 << u"Noch 2 Min. änderbar"_s;
        QTest::addRow("7200: no hours") << 7200.0 << u"Noch 120 Min. änderbar"_s;
        // Comparisons with NaN are false, so a plain test for zero or less would let it through to
        // the rounding.
        QTest::addRow("not a number") << std::nan("") << u"Pack steht"_s;
    }

    void editCountdownText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(TodayModel::editCountdownText(seconds), text);
    }

    // The countdown sleeps exactly as long as its text stays: one millisecond less shows the same
    // text, the full wait the next one.
    void editCountdownSteadyFor_data()
    {
        QTest::addColumn<qint64>("msecsLeft");
        QTest::addColumn<qint64>("steady");

        QTest::addRow("a whole hour") << qint64(3'600'000) << qint64(60'000);
        // 45 minutes and 250 ms reads as 46 minutes, and after 250 ms as 45. The next row starts
        // below that mark and holds until 44 minutes are left: 2,699,750 - 2,640,000 = 59,750.
        QTest::addRow("45 minutes and a bit") << qint64(2'700'250) << qint64(250);
        QTest::addRow("just under 45 minutes") << qint64(2'699'750) << qint64(59'750);
        QTest::addRow("two minutes") << qint64(120'000) << qint64(60'000);
        QTest::addRow("just past a minute") << qint64(60'001) << qint64(1);
        // Below a minute the steps are seconds. "1 Min." covers 60,000 down to 59,001 ms, and at
        // 59,000 the text turns to 0:59, so the wait is 1,000 and not 60,000.
        QTest::addRow("the last minute's first second") << qint64(60'000) << qint64(1'000);
        QTest::addRow("59.5 s") << qint64(59'500) << qint64(500);
        QTest::addRow("59 s") << qint64(59'000) << qint64(1'000);
        QTest::addRow("5.3 s") << qint64(5'300) << qint64(300);
        QTest::addRow("the last millisecond") << qint64(1) << qint64(1);
    }

    void editCountdownSteadyFor()
    {
        QFETCH(qint64, msecsLeft);
        QFETCH(qint64, steady);
        const std::optional<std::chrono::milliseconds> wait = TodayModel::editCountdownSteadyFor(msecsLeft);
        QVERIFY(wait);
        QCOMPARE(wait->count(), steady);
        const auto text = [](qint64 msecs) { return TodayModel::editCountdownText(double(msecs) / 1000.0); };
        // These two checks pin the wait from both sides: a longer one would skip a text, a shorter
        // one would wake for nothing.
        QCOMPARE(text(msecsLeft - steady + 1), text(msecsLeft));
        QVERIFY(text(msecsLeft - steady) != text(msecsLeft));
    }

    void theCountdownRestsWhenItIsOver()
    {
        // With nothing left the text no longer changes, so there is no wait at all; a wait of zero
        // would make a caller spin.
        QCOMPARE(TodayModel::editCountdownSteadyFor(0), std::nullopt);
        QCOMPARE(TodayModel::editCountdownSteadyFor(-5'000), std::nullopt);
    }

    void editWindowLabel_data()
    {
        QTest::addColumn<TodayResponse>("reply");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<QString>>("label");

        const QDateTime now(QDate(2025, 3, 4), QTime(7, 59), Qt::UTC); // server time 07:59:00.250

        TodayResponse textOnly = day();
        textOnly.state.editUntilAt.reset();
        // Copied after the timestamp was removed, so this reply lacks both the end and the
        // server's text.
        TodayResponse neither = textOnly;
        neither.state.editUntil.reset();

        QTest::addRow("counts down by server time") << day() << now << std::optional(u"Noch 1 Min. änderbar"_s);
        // The server is at 07:59:50.250, which leaves 9.75 seconds, rounded up to 10.
        QTest::addRow("the last seconds") << day() << now.addSecs(50) << std::optional(u"Noch 0:10 änderbar"_s);
        // The end passed 0.25 seconds ago, yet the label stays and says so; it goes away only in
        // the rows without an end or with a locked card.
        QTest::addRow("over") << day() << now.addSecs(60) << std::optional(u"Pack steht"_s);
        QTest::addRow("only the server's text") << textOnly << now << std::optional(u"Änderbar bis 09:00"_s);
        QTest::addRow("neither") << neither << now << std::optional<QString>();
        QTest::addRow("locked") << withCard(DayCard::Kind::locked) << now << std::optional<QString>();
    }

    void editWindowLabel()
    {
        QFETCH(TodayResponse, reply);
        QFETCH(QDateTime, now);
        QFETCH(std::optional<QString>, label);

        TodayHarness h;
        h.refreshWith(reply);
        QCOMPARE(h.model->editWindowLabelAt(now), label);
        // The second read gives the same label in a form that is null when there is none.
        QCOMPARE(h.model->editWindowLabel(now).isNull(), !label);
    }

    void canEditPack()
    {
        TodayHarness h;
        QVERIFY(!h.model->canEditPack(kEnd.addSecs(-60))); // no day
        h.refreshWith(day());
        // The server's clock is 0.25 s ahead: its 08:00 is our 07:59:59.750.
        const QDateTime atEnd = kEnd.addMSecs(-250);
        // The end itself no longer counts as open: one millisecond earlier the pack may change, at
        // the end it may not.
        QVERIFY(h.model->canEditPack(atEnd.addMSecs(-1)));
        QVERIFY(!h.model->canEditPack(atEnd));

        TodayResponse open = day();
        open.state.editUntilAt.reset();
        h.refreshWith(open);
        // Without an end time an editable card has no limit, even a day later.
        QVERIFY(h.model->canEditPack(kEnd.addDays(1)));

        h.refreshWith(withCard(DayCard::Kind::locked));
        // The window would still be open for ten minutes, but the locked kind decides.
        QVERIFY(!h.model->canEditPack(kEnd.addSecs(-600)));
    }

    void packAction_data()
    {
        QTest::addColumn<std::optional<TodayResponse>>("reply");
        QTest::addColumn<std::optional<PackAction>>("action");
        QTest::addColumn<int>("jokers");

        QTest::addRow("no day") << std::optional<TodayResponse>() << std::optional<PackAction>() << 0;
        QTest::addRow("no pack yet, joker or not")
            << std::optional(withCard(DayCard::Kind::none, false)) << std::optional(PackAction::setPack) << 0;
        QTest::addRow("locked with open items")
            << std::optional(withCard(DayCard::Kind::locked)) << std::optional(PackAction::joker) << 2;
        QTest::addRow("locked, everything done")
            << std::optional(withCard(DayCard::Kind::locked, true, true)) << std::optional<PackAction>() << 0;
        QTest::addRow("locked, no joker this week")
            << std::optional(withCard(DayCard::Kind::locked, false)) << std::optional<PackAction>() << 0;
        // An unknown joker is treated like none: no button and no candidates.
        QTest::addRow("locked, joker unknown")
            << std::optional(withCard(DayCard::Kind::locked, std::nullopt)) << std::optional<PackAction>() << 0;
        // Candidates are listed before the pack is locked, but the button isn't offered yet, so a
        // list that isn't empty doesn't mean the joker can be played.
        QTest::addRow("still editable") << std::optional(withCard(DayCard::Kind::editable)) << std::optional<PackAction>()
                                        << 2;
    }

    void packAction()
    {
        QFETCH(std::optional<TodayResponse>, reply);
        QFETCH(std::optional<PackAction>, action);
        QFETCH(int, jokers);

        TodayHarness h(reply);
        QCOMPARE(h.model->packAction(), action);
        QCOMPARE(h.model->jokerCandidates().size(), jokers);
    }

    void jokerCandidatesAreTheOpenItemsInOrder()
    {
        TodayHarness h(withCard(DayCard::Kind::locked));
        QList<qint64> ids;
        for (const PlanItem &item : h.model->jokerCandidates())
            ids.append(item.id);
        // The item already done is left out, and the others keep the order of the pack.
        QCOMPARE(ids, (QList<qint64>{101, 103}));
    }

    // Views hear of the pack button only when it changes.
    void thePackButtonAnnouncesOnlyItsChanges()
    {
        TodayHarness h;
        QSignalSpy button(h.model.get(), &TodayModel::packActionChanged);
        h.refreshWith(withCard(DayCard::Kind::none));
        QCOMPARE(button.count(), 1);
        TodayResponse noneAgain = withCard(DayCard::Kind::none);
        // The extra suggestion makes this reply differ from the last one, so the silence shows
        // that the button itself is compared and not the whole day.
        noneAgain.suggestions.append(u"Noch was"_s);
        h.refreshWith(noneAgain);
        QCOMPARE(button.count(), 1);
        h.refreshWith(withCard(DayCard::Kind::locked));
        QCOMPARE(button.count(), 2);
        QCOMPARE(h.model->packActionValue().toInt(), int(PackAction::joker));
    }
};

QTEST_GUILESS_MAIN(TestPackState)
#include "tst_PackState.moc"
