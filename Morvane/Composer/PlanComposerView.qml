import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand
import Morvane.PackFlow
import Morvane.Planning
import Morvane.Composer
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
        onCloseRequested: if (root.close) root.close() // qmllint disable type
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
            model: root.model // qmllint disable unqualified
            reminders: root.reminders // qmllint disable unqualified
            guardMode: false
            startStep: composerState.startStep // qmllint disable unqualified
            freiAction: () => freiSheet.open()
            sickAction: () => sickSheet.open()
            leave: () => composerState.leave()
            widthClass: root.widthClass // qmllint disable unqualified
            colorScheme: root.colorScheme // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
            playerPalette: root.playerPalette // qmllint disable unqualified
            summary: Component {
                Loader {
                    property PackFlowHooks hooks: null
                    objectName: "summaryComposer"
                    focus: true
                    onHooksChanged: if (hooks) setSource(Qt.resolvedUrl("PlanComposerView.qml"), {
                        model: root.model, reminders: root.reminders, openSettings: root.openSettings, // qmllint disable unqualified
                        close: root.close, flow: hooks, widthClass: root.widthClass,
                        colorScheme: root.colorScheme, textScale: root.textScale,
                        reduceMotion: root.reduceMotion, playerPalette: root.playerPalette
                    })
                }
            }
        }
        onLoaded: if (root.reminders) root.reminders.refresh()
    }

    // Form mode. Wide pages: back link, error notice and the plan form, which shows the title
    // row and the buttons itself. Compact and medium pages: back link and title row, error
    // notice and plan form in a scroll view, the buttons in a bar under it.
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
                contentHeight: root.wide ? availableHeight : frame.implicitHeight + (flowingBar.visible ? flowingBar.implicitHeight : 0)

                MVFollowFocus {
                    flickable: scroll.contentItem
                }

                PageFrameModifier {
                    id: frame
                    width: scroll.availableWidth
                    implicitHeight: page.implicitHeight + 2 * BrandLayout.verticalPagePadding
                    widthClass: root.widthClass
                    pageWidth: root.width

                    ColumnLayout {
                        id: page
                        width: parent.width
                        height: root.wide ? Math.max(0, scroll.availableHeight - 2 * BrandLayout.verticalPagePadding)
                                          : implicitHeight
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
                            TitleRow {
                                Layout.fillWidth: true
                                visible: !root.wide
                                withDuel: false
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

                        PlanFormView {
                            id: planForm
                            objectName: "planForm"
                            Layout.fillWidth: true
                            Layout.fillHeight: root.wide
                            Layout.preferredHeight: root.wide ? -1 : implicitHeight
                            model: root.model
                            reminders: root.reminders
                            openAttempt: composerState.openAttempt
                            openSettings: root.openSettings
                            focusesFirstEmpty: false
                            actions: Component { Buttons { inline: true } }
                            wideHeader: Component { TitleRow { withDuel: true } }
                            editWeek: root.flow ? (kind => root.flow.editWeek(kind)) : null
                            showsSuggestions: root.flow === null
                            widthClass: root.widthClass
                            colorScheme: root.colorScheme
                            playerPalette: root.playerPalette
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                    }
                }

                // The bar after the page, when the page does not fit above a bar under it.
                Bar {
                    id: flowingBar
                    y: frame.implicitHeight
                    width: scroll.availableWidth
                    visible: !root.wide && !form.barUnderPage
                }
            }

            // The bar of compact and medium pages; on wide pages the buttons sit in the form.
            Bar {
                id: pinnedBar
                Layout.fillWidth: true
                visible: !root.wide && form.barUnderPage
            }
        }

        // The bar stays under the page only while the whole page fits above it, so that it
        // never covers the items; else it follows them in the scroll.
        readonly property bool barUnderPage: frame.implicitHeight + Math.max(pinnedBar.implicitHeight, flowingBar.implicitHeight) <= height
    }

    component Bar: Rectangle {
        objectName: "composerBar"
        implicitHeight: bar.implicitHeight + 24
        color: root.colors.surface // qmllint disable unqualified
        MVHairline { anchors.top: parent.top; width: parent.width; colorScheme: root.colorScheme } // qmllint disable unqualified

        MediumColumnModifier {
            id: bar
            x: 16
            y: 12
            width: parent.width - 32
            widthClass: root.widthClass // qmllint disable unqualified
            pageWidth: root.width // qmllint disable unqualified

            Buttons {
                width: parent.width
                inline: false
            }
        }
    }

    // "Was packst du heute?" or "Pack ändern"; on wide pages with the week's duel beside it.
    component TitleRow: RowLayout {
        id: titleRow
        property bool withDuel: false
        spacing: 16
        SectionTitleModifier {
            objectName: "composerTitle"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBaseline
            text: composerState.title // qmllint disable unqualified
            textFormat: Text.PlainText
            color: root.colors.ink // qmllint disable unqualified
            widthClass: root.widthClass // qmllint disable unqualified
            colorScheme: root.colorScheme // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
            Accessible.role: Accessible.Heading
        }
        DuelLine {
            id: duelLine
            objectName: "composerDuel"
            readonly property var day: root.model ? root.model.today : null // qmllint disable unqualified
            visible: titleRow.withDuel && root.wide && duelLine.day !== null // qmllint disable unqualified
            Layout.alignment: Qt.AlignBaseline
            Layout.maximumWidth: implicitWidth
            Layout.preferredWidth: implicitWidth
            duel: duelLine.day ? duelLine.day.duel : null
            colorScheme: root.colorScheme // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
        }
    }

    // The buttons, each disabled while an action of the day runs; the secondary ones are plain
    // text buttons inside the wide form and ghost buttons in the bar.
    component Buttons: ColumnLayout {
        id: buttons
        property bool inline: false
        spacing: 8

        ChunkyButtonStyle {
            objectName: "saveButton"
            Layout.fillWidth: true
            text: composerState.saveTitle // qmllint disable unqualified
            kind: ChunkyButtonStyle.Primary
            playerPalette: root.playerPalette // qmllint disable unqualified
            colorScheme: root.colorScheme // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
            enabled: composerState.buttonsEnabled // qmllint disable unqualified
            onClicked: composerState.submit() // qmllint disable unqualified
        }
        SecondaryButton {
            objectName: "weekOffButton"
            inline: buttons.inline
            visible: composerState.showsWeekOff // qmllint disable unqualified
            text: "Diese Woche ohne alles"
            onClicked: composerState.skipWeek() // qmllint disable unqualified
        }
        SecondaryButton {
            objectName: "dayOffButton"
            inline: buttons.inline
            visible: composerState.showsDayOff // qmllint disable unqualified
            text: "Heute frei"
            onClicked: freiSheet.open() // qmllint disable unqualified
        }
        SecondaryButton {
            objectName: "sickButton"
            inline: buttons.inline
            visible: composerState.showsSick // qmllint disable unqualified
            text: "Krank melden"
            onClicked: sickSheet.open() // qmllint disable unqualified
        }
    }

    component SecondaryButton: Item {
        id: secondary
        property bool inline: false
        property string text
        signal clicked()
        Layout.fillWidth: !inline
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: inline ? textButton.implicitWidth : ghost.implicitWidth
        implicitHeight: inline ? textButton.implicitHeight : ghost.implicitHeight
        Accessible.ignored: true

        GhostButtonStyle {
            id: ghost
            anchors.fill: parent
            visible: !secondary.inline
            text: secondary.text
            colorScheme: root.colorScheme // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
            enabled: composerState.buttonsEnabled // qmllint disable unqualified
            onClicked: secondary.clicked()
        }
        MVTextButton {
            id: textButton
            anchors.fill: parent
            visible: secondary.inline
            title: secondary.text
            colorScheme: root.colorScheme // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
            enabled: composerState.buttonsEnabled // qmllint disable unqualified
            onClicked: secondary.clicked()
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
