#pragma once

// Keeps the keyboard's item in view: whenever an item inside a flickable's content takes the
// active focus, the flickable scrolls the least that shows it whole (with a margin), or its top
// when it is taller than the view. Pages and sheets get this from their scrolling frame.
//     Flickable { id: flick; MVFollowFocus { flickable: flick } }

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQmlIntegration>

class QQuickItem;
class QQuickWindow;

class MVFollowFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    // Room kept between the focused item (its focus ring) and the view's edge.
    static constexpr qreal margin = 16;

    // The scroll position that shows [start, end) of content `extent` long in a view `view`
    // long now scrolled to `position`: unchanged when it shows already, else the nearest that
    // does, within the content's bounds.
    static qreal revealed(qreal position, qreal view, qreal extent, qreal start, qreal end);

    explicit MVFollowFocus(QObject *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    // Scrolls so that `item` (inside the content) shows; nothing for an item elsewhere.
    Q_INVOKABLE void reveal(QQuickItem *item);

Q_SIGNALS:
    void flickableChanged();

private:
    void watchWindow();
    void focusChanged();

    QPointer<QQuickItem> m_flickable;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusConnection;
};
