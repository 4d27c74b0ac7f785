pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// Shows a caller-owned list of toasts as a small stack in the bottom-trailing corner of its
// parent: the last three, the newest on top of the pile, spread out while the pointer is over
// the stack. Toasts count down, pause on hover, under keyboard focus and while busy, and leave
// the list when their time is up or their dismissing action ran. Place it over the view it
// decorates.
Item {
    id: root

    property DKToastList toasts
    property real bottomInset: 0
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property alias model: host
    readonly property alias stack: stack
    // A toast's control has the keyboard: the stack holds still as under the pointer.
    readonly property bool focusWithin: {
        for (let item = Window.activeFocusItem; item; item = item.parent) {
            if (item === stack)
                return true;
        }
        return false;
    }

    anchors.fill: parent
    z: 1000

    DKToastHostModel {
        id: host

        toasts: root.toasts
        reduceMotion: root.reduceMotion
        hovering: hover.hovered || root.focusWithin
    }

    Item {
        id: stack

        objectName: "toastStack"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: host.sideMargin
        anchors.bottomMargin: root.bottomInset + host.bottomGap
        width: Math.max(0, Math.min(host.maximumWidth, root.width - 2 * host.sideMargin))
        height: host.stackHeight

        HoverHandler {
            id: hover
        }

        Repeater {
            model: host

            delegate: Item {
                id: row

                required property string toastId
                required property int tone
                required property string title
                required property string description
                required property bool hasDescription
                required property bool hasAction
                required property string actionLabel
                required property bool isBusy
                required property real offset
                required property real rowScale
                required property real rowOpacity
                required property bool clickable
                required property int stackZ
                required property bool leaving

                // A new row comes in from the bottom edge (only fading under reduce motion).
                property bool entering: true
                readonly property real entryShift: root.reduceMotion ? 0 : toast.implicitHeight

                objectName: "toastRow"
                width: stack.width
                height: toast.implicitHeight
                anchors.bottom: parent ? parent.bottom : undefined
                z: stackZ
                enabled: clickable
                opacity: entering ? 0 : rowOpacity
                transform: [
                    Scale {
                        origin.x: row.width / 2
                        origin.y: row.height
                        xScale: row.rowScale
                        yScale: row.rowScale
                        Behavior on xScale {
                            enabled: host.animation.animated
                            DKMotionAnimation { curve: host.animation.motionCurve }
                        }
                        Behavior on yScale {
                            enabled: host.animation.animated
                            DKMotionAnimation { curve: host.animation.motionCurve }
                        }
                    },
                    Translate {
                        y: row.entering ? row.entryShift : row.offset
                        Behavior on y {
                            enabled: host.animation.animated
                            DKMotionAnimation { curve: host.animation.motionCurve }
                        }
                    }
                ]
                Behavior on opacity {
                    enabled: host.animation.animated
                    DKMotionAnimation { curve: host.animation.motionCurve }
                }
                Component.onCompleted: {
                    host.setMeasuredHeight(toastId, toast.implicitHeight);
                    entering = false;
                }

                DKToast {
                    id: toast

                    width: parent.width
                    tone: row.tone
                    title: row.title
                    description: row.description
                    hasDescription: row.hasDescription
                    actionLabel: row.actionLabel
                    hasAction: row.hasAction
                    isBusy: row.isBusy
                    onImplicitHeightChanged: host.setMeasuredHeight(row.toastId, implicitHeight)
                    onActionTriggered: host.clickAction(row.toastId)
                }
            }
        }
    }
}
