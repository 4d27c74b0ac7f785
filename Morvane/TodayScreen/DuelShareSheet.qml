import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// The share sheet's content: the finished clip to drag into another window as a file,
// "Speichern unter …" (when the desktop portal runs), "Öffnen mit …" and "Im Ordner zeigen",
// and a line about how the last of them went.
Column {
    id: root

    required property url clip
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)

    spacing: 16

    ClipSharing {
        id: sharing

        file: root.clip
    }

    Text {
        width: parent.width
        text: "Video teilen"
        textFormat: Text.PlainText
        font: Brand.font(Brand.Headline, root.textScale)
        color: root.colors.ink
    }

    // The clip itself: dragged into another window it goes along as a file.
    Rectangle {
        id: clipTile

        objectName: "clipTile"
        width: parent.width
        height: tileText.implicitHeight + 32
        radius: 16
        color: root.colors.surface
        border.width: 1
        border.color: root.colors.line

        Drag.active: dragArea.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction
        Drag.mimeData: ({ "text/uri-list": String(root.clip) })

        Accessible.role: Accessible.StaticText
        Accessible.name: tileText.text

        Column {
            id: tileText

            readonly property string text: fileName.text + ", " + hint.text

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32

            Text {
                id: fileName

                width: parent.width
                text: "Morvane-Duell.mp4"
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Brand.font(Brand.BodyBold, root.textScale)
                color: root.colors.ink
            }
            Text {
                id: hint
                DKSpoken.role: Accessible.StaticText

                width: parent.width
                text: "In ein anderes Fenster ziehen, um es dort einzufügen"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
            }
        }
        DragHandler {
            id: dragArea

            target: null
            cursorShape: Qt.DragCopyCursor
        }
    }

    GhostButtonStyle {
        objectName: "saveAs"
        width: parent.width
        visible: sharing.hasPortal
        text: "Speichern unter …"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: sharing.saveAs()
    }
    GhostButtonStyle {
        objectName: "openWith"
        width: parent.width
        text: "Öffnen mit …"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: sharing.openWith()
    }
    GhostButtonStyle {
        objectName: "showInFolder"
        width: parent.width
        text: "Im Ordner zeigen"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: sharing.showInFolder()
    }
    Text {
        objectName: "shareMessage"
        DKSpoken.role: Accessible.StaticText
        width: parent.width
        visible: text.length > 0
        text: sharing.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.inkMuted
    }
}
