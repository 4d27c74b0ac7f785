import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// A quiet link line: footnote text, centred, underlined under the pointer.
T.AbstractButton {
    id: root

    property int colorScheme: Brand.Light
    property real textScale: 1

    implicitHeight: Math.max(44, label.implicitHeight)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()

    MVPointerArea {
        id: pointer

        anchors.fill: parent
    }
    Text {
        id: label

        anchors.fill: parent
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Brand.footnoteFont.family
        font.weight: Brand.footnoteFont.weight
        font.pointSize: Brand.font(Brand.Footnote, root.textScale).pointSize
        font.underline: pointer.shown
        color: Brand.colors(root.colorScheme).inkMuted
    }
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: parent
        color: Brand.colors(root.colorScheme).ink
        visible: root.visualFocus
    }
}
