import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand
import Morvane.Guard
import Morvane.PackFlow
import Morvane.Planning
import Morvane.Planning.Composer
import Morvane.Settings

// The planning page of the Today screen: the pack flow while the day needs a pack (its summary
// is a second composer carrying the flow's hooks), else the plan form for changing the pack;
// with save, week off, day off, sickness and back. Return saves unless a text field owns it.
//     PlanComposerView { model: session.todayModel; reminders: session.planReminders
//                        openSettings: () => …; close: () => today.showsComposer = false }
Rectangle {
    id: root

    property var model: null        // TodayModel
    property var reminders: null    // PlanReminders
    property var openSettings: null
    property var close: null
    property PackFlowHooks flow: null
    property int widthClass: BrandLayout.widthClass(width)
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    readonly property PlanComposerState composer: composerState
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool wide: widthClass === BrandLayout.Wide

    color: colors.bg
    focus: true

    PlanComposerState {
        id: composerState
        model: root.model
        flowHooks: root.flow
        onCloseRequested: if (root.close) root.close()
    }

    // Flow mode: the pack flow, whose summary is a composer of its own.
    Loader {
        id: flowLoader
        anchors.fill: parent
        active: composerState.showsFlow
        visible: active
        focus: active
        sourceComponent: PackFlowView {
            objectName: "packFlow"
            model: root.model
            reminders: root.reminders
            guardMode: false
            startStep: composerState.startStep
            freiAction: () => freiSheet.open()
            sickAction: () => sickSheet.open()
            leave: () => composerState.leave()
            widthClass: root.widthClass
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
            playerPalette: root.playerPalette
            summary: Component {
                Loader {
                    property PackFlowHooks hooks: null
                    objectName: "summaryComposer"
                    focus: true
                    onHooksChanged: if (hooks) setSource(Qt.resolvedUrl("PlanComposerView.qml"), {
                        model: root.model, reminders: root.reminders, openSettings: root.openSettings,
                        close: root.close, flow: hooks, widthClass: root.widthClass,
                        colorScheme: root.colorScheme, textScale: root.textScale,
                        reduceMotion: root.reduceMotion, playerPalette: root.playerPalette
                    })
                }
            }
        }
        onLoaded: if (root.reminders) root.reminders.refresh()
    }

    // Form mode.
    FocusScope {
        id: form
        anchors.fill: parent
        visible: !composerState.showsFlow
        focus: visible
        Component.onCompleted: if (visible) root.formShown()
        onVisibleChanged: if (visible) root.formShown()

        Keys.onReturnPressed: composerState.submit()
        Keys.onEnterPressed: composerState.submit()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            QQC2.ScrollView {
                id: scroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                contentHeight: frame.implicitHeight

                PageFrameModifier {
                    id: frame
                    width: scroll.availableWidth
                    implicitHeight: page.implicitHeight + 2 * BrandLayout.verticalPagePadding
                    widthClass: root.widthClass
                    pageWidth: root.width

                    ColumnLayout {
                        id: page
                        width: parent.width
                        spacing: root.wide ? 16 : 32

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            PackBackLink {
                                objectName: "composerBack"
                                title: composerState.backTitle
                                shortcut: composerState.backHasShortcut
                                colorScheme: root.colorScheme
                                textScale: root.textScale
                                action: () => composerState.backTapped()
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 16
                                SectionTitleModifier {
                                    objectName: "composerTitle"
                                    Layout.fillWidth: true
                                    text: composerState.title
                                    textFormat: Text.PlainText
                                    color: root.colors.ink
                                    widthClass: root.widthClass
                                    colorScheme: root.colorScheme
                                    textScale: root.textScale
                                    Accessible.role: Accessible.Heading
                                }
                            }
                        }

                        MVNotice {
                            objectName: "composerError"
                            Layout.fillWidth: true
                            visible: root.model !== null && root.model.actionError !== null
                            title: "Das hat nicht geklappt"
                            message: root.model ? root.model.actionError : null
                            tone: MVNotice.Danger
                            widthClass: root.widthClass
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                        }

                        PlanFormStandIn {
                            objectName: "planForm"
                            Layout.fillWidth: true
                            model: root.model
                            reminders: root.reminders
                            openAttempt: composerState.openAttempt
                            openSettings: root.openSettings
                            focusesFirstEmpty: false
                            editWeek: root.flow ? (kind => root.flow.editWeek(kind)) : null
                            showsSuggestions: root.flow === null
                            widthClass: root.widthClass
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                        }
                    }
                }
            }

            // The buttons; until the plan form lands they stand in this bar at every width.
            Rectangle {
                objectName: "composerBar"
                Layout.fillWidth: true
                implicitHeight: buttons.implicitHeight + 24
                color: root.colors.surface
                MVHairline { anchors.top: parent.top; width: parent.width; colorScheme: root.colorScheme }

                MediumColumnModifier {
                    x: 16
                    y: 12
                    width: parent.width - 32
                    implicitHeight: buttons.implicitHeight
                    widthClass: root.widthClass
                    pageWidth: root.width

                    ColumnLayout {
                        id: buttons
                        width: parent.width
                        spacing: 8
                        ChunkyButtonStyle {
                            objectName: "saveButton"
                            Layout.fillWidth: true
                            text: composerState.saveTitle
                            kind: ChunkyButtonStyle.Primary
                            playerPalette: root.playerPalette
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                            enabled: composerState.buttonsEnabled
                            focusPolicy: Qt.NoFocus
                            onClicked: composerState.submit()
                        }
                        component SecondaryButton: GhostButtonStyle {
                            Layout.fillWidth: true
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                            enabled: composerState.buttonsEnabled
                            focusPolicy: Qt.NoFocus
                        }
                        SecondaryButton {
                            objectName: "weekOffButton"
                            visible: composerState.showsWeekOff
                            text: "Diese Woche ohne alles"
                            onClicked: composerState.skipWeek()
                        }
                        SecondaryButton {
                            objectName: "dayOffButton"
                            visible: composerState.showsDayOff
                            text: "Heute frei"
                            onClicked: freiSheet.open()
                        }
                        SecondaryButton {
                            objectName: "sickButton"
                            visible: composerState.showsSick
                            text: "Krank melden"
                            onClicked: sickSheet.open()
                        }
                    }
                }
            }
        }
    }

    function formShown(): void {
        composerState.formShown();
        if (root.reminders)
            root.reminders.refresh();
    }

    ConfirmSheet {
        id: freiSheet
        parent: root
        title: "Heute frei nehmen?"
        message: "Der Tag zählt dann nicht für die Serie. Das lässt sich heute nicht mehr ändern."
        confirm: "Heute frei"
        action: () => composerState.takeDayOff()
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
    }

    SickSheet {
        id: sickSheet
        parent: root
        options: composerState.sickOptions
        playerPalette: root.playerPalette
        reduceMotion: root.reduceMotion
        action: since => composerState.reportSick(since)
    }
}
