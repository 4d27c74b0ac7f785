pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Morvane.Brand

// The three slot cells under a main step's heading: a filled cell shows the slot's title on its
// colour, an empty one its number in an outlined cell. Read as one element.
RowLayout {
    id: root

    property var titles: []
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property int filledCount: titles.filter(t => String(t).trim().length > 0).length

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: "Dein Pack: " + filledCount + " von " + titles.length + " gefüllt"

    Repeater {
        model: root.titles.length
        delegate: Rectangle {
            id: cell
            required property int index
            readonly property string title: String(root.titles[index]).trim()
            readonly property bool filled: title.length > 0
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumHeight: 44
            implicitHeight: Math.max(44, filledText.implicitHeight + 16)
            radius: 16
            color: filled ? [root.colors.buddy1, root.colors.buddy2, root.colors.buddy3][Math.min(index, 2)] : "transparent"
            border.width: filled ? 0 : 2
            border.color: root.colors.line
            Accessible.ignored: true

            Text {
                id: filledText
                anchors.centerIn: parent
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                visible: cell.filled
                scale: cell.filled ? 1 : 0.00001
                opacity: cell.filled ? 1 : 0
                text: cell.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: root.colors.inkOnColor
                font: Brand.font(Brand.Footnote, root.textScale)
                Behavior on scale { enabled: !root.reduceMotion; NumberAnimation { duration: 400; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] } }
            }
            Text {
                anchors.centerIn: parent
                visible: !cell.filled
                text: String(cell.index + 1)
                textFormat: Text.PlainText
                color: root.colors.inkMuted
                font: Brand.font(Brand.BodyBold, root.textScale)
            }
        }
    }
}
