// The request pipeline: URLs, headers, reply validation, the 401 rule and error bodies.

#include "ClientHarness.h"

#include <QTest>

using namespace Morvane;

using namespace Qt::StringLiterals;
using Method = APIClient::Method;

namespace {

const QString kToday = u"/api/v1/today"_s;

// Leaves authenticated at its default, so such a request needs a stored token; noTokenSendsNothing
// shows what happens without one.
APIClient::Request get(const QString &path) { return {.method = Method::GET, .path = path}; }

// The smallest record sendDecoded can produce: one required string, read by the static decode. The
// comparison operator is there for QCOMPARE.
struct Probe
{
    QString name;
    static Probe decode(const Platform::Json::Value &v) { return {v.get<QString>(u"name")}; }
    bool operator==(const Probe &) const = default;
};

} // namespace

// Lets APIError be used as a column type in the data tables. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(Morvane::APIError)

class TestAPIClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One German text per failure, for every screen that shows one.
    void userMessages_data()
    {
        QTest::addColumn<APIError>("error");
        QTest::addColumn<QString>("text");
        // This row and the next show the server's own message unchanged. Transport and decoding
        // errors carry technical English text, which is replaced by a fixed German sentence.
        QTest::addRow("unauthenticated") << APIError::unauthenticated(u"Bitte melde dich an."_s) << u"Bitte melde dich an."_s;
        QTest::addRow("server") << APIError::server(409, u"stale_tasks"_s, u"Schon erledigt."_s) << u"Schon erledigt."_s;
        QTest::addRow("transport") << APIError::transport(u"Connection refused"_s)
                                   << u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s;
        QTest::addRow("decoding") << APIError::decoding(u"No value for required key (at user)"_s)
                                  << u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
        // The reason picks the sentence, and the detail text from the keyring does not appear in
        // it.
        QTest::addRow("keyring locked")
            << APIError::keyring(KeyringFailure{KeyringFailure::Reason::locked, u"The item is locked"_s})
            << u"Der Schlüsselbund ist gesperrt. Entsperre ihn, damit Morvane deine Anmeldung lesen kann."_s;
        QTest::addRow("keyring not answering")
            << APIError::keyring(KeyringFailure{KeyringFailure::Reason::failed, u"Timeout was reached"_s})
            << u"Der Schlüsselbund antwortet nicht. Morvane kann deine Anmeldung gerade nicht lesen."_s;
    }

    void userMessages()
    {
        QFETCH(APIError, error);
        QFETCH(QString, text);
        QCOMPARE(error.userMessage(), text);
    }

    // --- The 401 rule ---

    void unauthorizedForCurrentTokenSignsOutOnce()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        // The file is there beforehand, so its absence at the end shows that the sign-out deleted
        // it.
        h.putSnapshot(R"({"dayKey":"2026-03-02"})");
        h.backend.on("GET", kToday, FakeBackend::error(401, u"session_expired"_s, u"Sitzung abgelaufen."_s));

        const auto result = finish(h.client.send(get(kToday)));

        // The server's message reaches the caller, while its code session_expired is not part of
        // an unauthenticated error.
        QCOMPARE(result.error, APIError::unauthenticated(u"Sitzung abgelaufen."_s));
        QCOMPARE(h.storedToken(), std::nullopt);
        QVERIFY(!h.snapshotExists());
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void unauthorizedWithoutErrorBodyUsesSignInText()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        // The body is not a JSON object with error and message, so the client falls back to its
        // own sign-in text, the one it also uses when no token is stored.
        h.backend.on("GET", kToday, FakeBackend::json(401, "Unauthorized"));

        const auto result = finish(h.client.send(get(kToday)));

        QCOMPARE(result.error, APIError::unauthenticated(u"Bitte melde dich an."_s));
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void twoConcurrentUnauthorizedSignOutOnce()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        h.putSnapshot("{}");
        auto slow = FakeBackend::error(401, u"session_expired"_s, u"Sitzung abgelaufen."_s);
        // The delay brings the second 401 in after the first one has already removed the token,
        // which is the case the test is about.
        slow.delay = std::chrono::milliseconds(150);
        h.backend.on("GET", kToday, FakeBackend::error(401, u"session_expired"_s, u"Sitzung abgelaufen."_s));
        h.backend.on("GET", u"/api/v1/week"_s, slow);

        // A QCoro task starts running as soon as it is created, so both requests are under way
        // before the first wait. capture also keeps an APIError from leaving the task and stores
        // it in the Outcome.
        auto first = capture(h.client.send(get(kToday)));
        auto second = capture(h.client.send(get(u"/api/v1/week"_s)));
        const auto a = finish(first);
        const auto b = finish(second);

        QCOMPARE(a.error->kind, APIError::Kind::unauthenticated);
        QCOMPARE(b.error->kind, APIError::Kind::unauthenticated);
        // Makes sure that both calls really were sent. Had the second started after the sign-out,
        // it would have failed for lack of a token and proved nothing.
        QCOMPARE(h.backend.requests().size(), 2);
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
        QCOMPARE(h.storedToken(), std::nullopt);
    }

    void unauthorizedAfterNewerSignInKeepsState()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"old"_s));
        h.putSnapshot(R"({"dayKey":"2026-03-02"})");
        auto reply = FakeBackend::error(401, u"session_expired"_s, u"Sitzung abgelaufen."_s);
        // Holds the 401 back long enough for the new token to be saved before it arrives.
        reply.delay = std::chrono::milliseconds(150);
        h.backend.on("GET", kToday, reply);

        auto call = capture(h.client.send(get(kToday)));
        QCoro::waitFor(h.store->save(u"new"_s)); // a sign-in while the old request is under way
        const auto result = finish(call);

        // The caller still learns that its request was refused; what stays untouched is the state
        // of the newer sign-in.
        QCOMPARE(result.error, APIError::unauthenticated(u"Sitzung abgelaufen."_s));
        // The request went out with the old token, and the store holds the new one when the reply
        // comes. A 401 signs out only if it concerns the token still stored, so token and snapshot
        // remain and nothing is announced.
        QCOMPARE(h.backend.requests().at(0).header("Authorization"), QByteArray("Bearer old"));
        QCOMPARE(h.storedToken(), u"new"_s);
        QCOMPARE(h.snapshotBytes(), QByteArray(R"({"dayKey":"2026-03-02"})"));
        QVERIFY(h.announced().isEmpty());
    }

    void noTokenSendsNothing()
    {
        ClientHarness h;
        h.backend.on("GET", kToday, FakeBackend::json(200, "{}"));

        const auto result = finish(h.client.send(get(kToday)));

        QCOMPARE(result.error, APIError::unauthenticated(u"Bitte melde dich an."_s));
        QVERIFY(h.backend.requests().isEmpty());
        // Without a stored token there is nothing to sign out of, so the failure comes without an
        // announcement.
        QVERIFY(h.announced().isEmpty());
    }

    void unauthorizedToUnauthenticatedRequestIsServerFailure()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        h.putSnapshot("{}");
        h.backend.on("GET", u"/api/day"_s, FakeBackend::error(401, u"nope"_s, u"Nein."_s));

        // A request sent without the token says nothing about the token's validity. Its 401 is
        // therefore reported like any other server error, and token and snapshot stay.
        const auto result = finish(h.client.send({.method = Method::GET, .path = u"/api/day"_s, .authenticated = false}));

        QCOMPARE(result.error, APIError::server(401, u"nope"_s, u"Nein."_s));
        QCOMPARE(h.storedToken(), u"tok-1"_s);
        QVERIFY(h.snapshotExists());
        QVERIFY(h.announced().isEmpty());
    }

    // Unlike the 401 rule, a direct call announces signedOut each time, even with nothing stored,
    // and does not contact the backend.
    void signOutLocallyAlwaysAnnounces()
    {
        ClientHarness h;
        QCoro::waitFor(h.client.signOutLocally()); // nobody signed in, no file
        QCoro::waitFor(h.client.signOutLocally());
        QCOMPARE(h.announced(), (QList<AuthState>{AuthState::signedOut, AuthState::signedOut}));
        QVERIFY(h.backend.requests().isEmpty());
    }

    // --- Headers ---

    void authenticatedHeaders()
    {
        ClientHarness h;
        // The umlaut shows that the token is written into the header as UTF-8.
        QCoro::waitFor(h.store->save(u"tök-1"_s));
        h.client.setBuildNumber(u"42"_s);
        h.backend.on("GET", kToday, FakeBackend::json(200, "{}"));

        QVERIFY2(finish(h.client.send(get(kToday))).ok(), "");

        const auto r = h.backend.requests().at(0);
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("X-App-Features"), QByteArray("partner-day"));
        QCOMPARE(r.header("Authorization"), u"Bearer tök-1"_s.toUtf8());
        QCOMPARE(r.header("X-App-Platform"), QByteArray("macos"));
        QCOMPARE(r.header("X-App-Build"), QByteArray("42"));
        // A request without a body must not claim a content type.
        QVERIFY(!r.hasHeader("Content-Type"));
    }

    void buildNumber_data()
    {
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<QByteArray>("header"); // empty: no header

        QTest::addRow("digits") << u"1207"_s << QByteArray("1207");
        QTest::addRow("dotted") << u"1.2"_s << QByteArray();
        QTest::addRow("letter") << u"12a"_s << QByteArray();
        QTest::addRow("blank") << u" 12"_s << QByteArray();
        QTest::addRow("empty") << QString() << QByteArray();
        // These are digits to QChar::isDigit as well, so the check has to be limited to 0 to 9.
        QTest::addRow("non-ASCII digits") << u"٤٢"_s << QByteArray();
    }

    void buildNumber()
    {
        QFETCH(QString, buildNumber);
        QFETCH(QByteArray, header);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.client.setBuildNumber(buildNumber);
        h.backend.on("GET", kToday, FakeBackend::json(200, "{}"));

        QVERIFY2(finish(h.client.send(get(kToday))).ok(), ""); // the request goes on either way

        const auto r = h.backend.requests().at(0);
        // A missing header also reads as empty, so its presence is compared separately; otherwise
        // an empty header sent by mistake would pass.
        QCOMPARE(r.hasHeader("X-App-Build"), !header.isEmpty());
        QCOMPARE(r.header("X-App-Build"), header);
    }

    void unauthenticatedRequestCarriesNoAccountHeaders()
    {
        ClientHarness h;
        // Token and build number are both set, so their absence below comes from authenticated
        // being false and not from missing values.
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.client.setBuildNumber(u"42"_s);
        h.backend.on("GET", u"/api/day"_s, FakeBackend::json(200, "{}"));

        QVERIFY(finish(h.client.send({.method = Method::GET, .path = u"/api/day"_s, .authenticated = false})).ok());

        const auto r = h.backend.requests().at(0);
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("X-App-Features"), QByteArray("partner-day"));
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("X-App-Platform"));
        QVERIFY(!r.hasHeader("X-App-Build"));
    }

    void bodies_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("kind"); // 0 none, 1 JSON, 2 upload
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        // The length is given because the bytes contain a zero, at which a constructor working
        // with strlen would stop. It shows that uploads are sent byte for byte.
        const QByteArray jpeg("\xff\xd8\xff\x00\x01jpeg", 9);
        QTest::addRow("GET") << int(Method::GET) << QByteArray("GET") << 0 << QByteArray() << QByteArray();
        QTest::addRow("POST without body") << int(Method::POST) << QByteArray("POST") << 0 << QByteArray() << QByteArray();
        QTest::addRow("POST JSON") << int(Method::POST) << QByteArray("POST") << 1 << QByteArray("application/json")
                                   << QByteArray(R"({"done":true})");
        QTest::addRow("PUT upload") << int(Method::PUT) << QByteArray("PUT") << 2 << QByteArray("image/jpeg") << jpeg;
        QTest::addRow("DELETE") << int(Method::DELETE) << QByteArray("DELETE") << 0 << QByteArray() << QByteArray();
    }

    void bodies()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, word);
        QFETCH(int, kind);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on(word, u"/api/v1/thing"_s, FakeBackend::json(204, {}));

        // The method comes from the table as an int and is turned back into the enum here.
        APIClient::Request request{.method = Method(method), .path = u"/api/v1/thing"_s};
        if (kind == 1)
            request.json = QJsonObject{{u"done"_s, true}};
        if (kind == 2)
            request.upload = APIClient::Upload{body, contentType};
        const auto result = finish(h.client.send(request));

        QVERIFY2(result.ok(), result.why());
        QCOMPARE(result.value->status, 204);
        const auto sent = h.backend.requests(word, u"/api/v1/thing"_s);
        QCOMPARE(sent.size(), 1);
        // For rows without a body the expected type is empty, which is also what a header that was
        // not sent reads as.
        QCOMPARE(sent[0].header("Content-Type"), contentType);
        QCOMPARE(sent[0].body, body);
    }

    // --- Reply validation ---

    void errorBodies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");

        // What an error reply becomes when its body cannot be used: a fixed code and the general
        // German sentence, together with the status that was received.
        const QString unknown = u"unknown"_s;
        const QString sorry = u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
        QTest::addRow("500, not JSON") << 500 << QByteArray("<html>Bad Gateway</html>") << unknown << sorry;
        QTest::addRow("409 with error body") << 409 << QByteArray(R"({"error":"stale_tasks","message":"Alte Aufgaben."})")
                                            << u"stale_tasks"_s << u"Alte Aufgaben."_s;
        QTest::addRow("extra keys are ignored") << 400 << QByteArray(R"({"error":"bad","message":"Schlecht.","x":1})")
                                               << u"bad"_s << u"Schlecht."_s;
        // Code and message are taken together or not at all: if one is missing, null or no string,
        // the other is dropped too.
        QTest::addRow("error without message") << 409 << QByteArray(R"({"error":"stale_tasks"})") << unknown << sorry;
        QTest::addRow("message without error") << 409 << QByteArray(R"({"message":"Alte Aufgaben."})") << unknown << sorry;
        QTest::addRow("null message") << 409 << QByteArray(R"({"error":"x","message":null})") << unknown << sorry;
        QTest::addRow("numeric error") << 422 << QByteArray(R"({"error":7,"message":"Sieben."})") << unknown << sorry;
        QTest::addRow("array") << 400 << QByteArray(R"([{"error":"x","message":"y"}])") << unknown << sorry;
        QTest::addRow("empty body") << 404 << QByteArray() << unknown << sorry;
        // 304 is no failure in HTTP terms, but it lies outside 200 to 299 and counts as one here.
        QTest::addRow("not modified") << 304 << QByteArray() << unknown << sorry;
    }

    void errorBodies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", kToday, FakeBackend::json(status, body));

        const auto result = finish(h.client.send(get(kToday)));

        QCOMPARE(result.error, APIError::server(status, code, message));
        // None of these statuses is 401, so the sign-in must survive them.
        QCOMPARE(h.storedToken(), u"tok"_s);
        QVERIFY(h.announced().isEmpty());
    }

    void everySuccessStatusSucceeds_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("200") << 200;
        QTest::addRow("201") << 201;
        QTest::addRow("204") << 204;
        // 200 and 299 are the two ends of the success range, and an empty body is fine for
        // sendIgnored.
        QTest::addRow("299") << 299;
    }

    void everySuccessStatusSucceeds()
    {
        QFETCH(int, status);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("DELETE", u"/api/v1/blob"_s, FakeBackend::json(status, {}));
        QVERIFY(finish(h.client.sendIgnored({.method = Method::DELETE, .path = u"/api/v1/blob"_s})).ok());
    }

    void decodedReply()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The additional key is ignored, as in error bodies; a wrong type in a known key is a
        // decoding error.
        h.backend.on("GET", u"/api/v1/probe"_s, FakeBackend::json(200, R"({"name":"Mia","other":[1]})"));
        h.backend.on("GET", u"/api/v1/broken"_s, FakeBackend::json(200, R"({"name":3})"));

        const auto good = finish(h.client.sendDecoded<Probe>(get(u"/api/v1/probe"_s)));
        QCOMPARE(good.value, Probe{u"Mia"_s});

        const auto bad = finish(h.client.sendDecoded<Probe>(get(u"/api/v1/broken"_s)));
        QCOMPARE(bad.error->kind, APIError::Kind::decoding);
        QVERIFY2(bad.error->message.contains(u"name"_s), qPrintable(bad.error->message)); // the coding path
    }

    void timeoutIsTransportFailure()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        auto slow = FakeBackend::json(200, "{}");
        // The reply would take 5 seconds against a timeout of 200 milliseconds, so the request
        // ends long before an answer.
        slow.delay = std::chrono::seconds(5);
        h.backend.on("POST", u"/api/v1/guard/skip"_s, slow);

        const auto result = finish(h.client.send(
            {.method = Method::POST, .path = u"/api/v1/guard/skip"_s, .timeout = std::chrono::milliseconds(200)}));

        QCOMPARE(result.error->kind, APIError::Kind::transport);
        // A single request arrived: after a timeout the client must not repeat a POST by itself,
        // since the server may already have acted on it.
        QCOMPARE(h.backend.count("POST", u"/api/v1/guard/skip"_s), 1);
        QCOMPARE(h.storedToken(), u"tok"_s);
    }

    // A reply body over its limit fails as transport, also one of no announced length that is
    // still arriving; one at the limit is taken whole.
    void replyBodiesAreBounded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("announced"); // a Content-Length, else a stream that goes on
        QTest::addColumn<bool>("ok");

        const QString image = u"/api/v1/proofs/7.jpg"_s;
        // The limits are taken from the client, so the sizes in the table follow if they change;
        // the row names give today's values.
        const qint64 json = APIClient::jsonReplyLimit;
        QTest::addRow("a JSON reply at 8 MiB") << kToday << json << false << true;
        // One byte over, with the length known from the header. The next row sends the same amount
        // without announcing it, so the client has to count as the data arrives.
        QTest::addRow("a JSON reply announced over 8 MiB") << kToday << json + 1 << true << false;
        QTest::addRow("a JSON reply arriving over 8 MiB") << kToday << json + 1 << false << false;
        QTest::addRow("an image at 32 MiB") << image << APIClient::imageReplyLimit << false << true;
        QTest::addRow("an image arriving over 32 MiB") << image << APIClient::imageReplyLimit + 1 << false << false;
    }

    void replyBodiesAreBounded()
    {
        QFETCH(QString, path);
        QFETCH(qint64, size);
        QFETCH(bool, announced);
        QFETCH(bool, ok);

        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        if (announced) {
            h.backend.on("GET", path, FakeBackend::json(200, QByteArray(size, ' ')));
        } else {
            // Lines of 64 KiB with their line break, then one more byte when over.
            h.backend.serveEventStream(path);
            // 65535 characters and the line break make 64 KiB, so 8 MiB is exactly 128 pushes and
            // 32 MiB is 512.
            const QByteArray line(64 * 1024 - 1, 'x');
            for (qint64 sent = 0; sent + line.size() + 1 <= size; sent += line.size() + 1)
                h.backend.push(line);
            // A size of one byte over is no multiple of 64 KiB. The empty line pushed then adds
            // just its line break, the one byte that crosses the limit.
            if (size % (64 * 1024) != 0)
                h.backend.push({});
        }
        // Harness and path are parameters and not captures, because a coroutine keeps its
        // parameters in its own frame while captures live in the lambda object. The today path
        // goes through send, the other one through imageData, which has its own limit.
        const auto fetch = [](ClientHarness &client, QString what) -> QCoro::Task<std::optional<APIError>> {
            if (what == kToday)
                co_return (co_await capture(client.client.send(get(what)))).error;
            co_return (co_await capture(client.client.imageData(what))).error;
        };
        QCoro::Task<std::optional<APIError>> call = fetch(h, path);
        if (ok) {
            // The streams may be closed only once the client is connected; earlier there would be
            // none to close, and the call would wait for an end that does not come. In the rows
            // over the limit the stream stays open, so the failure cannot come from the body
            // ending.
            QVERIFY(FakeBackend::waitFor([&] { return h.backend.openStreams() == 1; }));
            h.backend.closeStreams(); // the body ends after what was pushed
        }
        const std::optional<APIError> result = QCoro::waitFor(call);
        // No error means success, so the absence of an error has to agree with the expected flag.
        QVERIFY2(!result == ok, result ? qPrintable(result->description()) : "no error");
        if (!ok) {
            QCOMPARE(result->kind, APIError::Kind::transport);
            // In these rows the size is the limit plus one, so size minus one is the limit, for
            // example 8388608 for JSON. The message has to name it.
            QVERIFY2(result->message.contains(QString::number(size - 1)), qPrintable(result->message));
        }
    }

    void unreachableBackendIsTransportFailure()
    {
        // The given base URL replaces that of the fake backend. Nothing is expected to listen on
        // port 1, so the connection is refused.
        ClientHarness h(QUrl(u"http://127.0.0.1:1"_s));
        QCoro::waitFor(h.store->save(u"tok"_s));
        const auto result = finish(h.client.send(get(kToday)));
        QCOMPARE(result.error->kind, APIError::Kind::transport);
        QVERIFY(!result.error->message.isEmpty());
        // A failed connection is no verdict on the token, so the user stays signed in.
        QCOMPARE(h.storedToken(), u"tok"_s);
    }

    // --- URLs ---

    void unparsablePathSendsNothing()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The path holds a bare space. The client does not quietly encode it but reports a
        // transport error with the path; callers have to pass inserted text through pathSegment
        // first.
        const QString path = u"/api/v1/review/2026 W09/seen"_s;

        const auto result = finish(h.client.send({.method = Method::POST, .path = path}));

        QCOMPARE(result.error, APIError::transport(u"Bad URL "_s + path));
        QVERIFY(h.backend.requests().isEmpty());
    }

    void baseURLIsJoinedAsItStands()
    {
        // The trailing slash of the base and the leading one of the path both remain, which gives
        // the double slash in the expected address.
        const QUrl base(u"http://127.0.0.1:8080/"_s);
        ClientHarness h(base);
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The client does not correct a base URL that ends with "/" (Qt tidies the path on the wire).
        QCOMPARE(QCoro::waitFor(h.client.eventsRequest()).url().toString(), u"http://127.0.0.1:8080//api/v1/events"_s);
    }

    void crossOriginRedirectIsNotFollowed()
    {
        // A second backend on the same machine has another port and is therefore another origin.
        FakeBackend elsewhere;
        elsewhere.on("GET", kToday, FakeBackend::json(200, "{}"));
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        auto redirect = FakeBackend::json(307, {});
        redirect.headers = {{"Location", (elsewhere.baseUrl().toString() + kToday).toUtf8()}};
        // 307 asks for the same request again at the new place. Following it would carry the
        // Authorization header to the other backend.
        h.backend.on("GET", kToday, redirect);

        const auto result = finish(h.client.send(get(kToday)));

        QVERIFY(!result.ok());
        QVERIFY(elsewhere.requests().isEmpty()); // the token never left for the other origin
    }

    void sameOriginRedirectIsFollowed()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // Within one origin the redirect is followed, and the record must come from the second
        // path, as the first reply has no body.
        auto redirect = FakeBackend::json(302, {});
        redirect.headers = {{"Location", (h.backend.baseUrl().toString() + u"/api/v1/today2"_s).toUtf8()}};
        h.backend.on("GET", kToday, redirect);
        h.backend.on("GET", u"/api/v1/today2"_s, FakeBackend::json(200, R"({"name":"x"})"));

        const auto result = finish(h.client.sendDecoded<Probe>(get(kToday)));
        QCOMPARE(result.value, Probe{u"x"_s});
    }

    void pathSegment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("segment");

        QTest::addRow("week key") << u"2026-W09"_s << u"2026-W09"_s;
        // Letters, digits, hyphen, dot, underscore and tilde pass unchanged; a week key or a
        // device token looks the same before and after.
        QTest::addRow("device token") << u"a1B2_c3~d4.e5"_s << u"a1B2_c3~d4.e5"_s;
        // The slashes are encoded while the dots stay. That is enough, because .. has its special
        // meaning only when it makes up a whole segment.
        QTest::addRow("slash") << u"../../auth/logout"_s << u"..%2F..%2Fauth%2Flogout"_s;
        QTest::addRow("blank") << u"2026 W09"_s << u"2026%20W09"_s;
        QTest::addRow("query and fragment") << u"x?y=1#z"_s << u"x%3Fy%3D1%23z"_s;
        // A percent sign is encoded as well, even if it already looks like an escape, so that
        // decoding once gives back the original text.
        QTest::addRow("percent") << u"%2F"_s << u"%252F"_s;
        // Characters beyond ASCII are encoded by their UTF-8 bytes: ü becomes C3 BC.
        QTest::addRow("non-ASCII") << u"Wü"_s << u"W%C3%BC"_s;
        QTest::addRow("backslash") << u"a\\b"_s << u"a%5Cb"_s;
    }

    void pathSegment()
    {
        QFETCH(QString, text);
        QFETCH(QString, segment);
        QCOMPARE(APIClient::pathSegment(text), segment);
    }

    // Percent-encoding leaves dots alone, so . and .. would still be resolved as steps in the
    // path, and an empty text would leave two slashes side by side. These three are therefore
    // refused with an exception.
    void pathSegmentRefusesDotsAndEmptiness_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("dot") << u"."_s;
        QTest::addRow("dot dot") << u".."_s;
    }

    void pathSegmentRefusesDotsAndEmptiness()
    {
        QFETCH(QString, text);
        try {
            APIClient::pathSegment(text);
            QFAIL("accepted");
        } catch (const APIError &e) {
            QCOMPARE(e.kind, APIError::Kind::transport);
        }
    }

    void insertedTextStaysInItsSegment()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The logout route exists in the backend, so a path that climbed out of its segment would
        // find it and be counted.
        h.backend.on("POST", u"/api/v1/auth/logout"_s, FakeBackend::json(200, {}));

        // The inserted text becomes ..%2F..%2Fauth%2Flogout%3Fx%23. Neither the slashes nor the
        // question mark and the hash can end the segment.
        const QString path = u"/api/v1/review/"_s + APIClient::pathSegment(u"../../auth/logout?x#"_s) + u"/seen"_s;
        finish(h.client.sendIgnored({.method = Method::POST, .path = path})); // 404: no such route

        const auto sent = h.backend.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(h.backend.count("POST", u"/api/v1/auth/logout"_s), 0);
        QVERIFY2(sent[0].path.startsWith(u"/api/v1/review/"_s) && sent[0].path.endsWith(u"/seen"_s), qPrintable(sent[0].path));
        // Had the question mark gone out unencoded, the rest would have arrived as a query.
        QVERIFY(sent[0].query.isEmpty());
    }

    // --- Dates ---

    void serverDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("date"); // invalid: refused

        QTest::addRow("whole seconds") << u"2026-03-02T07:15:00Z"_s << QDateTime(QDate(2026, 3, 2), QTime(7, 15), Qt::UTC);
        // Fractions of a second are accepted here, whereas StoreRelease drops a date that has
        // them.
        QTest::addRow("fraction") << u"2026-03-02T07:15:00.250Z"_s << QDateTime(QDate(2026, 3, 2), QTime(7, 15, 0, 250), Qt::UTC);
        QTest::addRow("blank for T") << u"2026-03-02 07:15:00Z"_s << QDateTime();
        QTest::addRow("date only") << u"2026-03-02"_s << QDateTime();
    }

    void serverDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, date);
        // The value is given the path serverNow, which the error must carry so that a failure
        // names the field it came from.
        const Platform::Json::Value value(QJsonValue(text), u"serverNow"_s);
        try {
            const QDateTime decoded = APIClient::decodeServerDate(value);
            // Reached when decoding succeeded; a row with an invalid date expects a refusal and
            // fails at this point. The handler below checks the reverse.
            QVERIFY(date.isValid());
            QCOMPARE(decoded, date);
        } catch (const Platform::Json::DecodingError &e) {
            QVERIFY2(!date.isValid(), qPrintable(e.description()));
            // The message repeats the refused text, so a log shows what the server sent.
            QVERIFY(e.description().contains(u"Not an ISO 8601 date: "_s + text));
            QCOMPARE(e.path, u"serverNow"_s);
        }
    }
};

QTEST_GUILESS_MAIN(TestAPIClient)
#include "tst_APIClient.moc"
