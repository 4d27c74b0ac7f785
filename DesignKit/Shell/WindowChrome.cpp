/*
 * Ties a Qt Quick item to the window it sits in and carries out window actions for the shell. When
 * the item enters a scene, attach() makes the window frameless unless system decorations are on,
 * and passes on its state signals. The actions object is shared by the whole process; it finds the
 * window through the item it is given and sends minimise, maximise and double-click requests
 * through perform(). Its button layout is parsed anew from the current setting on each read.
 */
#include "DesignKit/Shell/WindowChrome.h"

#include "DesignKit/Shell/TitleBarPreference.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQuickWindow>

namespace DesignKit {

DKWindowChrome::DKWindowChrome(QQuickItem *parent)
    : QQuickItem(parent)
{
    // The item takes no mouse presses, so they reach the items beneath it.
    setAcceptedMouseButtons(Qt::NoButton);
}

DKWindowChrome::~DKWindowChrome()
{
    // The window can outlive this item, so its links are cut before the base destructors run.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
}

bool DKWindowChrome::fullScreen() const
{
    // Window states are flags: a window can be full screen and maximised at once, and then both
    // properties are true. Without a window the answer is false.
    return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

bool DKWindowChrome::maximized() const
{
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

bool DKWindowChrome::active() const
{
    return m_window && m_window->isActive();
}

void DKWindowChrome::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        attach(value.window);
}

void DKWindowChrome::attach(QQuickWindow *window)
{
    if (window == m_window)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // Taken while m_window is still the old window, so that the signals below are emitted only
    // when a value differs between the two windows.
    const bool wasFullScreen = fullScreen(), wasMaximized = maximized(), wasActive = active();
    m_window = window;
    if (window) {
        // The shell draws the frame; the window keeps this when the chrome leaves it.
        if (!DKWindowActions::shared().systemDecorations() && !(window->flags() & Qt::FramelessWindowHint))
            window->setFlags(window->flags() | Qt::FramelessWindowHint);
        // Read the desktop's title-bar settings now, so the first double click and the buttons already
        // follow them.
        DKWindowActions::shared().titleBarPreference();
        DKWindowActions::shared().buttonLayoutPreference();
        m_connections.append(connect(window, &QWindow::windowStateChanged, this, &DKWindowChrome::windowStateChanged));
        m_connections.append(connect(window, &QWindow::activeChanged, this, &DKWindowChrome::activeChanged));
    }
    if (wasFullScreen != fullScreen() || wasMaximized != maximized())
        Q_EMIT windowStateChanged();
    if (wasActive != active())
        Q_EMIT activeChanged();
}

// ---- DKWindowActions ----------------------------------------------------------------------------------

DKWindowActions::DKWindowActions(QObject *parent)
    : QObject(parent)
{
}

DKWindowActions &DKWindowActions::shared()
{
    static auto *shared = new DKWindowActions(QCoreApplication::instance());
    return *shared;
}

DKWindowActions *DKWindowActions::create(QQmlEngine *, QJSEngine *)
{
    DKWindowActions *actions = &shared();
    // The QML engine would otherwise take ownership of the singleton and delete an object that C++
    // and other engines still use.
    QJSEngine::setObjectOwnership(actions, QJSEngine::CppOwnership);
    return actions;
}

DKTitleBarPreference &DKWindowActions::titleBarPreference() const
{
    return m_preference ? *m_preference : DKTitleBarPreference::shared();
}

void DKWindowActions::setButtonLayoutPreference(DKTitleBarPreference *preference)
{
    if (preference == m_buttonLayout && m_buttonLayoutConnection)
        return;
    // The old link is dropped but no new one is made here. The empty handle makes
    // buttonLayoutPreference() connect when the layout is next read, and the signal comes last so
    // that its slots already see the new preference.
    disconnect(m_buttonLayoutConnection);
    m_buttonLayout = preference;
    m_buttonLayoutConnection = {};
    Q_EMIT buttonLayoutChanged();
}

DKTitleBarPreference &DKWindowActions::buttonLayoutPreference()
{
    DKTitleBarPreference &preference = m_buttonLayout ? *m_buttonLayout : DKTitleBarPreference::sharedButtonLayout();
    // Connected on first use and only once; a second connection would announce each change twice.
    if (!m_buttonLayoutConnection)
        m_buttonLayoutConnection = connect(&preference, &DKTitleBarPreference::changed, this,
                                           &DKWindowActions::buttonLayoutChanged);
    return preference;
}

DKWindowButtonLayout DKWindowActions::buttonLayout()
{
    if (m_systemDecorations)
        return {};
    return DKWindowButtonLayout::parse(buttonLayoutPreference().setting());
}

void DKWindowActions::setSystemDecorations(bool system)
{
    if (m_systemDecorations == system)
        return;
    // attach() looks at this flag only when a window arrives, so windows already attached keep the
    // frame they have.
    m_systemDecorations = system;
    Q_EMIT buttonLayoutChanged();
}

bool DKWindowActions::startMove(QQuickItem *item)
{
    QWindow *window = item ? item->window() : nullptr;
    if (!window)
        return false;
    Q_EMIT moveRequested(window);
    return window->startSystemMove();
}

bool DKWindowActions::startResize(QQuickItem *item, Qt::Edges edges)
{
    QWindow *window = item ? item->window() : nullptr;
    // No edges means there is nothing to drag, and a maximised or full-screen window has its size
    // set by its state.
    if (!window || !edges || (window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    Q_EMIT resizeRequested(window, edges);
    return window->startSystemResize(edges);
}

void DKWindowActions::minimize(QQuickItem *item)
{
    perform(item ? item->window() : nullptr, DKAppShellMetrics::Minimize);
}

void DKWindowActions::toggleMaximized(QQuickItem *item)
{
    perform(item ? item->window() : nullptr, DKAppShellMetrics::Zoom);
}

void DKWindowActions::close(QQuickItem *item)
{
    if (QWindow *window = item ? item->window() : nullptr)
        window->close();
}

void DKWindowActions::titleBarDoubleClicked(QQuickItem *item)
{
    perform(item ? item->window() : nullptr, titleBarPreference().action());
}

void DKWindowActions::perform(QWindow *window, DKAppShellMetrics::DoubleClickAction action)
{
    if (!window)
        return;
    switch (action) {
    case DKAppShellMetrics::Zoom:
        // Tested before the maximised flag, because both can be set and showNormal() would then
        // take the window out of full screen.
        if (window->windowStates() & Qt::WindowFullScreen)
            return;
        if (window->windowStates() & Qt::WindowMaximized)
            window->showNormal();
        else
            window->showMaximized();
        return;
    case DKAppShellMetrics::Minimize:
        window->showMinimized();
        return;
    case DKAppShellMetrics::None:
        return;
    }
}

} // namespace DesignKit
