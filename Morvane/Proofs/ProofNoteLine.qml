import QtQuick
import Morvane.Brand
import Morvane.Proofs

// A proof note as one quiet line (two at most, then an ellipsis) across the full width; a click
// anywhere on it opens the whole proof in a sheet.
Item {
    id: root

    property string note
    // Server path of the proof photo, or null.
    property var path: null
    property string caption
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    // The proof shown in the sheet, or null.
    property var viewing: null

    function open() {
        root.viewing = ProofRules.viewing(root.path, root.note, root.caption);
    }

    implicitHeight: line.implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: root.caption + ", " + root.note
    Accessible.description: "Öffnet den Nachweis"
    Accessible.onPressAction: root.open()
    Keys.onSpacePressed: root.open()
    Keys.onReturnPressed: root.open()

    Text {
        id: line

        objectName: "noteLine"
        width: root.width
        text: root.note
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        font: Brand.font(Brand.Footnote, root.textScale)
        color: Brand.colors(root.colorScheme).inkMuted
    }
    MVPointerArea {
        anchors.fill: parent
        reduceMotion: root.reduceMotion
    }
    TapHandler {
        onTapped: root.open()
    }

    ProofSheet {
        viewing: root.viewing
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClosed: root.viewing = null
    }
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: line
        color: Brand.colors(root.colorScheme).ink
        visible: root.activeFocus
    }
}
