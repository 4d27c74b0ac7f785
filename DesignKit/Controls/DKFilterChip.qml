import QtQuick
import QtQuick.Layouts
import DesignKit

// A toggle chip for filters and multiple choice. It draws `isSelected` and reports clicks; the
// caller flips its own state in `onClicked`.
DKPressButton {
    id: root

    property string label
    property string detail
    property url iconSource
    property bool isSelected: false
    property bool fillsWidth: false
    property string accessibilityLabelOverride
    property bool addsSelectedTrait: false
    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property bool haptics: DKEnvironment.haptics

    readonly property dkFilterChipLook look: DKFilterChipStyle.lookFor(isSelected, reduceMotion, addsSelectedTrait,
                                                                       minimumTapTarget)
    readonly property dkCurveTiming motion: DKFilterChipStyle.motion(reduceMotion)

    implicitWidth: content.implicitWidth + 32
    implicitHeight: Math.max(look.minimumHeight, content.implicitHeight)
    Layout.fillWidth: fillsWidth
    Accessible.role: Accessible.Button
    Accessible.name: DKFilterChipStyle.name(label, detail, accessibilityLabelOverride)
    // The control's own state, so assistive technology hears whether the chip is selected.
    checkable: addsSelectedTrait
    checked: look.selectedTrait
    Accessible.checkable: addsSelectedTrait

    DKTokenColors {
        id: tokens
    }

    DKFeedback {
        enabled: root.haptics
        trigger: root.isSelected
    }

    background: Rectangle {
        radius: 6
        color: "transparent"
        border.width: 1
        border.color: tokens.color(root.look.outline)
        Behavior on border.color {
            enabled: root.motion.animated
            DKMotionAnimation { curve: root.motion.motionCurve }
        }

        DKFocusRing {
            objectName: "focusRing"
            focused: root.activeFocus
            cornerRadius: 6
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        RowLayout {
            id: content

            anchors.centerIn: parent
            spacing: 0

            Item {
                // The check mark and the spacing after it: 20 wide while selected, nothing otherwise.
                objectName: "checkMark"
                Layout.preferredWidth: root.look.checkWidth + root.look.checkTrailingPadding + parts.spacing
                Layout.preferredHeight: 14
                Behavior on Layout.preferredWidth {
                    enabled: root.motion.animated
                    DKMotionAnimation { curve: root.motion.motionCurve }
                }

                DKIcon {
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -1.5
                    kit: DKKitIcon.Check
                    size: DKIconSize.Sm
                    color: tokens.color("textSecondary")
                    opacity: root.look.checkOpacity
                    scale: root.look.checkScale
                    Behavior on opacity {
                        enabled: root.motion.animated
                        DKMotionAnimation { curve: root.motion.motionCurve }
                    }
                    Behavior on scale {
                        enabled: root.motion.animated
                        DKMotionAnimation { curve: root.motion.motionCurve }
                    }
                }
            }

            RowLayout {
                id: parts

                spacing: 6

                DKTemplateImage {
                    objectName: "icon"
                    visible: String(root.iconSource).length > 0
                    source: root.iconSource
                    color: tokens.color(root.look.text)
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 14
                    Accessible.ignored: true
                }

                DKText {
                    objectName: "label"
                    text: root.label
                    role: DKTypography.Small
                    strong: true
                    tone: DKTextTone.Custom
                    customColor: tokens.color(root.look.text)
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                    Behavior on customColor {
                        enabled: root.motion.animated
                        DKMotionAnimation { curve: root.motion.motionCurve }
                    }
                }

                DKText {
                    visible: root.detail.length > 0
                    text: root.detail
                    role: DKTypography.Small
                    strong: true
                    tone: DKTextTone.Secondary
                    Accessible.ignored: true
                }
            }
        }
    }
}
