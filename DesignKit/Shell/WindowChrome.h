#pragma once

// The window's own chrome. DKWindowChrome makes the window it sits in frameless (the shell draws its title
// area and its close, minimise and maximise buttons itself, on the side the desktop puts them) and reports
// the window's state (full screen, maximised, active). DKWindowActions asks the desktop to move or resize a
// window, minimises, maximises or closes it, does what the desktop's title-bar setting says on a double
// click, and says which buttons sit on which side; with system decorations the window manager's title bar
// takes the place of the shell's buttons.

#include "DesignKit/Shell/AppShellMetrics.h"
#include "DesignKit/Shell/TitleBarPreference.h"
#include "DesignKit/Shell/WindowButtonLayout.h"

#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace DesignKit {

class DKWindowChrome : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY windowStateChanged)
    Q_PROPERTY(bool maximized READ maximized NOTIFY windowStateChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    explicit DKWindowChrome(QQuickItem *parent = nullptr);
    ~DKWindowChrome() override;

    bool fullScreen() const;
    bool maximized() const;
    bool active() const;

Q_SIGNALS:
    void windowStateChanged();
    void activeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void attach(QQuickWindow *window);

    QPointer<QQuickWindow> m_window;
    QList<QMetaObject::Connection> m_connections;
};

// QML: DKWindowActions.startMove(item) … acting on the item's window.
class DKWindowActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The shell's buttons on each side ("close", "minimize", "maximize"), in order; none with system
    // decorations.
    Q_PROPERTY(QStringList leftButtons READ leftButtons NOTIFY buttonLayoutChanged)
    Q_PROPERTY(QStringList rightButtons READ rightButtons NOTIFY buttonLayoutChanged)
    Q_PROPERTY(bool systemDecorations READ systemDecorations NOTIFY buttonLayoutChanged)

public:
    static DKWindowActions &shared();
    static DKWindowActions *create(QQmlEngine *, QJSEngine *);

    // The title-bar setting the double click follows (the desktop's unless replaced; not owned).
    void setTitleBarPreference(DKTitleBarPreference *preference) { m_preference = preference; }
    DKTitleBarPreference &titleBarPreference() const;
    // The button-layout setting the buttons follow (the desktop's unless replaced; not owned).
    void setButtonLayoutPreference(DKTitleBarPreference *preference);
    DKTitleBarPreference &buttonLayoutPreference();
    DKWindowButtonLayout buttonLayout();
    QStringList leftButtons() { return buttonLayout().left; }
    QStringList rightButtons() { return buttonLayout().right; }

    // The window manager draws the frame and title bar: windows stay framed and the shell draws no buttons.
    // Set before the first window is shown.
    void setSystemDecorations(bool system);
    bool systemDecorations() const { return m_systemDecorations; }

    // Hand the window to the desktop for a move, or a resize by the given edges. False when the desktop
    // cannot (the window then stays as it is), and for a resize of a maximised or full-screen window.
    Q_INVOKABLE bool startMove(QQuickItem *item);
    Q_INVOKABLE bool startResize(QQuickItem *item, Qt::Edges edges);
    Q_INVOKABLE void minimize(QQuickItem *item);
    // Maximise, or restore a maximised window; a full-screen window stays as it is.
    Q_INVOKABLE void toggleMaximized(QQuickItem *item);
    Q_INVOKABLE void close(QQuickItem *item);
    // The title area was double-clicked: maximise or restore, minimise, or nothing, as the desktop says.
    Q_INVOKABLE void titleBarDoubleClicked(QQuickItem *item);

    static void perform(QWindow *window, DKAppShellMetrics::DoubleClickAction action);

Q_SIGNALS:
    // What was asked of the desktop.
    void moveRequested(QWindow *window);
    void resizeRequested(QWindow *window, Qt::Edges edges);
    void buttonLayoutChanged();

private:
    explicit DKWindowActions(QObject *parent);

    QPointer<DKTitleBarPreference> m_preference;
    QPointer<DKTitleBarPreference> m_buttonLayout;
    QMetaObject::Connection m_buttonLayoutConnection;
    bool m_systemDecorations = false;
};

} // namespace DesignKit
