pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand
import Morvane.Week

// The week card's confirmation dialog, inside the window's overlay: the title the state gives
// and its buttons in order. A button, Escape or a click outside closes it through the state;
// the state closes it by itself when the day changes what it showed.
QQC2.Popup {
    id: root
    DKSpokenDialog.name: root.state.dialogTitle

    required property WeekBlockState state
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool wanted: state.dialog !== WeekBlockState.NoDialog

    function follow(): void {
        if (wanted && !opened)
            open();
        else if (!wanted && (opened || visible))
            close();
    }

    objectName: "weekDialog"
    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    // The keyboard belongs to the sheet while it is open, not to the field behind it.
    focus: true
    readonly property SheetFocus focusReturn: SheetFocus { popup: root }
    dim: true
    padding: 0
    width: parent ? Math.min(parent.width - 32, 480) : 480
    height: parent ? Math.min(column.height + 48, parent.height - 32) : column.height + 48
    onWantedChanged: follow()
    Component.onCompleted: follow()
    onClosed: state.dismiss()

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
                objectName: "dialogTitle"
                width: parent.width
                text: root.state.dialogTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Title3, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: root.state.dialogButtons

                delegate: ChunkyButtonStyle {
                    required property var modelData
                    required property int index

                    objectName: "dialogButton" + index
                    width: column.width
                    text: modelData.title
                    kind: modelData.role === WeekBlockState.Destructive ? ChunkyButtonStyle.Destructive
                        : modelData.role === WeekBlockState.Cancel ? ChunkyButtonStyle.Secondary
                        : ChunkyButtonStyle.Primary
                    playerPalette: root.playerPalette
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: root.state.choose(index)
                }
            }
        }
    }
}
