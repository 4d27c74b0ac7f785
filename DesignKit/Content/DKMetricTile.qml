import QtQuick
import QtQuick.Layouts
import DesignKit

// A labelled value with an optional unit, comparison and note, on a card of its own (inside a
// DKMetricTileGroup it draws none). While loading, a bar as wide as four digits stands in for the
// value; without a value it shows "–". Assistive technologies read one summary.
Item {
    id: root

    property string label
    // Empty: none.
    property string value
    property string unit
    property bool isLoading: false
    property dkMetricComparison comparison
    property dkMetricNote note

    readonly property bool hasValue: value.length > 0
    readonly property bool joined: DKContentEnvironment.metricTileJoined
    readonly property bool showsComparison: !isLoading && hasValue && comparison.present
    readonly property string summary: DKMetric.summaryOf(label, value, unit, isLoading, comparison, note)

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32
    Layout.fillWidth: true
    Accessible.role: Accessible.StaticText
    Accessible.name: summary

    DKTokenColors {
        id: tokens
    }

    DKCardBackground {
        objectName: "tileCard"
        visible: !root.joined
        ring: tokens.color("borderDefault")
    }

    DKTypographyStyle {
        // The value's face: display, strong, monospaced digits.
        id: valueStyle

        role: DKTypography.Display
        strong: true
        numeric: true
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: root.width - 32
        spacing: 6

        DKText {
            objectName: "label"
            role: DKTypography.Small
            strong: true
            tone: DKTextTone.Secondary
            text: root.label
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Accessible.ignored: true
        }

        RowLayout {
            spacing: 6

            Item {
                // Four hidden digits reserve the width; the skeleton lies over them.
                objectName: "loadingValue"
                visible: root.isLoading
                implicitWidth: digits.implicitWidth
                implicitHeight: digits.implicitHeight
                Layout.alignment: Qt.AlignBaseline
                baselineOffset: digits.baselineOffset

                DKText {
                    id: digits

                    role: DKTypography.Display
                    strong: true
                    numeric: true
                    text: "0000"
                    opacity: 0
                    Accessible.ignored: true
                }

                DKSkeleton {
                    objectName: "valueSkeleton"
                    anchors.centerIn: parent
                    width: parent.width
                    barHeight: 16
                }
            }

            DKNumericText {
                objectName: "value"
                visible: !root.isLoading && root.hasValue
                text: root.value
                font: valueStyle.font
                color: valueStyle.color
                curve: DKMotion.animation(DKTransitionKind.Content, root.DKEnvironment.reduceMotion)
                Layout.alignment: Qt.AlignBaseline
                baselineOffset: valueMetrics.ascent
                Accessible.ignored: true

                FontMetrics {
                    id: valueMetrics

                    font: valueStyle.font
                }
            }

            DKText {
                objectName: "unit"
                visible: !root.isLoading && root.hasValue && root.unit.length > 0
                role: DKTypography.Small
                strong: true
                tone: DKTextTone.Secondary
                text: root.unit
                Layout.alignment: Qt.AlignBaseline
                Accessible.ignored: true
            }

            DKText {
                objectName: "noValue"
                visible: !root.isLoading && !root.hasValue
                role: DKTypography.Display
                strong: true
                numeric: true
                tone: DKTextTone.Tertiary
                text: "–"
                Layout.alignment: Qt.AlignBaseline
                Accessible.ignored: true
            }
        }

        RowLayout {
            objectName: "comparisonRow"
            readonly property color foreground: tokens.color(root.comparison.colorToken)
            readonly property bool neutral: root.comparison.sentiment === DKMetricComparison.Neutral

            visible: root.showsComparison
            spacing: 6

            DKIcon {
                kit: root.comparison.icon
                size: DKIconSize.Sm
                color: parent.foreground
                Layout.alignment: Qt.AlignVCenter
            }

            DKText {
                role: DKTypography.Small
                strong: true
                tone: parent.neutral ? DKTextTone.Secondary : DKTextTone.Custom
                customColor: parent.foreground
                text: root.comparison.text
                Layout.alignment: Qt.AlignVCenter
                Accessible.ignored: true
            }
        }

        RowLayout {
            objectName: "noteRow"
            readonly property color foreground: tokens.color(root.note.colorToken)

            visible: root.note.present
            spacing: 6

            DKIcon {
                visible: kit !== DKKitIcon.None
                kit: root.note.icon
                size: DKIconSize.Sm
                color: parent.foreground
                Layout.alignment: Qt.AlignVCenter
            }

            DKText {
                role: DKTypography.Micro
                tone: DKTextTone.Custom
                customColor: parent.foreground
                text: root.note.text
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                Accessible.ignored: true
            }
        }
    }
}
