import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// The sickness sheet "Krank melden": one choice per offered first sick day ("Seit Montag", …,
// "Erst heute"), the first chosen at the start. "Krank melden" closes the sheet and then calls
// `action` with the chosen day key; "Abbrechen", Escape or a click outside only close it.
QQC2.Popup {
    id: root

    property var options: []
    property var rows: []          // [{since, label}], one per option
    property var action: null
    property mvPlayerPalette playerPalette: Brand.colors(Brand.Light).paletteA
    property bool reduceMotion: false
    property string chosen: ""

    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property string selected: chosen.length > 0 ? chosen : (options.length > 0 ? options[0] : "")

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    dim: true
    padding: 24
    width: parent ? Math.min(parent.width - 32, 560) : 560
    onAboutToShow: chosen = ""

    background: Rectangle {
        color: root.colors.bg
        radius: 24
    }

    contentItem: Column {
        spacing: 16

        Text {
            width: parent.width
            text: "Krank melden"
            textFormat: Text.PlainText
            font: Brand.font(Brand.Title2, 1)
            color: root.colors.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Repeater {
            model: root.rows
            delegate: QQC2.RadioButton {
                required property var modelData
                objectName: "sick-" + modelData.since
                width: parent.width
                text: modelData.label
                font: Brand.font(Brand.Body, 1)
                checked: root.selected === modelData.since // qmllint disable unqualified
                onClicked: root.chosen = modelData.since // qmllint disable unqualified
            }
        }

        ChunkyButtonStyle {
            objectName: "sickConfirm"
            width: parent.width
            text: "Krank melden"
            kind: ChunkyButtonStyle.Primary
            playerPalette: root.playerPalette
            reduceMotion: root.reduceMotion
            enabled: root.selected.length > 0
            onClicked: {
                const since = root.selected
                root.close()
                if (root.action)
                    root.action(since)
            }
        }
        ChunkyButtonStyle {
            objectName: "sickCancel"
            width: parent.width
            text: "Abbrechen"
            kind: ChunkyButtonStyle.Secondary
            playerPalette: root.playerPalette
            reduceMotion: root.reduceMotion
            onClicked: root.close()
        }
    }
}
