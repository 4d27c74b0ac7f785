import QtQuick
import Morvane.Brand

// The duel stage's pill: the unit between the players, the caption under the bar.
Rectangle {
    id: root

    property alias text: pillText.text
    property real maxWidth: 10000
    property int colorScheme: Brand.Light
    property real textScale: 1

    implicitWidth: pillText.implicitWidth + 24
    implicitHeight: pillText.implicitHeight + 4
    width: Math.min(implicitWidth, maxWidth)
    height: implicitHeight
    radius: height / 2
    color: Brand.colors(colorScheme).surface

    Text {
        id: pillText

        anchors.centerIn: parent
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.face("Nunito-ExtraBold", 13, root.textScale)
        color: Brand.colors(root.colorScheme).ink
    }
}
