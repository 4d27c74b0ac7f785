// The token store against a Secret Service that answers every call only after a while, as a
// locked keyring does while it asks for its password: the event loop keeps turning meanwhile.
//
// The service is a small fake of our own on a private bus: just enough of
// org.freedesktop.Secret.Service for a lookup (properties, a plain session, the search and the
// secrets), each answer held back.

#include "Morvane/Backend/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto kDelay = 400ms;
const QString kItem = u"/org/freedesktop/secrets/collection/login/1"_s;
const QString kSession = u"/org/freedesktop/secrets/session/1"_s;

// One secret as the service hands it out: session, parameters, value, content type.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument &operator<<(QDBusArgument &arg, const Secret &s)
{
    arg.beginStructure();
    arg << s.session << s.parameters << s.value << s.contentType;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, Secret &s)
{
    arg.beginStructure();
    arg >> s.session >> s.parameters >> s.value >> s.contentType;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(Secret)
using Secrets = QMap<QDBusObjectPath, Secret>;
Q_DECLARE_METATYPE(Secrets)

namespace {

class SlowSecretService final : public QDBusVirtualObject
{
public:
    QByteArray token;
    QStringList calls;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        calls.append(message.member());
        QDBusMessage reply;
        const QString member = message.member();
        if (member == u"GetAll") {
            reply = message.createReply(QVariant::fromValue(QVariantMap()));
        } else if (member == u"OpenSession") {
            if (message.arguments().value(0).toString() != u"plain")
                reply = message.createErrorReply(u"org.freedesktop.DBus.Error.NotSupported"_s, u"plain only"_s);
            else
                reply = message.createReply(
                    {QVariant::fromValue(QDBusVariant(QString())), QVariant::fromValue(QDBusObjectPath(kSession))});
        } else if (member == u"SearchItems") {
            const QList<QDBusObjectPath> found = token.isEmpty() ? QList<QDBusObjectPath>() : QList{QDBusObjectPath(kItem)};
            reply = message.createReply({QVariant::fromValue(found), QVariant::fromValue(QList<QDBusObjectPath>())});
        } else if (member == u"GetSecrets") {
            Secrets secrets;
            if (!token.isEmpty())
                secrets.insert(QDBusObjectPath(kItem), Secret{QDBusObjectPath(kSession), {}, token, u"text/plain"_s});
            reply = message.createReply(QVariant::fromValue(secrets));
        } else {
            reply = message.createErrorReply(u"org.freedesktop.DBus.Error.UnknownMethod"_s, member);
        }
        QTimer::singleShot(kDelay, QCoreApplication::instance(), [connection, reply] { connection.send(reply); });
        return true;
    }
};

} // namespace

class TestSlowSecretService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qDBusRegisterMetaType<Secret>();
        qDBusRegisterMetaType<Secrets>();
        // A bus of our own, named before anything in the process reaches for a session bus.
        m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address"_s});
        QVERIFY(m_bus.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        QDBusConnection bus = QDBusConnection::connectToBus(address, u"slow-secrets"_s);
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerVirtualObject(u"/org/freedesktop/secrets"_s, &m_service, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(u"org.freedesktop.secrets"_s));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(u"slow-secrets"_s);
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void theEventLoopTurnsWhileTheKeyringAnswers()
    {
        m_service.token = "tok-slow";
        KeychainTokenStore store(std::make_shared<SecretServiceKeychain>(u"app.morvane.Morvane.session-slow"_s));

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(20ms);
        QElapsedTimer clock;
        clock.start();
        QCoro::Task<std::optional<QString>> reading = store.token();
        QCOMPARE(ticks, 0); // asked, not yet answered
        QCOMPARE(QCoro::waitFor(reading), std::optional(u"tok-slow"_s));

        // Each of the service's answers took kDelay; the loop ran all along.
        QVERIFY2(clock.elapsed() >= 2 * kDelay.count(), qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(ticks >= 2 * kDelay.count() / 20 / 2, qPrintable(QString::number(ticks)));
        QVERIFY(m_service.calls.contains(u"GetSecrets"_s));
    }

private:
    QProcess m_bus;
    SlowSecretService m_service;
};

QTEST_GUILESS_MAIN(TestSlowSecretService)
#include "tst_SlowSecretService.moc"
