import QtQuick
import QtQuick.Shapes
import DesignKit

// A waiting indicator around a brand mark: invisible for 0.4 s, then it fades in and the mark
// breathes until the view goes away. With `progress` a ring shows how far the work is.
Item {
    id: root

    property url mark
    // A fraction; undefined means indeterminate (no ring, no value).
    property var progress: undefined
    property string caption
    property string label
    property real markSize: 64
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion

    readonly property bool hasProgress: progress !== undefined && progress !== null
    readonly property real arc: hasProgress ? DKLoadingMarkStyle.arc(progress) : 0
    property bool isShown: false
    property bool isBreathing: false

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label
    Accessible.description: DKLoadingMarkStyle.spokenValue(hasProgress, hasProgress ? progress : 0)

    DKTokenColors {
        id: tokens
    }

    Timer {
        // The grace period; stopped with the view, so a view removed early is never seen.
        interval: DKLoadingMarkStyle.graceMs
        running: true
        onTriggered: {
            root.isShown = true;
            root.isBreathing = true;
        }
    }

    Column {
        id: column

        anchors.centerIn: parent
        spacing: root.caption.length > 0 ? DKLoadingMarkStyle.spacing : 0
        opacity: root.isShown ? 1 : 0
        scale: DKLoadingMarkStyle.stackScaleFor(root.isShown, root.reduceMotion)
        Behavior on opacity { DKMotionAnimation { curve: DKLoadingMarkStyle.showMotion().motionCurve } }
        Behavior on scale { DKMotionAnimation { curve: DKLoadingMarkStyle.showMotion().motionCurve } }

        Item {
            id: markGroup

            width: root.hasProgress ? root.markSize + 2 * DKLoadingMarkStyle.ringPadding : root.markSize
            height: width

            Shape {
                id: ring

                objectName: "ring"
                visible: root.hasProgress
                anchors.fill: parent
                property real shownArc: root.arc
                Behavior on shownArc {
                    enabled: !root.reduceMotion
                    DKMotionAnimation { curve: DKLoadingMarkStyle.arcMotion(false).motionCurve }
                }

                ShapePath {
                    strokeWidth: 2
                    strokeColor: tokens.color("surfaceInset")
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: ring.width / 2
                        centerY: ring.height / 2
                        radiusX: ring.width / 2 - 1
                        radiusY: ring.height / 2 - 1
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeWidth: 2
                    strokeColor: tokens.color("accent")
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        // From the top, clockwise.
                        centerX: ring.width / 2
                        centerY: ring.height / 2
                        radiusX: ring.width / 2 - 1
                        radiusY: ring.height / 2 - 1
                        startAngle: -90
                        sweepAngle: 360 * ring.shownArc
                    }
                }
            }

            Image {
                objectName: "mark"
                anchors.centerIn: parent
                width: root.markSize
                height: root.markSize
                source: root.mark
                sourceSize.width: root.markSize
                sourceSize.height: root.markSize
                fillMode: Image.PreserveAspectFit
                // At rest 0.85 and full size; breathing swings to 1 and (without reduce motion)
                // to 1.04, 1.2 s each way, until the view goes away.
                opacity: DKLoadingMarkStyle.markOpacityFor(false)
                scale: DKLoadingMarkStyle.markScaleFor(false, root.reduceMotion)
                Accessible.ignored: true

                SequentialAnimation on opacity {
                    running: root.isBreathing
                    loops: Animation.Infinite
                    DKMotionAnimation { from: DKLoadingMarkStyle.markOpacityFor(false); to: DKLoadingMarkStyle.markOpacityFor(true); curve: DKLoadingMarkStyle.breathingMotion().motionCurve }
                    DKMotionAnimation { from: DKLoadingMarkStyle.markOpacityFor(true); to: DKLoadingMarkStyle.markOpacityFor(false); curve: DKLoadingMarkStyle.breathingMotion().motionCurve }
                }
                SequentialAnimation on scale {
                    running: root.isBreathing && !root.reduceMotion
                    loops: Animation.Infinite
                    DKMotionAnimation { from: 1; to: DKLoadingMarkStyle.markScaleFor(true, false); curve: DKLoadingMarkStyle.breathingMotion().motionCurve }
                    DKMotionAnimation { from: DKLoadingMarkStyle.markScaleFor(true, false); to: 1; curve: DKLoadingMarkStyle.breathingMotion().motionCurve }
                }
            }
        }

        DKText {
            visible: root.caption.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, Math.max(markGroup.width, 240))
            text: root.caption
            role: DKTypography.Small
            tone: DKTextTone.Secondary
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
}
