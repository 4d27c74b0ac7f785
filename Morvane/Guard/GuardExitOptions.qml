import QtQuick
import Morvane.Brand
import Morvane.Guard

// The guard's ways out, on every step of the pack flow and under the save button: "Heute frei",
// "Krank melden" (when the day offers sick days) and the start without a plan, which keeps its
// place while hidden so that nothing jumps when it appears.
Column {
    id: root

    required property GuardPlanView view
    property mvPlayerPalette playerPalette
    property var sickOptions: []

    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property bool locked: (view.model ? view.model.isSubmitting : false) || view.busy

    spacing: 8

    GhostButtonStyle {
        objectName: "freiButton"
        width: parent.width
        text: "Heute frei"
        enabled: !root.locked
        onClicked: root.view.freiTapped()
    }

    GhostButtonStyle {
        objectName: "sickButton"
        width: parent.width
        visible: root.sickOptions.length > 0
        text: "Krank melden"
        enabled: !root.locked
        onClicked: root.view.sickTapped()
    }

    // Keeps its place while hidden, so nothing jumps when it appears.
    Column {
        objectName: "skipBlock"
        width: parent.width
        spacing: 4
        opacity: root.view.skipVisible ? 1 : 0
        enabled: root.view.skipVisible
        Accessible.ignored: !root.view.skipVisible
        Behavior on opacity {
            NumberAnimation {
                duration: Brand.animationChoice(root.view.reduceMotion, true) === Brand.Normal ? 300 : 150
                easing: Brand.easeOut
            }
        }

        ChunkyButtonStyle {
            objectName: "skipButton"
            width: parent.width
            text: root.view.skipLabel
            kind: ChunkyButtonStyle.Secondary
            playerPalette: root.playerPalette
            enabled: root.view.skipVisible && !root.view.skipping
            onClicked: root.view.skipTapped()
        }
        Text {
            width: parent.width
            visible: root.view.skipCaption.length > 0
            text: root.view.skipCaption
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Brand.font(Brand.Footnote, 1)
            color: root.colors.inkMuted
        }
    }
}
