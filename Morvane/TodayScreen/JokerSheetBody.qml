import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// What the joker sheet shows for one presentation: the candidates, the new title and the
// buttons, with a state of its own that dies with it.
Column {
    id: body

    required property JokerSheet sheet
    readonly property brandColors colors: Brand.colors(body.sheet.colorScheme)

    spacing: 16

    JokerSheetState {
        id: sheetState

        model: body.sheet.model
        onSwapped: body.sheet.close()
    }

    Text {
        width: body.width
        text: "Joker einsetzen?"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Title2, body.sheet.textScale)
        color: body.colors.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        DKSpoken.role: Accessible.StaticText
        width: body.width
        text: "Einmal pro Woche darfst du einen offenen Punkt tauschen, ohne Punkte zu verlieren."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Body, body.sheet.textScale)
        color: body.colors.ink
    }
    Column {
        width: body.width
        spacing: 8

        Repeater {
            model: sheetState.candidates

            delegate: T.RadioButton {
                id: row

                required property int itemID
                required property string title
                // The delegate's own copies of the sheet's state and styles (lint reads ids of the
                // file as unqualified inside a delegate; they resolve at run time).
                readonly property bool selected: sheetState.selection === itemID // qmllint disable unqualified
                readonly property font rowFont: Brand.font(Brand.BodyExtraBold, body.sheet.textScale) // qmllint disable unqualified
                readonly property color ink: body.colors.ink // qmllint disable unqualified

                objectName: "jokerCandidate-" + itemID
                width: parent ? parent.width : 0
                implicitHeight: Math.max(44, contentItem.implicitHeight)
                text: title
                hoverEnabled: true
                // A radio button of its own, so assistive technology hears the choice and whether it is made.
                autoExclusive: false
                checked: row.selected
                Accessible.name: title
                Accessible.onPressAction: if (enabled) clicked()
                onClicked: {
                    sheetState.pick(itemID) // qmllint disable unqualified
                    // A click flips `checked` by itself; it follows the sheet's state again.
                    checked = Qt.binding(() => row.selected)
                }
                background: null
                contentItem: Row {
                    spacing: 12

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.selected ? "◉" : "○"
                        textFormat: Text.PlainText
                        font: row.rowFont
                        color: row.ink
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
                        font.pointSize: row.rowFont.pointSize
                        font.underline: pointer.shown
                        color: row.ink
                    }
                }

                MVPointerArea {
                    id: pointer

                    anchors.fill: parent
                }
                MVFocusRing {
                    anchors.fill: parent
                    color: row.ink
                    visible: row.visualFocus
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
        font: Brand.font(Brand.BodyBold, body.sheet.textScale)
        color: body.colors.ink
        placeholderTextColor: body.colors.inkMuted
        Accessible.name: "Stattdessen"
        onTextEdited: sheetState.title = text
        // Return swaps, as "Tauschen" would.
        onAccepted: if (sheetState.canSwap) sheetState.swap()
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
            playerPalette: body.sheet.playerPalette
            colorScheme: body.sheet.colorScheme
            textScale: body.sheet.textScale
            reduceMotion: body.sheet.reduceMotion
            onClicked: sheetState.swap()
        }
        ChunkyButtonStyle {
            objectName: "jokerCancel"
            width: parent.width
            text: "Abbrechen"
            kind: ChunkyButtonStyle.Secondary
            playerPalette: body.sheet.playerPalette
            colorScheme: body.sheet.colorScheme
            textScale: body.sheet.textScale
            reduceMotion: body.sheet.reduceMotion
            onClicked: body.sheet.close()
        }
    }
}
