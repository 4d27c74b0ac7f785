import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// A labelled switch of the settings: the label at the leading edge, the switch at the trailing
// one, at least 44 high and as wide as it is given. It shows `on` and reports a click as
// `switched(!on)`; the owner writes its model, and `on` follows the model.
//     SettingsSwitch { text: "Töne beim Packen"; on: !model.soundsOff; onSwitched: v => model.soundsOff = !v }
T.AbstractButton {
    id: root

    property bool on: false
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)

    signal switched(bool on)

    implicitWidth: label.implicitWidth + 64
    implicitHeight: Math.max(44, label.implicitHeight)
    opacity: enabled ? 1 : 0.5
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    // The control's own state, so assistive technology hears a check box and whether it is on.
    checkable: true
    checked: on
    Accessible.name: text
    Accessible.checkable: true
    // A screen reader's "press" does what a click does.
    Accessible.onPressAction: if (enabled) clicked()

    onClicked: {
        root.switched(!root.on)
        // A click flips `checked` by itself; it follows `on` (the model) again.
        checked = Qt.binding(() => root.on)
    }

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Body, root.textScale)
        color: root.colors.ink
    }

    Rectangle {
        id: track
        objectName: "track"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 51
        height: 31
        radius: height / 2
        color: root.on ? root.playerPalette.fill : Qt.alpha(root.colors.ink, 0.22)
        border.width: root.visualFocus ? 2 : 1
        border.color: Qt.alpha(root.colors.ink, 0.6)

        Rectangle {
            x: root.on ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 27
            height: 27
            radius: height / 2
            color: "white"
        }
    }
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: track
        color: root.colors.ink
        visible: root.visualFocus
    }
}
