import QtQuick
import DesignKit
import Morvane.Onboarding

// The line under a page's heading: medium, 26 scaled, centred, at most 760 wide.
Text {
    id: root
    DKSpoken.role: Accessible.StaticText

    property real delay: 0
    readonly property real s: OnboardingEnvironment.metrics.scale

    width: Math.min(760, parent ? parent.width : 760)
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
    textFormat: Text.PlainText
    font.family: "Nunito"
    font.weight: Font.Medium
    font.pixelSize: 26 * s
    color: Qt.rgba(1, 1, 1, 0.92)
    opacity: rise.opacity
    transform: Translate { y: rise.dy }

    Appear {
        id: rise
        delay: root.delay
        offset: 12
    }
}
