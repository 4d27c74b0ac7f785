import QtQuick
import QtQuick.Window
import Morvane.Brand

// The mascot trio: "trio-wave", "trio-cheer", "trio-sleep" or "trio-trophy", fitted into a square
// of `size` times the text scale. Decorative.
Image {
    id: root

    property string asset
    property real size: 0
    property real textScale: MVEnvironment.textScale

    readonly property real side: size * textScale

    width: side
    height: side
    source: asset.length > 0 ? Brand.pictureUrl(asset) : ""
    sourceSize.width: Math.ceil(side * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(side * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
