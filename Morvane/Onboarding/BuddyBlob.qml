import QtQuick
import QtQuick.Window
import Morvane.Brand
import Morvane.Onboarding

// One mascot of the band in its pose (offsets in blob sizes, scales, rotation, opacity). While
// idle it breathes and blinks now and then. A missing picture shows the slot's coloured circle.
Item {
    id: root

    property int index: 0
    property bool done: false
    property BlobPose pose
    property real size: 0
    property bool idle: false
    property bool reduceMotion: false

    readonly property real px: pose ? pose.x : 0
    readonly property real py: pose ? pose.y : 0
    readonly property real sx: pose ? pose.sx : 1
    readonly property real sy: pose ? pose.sy : 1
    readonly property real rot: pose ? pose.rot : 0
    property real breath: 1
    property real blink: 1
    readonly property brandColors colors: Brand.colors(Brand.Light)

    width: size
    height: size
    visible: size > 0
    opacity: pose ? pose.opacity : 1
    Accessible.ignored: true

    transform: [
        Scale { origin.x: root.size / 2; origin.y: root.size; yScale: root.breath },
        Scale { origin.x: root.size / 2; origin.y: root.size; xScale: root.sx; yScale: root.sy * root.blink },
        Rotation { origin.x: root.size / 2; origin.y: root.size / 2; angle: root.rot },
        Translate { x: root.px * root.size; y: root.py * root.size }
    ]

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: picture.status !== Image.Ready
        color: root.index === 0 ? root.colors.buddy1 : root.index === 1 ? root.colors.buddy2 : root.colors.buddy3
    }
    Image {
        id: picture
        anchors.fill: parent
        source: Brand.pictureUrl(Brand.buddyPictureName(root.index === 0 ? Brand.One : root.index === 1 ? Brand.Two : Brand.Three,
                                                        root.done ? "done" : "waiting"))
        sourceSize.width: Math.max(1, Math.ceil(root.size * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.size * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    SequentialAnimation {
        running: root.idle && !root.reduceMotion
        loops: Animation.Infinite
        onStopped: root.breath = 1
        NumberAnimation { target: root; property: "breath"; to: 1.04; duration: (2.2 + 0.35 * root.index) * 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "breath"; to: 1; duration: (2.2 + 0.35 * root.index) * 1000; easing.type: Easing.InOutQuad }
    }
    Timer {
        id: blinkTimer
        running: root.idle && !root.reduceMotion
        interval: 3000 + Math.random() * 3000
        repeat: true
        onTriggered: {
            interval = 3000 + Math.random() * 3000
            blinking.restart()
        }
    }
    SequentialAnimation {
        id: blinking
        NumberAnimation { target: root; property: "blink"; to: 0.92; duration: 70; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "blink"; to: 1; duration: 250; easing.type: Easing.OutBack }
    }
}
