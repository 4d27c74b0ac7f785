#include "Morvane/App/Tray/DockBadge.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Morvane::DockBadge;

Q_DECLARE_METATYPE(std::optional<QString>)

// Listens for the launcher entry's Update signal on the session bus, as a dock does.
class Listener : public QObject
{
    Q_OBJECT

public:
    QList<std::pair<QString, QVariantMap>> updates;

public Q_SLOTS:
    void update(const QString &appUri, const QVariantMap &properties)
    {
        updates.append({appUri, properties});
        Q_EMIT received();
    }

Q_SIGNALS:
    void received();
};

// The Dock badge over the private session bus of the test run.
class TestDockBadge : public QObject
{
    Q_OBJECT

    Listener m_listener;
    std::optional<QDBusConnection> m_sender;
    const QString m_entry = u"app.morvane.Test-Badge"_s;

private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (run through scripts/test)");
        // The badge speaks on a connection of its own, like another process would.
        m_sender = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"badge-sender"_s);
        QVERIFY(m_sender->isConnected());
        QVERIFY(QDBusConnection::sessionBus().connect(QString(), DockBadge(m_entry).objectPath(),
                                                      u"com.canonical.Unity.LauncherEntry"_s, u"Update"_s,
                                                      &m_listener, SLOT(update(QString, QVariantMap))));
        // The match rule goes out without waiting for the bus; a call on the same connection
        // returns only after the bus has taken it, so no signal of the sender can pass it.
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(u"org.freedesktop.DBus"_s).value());
    }

    void pathAndUri()
    {
        const DockBadge badge(m_entry);
        QCOMPARE(badge.appUri(), u"application://app.morvane.Test-Badge.desktop"_s);
        QCOMPARE(badge.objectPath(), u"/com/canonical/unity/launcherentry/app_morvane_Test_Badge"_s);
    }

    void labelReachesTheDock_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<QVariantMap>("expected");

        QTest::addRow("number of open things")
            << std::optional(u"2"_s)
            << QVariantMap{{u"count"_s, qint64(2)}, {u"count-visible"_s, true}, {u"urgent"_s, false}};
        QTest::addRow("no pack yet") << std::optional(u"Plan"_s)
                                     << QVariantMap{{u"count-visible"_s, false}, {u"urgent"_s, true}};
        QTest::addRow("no badge") << std::optional<QString>()
                                  << QVariantMap{{u"count-visible"_s, false}, {u"urgent"_s, false}};
    }

    void labelReachesTheDock()
    {
        QFETCH(std::optional<QString>, label);
        QFETCH(QVariantMap, expected);

        DockBadge badge(m_entry, *m_sender);
        m_listener.updates.clear();
        QSignalSpy received(&m_listener, &Listener::received);
        badge.setLabel(label);
        QVERIFY(received.wait(5000));

        QCOMPARE(m_listener.updates.size(), 1);
        const auto &[uri, properties] = m_listener.updates.first();
        QCOMPARE(uri, badge.appUri());
        QCOMPARE(properties, expected);
        if (properties.contains(u"count"_s)) // a 64-bit integer on the wire, as the protocol has it
            QCOMPARE(properties.value(u"count"_s).metaType(), QMetaType::fromType<qlonglong>());
        QCOMPARE(badge.label(), label);
    }
};

QTEST_GUILESS_MAIN(TestDockBadge)
#include "tst_DockBadge.moc"
