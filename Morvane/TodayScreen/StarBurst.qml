import QtQuick
import DesignKit
import Morvane.TodayScreen

// Six stars flying out from one centre whenever `trigger` changes: each run takes the progress
// from 0 to 1 in 0.6 s; at rest (0 before the first run, 1 after) nothing shows. Place the item
// where the centre should be. Decorative, takes no input.
Item {
    id: root

    property int trigger: 0
    property color color: "black"
    property real textScale: 1

    readonly property real progress: progressTrack.value
    readonly property real starSide: 12 * textScale

    width: starSide
    height: starSide
    enabled: false
    Accessible.ignored: true

    DKKeyframeAnimator {
        objectName: "starBurstAnimator"
        trigger: root.trigger
        // The card decides whether a burst runs at all.
        playsUnderReduceMotion: true

        DKKeyframeTrack {
            id: progressTrack
            objectName: "starProgress"
            initialValue: 0

            DKLinearKeyframe { value: 1; duration: 0.6 }
        }
    }

    Repeater {
        model: 6

        delegate: ItemCardSymbol {
            required property int index

            // 0° to the right, turning down the screen.
            readonly property real angle: index / 6 * 2 * Math.PI
            readonly property real distance: 44 * (1 - Math.pow(1 - root.progress, 3)) // qmllint disable unqualified

            kind: "starFill"
            side: root.starSide // qmllint disable unqualified
            color: root.color // qmllint disable unqualified
            x: Math.cos(angle) * distance
            y: Math.sin(angle) * distance
            scale: 1 - 0.5 * root.progress // qmllint disable unqualified
            opacity: root.progress <= 0 ? 0 : root.progress < 0.4 ? 1 : 1 - (root.progress - 0.4) / 0.6 // qmllint disable unqualified
            visible: opacity > 0
        }
    }
}
