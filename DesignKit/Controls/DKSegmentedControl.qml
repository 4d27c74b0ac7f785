pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Templates as T
import DesignKit

// A single choice among two or more equally wide text segments on a rounded track, with an
// indicator that slides to the chosen one. Left and right arrows move the choice (no wrap-around).
// At accessibility text sizes a pop-up menu stands in for the row.
Item {
    id: root

    property string label
    // Written only by the user's choice; a value that is none of the options selects nothing.
    property var selection
    // The options in visual order: [{ title: "Tag", value: "tag" }, ...].
    property var options: []
    property int size: DKSegmented.Regular
    property int emphasis: DKSegmented.Accent
    property int widthMode: DKSegmented.Fit
    // The width offered by the surroundings; negative: none, the control takes its natural width.
    property real availableWidth: -1
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property bool increasedContrast: DKEnvironment.highContrast
    readonly property bool accessibilityTextSize: DKContent.accessibilityTextSize(DKEnvironment.textScale)
    readonly property real textScale: DKEnvironment.textScale
    readonly property bool haptics: DKEnvironment.haptics

    readonly property var values: options.map(option => option.value)
    readonly property var titles: options.map(option => option.title)
    readonly property int presentation: DKSegmented.presentationFor(options.length, accessibilityTextSize)
    readonly property int selectedIndex: DKSegmented.indexOf(values, selection)
    readonly property real controlHeight: DKSegmented.height(textScale)
    readonly property dkIndicatorLook indicator: DKSegmented.indicatorFor(emphasis, increasedContrast)
    readonly property dkCurveTiming motion: DKSegmented.selectionMotion(reduceMotion)
    // Right-to-left layouts put the first option at the right end.
    property bool rightToLeft: LayoutMirroring.enabled
    readonly property alias track: track

    // The user chose `value`.
    signal activated(var value)

    function choose(value: var): void {
        DKTwoWay.write(root, "selection", value);
        root.activated(value);
    }

    function stepSelection(step: int): void {
        const target = DKSegmented.step(values, selection, step);
        if (target >= 0)
            choose(values[target]);
    }

    visible: presentation !== DKSegmented.Nothing
    implicitWidth: presentation === DKSegmented.Row ? track.width
                 : presentation === DKSegmented.Menu ? menu.implicitWidth : 0
    implicitHeight: presentation === DKSegmented.Row ? track.height
                  : presentation === DKSegmented.Menu ? menu.implicitHeight : 0

    DKTokenColors {
        id: tokens
    }

    DKFeedback {
        enabled: root.haptics
        trigger: root.selection
    }

    Rectangle {
        id: track

        objectName: "track"
        visible: root.presentation === DKSegmented.Row
        width: cells.width + 8
        height: root.controlHeight
        radius: 8
        color: tokens.color("surfaceInset")
        activeFocusOnTab: visible
        Accessible.role: Accessible.PageTabList
        Accessible.name: root.label
        Accessible.description: DKSegmented.spokenValue(root.titles, root.values, root.selection)
        Keys.onLeftPressed: root.stepSelection(-1)
        Keys.onRightPressed: root.stepSelection(+1)

        Rectangle {
            // The sliding indicator, measured against the row. It is placed at once when first
            // shown and whenever the row is laid out anew; only a change of selection slides it.
            id: indicatorBar

            readonly property real cellWidth: cells.cellWidth
            readonly property int slot: DKSegmented.slotOf(root.values, root.selection)

            function targetX(): real {
                return 4 + (root.rightToLeft ? root.options.length - 1 - slot : slot) * cellWidth;
            }
            function place(animated: bool): void {
                slide.stop();
                if (animated && root.visible && track.visible) {
                    slide.to = targetX();
                    slide.start();
                } else {
                    x = targetX();
                }
            }

            objectName: "indicator"
            visible: !root.reduceMotion
            y: 4
            width: cellWidth
            height: cells.height
            radius: 4
            color: tokens.color(root.indicator.fill)
            border.width: root.indicator.stroke.length > 0 ? 1 : 0
            border.color: tokens.color(root.indicator.stroke)
            onSlotChanged: place(true)
            onCellWidthChanged: place(false)
            Component.onCompleted: place(false)

            Connections {
                target: root

                function onRightToLeftChanged(): void {
                    indicatorBar.place(false);
                }
                function onVisibleChanged(): void {
                    indicatorBar.place(false);
                }
            }

            DKMotionAnimation {
                id: slide

                target: indicatorBar
                property: "x"
                curve: root.motion.motionCurve
            }
        }

        DKEqualWidthLayout {
            id: cells

            x: 4
            y: 4
            minimumWidth: 64
            mode: root.widthMode
            rightToLeft: root.rightToLeft
            proposedWidth: root.availableWidth >= 0 ? root.availableWidth - 8 : -1
            width: cells.implicitWidth
            height: root.controlHeight - 8

            Repeater {
                model: root.options

                delegate: Item {
                    id: cell

                    required property var modelData
                    required property int index
                    readonly property bool selected: root.selectedIndex === index
                    readonly property color foreground: selected ? tokens.color(root.indicator.label)
                                                                 : tokens.color("textSecondary")

                    objectName: "segment"
                    implicitWidth: boldTitle.implicitWidth + 16
                    Accessible.role: Accessible.PageTab
                    Accessible.name: cell.modelData.title
                    Accessible.selectable: true
                    Accessible.selected: cell.selected
                    Accessible.onPressAction: root.choose(cell.modelData.value)
                    implicitHeight: boldTitle.implicitHeight

                    Rectangle {
                        // Under reduce motion the chosen cell shows the indicator itself, fading.
                        anchors.fill: parent
                        radius: 4
                        color: tokens.color(root.indicator.fill)
                        border.width: root.indicator.stroke.length > 0 ? 1 : 0
                        border.color: tokens.color(root.indicator.stroke)
                        opacity: root.reduceMotion && cell.selected ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity { DKMotionAnimation { curve: root.motion.motionCurve } }
                    }

                    DKText {
                        // Reserves the width of the bold title.
                        id: boldTitle

                        visible: false
                        text: cell.modelData.title
                        role: DKTypography.Small
                        strong: true
                        Accessible.ignored: true
                    }

                    DKText {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: cell.modelData.title
                        role: DKTypography.Small
                        strong: cell.selected
                        tone: DKTextTone.Custom
                        customColor: cell.foreground
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Accessible.ignored: true
                        Behavior on customColor { DKMotionAnimation { curve: root.motion.motionCurve } }
                    }

                    T.AbstractButton {
                        // The click area reaches 4 into the track's padding.
                        anchors.fill: parent
                        anchors.margins: -4
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.ignored: true
                        QQC2.ToolTip.text: cell.modelData.title
                        QQC2.ToolTip.visible: hovered
                        QQC2.ToolTip.delay: 500
                        onClicked: root.choose(cell.modelData.value)
                    }
                }
            }
        }

        DKFocusRing {
            objectName: "focusRing"
            focused: track.activeFocus
            cornerRadius: 8
        }
    }

    QQC2.ComboBox {
        id: menu

        visible: root.presentation === DKSegmented.Menu
        model: root.titles
        currentIndex: root.selectedIndex
        Accessible.name: root.label
        onActivated: index => root.choose(root.values[index])
    }
}
