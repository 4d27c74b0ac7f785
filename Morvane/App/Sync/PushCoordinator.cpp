/*
 * Decides from a stored opt-in and a D-Bus probe whether notifications are permitted, and runs the
 * primer that asks for them. The coordinator passes questions to the centre it owns and caches the
 * answer through setAuthorization, while the centre keeps the choice in the settings. A request
 * closes the primer, stores the opt-in and then queries the status again. Code that resumes after
 * a wait works from local copies or a guarded pointer, since the owner may be destroyed meanwhile.
 */
#include "PushCoordinator.h"

#include "Morvane/Backend/APIClient.h"
#include "Platform/SettingsStore.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

#include <QCoroDBusPendingCall>

namespace Morvane {

using namespace Qt::StringLiterals;

// --- Desktop notifications ---

QString FreedesktopNotificationCenter::optInKey() { return u"notificationsAllowed"_s; }

FreedesktopNotificationCenter::FreedesktopNotificationCenter(Platform::SettingsStore *settings, QDBusConnection bus)
    : m_settings(settings)
    , m_bus(std::move(bus))
{
}

QCoro::Task<int> FreedesktopNotificationCenter::authorizationStatus()
{
    if (!m_bus.isConnected())
        co_return PushCoordinator::denied;
    // Also starts a server that the bus activates on demand.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
        u"org.freedesktop.Notifications"_s, u"GetServerInformation"_s);
    const QDBusPendingCall pending = m_bus.asyncCall(call, int(answerTimeout.count()));
    Platform::SettingsStore *const settings = m_settings; // outlives the centre
    // No member is used after this wait, so the centre may be destroyed while the reply is
    // pending.
    const QDBusMessage reply = co_await pending;
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return PushCoordinator::denied; // nothing could be shown
    // Read after the wait: the user may have chosen meanwhile.
    const QVariant optIn = settings ? settings->value(optInKey()) : QVariant();
    // An absent key gives notDetermined, a stored true gives authorized and a stored false gives
    // denied.
    if (!optIn.isValid() || optIn.isNull())
        co_return PushCoordinator::notDetermined;
    co_return optIn.toBool() ? PushCoordinator::authorized : PushCoordinator::denied;
}

QCoro::Task<> FreedesktopNotificationCenter::requestAuthorization()
{
    if (m_settings)
        m_settings->setValue(optInKey(), true);
    co_return;
}

// --- The coordinator ---

QString PushCoordinator::deviceTokenKey() { return u"apnsDeviceToken"_s; }
QString PushCoordinator::primingDismissedKey() { return u"pushPrimingDismissed"_s; }

PushCoordinator::PushCoordinator(APIClient *client, Platform::SettingsStore *defaults, std::unique_ptr<NotificationCenter> center,
                                 QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_defaults(defaults)
    , m_center(std::move(center))
{
}

PushCoordinator::~PushCoordinator() = default;

void PushCoordinator::setAuthorization(int authorization)
{
    if (m_authorization == authorization)
        return;
    // Stored before the signal, so that a slot reading the property sees the new value.
    m_authorization = authorization;
    Q_EMIT authorizationChanged();
}

void PushCoordinator::setShowsPriming(bool shows)
{
    if (m_showsPriming == shows)
        return;
    m_showsPriming = shows;
    Q_EMIT showsPrimingChanged();
}

QCoro::Task<int> PushCoordinator::authorizationStatus()
{
    if (!m_center)
        co_return notDetermined;
    co_return co_await m_center->authorizationStatus();
}

QCoro::Task<> PushCoordinator::requestAuthorization()
{
    // Either wait can outlast the coordinator, so this pointer is checked before members are used
    // again.
    QPointer<PushCoordinator> self(this);
    setShowsPriming(false);
    if (m_center) {
        co_await m_center->requestAuthorization();
        if (!self)
            co_return;
    }
    const int status = co_await authorizationStatus();
    if (self)
        setAuthorization(status);
}

QCoro::Task<> PushCoordinator::unregister()
{
    const QString deviceToken = m_defaults ? m_defaults->value(deviceTokenKey()).toString() : QString();
    if (deviceToken.isEmpty() || !m_client)
        co_return;
    // These copies keep the rest independent of the coordinator: the shared pointer holds the
    // token store alive across the wait, and the guarded pointer shows whether the client survived
    // it.
    QPointer<APIClient> client = m_client;
    const std::shared_ptr<TokenStore> store = m_client->tokenStore();
    if (!(co_await store->token()) || !client)
        co_return; // already signed out: nobody to ask with
    try {
        co_await client->unregisterPush(deviceToken);
    } catch (...) {
        // Signing out goes ahead whatever happened.
    }
}

// Judges by the cached status, which starts as notDetermined and is not queried here, so an
// earlier choice counts only once setAuthorization has run.
void PushCoordinator::offerPrimingIfDue()
{
    const bool dismissed = m_defaults && m_defaults->boolValue(primingDismissedKey(), false);
    // Without a centre nothing could ever be allowed.
    if (m_center && m_authorization == notDetermined && !dismissed)
        setShowsPriming(true);
}

// The returned task is dropped: a QCoro task starts at once and runs on without its handle.
void PushCoordinator::allowNotifications() { requestAuthorization(); }

void PushCoordinator::dismissPriming()
{
    setShowsPriming(false);
    if (m_defaults)
        m_defaults->setValue(primingDismissedKey(), true);
}

} // namespace Morvane
