/*
 * Tests who may ask for notifications and when: the coordinator's status and primer, its sign-off
 * of the device token at the backend, and the centre that talks to a desktop's notification
 * server. Most tests put a FakeCenter behind the coordinator, while the last two use the real
 * desktop centre over the session bus. Each test starts with a new settings store and client, so a
 * choice stored by one does not reach the next. Status flows from the centre to the coordinator in
 * two ways: requestAuthorization() writes it to the property, authorizationStatus() just returns
 * it.
 */
#include "Morvane/App/Sync/PushCoordinator.h"
#include "Platform/SettingsStore.h"

#include "tests/Backend/ClientHarness.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

// The bus name that the fake server takes in one test and that must be free in the other.
const QString kServer = u"org.freedesktop.Notifications"_s;

} // namespace

// A notification centre whose user answers the request as told.
class FakeCenter final : public NotificationCenter
{
public:
    // What authorizationStatus() reports. It changes during a request, or when a test sets it.
    int status = PushCoordinator::notDetermined;
    int answer = PushCoordinator::authorized; // what the status becomes after a request
    int requests = 0;
    int queries = 0;
    // Runs inside the request, before the answer is in, so a test can look at the coordinator at
    // the moment the question is put.
    std::function<void()> onRequest;

    QCoro::Task<int> authorizationStatus() override
    {
        ++queries;
        co_return status;
    }
    QCoro::Task<> requestAuthorization() override
    {
        ++requests;
        if (onRequest)
            onRequest();
        status = answer;
        co_return;
    }
};

// A desktop notification server on its own bus connection, as a desktop would run one.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    int calls = 0;

public Q_SLOTS:
    // Qt exports the non-const reference parameters as further D-Bus results after the returned
    // name, so the reply carries four strings. Changing the signature changes what a caller
    // receives.
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        ++calls;
        vendor = u"Morvane tests"_s;
        version = u"1"_s;
        specVersion = u"1.2"_s;
        return u"fake"_s;
    }
};

class TestPushCoordinator : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClientHarness> h;
    // The coordinator gets a raw pointer to this store, so the store has to outlive it.
    std::unique_ptr<Platform::SettingsStore> defaults;
    // Valid as long as the coordinator made by makeWithCenter() lives. Tests that put another one
    // into push must not touch it afterwards.
    FakeCenter *center = nullptr; // owned by the coordinator
    std::unique_ptr<PushCoordinator> push;

    void makeWithCenter()
    {
        auto owned = std::make_unique<FakeCenter>();
        // Taken before the move, since owned is null after it.
        center = owned.get();
        push = std::make_unique<PushCoordinator>(&h->client, defaults.get(), std::move(owned));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<ClientHarness>();
        defaults = std::make_unique<Platform::SettingsStore>(h->dir.filePath(u"defaults.json"_s));
        makeWithCenter();
    }
    void cleanup()
    {
        // The coordinator goes first, because it points to both the settings store and the client
        // inside the harness.
        push.reset();
        defaults.reset();
        h.reset();
    }

    void startsUndetermined()
    {
        // The tests compare with plain numbers in places, which pins the values themselves: 0 is
        // not determined, 1 denied and 2 authorized.
        QCOMPARE(push->authorization(), 0);
        QVERIFY(!push->showsPriming());
    }

    // Writing the value a property already has announces nothing.
    void announcesOnlyChanges()
    {
        QSignalSpy authorization(push.get(), &PushCoordinator::authorizationChanged);
        QSignalSpy priming(push.get(), &PushCoordinator::showsPrimingChanged);
        push->setAuthorization(0);
        push->setShowsPriming(false);
        QCOMPARE(authorization.count(), 0);
        QCOMPARE(priming.count(), 0);
        push->setAuthorization(2);
        push->setAuthorization(2);
        push->setShowsPriming(true);
        push->setShowsPriming(true);
        QCOMPARE(authorization.count(), 1);
        QCOMPARE(priming.count(), 1);
        // Read by name through the meta-object, so renaming a property fails here even if the C++
        // getters still work.
        QCOMPARE(push->property("authorization").toInt(), 2);
        QCOMPARE(push->property("showsPriming").toBool(), true);
    }

    void theStatusIsOnlyRead()
    {
        center->status = PushCoordinator::denied;
        QCOMPARE(QCoro::waitFor(push->authorizationStatus()), 1);
        // The centre said 1, yet the property keeps its 0: asking for the status does not store
        // it. Other tests pass the result to setAuthorization() themselves for that reason.
        QCOMPARE(push->authorization(), 0);
    }

    // The primer closes before the question is asked; the answer becomes the status.
    void aRequest_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addRow("allowed") << int(PushCoordinator::authorized);
        QTest::addRow("refused") << int(PushCoordinator::denied);
    }
    void aRequest()
    {
        QFETCH(int, answer);
        center->answer = answer;
        push->setShowsPriming(true);
        // Starts as true, so the check below also fails if the callback never runs.
        bool primingDuringRequest = true;
        center->onRequest = [&] { primingDuringRequest = push->showsPriming(); };
        QCoro::waitFor(push->requestAuthorization());
        QCOMPARE(center->requests, 1);
        QVERIFY(!primingDuringRequest);
        QCOMPARE(push->authorization(), answer);
    }

    void theAllowButton()
    {
        push->setShowsPriming(true);
        QSignalSpy changed(push.get(), &PushCoordinator::authorizationChanged);
        push->allowNotifications();
        QVERIFY(!push->showsPriming());
        // The answer may arrive during the call or later. A signal that has already come would
        // leave wait() running into its timeout, so the count is looked at first.
        QVERIFY(changed.count() == 1 || changed.wait());
        QCOMPARE(push->authorization(), 2);
    }

    // No notification centre: nothing is asked, the status stays undetermined.
    void withoutACentre()
    {
        // Replaces the coordinator from init() and with it the FakeCenter, so center dangles for
        // the rest of this test.
        push = std::make_unique<PushCoordinator>(&h->client, defaults.get(), nullptr);
        push->setShowsPriming(true);
        QCOMPARE(QCoro::waitFor(push->authorizationStatus()), 0);
        QCoro::waitFor(push->requestAuthorization());
        QVERIFY(!push->showsPriming());
        QCOMPARE(push->authorization(), 0);
    }

    // "Nicht jetzt" closes the primer and stores its dismissal, also when it was stored before;
    // the settings store announces the change it makes.
    void notNow_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<int>("announced");
        // An invalid variant means that the key is not stored at all before the test.
        QTest::addRow("first time") << QVariant() << 1;
        QTest::addRow("again") << QVariant(true) << 0;
    }
    void notNow()
    {
        QFETCH(QVariant, before);
        QFETCH(int, announced);
        if (before.isValid())
            defaults->setValue(PushCoordinator::primingDismissedKey(), before);
        // Created after the earlier value is stored, so it counts the write of dismissPriming()
        // alone. In the second row true is written over true, which announces nothing.
        QSignalSpy changed(defaults.get(), &Platform::SettingsStore::valueChanged);
        push->setShowsPriming(true);
        push->dismissPriming();
        QVERIFY(!push->showsPriming());
        // The key is spelled out instead of taken from primingDismissedKey(), so a changed name,
        // which would lose dismissals already stored, fails here.
        QCOMPARE(defaults->value(u"pushPrimingDismissed"_s).toBool(), true);
        QCOMPARE(changed.count(), announced);
        QCOMPARE(center->requests, 0);
    }

    void primingIsOffered_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<bool>("offered");
        // The one row with an offer: the status must be undetermined and the primer not dismissed.
        // Each row below breaks one of the two.
        QTest::addRow("not yet chosen") << int(PushCoordinator::notDetermined) << false << true;
        QTest::addRow("after Nicht jetzt") << int(PushCoordinator::notDetermined) << true << false;
        QTest::addRow("allowed") << int(PushCoordinator::authorized) << false << false;
        QTest::addRow("denied or no server") << int(PushCoordinator::denied) << false << false;
    }
    void primingIsOffered()
    {
        QFETCH(int, status);
        QFETCH(bool, dismissed);
        QFETCH(bool, offered);
        if (dismissed)
            defaults->setValue(PushCoordinator::primingDismissedKey(), true);
        // The property is set directly and the fake centre still says undetermined, so the rows
        // for allowed and denied show that the offer goes by the property.
        push->setAuthorization(status);
        push->offerPrimingIfDue();
        QCOMPARE(push->showsPriming(), offered);
    }

    void unregister_data()
    {
        QTest::addColumn<QVariant>("deviceToken");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("serverStatus");
        QTest::addColumn<QString>("deletedPath"); // empty: nothing is sent

        QTest::addRow("no device token") << QVariant() << true << 204 << QString();
        // An empty token counts as none. Sending it would make a path that names no device.
        QTest::addRow("an empty device token") << QVariant(u""_s) << true << 204 << QString();
        QTest::addRow("no session") << QVariant(u"abc123"_s) << false << 204 << QString();
        QTest::addRow("both") << QVariant(u"abc123"_s) << true << 204 << u"/api/v1/push/apns/abc123"_s;
        // A failing answer, like the 401 below, must neither cause a second request nor remove the
        // stored token.
        QTest::addRow("the server fails") << QVariant(u"abc123"_s) << true << 500 << u"/api/v1/push/apns/abc123"_s;
        QTest::addRow("the session is gone on the server") << QVariant(u"abc123"_s) << true << 401 << u"/api/v1/push/apns/abc123"_s;
        // The slashes are sent as %2F, so the whole token stays one path segment below apns and
        // the dots cannot lead to another route.
        QTest::addRow("a token that could leave its segment")
            << QVariant(u"../auth/logout-all"_s) << true << 204 << u"/api/v1/push/apns/..%2Fauth%2Flogout-all"_s;
    }
    void unregister()
    {
        QFETCH(QVariant, deviceToken);
        QFETCH(bool, signedIn);
        QFETCH(int, serverStatus);
        QFETCH(QString, deletedPath);

        if (deviceToken.isValid())
            defaults->setValue(PushCoordinator::deviceTokenKey(), deviceToken);
        if (signedIn)
            QCoro::waitFor(h->store->save(u"tok-1"_s));
        if (!deletedPath.isEmpty())
            h->backend.on("DELETE", deletedPath, FakeBackend::json(serverStatus, serverStatus == 204 ? QByteArray() : "{}"));

        QCoro::waitFor(push->unregister());

        // Asks for all requests, not just the DELETE, so a stray call of another kind would be
        // counted too.
        const auto sent = h->backend.requests();
        if (deletedPath.isEmpty()) {
            QCOMPARE(sent.size(), 0);
        } else {
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.constFirst().method, "DELETE");
            QCOMPARE(sent.constFirst().path, deletedPath);
            // The sign-off still carries the session's token, so it has to happen before the
            // session is dropped.
            QCOMPARE(sent.constFirst().header("Authorization"), "Bearer tok-1");
        }
        // The device token stays stored whatever happened.
        QCOMPARE(defaults->value(u"apnsDeviceToken"_s), deviceToken);
    }

    // --- Desktop notifications over the test's own session bus ---

    void desktopWithoutAServer()
    {
        // A precondition: with a real notification server on the bus this test would prove
        // nothing, so it fails here at once.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kServer));
        // Not even an opt-in makes notifications possible without a server.
        defaults->setValue(FreedesktopNotificationCenter::optInKey(), true);
        auto desktop = std::make_unique<FreedesktopNotificationCenter>(defaults.get());
        QCOMPARE(QCoro::waitFor(desktop->authorizationStatus()), int(PushCoordinator::denied));

        // So the primer never comes up there.
        defaults->remove(FreedesktopNotificationCenter::optInKey());
        push = std::make_unique<PushCoordinator>(&h->client, defaults.get(), std::move(desktop));
        push->setAuthorization(QCoro::waitFor(push->authorizationStatus()));
        push->offerPrimingIfDue();
        QVERIFY(!push->showsPriming());
    }

    void desktopWithAServer()
    {
        // A second, named connection makes the server a separate peer on the bus, so the centre's
        // call really travels over it.
        QDBusConnection serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"notification-server"_s);
        QVERIFY(serverBus.isConnected());
        FakeNotificationServer server;
        // The object is registered before the name, so whoever sees the name finds something that
        // answers.
        QVERIFY(serverBus.registerObject(u"/org/freedesktop/Notifications"_s, &server, QDBusConnection::ExportAllSlots));
        QVERIFY(serverBus.registerService(kServer));

        auto desktop = std::make_unique<FreedesktopNotificationCenter>(defaults.get());
        // A server, but the user has not chosen: the primer is due.
        QCOMPARE(QCoro::waitFor(desktop->authorizationStatus()), int(PushCoordinator::notDetermined));
        // One status query makes one call to the server, so the answer rests on a reply and not
        // just on the name being taken.
        QCOMPARE(server.calls, 1);
        push = std::make_unique<PushCoordinator>(&h->client, defaults.get(), std::move(desktop));
        push->setAuthorization(QCoro::waitFor(push->authorizationStatus()));
        push->offerPrimingIfDue();
        QVERIFY(push->showsPriming());

        // "Benachrichtigungen erlauben": the primer closes before anything else, the opt-in is
        // stored and notifications are allowed.
        bool primingWhenStored = true;
        // The store announces the opt-in as it is written, so this catches the primer's state at
        // that very moment. The flag starts as true and would stay so if no announcement came.
        connect(defaults.get(), &Platform::SettingsStore::valueChanged, this, [&](const QString &key) {
            if (key == FreedesktopNotificationCenter::optInKey())
                primingWhenStored = push->showsPriming();
        });
        QCoro::waitFor(push->requestAuthorization());
        QVERIFY(!primingWhenStored);
        QVERIFY(!push->showsPriming());
        QCOMPARE(push->authorization(), int(PushCoordinator::authorized));
        QCOMPARE(defaults->value(FreedesktopNotificationCenter::optInKey()), QVariant(true));

        // A stored refusal stands.
        defaults->setValue(FreedesktopNotificationCenter::optInKey(), false);
        QCOMPARE(QCoro::waitFor(push->authorizationStatus()), int(PushCoordinator::denied));
        // The lambda refers to a local variable, while the store lives on until cleanup(), so the
        // connection has to end within this test.
        disconnect(defaults.get(), nullptr, this, nullptr);

        // The name is given back so that the bus is again without a server, as
        // desktopWithoutAServer() demands.
        serverBus.unregisterService(kServer);
        serverBus.unregisterObject(u"/org/freedesktop/Notifications"_s);
        QDBusConnection::disconnectFromBus(u"notification-server"_s);
    }
};

// No windows are involved, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestPushCoordinator)
#include "tst_PushCoordinator.moc"
