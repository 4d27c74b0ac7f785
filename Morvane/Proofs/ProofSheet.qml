import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand
import Morvane.Proofs

// A whole proof in a sheet: the caption as its heading, the photo fitted into all the room left,
// the note (selectable, scrolling; at most 160 high under a photo, centred without one) and
// "Fertig". Open it while a viewing is set; `closed` tells the holder to clear it.
//     ProofSheet { viewing: control.viewing; onClosed: control.viewing = null }
ProofSheetFrame {
    id: root
    DKSpokenDialog.name: root.caption

    // A ProofViewing ({path, note, caption}; path and note may be null), or null: closed.
    property var viewing: null
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property var path: viewing ? viewing.path : null
    readonly property var note: viewing ? viewing.note : null
    readonly property string caption: viewing ? viewing.caption : ""
    readonly property bool hasPath: path !== null && path !== undefined
    readonly property bool hasNote: note !== null && note !== undefined
    readonly property brandColors colors: Brand.colors(colorScheme)
    // What the open sheet's content needs without a photo; set by the content.
    property real bodyHeight: 0

    objectName: "proofSheet"
    visible: viewing !== null && viewing !== undefined
    minimumHeight: 360
    maximumWidth: hasPath ? 640 : 520
    // With a photo the sheet takes what the window offers; a note alone takes what it needs.
    contentHeightWanted: hasPath ? 2000 : bodyHeight

    // Made while the sheet is open: each proof control holds a sheet, most never opened.
    Loader {
        id: body

        anchors.fill: parent
        active: root.visible
        // qmllint disable unqualified
        sourceComponent: Column {
            id: stack

            readonly property real fixedHeight: heading.height + done.height + spacing * (root.hasNote ? 2 : 1)
            readonly property real noteRoom: root.hasPath ? Math.min(160, noteText.implicitHeight)
                                                          : Math.max(0, height - fixedHeight)

            spacing: 16

            Binding {
                target: root
                property: "bodyHeight"
                value: stack.fixedHeight + noteText.implicitHeight
            }

            Text {
                id: heading

                objectName: "proofCaption"
                width: parent.width
                text: root.caption
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Brand.font(Brand.Headline, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item {
                id: photoBox

                objectName: "proofPhoto"
                width: parent.width
                visible: root.hasPath
                height: root.hasPath ? Math.max(0, stack.height - stack.fixedHeight - (root.hasNote ? stack.noteRoom + stack.spacing : 0) - stack.spacing) : 0
                Accessible.role: Accessible.Graphic
                Accessible.name: root.caption

                ProofThumbnail {
                    anchors.fill: parent
                    path: root.hasPath ? String(root.path) : ""
                    fills: false
                    decodesAtSide: false
                    radius: 16
                    colorScheme: root.colorScheme
                }
            }
            Flickable {
                id: noteArea

                objectName: "proofNoteArea"
                width: parent.width
                height: root.hasNote ? stack.noteRoom : 0
                visible: root.hasNote
                contentWidth: width
                contentHeight: noteText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                QQC2.ScrollBar.vertical: QQC2.ScrollBar {
                    policy: noteArea.contentHeight > noteArea.height ? QQC2.ScrollBar.AlwaysOn : QQC2.ScrollBar.AsNeeded
                }

                TextEdit {
                    id: noteText

                    objectName: "proofNote"
                    // At the leading edge under a photo; alone, a short note stands in the centre.
                    width: noteArea.width
                    y: root.hasPath ? 0 : Math.max(0, (noteArea.height - implicitHeight) / 2)
                    horizontalAlignment: !root.hasPath && lineCount <= 1 ? TextEdit.AlignHCenter : TextEdit.AlignLeft
                    text: root.hasNote ? String(root.note) : ""
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    readOnly: true
                    selectByMouse: true
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.ink
                    selectionColor: root.playerPalette.fill
                    selectedTextColor: root.playerPalette.onFill
                }
            }
            ChunkyButtonStyle {
                id: done

                objectName: "proofDone"
                width: parent.width
                text: "Fertig"
                kind: ChunkyButtonStyle.Primary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.close()
            }
        }
        // qmllint enable unqualified
    }
}
