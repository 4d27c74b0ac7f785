/*
 * Keeps one desktop title-bar setting as an optional string and follows its changes. The
 * constructor subscribes to the portal's change signal and sends an asynchronous ReadAll; when the
 * bus is not connected or the call fails, a gsettings process is asked instead. Portal replies,
 * change signals and process output all end in setSetting(), which emits changed() only for a
 * different value. readFinished() marks the end of a read, with or without a value.
 */
#include "DesignKit/Shell/TitleBarPreference.h"

#include "DesignKit/Foundation/Appearance.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTitleBar, "designkit.titlebar", QtInfoMsg)

namespace DesignKit {

namespace {

using SettingsTable = QMap<QString, QVariantMap>;

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
// gsettings answers at once or not at all; a hung one is not waited for.
constexpr int kGSettingsTimeoutMs = 5000;

// Peels at most four nested D-Bus variants; a string wrapped twice takes two passes. Anything
// nested deeper stays a wrapper, which asText() then rejects.
QVariant unwrapped(QVariant v)
{
    for (int i = 0; i < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = v.value<QDBusVariant>().variant();
    return v;
}

std::optional<QString> asText(const QString &key, const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QString>()) {
        // An invalid value means the setting is absent, which is normal and not logged. Other
        // types are not converted, so a number 5 does not become "5".
        if (value.isValid())
            qCWarning(lcTitleBar) << "title-bar setting" << key << "is not a string:" << value << "; not used";
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

DKTitleBarPreference::DKTitleBarPreference(const QDBusConnection &bus, const QString &service,
                                           const QString &gsettings, QObject *parent, const QString &settingKey)
    : QObject(parent)
    , m_bus(bus)
    , m_service(service)
    , m_gsettings(gsettings)
    , m_key(settingKey)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<SettingsTable>();
        return true;
    }();
    Q_UNUSED(registered)
    if (!m_bus.isConnected()) {
        readGSettings();
        return;
    }
    // Subscribed before the read, so a change made while the reply is under way is not missed. The
    // slot is found by its text at run time: a new name or parameter type must be repeated here.
    m_bus.connect(m_service, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    readPortal();
}

DKTitleBarPreference::~DKTitleBarPreference()
{
    // Killing the process triggers its signals, whose handlers use this object, so they are
    // disconnected first. The wait gives the child up to a second to end before QProcess is
    // destroyed.
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

DKTitleBarPreference &DKTitleBarPreference::shared()
{
    static auto *shared = new DKTitleBarPreference(QDBusConnection::sessionBus(), DKAppearance::portalService,
                                                   QStringLiteral("gsettings"), QCoreApplication::instance());
    return *shared;
}

DKTitleBarPreference &DKTitleBarPreference::sharedButtonLayout()
{
    static auto *shared = new DKTitleBarPreference(QDBusConnection::sessionBus(), DKAppearance::portalService,
                                                   QStringLiteral("gsettings"), QCoreApplication::instance(),
                                                   buttonLayoutKey);
    return *shared;
}

void DKTitleBarPreference::readPortal()
{
    auto message = QDBusMessage::createMethodCall(m_service, kPortalPath, kSettingsInterface, QStringLiteral("ReadAll"));
    message << QStringList{group};
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DKTitleBarPreference::onPortalReply);
}

void DKTitleBarPreference::onPortalReply(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    // An error reply, for example when no portal runs, leads to gsettings, and that read emits
    // readFinished() itself.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcTitleBar) << "no portal settings:" << reply.errorName() << "; asking gsettings";
        readGSettings();
        return;
    }
    if (reply.signature() != u"a{sa{sv}}") {
        qCWarning(lcTitleBar) << "portal settings reply has the signature" << reply.signature() << "; ignored";
        Q_EMIT readFinished();
        return;
    }
    const auto table = qdbus_cast<SettingsTable>(reply.arguments().constFirst());
    // A missing group gives an empty map and a missing key an invalid variant; both leave the
    // setting unset.
    const QVariant value = unwrapped(table.value(group).value(m_key));
    setSetting(value.isValid() ? asText(m_key, value) : std::nullopt);
    Q_EMIT readFinished();
}

void DKTitleBarPreference::onSettingChanged(const QString &changedGroup, const QString &changedKey,
                                            const QDBusVariant &value)
{
    if (changedGroup == group && changedKey == m_key)
        setSetting(asText(m_key, unwrapped(value.variant())));
}

void DKTitleBarPreference::readGSettings()
{
    // Fixed arguments, no shell: nothing from outside reaches the command line.
    m_process = new QProcess(this);
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        const QByteArray output = m_process->readAllStandardOutput();
        m_process->deleteLater();
        m_process = nullptr;
        if (status == QProcess::NormalExit && exitCode == 0)
            setSetting(parseGSettingsString(output));
        else
            qCDebug(lcTitleBar) << "gsettings gave no" << m_key << "(exit code" << exitCode << ")";
        Q_EMIT readFinished();
    });
    // No finished() follows a failed start, so this handler cleans up and ends the read for that
    // case.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash or time-out ends in finished()
        qCDebug(lcTitleBar) << "gsettings is not there; no" << m_key;
        m_process->deleteLater();
        m_process = nullptr;
        Q_EMIT readFinished();
    });
    // With the process as context, the timer is dropped once the process object is deleted. A
    // killed process still reports finished(), which ends the read.
    QTimer::singleShot(kGSettingsTimeoutMs, m_process, [process = m_process] { process->kill(); });
    // Started last, because a failed start can be reported from within start(): both handlers must
    // be connected by then, and m_process may be null afterwards.
    m_process->start(m_gsettings, {QStringLiteral("get"), group, m_key});
}

std::optional<QString> DKTitleBarPreference::parseGSettingsString(const QByteArray &output)
{
    const QString text = QString::fromUtf8(output).trimmed();
    // The output 'minimize' with its newline gives minimize, and '' gives an empty string, which
    // differs from unset. The length check rejects a lone quote, which would pass as both ends.
    if (text.size() < 2 || !text.startsWith(u'\'') || !text.endsWith(u'\''))
        return std::nullopt;
    const QString inner = text.mid(1, text.size() - 2);
    // The setting's values are plain words; anything quoted or escaped inside is not one of them.
    if (inner.contains(u'\'') || inner.contains(u'\\'))
        return std::nullopt;
    return inner;
}

void DKTitleBarPreference::setSetting(const std::optional<QString> &setting)
{
    if (m_setting == setting)
        return;
    m_setting = setting;
    Q_EMIT changed();
}

} // namespace DesignKit
