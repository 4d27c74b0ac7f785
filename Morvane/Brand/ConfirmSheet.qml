import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand

// The one confirmation dialog: a question, an explanation, the confirm button and "Abbrechen".
// Confirming closes the sheet and then runs `action` once; "Abbrechen", Escape or a click
// outside only close it. Title, message and confirm label are shown as given.
//     ConfirmSheet { id: sheet; title: "Wieder fit?"; message: "..."; confirm: "Ja, wieder fit"
//                    action: () => model.endSickness(); playerPalette: page.playerPalette }
//     sheet.open()
QQC2.Popup {
    id: root
    DKSpokenDialog.name: root.title

    property string title
    property string message
    property string confirm
    property var action: null
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property brandColors colors: Brand.colors(colorScheme)

    function dismiss(): void {
        close()
    }

    // Centred on the item that declares it (normally the page).
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    // The keyboard belongs to the sheet while it is open, not to the field behind it.
    focus: true
    readonly property SheetFocus focusReturn: SheetFocus { popup: root }
    dim: true
    padding: 0
    width: parent ? Math.min(parent.width - 32, 560) : 560
    height: parent ? Math.min(column.height + 48, parent.height - 32) : column.height + 48

    background: Rectangle {
        color: root.colors.bg
        radius: 24
    }

    contentItem: Flickable { // qmllint disable deferred-property-id
        id: sheetFlick
        contentWidth: width
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        MVFollowFocus {
            flickable: sheetFlick
        }

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Text {
                objectName: "title"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Title2, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "message"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.ink
            }
            Column {
                width: parent.width
                spacing: 16

                ChunkyButtonStyle {
                    objectName: "confirmButton"
                    width: parent.width
                    text: root.confirm
                    kind: ChunkyButtonStyle.Primary
                    playerPalette: root.playerPalette
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: {
                        root.dismiss()
                        if (root.action)
                            root.action() // qmllint disable type
                    }
                }
                ChunkyButtonStyle {
                    objectName: "cancelButton"
                    width: parent.width
                    text: "Abbrechen"
                    kind: ChunkyButtonStyle.Secondary
                    playerPalette: root.playerPalette
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: root.dismiss()
                }
            }
        }
    }
}
