import QtQuick
import DesignKit

// An integer stepper: minus, the value and plus, clamped to [lowerBound, upperBound]. Clicks and
// repeats write `value`; `valueModified` tells of a user's change. Assistive technologies see one
// spin box named `label`.
Row {
    id: root

    property string label
    property alias value: stepper.value
    property alias lowerBound: stepper.lowerBound
    property alias upperBound: stepper.upperBound
    property alias step: stepper.step
    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property bool haptics: DKEnvironment.haptics
    readonly property alias model: stepper
    // Read by the accessibility layer as the spin box's range and step.
    readonly property real from: stepper.lowerBound
    readonly property real to: stepper.upperBound
    readonly property real stepSize: stepper.accessibilityStep

    signal valueModified()

    spacing: 8
    // One stop in the Tab chain; the arrow keys step like the buttons.
    activeFocusOnTab: true
    Keys.onUpPressed: stepper.increment()
    Keys.onRightPressed: stepper.increment()
    Keys.onDownPressed: stepper.decrement()
    Keys.onLeftPressed: stepper.decrement()
    Accessible.role: Accessible.SpinBox
    Accessible.name: label
    Accessible.onIncreaseAction: stepper.accessibilityIncrement()
    Accessible.onDecreaseAction: stepper.accessibilityDecrement()

    DKStepperModel {
        id: stepper

        onValueModified: root.valueModified()
    }

    DKFeedback {
        enabled: root.haptics
        trigger: stepper.value
    }

    DKStepperButton {
        objectName: "minus"
        anchors.verticalCenter: parent.verticalCenter
        text: "\u2212"
        enabled: root.enabled && stepper.canDecrement
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        onClicked: stepper.decrement()
    }

    DKText {
        objectName: "value"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(root.minimumTapTarget, implicitWidth)
        horizontalAlignment: Text.AlignHCenter
        text: stepper.valueText
        role: DKTypography.Small
        strong: true
        numeric: true
        Accessible.ignored: true

        // The stepper is one Tab stop; its ring goes round the value.
        DKFocusRing {
            objectName: "focusRing"
            focused: root.activeFocus
            cornerRadius: 6
        }
    }

    DKStepperButton {
        objectName: "plus"
        anchors.verticalCenter: parent.verticalCenter
        text: "+"
        enabled: root.enabled && stepper.canIncrement
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        onClicked: stepper.increment()
    }
}
