// The draft operations the plan views call and the reads they show: what the draft still lacks,
// the week answers, the suggestions left over and the long-open titles in the slots.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

using Choice = WeekAnswerDraft::Choice;
using Answers = QMap<WeekKind, WeekAnswerDraft>;

namespace {

// The text stays unset here. By the tables below, such a question is settled by none, or by set
// with a text that isn't blank; accept and decline leave it open.
WeekQuestion propose() { return {.kind = WeekQuestion::Kind::propose, .partnerName = u"Jonas"_s}; }
// The text is optional because a question may arrive without one: weekAnswerState_data() passes
// std::nullopt for that case. Accept and decline settle this kind of question, none does not.
WeekQuestion answer(std::optional<QString> text = u"Kino"_s)
{
    return {.kind = WeekQuestion::Kind::answer, .text = std::move(text), .partnerName = u"Jonas"_s};
}

// A day without a pack yet: one long-open task, the fixture's week questions.
TodayResponse planning()
{
    // The whole card is replaced, not just its kind, so the plan and the window end of day()'s
    // card go with it. setMain() relies on this when it compares the untouched draft with an empty
    // PlanDraft.
    TodayResponse d = day();
    d.state = DayCard{.kind = DayCard::Kind::none};
    return d;
}

} // namespace

// Tests that need a model build their own TodayHarness, so no draft carries over from one test or
// row to the next. A harness given no reply stands for a model without a day. The two week reads
// are static and are checked from a setup and a set of answers alone, without any model.
class TestDraftRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setMain()
    {
        TodayHarness h(planning());
        // The spy is in place before the first call, so the single signal expected at the end also
        // shows that the two refused calls announced nothing.
        QSignalSpy dirty(h.model.get(), &TodayModel::draftIsDirtyChanged);
        // There are three slots, 0 to 2. An index on either side must leave the draft equal to a
        // new one and must not mark it dirty, or a stray call would count as an edit.
        h.model->setMain(3, u"x"_s);
        h.model->setMain(-1, u"x"_s);
        QCOMPARE(h.model->draft(), PlanDraft());
        QVERIFY(!h.model->draftIsDirty());

        // Titles are cut to 120 characters when they are stored: 130 go in, the first 120 stay.
        h.model->setMain(1, QString(130, u'x'));
        QCOMPARE(h.model->draft().mains[1], QString(120, u'x'));
        QVERIFY(h.model->draftIsDirty());
        // The draft is already dirty from the title before, so this second edit changes the title
        // but not the flag, and the count stays at 1.
        h.model->setMain(2, u"y"_s);
        QCOMPARE(dirty.count(), 1);
    }

    void fillFirstEmptyMain_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");

        QTest::addRow("the first empty slot") << QStringList{u"A"_s, {}, {}} << QStringList{u"A"_s, u"Neu"_s, {}};
        QTest::addRow("spaces and tabs count as empty") << QStringList{u" \t"_s, {}, {}}
                                                        << QStringList{u"Neu"_s, {}, {}};
        // Only the spaces and tabs of the row above make a slot empty. Here slots 0 and 1 both
        // count as filled and the title lands in slot 2; testing with QString::trimmed() would
        // strip the line break too and put it in slot 0.
        QTest::addRow("a line break counts as content") << QStringList{u"\n"_s, u"B"_s, {}}
                                                        << QStringList{u"\n"_s, u"B"_s, u"Neu"_s};
        // With no slot free the call does nothing; it neither overwrites a title nor adds a
        // fourth.
        QTest::addRow("all filled") << QStringList{u"A"_s, u"B"_s, u"C"_s} << QStringList{u"A"_s, u"B"_s, u"C"_s};
    }

    void fillFirstEmptyMain()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);

        TodayHarness h(planning());
        // setMain() stores the text untrimmed, which is how the blank and line-break rows reach
        // the slots unchanged.
        for (int i = 0; i < 3; ++i)
            h.model->setMain(i, before[i]);
        h.model->fillFirstEmptyMain(u"Neu"_s);
        QCOMPARE(h.model->draft().mains, after);
    }

    // The steps share one draft and build on each other: the mark that splitMain(1) leaves and the
    // title in slot 2 are what dropMain(0) is checked against later, so their order matters.
    void splitDropAndKeep()
    {
        TodayHarness h(planning()); // first step: "Steuererklärung abschicken" → "Belege in einen Umschlag legen"
        // The capitals and the double space are deliberate: the title must still be matched to the
        // long-open task, or splitMain(0) would find no first step to put in its place.
        h.model->setMain(0, u"STEUERERKLÄRUNG  abschicken"_s);
        h.model->setMain(1, u"Fenster putzen"_s);
        h.model->setMain(2, u"Lesen"_s);

        h.model->splitMain(0);
        QCOMPARE(h.model->draft().mains[0], u"Belege in einen Umschlag legen"_s);
        // No first step is known for this title, so the slot is emptied and its index goes into
        // smallerPiece. Slot 0, which did get a first step, is not in the set.
        h.model->splitMain(1);
        QCOMPARE(h.model->draft().mains[1], QString());
        QCOMPARE(h.model->draft().smallerPiece, QSet<int>{1});

        h.model->keepStale(2);
        // The same title in other capitals and with outer spaces is already kept, so the second
        // keepStale() adds nothing and the first spelling stays in the list.
        h.model->setMain(2, u" LESEN "_s);
        h.model->keepStale(2);
        QCOMPARE(h.model->draft().keep, QStringList{u"Lesen"_s});

        // Dropping a slot moves the later ones up and leaves an empty one at the end: the title
        // from slot 2 is now in slot 1. The mark on slot 1 has to go as well, since it would
        // otherwise point at a title that was never split.
        h.model->dropMain(0);
        QCOMPARE(h.model->draft().mains, (QStringList{QString(), u" LESEN "_s, QString()}));
        QVERIFY(h.model->draft().smallerPiece.isEmpty());

        // Indices outside 0 to 2 must change no part of the draft, so the whole of it is compared
        // and not just the titles.
        const PlanDraft before = h.model->draft();
        h.model->splitMain(5);
        h.model->dropMain(-1);
        h.model->keepStale(3);
        QCOMPARE(h.model->draft(), before);
    }

    void skipWeek()
    {
        TodayResponse onlyAnswer = planning();
        // Skipping covers only questions that ask for a proposal. With nothing but the partner's
        // question to answer, skipWeek() must neither add an entry nor make the draft dirty.
        onlyAnswer.weekSetup = WeekSetup{.shared = answer()};
        TodayHarness h(onlyAnswer);
        QVERIFY(!h.model->canSkipWeek());
        h.model->skipWeek();
        QVERIFY(!h.model->draftIsDirty());
        QVERIFY(h.model->draft().week.isEmpty());

        TodayResponse ownStake = planning();
        ownStake.weekSetup = WeekSetup{.stake = propose(), .shared = answer()};
        TodayHarness own(ownStake);
        // The entry is filled in first to show that skipping replaces it whole: set with "Kino"
        // becomes none with an empty text.
        own.model->setWeekChoice(WeekKind::stake, Choice::set);
        own.model->setWeekText(WeekKind::stake, u"Kino"_s);
        QVERIFY(own.model->canSkipWeek());
        own.model->skipWeek();
        QCOMPARE(own.model->draft().week.value(WeekKind::stake), (WeekAnswerDraft{Choice::none, {}}));
        // The partner's question gets no entry from skipping; it still needs an accept or a
        // decline.
        QVERIFY(!own.model->draft().week.contains(WeekKind::shared));
        // Once the proposal is skipped there is nothing left to skip, so the offer goes away.
        QVERIFY(!own.model->canSkipWeek());

        TodayHarness none;
        QVERIFY(!none.model->canSkipWeek());
    }

    void weekEntries()
    {
        TodayHarness h(planning());
        // A text typed before any choice makes an entry whose choice is unset. The limit of 120
        // counts the leading spaces, which are not trimmed here: 2 spaces and 118 letters remain
        // of 132 characters.
        h.model->setWeekText(WeekKind::wish, u"  "_s + QString(130, u'w'));
        QCOMPARE(h.model->draft().week.value(WeekKind::wish), (WeekAnswerDraft{std::nullopt, u"  "_s + QString(118, u'w')}));
        h.model->setWeekChoice(WeekKind::wish, Choice::set);
        QCOMPARE(h.model->draft().week.value(WeekKind::wish).text.size(), 120); // the text stays
        // Text and choice are set independently, so a new text keeps the choice made before it.
        h.model->setWeekText(WeekKind::wish, u"Pizza"_s);
        QCOMPARE(h.model->draft().week.value(WeekKind::wish), (WeekAnswerDraft{Choice::set, u"Pizza"_s}));

        // Views pass numbers; others do nothing.
        h.model->setWeekChoice(int(WeekKind::stake), int(Choice::accept));
        QCOMPARE(h.model->draft().week.value(WeekKind::stake).choice, std::optional(Choice::accept));
        const PlanDraft before = h.model->draft();
        // Kind 3, choice 4 and kind -1 must each leave the draft as it was, so the calls that take
        // plain numbers have to check them before they store an entry.
        h.model->setWeekChoice(3, 0);
        h.model->setWeekChoice(0, 4);
        h.model->setWeekText(-1, u"x"_s);
        QCOMPARE(h.model->draft(), before);
    }

    void unansweredWeekKinds_data()
    {
        QTest::addColumn<std::optional<WeekSetup>>("setup");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QList<WeekKind>>("open");

        // Stake and wish ask for a proposal, shared asks for a reply. The rows below depend on
        // that mix, because the same choice settles one sort of question and not the other.
        const WeekSetup all{.stake = propose(), .shared = answer(), .wish = propose()};
        QTest::addRow("no setup") << std::optional<WeekSetup>() << Answers{} << QList<WeekKind>{};
        // Open kinds are listed in the order stake, shared, wish, which is also the order
        // firstOpenTarget() asks for them.
        QTest::addRow("nothing answered") << std::optional(all) << Answers{}
                                          << QList<WeekKind>{WeekKind::stake, WeekKind::shared, WeekKind::wish};
        // A text alone decides nothing: stake has "Kino" but no choice and stays open, while
        // accept settles shared and none settles wish.
        QTest::addRow("an entry without a choice") << std::optional(all)
                                                   << Answers{{WeekKind::stake, {std::nullopt, u"Kino"_s}},
                                                              {WeekKind::shared, {Choice::accept, {}}},
                                                              {WeekKind::wish, {Choice::none, {}}}}
                                                   << QList<WeekKind>{WeekKind::stake};
        // A line break counts as blank here, unlike in fillFirstEmptyMain(), so set with this text
        // leaves stake open.
        QTest::addRow("a proposal needs a text") << std::optional(all)
                                                 << Answers{{WeekKind::stake, {Choice::set, u" \n"_s}},
                                                            {WeekKind::shared, {Choice::decline, {}}},
                                                            {WeekKind::wish, {Choice::set, u"Pizza"_s}}}
                                                 << QList<WeekKind>{WeekKind::stake};
        // Each choice here belongs to the other sort of question, so all three kinds stay open
        // even though each has an entry.
        QTest::addRow("answers fit their question") << std::optional(all)
                                                    << Answers{{WeekKind::stake, {Choice::accept, {}}},
                                                               {WeekKind::shared, {Choice::none, {}}},
                                                               {WeekKind::wish, {Choice::decline, {}}}}
                                                    << QList<WeekKind>{WeekKind::stake, WeekKind::shared, WeekKind::wish};
        QTest::addRow("only the kinds asked") << std::optional(WeekSetup{.wish = propose()}) << Answers{}
                                              << QList<WeekKind>{WeekKind::wish};
    }

    void unansweredWeekKinds()
    {
        QFETCH(std::optional<WeekSetup>, setup);
        QFETCH(Answers, answers);
        QFETCH(QList<WeekKind>, open);
        QCOMPARE(TodayModel::unansweredWeekKinds(setup, answers), open);
    }

    void weekAnswerState_data()
    {
        QTest::addColumn<WeekKind>("kind");
        QTest::addColumn<std::optional<WeekSetup>>("setup");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<std::optional<WeekAnswerState>>("state");

        using S = WeekAnswerState::Kind;
        // Shared comes without a text and wish with "Kino", so the accepted rows can show both
        // cases.
        const WeekSetup setup{.stake = propose(), .shared = answer(std::nullopt), .wish = answer()};
        // A kind that isn't asked has no state at all, which differs from the open state of a kind
        // that is asked but has no answer yet.
        QTest::addRow("not asked") << WeekKind::stake << std::optional(WeekSetup{.wish = propose()}) << Answers{}
                                   << std::optional<WeekAnswerState>();
        QTest::addRow("no setup") << WeekKind::stake << std::optional<WeekSetup>() << Answers{}
                                  << std::optional<WeekAnswerState>();
        QTest::addRow("open") << WeekKind::stake << std::optional(setup) << Answers{}
                              << std::optional(WeekAnswerState{S::open, {}});
        // The old text in the entry must not show up in the skipped state.
        QTest::addRow("skipped") << WeekKind::stake << std::optional(setup)
                                 << Answers{{WeekKind::stake, {Choice::none, u"alt"_s}}}
                                 << std::optional(WeekAnswerState{S::skipped, {}});
        QTest::addRow("proposed, trimmed") << WeekKind::stake << std::optional(setup)
                                           << Answers{{WeekKind::stake, {Choice::set, u" Pizza \n"_s}}}
                                           << std::optional(WeekAnswerState{S::proposed, u"Pizza"_s});
        QTest::addRow("accepted without a text") << WeekKind::shared << std::optional(setup)
                                                 << Answers{{WeekKind::shared, {Choice::accept, {}}}}
                                                 << std::optional(WeekAnswerState{S::accepted, QString()});
        // The text shown comes from the partner's question, since the entry itself holds none.
        QTest::addRow("accepted") << WeekKind::wish << std::optional(setup)
                                  << Answers{{WeekKind::wish, {Choice::accept, {}}}}
                                  << std::optional(WeekAnswerState{S::accepted, u"Kino"_s});
        QTest::addRow("declined") << WeekKind::wish << std::optional(setup)
                                  << Answers{{WeekKind::wish, {Choice::decline, {}}}}
                                  << std::optional(WeekAnswerState{S::declined, {}});
    }

    void weekAnswerState()
    {
        QFETCH(WeekKind, kind);
        QFETCH(std::optional<WeekSetup>, setup);
        QFETCH(Answers, answers);
        QFETCH(std::optional<WeekAnswerState>, state);
        QCOMPARE(TodayModel::weekAnswerState(kind, setup, answers), state);
    }

    // The first thing the draft lacks, in order: a title, a decision on a long-open task, a week answer.
    void firstOpenTarget()
    {
        TodayHarness h(planning()); // long open: "Steuererklärung abschicken"
        QSignalSpy target(h.model.get(), &TodayModel::firstOpenTargetChanged);
        // The draft needs just one title: once slot 0 is filled, the empty slots are not asked
        // for.
        QCOMPARE(h.model->firstOpenTarget(), std::optional(PlanTarget::mainSlot(0)));

        h.model->setMain(0, u"Lesen"_s);
        h.model->setMain(1, u"steuererklärung   ABSCHICKEN"_s);
        QCOMPARE(h.model->firstOpenTarget(), std::optional(PlanTarget::staleSlot(1)));
        QCOMPARE(h.model->staleSpots().size(), 1);
        QCOMPARE(h.model->staleSpots().first().task.title, u"Steuererklärung abschicken"_s);

        // Keeping the title settles it without changing the slot, so the week questions come next.
        h.model->keepStale(1);
        QVERIFY(h.model->staleSpots().isEmpty());
        QCOMPARE(h.model->firstOpenTarget(), std::optional(PlanTarget::weekKind(WeekKind::stake)));
        QCOMPARE(h.model->firstOpenTargetValue().value<PlanTarget>().key(), u"week:stake"_s);

        // Skipping settles the proposals but not the partner's question, so shared needs its own
        // accept before nothing is open.
        h.model->skipWeek();
        h.model->setWeekChoice(WeekKind::shared, Choice::accept);
        QCOMPARE(h.model->firstOpenTarget(), std::nullopt);
        QVERIFY(h.model->firstOpenTargetValue().isNull());
        // The five changes are: slot 0 to stake with the first title, to the stale slot 1 with the
        // second, back to stake once it is kept, to shared after skipping, and to nothing after
        // the accept.
        QCOMPARE(target.count(), 5);
    }

    // A title already in today's saved pack is not asked about again.
    void aPlannedTitleIsNoStaleSpot()
    {
        TodayHarness h(day()); // the pack holds "Steuererklärung abschicken"
        QVERIFY(h.model->staleSpots().isEmpty());
    }

    void readsOfTheDay()
    {
        TodayHarness h(day());
        QVERIFY(!h.model->needsPack());
        QCOMPARE(h.model->partnerName(), u"Jonas"_s);
        QCOMPARE(h.model->plannedTitles(),
                 (QStringList{u"Steuererklärung abschicken"_s, u"30 Minuten laufen"_s, u"Oma anrufen"_s}));

        // This day names no partner, so the fallback wording is used.
        TodayHarness weekend(minimalDay());
        QVERIFY(weekend.model->needsPack());
        QCOMPARE(weekend.model->partnerName(), u"dein Partner"_s);
        QVERIFY(weekend.model->plannedTitles().isEmpty());

        // Without a day needsPack() is false: a missing reply must not be taken for a missing
        // pack.
        TodayHarness none;
        QVERIFY(!none.model->needsPack());
        QCOMPARE(none.model->partnerName(), u"dein Partner"_s);
        QVERIFY(none.model->leftoverSuggestions().isEmpty());
        QVERIFY(none.model->tembroSuggestions().isEmpty());
        QVERIFY(none.model->staleSpots().isEmpty());
    }

    void leftoverSuggestions()
    {
        TodayResponse d = planning();
        // 91 "Rechnung bezahlen" is done yesterday; 92 "Keller aufräumen" is not.
        d.suggestions = {u"Fahrrad flicken"_s, u"  rechnung BEZAHLEN "_s, u"Keller aufräumen"_s, u"Fahrrad flicken"_s,
                         u"Lesen"_s};
        d.tembroSuggestions = QStringList{u"Angebot schreiben"_s, u"Lesen"_s};
        TodayHarness h(d);
        // Done tasks are matched regardless of case and outer spaces, but a title in a slot hides
        // a suggestion only when it is spelled the same, so "lesen" leaves "Lesen" in both lists.
        // Repeated suggestions are kept as well.
        h.model->setMain(0, u"lesen"_s);
        QCOMPARE(h.model->leftoverSuggestions(), (QStringList{u"Fahrrad flicken"_s, u"Keller aufräumen"_s,
                                                              u"Fahrrad flicken"_s, u"Lesen"_s}));
        QCOMPARE(h.model->tembroSuggestions(), (QStringList{u"Angebot schreiben"_s, u"Lesen"_s}));

        h.model->setMain(0, u"Lesen"_s); // an exact match hides it
        QCOMPARE(h.model->leftoverSuggestions(), (QStringList{u"Fahrrad flicken"_s, u"Keller aufräumen"_s,
                                                              u"Fahrrad flicken"_s}));
        QCOMPARE(h.model->tembroSuggestions(), QStringList{u"Angebot schreiben"_s});
    }

    void loadDraftAndReplies()
    {
        TodayHarness h(day());
        h.model->setMain(0, u"Anders"_s);
        h.refreshWith(day()); // a dirty draft survives replies of the same day
        QCOMPARE(h.model->draft().mains[0], u"Anders"_s);
        // Loading throws the edit away, takes the titles from the saved pack again and clears the
        // dirty flag.
        h.model->loadDraft();
        QCOMPARE(h.model->draft().mains[0], u"Steuererklärung abschicken"_s);
        QVERIFY(!h.model->draftIsDirty());
    }

    void clearActionError()
    {
        TodayHarness h(planning());
        h.backend().on("POST", u"/api/v1/frei"_s, FakeBackend::error(409, u"conflict"_s, u"Geht nicht."_s));
        // Waiting here ensures the failure is in place before the spy starts, so its own
        // announcement is not counted.
        QCoro::waitFor(h.model->takeDayOffAsync());
        QSignalSpy text(h.model.get(), &TodayModel::actionErrorChanged);
        h.model->clearActionError();
        // The error is already gone, so the second call must stay silent.
        h.model->clearActionError();
        QCOMPARE(text.count(), 1);
        QCOMPARE(h.model->actionError(), std::nullopt);
        // Only the message is cleared; the kind of failure stays readable.
        QCOMPARE(h.model->actionFailure(), std::optional(GuardPolicy::Failure::status(409)));
    }
};

QTEST_GUILESS_MAIN(TestDraftRules)
#include "tst_DraftRules.moc"
