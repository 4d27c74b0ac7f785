import QtQuick
import DesignKit

// The keyboard focus ring: a white 3-point outline 8 points outside the control it lies over, a
// capsule unless `cornerRadius` is set. Fades (and, without Reduce Motion, grows) in while `focused`.
Rectangle {
    id: root

    property bool focused: false
    property real cornerRadius: -1
    readonly property bool reduceMotion: DKEnvironment.reduceMotion

    anchors.fill: parent
    anchors.margins: -8
    color: "transparent"
    border.color: "white"
    border.width: 3
    radius: cornerRadius >= 0 ? cornerRadius + 8 : height / 2
    opacity: focused ? 1 : 0
    scale: focused || reduceMotion ? 1 : 0.96
    Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
}
