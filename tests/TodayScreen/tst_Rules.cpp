// The Today page's rules: headline, notices and prompts; kickers and points; the joker sheet's
// selection; the weekly review's texts; the choice of layout.

#include "Morvane/TodayScreen/JokerSelection.h"
#include "Morvane/TodayScreen/RichText.h"
#include "Morvane/TodayScreen/TodayLayout.h"
#include "Morvane/TodayScreen/TodayTexts.h"
#include "Morvane/TodayScreen/WeekReviewTexts.h"
#include "Platform/Json.h"
#include "TestSupport.h"

#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;
using Kind = DayCard::Kind;

namespace {

// The fixture supplies a complete decoded day; each test then overwrites just the fields its rule
// reads.
TodayResponse minimalDay()
{
    return Platform::Json::decode<TodayResponse>(TestSupport::fixture(u"today-minimal.json"_s));
}

PlanItem item(qint64 id, bool done)
{
    PlanItem i;
    i.id = id;
    i.title = u"Punkt %1"_s.arg(id);
    i.done = done;
    return i;
}

// Ids count from 1 in list order. An empty list gives a plan without items, which differs from no
// plan at all; the headline cases need both.
std::optional<Plan> planOf(QList<bool> done)
{
    Plan plan;
    for (int i = 0; i < done.size(); ++i)
        plan.items.append(item(i + 1, done.at(i)));
    return plan;
}

// The points are fixed at 12 own and 9 for the partner, and the week starts at 2025-03-03; the
// banner and card texts below rely on these numbers.
WeekReview review(std::optional<QString> partner, std::optional<WeekReview::Result> result)
{
    WeekReview r;
    r.weekKey = u"2025-03-03"_s;
    r.points = Score{12, 9};
    r.partnerName = std::move(partner);
    r.result = std::move(result);
    return r;
}

// `scored` left out stays absent, which the card treats differently from an explicit false.
WeekReview::Result result(WeekReview::Result::Outcome outcome, bool decided, qint64 own, qint64 partner,
                          std::optional<bool> scored = std::nullopt)
{
    WeekReview::Result r;
    r.outcome = outcome;
    r.decided = decided;
    r.own = own;
    r.partner = partner;
    r.scored = scored;
    return r;
}

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The cases pin which condition wins when several hold, so reordering the checks in the rule
    // shows up here.
    void headline_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("sick");
        QTest::addColumn<std::optional<Plan>>("plan");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("points"); // "" for no points line

        const std::optional<Plan> none;
        QTest::addRow("sick on a free day") << Kind::frei << true << none << u"Gute Besserung"_s << QString();
        QTest::addRow("free day") << Kind::frei << false << none << u"Heute ist frei"_s << QString();
        QTest::addRow("no pack") << Kind::none << false << none << u"Was packst du heute?"_s << QString();
        // A sick mark changes the headline on a free day; with no pack it is ignored and the
        // question stays.
        QTest::addRow("sick mark without a free day") << Kind::none << true << none << u"Was packst du heute?"_s << QString();
        // Closed wins over all done: both items are ticked, yet neither "Alles geschafft" nor a
        // points line appears.
        QTest::addRow("closed with all done") << Kind::closed << false << planOf({true, true}) << u"Heute ist durch"_s << QString();
        QTest::addRow("two of three") << Kind::editable << false << planOf({true, true, false}) << u"Dein Pack für heute"_s << QString();
        QTest::addRow("all three") << Kind::editable << false << planOf({true, true, true}) << u"Alles geschafft"_s << u"1 Punkt"_s;
        QTest::addRow("locked and done") << Kind::locked << false << planOf({true}) << u"Alles geschafft"_s << u"1 Punkt"_s;
        QTest::addRow("locked without a plan") << Kind::locked << false << none << u"Dein Pack für heute"_s << QString();
        // "All items done" is trivially true for an empty list, so the rule has to exclude a plan
        // without items; otherwise this day would be praised.
        QTest::addRow("empty plan") << Kind::editable << false << planOf({}) << u"Dein Pack für heute"_s << QString();
        // A fully ticked plan earns the done headline for the editable and locked kinds above, but
        // not for this kind.
        QTest::addRow("partner's kinds") << Kind::plan << false << planOf({true}) << u"Dein Pack für heute"_s << QString();
    }

    void headline()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, sick);
        QFETCH(std::optional<Plan>, plan);
        QFETCH(QString, headline);
        QFETCH(QString, points);

        TodayResponse day = minimalDay();
        day.state.kind = kind;
        day.state.plan = plan;
        if (sick)
            day.state.sick = SickMark{u"2025-03-08"_s};
        // The points line takes its number from here, hence "1 Punkt" in the table, whatever the
        // number of ticked items.
        day.duel.me.today = 1;
        QCOMPARE(TodayTexts::headline(day), headline);
        // An empty string in the table stands for an absent line; a present but empty string would
        // fail.
        QCOMPARE(TodayTexts::headlinePointsLine(day), points.isEmpty() ? std::nullopt : std::optional(points));
    }

    void pointsText_data()
    {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("text");
        QTest::addRow("one") << qint64(1) << u"1 Punkt"_s;
        QTest::addRow("none") << qint64(0) << u"0 Punkte"_s;
        QTest::addRow("many") << qint64(12) << u"12 Punkte"_s;
        // No thousands separator, so a formatter that groups digits by locale would break this.
        QTest::addRow("thousands, ungrouped") << qint64(1200) << u"1200 Punkte"_s;
    }

    void pointsText()
    {
        QFETCH(qint64, points);
        QFETCH(QString, text);
        QCOMPARE(TodayTexts::pointsText(points), text);
    }

    void notices()
    {
        // Each message brings its own notice and the offline one comes first. Its text is the
        // given message followed by a fixed sentence, while the error text is passed on unchanged.
        QCOMPARE(TodayTexts::statusNotices(std::nullopt, std::nullopt), {});
        const QList<TodayTexts::Notice> both = TodayTexts::statusNotices(u"Keine Verbindung."_s, u"Kaputt."_s);
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.at(0), (TodayTexts::Notice{u"Gerade offline"_s, u"Keine Verbindung. Du siehst den letzten Stand."_s,
                                                 TodayTexts::Notice::Tone::warn}));
        QCOMPARE(both.at(1), (TodayTexts::Notice{u"Das hat nicht geklappt"_s, u"Kaputt."_s, TodayTexts::Notice::Tone::danger}));
    }

    void proposals_data()
    {
        QTest::addColumn<int>("stake");  // 0 none, 1 the partner's, 2 mine
        QTest::addColumn<int>("shared");
        QTest::addColumn<QString>("prompt"); // "" for none

        QTest::addRow("both the partner's") << 1 << 1
            << u"Jonas hat zwei Vorschläge für diese Woche. Du beantwortest sie beim Packen."_s;
        QTest::addRow("one of the partner's") << 0 << 1
            << u"Jonas hat einen Vorschlag für diese Woche. Du beantwortest ihn beim Packen."_s;
        // My own proposal does not count: stake 2 and shared 1 leave one from the partner, so the
        // text uses the singular "einen" and "ihn".
        QTest::addRow("one each") << 2 << 1
            << u"Jonas hat einen Vorschlag für diese Woche. Du beantwortest ihn beim Packen."_s;
        QTest::addRow("only mine") << 2 << 2 << QString();
        QTest::addRow("none") << 0 << 0 << QString();
    }

    void proposals()
    {
        QFETCH(int, stake);
        QFETCH(int, shared);
        QFETCH(QString, prompt);

        TodayResponse day = minimalDay();
        // Code 0 leaves the field as the fixture has it. The second member of the proposal is true
        // when it is mine.
        if (stake)
            day.stakePending = PendingProposal{u"Kino"_s, stake == 2};
        if (shared)
            day.sharedTaskPending = PendingProposal{u"Kochen"_s, shared == 2};
        // Runs both steps as a chain: the count of the partner's proposals goes into the prompt,
        // and a count of 0 must come out as no prompt.
        const std::optional<QString> text =
            TodayTexts::weekSetupPrompt(TodayTexts::pendingPartnerProposals(day), u"Jonas"_s);
        QCOMPARE(text, prompt.isEmpty() ? std::nullopt : std::optional(prompt));
    }

    // Covers the counts that the two pending fields of a day cannot produce. The wording exists
    // for one to three; 0 and 4 give no prompt rather than a wrong number word.
    void weekSetupPromptTable()
    {
        QCOMPARE(TodayTexts::weekSetupPrompt(2, u"Dein Partner"_s),
                 u"Dein Partner hat zwei Vorschläge für diese Woche. Du beantwortest sie beim Packen."_s);
        QCOMPARE(TodayTexts::weekSetupPrompt(3, u"Jonas"_s),
                 u"Jonas hat drei Vorschläge für diese Woche. Du beantwortest sie beim Packen."_s);
        QCOMPARE(TodayTexts::weekSetupPrompt(0, u"Jonas"_s), std::nullopt);
        QCOMPARE(TodayTexts::weekSetupPrompt(4, u"Jonas"_s), std::nullopt);
    }

    void reviewBanner()
    {
        // Without a partner there is nothing to compare, so the banner leaves out the score; with
        // one it reads own points first, 12 zu 9.
        QCOMPARE(TodayTexts::reviewBanner(review(std::nullopt, std::nullopt)),
                 u"Dein Rückblick auf letzte Woche ist da. Ansehen"_s);
        QCOMPARE(TodayTexts::reviewBanner(review(u"Jonas"_s, std::nullopt)), u"Letzte Woche: 12 zu 9. Rückblick ansehen"_s);
    }

    void kicker_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("joker");
        QTest::addColumn<bool>("doubled");
        QTest::addColumn<std::optional<qint64>>("carried");
        QTest::addColumn<QString>("kicker"); // "" for none

        const std::optional<qint64> none;
        // Fixes both the order of the parts and the ", " between them.
        QTest::addRow("all four, in order") << 0 << true << true << std::optional<qint64>(2)
                                            << u"Das Wichtigste, Zählt doppelt, Joker, Seit 2 Tagen"_s;
        QTest::addRow("first, single points") << 0 << false << false << none << u"Das Wichtigste"_s;
        QTest::addRow("second, nothing") << 1 << false << true << none << QString();
        // Doubling applies to slot 0, so `doubled` is ignored here. Carried 0 still produces a
        // part, because only an absent value leaves it out.
        QTest::addRow("second never counts double") << 1 << false << true << std::optional<qint64>(0) << u"Seit 0 Tagen"_s;
        QTest::addRow("one day is still Tagen") << 2 << true << false << std::optional<qint64>(1) << u"Joker, Seit 1 Tagen"_s;
        // Position 4 is capped at slot 2, and that slot adds no kicker of its own.
        QTest::addRow("fifth item is slot three") << 4 << false << true << none << QString();
    }

    void kicker()
    {
        QFETCH(int, position);
        QFETCH(bool, joker);
        QFETCH(bool, doubled);
        QFETCH(std::optional<qint64>, carried);
        QFETCH(QString, kicker);

        const int slot = TodayTexts::slotForPosition(position);
        // Slots are zero-based and end at 2: positions 0, 1 and 2 map to themselves, 3 and above
        // to 2.
        QCOMPARE(slot, std::min(position, 2));
        QCOMPARE(TodayTexts::kicker(slot, joker, doubled, carried), kicker.isEmpty() ? std::nullopt : std::optional(kicker));
    }

    // The label "Zählt doppelt" fits exactly two points. Three is more than single but still not
    // double, so a "greater than one" check would fail here.
    void countsDouble_data()
    {
        QTest::addColumn<std::optional<qint64>>("priorityPoints");
        QTest::addColumn<bool>("doubled");
        QTest::addRow("two") << std::optional<qint64>(2) << true;
        QTest::addRow("one") << std::optional<qint64>(1) << false;
        QTest::addRow("three") << std::optional<qint64>(3) << false;
        QTest::addRow("absent") << std::optional<qint64>() << false;
    }

    void countsDouble()
    {
        QFETCH(std::optional<qint64>, priorityPoints);
        QFETCH(bool, doubled);
        TodayResponse day = minimalDay();
        day.priorityPoints = priorityPoints;
        QCOMPARE(TodayTexts::countsDouble(day), doubled);
        // No day loaded must read as not doubled.
        QVERIFY(!TodayTexts::countsDouble(std::nullopt));
    }

    void closedPointsLine()
    {
        // The result is rich text with only the points in bold. The second member of ClosedDay
        // adds the ending, even with 0 points.
        QCOMPARE(TodayTexts::closedPointsLine(ClosedDay{1, false}), u"<b>1 Punkt</b>"_s);
        QCOMPARE(TodayTexts::closedPointsLine(ClosedDay{0, true}), u"<b>0 Punkte</b> und ein Volltreffer"_s);
        QCOMPARE(TodayTexts::doneSummary(planOf({true, false})->items), u"1 von 2 erledigt"_s);
    }

    // Outside text never turns into markup: only the marked parts are bold.
    void richTextEscapes()
    {
        // The ** pairs become the only tags; angle brackets and ampersands in the text are
        // escaped. Escaping after adding the tags would destroy the bold tags themselves.
        QCOMPARE(RichText::fromMarkdown(u"**Du bist krank.** <i>Seit</i> & dann"_s),
                 u"<b>Du bist krank.</b> &lt;i&gt;Seit&lt;/i&gt; &amp; dann"_s);
        // A marker without a partner is kept as typed, so no unclosed tag can arise.
        QCOMPARE(RichText::fromMarkdown(u"ein ** allein"_s), u"ein ** allein"_s);
        WeekReview r = review(u"Jonas"_s, std::nullopt);
        // The day name goes between bold tags that the line adds itself, so the name has to be
        // escaped before it is put in.
        r.bestDay = WeekReview::BestDay{u"<b>Montag</b>"_s, 1};
        QCOMPARE(ReviewCardContent::make(r, QString()).bestDayLine,
                 u"Am besten lief der <b>&lt;b&gt;Montag&lt;/b&gt;</b> mit 1 Punkt."_s);
    }

    void jokerSelection_data()
    {
        QTest::addColumn<std::optional<qint64>>("picked");
        QTest::addColumn<QList<qint64>>("candidates");
        QTest::addColumn<std::optional<qint64>>("selection");

        const std::optional<qint64> none;
        QTest::addRow("nothing picked: the first") << none << QList<qint64>{101, 103} << std::optional<qint64>(101);
        QTest::addRow("the picked one") << std::optional<qint64>(103) << QList<qint64>{101, 103} << std::optional<qint64>(103);
        // An explicit pick is not checked against the candidates: 103 stays chosen although only
        // 101 is left. The first candidate is a fallback for when nothing was picked.
        QTest::addRow("picked one was ticked: it stays")
            << std::optional<qint64>(103) << QList<qint64>{101} << std::optional<qint64>(103);
        QTest::addRow("picked, no candidates left: it stays")
            << std::optional<qint64>(103) << QList<qint64>{} << std::optional<qint64>(103);
        // With neither a pick nor a candidate the selection is absent, and the canSwap cases show
        // that this disables the swap.
        QTest::addRow("no candidates") << none << QList<qint64>{} << none;
    }

    void jokerSelection()
    {
        QFETCH(std::optional<qint64>, picked);
        QFETCH(QList<qint64>, candidates);
        QFETCH(std::optional<qint64>, selection);
        QList<PlanItem> items;
        for (qint64 id : candidates)
            items.append(item(id, false));
        QCOMPARE(JokerSelection::selection(picked, items), selection);
    }

    void jokerCanSwap_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("enabled");

        QTest::addRow("all there") << true << u"Fenster putzen"_s << false << true;
        QTest::addRow("no selection") << false << u"Fenster putzen"_s << false << false;
        QTest::addRow("empty title") << true << QString() << false << false;
        QTest::addRow("spaces and tabs") << true << u" \t  "_s << false << false;
        // Blanks here are spaces and tabs, not line breaks, so a title of one "\n" is not empty.
        // QString::trimmed() would strip it and disable the swap.
        QTest::addRow("a line break counts") << true << u"\n"_s << false << true;
        QTest::addRow("busy") << true << u"Fenster putzen"_s << true << false;
    }

    void jokerCanSwap()
    {
        QFETCH(bool, selected);
        QFETCH(QString, title);
        QFETCH(bool, busy);
        QFETCH(bool, enabled);
        QCOMPARE(JokerSelection::canSwap(selected ? std::optional<qint64>(1) : std::nullopt, title, busy), enabled);
        // Both ends lose spaces and tabs until another character stops the trimming: the last
        // space goes, "\n" stays, and with it the space before it.
        QCOMPARE(JokerSelection::trimmedOfBlanks(u"\t a \n "_s), u"a \n"_s);
    }

    // Full means that the day key lies exactly six days after the week key; fewer, more or
    // negative distances do not count.
    void fullWeek_data()
    {
        QTest::addColumn<QString>("weekKey");
        QTest::addColumn<QString>("dayKey");
        QTest::addColumn<bool>("full");
        QTest::addRow("sixth day after") << u"2025-03-03"_s << u"2025-03-09"_s << true;
        QTest::addRow("seven days") << u"2025-03-03"_s << u"2025-03-10"_s << false;
        QTest::addRow("five days") << u"2025-03-03"_s << u"2025-03-08"_s << false;
        QTest::addRow("before") << u"2025-03-09"_s << u"2025-03-03"_s << false;
        // Needs real date arithmetic: from 29 December, two days reach the 31st and four more
        // reach 4 January.
        QTest::addRow("across a year") << u"2024-12-29"_s << u"2025-01-04"_s << true;
        QTest::addRow("empty day key") << u"2025-03-03"_s << QString() << false;
        // Read leniently, this and the next key would both be the sixth day and give true, so they
        // prove that the plain yyyy-MM-dd form is required.
        QTest::addRow("malformed") << u"2025-03-03"_s << u"2025-3-9"_s << false;
        QTest::addRow("with a time") << u"2025-03-03"_s << u"2025-03-09T00:00:00Z"_s << false;
    }

    void fullWeek()
    {
        QFETCH(QString, weekKey);
        QFETCH(QString, dayKey);
        QFETCH(bool, full);
        QCOMPARE(WeekReviewTexts::isFullWeek(weekKey, dayKey), full);
    }

    void reviewHeadline_data()
    {
        using O = WeekReview::Result::Outcome;
        QTest::addColumn<WeekReview::Result>("result");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("headline");

        // `result` takes the own points first, so 3 and 5 are turned round to "5 zu 3": a decided
        // week names the winner and puts the higher number first. `full` plays no part once the
        // week is decided.
        QTest::addRow("partner won, higher first") << result(O::partner, true, 3, 5) << false
                                                   << u"Jonas hat die Woche 5 zu 3 gewonnen."_s;
        QTest::addRow("I won") << result(O::me, true, 5, 3) << true << u"Du hast die Woche 5 zu 3 gewonnen."_s;
        QTest::addRow("draw") << result(O::draw, true, 4, 4) << false << u"Unentschieden, 4 zu 4."_s;
        // Undecided but full: the text speaks of a lead instead of a win, again with the higher
        // number first.
        QTest::addRow("partner leads") << result(O::partner, false, 2, 6) << true << u"Jonas führt 6 zu 2."_s;
        QTest::addRow("I lead") << result(O::me, false, 6, 2) << true << u"Du führst 6 zu 2."_s;
        QTest::addRow("level") << result(O::draw, false, 3, 3) << true << u"Gleichstand, 3 zu 3."_s;
        // Undecided and not full: nobody is named as leading and the own points come first, so 2
        // and 6 stay "2 zu 6" even though the partner is ahead.
        QTest::addRow("standing, own first") << result(O::partner, false, 2, 6) << false
                                             << u"Wochenstand 2 zu 6, Auswertung folgt."_s;
    }

    void reviewHeadline()
    {
        QFETCH(WeekReview::Result, result);
        QFETCH(bool, full);
        QFETCH(QString, headline);
        QCOMPARE(WeekReviewTexts::headline(review(u"Jonas"_s, result), full), std::optional(headline));
        // Without a partner name the headline is absent for all these results, including those
        // whose text would not mention the name.
        QCOMPARE(WeekReviewTexts::headline(review(std::nullopt, result), full), std::nullopt);
    }

    void stakeLine_data()
    {
        QTest::addColumn<std::optional<QString>>("partner");
        QTest::addColumn<std::optional<WeekReview::OwedStake>>("stake");
        QTest::addColumn<std::optional<bool>>("cancelled");
        QTest::addColumn<std::optional<QString>>("line");

        const std::optional<QString> none;
        const std::optional<WeekReview::OwedStake> noStake;
        const std::optional<WeekReview::OwedStake> mine = WeekReview::OwedStake{u"Kino"_s, true};
        const std::optional<WeekReview::OwedStake> theirs = WeekReview::OwedStake{u"Kino"_s, false};
        // The cancelled line needs no stake to be present; an explicit false in the next case
        // gives no line, as an absent flag would.
        QTest::addRow("cancelled without a stake") << none << noStake << std::optional(true)
                                                   << std::optional(u"Der Einsatz entfällt."_s);
        QTest::addRow("cancelled false, none") << none << noStake << std::optional(false) << none;
        QTest::addRow("I owe") << std::optional(u"Jonas"_s) << mine << std::optional<bool>() << std::optional(u"Dein Einsatz: Kino"_s);
        QTest::addRow("owed to me") << std::optional(u"Jonas"_s) << theirs << std::optional<bool>()
                                    << std::optional(u"Jonas schuldet dir: Kino"_s);
        // A missing name falls back to "Dein Partner", so the debt is still shown.
        QTest::addRow("owed to me, no name") << none << theirs << std::optional<bool>()
                                             << std::optional(u"Dein Partner schuldet dir: Kino"_s);
    }

    void stakeLine()
    {
        QFETCH(std::optional<QString>, partner);
        QFETCH(std::optional<WeekReview::OwedStake>, stake);
        QFETCH(std::optional<bool>, cancelled);
        QFETCH(std::optional<QString>, line);
        WeekReview r = review(partner, std::nullopt);
        r.stake = stake;
        r.stakeCancelled = cancelled;
        QCOMPARE(WeekReviewTexts::stakeLine(r), line);
    }

    // The card's lines, top to bottom, for the cases the result block and points line depend on.
    void reviewCard()
    {
        using O = WeekReview::Result::Outcome;
        // No partner name means no result headline, and the stake line goes with it although a
        // stake is set. The points line drops the partner's part and keeps the own 12.
        WeekReview noName = review(std::nullopt, result(O::me, true, 5, 3));
        noName.stake = WeekReview::OwedStake{u"Kino"_s, false};
        ReviewCardContent c = ReviewCardContent::make(noName, u"2025-03-09"_s);
        QCOMPARE(c.resultLine, std::nullopt);
        QCOMPARE(c.stakeLine, std::nullopt);
        QCOMPARE(c.pointsLine, std::optional(u"Woche: 12 Punkte."_s));

        // An explicit false brings a result line that needs no name, and the same stake now
        // appears under it. `result` can be dereferenced because review() was given one above.
        noName.result->scored = false;
        c = ReviewCardContent::make(noName, u"2025-03-09"_s);
        QCOMPARE(c.resultLine, std::optional(u"Diese Woche ohne Wertung."_s));
        QCOMPARE(c.stakeLine, std::optional(u"Dein Partner schuldet dir: Kino"_s));

        WeekReview named = review(u"Jonas"_s, std::nullopt);
        // The last member chooses the ending, "noch offen" or "dann erledigt". The day count has
        // no singular form: 1 reads "1 Tage".
        named.wandered = {WeekReview::Wandered{u"Keller"_s, 1, false}, WeekReview::Wandered{u"Reifen"_s, 3, true}};
        named.bestDay = WeekReview::BestDay{u"Donnerstag"_s, 0};
        c = ReviewCardContent::make(named, QString());
        QCOMPARE(c.resultLine, std::nullopt);
        QCOMPARE(c.wanderedLines, (QStringList{u"Keller: 1 Tage im Pack, noch offen"_s, u"Reifen: 3 Tage im Pack, dann erledigt"_s}));
        QCOMPARE(c.bestDayLine, std::optional(u"Am besten lief der <b>Donnerstag</b> mit 0 Punkten."_s));
        // With no result line, the points line carries the comparison and names the partner with
        // 9.
        QCOMPARE(c.pointsLine, std::optional(u"Woche: 12 Punkte, Jonas 9."_s));

        // The ninth is the sixth day after the week key, so the undecided result reads "führt" and
        // not "Wochenstand". This line already holds a score, so the points line disappears.
        named.result = result(O::partner, false, 2, 6);
        c = ReviewCardContent::make(named, u"2025-03-09"_s);
        QCOMPARE(c.resultLine, std::optional(u"Jonas führt 6 zu 2."_s));
        QCOMPARE(c.pointsLine, std::nullopt);
    }

    // Each row checks three separate decisions for one situation: the layout kind, and whether the
    // row sits in the bottom bar or in the bottom inset. In no case do the two places apply
    // together.
    void layout_data()
    {
        using W = TodayLayout::WidthClass;
        using L = TodayLayout::Kind;
        QTest::addColumn<W>("width");
        QTest::addColumn<Kind>("card");
        QTest::addColumn<bool>("large");
        QTest::addColumn<L>("layout");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("inset");

        QTest::addRow("compact, no pack") << W::Compact << Kind::none << false << L::compactCalm << true << false;
        // Large text turns the calm compact page into a column and takes the row out of the bar.
        QTest::addRow("compact, no pack, large text") << W::Compact << Kind::none << true << L::column << false << false;
        QTest::addRow("compact, pack") << W::Compact << Kind::editable << false << L::column << true << false;
        QTest::addRow("medium, no pack") << W::Medium << Kind::none << false << L::calm << false << false;
        // At medium width the inset depends on a pack being there: without one the page is calm
        // and has no inset, with one it has, unless the text is large.
        QTest::addRow("medium, pack") << W::Medium << Kind::locked << false << L::column << false << true;
        QTest::addRow("medium, pack, large text") << W::Medium << Kind::locked << true << L::column << false << false;
        // Large text does not change the calm layout at wide width, unlike in the compact case
        // above.
        QTest::addRow("wide, no pack") << W::Wide << Kind::none << true << L::calm << false << false;
        QTest::addRow("wide, pack") << W::Wide << Kind::closed << false << L::wide << false << false;
    }

    void layout()
    {
        QFETCH(TodayLayout::WidthClass, width);
        QFETCH(Kind, card);
        QFETCH(bool, large);
        QFETCH(TodayLayout::Kind, layout);
        QFETCH(bool, bar);
        QFETCH(bool, inset);
        QCOMPARE(TodayLayout::choose(width, card, large), layout);
        // The bar decision takes no card kind: compact width without large text is enough, with or
        // without a pack.
        QCOMPARE(TodayLayout::rowInBottomBar(width, large), bar);
        QCOMPARE(TodayLayout::rowInBottomInset(width, card, large), inset);
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_Rules.moc"
