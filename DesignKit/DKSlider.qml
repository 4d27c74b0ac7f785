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

    RowLayout {
        spacing: 12
        Layout.fillWidth: true

        Text {
            text: root.label
            textFormat: Text.PlainText
            color: DKTokenStandIns.color("textPrimary")
            font.pixelSize: DKTokenStandIns.smallFontSize // stand-in: typography "small", strong
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "shownValue"
            text: root.format(slider.value)
            textFormat: Text.PlainText
            color: DKTokenStandIns.color("textSecondary")
            font.pixelSize: DKTokenStandIns.smallFontSize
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
        Accessible.description: root.format(value)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: DKTokenStandIns.color("surfaceInset")

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: DKTokenStandIns.color(DKControlStyles.controlTint)
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 16
            height: 16
            radius: 8
            color: DKTokenStandIns.color("surfaceElevated")
            border.width: 1
            border.color: DKTokenStandIns.color("borderControl")
        }
    }
}
