#include "DesignKit/Controls/InputModality.h"

#include "DesignKit/Controls/ButtonKeys.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

namespace DesignKit {
namespace {

// Objects that take typed text: Qt Quick's text input and text edit (TextField and TextArea
// derive from them) and the widget text editors.
bool takesText(const QObject *object)
{
    if (!object)
        return false;
    for (const char *type : {"QQuickTextInput", "QQuickTextEdit", "QLineEdit", "QTextEdit", "QPlainTextEdit"}) {
        if (object->inherits(type))
            return true;
    }
    return false;
}

} // namespace

// Wherever the kit is linked, from the start: the tracker sees the first key (a ring asks for it
// only once its control has the focus, after the Tab that moved it there), and Return presses a
// focused button.
static void installKeyboardFilters()
{
    DKInputModalityTracker::shared();
    DKButtonKeys::install();
}
Q_COREAPP_STARTUP_FUNCTION(installKeyboardFilters)

DKInputModalityTracker::DKInputModalityTracker(QObject *parent) : QObject(parent)
{
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

DKInputModalityTracker &DKInputModalityTracker::shared()
{
    static auto *tracker = new DKInputModalityTracker(QCoreApplication::instance());
    return *tracker;
}

DKInputModalityTracker *DKInputModalityTracker::create(QQmlEngine *, QJSEngine *)
{
    auto *tracker = &shared();
    QJSEngine::setObjectOwnership(tracker, QJSEngine::CppOwnership);
    return tracker;
}

bool DKInputModalityTracker::isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

bool DKInputModalityTracker::isNavigationKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    // Function and navigation keys.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_SysReq:
    case Qt::Key_Clear:
    case Qt::Key_ScrollLock:
    case Qt::Key_Menu:
    case Qt::Key_Help:
    case Qt::Key_Select:
    case Qt::Key_Execute:
    case Qt::Key_Cancel:
    case Qt::Key_Undo:
    case Qt::Key_Redo:
    case Qt::Key_Find:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

std::optional<DKInputModalityTracker::Modality>
DKInputModalityTracker::classify(EventKind kind, int key, Qt::KeyboardModifiers modifiers, bool textHasFocus)
{
    if (kind == EventKind::MouseDown)
        return Pointer;
    if (isModifierKey(key))
        return std::nullopt;
    if (!textHasFocus || isNavigationKey(key, modifiers))
        return Keyboard;
    return std::nullopt;
}

void DKInputModalityTracker::handle(QObject *receiver, QEvent *event)
{
    Q_ASSERT(QThread::currentThread() == thread());
    std::optional<Modality> next;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        next = classify(EventKind::MouseDown, 0, {}, false);
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *window = qobject_cast<QWindow *>(receiver);
        const bool text = window && takesText(window->focusObject());
        next = classify(EventKind::KeyDown, key->key(), key->modifiers(), text);
        break;
    }
    default:
        return;
    }
    if (next)
        setModality(*next);
}

bool DKInputModalityTracker::eventFilter(QObject *watched, QEvent *event)
{
    // Input reaches the window first and is then passed on to items and widgets; looking at it
    // once, at the window, is enough. The event is never consumed.
    if (watched->isWindowType())
        handle(watched, event);
    return false;
}

void DKInputModalityTracker::setModality(Modality modality)
{
    if (m_modality == modality)
        return;
    m_modality = modality;
    Q_EMIT modalityChanged();
}

DKFocusRingStyle::Geometry DKFocusRingStyle::geometry(const QRectF &bounds, qreal cornerRadius)
{
    return {bounds.adjusted(-2, -2, 2, 2), cornerRadius + 2, 2};
}

} // namespace DesignKit
