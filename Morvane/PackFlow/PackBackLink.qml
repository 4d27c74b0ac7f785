import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// The flow's back link: a chevron and the title in muted ink, underlined under the pointer.
// With `shortcut` it also answers Ctrl+[ while it is shown.
Item {
    id: root

    property string title
    property bool shortcut: false
    property var action: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property brandColors colors: Brand.colors(colorScheme)

    implicitWidth: label.implicitWidth
    implicitHeight: Math.max(44, label.implicitHeight)

    function trigger(): void {
        if (root.action)
            root.action(); // qmllint disable type
    }

    T.AbstractButton {
        id: button
        anchors.fill: parent
        text: root.title
        Accessible.name: root.title
        Accessible.onPressAction: if (enabled) clicked()
        enabled: root.enabled
        onClicked: root.trigger()
        contentItem: Item {}
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        text: "‹ " + root.title
        textFormat: Text.PlainText
        color: root.colors.inkMuted
        font.family: Brand.font(Brand.FootnoteExtraBold, root.textScale).family
        font.pixelSize: Brand.font(Brand.FootnoteExtraBold, root.textScale).pixelSize
        font.weight: Brand.font(Brand.FootnoteExtraBold, root.textScale).weight
        font.underline: pointer.shown
    }
    MVPointerArea {
        id: pointer
        anchors.fill: parent
        isEnabled: root.enabled
    }
    MVFocusRing {
        anchors.fill: parent
        color: root.colors.ink
        visible: button.visualFocus
    }
    Shortcut {
        sequence: "Ctrl+["
        enabled: root.shortcut && root.visible && root.enabled
        onActivated: root.trigger()
    }
}
