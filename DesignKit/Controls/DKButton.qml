pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import DesignKit

// The kit's ordinary button in one of seven kinds. With `iconOnly` the label is the kit icon
// `iconName` and `text` is only its accessible name.
T.Button {
    id: root
    Accessible.onPressAction: if (enabled) clicked()

    property int kind: DKButtonStyle.Primary
    property bool iconOnly: false
    property string iconName
    property bool focusEffectEnabled: true
    // The icon's colour, the label's unless a caller (the shell's palette) knows better.
    property color iconColor: labelColor
    // A probe name for the icon (DKProbe), empty for none.
    property string iconProbe
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property bool increasedContrast: DKEnvironment.highContrast
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    // The loading button keeps the title's place, invisible, under a spinner.
    property bool showsSpinner: false

    readonly property dkButtonLook look: DKButtonStyle.look(kind, iconOnly, enabled, hovered && !showsSpinner,
                                                            pressed && !showsSpinner, activeFocus && focusEffectEnabled,
                                                            reduceMotion, increasedContrast, minimumTapTarget)
    readonly property bool isLink: look.structure === DKButtonStyle.LinkLabel
    // An icon-only button other than a link shows the kit icon `iconName` (a DKKitIcon case name).
    readonly property bool showsIcon: iconOnly && !isLink
    readonly property color fillColor: tokens.color(look.fill)
    readonly property color labelColor: tokens.color(look.label)
    readonly property color borderColor: tokens.color(look.border)
    readonly property alias body: body

    hoverEnabled: true
    padding: 0
    implicitWidth: Math.max(look.minimumWidth, body.implicitWidth)
    implicitHeight: Math.max(look.minimumHeight, body.implicitHeight)
    opacity: look.opacity
    scale: look.scale
    Behavior on scale {
        enabled: !root.reduceMotion
        DKMotionAnimation { curve: DKButtonStyle.pressAnimation(false).motionCurve }
    }

    background: null
    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: body

            objectName: "body"
            readonly property real textHeight: Math.max(DKButtonStyle.contentMinimumHeight,
                                                        label.implicitHeight + 2 * DKButtonStyle.verticalPadding)

            anchors.centerIn: parent
            implicitWidth: root.look.structure === DKButtonStyle.IconOnlyLabel
                           ? DKButtonStyle.iconFrame
                           : label.implicitWidth + (root.isLink ? 0 : 2 * DKButtonStyle.horizontalPadding)
            implicitHeight: root.look.structure === DKButtonStyle.IconOnlyLabel
                            ? DKButtonStyle.iconFrame
                            : (root.isLink ? label.implicitHeight + 2 * DKButtonStyle.verticalPadding : textHeight)
            width: implicitWidth
            height: implicitHeight
            radius: DKButtonStyle.cornerRadius
            color: root.fillColor
            border.width: root.look.border.length > 0 ? 1 : 0
            border.color: root.borderColor
            Behavior on color { DKMotionAnimation { curve: DKPressStyle.fade().motionCurve } }

            DKText {
                id: label

                anchors.centerIn: parent
                visible: !root.showsIcon
                text: root.text
                role: DKTypography.Small
                strong: true
                tone: DKTextTone.Custom
                customColor: root.labelColor
                opacity: root.showsSpinner ? 0 : 1
                Behavior on customColor { DKMotionAnimation { curve: DKPressStyle.fade().motionCurve } }
            }

            DKIcon {
                objectName: "icon"
                anchors.centerIn: parent
                visible: root.showsIcon
                kit: DKKitIcon.named(root.iconName)
                size: DKIconSize.Md
                color: root.iconColor
                DKProbe.name: root.iconProbe
                opacity: label.opacity
            }

            Rectangle {
                // A link's underline, in its own colour.
                visible: root.isLink
                x: label.x
                y: label.y + label.baselineOffset + 2
                width: label.width
                height: 1
                color: tokens.color(root.look.underline)
                opacity: label.opacity
            }

            DKSpinner {
                objectName: "spinner"
                anchors.centerIn: parent
                visible: root.showsSpinner
                running: visible
                color: root.labelColor
            }

            DKFocusRing {
                objectName: "focusRing"
                focused: root.look.ringFocused
                cornerRadius: DKButtonStyle.cornerRadius
            }
        }
    }

    DKTokenColors {
        id: tokens
    }
}
