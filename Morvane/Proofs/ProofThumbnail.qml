import QtQuick
import Morvane.Brand
import Morvane.Proofs

// A proof photo as a small square with rounded corners (radius 8); its side follows the text
// size. The proof sheet uses it with a larger radius for the whole photo.
Item {
    id: root

    property string path
    property real size: 32
    // Cropped to the square; false fits the whole photo inside.
    property bool fills: true
    property real textScale: 1
    property int colorScheme: Brand.Light
    // Corner radius of the look; the photo itself is not cut to it yet (see the README).
    property real radius: 8
    // Decoded at the thumbnail's side; the proof sheet, which shows the whole photo at any size,
    // turns it off.
    property bool decodesAtSide: true

    readonly property real side: size * textScale

    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    ProofImage {
        id: image

        objectName: "thumbnailImage"
        anchors.fill: parent
        path: root.path
        fills: root.fills
        decodeSide: root.decodesAtSide ? root.side : 0
        colorScheme: root.colorScheme
    }
}
