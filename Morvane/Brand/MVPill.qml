import QtQuick
import Morvane.Brand

// A small capsule label.
Rectangle {
    id: root

    property string text
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: colors.surface2

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Brand.face("Nunito-Bold", 15, root.textScale)
        color: root.colors.ink
        Accessible.ignored: true
    }
}
