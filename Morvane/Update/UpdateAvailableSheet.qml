pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand
import Morvane.Update

// The sheet in which the main window offers a newer store release: version, title and date, the
// release notes as a bulleted list that scrolls, and "Aktualisieren" (open the store page, then
// close) or "Schließen". It is as high as its content, at most as high as the window allows;
// with less room the notes scroll while heading and buttons stay in view. It stores nothing.
//     UpdateAvailableSheet { release: offered; playerPalette: page.playerPalette; onClosed: ... }
QQC2.Popup {
    id: root
    DKSpokenDialog.name: UpdateSheetTexts.title

    required property storeRelease release
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion
    // Opens a web address with the desktop's default handler; whether that works is the desktop's.
    property var openURL: url => Qt.openUrlExternally(url)

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool hasNotes: root.release.noteItems.length > 0
    // Last measured heights: of the notes list, and of the whole padded content.
    readonly property real notesHeight: notesArea.contentHeight
    readonly property real sheetHeight: 24 + heading.height + (hasNotes ? 24 + notesHeight : 0) + 32 + buttons.height + 24
    // The largest the sheet may be: the window less a margin on either side.
    readonly property real largeHeight: parent ? Math.max(0, parent.height - 32) : 0

    function dismiss(): void {
        close()
    }

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: QQC2.Popup.CloseOnEscape | QQC2.Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width - 32, 480) : 480
    height: sheetHeight > 0 ? Math.min(sheetHeight, largeHeight) : largeHeight

    background: Rectangle {
        color: root.colors.bg
        radius: 24
    }

    contentItem: Item { // qmllint disable deferred-property-id
        objectName: "content"

        Column {
            id: heading
            objectName: "heading"
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 4
            Accessible.role: Accessible.Heading
            Accessible.name: UpdateSheetTexts.headingSummary(root.release)

            Text {
                objectName: "version"
                width: parent.width
                text: UpdateSheetTexts.versionLine(root.release)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.ignored: true
            }
            Text {
                objectName: "title"
                width: parent.width
                text: UpdateSheetTexts.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Title2, root.textScale)
                color: root.colors.ink
                Accessible.ignored: true
            }
            Text {
                objectName: "date"
                width: parent.width
                visible: text.length > 0
                text: UpdateSheetTexts.dateLine(root.release)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.ignored: true
            }
        }

        // Rows are made as they come into view: a store text of many thousand lines costs no more
        // than the rows on screen.
        ListView {
            id: notesArea
            objectName: "notes"
            x: 24
            y: heading.y + heading.height + 24
            width: parent.width - 48
            // Never taller than its list; with less room it takes what heading and buttons leave.
            height: root.hasNotes ? Math.max(0, Math.min(root.notesHeight, root.height - (root.sheetHeight - root.notesHeight))) : 0
            visible: root.hasNotes
            clip: true
            spacing: 8
            model: root.release.noteItems
            readonly property bool scrolls: contentHeight > height + 0.5
            boundsBehavior: scrolls ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            interactive: scrolls
            QQC2.ScrollBar.vertical: QQC2.ScrollBar {
                objectName: "notesScrollBar"
                policy: notesArea.scrolls ? QQC2.ScrollBar.AlwaysOn : QQC2.ScrollBar.AlwaysOff
            }

            delegate: Item {
                id: row
                required property string modelData
                required property int index
                objectName: "note" + index
                width: ListView.view.width
                height: noteText.height
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData

                Text {
                    id: bullet
                    objectName: "bullet"
                    // On the first line's baseline of the item.
                    y: noteText.baselineOffset - baselineOffset
                    text: "•"
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.inkMuted
                    Accessible.ignored: true
                }
                Text {
                    id: noteText
                    objectName: "noteText"
                    x: bullet.width + 8
                    width: parent.width - x
                    text: row.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.ink
                    Accessible.ignored: true
                }
            }
        }

        Column {
            id: buttons
            objectName: "buttons"
            x: 24
            y: (root.hasNotes ? notesArea.y + notesArea.height : heading.y + heading.height) + 32
            width: parent.width - 48
            spacing: 12

            ChunkyButtonStyle {
                objectName: "updateButton"
                width: parent.width
                text: UpdateSheetTexts.updateButton
                kind: ChunkyButtonStyle.Primary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: {
                    root.openURL(root.release.storeURL) // qmllint disable type
                    root.dismiss()
                }
            }
            ChunkyButtonStyle {
                objectName: "closeButton"
                width: parent.width
                text: UpdateSheetTexts.closeButton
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
