import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand

// The notification primer: what Morvane would notify about, before the user allows it. A popup
// of the window that presents it. It reports the user's answer; the owner acts on it:
// "Benachrichtigungen erlauben" is `allowed()`, "Nicht jetzt" is `declined()`, and any other way
// of closing it is only `closed()`.
QQC2.Popup {
    id: root
    DKSpokenDialog.name: "Soll Morvane dir Bescheid sagen?"

    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property brandColors colors: Brand.colors(colorScheme)

    signal allowed()
    signal declined()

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

            TrioImage {
                anchors.horizontalCenter: parent.horizontalCenter
                asset: "trio-wave"
                size: 140
                textScale: root.textScale
            }
            Text {
                objectName: "title"
                width: parent.width
                text: "Soll Morvane dir Bescheid sagen?"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Brand.font(Brand.Title2, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                text: "Du bekommst eine Nachricht, wenn dein Partner plant oder alles geschafft hat, und zu deinen Erinnerungen. Jede Erinnerung lässt sich in den Einstellungen abschalten."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.inkMuted
            }
            Column {
                width: parent.width
                spacing: 12

                ChunkyButtonStyle {
                    objectName: "primingAllow"
                    width: parent.width
                    text: "Benachrichtigungen erlauben"
                    kind: ChunkyButtonStyle.Primary
                    colorScheme: root.colorScheme
                    playerPalette: root.playerPalette
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    // The primer closes first, then the permission is asked for.
                    onClicked: {
                        root.close()
                        root.allowed()
                    }
                }
                ChunkyButtonStyle {
                    objectName: "primingNotNow"
                    width: parent.width
                    text: "Nicht jetzt"
                    kind: ChunkyButtonStyle.Secondary
                    colorScheme: root.colorScheme
                    playerPalette: root.playerPalette
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: {
                        root.close()
                        root.declined()
                    }
                }
            }
        }
    }
}
