#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QVariantMap>

// The desktop portal's Settings interface on the test's private session bus, on a connection of its own,
// under a name of its own (so tests in parallel never meet). Serves ReadAll from a table and emits
// SettingChanged on demand.
class FakePortal : public QDBusVirtualObject
{
public:
    using Table = QMap<QString, QVariantMap>;

    FakePortal()
        : m_name(QStringLiteral("app.morvane.test.Portal%1x%2").arg(QCoreApplication::applicationPid()).arg(++s_count))
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
    {
        qDBusRegisterMetaType<Table>();
    }
    ~FakePortal() override
    {
        stop();
        QDBusConnection::disconnectFromBus(m_name);
    }

    // The name it takes on the bus (not taken until start()).
    QString name() const { return m_name; }

    bool start()
    {
        return m_bus.registerVirtualObject(kPath, this) && m_bus.registerService(m_name);
    }
    void stop()
    {
        m_bus.unregisterService(m_name);
        m_bus.unregisterObject(kPath);
    }

    void set(const QString &group, const QString &key, const QVariant &value) { m_table[group][key] = value; }
    // Changes a setting and announces it.
    void change(const QString &group, const QString &key, const QVariant &value)
    {
        set(group, key, value);
        auto signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }
    // ReadAll answers with a plain string instead of the table.
    void replyMalformed() { m_malformed = true; }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != kInterface || message.member() != u"ReadAll")
            return false;
        if (m_malformed) {
            connection.send(message.createReply(QStringLiteral("not a table")));
            return true;
        }
        const QStringList groups = message.arguments().value(0).toStringList();
        Table answer;
        for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
            if (groups.contains(it.key()))
                answer.insert(it.key(), it.value());
        }
        connection.send(message.createReply(QVariant::fromValue(answer)));
        return true;
    }

private:
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
    static inline int s_count = 0;

    QString m_name;
    QDBusConnection m_bus;
    Table m_table;
    bool m_malformed = false;
};
