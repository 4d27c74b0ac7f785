import QtQuick
import DesignKit
import Morvane.Brand

// The application's switch: a label and a 52 by 30 capsule whose white knob slides to the end
// that names the state. The whole row is one button; a click reports the new state through
// `toggled` (the owner changes `checked`) and plays "tap".
Item {
    id: root

    property string label
    property bool checked: false
    property color outline: "white"
    property color offFill: Qt.rgba(1, 1, 1, 0.25)
    property real leftInset: 0
    property real topInset: 0
    property real rightInset: 0
    property real bottomInset: 0
    property real minHeight: 0
    property bool fillsWidth: false
    property font font
    signal toggled(bool value)
    signal clicked()

    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property color onFill: Brand.colors(Brand.Light).buddy2

    implicitWidth: leftInset + text.implicitWidth + 18 + 52 + rightInset
    implicitHeight: Math.max(minHeight, topInset + Math.max(text.implicitHeight, 30) + bottomInset)
    scale: mouse.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.description: checked ? "Ein" : "Aus"
    Accessible.onToggleAction: root.toggled(!root.checked)
    Accessible.onPressAction: root.toggled(!root.checked)

    Text {
        id: text
        x: root.leftInset
        anchors.verticalCenter: parent.verticalCenter
        width: root.fillsWidth ? root.width - root.leftInset - root.rightInset - 70 : implicitWidth
        text: root.label
        textFormat: Text.PlainText
        font: root.font
        color: "white"
    }

    Item {
        id: track
        width: 52
        height: 30
        anchors.right: parent.right
        anchors.rightMargin: root.rightInset
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: root.checked ? root.onFill : root.offFill
            border.color: root.outline
            border.width: 2
        }
        Rectangle {
            id: knob
            width: mouse.pressed && !root.reduceMotion ? 28 : 24
            height: 24
            radius: 12
            y: 3
            x: root.checked ? track.width - width - 3 : 3
            color: "white"
            Behavior on x {
                NumberAnimation {
                    duration: root.reduceMotion ? 150 : 280
                    easing.type: root.reduceMotion ? Easing.OutQuad : Easing.OutBack
                    easing.overshoot: 0.6
                }
            }
            Behavior on width { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            root.toggled(!root.checked)
            root.clicked()
        }
    }
}
