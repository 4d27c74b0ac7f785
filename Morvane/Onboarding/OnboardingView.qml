import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Onboarding

// The onboarding window's one view: the drifting background, the mascot band and the page of the
// model's step, which changes with a transition. Hands the window's metrics, whether page content
// may appear and the focus model down to everything inside.
Item {
    id: root

    required property OnboardingModel model
    property bool reduceMotion: false
    readonly property onboardingMetrics metrics: OnboardingRules.metrics(width, height)
    readonly property real h: height
    readonly property int step: model.step

    DKEnvironment.reduceMotion: reduceMotion
    OnboardingEnvironment.metrics: metrics
    OnboardingEnvironment.contentReady: model.contentReady
    OnboardingEnvironment.focusModel: model

    // Keys no control takes: Return and Enter press the page's primary button.
    focus: true
    Keys.onReturnPressed: root.model.pressDefault()
    Keys.onEnterPressed: root.model.pressDefault()

    // A field gives the keyboard back when the focus moves to a button or switch.
    Connections {
        target: root.model
        function onFocusChanged() {
            if (root.model.focus !== OnboardingModel.Name && root.model.focus !== OnboardingModel.Password)
                root.forceActiveFocus()
        }
    }

    OnboardingBackground {
        anchors.fill: parent
        metrics: root.metrics
        reduceMotion: root.reduceMotion
    }

    Item {
        id: block
        anchors.fill: parent
        scale: root.model.handingOver && !root.reduceMotion ? 1.04 : 1
        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }

        property real blobSize: OnboardingRules.blobSize(root.step, root.h)
        property real pageHeight: OnboardingRules.pageHeight(root.step, root.h)
        Behavior on blobSize { DKMotionAnimation { curve: root.reduceMotion ? DKMotion.easeInOut(0.15) : DKMotion.spring(0.45, 0.9) } }
        Behavior on pageHeight { DKMotionAnimation { curve: root.reduceMotion ? DKMotion.easeInOut(0.15) : DKMotion.spring(0.45, 0.9) } }

        Column {
            id: column
            width: parent.width
            y: Math.max(0, (parent.height - height) / 2)

            BuddyGroup {
                width: parent.width
                model: root.model
                blobSize: block.blobSize
                reduceMotion: root.reduceMotion
            }
            Item {
                width: 1
                height: OnboardingRules.gap(root.h)
            }
            QQC2.StackView {
                id: pages
                objectName: "pages"
                width: parent.width
                height: Math.max(block.pageHeight, currentItem ? currentItem.implicitHeight : 0)

                readonly property real travel: width * 0.3
                replaceEnter: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.reduceMotion ? 150 : 450; easing.type: Easing.OutCubic }
                        NumberAnimation { property: "x"; from: root.reduceMotion ? 0 : pages.travel; to: 0; duration: root.reduceMotion ? 150 : 450; easing.type: Easing.OutCubic }
                        NumberAnimation { property: "scale"; from: root.reduceMotion ? 1 : 0.94; to: 1; duration: root.reduceMotion ? 150 : 450; easing.type: Easing.OutCubic }
                    }
                }
                replaceExit: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.reduceMotion ? 150 : 450; easing.type: Easing.OutCubic }
                        NumberAnimation { property: "x"; from: 0; to: root.reduceMotion ? 0 : -pages.travel; duration: root.reduceMotion ? 150 : 450; easing.type: Easing.OutCubic }
                    }
                }
            }
        }
    }

    function pageFor(step) {
        const pagesByStep = [welcomePage, howPage, loginPage, calendarPage, donePage]
        return pagesByStep[Math.max(0, Math.min(4, step))]
    }
    // Every step change makes a new page.
    Component.onCompleted: pages.push(pageFor(step), {}, QQC2.StackView.Immediate)
    Connections {
        target: root.model
        function onStepChanged() { pages.replace(root.pageFor(root.model.step)) }
    }

    Component { id: welcomePage; WelcomeStep { model: root.model } } // qmllint disable unqualified
    Component { id: howPage; HowStep { model: root.model } } // qmllint disable unqualified
    Component { id: loginPage; LoginStep { model: root.model } } // qmllint disable unqualified
    Component { id: calendarPage; CalendarStep { model: root.model } } // qmllint disable unqualified
    Component { id: donePage; DoneStep { model: root.model } } // qmllint disable unqualified

    // A new error or calendar result is announced.
    Connections {
        target: root.model
        function onAnnounce(text) { DKAnnouncer.announce(text, DKAnnouncer.High) }
    }
    DKAnnouncerRegion {}
}
