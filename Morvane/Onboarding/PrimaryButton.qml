import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Onboarding

// A page's primary button: a white capsule with the title in the second player's colour. It acts
// on a click (with the "tap" sound) and on a keyboard press of the focus target "primary" (without
// one), never while disabled or hidden. It grows into view after `delay` once the content may appear, then
// breathes gently unless it is disabled or holds the keyboard focus.
Item {
    id: root

    property string title
    property bool disabled: false
    property real delay: 0
    signal activated()

    readonly property OnboardingModel focusModel: OnboardingEnvironment.focusModel
    readonly property bool ready: OnboardingEnvironment.contentReady
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property real s: OnboardingEnvironment.metrics.scale
    readonly property bool focused: focusModel !== null && focusModel.focus === OnboardingModel.Primary
    property bool shown: false
    property bool breathe: false
    readonly property bool breathing: breathe && !disabled && !focused && !reduceMotion

    implicitWidth: label.implicitWidth + 76 * s
    implicitHeight: label.implicitHeight + 28 * s
    opacity: shown ? 1 : 0
    scale: (shown || reduceMotion ? 1 : 0.8) * (mouse.pressed && !reduceMotion ? 0.96 : 1)
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (!root.disabled) root.activated()

    function startBreathing() {
        if (!reduceMotion)
            breathe = true
    }
    function appear() {
        if (!ready || !visible || shown || entrance.running)
            return
        entrance.start()
    }
    onReadyChanged: appear()
    onVisibleChanged: appear()
    Component.onCompleted: appear()

    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: Math.max(0, root.delay * 1000) }
        PropertyAction { target: root; property: "shown"; value: true }
        NumberAnimation {
            target: root
            property: "opacity"
            from: 0
            to: 1
            duration: root.reduceMotion ? 200 : 500
            easing.type: Easing.OutQuad
        }
        PauseAnimation { duration: root.reduceMotion ? 0 : 800 }
        ScriptAction { script: root.startBreathing() }
    }

    Item {
        id: body
        anchors.fill: parent
        transform: Scale {
            origin.x: body.width / 2
            origin.y: body.height / 2
            xScale: pulse.value
            yScale: pulse.value
        }

        QtObject {
            id: pulse
            property real value: 1
        }
        SequentialAnimation {
            running: root.breathing
            loops: Animation.Infinite
            onStopped: pulse.value = 1
            NumberAnimation { target: pulse; property: "value"; to: 1.02; duration: 1200; easing.type: Easing.InOutQuad }
            NumberAnimation { target: pulse; property: "value"; to: 1; duration: 1200; easing.type: Easing.InOutQuad }
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: root.disabled ? Qt.rgba(0.93, 0.92, 0.97, 1) : "white"
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: root.title
            textFormat: Text.PlainText
            font.family: "Nunito"
            font.weight: Font.Bold
            font.pixelSize: 22 * root.s
            color: root.disabled ? Qt.rgba(94 / 255, 85 / 255, 117 / 255, 1) : Brand.colors(Brand.Light).playerB
        }
        FocusRing {
            focused: root.focused
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !root.disabled
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (root.focusModel)
                root.focusModel.playSound("tap")
            root.activated()
        }
    }

    FocusPress {
        model: root.focusModel
        control: OnboardingModel.Primary
        active: root.visible && root.enabled && !root.disabled
        onPressed: root.activated()
    }
}
