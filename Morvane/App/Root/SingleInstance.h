#pragma once

// One Morvane per user: the first process holds the application's name on the session bus, and
// a later start asks that process to come forward (org.freedesktop.Application.Activate) and
// then ends. Only processes of the same user reach the session bus, and the call carries
// nothing but the request.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>

namespace Morvane {

class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Claim {
        primary,     // this process holds the name: it is the application
        handedOff,   // another process holds it and was asked to come forward
        unavailable, // no session bus: nothing can be told apart, this process runs on its own
        failed,      // another process holds the name but did not answer
    };

    static constexpr std::chrono::milliseconds answerTimeout = std::chrono::seconds(5);

    // The application's identifier, "app.morvane.Morvane".
    static QString defaultServiceName();
    // The object path of a service name: "/app/morvane/Morvane".
    static QString objectPath(const QString &serviceName);

    explicit SingleInstance(QString serviceName = defaultServiceName(),
                            QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Once, at start, before any window.
    Claim claim();

Q_SIGNALS:
    // A later start asked this process to come forward.
    void activated();

public Q_SLOTS:
    // org.freedesktop.Application; the platform data is not looked at.
    void Activate(const QVariantMap &platformData);

private:
    QString m_serviceName;
    QDBusConnection m_bus;
    bool m_registered = false;
};

} // namespace Morvane
