pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// A suggestion of the plan form's compact list and medium grid: its title and the reason for it.
T.AbstractButton {
    id: tile

    // {title, reason, accessibleName}
    required property var modelData
    property brandColors colors
    property real textScale: 1
    property bool reduceMotion: false

    // A tap: the form puts `title` into the first empty field.
    signal take(string title)

    objectName: "tile:" + (modelData.title ?? "")
    hoverEnabled: true
    padding: 0
    implicitHeight: Math.max(44, tileLabels.implicitHeight + 16)
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.name: modelData.accessibleName ?? ""
    onClicked: tile.take(tile.modelData.title)

    MVPointerArea {
        id: tilePointer
        anchors.fill: parent
        isEnabled: tile.enabled
        reduceMotion: tile.reduceMotion
    }
    background: Rectangle {
        radius: 16
        color: tilePointer.shown ? tile.colors.surface2 : tile.colors.surface
        border.width: 2
        border.color: tile.colors.line
    }
    Column {
        id: tileLabels
        x: 16
        y: Math.max(8, (tile.height - height) / 2)
        width: tile.width - 32
        spacing: 4
        Text {
            width: parent.width
            text: tile.modelData.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Brand.font(Brand.BodyBold, tile.textScale)
            color: tile.colors.ink
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: tile.modelData.reason ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Brand.font(Brand.Footnote, tile.textScale)
            color: tile.colors.inkMuted
            Accessible.ignored: true
        }
    }
}
