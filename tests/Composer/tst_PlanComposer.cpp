/*
 * Tests PlanComposerState without QML, between a Today model on the fake backend and, for the
 * summary, a PackFlowState joined through its hooks. The hooks decide where a successful save
 * leads: without them the composer asks to close, with them the pack flow moves on to its reveal.
 * Where hooks are used they are set before the model. Saves are coroutines, so a test either waits
 * for one to finish or keeps the task and checks the state while the request is still running.
 */
#include "Morvane/Composer/PlanComposerState.h"
#include "tests/Today/TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// Only kind `none` loses its plan; other kinds keep the fixture's, which the discard test reads
// its expected title from.
TodayResponse dayOfKind(DayCard::Kind kind)
{
    TodayResponse d = day();
    d.state.kind = kind;
    if (kind == DayCard::Kind::none)
        d.state.plan.reset();
    d.catchUp.reset();
    d.weekSetup.reset();
    d.staleTasks.reset();
    return d;
}

} // namespace

// The composer's mode, texts, buttons and actions over a Today model and the fake backend.
class TestPlanComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // `summary` is an input that decides whether the flow hooks are set; the columns after it are
    // expected results. The kind travels as an int and is cast back in the test.
    void modeAndTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("flow");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("dayOff");
        QTest::addRow("needs a pack") << int(DayCard::Kind::none) << false << true << u"Was packst du heute?"_s
                                      << u"Pack festlegen"_s << u"Zurück zu Heute"_s << true;
        QTest::addRow("pack set") << int(DayCard::Kind::editable) << false << false << u"Pack ändern"_s << u"Speichern"_s
                                  << u"Zurück zu Heute"_s << false;
        // The flow's summary, also once the day no longer needs a pack.
        QTest::addRow("summary") << int(DayCard::Kind::editable) << true << false << u"Was packst du heute?"_s
                                 << u"Pack festlegen"_s << u"Zurück"_s << true;
    }
    void modeAndTexts()
    {
        QFETCH(int, kind);
        QFETCH(bool, summary);
        QFETCH(bool, flow);
        QFETCH(QString, title);
        QFETCH(QString, save);
        QFETCH(QString, back);
        QFETCH(bool, dayOff);
        TodayHarness h(dayOfKind(DayCard::Kind(kind)));
        PackFlowState pack;
        PlanComposerState composer;
        // The hooks alone make a composer the summary. The last two rows share the kind
        // `editable`, yet the title changes from "Pack ändern" to "Was packst du heute?".
        if (summary)
            composer.setFlowHooks(pack.hooks());
        composer.setModel(h.model.get());
        QCOMPARE(composer.showsFlow(), flow);
        QCOMPARE(composer.title(), title);
        QCOMPARE(composer.saveTitle(), save);
        QCOMPARE(composer.backTitle(), back);
        QCOMPARE(composer.backHasShortcut(), summary);
        QCOMPARE(composer.showsDayOff(), dayOff);
        // Sick leave needs both a day that can be taken off and at least one option to offer, so
        // its expected value is derived rather than listed.
        QCOMPARE(composer.showsSick(), dayOff && !composer.sickOptions().isEmpty());
        if (summary)
            QVERIFY(!composer.showsWeekOff());
    }

    // Once the flow started it stays, so the reveal can follow the saved pack.
    void theFlowStaysOnceStarted()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::none));
        PlanComposerState composer;
        composer.setModel(h.model.get());
        QVERIFY(composer.showsFlow());
        // The day goes from `none` to `editable`, which on a newly opened composer would not show
        // the flow.
        h.refreshWith(dayOfKind(DayCard::Kind::editable));
        QVERIFY(composer.showsFlow());

        // A composer opened on a set pack switches to the flow when the day needs one again.
        TodayHarness other(dayOfKind(DayCard::Kind::editable));
        // Needs a composer of its own, because the first one has already started the flow and
        // stays in it.
        PlanComposerState later;
        later.setModel(other.model.get());
        QVERIFY(!later.showsFlow());
        other.refreshWith(dayOfKind(DayCard::Kind::none));
        QVERIFY(later.showsFlow());
    }

    // The day has no plan and no main item was entered. The attempt is still counted, but no
    // request goes out.
    void saveWithAnOpenAnswerSendsNothing()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::none));
        PlanComposerState composer;
        composer.setModel(h.model.get());
        QCoro::waitFor(composer.submitAsync());
        QCOMPARE(composer.openAttempt(), 1);
        QCOMPARE(h.backend().count("POST", u"/api/v1/plan"_s), 0);
    }

    void savedFromTheOuterFormCloses()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::editable));
        h.backend().on("POST", u"/api/v1/plan"_s, dayReply(dayOfKind(DayCard::Kind::editable)));
        PlanComposerState composer;
        composer.setModel(h.model.get());
        // Connected before the save starts, so a close at any point during it is counted.
        QSignalSpy closes(&composer, &PlanComposerState::closeRequested);
        QCoro::waitFor(composer.submitAsync());
        QCOMPARE(closes.size(), 1);
    }

    void savedFromTheSummaryReveals()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::none));
        h.backend().on("POST", u"/api/v1/plan"_s, dayReply(dayOfKind(DayCard::Kind::plan), 50ms));
        // Gives the draft an answer; with none, as in saveWithAnOpenAnswerSendsNothing, the submit
        // would send nothing.
        h.model->setMain(0, u"Laufen"_s);
        PackFlowState pack;
        pack.setSoundPlayer([](Sound::Kind) {});
        pack.setModel(h.model.get());
        pack.setOffersLeave(true);
        // Starts at the summary instead of the questions, the step from which the save is made.
        pack.setStartStep(PackStep::summaryStep());
        pack.start();
        QSignalSpy leaves(&pack, &PackFlowState::leaveRequested);
        PlanComposerState composer;
        composer.setFlowHooks(pack.hooks());
        composer.setModel(h.model.get());
        QSignalSpy closes(&composer, &PlanComposerState::closeRequested);
        // The task is kept and not awaited: a QCoro task runs at once up to its first suspension,
        // so the pending state can be checked before the reply arrives.
        QCoro::Task<> save = composer.submitAsync();
        QVERIFY(pack.savePending());
        QCoro::waitFor(save);
        QVERIFY(pack.revealing());
        // After the save the flow shows its reveal, so neither the flow nor the composer may ask
        // to leave yet.
        QCOMPARE(leaves.size(), 0);
        QCOMPARE(closes.size(), 0);
    }

    void failedSaveChangesNothing()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::none));
        h.backend().on("POST", u"/api/v1/plan"_s, FakeBackend::error(500, u"boom"_s, u"Server kaputt."_s));
        h.model->setMain(0, u"Laufen"_s);
        PackFlowState pack;
        pack.setModel(h.model.get());
        PlanComposerState composer;
        composer.setFlowHooks(pack.hooks());
        composer.setModel(h.model.get());
        QSignalSpy closes(&composer, &PlanComposerState::closeRequested);
        QCoro::waitFor(composer.submitAsync());
        // The pending mark has to be cleared on failure as well, and the error is left on the
        // model.
        QVERIFY(!pack.savePending());
        QVERIFY(!pack.revealing());
        QVERIFY(h.model->actionError());
        QCOMPARE(closes.size(), 0);
    }

    void backDiscardsTheDraft()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::editable));
        PlanComposerState composer;
        composer.setModel(h.model.get());
        h.model->setMain(0, u"Ungespeichert"_s);
        QSignalSpy closes(&composer, &PlanComposerState::closeRequested);
        composer.backTapped();
        // The draft returns to the title of the day's own plan, so the unsaved text is gone by the
        // time the composer closes.
        QCOMPARE(h.model->draft().mains.at(0), day().state.plan->items.at(0).title);
        QCOMPARE(closes.size(), 1);
    }

    void whileSavingTheButtonsRest()
    {
        TodayHarness h(dayOfKind(DayCard::Kind::editable));
        h.backend().on("POST", u"/api/v1/plan"_s, dayReply(dayOfKind(DayCard::Kind::editable), 200ms));
        PlanComposerState composer;
        composer.setModel(h.model.get());
        QCoro::Task<> save = composer.submitAsync();
        // No event loop has run since the submit, so text and buttons must change before the
        // coroutine first suspends.
        QCOMPARE(composer.saveTitle(), u"Speichert …"_s);
        QVERIFY(!composer.buttonsEnabled());
        QCoro::waitFor(composer.submitAsync()); // a second save does nothing
        QCoro::waitFor(save);
        QVERIFY(composer.buttonsEnabled());
        // Two submits but one request: the second ended while the first was still waiting for its
        // reply.
        QCOMPARE(h.backend().count("POST", u"/api/v1/plan"_s), 1);
    }
};

// No window is needed, only an event loop for the coroutines and the fake replies.
QTEST_GUILESS_MAIN(TestPlanComposer)
#include "tst_PlanComposer.moc"
