#pragma once

// A Secret Service of our own on a private session bus: just enough of org.freedesktop.secrets
// for libsecret's look-ups (properties, a plain session, the search, an unlock with its prompt,
// the secrets). It can answer late, never (a service that hangs), or keep its one item locked:
//
//   FakeSecretService secrets;            // in initTestCase, before anything reaches for a bus
//   QVERIFY(secrets.start());
//   secrets.token = "tok"; secrets.locked = true;
//   secrets.promptAnswer = FakeSecretService::PromptAnswer::unlock;
//
// It runs on the thread that made it; its calls and the prompts it showed are counted.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace FakeSecrets {

// One secret as the service hands it out: session, parameters, value, content type.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

inline QDBusArgument &operator<<(QDBusArgument &arg, const Secret &s)
{
    arg.beginStructure();
    arg << s.session << s.parameters << s.value << s.contentType;
    arg.endStructure();
    return arg;
}

inline const QDBusArgument &operator>>(const QDBusArgument &arg, Secret &s)
{
    arg.beginStructure();
    arg >> s.session >> s.parameters >> s.value >> s.contentType;
    arg.endStructure();
    return arg;
}

using Secrets = QMap<QDBusObjectPath, Secret>;

} // namespace FakeSecrets

Q_DECLARE_METATYPE(FakeSecrets::Secret)
Q_DECLARE_METATYPE(FakeSecrets::Secrets)

// Whether this thread's event loop turns while the service holds its answers: ten ticks of a
// 20 ms timer arrive.
inline bool eventLoopTurns()
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    return QTest::qWaitFor([&ticks] { return ticks >= 10; }, 5000);
}

class FakeSecretService final : public QDBusVirtualObject
{
public:
    enum class PromptAnswer { dismiss, unlock, never };

    static inline const QString item = QStringLiteral("/org/freedesktop/secrets/collection/login/1");
    static inline const QString session = QStringLiteral("/org/freedesktop/secrets/session/1");
    static inline const QString prompt = QStringLiteral("/org/freedesktop/secrets/prompt/1");

    QByteArray token; // the one item's secret; empty: no item
    bool locked = false;
    bool hangs = false; // takes every call and answers none
    std::chrono::milliseconds delay{0};
    PromptAnswer promptAnswer = PromptAnswer::dismiss;
    QStringList calls;
    int prompts = 0;

    ~FakeSecretService() override
    {
        QDBusConnection::disconnectFromBus(connectionName());
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // A bus of its own, named as the process's session bus, with this service on it.
    bool start()
    {
        qDBusRegisterMetaType<FakeSecrets::Secret>();
        qDBusRegisterMetaType<FakeSecrets::Secrets>();
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_bus.waitForReadyRead(10000))
            return false;
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        if (m_address.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName());
        return bus.isConnected()
               && bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), this, QDBusConnection::SubPath)
               && bus.registerService(QStringLiteral("org.freedesktop.secrets"));
    }

    const QString &address() const { return m_address; }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        calls.append(member);
        if (hangs)
            return true;
        QList<QDBusMessage> out{answerTo(message)};
        if (member == u"Prompt") {
            ++prompts;
            if (promptAnswer == PromptAnswer::never) {
                send(connection, out); // the prompt stays up: no answer comes
                return true;
            }
            const bool dismissed = promptAnswer == PromptAnswer::dismiss;
            if (!dismissed)
                locked = false;
            QDBusMessage completed =
                QDBusMessage::createSignal(prompt, QStringLiteral("org.freedesktop.Secret.Prompt"), QStringLiteral("Completed"));
            const QList<QDBusObjectPath> unlocked = dismissed ? QList<QDBusObjectPath>() : QList{QDBusObjectPath(item)};
            completed << dismissed << QVariant::fromValue(QDBusVariant(QVariant::fromValue(unlocked)));
            out.append(completed);
        }
        send(connection, out);
        return true;
    }

private:
    static QString connectionName() { return QStringLiteral("fake-secrets"); }

    QDBusMessage answerTo(const QDBusMessage &message) const
    {
        const QString member = message.member();
        const QList<QDBusObjectPath> none;
        const QList<QDBusObjectPath> one{QDBusObjectPath(item)};
        if (member == u"GetAll")
            return message.createReply(QVariant::fromValue(QVariantMap()));
        if (member == u"OpenSession") {
            if (message.arguments().value(0).toString() != u"plain")
                return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                QStringLiteral("plain only"));
            return message.createReply(
                {QVariant::fromValue(QDBusVariant(QString())), QVariant::fromValue(QDBusObjectPath(session))});
        }
        if (member == u"SearchItems") {
            const bool found = !token.isEmpty();
            return message.createReply({QVariant::fromValue(found && !locked ? one : none),
                                        QVariant::fromValue(found && locked ? one : none)});
        }
        if (member == u"Unlock") {
            if (!locked)
                return message.createReply({QVariant::fromValue(one), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
            return message.createReply({QVariant::fromValue(none), QVariant::fromValue(QDBusObjectPath(prompt))});
        }
        if (member == u"Prompt")
            return message.createReply();
        if (member == u"GetSecrets") {
            FakeSecrets::Secrets secrets;
            if (!token.isEmpty() && !locked)
                secrets.insert(QDBusObjectPath(item),
                               FakeSecrets::Secret{QDBusObjectPath(session), {}, token, QStringLiteral("text/plain")});
            return message.createReply(QVariant::fromValue(secrets));
        }
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
    }

    void send(const QDBusConnection &connection, const QList<QDBusMessage> &messages) const
    {
        if (delay.count() == 0) {
            for (const QDBusMessage &m : messages)
                connection.send(m);
            return;
        }
        QTimer::singleShot(delay, QCoreApplication::instance(), [connection, messages] {
            for (const QDBusMessage &m : messages)
                connection.send(m);
        });
    }

    QProcess m_bus;
    QString m_address;
};
