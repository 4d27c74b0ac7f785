import QtQuick
import QtQuick.Layouts
import DesignKit

// The kit's switch: the label stretched to the leading edge and a 40 × 24 track with its knob.
// A click flips `isOn` (a binding the caller put on it stays); `toggled` tells of the user's change.
DKPressButton {
    id: root

    property bool isOn: false
    property bool labelVisible: true
    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property bool haptics: DKEnvironment.haptics

    readonly property dkSwitchLook look: DKControlStyles.switchStyle(isOn, enabled)
    readonly property dkCurveTiming motion: DKControlStyles.toggleMotion(reduceMotion)

    signal toggled()

    opacity: look.opacity
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    // The control's own state, so assistive technology hears a check box and whether it is on.
    checkable: true
    checked: isOn
    Accessible.name: text
    Accessible.checkable: true
    onClicked: {
        DKTwoWay.write(root, "isOn", !isOn);
        toggled();
    }

    DKTokenColors {
        id: tokens
    }

    DKFeedback {
        enabled: root.haptics
        trigger: root.isOn
    }

    contentItem: Item { // qmllint disable deferred-property-id
        RowLayout {
            id: row

            anchors.fill: parent
            spacing: 12

            DKText {
                visible: root.labelVisible
                text: root.text
                role: DKTypography.Small
                tone: DKTextTone.Primary
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }

            Item {
                Layout.preferredWidth: Math.max(40, root.minimumTapTarget)
                Layout.preferredHeight: Math.max(24, root.minimumTapTarget)

                Rectangle {
                    objectName: "track"
                    anchors.centerIn: parent
                    width: 40
                    height: 24
                    radius: 12
                    color: tokens.color(root.look.track)
                    border.width: 1
                    border.color: tokens.color(root.look.border)
                    Behavior on color {
                        enabled: root.motion.animated
                        DKMotionAnimation { curve: root.motion.motionCurve }
                    }

                    DKFocusRing {
                        objectName: "focusRing"
                        focused: root.activeFocus
                        cornerRadius: 12
                    }

                    Rectangle {
                        objectName: "knob"
                        x: root.look.knobX
                        y: 4
                        width: 16
                        height: 16
                        radius: 8
                        color: tokens.color(root.look.knob)
                        Behavior on x {
                            enabled: root.motion.animated
                            DKMotionAnimation { curve: root.motion.motionCurve }
                        }
                        Behavior on color {
                            enabled: root.motion.animated
                            DKMotionAnimation { curve: root.motion.motionCurve }
                        }
                    }
                }
            }
        }
    }
}
