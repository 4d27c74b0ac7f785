pragma ComponentBehavior: Bound
import QtQuick
import Morvane.Brand

// Stand-in for the sick-day sheet of the settings: the offered first days and "Abbrechen".
Column {
    id: root

    property var options: []
    property var labels: []
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1

    signal chosen(string dayKey)
    signal cancelled()

    spacing: 16

    Repeater {
        model: root.options

        delegate: ChunkyButtonStyle {
            required property int index
            required property string modelData

            width: root.width
            text: String(root.labels[index] ?? modelData)
            kind: ChunkyButtonStyle.Secondary
            playerPalette: root.playerPalette
            colorScheme: root.colorScheme
            textScale: root.textScale
            onClicked: root.chosen(modelData)
        }
    }
    GhostButtonStyle {
        width: root.width
        text: "Abbrechen"
        colorScheme: root.colorScheme
        textScale: root.textScale
        onClicked: root.cancelled()
    }
}
