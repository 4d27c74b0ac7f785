/*
 * Tests the draft of a day's plan as a plain value, with no model or backend. A draft has three
 * title slots, the kept titles, the marks for slots that need a smaller piece, and the week
 * answers by kind. The tests fill it from a card or by hand, change it with one operation and
 * compare the whole result; the changing calls for slots and week return whether they did
 * anything. Titles are matched by their key throughout, so case and white space do not matter.
 */
#include "Morvane/Today/PlanDraft.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

using Choice = WeekAnswerDraft::Choice;
using Answers = QMap<WeekKind, WeekAnswerDraft>;

namespace {

// The titles become items with ids from 101 on. The default kind is `editable`, and the plan is
// set even when the list is empty.
DayCard cardWithTitles(const QStringList &titles, DayCard::Kind kind = DayCard::Kind::editable)
{
    Plan plan{.dayKey = u"2025-03-04"_s};
    qint64 id = 100;
    for (const QString &title : titles)
        plan.items.append(PlanItem{.id = ++id, .title = title});
    return DayCard{.kind = kind, .plan = plan};
}

// Replaces the slot list as a whole, so callers pass three titles to keep the number of slots.
PlanDraft draftOf(const QStringList &mains)
{
    PlanDraft draft;
    draft.mains = mains;
    return draft;
}

// The two sides of a week question: with `propose` the user makes the proposal, with `answer` the
// partner has made one and its text comes along.
WeekQuestion propose() { return {.kind = WeekQuestion::Kind::propose, .partnerName = u"Jonas"_s}; }
WeekQuestion answer() { return {.kind = WeekQuestion::Kind::answer, .text = u"Kino"_s, .partnerName = u"Jonas"_s}; }

} // namespace

class TestPlanDraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromCard_data()
    {
        QTest::addColumn<std::optional<DayCard>>("card");
        QTest::addColumn<QStringList>("mains");

        // The list has three entries even with nothing to fill them, so slots can be reached by
        // index from the start.
        QTest::addRow("no card") << std::optional<DayCard>() << QStringList{{}, {}, {}};
        QTest::addRow("no pack yet") << std::optional(DayCard{.kind = DayCard::Kind::none})
                                     << QStringList{{}, {}, {}};
        QTest::addRow("two items") << std::optional(cardWithTitles({u"A"_s, u"B"_s})) << QStringList{u"A"_s, u"B"_s, {}};
        // The fourth item has no slot and is dropped.
        QTest::addRow("four items keep the first three")
            << std::optional(cardWithTitles({u"A"_s, u"B"_s, u"C"_s, u"D"_s})) << QStringList{u"A"_s, u"B"_s, u"C"_s};
    }

    void fromCard()
    {
        QFETCH(std::optional<DayCard>, card);
        QFETCH(QStringList, mains);

        const PlanDraft draft = PlanDraft::fromCard(card ? &*card : nullptr);
        QCOMPARE(draft.mains, mains);
        // Only the titles come from the card; the other parts of a new draft start empty.
        QVERIFY(draft.week.isEmpty());
        QVERIFY(draft.keep.isEmpty());
        QVERIFY(draft.smallerPiece.isEmpty());
    }

    void weekAnswersCompareWhateverTheOrderOfEntry()
    {
        PlanDraft first;
        first.week.insert(WeekKind::wish, {Choice::set, u"Kino"_s});
        first.week.insert(WeekKind::stake, {Choice::none, {}});
        PlanDraft second;
        second.week.insert(WeekKind::stake, {Choice::none, {}});
        second.week.insert(WeekKind::wish, {Choice::set, u"Kino"_s});
        // Equality looks at the content only: the map orders its entries by kind, not by time of
        // insertion.
        QCOMPARE(first, second);

        second.week[WeekKind::wish].text = u"Kino!"_s;
        QVERIFY(first != second);
        // The text is equal again, but no choice is not the same as `set`, so the drafts still
        // differ.
        second.week[WeekKind::wish] = {std::nullopt, u"Kino"_s};
        QVERIFY(first != second);
    }

    void titleKey_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");

        QTest::addRow("plain") << u"Oma anrufen"_s << u"oma anrufen"_s;
        // Blanks at the ends go, a run inside becomes one space, and the capital umlaut is lowered
        // too.
        QTest::addRow("case, blanks around and inside") << u"  Steuer   ERKLÄRUNG \t"_s << u"steuer erklärung"_s;
        QTest::addRow("line breaks and tabs inside") << u"Oma\n\tanrufen"_s << u"oma anrufen"_s;
        QTest::addRow("no-break and ideographic spaces") << u"Oma\u00A0\u3000anrufen"_s << u"oma anrufen"_s;
        // The line separator U+2028 counts as white space, so nothing is left and the key is
        // empty.
        QTest::addRow("white space only") << u" \t\n\u2028 "_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }

    void titleKey()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        // Qualified, because inside the class the name means this test slot.
        QCOMPARE(Morvane::titleKey(title), key);
    }

    void removeMainMovesTheRestUp_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("mains");
        QTest::addColumn<bool>("changed");

        // The later titles move up and an empty slot is added at the end, so there are still
        // three.
        QTest::addRow("first") << 0 << QStringList{u"B"_s, u"C"_s, {}} << true;
        QTest::addRow("middle") << 1 << QStringList{u"A"_s, u"C"_s, {}} << true;
        QTest::addRow("last") << 2 << QStringList{u"A"_s, u"B"_s, {}} << true;
        // An index outside the slots returns false and leaves titles and marks as they were.
        QTest::addRow("past the slots") << 3 << QStringList{u"A"_s, u"B"_s, u"C"_s} << false;
        QTest::addRow("negative") << -1 << QStringList{u"A"_s, u"B"_s, u"C"_s} << false;
    }

    void removeMainMovesTheRestUp()
    {
        QFETCH(int, index);
        QFETCH(QStringList, mains);
        QFETCH(bool, changed);

        PlanDraft draft = draftOf({u"A"_s, u"B"_s, u"C"_s});
        draft.smallerPiece = {2};
        QCOMPARE(draft.removeMain(index), changed);
        QCOMPARE(draft.mains, mains);
        // A removal clears every smaller-piece mark, not only the removed slot's.
        QCOMPARE(draft.smallerPiece, changed ? QSet<int>() : QSet<int>{2});
    }

    void keepTitleKeepsOneEntryPerKey()
    {
        PlanDraft draft;
        draft.keepTitle(u"Keller aufräumen"_s);
        draft.keepTitle(u"  keller   AUFRÄUMEN "_s);
        draft.keepTitle(u"Fahrrad flicken"_s);
        // The second title has the key of the first, "keller aufräumen", so it is not added and
        // the first spelling stays.
        QCOMPARE(draft.keep, (QStringList{u"Keller aufräumen"_s, u"Fahrrad flicken"_s}));
    }

    void split()
    {
        // Pairs of a task and its first step. The second and third task have the same key, and the
        // earlier one must win: slot 0 below gets "Belege sammeln".
        const QList<FirstStep> steps{
            {u"Keller aufräumen"_s, u"Eine Kiste sortieren"_s},
            {u"Steuererklärung abschicken"_s, u"Belege sammeln"_s},
            {u"steuererklärung  abschicken"_s, u"Nicht dieser"_s},
            {u"Lang"_s, QString(130, u'y')},
        };

        // The task matches only after case folding and collapsing of white space.
        PlanDraft draft = draftOf({u"  STEUERERKLÄRUNG\tabschicken"_s, u"Fenster putzen"_s, u"lang"_s});
        QVERIFY(draft.split(0, steps));
        QCOMPARE(draft.mains[0], u"Belege sammeln"_s);
        QVERIFY(draft.smallerPiece.isEmpty());

        // No match: the slot empties and asks for a smaller piece.
        QVERIFY(draft.split(1, steps));
        QCOMPARE(draft.mains[1], QString());
        QCOMPARE(draft.smallerPiece, QSet<int>{1});
        // A marked slot shows the request for a smaller piece in place of its own label; slot 0
        // has no mark and keeps the label passed in.
        QCOMPARE(PlanDraft::slotLabel(1, u"Zweitens"_s, draft.smallerPiece), u"Kleineres Stück davon"_s);
        QCOMPARE(PlanDraft::slotLabel(0, u"Erstens"_s, draft.smallerPiece), u"Erstens"_s);

        // Typing a known task and splitting again takes the step and removes the mark.
        draft.mains[1] = u"keller aufräumen"_s;
        QVERIFY(draft.split(1, steps));
        QCOMPARE(draft.mains[1], u"Eine Kiste sortieren"_s);
        QVERIFY(draft.smallerPiece.isEmpty());

        // A step is cut to 120 characters.
        QVERIFY(draft.split(2, steps));
        // The step had 130 characters, and the last 10 are lost.
        QCOMPARE(draft.mains[2], QString(120, u'y'));

        const PlanDraft before = draft;
        // There is no slot 3 or -1: both calls return false, and the comparison with the copy
        // proves that nothing else moved.
        QVERIFY(!draft.split(3, steps));
        QVERIFY(!draft.split(-1, steps));
        QCOMPARE(draft, before);
    }

    void skipWeek_data()
    {
        QTest::addColumn<std::optional<WeekSetup>>("setup");
        QTest::addColumn<Answers>("before");
        QTest::addColumn<Answers>("after");
        QTest::addColumn<bool>("wrote");

        // What skipping writes for a kind: the choice `none` and no text.
        const WeekAnswerDraft skipped{Choice::none, {}};

        QTest::addRow("no setup") << std::optional<WeekSetup>() << Answers{} << Answers{} << false;
        QTest::addRow("only a partner proposal")
            << std::optional(WeekSetup{.shared = answer()}) << Answers{} << Answers{} << false;
        // Only kinds the user is asked to propose are skipped. The stake loses its choice and
        // text, while the accepted answer to the partner's shared proposal stays.
        QTest::addRow("own stake proposal answered set")
            << std::optional(WeekSetup{.stake = propose(), .shared = answer()})
            << Answers{{WeekKind::stake, {Choice::set, u"Kino"_s}}, {WeekKind::shared, {Choice::accept, {}}}}
            << Answers{{WeekKind::stake, skipped}, {WeekKind::shared, {Choice::accept, {}}}} << true;
        QTest::addRow("missing entries are written")
            << std::optional(WeekSetup{.stake = propose(), .wish = propose()}) << Answers{}
            << Answers{{WeekKind::stake, skipped}, {WeekKind::wish, skipped}} << true;
        // The entry already equals the skipped answer, so nothing is written and the result is
        // false.
        QTest::addRow("already skipped") << std::optional(WeekSetup{.stake = propose()})
                                         << Answers{{WeekKind::stake, skipped}} << Answers{{WeekKind::stake, skipped}}
                                         << false;
        // The choice alone does not decide: the leftover "x" makes the entry differ, so it is
        // written again and the result is true.
        QTest::addRow("none with a leftover text is rewritten")
            << std::optional(WeekSetup{.stake = propose()}) << Answers{{WeekKind::stake, {Choice::none, u"x"_s}}}
            << Answers{{WeekKind::stake, skipped}} << true;
    }

    void skipWeek()
    {
        QFETCH(std::optional<WeekSetup>, setup);
        QFETCH(Answers, before);
        QFETCH(Answers, after);
        QFETCH(bool, wrote);

        PlanDraft draft;
        draft.week = before;
        QCOMPARE(draft.skipWeek(setup), wrote);
        QCOMPARE(draft.week, after);
    }

    void choiceFromRawValue()
    {
        QCOMPARE(WeekAnswerDraft::choiceFromRaw(u"set"), std::optional(Choice::set));
        QCOMPARE(WeekAnswerDraft::choiceFromRaw(u"none"), std::optional(Choice::none));
        QCOMPARE(WeekAnswerDraft::choiceFromRaw(u"accept"), std::optional(Choice::accept));
        QCOMPARE(WeekAnswerDraft::choiceFromRaw(u"decline"), std::optional(Choice::decline));
        // The match is exact: other case or an empty text gives no choice and not a default.
        QCOMPARE(WeekAnswerDraft::choiceFromRaw(u"Set"), std::nullopt);
        QCOMPARE(WeekAnswerDraft::choiceFromRaw(u""), std::nullopt);
    }

    // Views read the answers by the kind's raw text, with null for no choice.
    void viewsReadTheWeekAnswersByKind()
    {
        PlanDraft draft;
        draft.week.insert(WeekKind::shared, {Choice::decline, {}});
        draft.week.insert(WeekKind::wish, {std::nullopt, u"Kino"_s});
        const QVariantMap week = draft.qmlWeek();
        // The map sorts by its text keys, so "shared" comes before "wish".
        QCOMPARE(week.keys(), (QStringList{u"shared"_s, u"wish"_s}));
        QCOMPARE(week.value(u"shared"_s).value<WeekAnswerDraft>().qmlChoice().toString(), u"decline"_s);
        // The entry is there because a text was typed, but its choice reads as null until one is
        // made.
        QVERIFY(week.value(u"wish"_s).value<WeekAnswerDraft>().qmlChoice().isNull());
    }
};

QTEST_GUILESS_MAIN(TestPlanDraft)
#include "tst_PlanDraft.moc"
