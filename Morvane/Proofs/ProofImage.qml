import QtQuick
import Morvane.Brand
import Morvane.Proofs

// A proof photo by its server path, from the image cache, over a `surface2` fill that takes the
// whole frame: cropped to fill it (`fills`) or fitted inside it. A new path keeps the photo shown
// until the new one is there; only a picture of the current path ever shows. Does not clip.
Item {
    id: root

    property string path
    property bool fills: false
    property int colorScheme: Brand.Light
    // The side of the square the photo is decoded for (0: its whole size). A thumbnail sets it
    // to its own side, so it holds no more than it draws.
    property real decodeSide: 0

    readonly property url wanted: ProofRules.imageSource(path)
    // The layer that shows (0 or 1), or -1 for none.
    property int front: -1
    readonly property bool loaded: front >= 0

    function layerAt(index: int): Image {
        return index === 0 ? first : second;
    }
    function load() {
        if (String(root.wanted).length === 0) {
            root.front = -1;
            first.source = "";
            second.source = "";
            return;
        }
        // Into the layer that is not shown; a load already under way there is dropped.
        root.layerAt(root.front === 0 ? 1 : 0).source = root.wanted;
    }
    function settle(index: int) {
        const image = root.layerAt(index);
        if (String(image.source) !== String(root.wanted))
            return; // an answer for an earlier path
        if (image.status === Image.Ready)
            root.front = index;
        else if (image.status === Image.Error)
            root.front = -1;
    }

    onWantedChanged: load()
    Component.onCompleted: load()

    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        color: Brand.colors(root.colorScheme).surface2
    }
    Image {
        id: first

        objectName: "photo0"
        anchors.fill: parent
        visible: root.front === 0
        asynchronous: true
        cache: false
        sourceSize.width: root.decodeSide > 0 ? Math.ceil(root.decodeSide) : -1
        sourceSize.height: root.decodeSide > 0 ? Math.ceil(root.decodeSide) : -1
        smooth: true
        mipmap: true
        fillMode: root.fills ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        onStatusChanged: root.settle(0)
    }
    Image {
        id: second

        objectName: "photo1"
        anchors.fill: parent
        visible: root.front === 1
        asynchronous: true
        cache: false
        sourceSize.width: root.decodeSide > 0 ? Math.ceil(root.decodeSide) : -1
        sourceSize.height: root.decodeSide > 0 ? Math.ceil(root.decodeSide) : -1
        smooth: true
        mipmap: true
        fillMode: root.fills ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        onStatusChanged: root.settle(1)
    }
}
