import QtQuick
import Morvane.Brand
import Morvane.Onboarding

// The onboarding's ground: the two players' colours corner to corner, and four drifting glows.
Item {
    id: root

    property onboardingMetrics metrics
    property bool reduceMotion: false
    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property real w: metrics.width
    readonly property real h: metrics.height

    function faded(c, alpha) { return Qt.rgba(c.r, c.g, c.b, alpha) }

    Rectangle {
        // A diagonal: the gradient runs along the rotated square's vertical.
        anchors.centerIn: parent
        width: Math.hypot(root.width, root.height)
        height: width
        rotation: -Math.atan2(root.width, root.height) * 180 / Math.PI
        gradient: Gradient {
            GradientStop { position: 0; color: root.colors.playerA }
            GradientStop { position: 1; color: root.colors.playerB }
        }
    }
    Item {
        anchors.fill: parent
        clip: true

        GlowBlob {
            color: root.faded(root.colors.buddyBonus, 0.85)
            diameter: 1.1 * root.h
            centreX: -0.28 * root.w
            centreY: -0.25 * root.h
            dx: 0.07 * root.w
            dy: 0.10 * root.h
            duration: 22
            reduceMotion: root.reduceMotion
        }
        GlowBlob {
            color: root.faded(root.colors.buddy3, 0.60)
            diameter: 1.0 * root.h
            centreX: 0.30 * root.w
            centreY: -0.20 * root.h
            dx: 0.06 * root.w
            dy: 0.12 * root.h
            duration: 28
            reduceMotion: root.reduceMotion
        }
        GlowBlob {
            color: root.faded(root.colors.playerA, 0.90)
            diameter: 1.2 * root.h
            centreX: 0.25 * root.w
            centreY: 0.35 * root.h
            dx: 0.08 * root.w
            dy: 0.08 * root.h
            duration: 26
            reduceMotion: root.reduceMotion
        }
        GlowBlob {
            color: root.faded(root.colors.playerB, 0.95)
            diameter: 1.2 * root.h
            centreX: -0.25 * root.w
            centreY: 0.38 * root.h
            dx: 0.06 * root.w
            dy: 0.10 * root.h
            duration: 30
            reduceMotion: root.reduceMotion
        }
    }
}
