import QtQuick
import Morvane.Brand
import Morvane.PackFlow
import Morvane.PackFlow
import Morvane.Planning

// The guided planning wizard: one question per screen (catch-up, week questions, three slots),
// then the host's summary built from the flow's hooks, and after the host saved the partner's
// pack. Nothing is sent from here: every answer goes into the Today model's draft.
//
//     PackFlowView { model: session.todayModel; reminders: session.planReminders
//                    startStep: "main:0"; leave: () => composer.close()
//                    summary: Component { MySummary { property var hooks } } }
//
// In guard mode the host gives neither `freiAction` nor `sickAction` (the footer holds its ways
// out) and the reveal plays no sound.
Rectangle {
    id: root

    property var model: null          // TodayModel
    property var reminders: null      // PlanReminders
    property bool guardMode: false
    property var freiAction: null     // takes the day off; null: not offered
    property var sickAction: null     // reports sickness; null: not offered
    property var leave: null          // back to the host's screen; null: the flow cannot be left
    property Component footer: null   // placed last on every question screen
    property Component summary: null  // the last step; its item gets `hooks` (PackFlowHooks)
    property string startStep: "main:0"
    property int widthClass: BrandLayout.widthClass(width)
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    readonly property PackFlowState flow: flowState
    // Ctrl+1 … Ctrl+3 are the chips' while a main step shows and the flow has the keyboard.
    readonly property bool takesChipKeys: visible && !flowState.revealing && flowState.stepKey.startsWith("main:")
                                          && !pickSheet.visible
    readonly property bool hasKeyboard: FocusHelpers.within(Window.activeFocusItem, root)
    readonly property brandColors colors: Brand.colors(colorScheme)

    color: colors.bg

    PackFlowState {
        id: flowState
        model: root.model
        reminders: root.reminders
        guardMode: root.guardMode
        offersLeave: root.leave !== null
        offersFrei: root.freiAction !== null
        offersSick: root.sickAction !== null
        reduceMotion: root.reduceMotion
        widePage: root.widthClass === BrandLayout.Wide
        onAnnounce: text => BrandAnnouncer.announce(text)
        onLeaveRequested: if (root.leave) root.leave() // qmllint disable type
        onPickingForChanged: {
            if (pickingFor >= 0) {
                if (root.model)
                    root.model.refresh();
                if (root.reminders)
                    root.reminders.refresh();
                pickSheet.open();
            }
        }
    }

    Component.onCompleted: {
        flowState.setStartStep(root.startStep);
        flowState.start();
    }

    // Ctrl+1 … Ctrl+3 pick the chips of a main step.
    Repeater {
        model: 3
        delegate: Item {
            id: chipKey
            required property int index
            Shortcut {
                sequence: "Ctrl+" + (chipKey.index + 1)
                enabled: root.takesChipKeys && root.hasKeyboard // qmllint disable unqualified
                onActivated: flowState.pickChip(chipKey.index + 1) // qmllint disable unqualified
            }
        }
    }

    Item {
        id: content
        anchors.fill: parent
        opacity: 1

        Loader {
            id: questionLoader
            anchors.fill: parent
            active: !flowState.revealing && flowState.stepKey !== "summary"
            visible: active
            focus: active
            sourceComponent: PackQuestionPage {
                flow: flowState // qmllint disable unqualified
                freiAction: root.freiAction // qmllint disable unqualified
                sickAction: root.sickAction // qmllint disable unqualified
                footer: root.footer // qmllint disable unqualified
                widthClass: root.widthClass // qmllint disable unqualified
                colorScheme: root.colorScheme // qmllint disable unqualified
                textScale: root.textScale // qmllint disable unqualified
                reduceMotion: root.reduceMotion // qmllint disable unqualified
                playerPalette: root.playerPalette // qmllint disable unqualified
            }
        }
        Loader {
            id: summaryLoader
            objectName: "summaryLoader"
            anchors.fill: parent
            active: !flowState.revealing && flowState.stepKey === "summary" && root.summary !== null
            visible: active
            focus: active
            sourceComponent: root.summary
            onLoaded: item.hooks = flowState.hooks
        }
        Loader {
            id: revealLoader
            anchors.fill: parent
            active: flowState.revealing
            visible: active
            focus: active
            sourceComponent: PackRevealPhase {
                flow: flowState // qmllint disable unqualified
                widthClass: root.widthClass // qmllint disable unqualified
                colorScheme: root.colorScheme // qmllint disable unqualified
                textScale: root.textScale // qmllint disable unqualified
                reduceMotion: root.reduceMotion // qmllint disable unqualified
                playerPalette: root.playerPalette // qmllint disable unqualified
            }
        }

        // The summary and the reveal take the keyboard when they come (the questions focus
        // their own field or page).
        Connections {
            target: flowState
            function onQuestionFocusRequested() {
                if (summaryLoader.active)
                    summaryLoader.forceActiveFocus();
            }
            function onPhaseChanged() {
                if (flowState.revealing)
                    revealFocus.restart();
            }
        }
        // After the reveal's page is built.
        Timer {
            id: revealFocus
            interval: 0
            onTriggered: revealLoader.forceActiveFocus()
        }
        // Each step fades in.
        Connections {
            target: flowState
            function onStepChanged() {
                if (flowState.stepChangeAnimated) {
                    content.opacity = 0;
                    fadeIn.restart();
                }
            }
        }
        NumberAnimation {
            id: fadeIn
            target: content
            property: "opacity"
            to: 1
            duration: root.reduceMotion ? 150 : 300
            easing.type: Easing.OutCubic
        }
    }

    // Light tap per slot and success per saved pack go to the kit's feedback sink (C++).

    PickSheet {
        id: pickSheet
        parent: root
        title: "Alle Todos"
        titles: flowState.suggestionTitles
        sources: flowState.suggestionReasons
        isFull: false
        alwaysSearches: true
        playerPalette: root.playerPalette
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onPick: title => { flowState.pick(title); pickSheet.close(); }
        onClosed: flowState.pickSheetClosed()
    }
}
