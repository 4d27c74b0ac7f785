import QtQuick
import DesignKit
import Morvane.Brand

// "+1" rising 36 and fading whenever `trigger` changes (0.6 s a run; nothing shows at rest).
// Decorative, takes no input.
Text {
    id: root

    property int trigger: 0
    property int colorScheme: Brand.Light
    property real textScale: 1

    readonly property real progress: progressTrack.value

    text: "+1"
    textFormat: Text.PlainText
    font: Brand.font(Brand.Title2, textScale)
    color: Brand.colors(colorScheme).inkOnColor
    rightPadding: 24
    enabled: false
    opacity: progress <= 0 ? 0 : progress < 0.5 ? 1 : 1 - 2 * (progress - 0.5)
    visible: opacity > 0
    transform: Translate { y: -36 * (1 - Math.pow(1 - root.progress, 3)) }
    Accessible.ignored: true

    DKKeyframeAnimator {
        objectName: "plusOneAnimator"
        trigger: root.trigger
        playsUnderReduceMotion: true

        DKKeyframeTrack {
            id: progressTrack
            objectName: "plusOneProgress"
            initialValue: 0

            DKLinearKeyframe { value: 1; duration: 0.6 }
        }
    }
}
