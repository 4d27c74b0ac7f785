import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// The flat secondary action: ink text that gets a soft rounded background under the pointer and
// dims while pressed. Give it the width it should take.
T.AbstractButton {
    id: root

    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property brandColors colors: Brand.colors(colorScheme)

    implicitWidth: labelMetrics.unwrapped + 32
    implicitHeight: Math.max(44, label.implicitHeight)
    opacity: ChunkyButtonRules.ghostOpacity(enabled, pressed)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text
    // A screen reader's "press" does what a click does (Qt Quick Controls answer it and do nothing).
    Accessible.onPressAction: if (enabled) clicked()

    MVPointerArea {
        id: pointer
        anchors.fill: parent
        isEnabled: root.enabled
        reduceMotion: root.reduceMotion
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: 16
        color: root.colors.surface2
        opacity: pointer.hoverProgress
    }

    // Under keyboard focus (Tab, a shortcut), the brand ring around the whole frame.
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: parent
        color: root.colors.ink
        visible: root.visualFocus
    }

    // The label's unwrapped width, measured apart from the label, whose own width would feed
    // back into it (a binding loop).
    TextMetrics {
        id: labelMetrics

        readonly property real unwrapped: Math.ceil(advanceWidth) + 1

        text: root.text
        font: label.font
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(labelMetrics.unwrapped, root.width)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Brand.font(Brand.BodyBold, root.textScale)
        color: root.colors.ink
    }
}
