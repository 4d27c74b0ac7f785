#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QJSEngine;
class QQmlEngine;

namespace DesignKit {

// The desktop's appearance and accessibility settings: colour scheme, high contrast, reduce motion and text
// scale, read from the XDG desktop portal's settings and followed as they change. Bold text and reduce
// transparency have no desktop setting on Linux and stay false. Without a portal every value keeps its
// default. Each value can be overridden (tests, a debugging switch); an override wins over the portal.
class DKAppearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool highContrast READ highContrast NOTIFY highContrastChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool boldText READ boldText NOTIFY boldTextChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY reduceTransparencyChanged)
    Q_PROPERTY(bool portalAvailable READ portalAvailable NOTIFY portalAvailableChanged)

public:
    enum ColorScheme { Light, Dark };
    Q_ENUM(ColorScheme)

    enum class Setting { colorScheme, highContrast, reduceMotion, textScale, boldText, reduceTransparency };

    static inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

    // Reads from `service` on `bus`; the process-wide instance uses the session bus and the portal's name.
    DKAppearance(const QDBusConnection &bus, const QString &service, QObject *parent = nullptr);
    ~DKAppearance() override;

    // The process-wide instance (created on first use, owned by the application object).
    static DKAppearance *instance();
    static DKAppearance *create(QQmlEngine *, QJSEngine *);

    ColorScheme colorScheme() const;
    bool highContrast() const;
    bool reduceMotion() const;
    double textScale() const;
    bool boldText() const;
    bool reduceTransparency() const;
    bool portalAvailable() const { return m_portalAvailable; }

    // An invalid value removes the override.
    void setOverride(Setting setting, const QVariant &value);
    void clearOverrides();

Q_SIGNALS:
    void colorSchemeChanged();
    void highContrastChanged();
    void reduceMotionChanged();
    void textScaleChanged();
    void boldTextChanged();
    void reduceTransparencyChanged();
    void portalAvailableChanged();
    // A read of the portal's settings ended, with values or without (no portal, an error reply).
    void readFinished();

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    struct Values
    {
        ColorScheme colorScheme = Light;
        bool highContrast = false;
        bool reduceMotion = false;
        double textScale = 1;
        bool boldText = false;
        bool reduceTransparency = false;
        bool operator==(const Values &) const = default;
    };

    void readAll();
    void onReadAllFinished(QDBusPendingCallWatcher *watcher, quint64 generation);
    Values fromPortal() const;
    Values effective() const;
    void update(const std::function<void()> &change);
    void setPortalAvailable(bool available);

    QDBusConnection m_bus;
    QString m_service;
    QDBusServiceWatcher *m_serviceWatcher = nullptr;
    quint64 m_generation = 0;
    bool m_portalAvailable = false;
    // Raw portal settings of the keys we follow, by "group\nkey".
    QHash<QString, QVariant> m_settings;
    std::array<QVariant, 6> m_overrides;
    Values m_current;
};

} // namespace DesignKit
