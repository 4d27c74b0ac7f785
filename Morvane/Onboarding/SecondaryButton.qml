import QtQuick
import DesignKit
import Morvane.Onboarding

// A page's secondary button: the title in white on a dark capsule; acts on a click (with the
// "tap" sound) and on a keyboard press of the focus target "secondary".
Item {
    id: root

    property string title
    property real delay: 0
    signal activated()

    readonly property OnboardingModel focusModel: OnboardingEnvironment.focusModel
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property real s: OnboardingEnvironment.metrics.scale

    implicitWidth: label.implicitWidth + 60 * s
    implicitHeight: label.implicitHeight + 28 * s
    opacity: rise.opacity
    scale: mouse.pressed && !reduceMotion ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    transform: Translate { y: rise.dy }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: root.activated()

    Appear {
        id: rise
        delay: root.delay
        offset: 16
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        font.family: "Nunito"
        font.weight: Font.DemiBold
        font.pixelSize: 22 * root.s
        color: "white"
    }
    FocusRing {
        focused: root.focusModel !== null && root.focusModel.focus === OnboardingModel.Secondary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (root.focusModel)
                root.focusModel.playSound("tap")
            root.activated()
        }
    }
    FocusPress {
        model: root.focusModel
        control: OnboardingModel.Secondary
        active: root.enabled
        onPressed: root.activated()
    }
}
