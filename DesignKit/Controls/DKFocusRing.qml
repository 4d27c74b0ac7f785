import QtQuick
import DesignKit

// The kit's focus ring around its parent, shown only while `focused` is true and the keyboard is
// in use. Its stroke lies 2 outside the parent's bounds with the parent's corner radius plus 2.
Rectangle {
    id: root

    property bool focused: false
    property real cornerRadius: 0
    property color ringColor: tokens.color("textAccentDisplay")

    readonly property bool shown: focused && DKInputModalityTracker.keyboard
    // From the parent's edge to the outer edge of the centred stroke.
    readonly property real outset: DKFocusRingStyle.offset + DKFocusRingStyle.lineWidth / 2

    anchors.fill: parent
    anchors.margins: -outset
    radius: cornerRadius + outset
    color: "transparent"
    border.width: DKFocusRingStyle.lineWidth
    border.color: ringColor
    visible: shown

    DKTokenColors {
        id: tokens
    }
}
