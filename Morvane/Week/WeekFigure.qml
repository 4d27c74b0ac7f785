import QtQuick
import Morvane.Brand

// A figure's picture on the week's chips and cards: the blob when there is one, as on the duel
// bar, else the avatar with photo or initial.
Item {
    id: root

    required property var figure   // {name, slot, photo, blob}
    property real size: 0
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    // Without the image cache there is no blob to show: the avatar stands in.
    readonly property bool hasBlob: typeof figure.blob === "string" && loader !== null

    implicitWidth: size * textScale
    implicitHeight: size * textScale
    width: implicitWidth
    height: implicitHeight

    BlobImage {
        objectName: "figureBlob"
        anchors.centerIn: parent
        visible: root.hasBlob
        path: root.hasBlob ? root.figure.blob : ""
        size: root.size
        loader: root.loader
        textScale: root.textScale
        reduceMotion: root.reduceMotion
    }
    AvatarView {
        objectName: "figureAvatar"
        anchors.centerIn: parent
        visible: !root.hasBlob
        name: root.figure.name ?? ""
        slot: root.figure.slot ?? "a"
        photo: root.figure.photo
        size: root.size
        loader: root.loader
        textScale: root.textScale
        colorScheme: root.colorScheme
    }
}
