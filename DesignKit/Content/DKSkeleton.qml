import QtQuick
import QtQuick.Layouts
import DesignKit

// A pulsing placeholder bar `barHeight` points high, as wide as it is offered. Every skeleton
// takes its opacity from the one shared pulse clock, so all pulse together; under reduce motion it
// stays at 0.2, and while hidden (or its window is) it takes no frames. Not read by assistive
// technologies.
Rectangle {
    id: root

    property real barHeight: 16
    readonly property bool reduceMotion: DKEnvironment.reduceMotion

    implicitHeight: DKContent.length(barHeight)
    Layout.fillWidth: true
    radius: 6
    color: tokens.color("textPrimary")
    opacity: reduceMotion ? DKSkeletonStyle.opacityNow(true) : pulse.opacity
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }

    DKSkeletonPulse {
        id: pulse

        running: !root.reduceMotion && root.visible && root.Window.window !== null
                 && root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
    }
}
