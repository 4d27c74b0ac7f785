import QtQuick
import Morvane.Brand

// The card look: content padded 16 on a face of radius 24 that sits on a ledge 4 deep.
// Hovered (and not pressed) the face rises by 1 and brightens; pressed it sits on the ledge.
// A pressable wrapper sets `pressed` and `hovered`; with `animatesPress` the face eases down in
// 0.1 s and springs back up (response 0.25 s, damping 0.7), not at all under reduce motion.
// Children fill `width: parent.width`; the card takes the width it is given.
//     CardModifier { fill: colors.surface; edge: colors.edgeCard; Text { width: parent.width; textFormat: Text.PlainText; ... } }
Item {
    id: root

    property color fill
    property color edge
    property bool pressed: false
    property bool hovered: false
    property int colorScheme: MVEnvironment.colorScheme
    property bool animatesPress: false
    property bool reduceMotion: MVEnvironment.reduceMotion
    default property alias content: contentArea.data

    readonly property brandColors colors: Brand.colors(colorScheme)

    implicitWidth: contentArea.childrenRect.width + 32
    implicitHeight: contentArea.height + 32 + 4

    Rectangle {
        objectName: "ledge"
        y: 4
        width: root.width
        height: root.height - 4
        radius: 24
        color: root.edge
    }

    Item {
        objectName: "face"
        width: root.width
        height: root.height - 4
        y: Brand.cardFaceOffset(root.pressed, root.hovered)

        Behavior on y {
            enabled: root.animatesPress && !root.reduceMotion
            NumberAnimation {
                duration: root.pressed ? 100 : 250
                easing.type: root.pressed ? Easing.OutCubic : Easing.OutBack
                easing.overshoot: 0.9
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: root.fill
        }
        Rectangle {
            objectName: "highlight"
            anchors.fill: parent
            radius: 24
            color: root.colors.whiteHighlight
            visible: Brand.cardShowsHighlight(root.pressed, root.hovered)
        }
        Item {
            id: contentArea
            x: 16
            y: 16
            width: parent.width - 32
            height: childrenRect.height
        }
    }
}
