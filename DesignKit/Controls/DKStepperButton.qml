import QtQuick
import QtQuick.Templates as T
import DesignKit

// One round button of the stepper: a 24-point circle in a hit area of the tap target. It repeats
// while held down.
T.Button {
    id: root
    Accessible.onPressAction: if (enabled) clicked()

    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property bool reduceMotion: DKEnvironment.reduceMotion

    autoRepeat: true
    focusPolicy: Qt.NoFocus
    padding: 0
    implicitWidth: Math.max(minimumTapTarget, 24)
    implicitHeight: implicitWidth
    opacity: enabled ? 1 : 0.4
    scale: DKPressStyle.scale(pressed, enabled, reduceMotion)
    Behavior on scale {
        enabled: !root.reduceMotion
        DKMotionAnimation { curve: DKPressStyle.animation(false).motionCurve }
    }

    background: null
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 24
            height: 24
            radius: 12
            color: tokens.color("buttonSecondaryFill")
            border.width: 1
            border.color: tokens.color("borderDefault")

            DKText {
                anchors.centerIn: parent
                text: root.text
                role: DKTypography.Small
                strong: true
                tone: DKTextTone.Custom
                customColor: tokens.color("textPrimary")
            }
        }
    }

    DKTokenColors {
        id: tokens
    }
}
