import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// The pack's buttons: "Pack festlegen" and "Krank melden" while no pack is set, "Joker einsetzen"
// while a locked pack has open items and a joker; nothing otherwise.
Item {
    id: root

    required property TodayScreenState screen
    required property bool busy
    property bool padded: false
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property real padding: padded ? 16 : 0
    readonly property bool shows: screen.packAction.length > 0

    visible: shows
    implicitHeight: shows ? buttons.implicitHeight + 2 * padding : 0

    Column {
        id: buttons

        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 8

        ChunkyButtonStyle {
            objectName: "setPackButton"
            width: parent.width
            visible: root.screen.packAction === "setPack"
            text: "Pack festlegen"
            kind: ChunkyButtonStyle.Primary
            playerPalette: root.playerPalette
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
            onClicked: root.screen.showsComposer = true
        }
        GhostButtonStyle {
            objectName: "reportSickButton"
            width: parent.width
            visible: root.screen.packAction === "setPack" && root.screen.sickOptions.length > 0
            enabled: !root.busy
            text: "Krank melden"
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
            onClicked: root.screen.showsSick = true
        }
        GhostButtonStyle {
            objectName: "jokerButton"
            width: parent.width
            visible: root.screen.packAction === "joker"
            text: "Joker einsetzen"
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
            onClicked: root.screen.showsJoker = true
        }
    }
}
