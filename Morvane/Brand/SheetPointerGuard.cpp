#include "Morvane/Brand/SheetPointerGuard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

SheetPointerGuard::SheetPointerGuard(QObject *parent)
    : QObject(parent)
{
}

SheetPointerGuard::~SheetPointerGuard() { watch(false); }

void SheetPointerGuard::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    watch(false);
    m_window = window;
    m_phase = m_open ? Phase::watching : Phase::idle;
    m_held = false;
    m_pressed = false;
    watch(m_phase != Phase::idle);
    Q_EMIT windowChanged();
}

void SheetPointerGuard::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    if (open) {
        m_phase = Phase::watching;
        m_held = false;
        m_pressed = false;
    } else {
        // Only a gesture that began on the sheet needs keeping from what is behind it.
        m_phase = m_pressed ? Phase::afterClose : Phase::idle;
    }
    watch(m_phase != Phase::idle);
    Q_EMIT openChanged();
}

void SheetPointerGuard::watch(bool on)
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    if (on)
        m_window->installEventFilter(this);
}

bool SheetPointerGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a window being destroyed still sends its own events through the filter, and
    // by then it is no QQuickWindow, so the pointer must not be read for them.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove
        && type != QEvent::MouseButtonDblClick)
        return false;
    if (watched != m_window)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);

    switch (m_phase) {
    case Phase::idle:
        return false;
    case Phase::watching:
        if (type == QEvent::MouseButtonPress) {
            m_pressed = true;
            m_held = true;
            m_pressTime = mouse->timestamp();
            m_pressPosition = mouse->globalPosition();
        } else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
            m_held = false;
        }
        return false;
    case Phase::afterClose: {
        if (m_held) {
            // The button pressed on the sheet is still down: its moves and release are the sheet's.
            if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
                m_held = false;
            return true;
        }
        if (type == QEvent::MouseMove)
            return false;
        const QStyleHints *hints = QGuiApplication::styleHints();
        const QPointF delta = mouse->globalPosition() - m_pressPosition;
        const bool secondClick = type == QEvent::MouseButtonPress
            && mouse->timestamp() - m_pressTime < quint64(hints->mouseDoubleClickInterval())
            && qAbs(delta.x()) <= hints->mouseDoubleClickDistance()
            && qAbs(delta.y()) <= hints->mouseDoubleClickDistance();
        if (!secondClick) {
            m_phase = Phase::idle;
            watch(false);
            return false;
        }
        m_phase = Phase::swallowing;
        return true;
    }
    case Phase::swallowing:
        if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
            m_phase = Phase::idle;
            watch(false);
        }
        return true;
    }
    return false;
}
