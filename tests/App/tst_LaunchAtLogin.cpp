#include "Morvane/App/Window/LaunchAtLogin.h"

#include "DiskRefusesBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

// Launch at login as an autostart entry in a temporary XDG configuration folder.
class TestLaunchAtLogin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

    QString entryPath() const { return m_config.filePath(u"autostart/" MORVANE_BUNDLE_ID ".desktop"_s); }

    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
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
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Morvane: launch at login failed: .+"_s));
        QVERIFY(!setLaunchAtLogin(true));
    }

    void aFullDiskIsLoggedAndLeavesTheEntryAsItWas()
    {
        QVERIFY(QDir().mkpath(m_config.filePath(u"autostart"_s)));
        const QByteArray before = "[Desktop Entry]\nType=Application\nExec=morvane\nX-GNOME-Autostart-enabled=false\n";
        {
            QFile file(entryPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Morvane: launch at login failed: .+"_s));
        bool enabled = true;
        {
            DiskRefusesBytes refusing;
            enabled = setLaunchAtLogin(true);
        }
        QVERIFY(!enabled);
        QFile file(entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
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

    void execArgument_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::addRow("plain path") << u"/usr/bin/morvane"_s << u"/usr/bin/morvane"_s;
        QTest::addRow("space") << u"/opt/My Apps/morvane"_s << u"\"/opt/My Apps/morvane\""_s;
        QTest::addRow("dollar") << u"/tmp/a$b/morvane"_s << u"\"/tmp/a\\\\$b/morvane\""_s;
        QTest::addRow("quote") << u"/tmp/a\"b"_s << u"\"/tmp/a\\\\\"b\""_s;
        QTest::addRow("backslash") << u"/tmp/a\\b"_s << u"\"/tmp/a\\\\\\\\b\""_s;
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
