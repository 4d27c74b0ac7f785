import QtQuick
import Morvane.Brand

// Wraps a text field's whole box (its background, border and field) so that the box takes
// clicks and may carry the brand focus ring:
//  - with `focusGiven` (the caller binds its own focus state, `focused`): ring in `ring` while
//    focused and `hasRing`; a click runs the caller's `activate`;
//  - without `focusGiven` but with `hasRing`: a click focuses the box's own `field` and the ring
//    shows while it has focus; `activate` is not used;
//  - with neither: no ring; a click runs `activate`.
// A click that activates also focuses the nearest field with the caret at the end.
//     PlainFieldModifier { width: 320; height: 56; hasRing: true; ring: palette.fill; field: input
//         Rectangle { anchors.fill: parent; radius: 16; color: colors.white }
//         TextInput { id: input; anchors.fill: parent; anchors.margins: 16 } }
Item {
    id: root

    property color ring
    property bool hasRing: false
    property bool focused: false
    property bool focusGiven: false
    // Run on a click in the box, or null for none.
    property var activate: null
    // The text field inside the box; needed for the ring without a caller's focus state.
    property Item field: null
    default property alias content: box.data

    readonly property bool ownFocus: field !== null && field.activeFocus
    readonly property bool showsRing: focusGiven ? (focused && hasRing) : (hasRing && ownFocus)

    implicitWidth: box.childrenRect.width
    implicitHeight: box.childrenRect.height

    // Behind the content: it takes the clicks that the box's own parts let through.
    BoxActivation {
        id: activation
        anchors.fill: parent
        activate: root.focusGiven || !root.hasRing ? root.activate : root.focusOwnField
    }

    Item {
        id: box
        anchors.fill: parent
    }

    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: parent
        color: root.ring
        visible: root.showsRing
    }

    function focusOwnField(): void {
        if (root.field)
            root.field.forceActiveFocus(Qt.MouseFocusReason)
    }
}
