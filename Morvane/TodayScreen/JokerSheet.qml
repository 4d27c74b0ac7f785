import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand
import Morvane.TodayScreen

// Swap one open item of a locked pack for a new one. Each presentation starts afresh (the first
// candidate selected, an empty title, the focus in the field); it closes itself once the swap
// went through and stays open, as typed, when it did not.
SheetFrame {
    id: root

    property TodayModel model
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    objectName: "jokerSheet"

    Loader {
        width: parent.width
        active: root.visible
        sourceComponent: Column {
            id: body

            readonly property brandColors colors: Brand.colors(root.colorScheme)

            spacing: 16

            JokerSheetState {
                id: sheetState

                model: root.model
                onSwapped: root.close()
            }

            Text {
                width: body.width
                text: "Joker einsetzen?"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Title2, root.textScale)
                color: body.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: body.width
                text: "Einmal pro Woche darfst du einen offenen Punkt tauschen, ohne Punkte zu verlieren."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: body.colors.ink
            }
            Column {
                width: body.width
                spacing: 8

                Repeater {
                    model: sheetState.candidates

                    delegate: QQC2.AbstractButton {
                        id: row

                        required property int itemID
                        required property string title
                        readonly property bool selected: sheetState.selection === itemID

                        objectName: "jokerCandidate-" + itemID
                        width: body.width
                        implicitHeight: Math.max(44, contentItem.implicitHeight)
                        text: title
                        hoverEnabled: true
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: title
                        Accessible.checkable: true
                        Accessible.checked: selected
                        onClicked: sheetState.pick(itemID)
                        background: null
                        contentItem: Row {
                            spacing: 12

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.selected ? "◉" : "○"
                                textFormat: Text.PlainText
                                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                                color: body.colors.ink
                                Accessible.ignored: true
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: row.width - 40
                                text: row.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.family: Brand.bodyExtraBoldFont.family
                                font.weight: Brand.bodyExtraBoldFont.weight
                                font.pointSize: Brand.font(Brand.BodyExtraBold, root.textScale).pointSize
                                font.underline: pointer.shown
                                color: body.colors.ink
                            }
                        }

                        MVPointerArea {
                            id: pointer

                            anchors.fill: parent
                        }
                    }
                }
            }
            QQC2.TextField {
                id: field

                objectName: "jokerTitle"
                width: body.width
                implicitHeight: Math.max(56, contentHeight + 16)
                leftPadding: 16
                rightPadding: 16
                placeholderText: "Der neue Punkt"
                font: Brand.font(Brand.BodyBold, root.textScale)
                color: body.colors.ink
                placeholderTextColor: body.colors.inkMuted
                Accessible.name: "Stattdessen"
                onTextEdited: sheetState.title = text
                Component.onCompleted: forceActiveFocus()
                background: Rectangle {
                    radius: 16
                    color: body.colors.surface
                    border.width: 2
                    border.color: field.activeFocus ? body.colors.ink : body.colors.inkMuted
                }
            }
            Column {
                width: body.width
                spacing: 16

                ChunkyButtonStyle {
                    objectName: "jokerSwap"
                    width: parent.width
                    enabled: sheetState.canSwap
                    text: "Tauschen"
                    kind: ChunkyButtonStyle.Primary
                    playerPalette: root.playerPalette
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: sheetState.swap()
                }
                ChunkyButtonStyle {
                    objectName: "jokerCancel"
                    width: parent.width
                    text: "Abbrechen"
                    kind: ChunkyButtonStyle.Secondary
                    playerPalette: root.playerPalette
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: root.close()
                }
            }
        }
    }
}
