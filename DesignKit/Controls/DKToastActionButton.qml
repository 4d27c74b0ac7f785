import QtQuick
import QtQuick.Templates as T
import DesignKit

// The action button of a toast: 32 high in the layout, clickable over the whole tap target.
T.Button {
    id: root
    Accessible.onPressAction: if (enabled) clicked()

    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    // Whether the action may run; unlike `enabled`, it is not switched off by a stack that keeps
    // clicks away from a row.
    property bool actionEnabled: true

    readonly property real overhang: DKToastStyle.hitOverhang(minimumTapTarget)

    hoverEnabled: true
    padding: 0
    // The hit area reaches `overhang` beyond the top and bottom of the drawn 32-point body.
    topInset: overhang
    bottomInset: overhang
    implicitWidth: label.implicitWidth + 24
    implicitHeight: 32 + 2 * overhang
    opacity: actionEnabled ? 1 : 0.4
    scale: DKPressStyle.scale(pressed, actionEnabled, reduceMotion)
    Behavior on scale {
        enabled: !root.reduceMotion
        DKMotionAnimation { curve: DKPressStyle.animation(false).motionCurve }
    }

    background: Rectangle {
        radius: 8
        color: tokens.color(root.hovered ? "buttonSecondaryFillHover" : "buttonSecondaryFill")
        Behavior on color { DKMotionAnimation { curve: DKPressStyle.fade().motionCurve } }

        DKFocusRing {
            focused: root.activeFocus
            cornerRadius: 8
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        DKText {
            id: label

            anchors.centerIn: parent
            text: root.text
            role: DKTypography.Small
            strong: true
            tone: DKTextTone.Primary
            maximumLineCount: 1
        }
    }

    DKTokenColors {
        id: tokens
    }
}
