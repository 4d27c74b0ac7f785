#pragma once

// The application's menu commands: "Einstellungen …", "Nach Updates suchen …", the "Bereich"
// menu with the tabs and the sidebar toggle, and the end of the application. Linux desktops
// mostly show no global menu bar, so the main window offers them as shortcuts and in its menu,
// and the tray icon in its context menu. The Command key of other desktops is Ctrl here.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QMenu;

namespace Platform {
class SettingsStore;
}

namespace Morvane {

class AppSession;

class AppCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object builds the commands.")
    // [{id, menu, title, shortcut, shortcutText, separatorBefore}], in menu order.
    Q_PROPERTY(QVariantList entries READ entriesValue NOTIFY entriesChanged)
    // "morvane.sidebarCollapsed" in the standard suite; the window's shell reads the same key.
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY sidebarCollapsedChanged)

public:
    struct Entry
    {
        QString id;
        QString menu;     // "Morvane" or "Bereich"
        QString title;
        QString shortcut; // a portable key sequence ("Ctrl+,"); empty: none
        bool separatorBefore = false; // a line above it (the menus run on in one list)

        bool operator==(const Entry &) const = default;
    };

    struct Hooks
    {
        AppSession *session = nullptr;
        Platform::SettingsStore *standard = nullptr;
        std::function<bool()> isMainWindowOpen;
        // The main-window rule (the window may stay closed, e.g. while the overlay shows).
        std::function<void()> openMainWindow;
        std::function<void()> checkForUpdates;
        std::function<void()> quit;
    };

    static QString sidebarCollapsedKey();

    explicit AppCommands(Hooks hooks, QObject *parent = nullptr);
    ~AppCommands() override;

    QList<Entry> entries() const;
    QVariantList entriesValue() const;

    // Runs the command; an unknown id does nothing.
    Q_INVOKABLE void trigger(const QString &id);

    bool sidebarCollapsed() const;
    void setSidebarCollapsed(bool collapsed);

    // A key sequence as menus and tooltips show it, with the German key names ("Strg+1"), as the
    // window shell shows its own.
    Q_INVOKABLE static QString shortcutText(const QString &sequence);

    // Fills `menu` (once) with the commands and keeps their titles current.
    void fillMenu(QMenu *menu);

Q_SIGNALS:
    void entriesChanged();
    void sidebarCollapsedChanged();

private:
    void showSettings();
    void updateMenuTitles();

    Hooks m_hooks;
    QPointer<QMenu> m_menu;
};

} // namespace Morvane
