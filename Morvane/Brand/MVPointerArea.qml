import QtQuick
import Morvane.Brand

// The hover area of the application's clickable looks: tracks the pointer all the time, shows
// the hover look (`shown`) only while the area is clickable and enabled, and then the pointing
// hand. `hoverProgress` follows `shown` with the brand hover animation (none under reduce
// motion) for looks that blend.
//     MVPointerArea { id: pointer; anchors.fill: parent; isEnabled: button.enabled }
Item {
    id: root

    property bool clickable: true
    property bool isEnabled: enabled
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property bool active: clickable && isEnabled
    readonly property bool hovered: tracker.hovered
    readonly property bool shown: active && hovered
    property real hoverProgress: shown ? 1 : 0

    BrandAnimationModifier on hoverProgress {
        reduceMotion: root.reduceMotion
        duration: Brand.hoverDuration
    }

    HoverHandler {
        id: tracker
    }
    HoverHandler {
        objectName: "pointingHand"
        enabled: root.active
        cursorShape: Qt.PointingHandCursor
    }
}
