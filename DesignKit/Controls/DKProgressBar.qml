import QtQuick
import QtQuick.Layouts
import DesignKit

// The kit's progress view: with a `fraction`, a 6-point bar under the label; without one
// (undefined), a spinner beside it.
Item {
    id: root

    // A fraction (drawn clamped to 0...1; what is not finite draws as 0); undefined: indeterminate.
    property var fraction: undefined
    property string label
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion

    readonly property bool determinate: fraction !== undefined && fraction !== null
    readonly property real drawnFraction: determinate ? DKControlStyles.progressFraction(fraction) : 0

    implicitWidth: determinate ? Math.max(120, bar.implicitWidth) : spinnerRow.implicitWidth
    implicitHeight: determinate ? bar.implicitHeight : spinnerRow.implicitHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label
    Accessible.description: determinate ? DKControlStyles.progressValueText(fraction) : ""

    DKTokenColors {
        id: tokens
    }

    RowLayout {
        id: spinnerRow

        visible: !root.determinate
        anchors.fill: parent
        spacing: 8

        DKSpinner {
            running: spinnerRow.visible
        }
        DKText {
            visible: root.label.length > 0
            text: root.label
            role: DKTypography.Small
            tone: DKTextTone.Secondary
            Layout.fillWidth: true
            Accessible.ignored: true
        }
    }

    ColumnLayout {
        id: bar

        visible: root.determinate
        anchors.fill: parent
        spacing: 6

        DKText {
            visible: root.label.length > 0
            text: root.label
            role: DKTypography.Small
            tone: DKTextTone.Secondary
            Accessible.ignored: true
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: tokens.color("surfaceInset")

            Rectangle {
                objectName: "fill"
                height: parent.height
                width: parent.width * root.drawnFraction
                radius: 3
                color: tokens.color("accent")
                Behavior on width {
                    enabled: !root.reduceMotion
                    DKMotionAnimation { curve: DKControlStyles.progressMotion(false).motionCurve }
                }
            }
        }
    }
}
