import QtQuick
import DesignKit
import Morvane.Brand

// The mascot trio doing one short dance 0.3 s after it appears: three swings to each side and
// three hops, ending upright where it began. Under reduce motion it stands still. Decorative.
Item {
    id: root

    property string asset: "trio-cheer"
    property real textScale: 1
    property bool reduceMotion: false
    // Each change plays the dance once.
    property int dance: 0

    implicitWidth: trio.width
    implicitHeight: trio.height
    Accessible.ignored: true

    TrioImage {
        id: trio

        objectName: "trio"
        asset: root.asset
        size: 200
        textScale: root.textScale
        transform: [
            Rotation {
                origin.x: trio.width / 2
                origin.y: trio.height / 2
                angle: tilt.value
            },
            Translate { y: lift.value }
        ]
    }

    DKKeyframeAnimator {
        objectName: "danceAnimator"
        trigger: root.dance
        playsUnderReduceMotion: true

        DKKeyframeTrack {
            id: tilt
            objectName: "tiltTrack"
            initialValue: 0

            DKCubicKeyframe { value: -6; duration: 0.2 }
            DKCubicKeyframe { value: 6; duration: 0.2 }
            DKCubicKeyframe { value: -6; duration: 0.2 }
            DKCubicKeyframe { value: 6; duration: 0.2 }
            DKCubicKeyframe { value: -6; duration: 0.2 }
            DKCubicKeyframe { value: 6; duration: 0.2 }
            DKCubicKeyframe { value: 0; duration: 0.1 }
        }
        DKKeyframeTrack {
            id: lift
            objectName: "danceLiftTrack"
            initialValue: 0

            DKSpringKeyframe { value: -14; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
            DKSpringKeyframe { value: 0; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
            DKSpringKeyframe { value: -14; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
            DKSpringKeyframe { value: 0; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
            DKSpringKeyframe { value: -14; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
            DKSpringKeyframe { value: 0; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
        }
    }

    Timer {
        objectName: "danceDelay"
        interval: 300
        running: true
        onTriggered: {
            if (!root.reduceMotion)
                root.dance += 1;
        }
    }
}
