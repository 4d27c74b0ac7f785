import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand
import Morvane.Settings

// The sick sheet "Krank melden?": what sickness pauses, one row per offered first sick day when
// there are two or more ("Seit Montag", …, "Erst heute"), what the chosen day means for the duel,
// and "Krank melden" / "Abbrechen". A popup of the window that declares it (the main window, or
// the overlay under the guard). The offered days are copied when it opens. "Krank melden" closes
// the sheet and then calls `action` with the chosen day key; it is disabled without a day.
QQC2.Popup {
    id: root
    DKSpokenDialog.name: "Krank melden?"

    // The day keys of the day reply's sick options, oldest first, today last.
    property var options: []
    property var action: null
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property SickSheetState sheet: sheetState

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
    onAboutToShow: sheetState.present(root.options)

    SickSheetState {
        id: sheetState
        // The footnote speaks when the user picks another day, not when the sheet opens.
        onChanged: {
            if (root.opened)
                BrandAnnouncer.announce(sheetState.footnote)
        }
    }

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
                text: "Krank melden?"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Title2, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                text: "Guard und Erinnerungen pausieren. Deine Serie bleibt. Kranke Tage zählen im Duell für keinen von euch. Mit „Wieder fit“ beendest du das jederzeit."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.ink
            }
            Column {
                objectName: "rows"
                width: parent.width
                spacing: 8
                visible: sheetState.showsRows
                Accessible.role: Accessible.Grouping
                Accessible.name: "Seit wann?"

                Repeater {
                    model: sheetState.rows
                    delegate: T.RadioButton {
                        id: row

                        required property var modelData

                        objectName: "sick-" + modelData.since
                        width: parent.width
                        implicitHeight: Math.max(44, rowLabel.implicitHeight)
                        hoverEnabled: true
                        // A radio button of its own, so assistive technology hears the choice and whether it is made.
                        autoExclusive: false
                        readonly property bool chosen: row.modelData.since === sheetState.selected // qmllint disable unqualified
                        checked: chosen
                        Accessible.name: modelData.label
                        Accessible.onPressAction: if (enabled) clicked()
                        onClicked: {
                            sheetState.choose(modelData.since) // qmllint disable unqualified
                            // A click flips `checked` by itself; it follows the sheet's state again.
                            checked = Qt.binding(() => row.chosen)
                        }
                        background: null
                        contentItem: Row { // qmllint disable deferred-property-id
                            spacing: 12

                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 22
                                height: 22
                                radius: 11
                                color: "transparent"
                                border.width: 2
                                border.color: root.colors.ink // qmllint disable unqualified
                                Accessible.ignored: true

                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 12
                                    height: 12
                                    radius: 6
                                    color: root.colors.ink // qmllint disable unqualified
                                    visible: row.chosen
                                }
                            }
                            Text {
                                id: rowLabel
                                anchors.verticalCenter: parent.verticalCenter
                                width: row.width - 34
                                text: row.modelData.label
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: sheetState.underlined(Brand.font(Brand.BodyExtraBold, root.textScale), row.hovered) // qmllint disable unqualified
                                color: root.colors.ink // qmllint disable unqualified
                            }
                        }

                        MVPointerArea {
                            anchors.fill: parent
                            isEnabled: true
                            reduceMotion: root.reduceMotion // qmllint disable unqualified
                        }
                        MVFocusRing {
                            anchors.fill: parent
                            color: root.colors.ink // qmllint disable unqualified
                            visible: row.visualFocus
                        }
                    }
                }
            }
            Text {
                objectName: "footnote"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                text: sheetState.footnote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                color: root.colors.ink
            }
            ChunkyButtonStyle {
                objectName: "sickConfirm"
                width: parent.width
                text: "Krank melden"
                kind: ChunkyButtonStyle.Primary
                enabled: sheetState.canReport
                colorScheme: root.colorScheme
                playerPalette: root.playerPalette
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: {
                    const since = sheetState.selected
                    const action = root.action
                    root.close()
                    if (action && since.length > 0)
                        action(since)
                }
            }
            ChunkyButtonStyle {
                objectName: "sickCancel"
                width: parent.width
                text: "Abbrechen"
                kind: ChunkyButtonStyle.Secondary
                colorScheme: root.colorScheme
                playerPalette: root.playerPalette
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.close()
            }
        }
    }
}
