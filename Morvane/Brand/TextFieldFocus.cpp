/*
 * Keeps one shared record, the field last seen to start editing, so that only a field's first
 * selection is corrected. Focus changes reach a single observer object, which connects to the
 * field and passes its signals to selectionDidChange(); the end of editing clears the record.
 * Separately, a click point is matched against the frames of the editable fields, and the nearest
 * one is focused. FocusHelpers hands QML calls on to these functions.
 */
#include "Morvane/Brand/TextFieldFocus.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include <cmath>

namespace TextFieldFocus {

namespace {

bool onMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

int textLength(const QObject *field)
{
    return field->property("length").toInt();
}

// Methods and properties are reached by name, so one path serves both TextInput and TextEdit,
// whose C++ classes are private to Qt.
void caretToEnd(QObject *field)
{
    QMetaObject::invokeMethod(field, "deselect");
    field->setProperty("cursorPosition", textLength(field));
}

// isEnabled() and isVisible() take the ancestors into account, so a field in a hidden or disabled
// box is left out.
bool isEditable(const QQuickItem *item)
{
    return !item->property("readOnly").toBool() && item->isEnabled() && item->isVisible();
}

// Connects to the fields that take focus and forwards their selection and end-of-editing
// signals to the two observers.
class FocusObserver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A QPointer turns null when the field is destroyed, so a new field at the same address is not
    // taken for the old one.
    QPointer<QObject> lastFocused;

    void focusObjectChanged(QObject *object)
    {
        if (!object || !isTextField(object))
            return;
        // UniqueConnection keeps a field that gains focus again from being connected twice.
        connect(object, SIGNAL(selectionStartChanged()), this, SLOT(fieldSelectionChanged()), Qt::UniqueConnection);
        connect(object, SIGNAL(selectionEndChanged()), this, SLOT(fieldSelectionChanged()), Qt::UniqueConnection);
        connect(object, SIGNAL(editingFinished()), this, SLOT(fieldEditingFinished()), Qt::UniqueConnection);
        // Gaining focus starts editing, which is the field's first selection as well.
        selectionDidChange(object);
    }

public Q_SLOTS:
    void fieldSelectionChanged() { selectionDidChange(sender()); }
    void fieldEditingFinished() { editingDidEnd(); }
};

// Created on first use with the application object as parent, so that object has to exist by then.
FocusObserver *observer()
{
    static FocusObserver *instance = new FocusObserver(QCoreApplication::instance());
    return instance;
}

// The item's frame in scene coordinates (not its ink: a text field's bounding rect includes its
// cursor and overflowing text).
QRectF sceneFrame(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

void installTextFieldFocusObservers()
{
    // The flag is set only once there is an application, so a call made too early can be repeated.
    static bool installed = false;
    if (installed || !qGuiApp)
        return;
    installed = true;
    FocusObserver *o = observer();
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, o, &FocusObserver::focusObjectChanged);
}

void selectionDidChange(QObject *field)
{
    if (!onMainThread() || !field || !isTextField(field))
        return;
    FocusObserver *o = observer();
    if (o->lastFocused == field)
        return; // already seen: a later select-all by the user is left alone
    // Recorded before the caret moves: caretToEnd() changes the selection, which comes back here
    // through the field's signals, and the check above ends that second round.
    o->lastFocused = field;
    const int length = textLength(field);
    const int start = field->property("selectionStart").toInt();
    const int end = field->property("selectionEnd").toInt();
    // With 5 characters, a selection from 0 to 5 puts the caret at 5; a selection from 2 to 5 or
    // an empty field is left alone.
    if (length >= 1 && start == 0 && end == length)
        caretToEnd(field);
}

void editingDidEnd()
{
    if (onMainThread())
        observer()->lastFocused = nullptr;
}

QObject *lastFocusedField()
{
    return observer()->lastFocused;
}

bool isTextField(const QObject *object)
{
    return object && (object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit"));
}

QList<QQuickItem *> editableTextFields(const QList<QQuickItem *> &items)
{
    QList<QQuickItem *> fields;
    for (QQuickItem *item : items) {
        if (isTextField(item) && isEditable(item))
            fields.append(item);
        else
            fields.append(editableTextFields(item->childItems()));
    }
    return fields;
}

// On each axis the gap is 0 between the edges. For a rectangle from (0, 0) to (10, 20) and the
// point (13, 24), dx is 3, dy is 4 and the distance 5.
qreal distance(const QRectF &rect, QPointF point)
{
    const qreal dx = std::max({0.0, rect.left() - point.x(), point.x() - rect.right()});
    const qreal dy = std::max({0.0, rect.top() - point.y(), point.y() - rect.bottom()});
    return std::sqrt(dx * dx + dy * dy);
}

void focusNearestTextField(QQuickWindow *window, QPointF scenePoint)
{
    if (!window || !window->contentItem())
        return;
    QQuickItem *current = window->activeFocusItem();
    if (isTextField(current) && sceneFrame(current).contains(scenePoint))
        return; // the click landed in the field being edited, which placed its caret itself

    const QList<QQuickItem *> candidates = editableTextFields(window->contentItem()->childItems());
    QQuickItem *pick = nullptr;
    qreal best = 0;
    for (QQuickItem *candidate : candidates) {
        const qreal d = distance(sceneFrame(candidate), scenePoint);
        if (!pick || d < best) { // strictly nearer: on a tie the earlier field wins
            pick = candidate;
            best = d;
        }
    }
    if (!pick)
        return;
    pick->forceActiveFocus(Qt::MouseFocusReason);
    // An item can fail to get active focus, for instance in an inactive window; its caret then
    // stays put.
    if (pick->hasActiveFocus())
        caretToEnd(pick);
}

void focusNearestTextField()
{
    auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    if (!window)
        return;
    focusNearestTextField(window, window->mapFromGlobal(QCursor::pos()));
}

} // namespace TextFieldFocus

FocusHelpers::FocusHelpers(QObject *parent)
    : QObject(parent)
{
}

void FocusHelpers::installTextFieldFocusObservers()
{
    TextFieldFocus::installTextFieldFocusObservers();
}

// An item outside any window yields a null window, which the called function ignores.
void FocusHelpers::focusNearestTextField(QQuickItem *item, QPointF point)
{
    if (!item)
        return;
    TextFieldFocus::focusNearestTextField(item->window(), item->mapToScene(point));
}

void FocusHelpers::focusNearestTextFieldAtPointer()
{
    TextFieldFocus::focusNearestTextField();
}

// isAncestorOf() is false for the item itself, hence the separate comparison.
bool FocusHelpers::within(QQuickItem *focusItem, QQuickItem *item) const
{
    return focusItem && item && (focusItem == item || item->isAncestorOf(focusItem));
}

// The climb starts at the focus item itself; an item without the property reads as false.
bool FocusHelpers::chipKeysTaken(QQuickItem *focusItem) const
{
    for (QQuickItem *item = focusItem; item; item = item->parentItem()) {
        if (item->property("takesChipKeys").toBool())
            return true;
    }
    return false;
}

#include "TextFieldFocus.moc"
