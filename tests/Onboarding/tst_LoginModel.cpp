/*
 * Sign-in is driven the way a screen would do it: name and password are set on the model, then
 * login runs with a given client, or submit with the one set before. The tests compare what
 * reached the backend with what the model shows afterwards: busy state, error text and the fields
 * themselves. Replies are registered before the attempt starts, and waitFor runs the event loop
 * until the attempt is over.
 */
#include "Morvane/Onboarding/LoginModel.h"
#include "tests/Backend/ClientHarness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// The token in here is the one expected in the store after a successful sign-in.
const QByteArray welcome = R"({"token":"tok-anna","user":{"id":1,"name":"Anna"}})";

// A body that is not a JSON object comes back as an empty object, so a comparison fails instead of
// crashing.
QJsonObject body(const FakeBackend::Request &request) { return QJsonDocument::fromJson(request.body).object(); }

} // namespace

// The sign-in screen's model against the fake backend.
class TestLoginModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void canSubmit_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expected");

        QTest::addRow("both filled") << u"anna"_s << u"geheim"_s << true;
        QTest::addRow("name with blanks around") << u" \tanna \t"_s << u"geheim"_s << true;
        QTest::addRow("name of spaces and tabs") << u" \t  "_s << u"geheim"_s << false;
        QTest::addRow("name of a line break") << u"\n"_s << u"geheim"_s << true; // only spaces and tabs go
        // Unlike the name, the password is not trimmed, so blanks alone count as one.
        QTest::addRow("password of spaces") << u"anna"_s << u"   "_s << true;
        QTest::addRow("no password") << u"anna"_s << QString() << false;
        QTest::addRow("nothing") << QString() << QString() << false;
    }

    void canSubmit()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(bool, expected);
        LoginModel model;
        QSignalSpy changed(&model, &LoginModel::canSubmitChanged);
        model.setUsername(username);
        model.setPassword(password);
        QCOMPARE(model.canSubmit(), expected);
        // The name is set first and cannot flip the state without a password. In the accepted rows
        // the password then flips it once, from false to true; in the others it never changes.
        QCOMPARE(changed.count(), expected ? 1 : 0);
    }

    void signInSendsTrimmedNameExactPasswordAndDeviceName()
    {
        ClientHarness h;
        h.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::json(200, welcome));
        LoginModel model;
        model.setUsername(u"  anna\t"_s);
        model.setPassword(u"  ge heim "_s);
        QSignalSpy busy(&model, &LoginModel::isBusyChanged);

        QCoro::waitFor(model.login(&h.client));

        const auto sent = h.backend.requests("POST", u"/api/v1/auth/login"_s);
        QCOMPARE(sent.size(), 1);
        // Whole objects are compared, so an extra field would fail as well as a missing one. The
        // name loses its blanks, the password keeps the outer and the inner ones.
        QCOMPARE(body(sent.first()),
                 (QJsonObject{{u"username"_s, u"anna"_s}, {u"password"_s, u"  ge heim "_s}, {u"deviceName"_s, u"iPhone"_s}}));
        QCOMPARE(h.storedToken(), std::optional(u"tok-anna"_s));
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedIn});
        QCOMPARE(busy.count(), 2); // on, then off
        QVERIFY(!model.isBusy());
        QVERIFY(model.errorMessageValue().isNull());
        QCOMPARE(model.password(), u"  ge heim "_s); // kept until the screen goes away
        // Trimming applies to what is sent, not to the text in the field.
        QCOMPARE(model.username(), u"  anna\t"_s);
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::addRow("wrong credentials with a readable body")
            << 401 << QByteArray(R"({"error":"invalid_credentials","message":"Name oder Passwort stimmt nicht."})")
            << u"Name oder Passwort stimmt nicht."_s;
        QTest::addRow("unreadable error body")
            << 401 << QByteArray("<html>nope</html>") << u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
        QTest::addRow("server failure with its message")
            << 503 << QByteArray(R"({"error":"maintenance","message":"Wartung bis 8 Uhr."})") << u"Wartung bis 8 Uhr."_s;
        // The status is a success, but the token is a number and the user is absent. It has to end
        // like a failure, with the same general text as an unreadable error body.
        QTest::addRow("success that does not decode")
            << 200 << QByteArray(R"({"token":7})") << u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
    }

    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        ClientHarness h;
        h.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::json(status, reply));
        LoginModel model;
        model.setUsername(u"anna"_s);
        model.setPassword(u"falsch"_s);
        QCoro::waitFor(model.login(&h.client));

        QCOMPARE(model.errorMessageValue(), QVariant(shown));
        QVERIFY(!model.isBusy());
        // Name and password survive a failure, so another attempt is possible without typing them
        // again.
        QVERIFY(model.canSubmit());
        QCOMPARE(model.password(), u"falsch"_s);
        QVERIFY(!h.storedToken());
        QVERIFY(h.announced().isEmpty()); // a rejected sign-in signs nothing out
    }

    void networkDown()
    {
        // Port 1 of the local machine normally refuses connections, so the attempt fails without
        // any HTTP status. That gets a text of its own, different from the one for an unreadable
        // reply.
        ClientHarness h(QUrl(u"http://127.0.0.1:1"_s));
        LoginModel model;
        model.setUsername(u"anna"_s);
        model.setPassword(u"geheim"_s);
        QCoro::waitFor(model.login(&h.client));
        QCOMPARE(model.errorMessageValue(), QVariant(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));
    }

    void eachAttemptClearsThenShowsAgain()
    {
        ClientHarness h;
        h.backend.on("POST", u"/api/v1/auth/login"_s,
                     FakeBackend::error(401, u"invalid_credentials"_s, u"Stimmt nicht."_s));
        LoginModel model;
        model.setUsername(u"anna"_s);
        model.setPassword(u"falsch"_s);
        QCoro::waitFor(model.login(&h.client));

        QList<QVariant> seen; // the error text at each change
        // Connected only after the first attempt has left its error, so the list holds just the
        // changes of the second.
        connect(&model, &LoginModel::errorMessageChanged, this, [&] { seen.append(model.errorMessageValue()); });
        QCoro::waitFor(model.login(&h.client));
        // Gone while the attempt runs, then the same text again (so the notice appears and speaks anew).
        QCOMPARE(seen, (QList<QVariant>{QVariant::fromValue(nullptr), QVariant(u"Stimmt nicht."_s)}));
    }

    void oneSignInAtATime()
    {
        ClientHarness h;
        // The delay of 100 ms keeps the first sign-in running while the further attempts below are
        // made.
        h.backend.on("POST", u"/api/v1/auth/login"_s, [](const FakeBackend::Request &) {
            auto reply = FakeBackend::json(200, welcome);
            reply.delay = std::chrono::milliseconds(100);
            return reply;
        });
        LoginModel model;
        model.setClient(&h.client);
        model.setUsername(u"anna"_s);
        model.setPassword(u"geheim"_s);
        QSignalSpy busy(&model, &LoginModel::isBusyChanged);

        model.submit();
        // Busy has to be set by the time submit returns, before the event loop runs again;
        // otherwise a quick second Return could start another request.
        QVERIFY(model.isBusy());
        QVERIFY(!model.canSubmit());
        model.submit(); // Return while it runs: nothing
        // This call has to return while the first sign-in is still waiting for its reply. If it
        // lasted until the end, the change back to idle would already be past and the wait below
        // would time out.
        QCoro::waitFor(model.login(&h.client));
        QVERIFY(busy.wait(5000));
        QVERIFY(!model.isBusy());
        // Three attempts, one request. It is counted after the first has finished, so a late
        // second one would have had time to show.
        QCOMPARE(h.backend.count("POST", u"/api/v1/auth/login"_s), 1);
    }

    void blankNameDoesNothing()
    {
        ClientHarness h;
        LoginModel model;
        model.setUsername(u" \t"_s);
        model.setPassword(u"geheim"_s);
        QSignalSpy busy(&model, &LoginModel::isBusyChanged);
        QCoro::waitFor(model.login(&h.client));
        // The name trims to nothing, so login itself turns back before going busy; callers need
        // not ask canSubmit first. No error appears and no request of any kind goes out.
        QCOMPARE(busy.count(), 0);
        QVERIFY(model.errorMessageValue().isNull());
        QVERIFY(h.backend.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLoginModel)
#include "tst_LoginModel.moc"
