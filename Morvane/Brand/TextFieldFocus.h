#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QtQmlIntegration>

class QQuickItem;
class QQuickWindow;

// Makes the application's own text-field boxes behave like single controls: a field that gains
// focus with its whole text selected gets the caret at the end instead, and a click in a box
// focuses the editable text field nearest to the click. Text fields are Qt Quick's TextInput and
// TextEdit (and the controls built on them). Main thread only.
namespace TextFieldFocus {

// Registers the process-wide focus and selection observers once; a second call does nothing.
void installTextFieldFocusObservers();

// The selection observer and the end-of-editing observer; both ignore calls off the main thread.
void selectionDidChange(QObject *field);
void editingDidEnd();
// The field whose editing was last seen starting; empty after editing of any field ended.
QObject *lastFocusedField();

// Focuses the editable text field of the focus window nearest to the pointer, caret at the end.
void focusNearestTextField();
// The same for a point in the window's scene coordinates.
void focusNearestTextField(QQuickWindow *window, QPointF scenePoint);

// Editable, enabled, visible text fields among the items and their descendants, depth first
// (an item before its children, siblings in order); a field's own children are not searched.
QList<QQuickItem *> editableTextFields(const QList<QQuickItem *> &items);

bool isTextField(const QObject *object);

// Distance from a point to a rectangle, 0 inside it.
qreal distance(const QRectF &rect, QPointF point);

} // namespace TextFieldFocus

// QML face: `FocusHelpers.focusNearestTextField(item, point)` with a point in the item's
// coordinates (a click's position), or at the pointer.
class FocusHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FocusHelpers(QObject *parent = nullptr);

    Q_INVOKABLE void installTextFieldFocusObservers();
    Q_INVOKABLE void focusNearestTextField(QQuickItem *item, QPointF point);
    Q_INVOKABLE void focusNearestTextFieldAtPointer();

    // Whether `focusItem` (the window's active focus item) is `item` or lies inside it. Bind with
    // `Window.activeFocusItem` so that the binding follows the focus.
    Q_INVOKABLE bool within(QQuickItem *focusItem, QQuickItem *item) const;
    // Whether `focusItem` lies in an item that takes Ctrl+1 … Ctrl+3 for its chips now (its
    // property `takesChipKeys` is true): then the window's own commands leave those keys alone.
    Q_INVOKABLE bool chipKeysTaken(QQuickItem *focusItem) const;
};
