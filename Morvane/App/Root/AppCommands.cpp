/*
 * One table, entries(), feeds both the QML list and the native menu, and either way a command
 * comes back to trigger() by its id. The sidebar state is not cached here: it lives in the
 * settings store, whose change signal refreshes the property, the list and the menu titles. Hooks
 * may be absent, and a command without its hook does nothing.
 */
#include "AppCommands.h"

#include "DesignKit/Shell/AppShellMetrics.h"
#include "Morvane/App/Root/AppSession.h"
#include "Platform/SettingsStore.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

const QString kApplicationMenu = u"Morvane"_s;
const QString kAreaMenu = u"Bereich"_s;

} // namespace

QString AppCommands::sidebarCollapsedKey()
{
    return u"morvane.sidebarCollapsed"_s;
}

AppCommands::AppCommands(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
    // Listening to the store rather than to the setter also catches changes written elsewhere. The
    // entries are announced too because the toggle's title depends on the state.
    if (m_hooks.standard) {
        connect(m_hooks.standard, &Platform::SettingsStore::valueChanged, this, [this](const QString &key) {
            if (key != sidebarCollapsedKey())
                return;
            Q_EMIT sidebarCollapsedChanged();
            Q_EMIT entriesChanged();
            updateMenuTitles();
        });
    }
}

AppCommands::~AppCommands() = default;

// Built anew on each call, so the toggle's title fits the current state. The ids must stay unique
// and match those in trigger(); updateMenuTitles() finds its actions by them.
QList<AppCommands::Entry> AppCommands::entries() const
{
    return {
        {u"settings"_s, kApplicationMenu, u"Einstellungen …"_s, u"Ctrl+,"_s},
        {u"checkForUpdates"_s, kApplicationMenu, u"Nach Updates suchen …"_s, {}},
        {u"quit"_s, kApplicationMenu, u"Morvane beenden"_s, u"Ctrl+Q"_s, true},
        // The sidebar's two entries, Ctrl and their position.
        {u"heute"_s, kAreaMenu, title(AppTab::heute), u"Ctrl+1"_s, true},
        {u"woche"_s, kAreaMenu, title(AppTab::woche), u"Ctrl+2"_s},
        {u"toggleSidebar"_s, kAreaMenu, DesignKit::DKAppShellMetrics::sidebarToggleLabel(sidebarCollapsed()),
         DesignKit::DKAppShellMetrics::sidebarToggleShortcutValue(), true},
    };
}

QVariantList AppCommands::entriesValue() const
{
    QVariantList out;
    for (const Entry &e : entries()) {
        out.append(QVariantMap{{u"id"_s, e.id},
                               {u"menu"_s, e.menu},
                               {u"title"_s, e.title},
                               {u"shortcut"_s, e.shortcut},
                               {u"shortcutText"_s, shortcutText(e.shortcut)},
                               {u"separatorBefore"_s, e.separatorBefore}});
    }
    return out;
}

void AppCommands::trigger(const QString &id)
{
    if (id == u"settings")
        showSettings();
    else if (id == u"checkForUpdates" && m_hooks.checkForUpdates)
        m_hooks.checkForUpdates();
    else if (id == u"quit" && m_hooks.quit)
        m_hooks.quit();
    else if (id == u"heute" && m_hooks.session)
        m_hooks.session->setSelectedTab(AppTab::heute);
    else if (id == u"woche" && m_hooks.session)
        m_hooks.session->setSelectedTab(AppTab::woche);
    else if (id == u"toggleSidebar")
        setSidebarCollapsed(!sidebarCollapsed());
}

// Selects the settings tab. With the main window closed the choice would show nowhere, so the
// window opens on that tab.
void AppCommands::showSettings()
{
    // The tab is chosen first, so a window opened below already starts on it.
    if (m_hooks.session)
        m_hooks.session->setSelectedTab(AppTab::einstellungen);
    // Without the hook the window counts as closed.
    const bool open = m_hooks.isMainWindowOpen && m_hooks.isMainWindowOpen();
    if (!open && m_hooks.openMainWindow)
        m_hooks.openMainWindow();
}

bool AppCommands::sidebarCollapsed() const
{
    return m_hooks.standard && m_hooks.standard->boolValue(sidebarCollapsedKey(), false);
}

// Writes only a real change. From false, setting true stores the key, and the store's signal then
// runs the constructor's handler; setting false again writes nothing.
void AppCommands::setSidebarCollapsed(bool collapsed)
{
    if (m_hooks.standard && collapsed != sidebarCollapsed())
        m_hooks.standard->setValue(sidebarCollapsedKey(), collapsed); // announced by the suite
}

QString AppCommands::shortcutText(const QString &sequence)
{
    return sequence.isEmpty() ? QString() : DesignKit::DKAppShellMetrics::shortcutText(sequence);
}

void AppCommands::fillMenu(QMenu *menu)
{
    m_menu = menu;
    for (const Entry &e : entries()) {
        if (e.separatorBefore)
            m_menu->addSeparator();
        // The menu becomes the action's parent, which the direct-children search in
        // updateMenuTitles() relies on.
        QAction *action = m_menu->addAction(e.title);
        action->setObjectName(e.id);
        // Portable text is read the same in every locale; the German key names are for display
        // only.
        if (!e.shortcut.isEmpty())
            action->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
        // The id is copied because `e` belongs to a temporary list.
        connect(action, &QAction::triggered, this, [this, id = e.id] { trigger(id); });
    }
}

// In place: a command may be running from its own action.
void AppCommands::updateMenuTitles()
{
    // Null before fillMenu() and after the menu's destruction.
    if (!m_menu)
        return;
    for (const Entry &e : entries()) {
        if (QAction *action = m_menu->findChild<QAction *>(e.id, Qt::FindDirectChildrenOnly))
            action->setText(e.title);
    }
}

} // namespace Morvane
