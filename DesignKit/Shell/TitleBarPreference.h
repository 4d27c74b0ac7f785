#pragma once

// A title-bar setting of the desktop: GNOME's org.gnome.desktop.wm.preferences
// action-double-click-titlebar (what a double click on the title bar does) or button-layout (where the
// window buttons sit), read from the XDG desktop portal's settings and followed as it changes; without a
// portal, read once with `gsettings`. Without either the setting is absent, which maximises on a double
// click and puts the buttons on the right.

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
    static inline const QString buttonLayoutKey = QStringLiteral("button-layout");

    // Reads `settingKey` from the portal `service` on `bus`; `gsettings` names the program asked when
    // there is no portal.
    DKTitleBarPreference(const QDBusConnection &bus, const QString &service,
                         const QString &gsettings = QStringLiteral("gsettings"), QObject *parent = nullptr,
                         const QString &settingKey = key);
    ~DKTitleBarPreference() override;

    // The process-wide instances (session bus, the desktop portal): the double-click action and the
    // button layout.
    static DKTitleBarPreference &shared();
    static DKTitleBarPreference &sharedButtonLayout();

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
    QString m_key;
    QProcess *m_process = nullptr;
    std::optional<QString> m_setting;
};

} // namespace DesignKit
