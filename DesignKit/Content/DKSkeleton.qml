import QtQuick
import QtQuick.Layouts
import DesignKit

// A pulsing placeholder bar `barHeight` points high, as wide as it is offered. Every skeleton
// takes its opacity from the wall clock, so all pulse together; under reduce motion it stays at
// 0.2 and nothing is redrawn. Not read by assistive technologies.
Rectangle {
    id: root

    property real barHeight: 16
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    property real pulse: DKSkeletonStyle.opacityNow(false)

    implicitHeight: DKContent.length(barHeight)
    Layout.fillWidth: true
    radius: 6
    color: tokens.color("textPrimary")
    opacity: reduceMotion ? DKSkeletonStyle.opacityNow(true) : pulse
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }

    // One step per displayed frame, paused under reduce motion and while hidden.
    FrameAnimation {
        running: !root.reduceMotion && root.visible
        onTriggered: root.pulse = DKSkeletonStyle.opacityNow(false)
    }
}
