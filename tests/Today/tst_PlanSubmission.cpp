// Sending the draft: the plan body, the refusals that reload the day, and what a saved plan does
// to the draft.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

using Choice = WeekAnswerDraft::Choice;
using Edit = std::function<void(TodayModel &)>;

namespace {

const QString kPlan = u"/api/v1/plan"_s;

// A question the user answers with a proposal of their own, and below it one that puts the
// partner's proposal to the user.
WeekQuestion propose() { return {.kind = WeekQuestion::Kind::propose, .partnerName = u"Jonas"_s}; }
WeekQuestion answer() { return {.kind = WeekQuestion::Kind::answer, .text = u"Kino"_s, .partnerName = u"Jonas"_s}; }

// A day without a pack yet, asking the given week questions.
TodayResponse planning(std::optional<WeekSetup> setup)
{
    // The fixture's own card is replaced by one without a plan, so the draft starts with empty
    // slots.
    TodayResponse d = day();
    d.state = DayCard{.kind = DayCard::Kind::none};
    d.weekSetup = std::move(setup);
    return d;
}

// Text that does not parse gives an empty object, so a slip in an expected body shows up as a
// failed comparison.
QJsonObject json(const char *text) { return QJsonDocument::fromJson(text).object(); }

// Goes through `setMain` as typing does; slots past the given titles are left alone.
void mains(TodayModel &m, const QStringList &titles)
{
    for (int i = 0; i < titles.size(); ++i)
        m.setMain(i, titles[i]);
}

// The server's answer to a saved plan: the fixture day with its own items exchanged for these
// titles, ids from 301 on. Needs a fixture whose own card has a plan.
TodayResponse saved(const QStringList &titles)
{
    TodayResponse d = day();
    d.state.plan->items.clear();
    qint64 id = 300;
    for (const QString &title : titles)
        d.state.plan->items.append(PlanItem{.id = ++id, .title = title});
    return d;
}

} // namespace

// A test gives the harness a day to plan, fills the draft through the model, prepares the
// backend's reply and only then submits. The reply must be in place first, as the request goes out
// during the submission.
class TestPlanSubmission : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBody_data()
    {
        QTest::addColumn<std::optional<WeekSetup>>("setup");
        // Each row brings its editing as a function, run on the model once the day with the row's
        // questions is loaded.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QJsonObject>("body");

        // Titles are trimmed and blank slots left out, so the third slot's title comes second in
        // the body.
        QTest::addRow("a blank middle slot")
            << std::optional<WeekSetup>() << Edit([](TodayModel &m) { mains(m, {u" Laufen\n"_s, u"   "_s, u"Lesen"_s}); })
            << json(R"({"main":["Laufen","Lesen"],"keep":[]})");
        QTest::addRow("kept titles only while their slot holds them")
            << std::optional<WeekSetup>() << Edit([](TodayModel &m) {
                   // Slots 0 and 1 are both marked as kept and then retyped. "Fahrrad" has another
                   // key, so the first kept title drops out; "  steuer   MACHEN " has the same
                   // key, so the second is sent in its first spelling. The main title is trimmed
                   // only at its ends.
                   mains(m, {u"Keller aufräumen"_s, u"Steuer machen"_s, u"Lesen"_s});
                   m.keepStale(0);
                   m.keepStale(1);
                   m.setMain(0, u"Fahrrad"_s);
                   m.setMain(1, u"  steuer   MACHEN "_s);
               })
            << json(R"({"main":["Fahrrad","steuer   MACHEN","Lesen"],"keep":["Steuer machen"]})");
        // A setup that asks nothing gives the same body as no setup: the week key is missing, not
        // empty.
        QTest::addRow("an empty setup sends no week part")
            << std::optional(WeekSetup{}) << Edit([](TodayModel &m) { m.setMain(0, u"Lesen"_s); })
            << json(R"({"main":["Lesen"],"keep":[]})");
        QTest::addRow("a kind without a choice is left out")
            << std::optional(WeekSetup{.stake = propose(), .shared = answer()}) << Edit([](TodayModel &m) {
                   // The text alone makes no choice, so the stake is not sent although something
                   // was typed.
                   m.setMain(0, u"Lesen"_s);
                   m.setWeekText(WeekKind::stake, u"Kino"_s);
                   m.setWeekChoice(WeekKind::shared, Choice::accept);
               })
            << json(R"({"main":["Lesen"],"keep":[],"week":{"shared":{"choice":"accept"}}})");
        QTest::addRow("exactly the kinds asked")
            << std::optional(WeekSetup{.stake = propose(), .shared = propose()}) << Edit([](TodayModel &m) {
                   // Text goes out trimmed and only for a set choice. The wish is complete in the
                   // draft, but the setup does not ask for it, so it is dropped.
                   m.setMain(0, u"Lesen"_s);
                   m.setWeekChoice(WeekKind::stake, Choice::set);
                   m.setWeekText(WeekKind::stake, u"  Pizza backen  "_s);
                   m.setWeekChoice(WeekKind::shared, Choice::none);
                   m.setWeekChoice(WeekKind::wish, Choice::set); // not asked this week
                   m.setWeekText(WeekKind::wish, u"Ausschlafen"_s);
               })
            << json(R"({"main":["Lesen"],"keep":[],"week":{"stake":{"choice":"set","text":"Pizza backen"},"shared":{"choice":"none"}}})");
        QTest::addRow("a proposal of spaces goes out empty")
            << std::optional(WeekSetup{.wish = propose()}) << Edit([](TodayModel &m) {
                   // The text is trimmed to nothing but still sent, and the submission is not held
                   // back for it; only the main titles must not all be blank.
                   m.setMain(2, u"Lesen"_s);
                   m.setWeekChoice(WeekKind::wish, Choice::set);
                   m.setWeekText(WeekKind::wish, u"   "_s);
               })
            << json(R"({"main":["Lesen"],"keep":[],"week":{"wish":{"choice":"set","text":""}}})");
        QTest::addRow("declining the partner's proposal")
            << std::optional(WeekSetup{.shared = answer()}) << Edit([](TodayModel &m) {
                   // The text typed beside a declined proposal stays out of the body.
                   m.setMain(0, u"Lesen"_s);
                   m.setWeekChoice(WeekKind::shared, Choice::decline);
                   m.setWeekText(WeekKind::shared, u"egal"_s);
               })
            << json(R"({"main":["Lesen"],"keep":[],"week":{"shared":{"choice":"decline"}}})");
    }

    void theBody()
    {
        QFETCH(std::optional<WeekSetup>, setup);
        QFETCH(Edit, edit);
        QFETCH(QJsonObject, body);

        TodayHarness h(planning(setup));
        edit(*h.model);
        h.backend().on("POST", kPlan, dayReply(saved({u"Lesen"_s})));
        QCoro::waitFor(h.model->submitPlanAsync());

        const QList<FakeBackend::Request> sent = h.backend().requests("POST", kPlan);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(bodyOf(sent.first()), body);
    }

    void anEmptyDraftIsRefusedBeforeAnyRequest()
    {
        // The refused day off leaves a failure in the model, so the test can show that the refusal
        // of the empty draft clears it.
        TodayHarness h(planning(std::nullopt));
        h.backend().on("POST", u"/api/v1/frei"_s, FakeBackend::error(409, u"conflict"_s, u"Geht nicht."_s));
        QCoro::waitFor(h.model->takeDayOffAsync());
        QVERIFY(h.model->actionFailure());
        mains(*h.model, {u" "_s, u"\t\n"_s, QString()});
        // The generation and the busy signal are watched to show that the refusal comes before the
        // submission has changed anything.
        const qint64 generation = h.model->mutationGeneration();
        QSignalSpy busy(h.model.get(), &TodayModel::isSubmittingChanged);

        QCoro::waitFor(h.model->submitPlanAsync());

        QCOMPARE(h.model->actionError(), std::optional(u"Trag mindestens einen Punkt ein."_s));
        // The message is made locally, with no HTTP status behind it, so the failure is null while
        // the error text is set.
        QCOMPARE(h.model->actionFailure(), std::nullopt);
        QCOMPARE(h.model->mutationGeneration(), generation);
        QCOMPARE(busy.count(), 0);
        QCOMPARE(h.backend().count("POST", kPlan), 0);
    }

    void aSavedPlanReplacesTheDraft()
    {
        TodayHarness h(planning(std::nullopt));
        mains(*h.model, {u"Laufen"_s, u"Lesen"_s});
        h.model->setWeekChoice(WeekKind::stake, Choice::none);
        QVERIFY(h.model->draftIsDirty());
        // The delay of 200 ms keeps the request open while the next edit is made.
        h.backend().on("POST", kPlan, dayReply(saved({u"Laufen"_s, u"Lesen"_s}), 200ms));

        // A QCoro task starts when it is called and runs to its first wait, so the submission is
        // under way before the edit below.
        QCoro::Task<> submitting = h.model->submitPlanAsync();
        h.model->setMain(2, u"Noch getippt"_s); // replaced by the saved pack
        QCoro::waitFor(submitting);

        const TodayResponse pack = saved({u"Laufen"_s, u"Lesen"_s});
        // The draft equals one made from the saved card: the third title and the week answer are
        // both gone.
        QCOMPARE(h.model->draft(), PlanDraft::fromCard(&pack.state));
        QVERIFY(!h.model->draftIsDirty());
        QCOMPARE(h.model->savedPlanCount(), 1);
        QVERIFY(!h.model->isSubmitting());
    }

    // These refusals may name new stale tasks: the day is fetched again while the form waits.
    void refusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("reloads");

        // With 400 the code is ignored. With 409 only `stale_tasks` reloads, and 422 does not even
        // with that code.
        QTest::addRow("400, whatever the code") << 400 << u"whatever"_s << true;
        QTest::addRow("409 stale_tasks") << 409 << u"stale_tasks"_s << true;
        QTest::addRow("409 of another kind") << 409 << u"already_planned"_s << false;
        QTest::addRow("422") << 422 << u"stale_tasks"_s << false;
    }

    void refusals()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, reloads);

        TodayHarness h(planning(std::nullopt));
        h.model->setMain(0, u"Steuern"_s);
        h.backend().on("POST", kPlan, FakeBackend::error(status, code, u"Das geht so nicht."_s));
        TodayResponse stale = planning(std::nullopt);
        // Lower case on purpose: the stale task must match the slot's "Steuern" by its key.
        stale.staleTasks = QList<StaleTask>{{u"steuern"_s, 5}};
        h.serveToday(stale);
        // Stays null when no new day comes in, so the check below also proves that the handler
        // ran.
        std::optional<bool> busyWhileReloaded;
        QObject::connect(h.model.get(), &TodayModel::todayChanged, h.model.get(),
                         [&] { busyWhileReloaded = h.model->isSubmitting(); });

        QCoro::waitFor(h.model->submitPlanAsync());

        QCOMPARE(h.model->actionError(), std::optional(u"Das geht so nicht."_s));
        QCOMPARE(h.model->actionFailure(), std::optional(GuardPolicy::Failure::status(status)));
        QCOMPARE(h.todayRequests(), reloads ? 1 : 0);
        QVERIFY(!h.model->isSubmitting());
        QCOMPARE(h.model->savedPlanCount(), 0);
        QVERIFY(h.model->draftIsDirty()); // the draft survives the failure and the reply after it
        QCOMPARE(h.model->draft().mains[0], u"Steuern"_s);
        if (reloads) {
            // The submission is still marked as running while the day is fetched again; it ends
            // only after the reload.
            QCOMPARE(busyWhileReloaded, std::optional(true));
            // The reloaded day names the task in slot 0 as stale, so that slot is the first the
            // user must settle.
            QCOMPARE(h.model->firstOpenTarget(), std::optional(PlanTarget::staleSlot(0)));
        }
    }

    void aSubmissionWhileAnActionRunsSendsNothing()
    {
        TodayHarness h(planning(std::nullopt));
        h.model->setMain(0, u"Lesen"_s);
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day(), 300ms));
        // The day off holds the model busy for 300 ms, and the submission falls into that time.
        QCoro::Task<> busy = h.model->takeDayOffAsync();
        QCoro::waitFor(h.model->submitPlanAsync());
        QCoro::waitFor(busy);
        QCOMPARE(h.backend().count("POST", kPlan), 0);
        // It is passed over in silence: no request and no message.
        QCOMPARE(h.model->actionError(), std::nullopt);
    }

    void resetDuringASubmission()
    {
        TodayHarness h(planning(std::nullopt));
        h.model->setMain(0, u"Lesen"_s);
        h.backend().on("POST", kPlan, dayReply(saved({u"Lesen"_s}), 300ms));
        QCoro::Task<> submitting = h.model->submitPlanAsync();
        // Waits until the backend has the request, so the reset falls between sending and reply
        // and not before the sending.
        QVERIFY(FakeBackend::waitFor([&] { return h.backend().count("POST", kPlan) == 1; }));
        h.model->reset();
        // The reply still arrives after the reset. It belongs to the forgotten state, so it must
        // not bring back the day, fill the draft or count as a saved plan.
        QCoro::waitFor(submitting);

        QCOMPARE(h.model->today(), std::nullopt);
        QCOMPARE(h.model->draft(), PlanDraft());
        QCOMPARE(h.model->savedPlanCount(), 0);
        QVERIFY(!h.model->isSubmitting());
    }
};

QTEST_GUILESS_MAIN(TestPlanSubmission)
#include "tst_PlanSubmission.moc"
