/*
 * Turns focus changes in a window into scrolling of one flickable. setFlickable and the
 * flickable's window changes lead to watchWindow, which keeps a single connection to the current
 * window; its focus changes reach reveal, which applies revealed to each axis.
 */
#include "Morvane/Brand/FollowFocus.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

qreal MVFollowFocus::revealed(qreal position, qreal view, qreal extent, qreal start, qreal end)
{
    const qreal furthest = std::max<qreal>(0, extent - view);
    // Content shorter than the view gives 0, so the upper bound of the clamp never falls below the
    // lower one.
    qreal next = position;
    // An item too tall for the view with both margins is aligned by its start. In a view of 400 at
    // position 0, an item from 450 to 500 needs 516 - 400 = 116.
    if (end - start > view - 2 * margin || start - margin < position)
        next = start - margin;
    else if (end + margin > position + view)
        next = end + margin - view;
    return std::clamp<qreal>(next, 0, furthest);
}

MVFollowFocus::MVFollowFocus(QObject *parent) : QObject(parent) {}

void MVFollowFocus::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    if (m_flickable)
        disconnect(m_flickable, nullptr, this, nullptr);
    m_flickable = flickable;
    if (m_flickable)
        connect(m_flickable, &QQuickItem::windowChanged, this, &MVFollowFocus::watchWindow);
    watchWindow();
    Q_EMIT flickableChanged();
}

void MVFollowFocus::watchWindow()
{
    QQuickWindow *window = m_flickable ? m_flickable->window() : nullptr;
    if (window == m_window)
        return;
    // Focus changes of the window left behind must not scroll this flickable. On the first call
    // the connection is empty and this does nothing.
    disconnect(m_focusConnection);
    m_window = window;
    if (m_window)
        m_focusConnection = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &MVFollowFocus::focusChanged);
}

void MVFollowFocus::focusChanged()
{
    if (m_window)
        reveal(m_window->activeFocusItem());
}

void MVFollowFocus::reveal(QQuickItem *item)
{
    if (!m_flickable || !item || !m_flickable->isVisible())
        return;
    // Read as a property because Qt's flickable class is private. An item without a contentItem
    // yields null and is left alone.
    auto *content = m_flickable->property("contentItem").value<QQuickItem *>();
    if (!content || !content->isAncestorOf(item))
        return;
    // In content coordinates the box does not depend on the current scroll position.
    const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    // The flickable's margins lengthen its content at either end.
    auto follow = [this](const char *position, const char *length, const char *leading, const char *trailing,
                         qreal view, qreal start, qreal end) {
        const qreal before = m_flickable->property(leading).toReal();
        const qreal extent = before + m_flickable->property(length).toReal() + m_flickable->property(trailing).toReal();
        if (extent <= view)
            return;
        const qreal now = m_flickable->property(position).toReal();
        // With a leading margin of 20 the scroll range starts at -20, while revealed counts from
        // 0. The margin is added to every position going in and taken off the result.
        const qreal next = revealed(now + before, view, extent, start + before, end + before) - before;
        if (next != now)
            m_flickable->setProperty(position, next);
    };
    follow("contentY", "contentHeight", "topMargin", "bottomMargin", m_flickable->height(), box.top(), box.bottom());
    follow("contentX", "contentWidth", "leftMargin", "rightMargin", m_flickable->width(), box.left(), box.right());
}
