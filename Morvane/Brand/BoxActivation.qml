import QtQuick
import Morvane.Brand

// Makes a text field's whole box take clicks: with `activate` set, a click anywhere in the box
// (transparent parts too) runs it and then focuses the nearest text field with the caret at the
// end; the pointer over the box is the I-beam. Without `activate` it does nothing.
Item {
    id: root

    // Run on a click in the box, or null for none.
    property var activate: null
    readonly property bool activates: typeof activate === "function"

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    TapHandler {
        objectName: "boxTap"
        enabled: root.activates
        onTapped: (eventPoint) => {
            root.activate()
            FocusHelpers.focusNearestTextField(root, eventPoint.position)
        }
    }
    HoverHandler {
        objectName: "textCursor"
        enabled: root.activates
        cursorShape: Qt.IBeamCursor
    }
}
