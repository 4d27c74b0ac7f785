import QtQuick
import QtQuick.Templates as T
import DesignKit

// A button whose look its caller draws (`contentItem`); it only shrinks a little while pressed.
T.AbstractButton {
    id: root

    // Stand-in until the appearance service is wired in.
    property bool reduceMotion: false

    hoverEnabled: true
    padding: 0
    background: null
    scale: DKPressStyle.scale(pressed, enabled, reduceMotion)
    Behavior on scale {
        enabled: !root.reduceMotion
        DKMotionAnimation { curve: DKPressStyle.animation(false).motionCurve }
    }
}
