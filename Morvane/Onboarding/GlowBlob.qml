import QtQuick
import Morvane.Onboarding

// One soft glow of the background: a texture painted once, drifting back and forth between two
// points by its position alone (standing still under Reduce Motion).
GlowTexture {
    id: root

    property real diameter: 0
    property real centreX: 0
    property real centreY: 0
    property real dx: 0
    property real dy: 0
    property real duration: 20
    property bool reduceMotion: false
    property real drift

    width: diameter
    height: diameter
    x: parent.width / 2 + centreX - dx + 2 * dx * drift - diameter / 2
    y: parent.height / 2 + centreY - dy + 2 * dy * drift - diameter / 2

    SequentialAnimation on drift {
        running: !root.reduceMotion
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: root.duration * 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: root.duration * 1000; easing.type: Easing.InOutQuad }
    }
}
