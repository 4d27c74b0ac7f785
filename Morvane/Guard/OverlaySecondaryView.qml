import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Guard

// What the overlay shows on every screen but the form's: the waving trio, bobbing unless Reduce
// Motion is on, and where the pack waits. A click brings the form to this screen.
Rectangle {
    id: root

    required property OverlayController controller
    property bool reduceMotion: false
    property bool raised: false

    readonly property brandColors colors: Brand.colors(Brand.Light)

    color: colors.bg

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 32

        Item {
            width: 220
            height: 220
            anchors.horizontalCenter: parent.horizontalCenter
            TrioImage {
                objectName: "trio"
                asset: "trio-wave"
                size: 220
                y: root.raised ? -8 : 8
                Behavior on y {
                    enabled: !root.reduceMotion
                    NumberAnimation { duration: 2200; easing.type: Easing.InOutQuad }
                }
            }
        }

        Text {
            objectName: "hint"
            DKSpoken.role: Accessible.StaticText
            x: 48
            width: parent.width - 96
            text: "Dein Pack wartet auf dem anderen Bildschirm."
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Brand.font(Brand.Title2, 1)
            color: root.colors.ink
        }
    }

    // Up and down for good, reversing each time.
    Timer {
        interval: 2200
        repeat: true
        running: !root.reduceMotion && root.visible
        triggeredOnStart: true
        onTriggered: root.raised = !root.raised
    }

    TapHandler {
        onTapped: root.controller.secondaryClicked(root)
    }
}
