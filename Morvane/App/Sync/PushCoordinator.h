#pragma once

// The notification permission: its last known status, the request for it after the primer,
// the primer's flag, and the unregistration of a stored push device token at sign-out.

#include "Morvane/Guard/NotificationPrimer.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace Platform {
class SettingsStore;
}

namespace Morvane {

class APIClient;

// Where the permission to notify comes from.
class NotificationCenter
{
public:
    virtual ~NotificationCenter() = default;
    // The current authorisation status as its raw value (see PushCoordinator::Authorization).
    virtual QCoro::Task<int> authorizationStatus() = 0;
    // Asks to alert, play sounds and badge; whether it was granted is read afterwards.
    virtual QCoro::Task<> requestAuthorization() = 0;
};

// Desktop notifications over D-Bus ("org.freedesktop.Notifications"). The desktop keeps no
// permission per application and shows no prompt, so the permission is the user's own opt-in,
// kept in the settings, together with a notification server that answers: with no server
// nothing can be shown (denied); with one, the opt-in decides (none yet: not determined). A
// request is the user's "Benachrichtigungen erlauben" and stores the opt-in.
class FreedesktopNotificationCenter final : public NotificationCenter
{
public:
    static constexpr std::chrono::milliseconds answerTimeout = std::chrono::seconds(5);

    // The opt-in's key in the standard suite (a Boolean; absent until the user chose).
    static QString optInKey();

    // `settings` must outlive the centre; without one there is no opt-in to keep.
    explicit FreedesktopNotificationCenter(Platform::SettingsStore *settings,
                                           QDBusConnection bus = QDBusConnection::sessionBus());

    QCoro::Task<int> authorizationStatus() override;
    QCoro::Task<> requestAuthorization() override;

private:
    Platform::SettingsStore *m_settings;
    QDBusConnection m_bus;
};

// Main thread only. Both properties announce only a change.
class PushCoordinator : public QObject, public NotificationPrimer
{
    Q_OBJECT
    Q_PROPERTY(int authorization READ authorization WRITE setAuthorization NOTIFY authorizationChanged)
    Q_PROPERTY(bool showsPriming READ showsPriming WRITE setShowsPriming NOTIFY showsPrimingChanged)

public:
    // The raw values of the authorisation status.
    enum Authorization { notDetermined = 0, denied = 1, authorized = 2, provisional = 3, ephemeral = 4 };
    Q_ENUM(Authorization)

    // Settings keys: the device token (written by nothing in this application) and the primer's
    // "Nicht jetzt".
    static QString deviceTokenKey();
    static QString primingDismissedKey();

    // `client` and `defaults` (the standard suite) must outlive the coordinator; without a
    // notification centre the status is not determined and nothing is ever asked.
    PushCoordinator(APIClient *client, Platform::SettingsStore *defaults, std::unique_ptr<NotificationCenter> center,
                    QObject *parent = nullptr);
    ~PushCoordinator() override;

    int authorization() const { return m_authorization; }
    void setAuthorization(int authorization);
    bool showsPriming() const override { return m_showsPriming; }
    void setShowsPriming(bool shows) override;

    // The current status; does not change `authorization`.
    QCoro::Task<int> authorizationStatus();
    // Closes the primer, asks for permission, then takes the fresh status.
    QCoro::Task<> requestAuthorization();
    // At sign-out: asks the backend to forget the stored device token, when there is one and a
    // session to ask with. Every failure is ignored; the token stays stored.
    QCoro::Task<> unregister();

    // Raises the primer when the user has not chosen yet (status not determined) and has not
    // answered it with "Nicht jetzt".
    void offerPrimingIfDue();

    // The primer's buttons: "Benachrichtigungen erlauben" and "Nicht jetzt".
    Q_INVOKABLE void allowNotifications() override;
    Q_INVOKABLE void dismissPriming() override;

    QObject *primerObject() override { return this; }
    QMetaObject::Connection onShowsPrimingChanged(QObject *receiver, std::function<void()> changed) override
    {
        return connect(this, &PushCoordinator::showsPrimingChanged, receiver, std::move(changed));
    }

Q_SIGNALS:
    void authorizationChanged();
    void showsPrimingChanged();

private:
    QPointer<APIClient> m_client;
    Platform::SettingsStore *m_defaults;
    std::unique_ptr<NotificationCenter> m_center;
    int m_authorization = notDetermined;
    bool m_showsPriming = false;
};

} // namespace Morvane
