import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// Stand-in for the plan composer, which comes with the pack flow: it takes the page's place
// while the pack is set or changed and closes through `close`.
Rectangle {
    id: root

    property TodayModel model
    property PlanReminders reminders
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1

    signal close()
    signal openSettings()

    objectName: "planComposer"
    color: Brand.colors(colorScheme).bg

    ChunkyButtonStyle {
        objectName: "composerClose"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 320)
        text: "Abbrechen"
        kind: ChunkyButtonStyle.Secondary
        playerPalette: root.playerPalette
        colorScheme: root.colorScheme
        textScale: root.textScale
        onClicked: root.close()
    }
}
