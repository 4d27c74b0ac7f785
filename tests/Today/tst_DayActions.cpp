// The single day actions: their requests, their feedback, the joker, the nudge and the review.

#include "TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

using Action = std::function<QCoro::Task<>(TodayModel &)>;

namespace {

const QString kNudge = u"/api/v1/nudge"_s;

// A day told apart from the fixture, as the action's reply.
TodayResponse changedDay()
{
    TodayResponse d = day();
    d.stage.kind = Stage::Kind::wave;
    return d;
}

// Keeps one one-shot action busy for a while.
QCoro::Task<> busyWithDayOff(TodayHarness &h)
{
    // The reply is the unchanged fixture day, held back for 300 ms. The returned task is already
    // running, and the caller has to await it before the harness goes.
    h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day(), 300ms));
    return h.model->takeDayOffAsync();
}

} // namespace

class TestDayActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");

        // Gives each lambda the exact type of the `action` column. Every lambda has a type of its
        // own, and Qt Test refuses a value whose type differs from the column's.
        const auto run = [](auto f) { return Action(f); };
        // An empty object stands for "no fields". `bodyOf` gives the same for an empty body and
        // for `{}`, so these rows do not tell the two apart.
        QTest::addRow("day off") << run([](TodayModel &m) { return m.takeDayOffAsync(); }) << u"/api/v1/frei"_s
                                 << QJsonObject();
        QTest::addRow("sick since") << run([](TodayModel &m) { return m.reportSickAsync(u"2025-03-03"_s); })
                                    << u"/api/v1/sick"_s << QJsonObject{{u"since"_s, u"2025-03-03"_s}};
        QTest::addRow("sick no more") << run([](TodayModel &m) { return m.endSickAsync(); }) << u"/api/v1/sick/end"_s
                                      << QJsonObject();
        QTest::addRow("withdraw the stake") << run([](TodayModel &m) { return m.withdrawStakeAsync(); })
                                            << u"/api/v1/stake/withdraw"_s << QJsonObject();
        QTest::addRow("withdraw the shared task") << run([](TodayModel &m) { return m.withdrawSharedTaskAsync(); })
                                                  << u"/api/v1/shared-task/withdraw"_s << QJsonObject();
        // The kind picks the path and the flag travels in the body. Together with the next row
        // this covers both kinds and both answers, so swapped paths or a fixed flag would show.
        QTest::addRow("answer the shared task")
            << run([](TodayModel &m) { return m.answerProposalAsync(WeekKind::shared, true); })
            << u"/api/v1/shared-task/answer"_s << QJsonObject{{u"accept"_s, true}};
        QTest::addRow("answer the stake") << run([](TodayModel &m) { return m.answerProposalAsync(WeekKind::stake, false); })
                                          << u"/api/v1/stake/answer"_s << QJsonObject{{u"accept"_s, false}};
        QTest::addRow("thanks for a stake") << run([](TodayModel &m) { return m.thankForStakeAsync(35); })
                                            << u"/api/v1/stake/35/thanks"_s << QJsonObject();
        // `useJokerAsync` returns a `Task<bool>` while the column wants a `Task<>`, so this lambda
        // is a coroutine that awaits the result and drops it. The result itself is checked in
        // `theJoker`.
        QTest::addRow("the joker, title trimmed") << run([](TodayModel &m) -> QCoro::Task<> {
            QCoro::Task<bool> joker = m.useJokerAsync(103, u"  Blumen gießen\n"_s);
            co_await joker;
        }) << u"/api/v1/items/103/joker"_s << QJsonObject{{u"title"_s, u"Blumen gießen"_s}};
    }

    void requests()
    {
        QFETCH(Action, action);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);

        TodayHarness h(day());
        h.backend().on("POST", path, dayReply(changedDay()));
        QCoro::waitFor(action(*h.model));

        const QList<FakeBackend::Request> sent = h.backend().requests();
        // Counts the requests of all paths: the action's reply is itself the new day, so no
        // refresh may follow it.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, path);
        QCOMPARE(bodyOf(sent.first()), body);
        // The reply differs from the seed in its stage, so equality here means that the reply was
        // applied and not that the old day stayed.
        QCOMPARE(h.model->today(), std::optional(changedDay()));
        QCOMPARE(h.model->actionError(), std::nullopt);
    }

    // A wish is never proposed to be answered: answering one sends nothing, least of all the
    // stake's answer, and counts no success.
    void aWishIsNotAnswered_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addRow("accept") << true;
        QTest::addRow("decline") << false;
    }
    void aWishIsNotAnswered()
    {
        QFETCH(bool, accept);
        TodayHarness h(day());
        // The stake's route answers with a changed day. If a wish were sent there by mistake, the
        // request would succeed and the day would change, so the checks below would notice.
        h.backend().on("POST", u"/api/v1/stake/answer"_s, dayReply(changedDay()));
        const int feedback = h.model->successFeedback();
        QCoro::waitFor(h.model->answerProposalAsync(WeekKind::wish, accept));
        h.model->answerProposal(int(WeekKind::wish), accept); // as a view calls it
        // The call for views is not awaited, so a wrongly started request gets 100 ms to reach the
        // backend before the count.
        QTest::qWait(100);
        QCOMPARE(h.backend().requests().size(), 0);
        QCOMPARE(h.model->successFeedback(), feedback);
        QCOMPARE(h.model->today(), std::optional(day()));
    }

    void successFeedback_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<int>("feedback");

        const Action accept = [](TodayModel &m) { return m.answerProposalAsync(WeekKind::stake, true); };
        const Action decline = [](TodayModel &m) { return m.answerProposalAsync(WeekKind::stake, false); };
        const Action thanks = [](TodayModel &m) { return m.thankForStakeAsync(35); };
        const QString answer = u"/api/v1/stake/answer"_s;
        const QString thank = u"/api/v1/stake/35/thanks"_s;

        QTest::addRow("an accept") << accept << answer << dayReply(changedDay()) << 1;
        // The request succeeds and the day is replaced just as for an accept, yet nothing is
        // counted: declining is no reason to celebrate.
        QTest::addRow("a decline") << decline << answer << dayReply(changedDay()) << 0;
        QTest::addRow("a failed accept") << accept << answer << FakeBackend::error(409, u"gone"_s, u"Zu spät."_s) << 0;
        // A 401 leaves no error text behind, so an empty `actionError` cannot be taken as proof of
        // success. This row catches feedback that is based on it.
        QTest::addRow("an accept while signing out") << accept << answer
                                                     << FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s) << 0;
        QTest::addRow("thanks") << thanks << thank << dayReply(changedDay()) << 1;
        QTest::addRow("failed thanks") << thanks << thank << FakeBackend::error(500, u"boom"_s, u"Kaputt."_s) << 0;
    }

    void successFeedback()
    {
        QFETCH(Action, action);
        QFETCH(QString, path);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(int, feedback);

        TodayHarness h(day());
        h.backend().on("POST", path, reply);
        QCoro::waitFor(action(*h.model));
        // The harness builds a new model for each row, so the count starts at 0 and can be
        // compared directly.
        QCOMPARE(h.model->successFeedback(), feedback);
    }

    // An action refused because another runs is no success: no request, no feedback, no true.
    void aRefusedActionIsNoSuccess()
    {
        TodayHarness h(day());
        // All three routes would answer with success. A missing effect therefore comes from the
        // refusal and not from a failed request.
        h.backend().on("POST", u"/api/v1/stake/answer"_s, dayReply(changedDay()));
        h.backend().on("POST", u"/api/v1/stake/35/thanks"_s, dayReply(changedDay()));
        h.backend().on("POST", u"/api/v1/items/103/joker"_s, dayReply(changedDay()));
        // The day off is in flight for 300 ms, and the three calls below return within that time
        // because they are refused without waiting for it.
        QCoro::Task<> busy = busyWithDayOff(h);

        QCoro::waitFor(h.model->answerProposalAsync(WeekKind::stake, true));
        QCoro::waitFor(h.model->thankForStakeAsync(35));
        QCOMPARE(QCoro::waitFor(h.model->useJokerAsync(103, u"Blumen gießen"_s)), false);
        // Awaited before the checks, so that the end of the day off cannot count a success
        // unnoticed either.
        QCoro::waitFor(busy);

        QCOMPARE(h.model->successFeedback(), 0);
        QCOMPARE(h.backend().requests().size(), 1); // the day off only
        QCOMPARE(h.model->actionError(), std::nullopt);
    }

    void theJoker_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<FakeBackend::Reply>("reply");
        // `nullopt` means that no request may go out; a value is the exact title expected in its
        // body.
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::addColumn<bool>("result");
        QTest::addColumn<std::optional<QString>>("error");

        // Ten characters too many are cut from the end without an error, and the joker still
        // counts as used.
        QTest::addRow("130 characters send the first 120")
            << QString(130, u'j') << dayReply(changedDay()) << std::optional(QString(120, u'j')) << true
            << std::optional<QString>();
        // Trimming leaves an empty title, so the model refuses with its own text. The route would
        // have accepted the request, which makes an accidental send visible.
        QTest::addRow("spaces only send nothing")
            << u" \n\t "_s << dayReply(changedDay()) << std::optional<QString>() << false
            << std::optional(u"Der neue Punkt braucht einen Titel."_s);
        QTest::addRow("refused") << u"Neu"_s << FakeBackend::error(409, u"no_joker"_s, u"Kein Joker mehr."_s)
                                 << std::optional(u"Neu"_s) << false << std::optional(u"Kein Joker mehr."_s);
        // The result has to be false although `actionError` stays empty. A caller that looked at
        // the text alone would take this for a success.
        QTest::addRow("signed out: no text, still no success")
            << u"Neu"_s << FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s) << std::optional(u"Neu"_s) << false
            << std::optional<QString>();
    }

    void theJoker()
    {
        QFETCH(QString, title);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(std::optional<QString>, sent);
        QFETCH(bool, result);
        QFETCH(std::optional<QString>, error);

        TodayHarness h(day());
        const QString path = u"/api/v1/items/103/joker"_s;
        h.backend().on("POST", path, reply);
        QCOMPARE(QCoro::waitFor(h.model->useJokerAsync(103, title)), result);
        QCOMPARE(h.model->actionError(), error);
        const QList<FakeBackend::Request> requests = h.backend().requests("POST", path);
        QCOMPARE(requests.size(), sent ? 1 : 0);
        // The body is read only when a request is expected, because `first()` on an empty list is
        // invalid.
        if (sent)
            QCOMPARE(bodyOf(requests.first()), QJsonObject({{u"title"_s, *sent}}));
    }

    // The empty title is refused before the skeleton: the busy flag and the failure stay.
    void anEmptyJokerTitleLeavesTheRestAlone()
    {
        TodayHarness h(day());
        // Puts a failure in place first: the 409 of the day off is what the refused joker must
        // leave standing.
        h.backend().on("POST", u"/api/v1/frei"_s, FakeBackend::error(409, u"conflict"_s, u"Geht nicht."_s));
        QCoro::waitFor(h.model->takeDayOffAsync());
        // Created after the day off has ended, so its two changes of the busy flag are not counted
        // and 0 is the right value below.
        QSignalSpy busy(h.model.get(), &TodayModel::isSubmittingChanged);
        QVERIFY(!QCoro::waitFor(h.model->useJokerAsync(103, u" "_s)));
        QCOMPARE(h.model->actionFailure(), std::optional(GuardPolicy::Failure::status(409)));
        QCOMPARE(busy.count(), 0);
    }

    void nudgeOutcomes_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<NudgeOutcome>("outcome");

        QTest::addRow("sent") << FakeBackend::json(200, R"({"sent":true})") << NudgeOutcome::sent;
        // A 200 with a readable body is enough; the value of `sent` does not change the outcome.
        QTest::addRow("sent, whatever the flag says") << FakeBackend::json(200, R"({"sent":false})")
                                                      << NudgeOutcome::sent;
        QTest::addRow("not needed") << FakeBackend::error(409, u"not_needed"_s, u"Schon erledigt."_s)
                                    << NudgeOutcome::notNeeded;
        QTest::addRow("quiet hours") << FakeBackend::error(409, u"quiet_hours"_s, u"Zu spät."_s)
                                     << NudgeOutcome::quietHours;
        // The status alone does not decide. A 409 needs one of the two known codes, and this row
        // together with the next shows that both parts must fit: right status with a wrong code,
        // and right code with a wrong status.
        QTest::addRow("409 of another kind") << FakeBackend::error(409, u"other"_s, u"Nein."_s) << NudgeOutcome::failed;
        QTest::addRow("quiet_hours with another status") << FakeBackend::error(429, u"quiet_hours"_s, u"Nein."_s)
                                                         << NudgeOutcome::failed;
        // The status is 200, but "ok" is not JSON, so decoding fails and the nudge counts as
        // failed, not as sent.
        QTest::addRow("an unreadable reply") << FakeBackend::json(200, "ok") << NudgeOutcome::failed;
    }

    void nudgeOutcomes()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(NudgeOutcome, outcome);

        TodayHarness h(day());
        h.backend().on("POST", kNudge, reply);
        // Set up before the call to show that a nudge runs beside the one-shot actions: it never
        // raises their busy flag.
        QSignalSpy busy(h.model.get(), &TodayModel::isSubmittingChanged);
        QCoro::waitFor(h.model->nudgePartnerAsync());

        QCOMPARE(h.model->nudgeOutcome(), std::optional(outcome));
        // The record joins the outcome with the key of its day; `nudgeOutcome()` gives an outcome
        // just while that key is the current day's.
        QCOMPARE(h.model->nudge(), std::optional(NudgeRecord{u"2025-03-04"_s, outcome}));
        // Holds for the failing rows too: the outcome carries the failure, and no general error
        // text appears.
        QCOMPARE(h.model->actionError(), std::nullopt);
        QCOMPARE(busy.count(), 0);
        QCOMPARE(h.todayRequests(), 0);
    }

    void nudgeAgain_data()
    {
        QTest::addColumn<FakeBackend::Reply>("first");
        // The total after two attempts on the same day: 1 when the first outcome settles the day,
        // 2 when another try is allowed.
        QTest::addColumn<int>("requests");

        QTest::addRow("after sent: nothing") << FakeBackend::json(200, R"({"sent":true})") << 1;
        QTest::addRow("after not needed: nothing") << FakeBackend::error(409, u"not_needed"_s, u"."_s) << 1;
        QTest::addRow("after quiet hours: again") << FakeBackend::error(409, u"quiet_hours"_s, u"."_s) << 2;
        QTest::addRow("after a failure: again") << FakeBackend::error(500, u"boom"_s, u"."_s) << 2;
    }

    void nudgeAgain()
    {
        QFETCH(FakeBackend::Reply, first);
        QFETCH(int, requests);

        TodayHarness h(day());
        h.backend().on("POST", kNudge, first);
        QCoro::waitFor(h.model->nudgePartnerAsync());
        QCoro::waitFor(h.model->nudgePartnerAsync());
        QCOMPARE(h.backend().count("POST", kNudge), requests);

        // A new day: today's outcome is none, so the nudge goes out again.
        TodayResponse tomorrow = day();
        // Changing the key is enough to make it another day. The old record stays, but it no
        // longer fits, so the next nudge is free.
        tomorrow.dayKey = u"2025-03-05"_s;
        h.refreshWith(tomorrow);
        QCOMPARE(h.model->nudgeOutcome(), std::nullopt);
        QCoro::waitFor(h.model->nudgePartnerAsync());
        // Exactly one more than before: 1 becomes 2 after a settled outcome, and 2 becomes 3 after
        // one that could be repeated.
        QCOMPARE(h.backend().count("POST", kNudge), requests + 1);
    }

    void oneNudgeAtATime()
    {
        TodayHarness h(day());
        // The reply is a failure on purpose. A failed outcome does not block another try, so
        // nothing but the check for a nudge under way can stop the second call.
        h.backend().on("POST", kNudge, delayed(FakeBackend::error(500, u"boom"_s, u"."_s), 300ms));
        QSignalSpy record(h.model.get(), &TodayModel::nudgeChanged);
        QCoro::Task<> first = h.model->nudgePartnerAsync();
        // Returns without a request while the first is still waiting for its reply.
        QCoro::waitFor(h.model->nudgePartnerAsync());
        QCoro::waitFor(first);
        QCOMPARE(h.backend().count("POST", kNudge), 1);
        QCOMPARE(record.count(), 1);

        QCoro::waitFor(h.model->nudgePartnerAsync()); // the first has ended: a new attempt is allowed
        QCOMPARE(h.backend().count("POST", kNudge), 2);
        // Both attempts write the same day and the same outcome. The signal still comes twice, so
        // a view can react to a repeated failure.
        QCOMPARE(record.count(), 2); // the record announces every write
    }

    // The day turns while the nudge is under way: its outcome belongs to the day it went out on.
    void outcomeStaysWithItsDay()
    {
        TodayHarness h(day());
        h.backend().on("POST", kNudge, delayed(FakeBackend::json(200, R"({"sent":true})"), 300ms));
        QCoro::Task<> nudge = h.model->nudgePartnerAsync();
        TodayResponse tomorrow = day();
        tomorrow.dayKey = u"2025-03-05"_s;
        // The undelayed refresh completes inside the nudge's 300 ms, so the current day is already
        // the next one when the reply arrives. The day key must be taken before the request, not
        // read afterwards.
        h.refreshWith(tomorrow);
        QCoro::waitFor(nudge);
        QCOMPARE(h.model->nudge(), std::optional(NudgeRecord{u"2025-03-04"_s, NudgeOutcome::sent}));
        QCOMPARE(h.model->nudgeOutcome(), std::nullopt); // the new day may nudge again
    }

    void noNudgeWithoutADay()
    {
        // No seed and no refresh: without a day there is no key to record an outcome under.
        TodayHarness h;
        QCoro::waitFor(h.model->nudgePartnerAsync());
        QVERIFY(h.backend().requests().isEmpty());
    }

    void resetDuringANudge()
    {
        TodayHarness h(day());
        h.backend().on("POST", kNudge, delayed(FakeBackend::json(200, R"({"sent":true})"), 300ms));
        QCoro::Task<> nudge = h.model->nudgePartnerAsync();
        // Besides dropping the data, the reset has to release the mark of the nudge under way.
        // Otherwise the next user's nudge would be refused until the old reply came.
        h.model->reset();

        // The next user's first nudge goes out while the old one is still under way.
        h.refreshWith(day());
        QCoro::Task<> next = h.model->nudgePartnerAsync();
        // Both requests are now at the backend. The older one was sent first with the same delay,
        // so its reply is due first.
        QVERIFY(FakeBackend::waitFor([&] { return h.backend().count("POST", kNudge) == 2; }));
        QCoro::waitFor(nudge);
        // Checked between the two replies, while the second is still outstanding. A record here
        // could come from the old nudge alone.
        QCOMPARE(h.model->nudge(), std::nullopt); // the old one records nothing
        QCoro::waitFor(next);
        QCOMPARE(h.model->nudge(), std::optional(NudgeRecord{u"2025-03-04"_s, NudgeOutcome::sent}));
    }

    void theReviewIsSeenOnce_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        // A 204 has no body, so the success must not depend on anything that can be decoded.
        QTest::addRow("told") << FakeBackend::json(204, {});
        QTest::addRow("the server failed") << FakeBackend::error(500, u"boom"_s, u"Kaputt."_s);
    }

    void theReviewIsSeenOnce()
    {
        QFETCH(FakeBackend::Reply, reply);
        TodayHarness h(day());
        const QString path = u"/api/v1/review/2025-02-24/seen"_s;
        h.backend().on("POST", path, reply);
        QCOMPARE(h.model->pendingReview(), day().review);
        // Set up after the seed, so it counts what `markReviewSeenAsync` does and not the first
        // appearance of the review.
        QSignalSpy review(h.model.get(), &TodayModel::pendingReviewChanged);

        QCoro::waitFor(h.model->markReviewSeenAsync());
        // True in both rows: the review is gone even when the server could not be told, and the
        // failure shows no error text.
        QCOMPARE(h.model->pendingReview(), std::nullopt);
        QCOMPARE(review.count(), 1);
        QCOMPARE(h.model->actionError(), std::nullopt);
        QCoro::waitFor(h.model->markReviewSeenAsync()); // nothing pending: nothing sent
        QCOMPARE(h.backend().count("POST", path), 1);

        // The same day is loaded again and its review is pending once more. What was seen is
        // remembered in the model, and without clearing it here the next user would miss a review.
        h.model->reset();
        h.refreshWith(day());
        QCOMPARE(h.model->pendingReview(), day().review); // forgotten at sign-out
    }
};

QTEST_GUILESS_MAIN(TestDayActions)
#include "tst_DayActions.moc"
