// Sign-in, sign-out and the requests with their own handling.

#include "ClientHarness.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTest>

using namespace Morvane;

using namespace Qt::StringLiterals;

namespace {

const QString kLogin = u"/api/v1/auth/login"_s;
const QString kLogout = u"/api/v1/auth/logout"_s;
const QString kGuard = u"/api/v1/guard"_s;
const QString kEvent = u"/api/v1/client-event"_s;
// The token has a letter outside ASCII, which shows that it keeps its encoding from reply to
// keyring and header. The key "extra" has no place in LoginUser and must not make decoding fail.
const QByteArray kLoginReply = R"({"token":"tök-new","user":{"id":7,"name":"Mia","extra":true}})";

// A body that isn't a JSON object gives an empty object here, so a comparison with the expected
// keys fails instead of crashing.
QJsonObject bodyOf(const FakeBackend::Request &request) { return QJsonDocument::fromJson(request.body).object(); }

} // namespace

// QTest::addColumn and QFETCH carry their values in QVariant, so a type of our own used as a
// column has to be declared as a metatype.
Q_DECLARE_METATYPE(FakeBackend::Reply)
Q_DECLARE_METATYPE(APIError)
Q_DECLARE_METATYPE(std::optional<APIError>)
Q_DECLARE_METATYPE(ClientEventKind)
Q_DECLARE_METATYPE(Morvane::KeyringFailure::Reason)

class TestSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- login ---

    void loginStoresTokenAndAnnounces()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"old"_s)); // replaced; the old session is not ended on the backend
        // Set so that the missing X-App-Build header below means something: login leaves the build
        // number out even when there is one.
        h.client.setBuildNumber(u"42"_s);
        h.putSnapshot("{}");
        h.backend.on("POST", kLogin, FakeBackend::json(200, kLoginReply));

        // The spaces around the name and the umlaut in the password have to reach the server
        // unchanged; the body check below would notice trimming or a wrong encoding.
        const auto result = finish(h.client.login(u" mia "_s, u"geheim ü"_s, u"Mac"_s));

        QCOMPARE(result.value, (LoginResponse{u"tök-new"_s, LoginUser{7, u"Mia"_s}}));
        QCOMPARE(h.storedToken(), u"tök-new"_s);
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedIn});
        QVERIFY(h.snapshotExists()); // sign-in leaves "today.json" alone
        QCOMPARE(h.backend.requests().size(), 1);

        // value(0) gives a default request if none was recorded, so the checks below fail in the
        // normal way where an index would assert.
        const auto r = h.backend.requests("POST", kLogin).value(0);
        const QJsonObject expected{{u"username"_s, u" mia "_s}, {u"password"_s, u"geheim ü"_s}, {u"deviceName"_s, u"Mac"_s}};
        QCOMPARE(bodyOf(r), expected);
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("X-App-Features"), QByteArray("partner-day"));
        // "old" was in the store when the request went out, and login still must not send it.
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("X-App-Platform"));
        QVERIFY(!r.hasHeader("X-App-Build"));
    }

    void loginFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<APIError>("error");

        // A 401 to a login means wrong credentials, not an expired session. It comes back as a
        // server error and must not run the sign-out that a 401 causes for the stored token
        // elsewhere.
        QTest::addRow("wrong credentials") << FakeBackend::error(401, u"invalid_credentials"_s, u"Falsches Passwort."_s)
                                           << APIError::server(401, u"invalid_credentials"_s, u"Falsches Passwort."_s);
        // With no body to take a code and message from, the error falls back to the two unknown
        // texts but keeps the status 401.
        QTest::addRow("401 without body") << FakeBackend::json(401, {})
                                          << APIError::server(401, APIError::unknownCode(), APIError::unknownMessage());
        // The status is 200 and a token is there, but the reply is incomplete. Decoding has to
        // fail before anything is saved, or "t" would replace "old" in the store.
        QTest::addRow("reply without user") << FakeBackend::json(200, R"({"token":"t"})")
                                            << APIError::decoding(u"No value for required key (at user)"_s);
    }

    void loginFailures()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(APIError, error);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"old"_s));
        h.putSnapshot("{}");
        h.backend.on("POST", kLogin, reply);

        QCOMPARE(finish(h.client.login(u"mia"_s, u"x"_s, u"Mac"_s)).error, error);
        // Whatever the reason for the failure, the earlier session stays as it was: same token,
        // same snapshot, no announcement.
        QCOMPARE(h.storedToken(), u"old"_s);
        QVERIFY(h.snapshotExists());
        QVERIFY(h.announced().isEmpty());
    }

    void loginWhoseTokenCannotBeSavedEndsThatSession_data()
    {
        QTest::addColumn<qint32>("status");
        QTest::addColumn<QString>("text");
        QTest::addRow("locked") << KeychainBackend::lockedStatus << APIError::keyringMessage(KeyringFailure::Reason::locked);
        // Statuses other than lockedStatus get the general text; the number itself only shows up
        // in the error's message, not in what the user reads.
        QTest::addRow("refused") << qint32(-34018) << APIError::keyringMessage(KeyringFailure::Reason::failed);
    }

    void loginWhoseTokenCannotBeSavedEndsThatSession()
    {
        QFETCH(qint32, status);
        QFETCH(QString, text);
        ClientHarness h;
        // Only adding fails, so the server has already opened a session by the time the client
        // finds that it can't keep the token.
        h.keychain->addStatus = status;
        h.backend.on("POST", kLogin, FakeBackend::json(200, kLoginReply));
        h.backend.on("POST", kLogout, FakeBackend::json(204, {}));

        const auto result = finish(h.client.login(u"mia"_s, u"x"_s, u"Mac"_s));

        // The caller gets the reason the save failed. The logout that follows succeeds with 204
        // and must not hide that error.
        QCOMPARE(result.error->kind, APIError::Kind::keyring);
        QCOMPARE(result.error->message, u"Keychain status %1"_s.arg(status));
        QCOMPARE(result.error->userMessage(), text); // says why: not "Keine Verbindung …"
        // The session the server opened is closed again with its own token.
        const auto logouts = h.backend.requests("POST", kLogout);
        QCOMPARE(logouts.size(), 1);
        // The token was never stored, so the logout has to take it from the login reply. The
        // header carries its UTF-8 bytes, in which the ö takes two.
        QCOMPARE(logouts.value(0).header("Authorization"), QByteArray("Bearer ") + u"tök-new"_s.toUtf8());
        QCOMPARE(h.storedToken(), std::nullopt);
        QVERIFY(h.announced().isEmpty());
    }

    // --- a keyring that cannot give the token ---

    void unavailableKeyringIsNoSignOut_data()
    {
        QTest::addColumn<KeyringFailure::Reason>("reason");
        QTest::addRow("locked") << KeyringFailure::Reason::locked;
        QTest::addRow("not answering") << KeyringFailure::Reason::failed;
    }

    void unavailableKeyringIsNoSignOut()
    {
        QFETCH(KeyringFailure::Reason, reason);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot("{}");
        // The token is already stored when the keyring stops answering. That is the difference
        // this test is about: a token that can't be read is not the same as no token, and only the
        // second means signed out.
        h.keychain->unavailable = KeyringFailure{reason, u"test"_s};
        // The spy is made before the first read, so that it also counts the signal from that one.
        QSignalSpy notices(&h.client, &APIClient::keyringNoticeChanged);

        const auto request = finish(h.client.today());
        // An ordinary request passes the keyring error on with its reason, while the guard check
        // below has no such outcome and reports transport.
        QCOMPARE(request.error, APIError::keyring(KeyringFailure{reason, u"test"_s}));
        QCOMPARE(h.client.keyringNotice(), APIError::keyringMessage(reason));
        // The guard check tries again later; it does not open the sign-in.
        QCOMPARE(finish(h.client.guardStatus()).value, GuardFetch::transport());
        QCOMPARE(notices.size(), 1); // one notice, not one per read
        QVERIFY(h.backend.requests().isEmpty());
        QVERIFY(h.snapshotExists());
        QVERIFY(h.announced().isEmpty());

        // Once the keyring answers again, the notice goes.
        h.keychain->unavailable.reset();
        h.backend.on("GET", u"/api/v1/guard"_s, FakeBackend::json(200, R"({"guardActive":false})"));
        // The value returned doesn't matter here. The call is made because it reads the token, and
        // a read that works is what clears the notice.
        finish(h.client.guardStatus());
        QCOMPARE(h.client.keyringNotice(), QString());
    }

    void logoutWorksWithALockedKeyring()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot("{}");
        // Unlike a failed request, a locked keyring doesn't stop a logout: it reports success,
        // removes the snapshot and announces signed out, though the token couldn't be read.
        // Otherwise a user who won't unlock the keyring could not sign out.
        h.keychain->unavailable = KeyringFailure{KeyringFailure::Reason::locked, u"locked"_s};
        // Compared as a difference, so the test doesn't depend on what the count was before the
        // logout.
        const int unlocksBefore = h.keychain->unlocksAllowed;

        QVERIFY(finish(h.client.logout()).ok());

        QCOMPARE(h.keychain->unlocksAllowed, unlocksBefore + 1); // the user's action may ask once
        QVERIFY(h.backend.requests().isEmpty()); // without the token nobody can tell the server
        QVERIFY(!h.snapshotExists());
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void signOutIsOnScreenBeforeTheKeyringHasDeleted()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot("{}");
        h.backend.on("POST", kLogout, FakeBackend::json(204, {}));
        h.backend.on("POST", kLogin, FakeBackend::json(200, kLoginReply));
        // Switched only after the save above, which would otherwise wait for an answer that nobody
        // gives. From here on each keyring call stays pending until the test answers it, so the
        // test decides the order.
        h.keychain->answers = InMemoryKeychain::Answers::onDemand;

        // capture() starts the call and lets the test go on; finish() later waits for its result.
        auto loggingOut = capture(h.client.logout());
        h.keychain->answer(0); // the token for the request
        QTRY_COMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
        // The logout is done while its delete is still pending, so it can't have waited for the
        // keyring.
        QVERIFY(finish(loggingOut).ok());
        // The keyring has not deleted yet: signed out for everyone all the same.
        QCOMPARE(h.keychain->pending(), 1);
        QVERIFY(!h.snapshotExists());
        // Nothing answers the keyring at this point, so this read can only return because the
        // store itself knows that the token is on its way out. Asking the keyring would still find
        // "tok", or wait for ever.
        QCOMPARE(QCoro::waitFor(h.store->read()), TokenRead::none());

        // A new sign-in meanwhile waits for the delete, and its token stays.
        auto signingIn = capture(h.client.login(u"mia"_s, u"x"_s, u"Mac"_s));
        QTRY_COMPARE(h.backend.requests("POST", kLogin).size(), 1);
        // The login request has gone out, yet there is still just one pending call, the delete. If
        // the save were queued beside it, a late delete could remove the new token.
        QTRY_COMPARE(h.keychain->pending(), 1);
        h.keychain->answerAll();
        QTRY_COMPARE(h.keychain->pending(), 1); // the save, after the delete
        h.keychain->answerAll();
        QVERIFY(finish(signingIn).ok());
        h.keychain->answers = InMemoryKeychain::Answers::atOnce;
        // Had the delete run after the save, there would be no token here.
        QCOMPARE(h.storedToken(), u"tök-new"_s);
    }

    void signInReplacesTheTokenWithoutAGap()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"old"_s));
        h.backend.on("POST", kLogin, FakeBackend::json(200, kLoginReply));
        h.keychain->answers = InMemoryKeychain::Answers::onDemand;

        auto signingIn = capture(h.client.login(u"mia"_s, u"x"_s, u"Mac"_s));
        QTRY_COMPARE(h.keychain->pending(), 1); // the save is under way
        // After each of the save's steps a read (a guard check) still finds a token.
        while (h.keychain->pending() > 0) {
            // The read is started while the save's step is still unanswered, so it queues behind
            // it. Answering index 0 takes that step off the list and the read moves up, which is
            // why the second answer also uses 0. A save that deleted "old" before adding the new
            // token would show up as a read without one.
            auto reading = h.store->read();
            h.keychain->answer(0); // the save's step
            h.keychain->answer(0); // the read, after it
            const TokenRead read = QCoro::waitFor(reading);
            QVERIFY2(read.token, "a moment without a token");
        }
        QVERIFY(finish(signingIn).ok());
        h.keychain->answers = InMemoryKeychain::Answers::atOnce;
        QCOMPARE(h.storedToken(), u"tök-new"_s);
    }

    void secretsNeverReachTheLog()
    {
        // Static because a message handler is a plain function pointer, so the lambda can't
        // capture anything. The list outlives the test and is therefore cleared first.
        static QStringList messages;
        messages.clear();
        const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            messages.append(text);
        });
        // Debug output is switched on for every category, or a secret logged at that level would
        // go unnoticed.
        QLoggingCategory::setFilterRules(u"*.debug=true"_s);
        {
            // The inner block destroys both harnesses while the handler is still in place, so
            // messages logged during their teardown are collected too.
            ClientHarness h;
            h.backend.on("POST", kLogin, FakeBackend::json(200, R"({"token":"tok-sekret-42","user":{"id":1,"name":"M"}})"));
            finish(h.client.login(u"mia"_s, u"pw-sekret-17"_s, u"Mac"_s));
            // The failing reply repeats both secrets in its body, which would show if the client
            // logged the text of an error reply.
            h.backend.on("POST", kLogin, FakeBackend::json(500, "pw-sekret-17 tok-sekret-42"));
            finish(h.client.login(u"mia"_s, u"pw-sekret-17"_s, u"Mac"_s));
            h.backend.on("POST", kEvent, FakeBackend::json(401, {}));
            finish(h.client.clientEvent(ClientEventKind::guardMarker));
            QCoro::waitFor(h.store->save(u"tok-sekret-42"_s));
            // Nothing is expected to listen on port 1, so this logout fails in the network layer
            // with the token in its header, and what is logged about that failure is checked as
            // well.
            ClientHarness offline(QUrl(u"http://127.0.0.1:1"_s));
            QCoro::waitFor(offline.store->save(u"tok-sekret-42"_s));
            finish(offline.client.logout());
        }
        // Rules and handler are put back before the checks, because a failing QVERIFY2 returns
        // from the function at once and would leave them changed for the tests that follow.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        // Password and token both contain "sekret", so one search covers the two.
        for (const QString &text : std::as_const(messages))
            QVERIFY2(!text.contains(u"sekret"_s), qPrintable(text));
    }

    // --- logout ---

    void logoutSignsOutLocally()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot("{}");
        h.backend.on("POST", kLogout, FakeBackend::json(204, {}));

        QVERIFY(finish(h.client.logout()).ok());

        QCOMPARE(h.backend.requests("POST", kLogout).value(0).header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(h.storedToken(), std::nullopt);
        QVERIFY(!h.snapshotExists());
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void logoutWithoutTokenSendsNothing()
    {
        // No token is not an error: logout succeeds and does nothing. The snapshot stays, unlike
        // with a locked keyring, where a token may exist and the sign-out is carried out.
        ClientHarness h;
        h.putSnapshot("{}");

        QVERIFY(finish(h.client.logout()).ok());

        QVERIFY(h.backend.requests().isEmpty());
        QVERIFY(h.snapshotExists());
        QVERIFY(h.announced().isEmpty());
    }

    void logoutOfAnExpiredSessionSignsOutOnce()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // A 401 says that the session is over already, which is what the logout wanted, so it
        // counts as success. Two paths could announce here, the logout and the handling of an
        // expired token; comparing the whole list catches a second signedOut.
        h.backend.on("POST", kLogout, FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s));

        QVERIFY(finish(h.client.logout()).ok());

        QCOMPARE(h.storedToken(), std::nullopt);
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void failedLogoutKeepsTheSession_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addRow("offline") << true;
        QTest::addRow("server error") << false;
    }

    void failedLogoutKeepsTheSession()
    {
        QFETCH(bool, offline);
        // The offline row points the client at port 1 and never reaches the fake backend, so the
        // 503 set below only matters in the other row.
        ClientHarness h(offline ? std::optional(QUrl(u"http://127.0.0.1:1"_s)) : std::nullopt);
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot("{}");
        h.backend.on("POST", kLogout, FakeBackend::error(503, u"down"_s, u"Wartung."_s));

        const auto result = finish(h.client.logout());

        QCOMPARE(result.error->kind, offline ? APIError::Kind::transport : APIError::Kind::server);
        // The token has to stay: the server may still hold the session open, and a later logout
        // needs the token to end it.
        QCOMPARE(h.storedToken(), u"tok"_s);
        QVERIFY(h.snapshotExists());
        QVERIFY(h.announced().isEmpty());
    }

    // --- publicDay ---

    void publicDay_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<bool>("weekday");
        QTest::addColumn<std::optional<APIError>>("error");

        QTest::addRow("working day") << FakeBackend::json(200, R"({"weekday":true})") << true << std::optional<APIError>();
        QTest::addRow("weekend") << FakeBackend::json(200, R"({"weekday":false})") << false << std::optional<APIError>();
        // The request carries no token, so a 401 says nothing about the session. It is an ordinary
        // server error, and the checks at the end of publicDay() make sure that "tok" is kept. The
        // weekday column is unused in rows with an error.
        QTest::addRow("401 is a server failure")
            << FakeBackend::error(401, u"x"_s, u"Nein."_s) << false << std::optional(APIError::server(401, u"x"_s, u"Nein."_s));
        QTest::addRow("number for Boolean") << FakeBackend::json(200, R"({"weekday":1})") << false
                                            << std::optional(APIError::decoding(u"Expected a Boolean but found a number (at weekday)"_s));
    }

    void publicDay()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, weekday);
        QFETCH(std::optional<APIError>, error);
        ClientHarness h;
        // A token is stored on purpose, since leaving out the Authorization header proves nothing
        // without one.
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", u"/api/day"_s, reply);

        const auto result = finish(h.client.publicDay());

        QCOMPARE(result.error, error);
        if (!error)
            QCOMPARE(*result.value, weekday);
        const auto r = h.backend.requests().value(0);
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("X-App-Platform"));
        QCOMPARE(h.storedToken(), u"tok"_s);
        QVERIFY(h.announced().isEmpty());
    }

    // --- guardStatus ---

    void guardResponses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Status and body are handed over as they came, undecoded: text that isn't JSON, a 503 and
        // an empty 404 are all responses. Only a 401, a missing token and a failure to get an
        // answer have outcomes of their own, tested below.
        QTest::addRow("200") << 200 << QByteArray(R"({"guardActive":true})");
        QTest::addRow("200, not JSON") << 200 << QByteArray("not json");
        QTest::addRow("503") << 503 << QByteArray(R"({"error":"down","message":"Wartung."})");
        QTest::addRow("404") << 404 << QByteArray();
    }

    void guardResponses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", kGuard, FakeBackend::json(status, body));

        QCOMPARE(finish(h.client.guardStatus()).value, GuardFetch::response(status, body));
        QCOMPARE(h.backend.requests().value(0).header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(h.announced().isEmpty());
    }

    void guardWithoutTokenSendsNothing()
    {
        ClientHarness h;
        QCOMPARE(finish(h.client.guardStatus()).value, GuardFetch::unauthenticated());
        QVERIFY(h.backend.requests().isEmpty());
    }

    void guardUnauthorizedForCurrentTokenSignsOut()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot("{}");
        h.backend.on("GET", kGuard, FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s));

        // The caller sees the same outcome as without a token, but here the 401 was for the token
        // still in the store, so the client also deletes it, removes the snapshot and announces
        // the sign-out.
        QCOMPARE(finish(h.client.guardStatus()).value, GuardFetch::unauthenticated());
        QCOMPARE(h.storedToken(), std::nullopt);
        QVERIFY(!h.snapshotExists());
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void guardUnauthorizedForReplacedTokenKeepsState()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"old"_s));
        h.backend.on("GET", kGuard, FakeBackend::error(401, u"expired"_s, u"Abgelaufen."_s));

        // The call is started with "old" and not awaited, so that "new" can be saved before its
        // 401 is dealt with. The refusal then concerns a token no longer in use: this call still
        // ends as unauthenticated, but signing out would throw away the newer session.
        auto call = capture(h.client.guardStatus());
        QCoro::waitFor(h.store->save(u"new"_s));
        QCOMPARE(finish(call).value, GuardFetch::unauthenticated());
        QCOMPARE(h.storedToken(), u"new"_s);
        QVERIFY(h.announced().isEmpty());
    }

    void guardUnreachableIsTransport()
    {
        ClientHarness h(QUrl(u"http://127.0.0.1:1"_s));
        QCoro::waitFor(h.store->save(u"tok"_s));
        QCOMPARE(finish(h.client.guardStatus()).value, GuardFetch::transport());
    }

    // --- clientEvent ---

    void clientEventKinds_data()
    {
        QTest::addColumn<ClientEventKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addRow("watchdog") << ClientEventKind::guardWatchdog << u"guard_watchdog"_s;
        QTest::addRow("marker") << ClientEventKind::guardMarker << u"guard_marker"_s;
        QTest::addRow("decode failed") << ClientEventKind::guardDecodeFailed << u"guard_decode_failed"_s;
        QTest::addRow("closed on error") << ClientEventKind::guardClosedOnError << u"guard_closed_on_error"_s;
    }

    void clientEventKinds()
    {
        QFETCH(ClientEventKind, kind);
        QFETCH(QString, text);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The body isn't JSON and the call still succeeds, so the status alone decides and the
        // reply must not be decoded.
        h.backend.on("POST", kEvent, FakeBackend::json(200, "whatever"));

        QVERIFY(finish(h.client.clientEvent(kind)).ok());
        const auto r = h.backend.requests("POST", kEvent).value(0);
        QCOMPARE(bodyOf(r), (QJsonObject{{u"kind"_s, text}}));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
    }

    void clientEventGivesUpAtItsTimeout()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        auto slow = FakeBackend::json(200, {});
        // The reply would take 5 s and the call allows 200 ms, so it has to give up long before.
        // Running out of time is reported as transport, like having no connection.
        slow.delay = std::chrono::seconds(5);
        h.backend.on("POST", kEvent, slow);

        const auto result = finish(h.client.clientEvent(ClientEventKind::guardWatchdog, std::chrono::milliseconds(200)));
        QCOMPARE(result.error->kind, APIError::Kind::transport);
    }

    void clientEventFailureIsThrown()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("POST", kEvent, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        QCOMPARE(finish(h.client.clientEvent(ClientEventKind::guardMarker)).error,
                 APIError::server(500, u"boom"_s, u"Kaputt."_s));
    }

    // --- imageData ---

    void imageDownloads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("avatar") << u"/api/v1/avatar/7.jpg"_s;
        QTest::addRow("proof") << u"/api/v1/proofs/12/3.jpg"_s;
        // Two dots are refused only as a path segment of their own; "a..b.jpg" is a plain file
        // name.
        QTest::addRow("dots inside a name") << u"/api/v1/proofs/a..b.jpg"_s;
    }

    void imageDownloads()
    {
        QFETCH(QString, path);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        // The length is given because the data contains zero bytes. Without it QByteArray would
        // stop at the first one and keep 4 of the 11 bytes, and the test would miss an image cut
        // short on the way.
        const QByteArray image("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11);
        auto reply = FakeBackend::json(200, image);
        reply.contentType = "image/jpeg";
        h.backend.on("GET", path, reply);

        QCOMPARE(finish(h.client.imageData(path)).value, image);
        QCOMPARE(h.backend.requests().value(0).header("Authorization"), QByteArray("Bearer tok"));
    }

    void imagePathsRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("letter case") << u"/api/v1/Avatar/7.jpg"_s;
        QTest::addRow("other version") << u"/api/v2/proofs/7.jpg"_s;
        QTest::addRow("bare folder") << u"/api/v1/avatar"_s;
        QTest::addRow("other endpoint") << u"/api/v1/today"_s;
        QTest::addRow("absolute URL") << u"http://example.com/api/v1/proofs/1.jpg"_s;
        // Begins with an allowed folder but resolves to /api/v1/auth/logout, so checking the
        // prefix alone is not enough.
        QTest::addRow("dot dot") << u"/api/v1/proofs/../auth/logout"_s;
        QTest::addRow("dot dot at the end") << u"/api/v1/avatar/x/.."_s;
        QTest::addRow("dot") << u"/api/v1/proofs/./1.jpg"_s;
        // %2e is an encoded dot: once decoded, this path leads to /api/v1/today. The check has to
        // see through the encoding, in either letter case and when only one of the dots is
        // encoded.
        QTest::addRow("encoded dots") << u"/api/v1/proofs/%2e%2e/today"_s;
        QTest::addRow("half-encoded dots") << u"/api/v1/proofs/.%2E/today"_s;
        QTest::addRow("encoded slash") << u"/api/v1/proofs/..%2Ftoday"_s;
        QTest::addRow("encoded slash, lower case") << u"/api/v1/proofs/a%2fb"_s;
        QTest::addRow("query") << u"/api/v1/proofs/1.jpg?size=big"_s;
        QTest::addRow("fragment") << u"/api/v1/avatar/1.jpg#x"_s;
    }

    void imagePathsRefused()
    {
        QFETCH(QString, path);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));

        // The error looks like a server's 400, but the client makes it itself. The request list
        // stays empty, so the token is never sent along with a refused path.
        QCOMPARE(finish(h.client.imageData(path)).error, APIError::server(400, u"invalid_path"_s, u"Ungültige Anfrage."_s));
        QVERIFY(h.backend.requests().isEmpty());
    }

    // --- eventsRequest ---

    void eventsRequest()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.client.setBuildNumber(u"42"_s);

        // This only builds the request for the event stream and sends nothing; the caller opens
        // the connection. Hence the headers are read from the request itself and the backend must
        // have seen no traffic.
        const QNetworkRequest request = QCoro::waitFor(h.client.eventsRequest());

        QCOMPARE(request.url(), QUrl(h.backend.baseUrl().toString() + u"/api/v1/events"_s));
        QCOMPARE(request.rawHeader("Accept"), QByteArray("text/event-stream"));
        QCOMPARE(request.rawHeader("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(request.rawHeader("X-App-Platform"), QByteArray("macos"));
        QCOMPARE(request.rawHeader("X-App-Build"), QByteArray("42"));
        QCOMPARE(request.rawHeader("X-App-Features"), QByteArray("partner-day"));
        // In milliseconds, so 70 s. Qt aborts a transfer when no bytes arrive for that long, so a
        // stream that keeps sending may stay open beyond it.
        QCOMPARE(request.transferTimeout(), 70000);
        QVERIFY(h.backend.requests().isEmpty());
    }

    void eventsRequestWithoutToken()
    {
        ClientHarness h;
        const auto result = finish(h.client.eventsRequest());
        // Checked first, since result.error is dereferenced on the next line and holds nothing if
        // the call succeeded.
        QVERIFY2(!result.ok(), "built without a token");
        QCOMPARE(*result.error, APIError::unauthenticated(u"Bitte melde dich an."_s));
    }
};

// The tests need an event loop for network and coroutines but no windows, so a QCoreApplication is
// enough and they run without a display.
QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_SignIn.moc"
