// The endpoint catalogue: every operation's method, path and body, and the reply treatments.

#include "ClientHarness.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

using Call = std::function<QCoro::Task<>(APIClient &)>;

// Runs an operation for its request only, whatever it returns.
template <typename T> Call call(std::function<QCoro::Task<T>(APIClient &)> op)
{
    // The lambda keeps its own copy of op, and a coroutine reads captures through the lambda
    // object rather than copying them into its frame. The Call must therefore outlive the task it
    // returns, as the local op in requests() does until finish is done.
    return [op](APIClient &client) -> QCoro::Task<> {
        // A void result cannot be stored in a variable, so the branch is chosen at compile time
        // and the storing one is never instantiated for Task<void>.
        if constexpr (std::is_void_v<T>) {
            co_await op(client);
        } else {
            // The value is dropped, but an exception from the operation still passes through
            // co_await, so a reply that cannot be decoded still fails the row.
            auto value = co_await op(client);
            Q_UNUSED(value)
        }
    };
}

// Comparing parsed objects makes key order and white space irrelevant. Bytes that are not a JSON
// object give an empty object, not an error.
QJsonObject json(const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).object(); }

// A week in which just the stake is set, with a default answer. The plan row and planWithWeek both
// use it, so the two send the same kind of payload.
WeekPayload stakeOnly()
{
    WeekPayload week;
    week.stake = WeekAnswerPayload{};
    return week;
}

} // namespace

// addColumn and QFETCH move a Call through the meta-type system. The macro specialises a global
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Call)

class TestEndpoints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs one client call with the single request it must cause. The reply has to suit
    // the type named in call<T>, because requests() also demands that the operation succeeds.
    void requests_data()
    {
        QTest::addColumn<Call>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // JSON compared as objects; empty: no body
        QTest::addColumn<QByteArray>("reply");

        // The operations that answer with a TodayResponse share this one reply; what varies
        // between their rows is the request.
        const QByteArray day = TestSupport::fixture(u"today.json"_s);
        const auto row = [](const char *name, Call op, const char *method, const QString &path, const char *body,
                            QByteArray reply) {
            // The name goes in as an argument and not as the format, so a percent sign in a row
            // name would stay plain text.
            QTest::addRow("%s", name) << op << QByteArray(method) << path << QByteArray(body) << reply;
        };
        using C = APIClient;
        row("today", call<TodayResponse>([](C &c) { return c.today(); }), "GET", u"/api/v1/today"_s, "", day);
        // The empty second entry must be sent as "" so that "C" stays third. Week and keep are not
        // given, and since whole objects are compared, sending either key, even as null, would
        // fail the row.
        row("plan, no week, no keep", call<TodayResponse>([](C &c) { return c.submitPlan({u"A"_s, u""_s, u"C"_s}); }),
            "POST", u"/api/v1/plan"_s, R"({"main":["A","","C"]})", day);
        // An empty keep list differs from none at all: nullopt leaves the key out, as in the row
        // above, while an empty QStringList must arrive as [].
        row("plan, empty keep is sent",
            call<TodayResponse>([](C &c) { return c.submitPlan({u"A"_s}, std::nullopt, QStringList{}); }), "POST",
            u"/api/v1/plan"_s, R"({"main":["A"],"keep":[]})", day);
        // The empty body column only switches off the body check for this row; the request itself
        // does carry a body.
        row("plan with week", call<TodayResponse>([](C &c) { return c.submitPlan({u"A"_s}, stakeOnly(), {{u"B"_s}}); }),
            "POST", u"/api/v1/plan"_s, "", day); // body checked in planWithWeek
        row("day off", call<TodayResponse>([](C &c) { return c.takeDayOff(); }), "POST", u"/api/v1/frei"_s, "", day);
        row("sick", call<TodayResponse>([](C &c) { return c.reportSick(u"2026-03-01"_s); }), "POST",
            u"/api/v1/sick"_s, R"({"since":"2026-03-01"})", day);
        row("sick end", call<TodayResponse>([](C &c) { return c.endSick(); }), "POST", u"/api/v1/sick/end"_s, "", day);
        // Without a source argument the body holds done alone. The id 42 belongs in the path and
        // must not be repeated in the body.
        row("tick by hand", call<DayScore>([](C &c) { return c.markDone(42, true); }), "POST",
            u"/api/v1/items/42/done"_s, R"({"done":true})", TestSupport::fixture(u"day-score.json"_s));
        // Naming a source adds two keys, auto and source, to the body of a manual tick. The reply
        // is still a day score, not a whole day.
        row("automatic tick", call<DayScore>([](C &c) { return c.markDone(7, true, DoneSource::reminders); }), "POST",
            u"/api/v1/items/7/done"_s, R"({"done":true,"auto":true,"source":"reminders"})",
            TestSupport::fixture(u"day-score.json"_s));
        row("joker", call<TodayResponse>([](C &c) { return c.playJoker(3, u"Neu"_s); }), "POST",
            u"/api/v1/items/3/joker"_s, R"({"title":"Neu"})", day);
        row("shared task done", call<TodayResponse>([](C &c) { return c.markSharedTaskDone(false); }), "POST",
            u"/api/v1/shared-task/done"_s, R"({"done":false})", day);
        row("shared task answer", call<TodayResponse>([](C &c) { return c.answerSharedTask(true); }), "POST",
            u"/api/v1/shared-task/answer"_s, R"({"accept":true})", day);
        row("stake answer", call<TodayResponse>([](C &c) { return c.answerStake(false); }), "POST",
            u"/api/v1/stake/answer"_s, R"({"accept":false})", day);
        row("stake withdraw", call<TodayResponse>([](C &c) { return c.withdrawStake(); }), "POST",
            u"/api/v1/stake/withdraw"_s, "", day);
        row("shared withdraw", call<TodayResponse>([](C &c) { return c.withdrawSharedTask(); }), "POST",
            u"/api/v1/shared-task/withdraw"_s, "", day);
        row("thanks", call<TodayResponse>([](C &c) { return c.thankStake(9); }), "POST", u"/api/v1/stake/9/thanks"_s,
            "", day);
        // Both the expected body and the reply are empty, so the client has to accept a 200
        // without content for an operation that returns nothing.
        row("review seen", call<void>([](C &c) { return c.markReviewSeen(u"2026-W09"_s); }), "POST",
            u"/api/v1/review/2026-W09/seen"_s, "", "");
        // Each slash in the key must become %2F, while the dots may stay. Sent raw, the two ".."
        // segments would climb out of review and the request would reach a different endpoint.
        row("review seen, hostile key stays one segment",
            call<void>([](C &c) { return c.markReviewSeen(u"../../auth/logout-all"_s); }), "POST",
            u"/api/v1/review/..%2F..%2Fauth%2Flogout-all/seen"_s, "", "");
        // The reply object is reduced to its sent flag; nudgeRefusedCarriesServerCode covers the
        // false value and the refusal.
        row("nudge", call<bool>([](C &c) { return c.nudge(); }), "POST", u"/api/v1/nudge"_s, "", R"({"sent":true})");
        row("day items", call<DaySnapshot>([](C &c) { return c.dayItems(); }), "GET", u"/api/v1/day-items"_s, "",
            TestSupport::fixture(u"day-items.json"_s));
        // A day without entries keeps its key with an empty array. Leaving 2026-03-03 out would
        // tell the server nothing about that day, and the object comparison would fail.
        row("calendar",
            call<void>([](C &c) { return c.reportCalendar({{u"2026-03-02"_s, {u"ab"_s, u"cd"_s}}, {u"2026-03-03"_s, {}}}); }),
            "POST", u"/api/v1/calendar"_s, R"({"days":{"2026-03-02":["ab","cd"],"2026-03-03":[]}})", "");
        // The call returns nothing, yet its reply is still examined: skipAcceptsEmptyOrSkipsOnly
        // shows which replies pass.
        row("skip", call<void>([](C &c) { return c.skipGuard(); }), "POST", u"/api/v1/guard/skip"_s, "", R"({"skips":2})");
        row("week", call<WeekResponse>([](C &c) { return c.week(); }), "GET", u"/api/v1/week"_s, "",
            TestSupport::fixture(u"week.json"_s));
        row("settings", call<SettingsResponse>([](C &c) { return c.settings(); }), "GET", u"/api/v1/settings"_s, "",
            TestSupport::fixture(u"settings.json"_s));
        row("tembro", call<TembroSettings>([](C &c) { return c.tembroSettings(); }), "GET", u"/api/v1/tembro"_s, "",
            TestSupport::fixture(u"tembro.json"_s));
        row("tembro token", call<TembroSettings>([](C &c) { return c.connectTembro(u"t-1"_s); }), "PUT",
            u"/api/v1/tembro/token"_s, R"({"token":"t-1"})", TestSupport::fixture(u"tembro.json"_s));
        // The ids travel as JSON numbers. Strings such as "4" would not compare equal to the
        // expected array.
        row("tembro projects", call<TembroSettings>([](C &c) { return c.selectTembroProjects({4, 5}); }), "PUT",
            u"/api/v1/tembro/projects"_s, R"({"projectIds":[4,5]})", TestSupport::fixture(u"tembro.json"_s));
        row("tembro disconnect", call<void>([](C &c) { return c.disconnectTembro(); }), "DELETE", u"/api/v1/tembro"_s,
            "", "");
        // The token "ab/cd?x" must become ab%2Fcd%3Fx. A raw slash would add a path segment, and a
        // raw question mark would cut the path short and start a query.
        row("push unregister, token is one segment", call<void>([](C &c) { return c.unregisterPush(u"ab/cd?x"_s); }),
            "DELETE", u"/api/v1/push/apns/ab%2Fcd%3Fx"_s, "", "");
        // The image bytes are not compared here, since an empty body column skips that check. The
        // same goes for the proof upload row, whose raw body is covered by uploadsAreRawJPEG.
        row("blob generate", call<BlobStatus>([](C &c) { return c.generateBlob("JPEG"); }), "POST",
            u"/api/v1/blob/generate"_s, "", TestSupport::fixture(u"blob-status.json"_s));
        row("blob status", call<BlobStatus>([](C &c) { return c.blobStatus(); }), "GET", u"/api/v1/blob/status"_s, "",
            TestSupport::fixture(u"blob-status.json"_s));
        row("blob delete", call<void>([](C &c) { return c.deleteBlob(); }), "DELETE", u"/api/v1/blob"_s, "", "");
        row("proof upload", call<void>([](C &c) { return c.uploadProof(5, "JPEG"); }), "PUT", u"/api/v1/items/5/proof"_s,
            "", "");
        row("proof delete", call<void>([](C &c) { return c.deleteProof(5); }), "DELETE", u"/api/v1/items/5/proof"_s, "", "");
        // The umlaut checks that text is sent as UTF-8, because bytes in another encoding would
        // not parse to the same string.
        row("proof note", call<void>([](C &c) { return c.saveProofNote(5, u"Schön"_s); }), "PUT",
            u"/api/v1/items/5/proof-note"_s, R"({"text":"Schön"})", "");
        row("proof note delete", call<void>([](C &c) { return c.deleteProofNote(5); }), "DELETE",
            u"/api/v1/items/5/proof-note"_s, "", "");
        row("proof request", call<void>([](C &c) { return c.requestProof(5); }), "POST",
            u"/api/v1/items/5/proof-request"_s, "", "");
    }

    // Runs one row from start to end: sign in, prepare the reply, call the operation, then inspect
    // what the backend received.
    void requests()
    {
        QFETCH(Call, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, reply);

        ClientHarness h;
        // The token has to be stored before the operation starts, because the Authorization header
        // checked below is built from it.
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on(method, path, FakeBackend::json(200, reply));

        const auto result = finish(op(h.client));
        QVERIFY2(result.ok(), result.why());
        // Counting the requests matters as much as finding one: a repeated POST would also produce
        // a successful result.
        const auto seen = h.backend.requests(method, path);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].header("Authorization"), QByteArray("Bearer tok"));
        // An empty column means "not compared", so rows for bodiless requests and for image
        // uploads skip the JSON content type as well.
        if (!body.isEmpty()) {
            QCOMPARE(json(seen[0].body), json(body));
            QCOMPARE(seen[0].header("Content-Type"), QByteArray("application/json"));
        }
    }

    // An empty device token would make the path the whole collection.
    void pushUnregisterWithoutTokenSendsNothing()
    {
        // The harness is signed in and no reply is prepared, so a missing session cannot be the
        // reason that nothing is sent. The call must still end in success, which lets a caller
        // unregister without first checking for a token.
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        const auto result = finish(h.client.unregisterPush(QString()));
        QVERIFY2(result.ok(), result.why());
        QVERIFY(h.backend.requests().isEmpty());
    }

    // Covers the body that the "plan with week" row leaves unchecked. The expected week comes from
    // encode() itself, so this proves that the payload lands unchanged under the week key, not
    // what the encoding looks like.
    void planWithWeek()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("POST", u"/api/v1/plan"_s, FakeBackend::json(200, TestSupport::fixture(u"today.json"_s)));
        WeekPayload week = stakeOnly();
        QVERIFY(finish(h.client.submitPlan({u"A"_s}, week, QStringList{u"B"_s})).ok());
        const QJsonObject sent = json(h.backend.requests().at(0).body);
        QCOMPARE(sent.value(u"week"_s).toObject(), week.encode());
        QCOMPARE(sent.value(u"keep"_s).toArray().size(), 1);
    }

    // Uploads must bypass the JSON encoding used for other bodies: the bytes arrive unchanged and
    // the content type is image/jpeg. The 204 reply also shows that an empty answer counts as
    // success.
    void uploadsAreRawJPEG()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("PUT", u"/api/v1/items/5/proof"_s, FakeBackend::json(204, ""));
        QVERIFY(finish(h.client.uploadProof(5, QByteArray("\xFF\xD8\xFF", 3))).ok());
        const auto seen = h.backend.requests().at(0);
        QCOMPARE(seen.header("Content-Type"), QByteArray("image/jpeg"));
        QCOMPARE(seen.body, QByteArray("\xFF\xD8\xFF", 3));
    }

    // The steps build on each other: the first reply fills the snapshot file, and the later calls
    // must leave exactly those bytes in place.
    void dayRepliesAreKeptByteForByte()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The extra key is one the record does not know. Had the client written the decoded record
        // back out, the key would be lost and the byte comparison would fail.
        const QByteArray day = TestSupport::mutated(TestSupport::fixture(u"today.json"_s), u"unknownKey"_s, QJsonValue(1));
        h.backend.on("POST", u"/api/v1/frei"_s, FakeBackend::json(200, day));
        QVERIFY(finish(h.client.takeDayOff()).ok());
        QCOMPARE(h.snapshotBytes(), day);

        // A day that does not decode leaves the file as it was.
        h.backend.on("POST", u"/api/v1/sick/end"_s,
                     FakeBackend::json(200, TestSupport::mutated(day, u"dayKey"_s, std::nullopt)));
        // The reply has status 200 but lacks dayKey, so the failure comes from decoding. Decoding
        // must therefore come before the file is written, or the good snapshot would be replaced
        // by one that cannot be read.
        const auto failed = finish(h.client.endSick());
        QCOMPARE(failed.error->kind, APIError::Kind::decoding);
        QCOMPARE(h.snapshotBytes(), day);

        // A tick is never kept.
        h.backend.on("POST", u"/api/v1/items/1/done"_s, FakeBackend::json(200, TestSupport::fixture(u"day-score.json"_s)));
        // The call succeeds with a day score, which is no full day and would make the snapshot
        // unreadable as one if it were written.
        QVERIFY(finish(h.client.markDone(1, true)).ok());
        QCOMPARE(h.snapshotBytes(), day);
    }

    // An empty reply counts as success, and so does the {"skips":2} of the request table. An
    // object without skips is a decoding error, even though the caller gets no value in either
    // case.
    void skipAcceptsEmptyOrSkipsOnly()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        const QString path = u"/api/v1/guard/skip"_s;
        h.backend.on("POST", path, FakeBackend::json(200, ""));
        QVERIFY(finish(h.client.skipGuard()).ok());
        h.backend.on("POST", path, FakeBackend::json(200, R"({"other":1})"));
        QCOMPARE(finish(h.client.skipGuard()).error->kind, APIError::Kind::decoding);
    }

    // Separates a refusal from an ordinary negative answer. A 409 becomes an error that keeps
    // status, code and message, while a 200 with sent set to false is a success whose value is
    // false.
    void nudgeRefusedCarriesServerCode()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("POST", u"/api/v1/nudge"_s, FakeBackend::error(409, u"quiet_hours"_s, u"Gerade ist Ruhe."_s));
        QCOMPARE(finish(h.client.nudge()).error, APIError::server(409, u"quiet_hours"_s, u"Gerade ist Ruhe."_s));
        h.backend.on("POST", u"/api/v1/nudge"_s, FakeBackend::json(200, R"({"sent":false})"));
        QCOMPARE(finish(h.client.nudge()).value, std::optional<bool>(false));
    }

    // The columns give the status of the reply, how many sign-outs are announced, and whether the
    // token is still stored afterwards.
    void logoutAllSignsOutOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<bool>("tokenKept");
        QTest::addRow("success") << 204 << 1 << false;
        // A 401 could be handled twice, once by the general rule for rejected tokens and once by
        // logoutAll itself. The count of 1 holds them to a single announcement.
        QTest::addRow("401 for this token: the 401 rule alone") << 401 << 1 << false;
        QTest::addRow("server error keeps the session") << 500 << 0 << true;
    }

    void logoutAllSignsOutOnce()
    {
        QFETCH(int, status);
        QFETCH(int, signOuts);
        QFETCH(bool, tokenKept);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("POST", u"/api/v1/auth/logout-all"_s, FakeBackend::json(status, ""));
        const auto result = finish(h.client.logoutAll());
        // Success follows the status, not the sign-out: 204 gives a good result, while 401 reports
        // an error although the session ends in both cases.
        QCOMPARE(result.ok(), status < 300);
        QCOMPARE(h.announced().size(), signOuts);
        // The stored token and the announcement must agree. After a 500 the session may still be
        // valid on the server, so neither changes.
        QCOMPARE(h.storedToken().has_value(), tokenKept);
    }
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_Endpoints.moc"
