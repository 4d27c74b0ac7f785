/*
 * Switches launching at login on and off by one of two roads, chosen by whether the sandbox marker
 * file exists. Outside the sandbox, setLaunchAtLogin() writes or removes an autostart file and
 * then asks isEnabled(), which reads the file back. Inside, it starts a portal request without
 * waiting for its end; BackgroundPortal keeps the granted state in the settings, where isEnabled()
 * finds it. Requests are numbered, and an answer overtaken by a newer request is not stored.
 */
#include "LaunchAtLogin.h"

#include "Platform/DesktopPortal.h"
#include "Platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Morvane {
namespace {

void logFailure(const QString &error)
{
    // Written as it stands, never read as a format.
    qCritical("%s", qUtf8Printable(u"Morvane: launch at login failed: "_s + error));
}

// The first match inside the [Desktop Entry] group wins; the same key in another group is passed
// over. "Hidden = true" gives "true", "#Hidden=true" does not match "Hidden", and a missing key
// gives an empty text.
QString keyValue(const QString &text, QStringView key)
{
    bool inEntry = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        const auto eq = line.indexOf(u'=');
        if (inEntry && eq > 0 && line.left(eq).trimmed() == key)
            return line.sliced(eq + 1).trimmed().toString();
    }
    return {};
}

// The error, or empty when the entry was written.
QString writeEntry(const QString &path, const QString &executable)
{
    if (executable.isEmpty())
        return u"the program's own path is unknown"_s;
    // A line break would end the Exec line and turn the rest of the path into a line of its own;
    // execArgument() does not escape it.
    if (executable.contains(u'\n') || executable.contains(u'\r'))
        return u"the program's path contains a line break"_s;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return u"cannot create the folder "_s + QFileInfo(path).absolutePath();
    // Writes go to a temporary file until commit(), so a failure before that leaves an existing
    // entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // QSaveFile does not notice when flushing its buffer fails (a full disk): it would commit and
    // replace the entry with a truncated one.
    const QByteArray bytes = LaunchAtLogin::desktopEntry(executable).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before cancelling, which sets an error message of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

namespace LaunchAtLogin {

QString &sandboxMarker()
{
    static QString marker = u"/.flatpak-info"_s;
    return marker;
}

bool inSandbox() { return QFileInfo::exists(sandboxMarker()); }

BackgroundPortal::BackgroundPortal(QDBusConnection bus, Platform::SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_store(store)
{
}

BackgroundPortal &BackgroundPortal::shared()
{
    // Made at first use with the application object as its parent, so that object must exist
    // before the first call.
    static auto *shared =
        new BackgroundPortal(QDBusConnection::sessionBus(), Platform::SettingsStore::standard(), QCoreApplication::instance());
    return *shared;
}

bool BackgroundPortal::granted() const { return m_store.boolValue(grantedKey); }

QCoro::Task<bool> BackgroundPortal::request(bool enabled)
{
    const quint64 generation = ++m_generation;
    QPointer<BackgroundPortal> self(this);
    // The command as the sandbox knows it (the manifest's "command", on the sandbox's path).
    QStringList commandLine;
    commandLine.append(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVariantMap options;
    options.insert(QStringLiteral("autostart"), enabled);
    options.insert(QStringLiteral("commandline"), commandLine);
    QVariantList arguments;
    arguments.append(QString()); // no parent window
    const QString interface = QStringLiteral("org.freedesktop.portal.Background");
    const QString method = QStringLiteral("RequestBackground");
    Platform::DesktopPortal::Reply reply =
        co_await Platform::DesktopPortal::request(m_bus, interface, method, arguments, options);
    // The portal may wait for the user, and this object may be gone by then.
    if (!self)
        co_return false;
    if (generation != m_generation)
        co_return granted(); // a newer request decides
    if (!reply.reached) {
        logFailure(QStringLiteral("no desktop portal: ") + reply.error);
    } else if (reply.response == Platform::DesktopPortal::success) {
        const QVariant autostart = reply.results.value(QStringLiteral("autostart"));
        // A missing key gives an invalid variant, which must not be read as a refusal.
        if (autostart.metaType() != QMetaType::fromType<bool>()) {
            logFailure(QStringLiteral("the portal's answer says nothing about autostart"));
        } else if (autostart.toBool() != granted()) {
            // Stored before the signal, so a receiver that calls granted() sees the new state.
            m_store.setValue(grantedKey, autostart.toBool());
            Q_EMIT changed();
        }
    }
    // Refused or cancelled by the user: nothing changed, and nothing failed.
    Q_EMIT answered();
    co_return granted();
}

QString autostartFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + u"/autostart/" MORVANE_BUNDLE_ID ".desktop"_s;
}

QString execArgument(const QString &program)
{
    static const QString reserved = u" \t\"'\\><~|&;$*?#()`"_s;
    QString out;
    bool quote = false;
    for (const QChar c : program) {
        if (reserved.contains(c))
            quote = true;
        // These four characters are also in the reserved list, so a backslash is added only where
        // quotes follow. "/opt/a$b" becomes "/opt/a\$b" here, gets its quotes below and ends with
        // two backslashes before the "$".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    if (quote)
        out = u'"' + out + u'"';
    // The key's value is itself an escaped string: every backslash doubles, and "%" is a field code.
    out.replace(u'\\', u"\\\\"_s);
    // "%" alone asks for no quotes: "/opt/50%" becomes "/opt/50%%".
    out.replace(u'%', u"%%"_s);
    return out;
}

QString desktopEntry(const QString &executable)
{
    return u"[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Morvane\n"
           "Exec="_s
           + execArgument(executable)
           + u"\n"
             "X-GNOME-Autostart-enabled=true\n"_s;
}

bool isEnabled()
{
    if (inSandbox())
        return BackgroundPortal::shared().granted();
    QFile file(autostartFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.contains(u"[Desktop Entry]"))
        return false;
    // An absent key reads as empty and counts as enabled; only these exact values switch the entry
    // off.
    return keyValue(text, u"Hidden") != u"true" && keyValue(text, u"X-GNOME-Autostart-enabled") != u"false";
}

} // namespace LaunchAtLogin

bool setLaunchAtLogin(bool enabled)
{
    if (LaunchAtLogin::inSandbox()) {
        // The portal answers later (it may ask the user first); the switch follows `changed`.
        [](bool on) -> QCoro::Task<> { co_await LaunchAtLogin::BackgroundPortal::shared().request(on); }(enabled);
        // While the portal has not answered, this compares with the earlier grant: asking for on
        // when off is stored gives false, though nothing has failed.
        return LaunchAtLogin::isEnabled() == enabled;
    }
    const QString path = LaunchAtLogin::autostartFile();
    if (enabled) {
        // Written anew even when an entry exists, which brings the path up to date and drops a
        // Hidden key.
        const QString error = writeEntry(path, QCoreApplication::applicationFilePath());
        if (!error.isEmpty()) {
            logFailure(error);
            return false;
        }
        return LaunchAtLogin::isEnabled();
    }
    QFile file(path);
    // A file that is already absent is no failure when switching off.
    if (QFileInfo::exists(path) && !file.remove()) {
        logFailure(file.errorString());
        return false;
    }
    return !LaunchAtLogin::isEnabled();
}

} // namespace Morvane
