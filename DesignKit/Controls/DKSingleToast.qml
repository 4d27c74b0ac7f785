import QtQuick
import DesignKit

// One plain message at the bottom centre of its parent, cleared after `duration` seconds. Set
// `message` to show it; it is set back to empty when the time is up. Place it over the view it
// decorates.
Item {
    id: root

    property alias message: single.message
    property alias tone: single.tone
    property alias duration: single.duration
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property alias toastModel: single

    anchors.fill: parent
    z: 1000

    DKSingleToastModel {
        id: single

        onMessageChanged: if (message.length > 0) toast.title = message
    }

    DKToast {
        id: toast

        readonly property bool present: single.message.length > 0

        objectName: "singleToast"
        tone: single.tone
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Comes in from and goes out to the bottom edge; only fades under reduce motion.
        anchors.bottomMargin: present || root.reduceMotion ? 24 : -implicitHeight
        width: Math.min(implicitWidth, parent.width - 48)
        opacity: present ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { DKMotionAnimation { curve: single.animation.motionCurve } }
        Behavior on anchors.bottomMargin {
            enabled: !root.reduceMotion
            DKMotionAnimation { curve: single.animation.motionCurve }
        }
    }
}
