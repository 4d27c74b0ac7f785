/*
 * Checks launch at login in two forms: as an autostart entry under a temporary XDG configuration
 * folder, and as a request to the desktop portal, played here by a fake object on the session bus.
 * Before each test the folder is emptied and XDG_CONFIG_HOME points to it, so no entry carries
 * over. In the portal tests a request is recorded, answered with a reply and then a Response
 * signal, and the outcome shows in the return value, the changed signal and the settings store.
 * The sandbox test swaps the process-wide marker path and has to put it back before the plain
 * entry works again.
 */
#include "Morvane/App/Window/LaunchAtLogin.h"
#include "Platform/SettingsStore.h"

#include "DiskRefusesBytes.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// The desktop portal's Background interface on the test's bus, on a connection of its own: answers
// RequestBackground at once and sends the Response as the user's answer.
class FakeBackgroundPortal : public QDBusVirtualObject
{
public:
    // The values pass through the test table as int. They start at 0, which leaves -1 free to
    // stand for a session without a portal.
    enum class Answer { grant, refuse, cancel };

    // The named connection gives the fake a unique bus name of its own, so calls made on
    // sessionBus() cross the bus as they would to another process.
    explicit FakeBackgroundPortal(Answer answer)
        : m_answer(answer)
        , m_name(u"fake-background-portal"_s)
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
    {
    }
    // The bus name has to be free again for the next table row, which starts a new fake under the
    // same service and connection names. disconnectFromBus() only drops the name from Qt's table;
    // the link itself closes when the last copy, m_bus, is destroyed.
    ~FakeBackgroundPortal() override
    {
        m_bus.unregisterService(u"org.freedesktop.portal.Desktop"_s);
        m_bus.unregisterObject(u"/org/freedesktop/portal/desktop"_s);
        QDBusConnection::disconnectFromBus(m_name);
    }

    // The object is registered before the service name, so a caller that can see the name also
    // finds the object. If the object cannot be registered, the name is not claimed at all.
    bool start()
    {
        return m_bus.registerVirtualObject(u"/org/freedesktop/portal/desktop"_s, this)
               && m_bus.registerService(u"org.freedesktop.portal.Desktop"_s);
    }

    // The options of every request, in order.
    QList<QVariantMap> requests;

    QString introspect(const QString &) const override { return {}; }
    // Returning false hands the message back to Qt, which answers the caller with an error.
    // Returning true means that the reply has been sent from here.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != u"org.freedesktop.portal.Background" || message.member() != u"RequestBackground")
            return false;
        // The options are the second argument, after the parent window. With fewer arguments
        // value(1) is an invalid variant and the map comes out empty.
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
        requests.append(options);
        // The request path follows the portal's rule, so a caller can work it out before it calls.
        // A sender ":1.42" loses its colon and becomes "1_42"; with the token "t1" the path ends
        // in "/request/1_42/t1".
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request =
            u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + options.value(u"handle_token"_s).toString();
        // Reply and signal go out on one connection in this order, so the caller receives the
        // request path before the Response.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(request, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        // A grant echoes what was asked for. A request to switch off is therefore granted with
        // autostart false, and the switch ends up off.
        const bool autostart = options.value(u"autostart"_s).toBool();
        // The first value is the portal's response code, unsigned as its signature demands. A
        // refusal also carries 0, because the dialog was completed, so the caller has to read the
        // map; 1 means the user cancelled, and the map is empty.
        switch (m_answer) {
        case Answer::grant:
            response << 0u << QVariantMap{{u"background"_s, true}, {u"autostart"_s, autostart}};
            break;
        case Answer::refuse:
            response << 0u << QVariantMap{{u"background"_s, false}, {u"autostart"_s, false}};
            break;
        case Answer::cancel:
            response << 1u << QVariantMap{};
            break;
        }
        connection.send(response);
        return true;
    }

private:
    Answer m_answer;
    // Has to stay declared before m_bus: members are initialised in declaration order, and m_bus
    // is opened under this name.
    QString m_name;
    QDBusConnection m_bus;
};

} // namespace

// Launch at login as an autostart entry in a temporary XDG configuration folder.
class TestLaunchAtLogin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

    // Built here independently of LaunchAtLogin::autostartFile(), so that comparing the two tests
    // the location.
    QString entryPath() const { return m_config.filePath(u"autostart/" MORVANE_BUNDLE_ID ".desktop"_s); }

    // A missing or unreadable file gives an empty string, which then fails the text checks of the
    // caller.
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    // Runs before each test and each table row. The folder is deleted and made again under the
    // same path, so m_config stays valid while everything in it is gone.
    void init()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QDir(m_config.path()).removeRecursively();
        QDir().mkpath(m_config.path());
    }

    void enableWritesTheEntryDisableRemovesIt()
    {
        QCOMPARE(LaunchAtLogin::autostartFile(), entryPath());
        QVERIFY(!LaunchAtLogin::isEnabled());

        QVERIFY(setLaunchAtLogin(true));
        const QString text = read(entryPath());
        QVERIFY(text.startsWith(u"[Desktop Entry]\n"_s));
        QVERIFY(text.contains(u"Type=Application\n"_s));
        QVERIFY(text.contains(u"Exec="_s + LaunchAtLogin::execArgument(QCoreApplication::applicationFilePath()) + u'\n'));
        QVERIFY(LaunchAtLogin::isEnabled());
        QVERIFY(setLaunchAtLogin(true)); // again: still fine

        QVERIFY(setLaunchAtLogin(false));
        QVERIFY(!QFile::exists(entryPath()));
        QVERIFY(setLaunchAtLogin(false)); // nothing to remove
    }

    void entrySwitchedOffByTheDesktopCountsAsOff()
    {
        QVERIFY(QDir().mkpath(m_config.filePath(u"autostart"_s)));
        QFile file(entryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists and names a program, yet the last key switches it off, so isEnabled()
        // cannot go by the file's existence alone.
        file.write("[Desktop Entry]\nType=Application\nExec=morvane\nX-GNOME-Autostart-enabled=false\n");
        file.close();
        QVERIFY(!LaunchAtLogin::isEnabled());
        QVERIFY(setLaunchAtLogin(true)); // rewritten as ours
        QVERIFY(LaunchAtLogin::isEnabled());
    }

    void failureIsLoggedAndReportedAsFalse()
    {
        // A file where the autostart folder should be: nothing can be written there.
        QFile blocker(m_config.filePath(u"autostart"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Has to be announced before the call that logs. QTest also fails the test if the message
        // never comes, so this checks the logging as well; ".+" demands a reason after the colon.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Morvane: launch at login failed: .+"_s));
        QVERIFY(!setLaunchAtLogin(true));
    }

    void aFullDiskIsLoggedAndLeavesTheEntryAsItWas()
    {
        QVERIFY(QDir().mkpath(m_config.filePath(u"autostart"_s)));
        const QByteArray before = "[Desktop Entry]\nType=Application\nExec=morvane\nX-GNOME-Autostart-enabled=false\n";
        {
            // The inner block closes the file, so its bytes are on disk before the call under
            // test.
            QFile file(entryPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Morvane: launch at login failed: .+"_s));
        bool enabled = true;
        {
            // The object lives just for this one call. The result is checked after it is gone, so
            // neither the test's output nor its reading of the file happens while it is in force.
            DiskRefusesBytes refusing;
            enabled = setLaunchAtLogin(true);
        }
        QVERIFY(!enabled);
        QFile file(entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: writing over the old entry in place could leave it empty or cut
        // short when the disk refuses.
        QCOMPARE(file.readAll(), before);
    }

    void removalFailureIsLoggedAndReportedAsFalse()
    {
        // Something that cannot be removed as a file stands where the entry is.
        QVERIFY(QDir().mkpath(entryPath() + u"/inside"_s));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Morvane: launch at login failed: "_s));
        QVERIFY(!setLaunchAtLogin(false));
        QVERIFY(QFileInfo::exists(entryPath()));
    }

    // Inside a Flatpak the portal is asked, and the switch shows what it granted.
    void thePortalDecidesInsideAFlatpak_data()
    {
        QTest::addColumn<int>("answer"); // -1: no portal
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("logged");
        QTest::addRow("granted") << int(FakeBackgroundPortal::Answer::grant) << true << false;
        // Refusing and cancelling are answers, not errors, so they leave the switch off without a
        // log line. Only the missing portal is logged.
        QTest::addRow("refused") << int(FakeBackgroundPortal::Answer::refuse) << false << false;
        QTest::addRow("cancelled") << int(FakeBackgroundPortal::Answer::cancel) << false << false;
        QTest::addRow("no portal") << -1 << false << true;
    }
    void thePortalDecidesInsideAFlatpak()
    {
        QFETCH(int, answer);
        QFETCH(bool, granted);
        QFETCH(bool, logged);
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a session bus (scripts/test runs one)");
        // Stays null in the "no portal" row. Declared before the object under test, so the fake
        // outlives it.
        std::unique_ptr<FakeBackgroundPortal> portal;
        if (answer >= 0) {
            portal = std::make_unique<FakeBackgroundPortal>(FakeBackgroundPortal::Answer(answer));
            QVERIFY(portal->start());
        }
        Platform::SettingsStore store(m_config.filePath(u"standard.json"_s));
        LaunchAtLogin::BackgroundPortal background(QDBusConnection::sessionBus(), store);
        QSignalSpy changed(&background, &LaunchAtLogin::BackgroundPortal::changed);
        if (logged)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Morvane: launch at login failed: no desktop portal: .+"_s));
        // waitFor() turns the event loop, which the fake needs too: it lives in this thread and
        // could not answer if the test simply blocked.
        QCOMPARE(QCoro::waitFor(background.request(true)), granted);
        QCOMPARE(background.granted(), granted);
        // The signal reports a change, not an answer. The state starts as off, so a refusal
        // changes nothing and emits nothing.
        QCOMPARE(changed.count(), granted ? 1 : 0);
        // After a refusal the key is absent, not stored as false.
        QCOMPARE(store.contains(LaunchAtLogin::BackgroundPortal::grantedKey), granted);
        // No entry of the sandbox's own: the host would never read it.
        QVERIFY(!QFile::exists(entryPath()));
        if (!portal)
            return;
        QCOMPARE(portal->requests.size(), 1);
        QCOMPARE(portal->requests.at(0).value(u"autostart"_s), QVariant(true));
        // The command is the bare file name: "/app/bin/morvane" would be sent as "morvane".
        QCOMPARE(portal->requests.at(0).value(u"commandline"_s).toStringList(),
                 QStringList{QFileInfo(QCoreApplication::applicationFilePath()).fileName()});

        // Switched off again: the portal is asked for no autostart, and the switch follows its answer.
        QVERIFY(!QCoro::waitFor(background.request(false)));
        QCOMPARE(portal->requests.size(), 2);
        QCOMPARE(portal->requests.at(1).value(u"autostart"_s), QVariant(false));
        QCOMPARE(changed.count(), granted ? 2 : 0);
    }

    // The switch's own calls: inside the sandbox (the marker file exists) the answer comes later,
    // outside nothing changes.
    void theSandboxIsToldByItsMarker()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a session bus (scripts/test runs one)");
        const QString marker = m_config.filePath(u"flatpak-info"_s);
        // sandboxMarker() gives a reference that can be assigned to, so the old path is copied
        // here before it is replaced.
        const QString before = LaunchAtLogin::sandboxMarker();
        LaunchAtLogin::sandboxMarker() = marker;
        // The path is set but no file exists there yet. Below, an empty file is enough, so the
        // content plays no part.
        QVERIFY(!LaunchAtLogin::inSandbox());
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(LaunchAtLogin::inSandbox());

        FakeBackgroundPortal portal(FakeBackgroundPortal::Answer::grant);
        QVERIFY(portal.start());
        QSignalSpy changed(&LaunchAtLogin::BackgroundPortal::shared(), &LaunchAtLogin::BackgroundPortal::changed);
        // shared() is one instance for the whole process, so its state is read rather than
        // assumed. Asking for the opposite makes sure that the grant is a change and emits the
        // signal.
        const bool wasOn = LaunchAtLogin::isEnabled();
        QCOMPARE(setLaunchAtLogin(!wasOn), false); // not yet: the portal answers later
        // The wait counts signals from now on. None can have been missed, since the portal's
        // answer needs the event loop, which has not turned since the call.
        QVERIFY(changed.wait());
        QCOMPARE(LaunchAtLogin::isEnabled(), !wasOn);
        QVERIFY(!QFile::exists(entryPath()));
        QCOMPARE(portal.requests.size(), 1);

        // Restored before the last checks: with the marker still in place, the call below would go
        // to the portal and write no entry.
        LaunchAtLogin::sandboxMarker() = before;
        QVERIFY(!LaunchAtLogin::inSandbox());
        QVERIFY(setLaunchAtLogin(true));
        QVERIFY(QFile::exists(entryPath()));
    }

    void execArgument_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::addRow("plain path") << u"/usr/bin/morvane"_s << u"/usr/bin/morvane"_s;
        QTest::addRow("space") << u"/opt/My Apps/morvane"_s << u"\"/opt/My Apps/morvane\""_s;
        // Two layers of escaping apply. Quoting turns "$" into "\$", and the desktop file's string
        // rule then doubles the backslash, so the file holds two backslashes before the "$".
        QTest::addRow("dollar") << u"/tmp/a$b/morvane"_s << u"\"/tmp/a\\\\$b/morvane\""_s;
        QTest::addRow("quote") << u"/tmp/a\"b"_s << u"\"/tmp/a\\\\\"b\""_s;
        // The same two layers: one backslash becomes two by quoting and four by the string rule.
        QTest::addRow("backslash") << u"/tmp/a\\b"_s << u"\"/tmp/a\\\\\\\\b\""_s;
        // "%" begins a field code in an Exec line, so it is doubled. It needs no quotes by itself.
        QTest::addRow("percent") << u"/tmp/100%/morvane"_s << u"/tmp/100%%/morvane"_s;
    }

    void execArgument()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(LaunchAtLogin::execArgument(program), exec);
    }
};

QTEST_GUILESS_MAIN(TestLaunchAtLogin)
#include "tst_LaunchAtLogin.moc"
