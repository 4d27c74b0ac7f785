/*
 * Swallows Return and Enter events sent to a window whose focus object is a Qt Quick button, and
 * sends that window a Space event instead. The press is remembered in m_pressed, and the release
 * is translated only while that is set. The Space event passes through this same filter again, but
 * pressesButton rejects its key, so it goes on to the window without recursion.
 */
#include "DesignKit/Controls/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace DesignKit {

namespace {

QObject *focusedButton(QObject *watched)
{
    auto *window = qobject_cast<QWindow *>(watched);
    QObject *focus = window ? window->focusObject() : nullptr;
    return focus && focus->inherits("QQuickAbstractButton") ? focus : nullptr;
}

} // namespace

void DKButtonKeys::install()
{
    static DKButtonKeys *filter = nullptr;
    auto *app = QCoreApplication::instance();
    if (filter || !app)
        return;
    // The application owns the filter. A call made before the application exists installs nothing,
    // so a later one still can.
    filter = new DKButtonKeys(app);
    app->installEventFilter(filter);
}

bool DKButtonKeys::pressesButton(int key, Qt::KeyboardModifiers modifiers)
{
    // Enter on the number pad carries the keypad modifier, so that one is ignored; Shift+Return
    // does not match.
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool DKButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!pressesButton(key->key(), key->modifiers()) || !watched->isWindowType())
        return false;
    QObject *button = focusedButton(watched);
    if (type == QEvent::KeyPress) {
        if (!button)
            return false;
        // Held down, Return presses once, as Space does.
        if (!key->isAutoRepeat()) {
            m_pressed = button;
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(watched, &space);
        }
        return true;
    }
    // Repeated releases arrive while the key is still held, so they must not end the press.
    if (key->isAutoRepeat())
        return m_pressed != nullptr;
    if (!m_pressed)
        return false;
    // Cleared before sending, so code run by the release finds no press pending.
    m_pressed = nullptr;
    QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(watched, &space);
    return true;
}

} // namespace DesignKit
