import QtQuick
import Morvane.Brand

// A player's round avatar: the photo from the picture loader, or the first letter of the name
// on the player's colour; a white ring 3 wide. Always in the colours of its own slot. Decorative.
//     AvatarView { name: side.name; slot: side.slot; photo: side.photo; size: 44; loader: session.images }
Item {
    id: root

    property string name
    // "a" or "b".
    property string slot: "a"
    // Server path of the photo, or null for none.
    property var photo: null
    property real size: 0
    property PictureLoader loader: null
    property real textScale: MVEnvironment.textScale
    property int colorScheme: MVEnvironment.colorScheme

    readonly property mvPlayerPalette slotPalette: Brand.palette(slot, colorScheme)
    readonly property real side: size * textScale

    implicitWidth: side
    implicitHeight: side
    width: side
    height: side
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.slotPalette.fill
    }

    Text {
        objectName: "initial"
        anchors.centerIn: parent
        visible: !picture.loaded
        text: Brand.avatarInitial(root.name)
        textFormat: Text.PlainText
        font: Brand.font(Brand.Headline, root.textScale)
        color: root.slotPalette.onFill
    }

    PictureView {
        id: picture
        objectName: "photo"
        anchors.fill: parent
        loader: root.loader
        path: typeof root.photo === "string" ? root.photo : ""
        fills: true
        circular: true
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 3
        border.color: Brand.colors(root.colorScheme).white
    }
}
