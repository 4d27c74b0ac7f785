import QtQuick
import Morvane.Brand
import Morvane.Onboarding

// The band of three mascots above every page. On a first run they come in one after another,
// land, hop and wiggle, and only then let the welcome page appear; afterwards they breathe and
// blink. The closing page changes them to their "done" pictures with a burst and hops; at the
// end they jump up out of the window. Under Reduce Motion they only fade in.
Item {
    id: root

    required property OnboardingModel model
    property real blobSize: 0
    property bool reduceMotion: false
    property bool doneImages: false
    property bool idle: false
    property bool bursting: false
    property int burst: 0
    property point burstOrigin: Qt.point(0, 0)
    readonly property brandColors colors: Brand.colors(Brand.Light)

    height: blobSize

    component Squash: SequentialAnimation {
        id: squash
        property var blobs: []
        property real toX: 1
        property real toY: 1
        ParallelAnimation {
            NumberAnimation { targets: squash.blobs; property: "sx"; to: squash.toX; duration: 80; easing.type: Easing.OutQuad }
            NumberAnimation { targets: squash.blobs; property: "sy"; to: squash.toY; duration: 80; easing.type: Easing.OutQuad }
        }
        ParallelAnimation {
            NumberAnimation { targets: squash.blobs; property: "sx"; to: 1; duration: 200; easing.type: Easing.OutBack; easing.overshoot: 3 }
            NumberAnimation { targets: squash.blobs; property: "sy"; to: 1; duration: 200; easing.type: Easing.OutBack; easing.overshoot: 3 }
        }
    }
    component Hop: SequentialAnimation {
        id: hop
        property var blobs: []
        property real height: 0.5
        ParallelAnimation {
            NumberAnimation { targets: hop.blobs; property: "y"; to: -hop.height; duration: 180; easing.type: Easing.OutQuad }
            NumberAnimation { targets: hop.blobs; property: "sx"; to: 0.92; duration: 180; easing.type: Easing.OutQuad }
            NumberAnimation { targets: hop.blobs; property: "sy"; to: 1.12; duration: 180; easing.type: Easing.OutQuad }
        }
        ParallelAnimation {
            NumberAnimation { targets: hop.blobs; property: "y"; to: 0; duration: 160; easing.type: Easing.InQuad }
            NumberAnimation { targets: hop.blobs; property: "sx"; to: 1; duration: 160; easing.type: Easing.InQuad }
            NumberAnimation { targets: hop.blobs; property: "sy"; to: 1; duration: 160; easing.type: Easing.InQuad }
        }
        Squash { blobs: hop.blobs; toX: 1.16; toY: 0.82 }
    }
    component JumpOff: ParallelAnimation {
        id: jump
        property QtObject blob
        NumberAnimation { target: jump.blob; property: "y"; to: -3.4; duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0.5, 0, 0.75, 0, 1, 1] }
        NumberAnimation { target: jump.blob; property: "sx"; to: 0.85; duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0.5, 0, 0.75, 0, 1, 1] }
        NumberAnimation { target: jump.blob; property: "sy"; to: 1.3; duration: 350; easing.type: Easing.Bezier; easing.bezierCurve: [0.5, 0, 0.75, 0, 1, 1] }
    }

    BlobPose { id: p0; opacity: root.model.playIntro ? 0 : 1 }
    BlobPose { id: p1; x: 1.18; opacity: root.model.playIntro ? 0 : 1 }
    BlobPose { id: p2; x: -1.18; opacity: root.model.playIntro ? 0 : 1 }

    // A blob comes on at a pose of its own, with a "pop".
    function enter(pose: BlobPose, x: real, y: real, sx: real, sy: real, rot: real) {
        pose.x = x
        pose.y = y
        pose.sx = sx
        pose.sy = sy
        pose.rot = rot
        pose.opacity = 1
        model.playSound("pop")
    }
    // All three are in: a burst, and the page may appear.
    function landed() {
        fireBurst(-1.18, 0.2)
        model.contentReady = true
    }
    function jump(animation: Animation) {
        model.playSound("jump")
        animation.start()
    }
    function fireBurst(x: real, y: real) {
        if (reduceMotion)
            return
        burstOrigin = Qt.point(x, y)
        burst += 1
        bursting = false
        bursting = true
        burstEnd.restart()
    }

    Component.onCompleted: {
        if (model.playIntro) {
            if (reduceMotion) {
                fadeIn.start()
                model.contentReady = true
            } else {
                intro.start()
                return
            }
        }
        idle = !reduceMotion
    }

    ParallelAnimation {
        id: fadeIn
        NumberAnimation { targets: [p0, p1, p2]; property: "opacity"; to: 1; duration: 250; easing.type: Easing.InQuad }
    }

    SequentialAnimation {
        id: intro
        onFinished: root.idle = !root.reduceMotion
        PauseAnimation { duration: 300 }
        ScriptAction { script: root.enter(p0, 0, 3.6, 0.85, 1.25, 0) }
        NumberAnimation { target: p0; property: "y"; to: 0; duration: 300; easing.type: Easing.OutQuad }
        Squash { blobs: [p0]; toX: 1.3; toY: 0.6 }
        Hop { blobs: [p0]; height: 0.57 }
        Hop { blobs: [p0]; height: 0.29 }
        PauseAnimation { duration: 250 }
        ScriptAction { script: root.enter(p1, 3.6, -3, 0.85, 1.25, 20) }
        ParallelAnimation {
            NumberAnimation { target: p1; property: "x"; to: 1.18; duration: 300; easing.type: Easing.OutQuad }
            NumberAnimation { target: p1; property: "y"; to: 0; duration: 300; easing.type: Easing.OutQuad }
            NumberAnimation { target: p1; property: "rot"; to: 0; duration: 300; easing.type: Easing.OutQuad }
        }
        Squash { blobs: [p1]; toX: 1.3; toY: 0.6 }
        ScriptAction { script: root.enter(p2, -4.5, 0, 1, 1, -360) }
        ParallelAnimation {
            NumberAnimation { target: p2; property: "x"; to: -1.18; duration: 500; easing.type: Easing.OutQuad }
            NumberAnimation { target: p2; property: "rot"; to: 0; duration: 500; easing.type: Easing.OutQuad }
        }
        ScriptAction { script: root.landed() }
        Squash { blobs: [p2]; toX: 1.18; toY: 0.8 }
        Hop { blobs: [p0, p1, p2]; height: 0.4 }
        SequentialAnimation {
            loops: 3
            NumberAnimation { targets: [p0, p1, p2]; property: "rot"; to: 8; duration: 100; easing.type: Easing.InOutQuad }
            NumberAnimation { targets: [p0, p1, p2]; property: "rot"; to: -8; duration: 120; easing.type: Easing.InOutQuad }
        }
        NumberAnimation { targets: [p0, p1, p2]; property: "rot"; to: 0; duration: 100; easing.type: Easing.OutQuad }
    }

    // The closing page: "done" pictures, a burst and staggered hops.
    Connections {
        target: root.model
        function onStepChanged() {
            if (root.model.step !== 4)
                return
            root.doneImages = true
            if (root.reduceMotion)
                return
            root.fireBurst(0, 0.15)
            doneHops.start()
        }
        function onLeavingChanged() {
            if (root.model.leaving)
                jumpOff.start()
        }
    }
    ParallelAnimation {
        id: doneHops
        Hop { blobs: [p0]; height: 0.5 }
        SequentialAnimation { PauseAnimation { duration: 70 } Hop { blobs: [p1]; height: 0.5 } }
        SequentialAnimation { PauseAnimation { duration: 140 } Hop { blobs: [p2]; height: 0.5 } }
    }
    SequentialAnimation {
        id: jumpOff
        ScriptAction { script: root.jump(jump0) }
        PauseAnimation { duration: 80 }
        ScriptAction { script: root.jump(jump1) }
        PauseAnimation { duration: 80 }
        ScriptAction { script: root.jump(jump2) }
        PauseAnimation { duration: 80 }
    }
    JumpOff { id: jump0; blob: p0 }
    JumpOff { id: jump1; blob: p1 }
    JumpOff { id: jump2; blob: p2 }

    Timer {
        id: burstEnd
        interval: 1400
        onTriggered: root.bursting = false
    }

    BuddyBlob {
        anchors.centerIn: parent
        index: 0
        pose: p0
        size: root.blobSize
        done: root.doneImages
        idle: root.idle
        reduceMotion: root.reduceMotion
    }
    BuddyBlob {
        anchors.centerIn: parent
        index: 1
        pose: p1
        size: root.blobSize
        done: root.doneImages
        idle: root.idle
        reduceMotion: root.reduceMotion
    }
    BuddyBlob {
        anchors.centerIn: parent
        index: 2
        pose: p2
        size: root.blobSize
        done: root.doneImages
        idle: root.idle
        reduceMotion: root.reduceMotion
    }
    Loader {
        active: root.bursting && root.blobSize > 0
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.burstOrigin.x * root.blobSize
        anchors.verticalCenterOffset: root.burstOrigin.y * root.blobSize
        sourceComponent: BurstView {
            palette: [root.colors.buddy1, root.colors.buddy2, root.colors.buddy3, root.colors.buddyBonus] // qmllint disable unqualified
            blobSize: root.blobSize // qmllint disable unqualified
        }
    }
}
