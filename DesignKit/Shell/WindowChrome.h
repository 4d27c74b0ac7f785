#pragma once

// The window's own chrome. DKWindowChrome makes the window it sits in frameless (the shell draws its title
// area and its close, minimise and maximise buttons itself) and reports the window's state (full screen,
// maximised, active). DKWindowActions asks the desktop to move or resize a window, minimises, maximises or
// closes it, and does what the desktop's title-bar setting says on a double click.

#include "DesignKit/Shell/AppShellMetrics.h"
#include "DesignKit/Shell/TitleBarPreference.h"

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

public:
    static DKWindowActions &shared();
    static DKWindowActions *create(QQmlEngine *, QJSEngine *);

    // The title-bar setting the double click follows (the desktop's unless replaced; not owned).
    void setTitleBarPreference(DKTitleBarPreference *preference) { m_preference = preference; }
    DKTitleBarPreference &titleBarPreference() const;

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

private:
    explicit DKWindowActions(QObject *parent);

    QPointer<DKTitleBarPreference> m_preference;
};

} // namespace DesignKit
