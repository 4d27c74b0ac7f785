import QtQuick
import DesignKit
import Morvane.Onboarding

// Lets the item it sits in rise into place once the page's content may appear, after `delay`
// seconds: the item reads `opacity` and moves down by `dy` until then (only a fade under Reduce
// Motion). Once shown it stays shown.
//
//   Text { textFormat: Text.PlainText; opacity: rise.opacity; transform: Translate { y: rise.dy }  Appear { id: rise; delay: 0.2; offset: 20 } }
QtObject {
    id: root

    property real delay: 0
    property real offset: 0
    readonly property bool ready: OnboardingEnvironment.contentReady
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    property bool shown: false
    property real progress: 0

    readonly property real opacity: Math.max(0, Math.min(1, progress))
    readonly property real dy: reduceMotion ? 0 : (1 - progress) * offset

    function start() {
        if (!ready || shown)
            return
        shown = true
        rise.start()
    }

    onReadyChanged: start()
    Component.onCompleted: start()

    property SequentialAnimation rise: SequentialAnimation {
        PauseAnimation { duration: Math.max(0, root.delay * 1000) }
        DKMotionAnimation {
            target: root
            property: "progress"
            to: 1
            curve: root.reduceMotion ? DKMotion.easeOut(0.2) : DKMotion.spring(0.55, 0.7)
        }
    }
}
