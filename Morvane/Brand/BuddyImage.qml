import QtQuick
import QtQuick.Window
import Morvane.Brand

// One of the three mascot figures in a pose ("waiting", "done", "thumbs", "point"), in a square of
// `size` times the text scale. When `breathes` is set it swells gently upwards from its feet
// (3 % taller, 3.2 s a breath) once a random start delay has passed, while the application is
// active, the figure is shown and reduce motion is off. Decorative.
Item {
    id: root

    property int slot: Brand.One
    property string pose
    property real size: 0
    property bool breathes: false
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion
    property bool sceneActive: Brand.applicationActive

    // Drawn once for each new figure, so figures shown together start breathing apart.
    readonly property real delay: Math.random() * 3.2
    property bool started: false
    // Only while shown: a figure on a hidden page would keep the window drawing frames.
    readonly property bool breathing: started && breathes && !reduceMotion && sceneActive && visible
    readonly property real side: size * textScale
    readonly property real pixelRatio: Screen.devicePixelRatio
    // The vertical scale of the figure; stepped a few times a second (see BuddyBreath), as the
    // window redraws whole at every change.
    property real breath: stepper.value

    implicitWidth: side
    implicitHeight: side
    width: side
    height: side
    Accessible.ignored: true

    Image {
        id: picture

        objectName: "figure"
        anchors.fill: parent
        source: root.pose.length > 0 ? Brand.pictureUrl(Brand.buddyPictureName(root.slot, root.pose)) : ""
        sourceSize.width: Math.ceil(root.side * root.pixelRatio)
        sourceSize.height: Math.ceil(root.side * root.pixelRatio)
        fillMode: Image.PreserveAspectFit
        smooth: true
        transform: Scale {
            origin.x: root.width / 2
            origin.y: root.height
            yScale: root.breath
        }
    }

    // Breathes while breathing is on and settles at rest when it turns off; it also waits the
    // start delay (a QML Timer would keep the window drawing for as long as it runs). Scrolled out
    // of sight, the figure draws no frames of its own.
    BuddyBreath {
        id: stepper
        objectName: "breath"
        figure: picture
        running: root.breathing
        pixels: root.side * root.pixelRatio
        delay: Math.round(root.delay * 1000)
        onDelayPassed: root.started = true
    }
}
