import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit
import Morvane.Brand
import Morvane.PackFlow
import Morvane.Planning
import Morvane.Week

// One question of the flow: back link, error notice, heading, the step's input and "Weiter";
// on compact and medium pages "Weiter" and the footer sit in a bar under the page. Return
// continues unless a text field owns it.
FocusScope {
    id: root

    required property PackFlowState flow
    property var model: flow.model
    property var freiAction: null
    property var sickAction: null
    property Component footer: null
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool wide: widthClass === BrandLayout.Wide
    readonly property packStep step: flow.step
    readonly property bool mainStep: flow.stepKey.startsWith("main:")
    readonly property bool weekStep: flow.stepKey.startsWith("week:")
    readonly property var day: model ? model.today : null
    readonly property real buddySize: 72 * textScale

    focus: true
    Keys.onReturnPressed: event => { root.returnPressed(event); }
    Keys.onEnterPressed: event => { root.returnPressed(event); }
    function returnPressed(event): void {
        // On main steps the text field's own submit continues; the button has no shortcut.
        if (root.mainStep) {
            event.accepted = false;
            return;
        }
        root.flow.continueTapped();
    }

    // Focus after each step change, as the flow asks.
    Connections {
        target: root.flow
        function onFieldFocusedChanged() {
            if (root.flow.fieldFocused && slotRow.visible)
                slotRow.field.forceActiveFocus();
            else if (!root.flow.fieldFocused && slotRow.field.activeFocus)
                root.forceActiveFocus();
        }
        function onQuestionFocusRequested() {
            if (!root.flow.fieldFocused && root.flow.weekFocus < 0)
                root.forceActiveFocus();
        }
    }

    // The bar under the page never covers the focused field: the page scrolls it into view,
    // also when the bar or the page changes height.
    function keepFieldInView(): void {
        if (!slotRow.visible || !slotRow.field.activeFocus)
            return;
        const flick = scroll.contentItem as Flickable;
        if (!flick)
            return;
        const top = slotRow.mapToItem(flick.contentItem, 0, 0).y;
        const bottom = top + slotRow.height;
        const maxY = Math.max(0, flick.contentHeight - flick.height);
        if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(maxY, bottom + 16 - flick.height);
        else if (top < flick.contentY)
            flick.contentY = Math.max(0, top - 16);
    }
    // After the layout has settled.
    Timer {
        id: fieldInView
        interval: 0
        onTriggered: root.keepFieldInView()
    }
    Connections {
        target: slotRow.field
        function onActiveFocusChanged() { fieldInView.restart(); }
    }
    Connections {
        target: scroll
        function onHeightChanged() { fieldInView.restart(); }
    }
    Connections {
        target: page
        function onImplicitHeightChanged() { fieldInView.restart(); }
    }

    component WeiterButton: ChunkyButtonStyle {
        objectName: "continueButton"
        text: "Weiter"
        kind: ChunkyButtonStyle.Primary
        playerPalette: root.playerPalette // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
        onClicked: root.flow.continueTapped() // qmllint disable unqualified
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        QQC2.ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: frame.y + frame.implicitHeight
            QQC2.ScrollBar.vertical.policy: QQC2.ScrollBar.AsNeeded

            MVFollowFocus {
                flickable: scroll.contentItem
            }

            PageFrameModifier {
                id: frame
                // Over a whole screen (the guard) the question stands in the middle while it fits.
                y: root.flow.guardMode ? Math.max(0, Math.floor((scroll.availableHeight - implicitHeight) / 2)) : 0
                width: scroll.availableWidth
                implicitHeight: page.implicitHeight + 2 * BrandLayout.verticalPagePadding
                widthClass: root.widthClass
                pageWidth: root.width

                ColumnLayout {
                    id: page
                    objectName: "questionColumn"
                    x: root.flow.guardMode ? Math.round((parent.width - width) / 2) : 0
                    width: Math.min(parent.width, 680)
                    spacing: 32

                    PackBackLink {
                        objectName: "backLink"
                        visible: root.flow.backTitle.length > 0
                        title: root.flow.backTitle
                        shortcut: root.flow.backHasShortcut
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                        action: () => root.flow.backHasShortcut ? root.flow.goBack() : root.flow.backToToday()
                    }

                    MVNotice {
                        objectName: "errorNotice"
                        Layout.fillWidth: true
                        visible: root.model !== null && root.model.actionError !== null
                        title: "Das hat nicht geklappt"
                        message: root.model ? root.model.actionError : null
                        tone: MVNotice.Danger
                        widthClass: root.widthClass
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 16

                        DisplayTitleModifier {
                            objectName: "heading"
                            Layout.fillWidth: true
                            text: root.flow.heading
                            textFormat: Text.PlainText
                            color: root.colors.ink
                            widthClass: root.widthClass
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            Accessible.role: Accessible.Heading
                            Accessible.name: root.flow.headingAccessibilityLabel
                        }
                        Text {
                            objectName: "doubleNote"
                            DKSpoken.role: Accessible.StaticText
                            Layout.fillWidth: true
                            visible: root.flow.showsDoubleNote
                            text: "Zählt doppelt."
                            textFormat: Text.PlainText
                            color: root.colors.inkMuted
                            font: Brand.font(Brand.Body, root.textScale)
                        }
                        PackSlotStrip {
                            objectName: "slotStrip"
                            Layout.fillWidth: true
                            visible: root.mainStep
                            titles: root.flow.mains
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                    }

                    // The step's input.
                    Loader {
                        Layout.fillWidth: true
                        active: root.flow.stepKey === "catchUp" && root.day !== null && root.day.catchUp !== null
                        visible: active
                        sourceComponent: CatchUpSection {
                            model: root.model // qmllint disable unqualified
                            catchUp: root.day.catchUp // qmllint disable unqualified
                            playerPalette: root.playerPalette // qmllint disable unqualified
                            colorScheme: root.colorScheme // qmllint disable unqualified
                            textScale: root.textScale // qmllint disable unqualified
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: root.weekStep && root.day !== null && root.day.weekSetup !== null
                        visible: active
                        sourceComponent: WeekSetupSection {
                            model: root.model // qmllint disable unqualified
                            setup: root.flow.currentWeekSetup // qmllint disable unqualified
                            flagged: root.flow.attempted // qmllint disable unqualified
                            shakes: root.flow.weekShakes // qmllint disable unqualified
                            focusKind: root.flow.weekFocus // qmllint disable unqualified
                            accessibilityFocusKind: root.flow.weekVoiceOverFocus // qmllint disable unqualified
                            showsHeader: false
                            playerPalette: root.playerPalette // qmllint disable unqualified
                            widthClass: root.widthClass // qmllint disable unqualified
                            colorScheme: root.colorScheme // qmllint disable unqualified
                            textScale: root.textScale // qmllint disable unqualified
                            reduceMotion: root.reduceMotion // qmllint disable unqualified
                            onFocusRequested: kind => root.flow.weekFocus = kind
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: root.mainStep
                        spacing: 16

                        PackSuggestionChips {
                            Layout.fillWidth: true
                            visible: root.flow.suggestions.length > 0
                            flow: root.flow
                            chips: root.flow.chips
                            total: root.flow.suggestions.length
                            slot: root.step.slot
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                        }
                        PackSlotRow {
                            id: slotRow
                            Layout.fillWidth: true
                            flow: root.flow
                            slot: root.step.slot
                            text: root.flow.mains[root.step.slot] ?? ""
                            placeholder: root.flow.slotPlaceholder
                            shakes: root.flow.fieldShakes
                            buddySize: root.buddySize
                            wide: root.wide
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                        StaleDecisionRow {
                            objectName: "staleRow"
                            Layout.fillWidth: true
                            visible: root.flow.staleSpot !== null && root.flow.staleSpot !== undefined
                            title: visible ? root.flow.staleSpot.task.title : ""
                            days: visible ? root.flow.staleSpot.task.day : 0
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                            onSplit: { root.model.splitMain(root.step.slot); slotRow.field.forceActiveFocus(); }
                            onDrop: root.model.dropMain(root.step.slot)
                            onKeep: root.model.keepStale(root.step.slot)
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: root.wide
                        spacing: 8
                        WeiterButton { Layout.fillWidth: true }
                        PackFooterActions {
                            Layout.fillWidth: true
                            flow: root.flow
                            freiAction: root.freiAction
                            sickAction: root.sickAction
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.footer !== null
                        visible: active
                        sourceComponent: root.footer
                    }
                }
            }
        }

        // The bar of compact and medium pages.
        Rectangle {
            objectName: "bottomBar"
            Layout.fillWidth: true
            visible: !root.wide
            implicitHeight: barColumn.implicitHeight + 24
            color: root.colors.surface
            MVHairline { anchors.top: parent.top; width: parent.width; colorScheme: root.colorScheme }

            MediumColumnModifier {
                x: 16
                y: 12
                width: parent.width - 32
                implicitHeight: barColumn.implicitHeight
                widthClass: root.widthClass
                pageWidth: root.width

                ColumnLayout {
                    id: barColumn
                    width: parent.width
                    spacing: 8
                    WeiterButton { Layout.fillWidth: true }
                    PackFooterActions {
                        Layout.fillWidth: true
                        visible: root.flow.footerVisible
                        flow: root.flow
                        freiAction: root.freiAction
                        sickAction: root.sickAction
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                        reduceMotion: root.reduceMotion
                    }
                }
            }
        }
    }
}
