// The session against the fake backend: what it starts from, how it follows sign-in and
// sign-out, the refresh on becoming active and the sign-out on every device.

#include "SessionHarness.h"

#include "Morvane/TodayScreen/DuelShareState.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace SessionTest;
using namespace TodayTest;

namespace {

// Apart from the data tables, each test builds a SessionHarness, drives its session through the
// client, the keychain or the session's own calls, and compares state, signals and the requests
// the fake backend recorded. Changes of sign-in state reach the session over the client's
// authStates signal, and authStateHandled marks the end of the reaction, so the tests wait for
// that signal before they look at what is left. Spies and connections are made before the action
// they watch. Held keychain answers and a held reminders read let two tests look at the state
// halfway through an operation.
const QString kLogoutAll = u"/api/v1/auth/logout-all"_s;

// A 200 with a token and a user, which the client accepts as a successful login. The tests
// register it for the login path before they call login().
FakeBackend::Reply loginReply()
{
    return FakeBackend::json(200, R"({"token":"token-2","user":{"id":1,"name":"Anna"}})");
}

} // namespace

// Qt Test runs the private slots. One ending in _data fills the table for the slot of the same
// name, which then runs once per row with a harness of its own.
class TestAppSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The optional keeps a missing file (nullopt) apart from a file of zero bytes. Neither seeds a
    // day, but the empty file has to be there still after the start.
    void startingPoint_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("seeded");

        const QByteArray dayBytes = bytesOf(day());
        // These bytes do decode, as the next row shows, so here the missing token alone accounts
        // for the day not being shown.
        QTest::addRow("no token: the kept day is not read") << false << std::optional(dayBytes) << false << false;
        QTest::addRow("token and the kept day") << true << std::optional(dayBytes) << true << true;
        QTest::addRow("token, no file") << true << std::optional<QByteArray>() << true << false;
        QTest::addRow("token, empty file") << true << std::optional(QByteArray()) << true << false;
        // Well-formed JSON, but dayKey is a number where the day holds a string. Decoding fails,
        // and the session still starts signed in, without a day.
        QTest::addRow("token, a file that is no day") << true << std::optional(QByteArray(R"({"dayKey":1})")) << true
                                                      << false;
    }

    void startingPoint()
    {
        QFETCH(bool, token);
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(bool, signedIn);
        QFETCH(bool, seeded);

        SessionHarness h({.token = token, .snapshot = file});

        QCOMPARE(h.session->isSignedIn(), signedIn);
        QCOMPARE(h.today().today().has_value(), seeded);
        // A failed QCOMPARE returns from the test, so today() does hold a value when it is
        // dereferenced here.
        if (seeded)
            QCOMPARE(h.today().today()->dayKey, u"2025-03-04"_s);
        QCOMPARE(h.session->selectedTab(), AppTab::heute);
        // Nothing is asked of the backend at start, and a file that does not decode stays.
        QCOMPARE(h.backend().requests().size(), 0);
        QCOMPARE(h.net.snapshotExists(), file.has_value());
    }

    // The keychain holds a token but reports a failure when read. A failed read does not say that
    // there is no token, so the session must not fall back to signed out. The failure also counts
    // as an answer, which is why hasStarted() is already true.
    void aKeyringThatCannotSayKeepsTheUserSignedIn()
    {
        const KeyringFailure locked{KeyringFailure::Reason::locked, u"locked"_s};
        SessionHarness h({.token = true, .snapshot = bytesOf(day()), .keyringFailure = locked});

        QVERIFY(h.session->hasStarted());
        QVERIFY(h.session->isSignedIn());
        QVERIFY(h.today().today().has_value()); // the kept day is shown meanwhile
        QCOMPARE(h.session->keyringNotice(),
                 u"Der Schlüsselbund ist gesperrt. Entsperre ihn, damit Morvane deine Anmeldung lesen kann."_s);
        QCOMPARE(h.net.keychain->unlocksAllowed, 1); // launch may ask once
    }

    // Starting has two stages: readyToShow comes when the patience of 50 ms runs out, started when
    // the keyring has answered. In between, the session can be shown with a notice although it
    // does not know yet whether there is a token.
    void launchWaitsForTheKeyringOnlySoLong()
    {
        SessionHarness h({.token = true,
                          .keyringAnswers = InMemoryKeychain::Answers::onDemand,
                          .keyringPatience = std::chrono::milliseconds(50)});
        // The spy is attached after construction, so the two checks below also establish that the
        // signal had not fired before anything was listening.
        QSignalSpy ready(h.session.get(), &AppSession::readyToShow);
        QVERIFY(!h.session->hasStarted());
        QVERIFY(!h.session->isReadyToShow());

        QVERIFY(ready.wait());
        QVERIFY(h.session->isReadyToShow());
        QVERIFY(!h.session->hasStarted());
        QCOMPARE(h.session->keyringNotice(),
                 u"Der Schlüsselbund antwortet nicht. Morvane kann deine Anmeldung gerade nicht lesen."_s);

        // The answer, when it comes, is taken up; readyToShow is not announced again.
        QSignalSpy started(h.session.get(), &AppSession::started);
        h.net.keychain->answerAll();
        // wait() reports emissions that come after it was called. The answer may already be taken
        // up inside answerAll(), so the count is looked at first; without that the test could wait
        // in vain.
        QVERIFY(started.count() == 1 || started.wait());
        QVERIFY(h.session->isSignedIn());
        QCOMPARE(h.session->keyringNotice(), QString());
        QCOMPARE(ready.count(), 1);
    }

    // The start read is held back while a sign-in is announced. Its answer, no token, describes
    // the time before the sign-in and must not undo it when it arrives late.
    void anAnnouncementMeanwhileKnowsBetterThanTheStartRead()
    {
        SessionHarness h({.keyringAnswers = InMemoryKeychain::Answers::onDemand});
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);
        QCOMPARE(h.net.keychain->pending(), 1); // the start read, no token
        // The signal is emitted directly, with no login request behind it, so the session learns
        // of the sign-in from the announcement alone.
        Q_EMIT h.net.client.authStates(AuthState::signedIn);
        QVERIFY(h.waitForHandled(handled, 1));
        QVERIFY(h.session->isSignedIn());

        QSignalSpy started(h.session.get(), &AppSession::started);
        // Index 0 is the start read, the one request found pending above.
        h.net.keychain->answer(0);
        QVERIFY(started.count() == 1 || started.wait());
        QVERIFY(h.session->isSignedIn()); // the older read does not sign out
    }

    // Puts something in each place the sign-out has to empty, records the order of the signals,
    // and then checks both the order and what remains.
    void signOutEmptiesWhatWasTheUsers()
    {
        SessionHarness h({.token = true, .snapshot = bytesOf(day())});
        h.session->setSelectedTab(AppTab::einstellungen);
        // Of the two keys written here, widgetEntry has to go with the user, while
        // planReminderListIDs has to survive the sign-out.
        h.shared->setValue(u"widgetEntry"_s, QVariantMap{{u"done"_s, 1}});
        h.shared->setValue(u"planReminderListIDs"_s, QStringList{u"list-1"_s});
        h.putCachedImage();
        // The duel clip shows the partner's picture and name.
        QVERIFY(QDir().mkpath(DuelShareState::clipFolder()));
        {
            // The inner block closes the file before the sign-out, so the content is written out
            // and no open handle is in the way when the file is removed.
            QFile clip(DuelShareState::clipFile());
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write("clip");
        }

        // Four signals append to one list, which makes their order across different objects
        // comparable. The connections come after the setup above, so the values and the tab set
        // there leave no entries.
        QStringList order;
        connect(h.session.get(), &AppSession::isSignedInChanged, [&] { order.append(u"signed out"_s); });
        connect(h.shared.get(), &Platform::SettingsStore::valueChanged,
                [&](const QString &key) { order.append(u"removed "_s + key); });
        connect(h.session.get(), &AppSession::selectedTabChanged,
                [&] { order.append(u"tab "_s + h.session->selectedTabName()); });
        connect(&h.today(), &TodayModel::todayChanged, [&] { order.append(u"day gone"_s); });
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);

        // This waits for the client's side of the sign-out. The session's reaction may still be
        // running afterwards, so the count of handled announcements is awaited as well.
        QCoro::waitFor(h.net.client.signOutLocally());
        QVERIFY(h.waitForHandled(handled, 1));

        // Comparing the whole list also shows that no second key was removed and that no step was
        // announced twice. The tab entry is there because the tab was moved to einstellungen
        // beforehand.
        QCOMPARE(order, (QStringList{u"signed out"_s, u"removed widgetEntry"_s, u"tab heute"_s, u"day gone"_s}));
        QVERIFY(!h.session->isSignedIn());
        QVERIFY(!h.shared->contains(u"widgetEntry"_s));
        QVERIFY(h.shared->contains(u"planReminderListIDs"_s));
        QVERIFY(!h.today().today().has_value());
        // The image cache is cleared before the announcement counts as handled.
        QVERIFY(!h.imageCacheExists());
        QVERIFY(!QFile::exists(DuelShareState::clipFile()));
    }

    // The second sign-out is requested without waiting for the first to be handled. The data put
    // back between the two reactions shows that the second one cleans up in full, although the
    // session is signed out by then.
    void signOutsAreHandledOneAfterTheOther()
    {
        SessionHarness h({.token = true, .snapshot = bytesOf(day())});
        h.session->setSelectedTab(AppTab::woche);
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);
        QSignalSpy signedInChanges(h.session.get(), &AppSession::isSignedInChanged);
        QSignalSpy tabChanges(h.session.get(), &AppSession::selectedTabChanged);

        // What the first left behind is there again when the second is handled.
        connect(h.session.get(), &AppSession::authStateHandled, [&] {
            // Slots run in the order they were connected, so the spy has already counted when this
            // lambda runs: 1 after the first reaction, 2 after the second. Nothing is put back the
            // second time, and the checks below see what the second reaction removed.
            if (handled.count() == 1) {
                h.shared->setValue(u"widgetEntry"_s, 2);
                h.putCachedImage();
            }
        });
        h.shared->setValue(u"widgetEntry"_s, 1);
        h.putCachedImage();
        QCoro::waitFor(h.net.client.signOutLocally());
        QCoro::waitFor(h.net.client.signOutLocally());
        QVERIFY(h.waitForHandled(handled, 2));

        QVERIFY(!h.shared->contains(u"widgetEntry"_s));
        QVERIFY(!h.imageCacheExists());
        // The second sign-out finds the session signed out and the tab on heute, so neither signal
        // is emitted again.
        QCOMPARE(signedInChanges.count(), 1);
        QCOMPARE(tabChanges.count(), 1);
    }

    // A reaction that throws does not end the following: the next announcement is handled.
    void aThrowingReactionStopsNothing()
    {
        SessionHarness h({.token = true});
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);
        // Switched on after the harness is built, so the start itself is not affected. It stays on
        // for the rest of the test, the sign-in included.
        h.suiteThrows = true;
        // Has to be registered before the message is logged. It also works as a check, since Qt
        // Test fails the test if the announced message never appears.
        QTest::ignoreMessage(QtWarningMsg, "The reaction to a sign-in change failed: the shared suite is broken");
        // The result is not awaited here; the wait for authStateHandled below covers it. That
        // signal comes even though the reaction threw, and isSignedIn() is false because the flag
        // changes before the shared store is cleaned.
        h.net.client.signOutLocally();
        QVERIFY(h.waitForHandled(handled, 1));
        QVERIFY(!h.session->isSignedIn());

        h.backend().on("POST", u"/api/v1/auth/login"_s, loginReply());
        const auto signedIn = finish(h.net.client.login(u"anna"_s, u"morvane"_s, u"Rechner"_s));
        QVERIFY2(signedIn.ok(), signedIn.why());
        QVERIFY(h.waitForHandled(handled, 2));
        QVERIFY(h.session->isSignedIn());
    }

    // A login through the client flips the state once. The session reacts to the announcement, so
    // the flag is checked after handling and not straight after login() returns.
    void signInShowsTheUser()
    {
        SessionHarness h;
        QVERIFY(!h.session->isSignedIn());
        h.backend().on("POST", u"/api/v1/auth/login"_s, loginReply());
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);
        QSignalSpy changes(h.session.get(), &AppSession::isSignedInChanged);

        const auto signedIn = finish(h.net.client.login(u"anna"_s, u"morvane"_s, u"Rechner"_s));
        QVERIFY2(signedIn.ok(), signedIn.why());
        QVERIFY(h.waitForHandled(handled, 1));
        QVERIFY(h.session->isSignedIn());
        QCOMPARE(changes.count(), 1);
        // A sign-in does not read "today.json" again and fetches nothing by itself.
        QVERIFY(!h.today().today().has_value());
        QCOMPARE(h.backend().count("GET", kToday), 0);

        // Announced again while signed in: nothing changes, nothing is announced.
        Q_EMIT h.net.client.authStates(AuthState::signedIn);
        // Waiting for the second handling matters: without it, the unchanged count would be read
        // before the session had looked at the repeated announcement.
        QVERIFY(h.waitForHandled(handled, 2));
        QCOMPARE(changes.count(), 1);
    }

    void selectedTab()
    {
        SessionHarness h;
        QSignalSpy changes(h.session.get(), &AppSession::selectedTabChanged);
        h.session->setSelectedTab(AppTab::heute);
        // The tab already is heute, nirgends names no tab, and Woche differs from the raw value
        // woche in its capital. None of the three calls may change the tab or emit, so the count
        // stays 0 until the exact name is given.
        h.session->setSelectedTabName(u"nirgends"_s);
        h.session->setSelectedTabName(u"Woche"_s); // raw values only
        QCOMPARE(changes.count(), 0);
        h.session->setSelectedTabName(u"woche"_s);
        QCOMPARE(h.session->selectedTab(), AppTab::woche);
        QCOMPARE(changes.count(), 1);
    }

    // Without a sign-in, refreshOnActive() has to end without touching the backend, the
    // notification centre or the reminders.
    void becomingActiveWhileSignedOut()
    {
        SessionHarness h;
        QCoro::waitFor(h.session->refreshOnActive());
        QCOMPARE(h.backend().requests().size(), 0);
        QCOMPARE(h.center->queries, 0);
        QCOMPARE(h.reminderStore->reads(), 0);
    }

    // Holds the read of the reminder lists open to look at the state halfway: the day and the push
    // status do not wait for the reminders, but the ticks do.
    void becomingActiveRefreshesThenTicks()
    {
        SessionHarness h({.token = true});
        // The chosen list and the completed reminder in it are what lead to the POST for item 103
        // further down.
        h.reminders->setSelected(u"work"_s, true);
        h.reminderStore->remindersLists = {{u"work"_s, u"Arbeit"_s}};
        h.reminderStore->completedNow = {{u"Oma anrufen"_s, QDateTime(QDate(2025, 3, 4), QTime(8, 0), Qt::UTC)}};
        // As long as this promise is unfinished, the read of the lists stays suspended. finish()
        // below lets it go on.
        QPromise<void> listsRead;
        listsRead.start();
        h.reminderStore->holdLists = listsRead.future();
        h.backend().on("GET", kToday, dayReply(day()));
        h.backend().on("POST", u"/api/v1/items/103/done"_s, FakeBackend::json(200, TestSupport::fixture(u"day-score.json"_s)));
        QSignalSpy authorization(h.session->push(), &PushCoordinator::authorizationChanged);

        // The task is kept and not awaited yet. Waiting for it here would block, since it cannot
        // end before listsRead is finished below.
        QCoro::Task<> active = h.session->refreshOnActive();
        // The day is fetched and the status read while the reminders are still refreshing.
        QVERIFY(FakeBackend::waitFor([&] { return h.today().today().has_value(); }));
        QCOMPARE(h.session->push()->authorization(), int(PushCoordinator::authorized));
        QCOMPARE(authorization.count(), 1);
        // One list read shows that the refresh of the reminders has begun and is held. The two
        // checks after it show that no tick has overtaken it.
        QCOMPARE(h.reminderStore->listReads, 1);
        QVERIFY(h.reminderStore->completedReads.isEmpty());
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/done"_s), 0);

        // The ticks ask for completed reminders only after the refresh has ended.
        listsRead.finish();
        QCoro::waitFor(active);
        QVERIFY(!h.reminderStore->completedReads.isEmpty());
        QCOMPARE(h.reminderStore->completedReads.constFirst().ids, QStringList{u"work"_s});
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/103/done"_s), 1);

        // The same status again is not announced.
        QCoro::waitFor(h.session->refreshOnActive());
        QCOMPARE(authorization.count(), 1);
    }

    // Logging out everywhere also ends the session on this device. The local sign-out must be
    // announced once, not once for the request and again for the cleared token.
    void logoutAllSignsOutOnce()
    {
        SessionHarness h({.token = true, .snapshot = bytesOf(day())});
        // The kept device token is the reason for the DELETE. The failing cases below store none
        // and register a reply for the POST alone.
        h.defaults->setValue(PushCoordinator::deviceTokenKey(), u"device-1"_s);
        h.backend().on("DELETE", u"/api/v1/push/apns/device-1"_s, FakeBackend::Reply{.status = 204});
        h.backend().on("POST", kLogoutAll, FakeBackend::Reply{.status = 204});
        QSignalSpy handled(h.session.get(), &AppSession::authStateHandled);

        const auto out = finish(h.session->logoutAll());
        QVERIFY2(out.ok(), out.why());
        QVERIFY(h.waitForHandled(handled, 1));

        const QList<FakeBackend::Request> sent = h.backend().requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).path, u"/api/v1/push/apns/device-1"_s); // the device token first
        QCOMPARE(sent.at(1).path, kLogoutAll);
        QVERIFY(!h.net.storedToken());
        QVERIFY(!h.net.snapshotExists());
        QCOMPARE(h.net.announced(), QList<AuthState>{AuthState::signedOut});
        QVERIFY(!h.session->isSignedIn());
        // wait() returns false after 100 ms without a further signal, so this line costs that time
        // on each passing run.
        QVERIFY(!handled.wait(100)); // and no second sign-out follows
    }

    // A status of 0 is a marker for no network, not an HTTP status. After a 500 or a transport
    // error the token is kept and the user can try again; after a 401 the server no longer accepts
    // the session, so the token goes although the call reports an error.
    void logoutAllFailing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("signedIn");
        QTest::addRow("server error") << 500 << int(APIError::Kind::server) << true;
        QTest::addRow("no network") << 0 << int(APIError::Kind::transport) << true;
        QTest::addRow("session rejected") << 401 << int(APIError::Kind::unauthenticated) << false;
    }

    void logoutAllFailing()
    {
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(bool, signedIn);

        // Stays empty for real statuses, and the harness then uses its own backend. For status 0
        // it takes the address of a temporary FakeBackend, which is destroyed at the end of that
        // statement, so the connection fails.
        std::optional<QUrl> nowhere;
        if (status == 0)
            nowhere = FakeBackend().baseUrl(); // nothing listens there any more
        auto h = std::make_unique<SessionHarness>(Start{.token = true, .baseURL = nowhere});
        if (status != 0)
            h->backend().on("POST", kLogoutAll, FakeBackend::error(status, u"nope"_s, u"Nein"_s));
        QSignalSpy authorization(h->session->push(), &PushCoordinator::authorizationChanged);

        const auto out = finish(h->session->logoutAll());
        QVERIFY(!out.ok());
        QCOMPARE(int(out.error->kind), kind);
        // The push status is read after a failed logout too, on the 401 row as well. Reaching
        // authorized is one change, hence one signal.
        QCOMPARE(h->session->push()->authorization(), int(PushCoordinator::authorized));
        QCOMPARE(authorization.count(), 1);
        QCOMPARE(h->net.storedToken().has_value(), signedIn);
    }
};

// The waits need an event loop but no windows, so a QCoreApplication is enough. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAppSession)
#include "tst_AppSession.moc"
