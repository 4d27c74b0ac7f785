import QtQuick
import QtQuick.Templates as T
import DesignKit

// A button whose look its caller draws (`contentItem`); it only shrinks a little while pressed.
T.AbstractButton {
    id: root

    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion

    hoverEnabled: true
    // A screen reader's "press" does what a click does (Qt Quick Controls answer it and do nothing).
    Accessible.onPressAction: if (enabled) clicked()
    padding: 0
    background: null
    scale: DKPressStyle.scale(pressed, enabled, reduceMotion)
    Behavior on scale {
        enabled: !root.reduceMotion
        DKMotionAnimation { curve: DKPressStyle.animation(false).motionCurve }
    }
}
