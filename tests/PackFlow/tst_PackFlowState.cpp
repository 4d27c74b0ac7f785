/*
 * Drives PackFlowState without any view: a Flow sets it up over a Today model and a fake backend,
 * and the tests call its actions as a page would. A run goes through the week questions, if the
 * day has them, then the three mains (slots 0 to 2) and the summary, and ends in a reveal or a
 * request to leave. Results are read from the current step, the model's draft, the collected
 * sounds and the signal spies. The flow also watches the model, so a refreshed day can move it or
 * make it leave without an action.
 */
#include "Morvane/PackFlow/PackFlowState.h"
#include "DesignKit/Controls/Metrics.h"
#include "tests/Today/TodayHarness.h"
#include "tests/support/QueuedTurn.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// The fixture day before the pack is set: own card `none`, the partner's pack closed.
TodayResponse openDay()
{
    // Catch-up and week set-up are removed so that no question comes before the mains. Tests about
    // the week put weekSetup back from day().
    TodayResponse d = day();
    d.state.kind = DayCard::Kind::none;
    d.state.plan.reset();
    d.catchUp.reset();
    d.weekSetup.reset();
    return d;
}

// The same day once a pack is set, with "Laufen" as its one item. It serves as the reply to a save
// and as a change arriving from outside; a draft reloaded from it has that title in slot 0.
TodayResponse plannedDay(TodayResponse d)
{
    d.state.kind = DayCard::Kind::plan;
    Plan plan;
    plan.items = {PlanItem{.id = 301, .title = u"Laufen"_s}};
    d.state.plan = plan;
    return d;
}

struct Flow
{
    // The spies and the sound list are members, so they exist before this body runs and also catch
    // what start() causes. Everything the flow needs is set before start().
    explicit Flow(TodayResponse d, PackStep start = PackStep::mainStep(0)) : h(d)
    {
        state.setClock(h.clock);
        state.setSoundPlayer([this](Sound::Kind kind) { sounds.append(kind); });
        state.setModel(h.model.get());
        state.setOffersLeave(true);
        state.setStartStep(start);
        state.start();
    }
    // Declared before the state, so the model outlives the flow that points to it.
    TodayHarness h;
    PackFlowState state;
    QList<Sound::Kind> sounds;
    QSignalSpy announcements{&state, &PackFlowState::announce};
    QSignalSpy leaves{&state, &PackFlowState::leaveRequested};
    // The sink is shared by the whole process, so this spy also hears haptics from another Flow
    // alive at the same time. Clear it before counting.
    QSignalSpy haptics{&DesignKit::DKFeedbackSink::shared(), &DesignKit::DKFeedbackSink::played};

    // Empty when nothing has been announced, so a comparison fails cleanly instead of reading from
    // an empty list.
    QString lastAnnouncement() const { return announcements.isEmpty() ? QString() : announcements.last().at(0).toString(); }
};

} // namespace

// The flow's actions over a Today model and the fake backend.
class TestPackFlowState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void continueOnAMainStep_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<QString>("announcement"); // empty: it moves on
        QTest::addColumn<bool>("focused");
        // Spaces alone count as an empty title: the step is blocked and the field gets the focus.
        QTest::addRow("spaces") << u"   "_s << false << u"Noch offen."_s << true;
        QTest::addRow("spaces, reduce motion") << u"   "_s << true << u"Noch offen."_s << true;
        // The fixture's stale task, neither split, dropped nor kept.
        QTest::addRow("stale") << u"Steuererklärung abschicken "_s << false
                               << u"Entscheide, was mit Steuererklärung abschicken  passiert."_s << false;
        QTest::addRow("title") << u"Laufen"_s << false << QString() << false;
    }
    void continueOnAMainStep()
    {
        QFETCH(QString, title);
        QFETCH(bool, reduceMotion);
        QFETCH(QString, announcement);
        QFETCH(bool, focused);
        Flow f(openDay());
        f.state.setReduceMotion(reduceMotion);
        // Starts from the opposite of what is expected, so the comparison at the end proves a
        // change: the stale row begins focused and must end unfocused, the spaces rows the other
        // way round.
        f.state.setFieldFocused(!focused);
        f.h.model->setMain(0, title);
        // Drops what the set-up may have played; the count of 1 below then belongs to
        // continueTapped() alone.
        f.haptics.clear();
        f.state.continueTapped();
        if (announcement.isEmpty()) {
            QCOMPARE(f.state.step(), PackStep::mainStep(1));
            QCOMPARE(f.sounds, QList<Sound::Kind>{Sound::Kind::Slot});
            QCOMPARE(f.state.slotFeedback(), 1);
            QCOMPARE(f.haptics.size(), 1);
            QCOMPARE(f.haptics.first().at(0).value<DesignKit::DKFeedback::Kind>(), DesignKit::DKFeedback::LightImpact);
            return;
        }
        QCOMPARE(f.state.step(), PackStep::mainStep(0));
        QVERIFY(f.sounds.isEmpty());
        QVERIFY(f.haptics.isEmpty());
        QVERIFY(f.state.attempted());
        // Reduce Motion suppresses the shake and nothing else: the attempt, the focus and the
        // announcement are the same in both spaces rows.
        QCOMPARE(f.state.fieldShakes(), reduceMotion ? 0 : 1);
        QCOMPARE(f.state.fieldFocused(), focused);
        QCOMPARE(f.lastAnnouncement(), announcement);
    }

    void keepingTheStaleTitleUnblocks()
    {
        Flow f(openDay());
        f.h.model->setMain(0, u"Steuererklärung abschicken"_s);
        // A valid value means that a decision about the stale task is still open, and that blocks
        // the step. keepStale(0) settles it for slot 0 without changing the title.
        QVERIFY(f.state.staleSpotValue().isValid());
        f.h.model->keepStale(0);
        QVERIFY(!f.state.staleSpotValue().isValid());
        f.state.continueTapped();
        QCOMPARE(f.state.step(), PackStep::mainStep(1));
    }

    void weekSteps()
    {
        TodayResponse d = openDay();
        d.weekSetup = day().weekSetup; // stake and wish proposals, the partner's shared task
        Flow f(d, PackStep::weekStep(WeekKind::wish));
        // Proposing without a text: keyboard focus goes into the wish's field.
        f.h.model->setWeekChoice(WeekKind::wish, WeekAnswerDraft::Choice::set);
        f.state.continueTapped();
        QCOMPARE(f.state.weekFocus(), int(WeekKind::wish));
        QCOMPARE(f.lastAnnouncement(), u"Noch offen: Wunsch"_s);
        // Shakes are counted per question under the step's key, so that just the open one moves.
        QCOMPARE(f.state.weekShakes().value(u"week:wish"_s).toInt(), 1);
        // Answered: on to the first main, with the step sound.
        f.h.model->setWeekText(WeekKind::wish, u"Frühstück"_s);
        f.state.continueTapped();
        QCOMPARE(f.state.step(), PackStep::mainStep(0));
        // One sound in all: the blocked attempt before it made none.
        QCOMPARE(f.sounds, QList<Sound::Kind>{Sound::Kind::Step});
        // Back from main 0 goes to the last week question.
        f.state.goBack();
        QCOMPARE(f.state.step(), PackStep::weekStep(WeekKind::wish));

        // No choice at all: the screen reader moves to the question, the keyboard stays.
        Flow g(d, PackStep::weekStep(WeekKind::stake));
        g.state.continueTapped();
        // -1 stands for no week field having the keyboard focus. There is no text field to type
        // into before a choice is made, so only the screen reader's focus moves.
        QCOMPARE(g.state.weekFocus(), -1);
        QCOMPARE(g.state.weekVoiceOverFocus(), int(WeekKind::stake));
        QCOMPARE(g.lastAnnouncement(), u"Noch offen: Einsatz"_s);
        // Skipping answers the own proposals and goes to the partner's open one.
        QVERIFY(g.state.showsSkipWeek());
        // From the stake question this jumps to the shared one, because the partner's proposal
        // still needs an answer of its own. The stake is stored as answered with none.
        g.state.skipWeekTapped();
        QCOMPARE(g.state.step(), PackStep::weekStep(WeekKind::shared));
        QCOMPARE(g.h.model->draft().week.value(WeekKind::stake).choice, WeekAnswerDraft::Choice::none);
        QVERIFY(!g.state.showsSkipWeek()); // only the partner's proposal is left
        // Neither the blocked attempt nor the skip plays a sound.
        QCOMPARE(g.sounds, QList<Sound::Kind>{});
    }

    void editingFromTheSummaryReturnsThere_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("continue") << u"continue"_s;
        QTest::addRow("back") << u"back"_s;
        QTest::addRow("skip") << u"skip"_s;
    }
    void editingFromTheSummaryReturnsThere()
    {
        QFETCH(QString, how);
        TodayResponse d = openDay();
        d.weekSetup = day().weekSetup;
        Flow f(d, PackStep::summaryStep());
        // Entering through the hook, and not through goTo(), is what marks the step as an edit
        // from the summary.
        f.state.hooks()->editWeek(int(WeekKind::stake));
        QCOMPARE(f.state.step(), PackStep::weekStep(WeekKind::stake));
        QVERIFY(f.state.editingFromSummary());
        // Answers the question, as continueTapped() would otherwise be blocked by it.
        f.h.model->setWeekChoice(WeekKind::stake, WeekAnswerDraft::Choice::none);
        if (how == u"continue")
            f.state.continueTapped();
        else if (how == u"back")
            f.state.goBack();
        else
            f.state.skipWeekTapped();
        // All three ways out end here because of the edit mark, which is cleared on return.
        // Without it, the skip from the stake question would go on to the shared one, as in
        // weekSteps().
        QCOMPARE(f.state.step(), PackStep::summaryStep());
        QVERIFY(!f.state.editingFromSummary());
    }

    void backFromTheSummary()
    {
        Flow f(openDay(), PackStep::summaryStep());
        // Slots 0 and 2 are filled and slot 1 is left empty. Going back from the summary lands in
        // that gap, not on the last slot.
        f.h.model->setMain(0, u"a"_s);
        f.h.model->setMain(2, u"c"_s);
        f.state.hooks()->back();
        QCOMPARE(f.state.step(), PackStep::mainStep(1));
        // "Nur das heute" goes straight to the summary.
        QVERIFY(f.state.showsOnlyToday());
        f.state.goTo(u"summary"_s);
        QCOMPARE(f.state.step(), PackStep::summaryStep());
    }

    void firstStepBackLink()
    {
        Flow f(openDay());
        QCOMPARE(f.state.backTitle(), u"Zurück zu Heute"_s);
        QVERIFY(!f.state.backHasShortcut());
        f.h.model->setMain(0, u"Ungespeichert"_s);
        // Going back to Today throws the unsaved title away before it asks to leave, so the
        // draft's slot 0 is empty again.
        f.state.backToToday();
        QCOMPARE(f.h.model->draft().mains.at(0), QString());
        QCOMPARE(f.leaves.size(), 1);
        f.state.setOffersLeave(false);
        QCOMPARE(f.state.backTitle(), QString());
        f.state.goBack(); // nothing before the first step
        QCOMPARE(f.state.step(), PackStep::mainStep(0));
        // Between two steps the back link doesn't depend on offering to leave, which is still off
        // here; its title and shortcut come from having a step to return to.
        f.state.goTo(u"main:1"_s);
        QCOMPARE(f.state.backTitle(), u"Zurück"_s);
        QVERIFY(f.state.backHasShortcut());
    }

    void afterTheSave_data()
    {
        QTest::addColumn<int>("partnerKind");
        QTest::addColumn<bool>("reveals");
        QTest::addRow("partner packed") << int(DayCard::Kind::closed) << true;
        QTest::addRow("partner not yet") << int(DayCard::Kind::none) << false;
    }
    void afterTheSave()
    {
        QFETCH(int, partnerKind);
        QFETCH(bool, reveals);
        TodayResponse d = openDay();
        // The fixture's partner must be present, as the optional is dereferenced without a check.
        d.partner->card.kind = DayCard::Kind(partnerKind);
        Flow f(d, PackStep::summaryStep());
        // The hook is called without a save, so this covers the reaction to a submission alone.
        // The closing sound comes in both rows.
        f.state.hooks()->submitted();
        QCOMPARE(f.sounds, QList<Sound::Kind>{Sound::Kind::PackClose});
        QCOMPARE(f.state.revealing(), reveals);
        // With a reveal the request to leave waits for finishReveal(); without one it is made at
        // once.
        QCOMPARE(f.leaves.size(), reveals ? 0 : 1);
        if (reveals) {
            QCOMPARE(f.state.revealItems().size(), 3);
            f.state.finishReveal();
            QCOMPARE(f.leaves.size(), 1);
        }
    }

    // The flow's own save applies the planned day before it returns: that is no change made
    // elsewhere, and the reveal follows.
    void ownSaveLeadsToTheReveal()
    {
        Flow f(openDay(), PackStep::summaryStep());
        // The delay of 50 ms keeps the save under way for a while, so the day arrives while the
        // flow is waiting for it.
        f.h.backend().on("POST", u"/api/v1/plan"_s, dayReply(plannedDay(openDay()), 50ms));
        f.h.model->setMain(0, u"Laufen"_s);
        // Must come before the submission. The planned day is applied inside submitPlanAsync(),
        // and without the pending mark the flow would take it for a pack set elsewhere and leave,
        // skipping the reveal.
        f.state.hooks()->saveStarted();
        QVERIFY(f.state.savePending());
        QCoro::waitFor(f.h.model->submitPlanAsync());
        QVERIFY(!f.h.model->needsPack());
        QCOMPARE(f.leaves.size(), 0);
        f.state.hooks()->submitted();
        QVERIFY(f.state.revealing());
        QCOMPARE(f.leaves.size(), 0);
        QCOMPARE(f.h.model->draft().mains.at(0), u"Laufen"_s);
    }

    // A failed save hands the reaction back: a change of the day seen meanwhile now leaves.
    void failedSaveLetsAnOutsideChangeCount()
    {
        Flow f(openDay(), PackStep::summaryStep());
        f.state.hooks()->saveStarted();
        // The day becomes planned while a save is pending, so the flow holds its reaction back.
        // saveEnded() makes up for it with exactly one request to leave.
        f.h.refreshWith(plannedDay(openDay()));
        QCOMPARE(f.leaves.size(), 0);
        f.state.hooks()->saveEnded();
        QCOMPARE(f.leaves.size(), 1);
    }

    void packSetElsewhereLeaves()
    {
        Flow f(openDay(), PackStep::mainStep(1));
        f.h.model->setMain(0, u"Ungespeichert"_s);
        // Nothing is pending here, so the planned day makes the flow leave at once, and the
        // unsaved title gives way to the day's own.
        f.h.refreshWith(plannedDay(openDay()));
        QCOMPARE(f.leaves.size(), 1);
        QCOMPARE(f.h.model->draft().mains.at(0), u"Laufen"_s); // reloaded from the day

        // Without a leave action, or after its own submission, the flow stays.
        Flow g(openDay());
        g.state.setOffersLeave(false);
        g.h.refreshWith(plannedDay(openDay()));
        QCOMPARE(g.leaves.size(), 0);
    }

    void vanishedWeekQuestionMovesOnWithoutAnimation()
    {
        TodayResponse d = openDay();
        d.weekSetup = day().weekSetup;
        Flow f(d, PackStep::weekStep(WeekKind::shared));
        TodayResponse next = d;
        next.weekSetup->shared.reset();
        f.h.refreshWith(next);
        // The current question is gone from the refreshed day, so the flow takes the next one
        // left, the wish. It doesn't leave, as the day still has no pack.
        QCOMPARE(f.state.step(), PackStep::weekStep(WeekKind::wish));
        QVERIFY(!f.state.stepChangeAnimated());
        QCOMPARE(f.leaves.size(), 0);
    }

    void chipsAndPicks()
    {
        Flow f(openDay(), PackStep::mainStep(1));
        const QList<Suggestion> chips = f.state.chipsFor(1);
        QVERIFY(chips.size() >= 2);
        // Chips are numbered from 1 and slots from 0: chip 2 is chips.at(1), and slot 1 is
        // announced as "Punkt 2".
        f.state.pickChip(2);
        QCOMPARE(f.h.model->draft().mains.at(1), chips.at(1).title);
        QCOMPARE(f.lastAnnouncement(), u"Punkt 2: "_s + chips.at(1).title);
        QCOMPARE(f.state.step(), PackStep::mainStep(2));
        // The second argument is the slot the suggestion was meant for. The flow is on slot 2 by
        // now, so a late pick for slot 1 must not overwrite the stored title.
        f.state.pickSuggestion(u"Zu spät"_s, 1); // the flow has left that slot
        QCOMPARE(f.h.model->draft().mains.at(1), chips.at(1).title);

        // The sheet: a pick on the slot's step continues once the sheet has closed.
        f.state.openPick(2);
        QCOMPARE(f.state.pickingFor(), 2);
        // Picking ends the choice, and pickingFor() is back at -1, but the step waits for
        // pickSheetClosed(). Slot 2 is the last main, so the summary follows.
        f.state.pick(u"Oma anrufen"_s);
        QCOMPARE(f.state.pickingFor(), -1);
        QCOMPARE(f.state.step(), PackStep::mainStep(2));
        f.state.pickSheetClosed();
        QCOMPARE(f.lastAnnouncement(), u"Punkt 3: Oma anrufen"_s);
        QCOMPARE(f.state.step(), PackStep::summaryStep());
    }

    void latePickIsStoredOnly()
    {
        Flow f(openDay(), PackStep::mainStep(1));
        f.state.openPick(1);
        f.state.pick(u"Oma anrufen"_s);
        // The flow moves on between the pick and the sheet's closing. The title still goes to slot
        // 1, where it was picked, but it must neither be announced nor move the step.
        f.state.goTo(u"main:2"_s);
        // Counted after goTo(), so that only what the closing announces can make a difference.
        const qsizetype before = f.announcements.size();
        f.state.pickSheetClosed();
        QCOMPARE(f.h.model->draft().mains.at(1), u"Oma anrufen"_s);
        QCOMPARE(f.announcements.size(), before);
        QCOMPARE(f.state.step(), PackStep::mainStep(2));
    }

    // The field shows what a chip stored; that echo is no typed Return.
    void suggestionTitleIsNoReturn()
    {
        Flow f(openDay());
        // Plays the part of the text field: each change of the draft comes back as an edit of slot
        // 0. The title contains a line break, so if this echo were taken for a typed Return, the
        // flow would end a step too far. The state as context object ends the connection when it
        // is destroyed.
        QObject::connect(f.h.model.get(), &TodayModel::draftChanged, &f.state,
                         [&] { f.state.editMain(0, f.h.model->draft().mains.at(0)); });
        f.state.pickSuggestion(u"Erst das\nDann das"_s, 0);
        QCOMPARE(f.state.step(), PackStep::mainStep(1));
        // A typed line break does continue.
        f.state.editMain(1, u"Laufen\n"_s);
        QCOMPARE(f.h.model->draft().mains.at(1), u"Laufen"_s);
        QCOMPARE(f.state.step(), PackStep::mainStep(2));
    }

    void doubleNote_data()
    {
        QTest::addColumn<std::optional<qint64>>("points");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("shows");
        // The note needs both the value 2 and the first slot; the rows below change one of the two
        // at a time. An empty optional stands for a day without the field.
        QTest::addRow("first slot, double") << std::optional<qint64>(2) << u"main:0"_s << true;
        QTest::addRow("second slot, double") << std::optional<qint64>(2) << u"main:1"_s << false;
        QTest::addRow("first slot, single") << std::optional<qint64>(1) << u"main:0"_s << false;
        QTest::addRow("first slot, no field") << std::optional<qint64>() << u"main:0"_s << false;
    }
    void doubleNote()
    {
        QFETCH(std::optional<qint64>, points);
        QFETCH(QString, step);
        QFETCH(bool, shows);
        TodayResponse d = openDay();
        d.priorityPoints = points;
        // Dereferenced without a check, so a row's key has to be one that fromKey() can read.
        Flow f(d, *PackStep::fromKey(step));
        QCOMPARE(f.state.showsDoubleNote(), shows);
    }

    void startClearsAnOldActionError()
    {
        // Built without Flow, whose constructor already calls start(): the error has to stand
        // before the flow starts.
        TodayHarness h(openDay());
        QCoro::waitFor(h.model->submitPlanAsync()); // nothing filled: an error stands
        QVERIFY(h.model->actionError());
        PackFlowState state;
        state.setModel(h.model.get());
        state.start();
        QVERIFY(!h.model->actionError());
    }

    void freiIsDisabledWhileSubmitting()
    {
        Flow f(openDay());
        f.state.setOffersFrei(true);
        f.state.setOffersSick(true);
        QVERIFY(f.state.showsFrei());
        QVERIFY(f.state.showsSick());
        QVERIFY(f.state.dayActionsEnabled());
        // The delay of 200 ms keeps the request open long enough to look at the flow while the
        // model is submitting.
        f.h.backend().on("POST", u"/api/v1/frei"_s, dayReply(openDay(), 200ms));
        // A QCoro task starts running when it is called, so the model is already submitting on the
        // next line. The task is kept in order to wait for its end.
        QCoro::Task<> off = f.h.model->takeDayOffAsync();
        QVERIFY(f.h.model->isSubmitting());
        QVERIFY(!f.state.dayActionsEnabled());
        QCoro::waitFor(off);
        QVERIFY(f.state.dayActionsEnabled());
    }

    // The step task moves the focus 0.12 s after a step change; a flow torn down meanwhile
    // is left alone.
    void stepTaskFocusesAndDiesWithTheFlow()
    {
        // On the heap so that the flow can be destroyed in the middle of the test.
        auto f = std::make_unique<Flow>(openDay(), PackStep::summaryStep());
        QSignalSpy heading(&f->state, &PackFlowState::questionFocusRequested);
        QTRY_COMPARE(heading.size(), 1);
        f->state.goTo(u"main:0"_s);
        // Still unfocused right after the step change, since the focus comes with the delayed
        // task.
        QVERIFY(!f->state.fieldFocused());
        QTRY_VERIFY(f->state.fieldFocused());
        f->state.goTo(u"main:1"_s);
        // Destroyed with the second step's task outstanding. The wait below is twice the task's
        // delay, so a timer that outlived the flow would fire within it.
        f.reset();
        QVERIFY(TestSupport::timersDueWithinHaveRun(std::chrono::milliseconds(240))); // the step task's time has come: nothing to touch
    }
};

// Nothing here opens a window or loads QML, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPackFlowState)
#include "tst_PackFlowState.moc"
