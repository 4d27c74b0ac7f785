#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace Morvane {

// The badge on the application's launcher icon, through the Unity LauncherEntry protocol: an
// "Update" signal of "com.canonical.Unity.LauncherEntry" that docks and panels (Dash to Dock,
// Plasma's task manager, Plank …) listen for on the session bus. A number shows as a count; any
// other text (such as "Plan") can only be shown as the icon asking for attention.
class DockBadge : public QObject
{
    Q_OBJECT

public:
    // `desktopEntry` is the application's desktop file id without ".desktop".
    explicit DockBadge(QString desktopEntry = defaultDesktopEntry(),
                       QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    static QString defaultDesktopEntry();

    // "application://<desktop entry>.desktop"
    QString appUri() const;
    // "/com/canonical/unity/launcherentry/<desktop entry with every other character than
    // letters and digits as "_">"
    QString objectPath() const;

    // Shows `label`, or removes the badge when it is absent. Every call sends the state, so a
    // dock that started later catches up.
    void setLabel(const std::optional<QString> &label);
    const std::optional<QString> &label() const { return m_label; }

    // The properties sent for a label: a whole number gives "count" and "count-visible"; any
    // other text "urgent"; none hides both.
    static QVariantMap properties(const std::optional<QString> &label);

private:
    QString m_desktopEntry;
    QDBusConnection m_bus;
    std::optional<QString> m_label;
};

} // namespace Morvane
