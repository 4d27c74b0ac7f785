import QtQuick
import Morvane.Brand

// A player's blob, the sticker-like figure drawn from the player's selfie, loaded by its server
// path and drawn with a white outline 3 wide. The square stays reserved while nothing is loaded;
// the blob pops up from its base when it arrives (fades in only under reduce motion). Decorative.
Item {
    id: root

    property string path
    property real size: 0
    property PictureLoader loader: null
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property real side: size * textScale
    readonly property bool loaded: picture.loaded

    implicitWidth: side
    implicitHeight: side
    width: side
    height: side
    Accessible.ignored: true

    PictureView {
        id: picture
        objectName: "blob"
        anchors.fill: parent
        anchors.margins: -3 // room for the outline around the square
        loader: root.loader
        path: root.path
        outlineWidth: 3
        opacity: loaded ? 1 : 0
        transform: Scale {
            id: pop
            origin.x: picture.width / 2
            origin.y: picture.height
            xScale: picture.popScale
            yScale: picture.popScale
        }
        property real popScale: loaded || root.reduceMotion ? 1 : 0.6

        Behavior on opacity {
            NumberAnimation {
                duration: root.reduceMotion ? Brand.fadeDuration : 400
                easing: Brand.easeOut
            }
        }
        Behavior on popScale {
            enabled: !root.reduceMotion
            // A bouncy arrival (spring of response 0.4 s, damping 0.55).
            NumberAnimation { duration: 450; easing.type: Easing.OutBack; easing.overshoot: 2.2 }
        }
    }
}
