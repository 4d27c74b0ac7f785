import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import DesignKit

// A labelled slider: the label and the formatted value above a slider over [from, to], stepped
// when `stepSize` is above 0.
ColumnLayout {
    id: root

    property string label
    property alias value: slider.value
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    // The shown and spoken value.
    property var format: value => String(Math.round(value))
    readonly property alias slider: slider

    spacing: 4

    DKTokenColors {
        id: tokens
    }

    RowLayout {
        spacing: 12
        Layout.fillWidth: true

        DKText {
            text: root.label
            role: DKTypography.Small
            strong: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignBaseline
            Accessible.ignored: true
        }
        Item { Layout.fillWidth: true }
        DKText {
            objectName: "shownValue"
            text: root.format(slider.value) // qmllint disable type
            role: DKTypography.Small
            tone: DKTextTone.Secondary
            numeric: true
            Layout.alignment: Qt.AlignRight | Qt.AlignBaseline
            Accessible.ignored: true
        }
    }

    T.Slider {
        id: slider

        objectName: "sliderControl"
        Layout.fillWidth: true
        implicitHeight: 24
        snapMode: stepSize > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap
        Accessible.name: root.label
        Accessible.description: root.format(value) // qmllint disable type

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: tokens.color("surfaceInset")

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: tokens.color(DKControlStyles.controlTint)
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 16
            height: 16
            radius: 8
            color: tokens.color("surfaceElevated")
            border.width: 1
            border.color: tokens.color("borderControl")
        }
    }
}
