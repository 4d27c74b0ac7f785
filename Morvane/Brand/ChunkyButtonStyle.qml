import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// The raised brand button: a rounded face on a darker edge 4 deep that rises 1 under the pointer
// and sinks onto its edge while pressed. Give it the width it should take (it fills it).
//     ChunkyButtonStyle { text: "Weiter"; kind: ChunkyButtonStyle.Primary; playerPalette: page.playerPalette }
T.AbstractButton {
    id: root

    enum Kind { Primary, Secondary, Destructive, Light }

    property int kind: ChunkyButtonStyle.Primary
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool lifted: ChunkyButtonRules.lifted(pointer.shown, pressed)
    readonly property real faceHeight: height - 4

    implicitWidth: labelMetrics.unwrapped + 48
    implicitHeight: Math.max(56 * textScale, label.implicitHeight) + 4
    opacity: enabled ? 1 : 0.5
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

    // The edge stays where the face rests; the face moves over it.
    Rectangle {
        objectName: "edge"
        y: 4
        width: root.width
        height: root.faceHeight
        radius: 16
        color: ChunkyButtonRules.edgeColor(root.kind, root.playerPalette, root.colorScheme)
    }

    Item {
        id: faceGroup
        objectName: "face"
        width: root.width
        height: root.faceHeight

        Rectangle {
            id: face
            anchors.fill: parent
            radius: 16
            color: ChunkyButtonRules.faceColor(root.kind, false, root.playerPalette, root.colorScheme)
        }
        Rectangle {
            id: highlight
            objectName: "highlight"
            anchors.fill: parent
            radius: 16
            color: root.colors.whiteHighlight
            opacity: 0
        }
        // The outline: Brand.line, its lowest 2 points in the edge colour.
        Item {
            anchors.fill: parent
            visible: ChunkyButtonRules.hasOutline(root.kind)
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: "transparent"
                border.width: 2
                border.color: root.colors.line
            }
            Item {
                y: parent.height * ChunkyButtonRules.outlineStop(parent.height)
                width: parent.width
                height: parent.height - y
                clip: true
                Rectangle {
                    y: -parent.y
                    width: parent.width
                    height: faceGroup.height
                    radius: 16
                    color: "transparent"
                    border.width: 2
                    border.color: ChunkyButtonRules.edgeColor(root.kind, root.playerPalette, root.colorScheme)
                }
            }
        }
        // The label's unwrapped width, measured apart from the label, whose own width would
        // feed back into it (a binding loop).
        TextMetrics {
            id: labelMetrics

            readonly property real unwrapped: Math.ceil(advanceWidth) + 1

            text: root.text
            font: label.font
        }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(labelMetrics.unwrapped, Math.max(0, root.width - 48))
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Brand.font(Brand.BodyBold, root.textScale)
            color: ChunkyButtonRules.labelColor(root.kind, root.playerPalette, root.colorScheme)
        }
    }

    // Under keyboard focus (Tab, a shortcut), the brand ring around the face and its edge.
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: parent
        color: root.playerPalette.fill
        visible: root.visualFocus
    }

    // At rest the face sits on its edge; pressed it covers the edge, lifted it rises by 1.
    states: [
        State {
            name: "pressed"
            when: root.pressed
            PropertyChanges {
                target: faceGroup
                y: ChunkyButtonRules.pressOffset(true, false)
            }
        },
        State {
            name: "lifted"
            when: root.lifted
            PropertyChanges {
                target: faceGroup
                y: ChunkyButtonRules.pressOffset(false, true)
            }
            PropertyChanges {
                target: face
                color: ChunkyButtonRules.faceColor(root.kind, true, root.playerPalette, root.colorScheme)
            }
            PropertyChanges {
                target: highlight
                opacity: ChunkyButtonRules.showsHighlight(root.kind, true) ? 1 : 0
            }
        }
    ]
    transitions: [
        Transition {
            to: "pressed"
            enabled: !root.reduceMotion
            NumberAnimation { properties: "y,opacity"; duration: 100; easing: Brand.easeOut }
            ColorAnimation { duration: 100; easing: Brand.easeOut }
        },
        Transition {
            from: "pressed"
            enabled: !root.reduceMotion
            // A short spring back (response 0.25 s, damping 0.7: a slight overshoot).
            NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutBack; easing.overshoot: 0.9 }
            NumberAnimation { property: "opacity"; duration: 150; easing: Brand.easeOut }
            ColorAnimation { duration: 150; easing: Brand.easeOut }
        },
        Transition {
            // Hover: through the hover area's animation (ease-out 0.12 s).
            enabled: !root.reduceMotion
            NumberAnimation { properties: "y,opacity"; duration: Brand.hoverDuration; easing: Brand.easeOut }
            ColorAnimation { duration: Brand.hoverDuration; easing: Brand.easeOut }
        }
    ]
}
