// The settings screen's state over a real session and the fake backend: the sign-outs in their
// order and with their texts, the launch-at-login switch on a real autostart folder, the version
// line.

#include "Morvane/App/Window/LaunchAtLogin.h"
#include "Morvane/App/Window/SettingsScreenState.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Morvane/ProofsCore/BlobModel.h"
#include "SessionHarness.h"
#include "TestWaits.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

const QString kLogout = u"/api/v1/auth/logout"_s;
const QString kLogoutAll = u"/api/v1/auth/logout-all"_s;
// The device token "dev/1" has to arrive as one path segment, so its slash is expected as %2F.
const QString kDevice = u"/api/v1/push/apns/dev%2F1"_s;

// Sets the screen up in order: session started, replies in place, device token stored, and then
// the state gets its settings store and last the session. From then on it loads without a further
// call.
struct Screen
{
    Screen()
    {
        QVERIFY(FakeBackend::waitFor([&] { return h.session->hasStarted(); }));
        h.backend().on("GET", u"/api/v1/settings"_s,
                       FakeBackend::json(200, R"({"morningAt":"08:00","eveningAt":"18:00","email":""})"));
        h.backend().on("DELETE", kDevice, FakeBackend::json(204, {}));
        h.defaults->setValue(PushCoordinator::deviceTokenKey(), u"dev/1"_s);
        state.setSettingsStore(h.defaults.get());
        state.setSession(h.session.get());
    }
    QStringList paths() const
    {
        QStringList out;
        // The settings request belongs to the screen's load and may land before, between or after
        // the sign-out's requests. Leaving it out keeps the list down to what the tests compare,
        // for example "POST /api/v1/auth/logout".
        for (const auto &request : h.net.backend.requests())
            if (request.path != u"/api/v1/settings")
                out.append(QString::fromLatin1(request.method) + u' ' + request.path);
        return out;
    }

    // h is declared first and so destroyed last: the state is handed the session and the settings
    // store as plain pointers.
    SessionHarness h{{.token = true}};
    SettingsScreenState state;
};

} // namespace

class TestSettingsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sends QStandardPaths to its test folders, so that files placed through it stay out of the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A new blob ready under the old path: the session's image cache forgets it, the pictures
    // the views hold announce it, and the next ask fetches the new picture.
    void aNewBlobIsFetchedAgain()
    {
        TestSupport::TestWaits waits; // outlives the screen's blob model
        Screen s;
        const QString path = u"/api/v1/avatar/blob-anna.png"_s;
        const auto png = [](QColor colour) {
            QImage image(20, 20, QImage::Format_RGB32);
            image.fill(colour);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            FakeBackend::Reply reply;
            reply.body = bytes;
            reply.contentType = "image/png";
            return reply;
        };
        s.h.backend().on("GET", path, png(Qt::red));
        const std::optional<QImage> before = QCoro::waitFor(s.state.pictures()->image(path));
        QVERIFY(before);
        QCOMPARE(before->pixelColor(1, 1), QColor(Qt::red));

        s.state.blob()->setWaits(&waits);
        s.h.backend().on("POST", u"/api/v1/blob/generate"_s, FakeBackend::json(200, R"({"status":"pending"})"));
        // The ready blob has the same path as before. The path alone thus gives the cache no sign
        // of a new picture, and it would go on handing out the red one unless it is told to
        // forget.
        s.h.backend().on("GET", u"/api/v1/blob/status"_s,
                         FakeBackend::json(200, QByteArrayLiteral(R"({"status":"ready","blob":")") + path.toUtf8()
                                                    + QByteArrayLiteral(R"("})")));
        s.h.backend().on("GET", path, png(Qt::blue));
        QSignalSpy forgotten(s.state.pictures(), &PictureLoader::pictureForgotten);
        QImage selfie(64, 64, QImage::Format_RGB32);
        selfie.fill(Qt::green);
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        selfie.save(&out, "JPEG");
        QCoro::Task<> generating = s.state.blob()->generate(jpeg);
        // generate() runs as far as its first wait and stops there. A wait must have begun before
        // fireLast(), which otherwise has nothing to end; the task then finishes with the ready
        // status.
        QVERIFY(waits.waitForStart(1));
        waits.fireLast();
        QCoro::waitFor(std::move(generating));
        QCOMPARE(forgotten.count(), 1);
        QCOMPARE(forgotten.at(0).at(0).toString(), path);
        const std::optional<QImage> after = QCoro::waitFor(s.state.pictures()->image(path));
        QVERIFY(after);
        QCOMPARE(after->pixelColor(1, 1), QColor(Qt::blue));
        // Two fetches in the whole test: the red picture once and, after it was forgotten, the
        // blue one once.
        QCOMPARE(s.h.backend().count("GET", path), 2);
    }

    // The push device goes first, while the session still holds its token.
    void signOutOrder_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<QVariant>("error");
        QTest::addRow("signed out") << FakeBackend::json(200, "{}") << true << QVariant();
        // A 401 counts as signed out: the backend has no session left to end, so the stored token
        // goes and no text is shown.
        QTest::addRow("the backend knew the session no more")
            << FakeBackend::error(401, u"unauthorized"_s, u"Bitte melde dich an."_s) << true << QVariant();
        // A failure keeps the token, so the user can try again, and shows the screen's own
        // sentence in place of the backend's "Kaputt.".
        QTest::addRow("the backend failed")
            << FakeBackend::error(500, u"boom"_s, u"Kaputt."_s) << false
            << QVariant(u"Abmelden geht gerade nicht. Prüf die Verbindung und versuch es noch einmal."_s);
    }
    void signOutOrder()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, signedOut);
        QFETCH(QVariant, error);
        Screen s;
        s.h.backend().on("POST", kLogout, reply);
        // The screen's load: the settings, then the notification status.
        QVERIFY(FakeBackend::waitFor([&] { return s.state.model()->isLoaded() && s.h.center->queries > 0; }));
        // Both baselines are taken after the load has finished. A notification query of the load
        // that came in later would look like the re-read that follows a failed sign-out, and
        // earlier requests would show up in paths().
        const int queries = s.h.center->queries;
        s.h.backend().clearLog();

        QCoro::waitFor(s.state.signOut());
        QCOMPARE(s.paths(), (QStringList{u"DELETE "_s + kDevice, u"POST "_s + kLogout}));
        QCOMPARE(!s.h.net.storedToken().has_value(), signedOut);
        // A null of whatever type is folded into an invalid QVariant, so the comparison turns on
        // whether there is a text and not on how the state expresses that there is none.
        QCOMPARE(s.state.signOutErrorValue().isNull() ? QVariant() : s.state.signOutErrorValue(), error);
        // Only a failure re-reads the notification status.
        QCOMPARE(s.h.center->queries > queries, !signedOut);
    }

    // A new press removes the text at once; it comes back only if that attempt fails too.
    void signOutAgainClearsTheText()
    {
        Screen s;
        s.h.backend().on("POST", kLogout, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));
        QCoro::waitFor(s.state.signOut());
        QVERIFY(!s.state.signOutErrorValue().isNull());
        // The 200 ms delay keeps the second attempt under way when signOut() returns its task, so
        // the next check sees the text gone before the outcome is known.
        FakeBackend::Reply slow = FakeBackend::json(200, "{}");
        slow.delay = std::chrono::milliseconds(200);
        s.h.backend().on("POST", kLogout, slow);
        QCoro::Task<> again = s.state.signOut();
        QVERIFY(s.state.signOutErrorValue().isNull());
        QCoro::waitFor(std::move(again));
        QVERIFY(s.state.signOutErrorValue().isNull());
    }

    void signOutEverywhereTexts_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("text");
        // Unlike the plain sign-out, this one passes on the message that came with the server's
        // error.
        QTest::addRow("server") << FakeBackend::error(503, u"busy"_s, u"Gerade viel los."_s) << u"Gerade viel los."_s;
    }
    void signOutEverywhereTexts()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, text);
        Screen s;
        s.h.backend().on("POST", kLogoutAll, reply);
        s.h.backend().clearLog();
        QCoro::waitFor(s.state.signOutEverywhere());
        QCOMPARE(s.paths(), (QStringList{u"DELETE "_s + kDevice, u"POST "_s + kLogoutAll}));
        // The failed call leaves the session signed in, although the push device has already been
        // removed by then.
        QVERIFY(s.h.net.storedToken().has_value());
        QCOMPARE(s.state.signOutErrorValue().toString(), text);
    }

    void failureTexts_data()
    {
        QTest::addColumn<int>("kind"); // 0 unauthenticated, 1 server, 2 transport, 3 decoding, 4 not a backend error
        QTest::addColumn<QString>("text");
        // The first two kinds bring a message meant for people, and it comes through unchanged.
        // The details of the others, "refused", "$.x" and "other", are replaced by fixed
        // sentences.
        QTest::addRow("unauthenticated") << 0 << u"Bitte melde dich an."_s;
        QTest::addRow("server") << 1 << u"Gerade viel los."_s;
        QTest::addRow("transport") << 2 << u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s;
        QTest::addRow("decoding") << 3 << u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
        QTest::addRow("other") << 4 << u"Das hat nicht geklappt."_s;
    }
    void failureTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // signOutEverywhereText() takes the error as a caught exception; make_exception_ptr
        // supplies one without a throw. The runtime_error stands for whatever is not an APIError.
        std::exception_ptr failure;
        switch (kind) {
        case 0: failure = std::make_exception_ptr(APIError::unauthenticated(u"Bitte melde dich an."_s)); break;
        case 1: failure = std::make_exception_ptr(APIError::server(503, u"busy"_s, u"Gerade viel los."_s)); break;
        case 2: failure = std::make_exception_ptr(APIError::transport(u"refused"_s)); break;
        case 3: failure = std::make_exception_ptr(APIError::decoding(u"$.x"_s)); break;
        default: failure = std::make_exception_ptr(std::runtime_error("other")); break;
        }
        QCOMPARE(SettingsScreenState::signOutEverywhereText(failure), text);
    }

    void versionLine_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("line");
        QTest::addRow("both") << u"1.0.0"_s << u"42"_s << u"Version 1.0.0 (42)"_s;
        QTest::addRow("no build number") << u"1.0.0"_s << QString() << u"Version 1.0.0 (?)"_s;
        QTest::addRow("neither") << QString() << QString() << u"Version ? (?)"_s;
    }
    void versionLine()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, line);
        QCOMPARE(SettingsScreenState::versionLine(version, build), line);
    }

    // The switch shows the autostart entry as read back, whatever was asked.
    void launchSwitchSettlesOnTheEntry()
    {
        Screen s;
        // An entry left behind by an earlier run would make the first check fail.
        QFile::remove(LaunchAtLogin::autostartFile());
        SettingsModel *model = s.state.model();
        QVERIFY(!model->launchesAtLogin());
        model->setLaunchesAtLogin(true);
        QVERIFY(QFile::exists(LaunchAtLogin::autostartFile()));
        QVERIFY(model->launchesAtLogin());

        // An entry the desktop switched off (Hidden) counts as off after the next switch.
        QFile file(LaunchAtLogin::autostartFile());
        // Appending keeps the entry as the switch wrote it and adds the one key. The file still
        // exists afterwards, so isEnabled() must read its content and not merely look for it.
        QVERIFY(file.open(QIODevice::Append));
        file.write("Hidden=true\n");
        file.close();
        QVERIFY(!LaunchAtLogin::isEnabled());
        model->setLaunchesAtLogin(false);
        QVERIFY(!model->launchesAtLogin());
        QFile::remove(LaunchAtLogin::autostartFile());
    }

    // Without a loaded day both are empty strings.
    void nameAndBlobFromTheDay()
    {
        Screen s;
        QCOMPARE(s.state.signedInLine(), QString());
        QCOMPARE(s.state.userBlob(), QString());
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_SettingsScreen.moc"
