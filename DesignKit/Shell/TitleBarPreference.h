#pragma once

// What a double click on the title bar does, as the desktop is set up: GNOME's
// org.gnome.desktop.wm.preferences action-double-click-titlebar, read from the XDG desktop portal's
// settings and followed as it changes; without a portal, read once with `gsettings`. Without either the
// setting is absent, which maximises.

#include "DesignKit/Shell/AppShellMetrics.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <optional>

class QDBusPendingCallWatcher;
class QProcess;

namespace DesignKit {

class DKTitleBarPreference : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DesignKit::DKAppShellMetrics::DoubleClickAction action READ action NOTIFY changed)

public:
    static inline const QString group = QStringLiteral("org.gnome.desktop.wm.preferences");
    static inline const QString key = QStringLiteral("action-double-click-titlebar");

    // Reads the portal `service` on `bus`; `gsettings` names the program asked when there is no portal.
    DKTitleBarPreference(const QDBusConnection &bus, const QString &service,
                         const QString &gsettings = QStringLiteral("gsettings"), QObject *parent = nullptr);
    ~DKTitleBarPreference() override;

    // The process-wide instance (session bus, the desktop portal).
    static DKTitleBarPreference &shared();

    std::optional<QString> setting() const { return m_setting; }
    DKAppShellMetrics::DoubleClickAction action() const { return DKAppShellMetrics::doubleClickAction(m_setting); }

    // The text form gsettings prints a string in ('minimize'); nothing for anything else.
    static std::optional<QString> parseGSettingsString(const QByteArray &output);

Q_SIGNALS:
    void changed();
    // A read ended, with a value or without one.
    void readFinished();

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void readPortal();
    void onPortalReply(QDBusPendingCallWatcher *watcher);
    void readGSettings();
    void setSetting(const std::optional<QString> &setting);

    QDBusConnection m_bus;
    QString m_service;
    QString m_gsettings;
    QProcess *m_process = nullptr;
    std::optional<QString> m_setting;
};

} // namespace DesignKit
