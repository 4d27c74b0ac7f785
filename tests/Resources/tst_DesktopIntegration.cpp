// The files that make Morvane a desktop application: they validate, name the identifier the
// code uses (launcher badge, notifications, single instance, D-Bus activation), install
// completely (an installed Morvane renders the duel clip with the encoder module of its prefix),
// and the Flatpak manifest stays in step with the build.

#include "Morvane/Duel/DuelClipRenderer.h"
#include "Platform/CalendarModuleLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString bundleID = QStringLiteral(MORVANE_BUNDLE_ID);

struct Run
{
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// The keys of one group of a desktop-entry style file ("[Desktop Entry]", "[D-BUS Service]").
QHash<QString, QString> readGroup(const QString &path, const QString &group)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == u'[' + group + u']';
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestDesktopIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void desktopEntryValidates()
    {
        if (QStandardPaths::findExecutable(u"desktop-file-validate"_s).isEmpty())
            QSKIP("desktop-file-validate is not installed (scripts/install-deps installs it)");
        const Run result = run(u"desktop-file-validate"_s, {QStringLiteral(MORVANE_DESKTOP_ENTRY)});
        QVERIFY2(result.exitCode == 0 && result.output.trimmed().isEmpty(), qPrintable(result.output));
    }

    void metainfoValidates()
    {
        if (QStandardPaths::findExecutable(u"appstreamcli"_s).isEmpty())
            QSKIP("appstreamcli is not installed (scripts/install-deps installs it)");
        const Run result = run(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, QStringLiteral(MORVANE_METAINFO)});
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    }

    // The badge addresses "application://<id>.desktop", notifications carry "desktop-entry" <id>,
    // and a second start finds the first under <id> on the bus: all must be the entry's name.
    void everythingNamesOneIdentifier()
    {
        QCOMPARE(QFileInfo(QStringLiteral(MORVANE_DESKTOP_ENTRY)).fileName(), bundleID + u".desktop"_s);
        const auto entry = readGroup(QStringLiteral(MORVANE_DESKTOP_ENTRY), u"Desktop Entry"_s);
        QCOMPARE(entry.value(u"Icon"_s), bundleID);
        QCOMPARE(entry.value(u"DBusActivatable"_s), u"true"_s);
        QCOMPARE(entry.value(u"X-GNOME-UsesNotifications"_s), u"true"_s);
        QCOMPARE(entry.value(u"Name"_s), u"Morvane"_s);
        QVERIFY(!entry.value(u"Exec"_s).contains(u'%')); // the application takes no files or URLs

        // D-Bus activation: the service's name is the entry's, and it starts the installed binary.
        const auto service = readGroup(QStringLiteral(MORVANE_DBUS_SERVICE), u"D-BUS Service"_s);
        QCOMPARE(service.value(u"Name"_s), bundleID);
        QVERIFY(QDir::isAbsolutePath(service.value(u"Exec"_s)));
        QCOMPARE(QFileInfo(service.value(u"Exec"_s)).fileName(), entry.value(u"Exec"_s));

        const QString metainfo = readText(QStringLiteral(MORVANE_METAINFO));
        QVERIFY(metainfo.contains(u"<id>"_s + bundleID + u"</id>"_s));
        QVERIFY(metainfo.contains(u"<launchable type=\"desktop-id\">"_s + bundleID + u".desktop</launchable>"_s));
    }

    void installIsComplete()
    {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const Run result = run(QStringLiteral(CMAKE_COMMAND),
                               {u"--install"_s, QStringLiteral(MORVANE_BINARY_DIR), u"--prefix"_s, prefix.path()});
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));

        QStringList expected{
            u"bin/morvane"_s,
            u"share/applications/"_s + bundleID + u".desktop"_s,
            u"share/dbus-1/services/"_s + bundleID + u".service"_s,
            u"share/metainfo/"_s + bundleID + u".metainfo.xml"_s,
            u"share/icons/hicolor/scalable/apps/"_s + bundleID + u".svg"_s,
            u"share/icons/hicolor/symbolic/apps/"_s + bundleID + u"-symbolic.svg"_s,
        };
        for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
            expected.append(u"share/icons/hicolor/%1x%1/apps/"_s.arg(size) + bundleID + u".png"_s);
        for (const QString &path : std::as_const(expected))
            QVERIFY2(QFileInfo(prefix.filePath(path)).isFile(), qPrintable(u"missing: "_s + path));
        QVERIFY(QFileInfo(prefix.filePath(u"bin/morvane"_s)).isExecutable());

        // FFmpeg is the encoder module's alone, libecal the calendar module's: the application
        // never loads them at start-up.
        const Run ldd = run(u"ldd"_s, {prefix.filePath(u"bin/morvane"_s)});
        QVERIFY2(ldd.exitCode == 0, qPrintable(ldd.output));
        QVERIFY2(!ldd.output.contains(u"libav"_s) && !ldd.output.contains(u"libswscale"_s), qPrintable(ldd.output));
        QVERIFY2(!ldd.output.contains(u"libecal"_s) && !ldd.output.contains(u"libedataserver"_s)
                     && !ldd.output.contains(u"libical"_s),
                 qPrintable(ldd.output));

        // The calendar module lies next to the encoder's, and the installed application loads it.
        const QString bin = prefix.filePath(u"bin"_s);
        const QStringList calendarFolders = Platform::CalendarModuleLoader::folders(bin);
        QCOMPARE(calendarFolders.size(), 1);
        const QString calendarModule =
            QDir(calendarFolders.first()).filePath(QString::fromLatin1(Platform::CalendarModuleLoader::fileName));
        QVERIFY2(calendarModule.startsWith(prefix.path() + u'/') && QFileInfo(calendarModule).isFile(),
                 qPrintable(calendarModule));
        Platform::CalendarModuleLoader calendar(bin);
        QVERIFY(calendar.module().result() != nullptr);
        QVERIFY2(readText(u"/proc/self/maps"_s).contains(calendarModule), "the calendar module was not loaded from the prefix");

        // The installed application finds the module in its prefix, never in the build tree.
        const QStringList folders = Morvane::DuelClipRenderer::encoderFolders(bin);
        QCOMPARE(folders.size(), 1);
        const QString module = QDir(folders.first()).filePath(u"libmorvane-clip-encoder.so"_s);
        QVERIFY2(module.startsWith(prefix.path() + u'/') && QFileInfo(module).isFile(), qPrintable(module));
        Morvane::DuelClipRenderer renderer;
        renderer.setApplicationFolder(bin);
        QSignalSpy finished(&renderer, &Morvane::DuelClipRenderer::finished);
        Morvane::DuelClipPlayer a, b;
        a.name = u"A"_s;
        a.slot = Morvane::PlayerSlot::a;
        b.name = u"B"_s;
        b.slot = Morvane::PlayerSlot::b;
        const QString clip = prefix.filePath(u"clip.mp4"_s);
        QVERIFY(renderer.render(a, b, 0.5, clip));
        QVERIFY(finished.wait(120'000));
        QVERIFY(QFileInfo(clip).size() > 0);
        QVERIFY2(readText(u"/proc/self/maps"_s).contains(module), "the module was not loaded from the prefix");
    }

    void flatpakManifestIsInStepWithTheBuild()
    {
        QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/Resources/Desktop/app.morvane.Morvane.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject manifest = QJsonDocument::fromJson(file.readAll(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

        // The release check treats a Flatpak of our identifier on "stable" as the production install.
        QCOMPARE(manifest.value(u"app-id"_s).toString(), bundleID);
        QCOMPARE(manifest.value(u"branch"_s).toString(), u"stable"_s);
        const auto entry = readGroup(QStringLiteral(MORVANE_DESKTOP_ENTRY), u"Desktop Entry"_s);
        QCOMPARE(manifest.value(u"command"_s).toString(), entry.value(u"Exec"_s));

        // Our own module is the last, built without tests and tools, with options the build knows.
        const QJsonObject own = manifest.value(u"modules"_s).toArray().last().toObject();
        QCOMPARE(own.value(u"name"_s).toString(), u"morvane"_s);
        const QString topLevel = readText(QStringLiteral(MORVANE_SOURCE_DIR "/CMakeLists.txt"));
        QStringList options;
        for (const QJsonValue &value : own.value(u"config-opts"_s).toArray()) {
            const QString option = value.toString().section(u'=', 0, 0).mid(2);
            options.append(option);
            if (option.startsWith(u"MORVANE_"_s))
                QVERIFY2(topLevel.contains(option), qPrintable(u"unknown build setting: "_s + option));
        }
        QVERIFY(options.contains(u"MORVANE_BUILD_TESTS"_s));
        QVERIFY(own.value(u"config-opts"_s).toArray().contains(u"-DMORVANE_BUNDLE_ID="_s + bundleID));

        // Every bus name the application talks to is granted; the file says where the code uses it.
        const QStringList granted = [&] {
            QStringList list;
            for (const QJsonValue &value : manifest.value(u"finish-args"_s).toArray())
                list.append(value.toString());
            return list;
        }();
        const struct
        {
            const char *argument;
            const char *file; // a source that names it
            const char *marker;
        } uses[] = {
            {"--talk-name=org.freedesktop.Notifications", "Platform/DesktopNotifications.cpp", "org.freedesktop.Notifications"},
            {"--talk-name=org.freedesktop.ScreenSaver", "Platform/SystemEvents.cpp", "org.freedesktop.ScreenSaver"},
            {"--talk-name=org.gnome.ScreenSaver", "Platform/SystemEvents.cpp", "org.gnome.ScreenSaver"},
            {"--system-talk-name=org.freedesktop.login1", "Platform/SystemEvents.cpp", "org.freedesktop.login1"},
            {"--talk-name=org.gnome.evolution.dataserver.Sources5", "Platform/EdsCalendarModule.cpp", "Sources5"},
            {"--talk-name=org.gnome.evolution.dataserver.Calendar8", "Platform/EdsCalendarModule.cpp", "Calendar8"},
            {"--talk-name=org.freedesktop.secrets", "Morvane/Backend/SecretServiceKeychain.cpp", "libsecret/secret.h"},
            {"--talk-name=org.freedesktop.FileManager1", "Morvane/TodayScreen/ClipSharing.cpp", "FileManager1"},
        };
        for (const auto &use : uses) {
            const QString source = readText(QStringLiteral(MORVANE_SOURCE_DIR "/") + QString::fromLatin1(use.file));
            QVERIFY2(source.contains(QString::fromLatin1(use.marker)), use.file);
            QVERIFY2(granted.contains(QString::fromLatin1(use.argument)), use.argument);
        }
        QVERIFY(granted.contains(u"--share=network"_s));
        // Launch at login goes through the desktop portal's Background interface, which every sandbox
        // may reach: the sandbox writes no autostart entry of its own, so it gets no way into the host's.
        const QString launch = readText(QStringLiteral(MORVANE_SOURCE_DIR "/Morvane/App/Window/LaunchAtLogin.cpp"));
        QVERIFY(launch.contains(u"org.freedesktop.portal.Background"_s));
        for (const QString &argument : granted)
            QVERIFY2(!argument.startsWith(u"--filesystem=xdg-config"_s), qPrintable(argument));
    }
};

QTEST_MAIN(TestDesktopIntegration)
#include "tst_DesktopIntegration.moc"
