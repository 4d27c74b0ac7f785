import QtQuick
import QtQuick.Layouts
import DesignKit

// The kit's checkbox: an 18-point box on the label's first line. A click flips `isOn`;
// `toggled` tells of the user's change.
DKPressButton {
    id: root

    property bool isOn: false
    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property real typeScale: DKEnvironment.typeScale
    readonly property real smallFontSize: DKTypography.roleSize(DKTypography.Small, DKEnvironment.density === DKDensity.Child)
    readonly property bool haptics: DKEnvironment.haptics

    readonly property dkCheckboxLook look: DKControlStyles.checkboxStyle(isOn, hovered, enabled)
    readonly property dkCurveTiming motion: DKControlStyles.toggleMotion(reduceMotion)
    readonly property real rowHeight: DKControlStyles.checkboxRow(typeScale, smallFontSize)

    signal toggled()

    opacity: look.opacity
    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(minimumTapTarget, row.implicitHeight)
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

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 18
                Layout.preferredHeight: root.rowHeight

                Rectangle {
                    objectName: "box"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    radius: 5
                    color: tokens.color(root.look.fill)
                    border.width: 1
                    border.color: tokens.color(root.look.border)
                    Behavior on color {
                        enabled: root.motion.animated
                        DKMotionAnimation { curve: root.motion.motionCurve }
                    }

                    DKFocusRing {
                        objectName: "focusRing"
                        focused: root.activeFocus
                        cornerRadius: 5
                    }

                    DKIcon {
                        objectName: "check"
                        anchors.centerIn: parent
                        visible: root.look.check.length > 0
                        kit: DKKitIcon.Check
                        size: DKIconSize.Sm
                        color: tokens.color(root.look.check)
                    }
                }
            }

            DKText {
                text: root.text
                role: DKTypography.Small
                tone: DKTextTone.Primary
                wrapMode: Text.Wrap
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
    }
}
