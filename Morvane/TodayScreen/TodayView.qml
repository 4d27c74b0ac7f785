import QtQuick
import QtQuick.Templates as T
import Morvane.Brand
import Morvane.Composer
import Morvane.TodayScreen
import Morvane.Week

// The "Heute" page: the user's day as the Today model holds it, in one of four layouts by width
// class, card kind and text size; the composer in its place while the pack is set or changed;
// the empty state before the first day. Its sheets open in the window's overlay. F5 and Ctrl+R
// refresh the day.
Item {
    id: root

    required property TodayModel model
    property PlanReminders reminders
    // The player pictures for the duel bar, the week card and the clip; none shows initials.
    property PictureLoader loader: null
    property int widthClass: BrandLayout.widthClass(width)
    property real pageWidth: width
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property TodayScreenState screen: screenState
    readonly property string title: screenState.navigationTitle
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool busy: model ? model.isSubmitting : false

    // The composer asked for the settings.
    signal settingsRequested()

    objectName: "todayView"

    TodayScreenState {
        id: screenState

        model: root.model
        reminders: root.reminders
        widthClass: root.widthClass
        textScale: root.textScale
        share.loader: root.loader
    }

    // The share sheet of the page, not of a layout: a layout change leaves it open. Made when
    // the first clip is there.
    MVFirstUse {
        view: "qrc:/qt/qml/Morvane/TodayScreen/DuelShareSheetFrame.qml"
        wanted: screenState.share.hasClip
        properties: () => ({
            parent: T.Overlay.overlay,
            share: screenState.share,
            colorScheme: Qt.binding(() => root.colorScheme),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible
        onActivated: screenState.refresh()
    }

    // --- Content ---

    Loader {
        id: composerSlot

        readonly property url view: "qrc:/qt/qml/Morvane/Composer/PlanComposerView.qml"

        objectName: "composerSlot"
        anchors.fill: parent
        active: screenState.showsComposer
        // From its file: a day whose pack stands loads none of the planning views.
        Component.onCompleted: setSource(view, {
            objectName: "planComposer",
            model: Qt.binding(() => root.model),
            reminders: Qt.binding(() => root.reminders),
            openSettings: () => {
                screenState.showsComposer = false;
                root.settingsRequested();
            },
            close: () => screenState.showsComposer = false,
            widthClass: Qt.binding(() => root.widthClass),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })
    }

    // Made only while there is no day: a page with a day draws no hidden mascot.
    Loader {
        anchors.fill: parent
        active: !screenState.showsComposer && !screenState.hasDay
        // qmllint disable unqualified
        sourceComponent: MVEmptyState {
            objectName: "emptyState"
            asset: "trio-wave"
            size: 160
            error: root.model ? root.model.refreshError : null
            retry: () => screenState.refresh()
            widthClass: root.widthClass
            colorScheme: root.colorScheme
            playerPalette: root.playerPalette
            textScale: root.textScale
            reduceMotion: root.reduceMotion
        }
        // qmllint enable unqualified
    }

    Item {
        id: page

        objectName: "page"
        anchors.fill: parent
        visible: !screenState.showsComposer && screenState.hasDay

        ScreenModifier {
            id: scroller

            objectName: "pageScroller"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: bottomBar.top
            widthClass: root.widthClass
            pageWidth: root.pageWidth
            colorScheme: root.colorScheme

            Loader {
                id: layoutLoader

                objectName: "layout"
                width: parent.width
                // Top padding: 8 less on compact pages.
                y: root.widthClass === BrandLayout.Compact ? -8 : 0
                sourceComponent: [calmLayout, wideLayout, columnLayout, compactCalmLayout][screenState.layout]
            }
        }

        // Beside the scrolling content, never inside it: the pack actions stay in view.
        Rectangle {
            id: bottomBar

            objectName: "bottomBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            readonly property bool holdsRow: (screenState.rowInBottomBar || screenState.rowInBottomInset)
                                             && screenState.packAction.length > 0
            height: holdsRow ? barRow.implicitHeight + (screenState.rowInBottomInset ? 2 : 0) : 0
            visible: holdsRow
            color: screenState.rowInBottomInset ? root.colors.surface : root.colors.bg

            MVHairline {
                width: parent.width
                visible: screenState.rowInBottomInset
                colorScheme: root.colorScheme
            }
            MediumColumnModifier {
                y: screenState.rowInBottomInset ? 2 : 0
                width: parent.width
                widthClass: root.widthClass
                pageWidth: root.pageWidth

                PackActionRow {
                    id: barRow

                    width: parent.width
                    screen: screenState
                    busy: root.busy
                    padded: true
                    colorScheme: root.colorScheme
                    playerPalette: root.playerPalette
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                }
            }
        }
    }

    // --- Sections ---

    component Notices: Column {
        spacing: 16

        Repeater {
            model: screenState.notices // qmllint disable unqualified

            delegate: MVNotice {
                required property var modelData

                width: parent.width
                title: modelData.title
                message: modelData.message
                tone: modelData.tone === "warn" ? MVNotice.Warn : MVNotice.Danger
                widthClass: root.widthClass // qmllint disable unqualified
                colorScheme: root.colorScheme // qmllint disable unqualified
                textScale: root.textScale // qmllint disable unqualified
            }
        }
    }

    component Headline: TodayHeadline {
        headline: screenState.headline // qmllint disable unqualified
        pointsLine: screenState.headlinePointsLine // qmllint disable unqualified
        widthClass: root.widthClass // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
    }

    component DayCard: DayCardView {
        screen: screenState // qmllint disable unqualified
        busy: root.busy // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        playerPalette: root.playerPalette // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
    }

    component ActionRow: PackActionRow {
        screen: screenState // qmllint disable unqualified
        busy: root.busy // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        playerPalette: root.playerPalette // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
    }

    component Review: ReviewCard {
        visible: screenState.pendingReview !== null && screenState.pendingReview !== undefined // qmllint disable unqualified
        review: screenState.pendingReview // qmllint disable unqualified
        dayKey: screenState.dayKey // qmllint disable unqualified
        widthClass: root.widthClass // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        playerPalette: root.playerPalette // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
        onDismiss: screenState.markReviewSeen() // qmllint disable unqualified
    }

    component WeekCard: WeekBlock {
        today: root.model ? root.model.today : null // qmllint disable unqualified
        loader: root.loader // qmllint disable unqualified
        busy: root.busy // qmllint disable unqualified
        widthClass: root.widthClass // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        playerPalette: root.playerPalette // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
        onAnswer: (kind, accept) => root.model.answerProposal(kind, accept)
        onToggleShared: root.model.toggleSharedTask() // qmllint disable unqualified
        onThanks: stakeID => root.model.thankForStake(stakeID)
        onWithdrawStake: root.model.withdrawStake() // qmllint disable unqualified
        onWithdrawSharedTask: root.model.withdrawSharedTask() // qmllint disable unqualified
    }

    Component {
        id: weekCardInBar

        WeekCard {}
    }

    component DuelBar: DuelBarView {
        screen: screenState // qmllint disable unqualified
        loader: root.loader // qmllint disable unqualified
        weekCard: weekCardInBar // qmllint disable unqualified
        widthClass: root.widthClass // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
    }

    component ShareButton: DuelShareButton {
        visible: screenState.showsShareButton // qmllint disable unqualified
        screen: screenState // qmllint disable unqualified
        presentsSheet: false
        widthClass: root.widthClass // qmllint disable unqualified
        colorScheme: root.colorScheme // qmllint disable unqualified
        textScale: root.textScale // qmllint disable unqualified
        reduceMotion: root.reduceMotion // qmllint disable unqualified
    }

    Component {
        id: columnLayout

        Column {
            spacing: 32

            DuelBar { width: parent.width }
            Notices { width: parent.width }
            Column {
                width: parent.width
                spacing: 12

                Headline { width: parent.width }
                DayCard { width: parent.width }
            }
            ActionRow {
                width: parent.width
                padded: true
                visible: screenState.accessibilitySize && shows // qmllint disable unqualified
            }
            WeekCard {
                width: parent.width
                visible: screenState.weekHasContent // qmllint disable unqualified
            }
            Review { width: parent.width }
            ShareButton { width: parent.width }
        }
    }

    Component {
        id: wideLayout

        Column {
            id: wide

            spacing: 32

            DuelBar { width: parent.width }
            Headline {
                width: parent.width
                alignment: Text.AlignLeft
            }
            MVColumns {
                width: parent.width
                height: Math.max(first.implicitHeight, second.implicitHeight)
                widthClass: root.widthClass // qmllint disable unqualified
                spans: [7, 5]

                Column {
                    id: first

                    spacing: 32

                    DayCard { width: parent.width }
                    ActionRow { width: parent.width }
                    ShareButton {
                        width: parent.width
                        hugsLabel: true
                    }
                }
                Column {
                    id: second

                    spacing: 32

                    WeekCard {
                        width: parent.width
                        visible: screenState.weekHasContent // qmllint disable unqualified
                    }
                    Notices { width: parent.width }
                    Review { width: parent.width }
                }
            }
        }
    }

    Component {
        id: compactCalmLayout

        Column {
            id: compactCalm

            readonly property real fill: Math.max(0, scroller.height - 32 - top.height - hero.height - 2 * spacing) // qmllint disable unqualified

            spacing: 32

            Column {
                id: top

                width: parent.width
                spacing: 32

                DuelBar {
                    width: parent.width
                    showsWeek: screenState.weekHasContent // qmllint disable unqualified
                }
                Notices { width: parent.width }
                Review { width: parent.width }
            }
            Item {
                width: 1
                height: compactCalm.fill / 2
            }
            Column {
                id: hero

                width: parent.width
                spacing: 12

                Headline { width: parent.width }
                DayCard { width: parent.width }
            }
        }
    }

    Component {
        id: calmLayout

        Column {
            id: calm

            readonly property real lowerMinimum: Math.max(0, scroller.height - 32 - top.height - 32) // qmllint disable unqualified
            readonly property real fill: Math.max(0, lowerMinimum - heroBlock.height - (share.visible ? share.height : 0))

            spacing: 32

            Column {
                id: top

                width: parent.width
                spacing: 32

                DuelBar { width: parent.width }
                Column {
                    width: Math.min(parent.width, 680)
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16
                    visible: screenState.notices.length > 0 // qmllint disable unqualified

                    Notices { width: parent.width }
                }
            }
            Column {
                width: parent.width
                spacing: 0

                Item {
                    width: 1
                    height: calm.fill / 2
                }
                Column {
                    id: heroBlock

                    width: Math.min(parent.width, 480)
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 32

                    Column {
                        width: parent.width
                        spacing: 16

                        TrioImage {
                            anchors.horizontalCenter: parent.horizontalCenter
                            asset: "trio-wave"
                            size: 120
                            textScale: root.textScale // qmllint disable unqualified
                        }
                        DisplayTitleModifier {
                            objectName: "calmTitle"
                            width: parent.width
                            text: "Was packst du heute?"
                            horizontalAlignment: Text.AlignHCenter
                            widthClass: root.widthClass // qmllint disable unqualified
                            colorScheme: root.colorScheme // qmllint disable unqualified
                            textScale: root.textScale // qmllint disable unqualified
                        }
                    }
                    ActionRow { width: parent.width }
                    PromptLinks {
                        width: parent.width
                        screen: screenState // qmllint disable unqualified
                        colorScheme: root.colorScheme // qmllint disable unqualified
                        textScale: root.textScale // qmllint disable unqualified
                    }
                    WeekCard {
                        width: parent.width
                        quietChipsOnly: true
                        visible: screenState.weekHasQuietChips // qmllint disable unqualified
                    }
                }
                Item {
                    width: 1
                    height: calm.fill / 2
                }
                ShareButton {
                    id: share

                    width: parent.width
                }
            }
        }
    }

    // --- Sheets, in the window's overlay, each made the first time it opens ---

    MVFirstUse {
        id: jokerSlot

        view: "qrc:/qt/qml/Morvane/TodayScreen/JokerSheet.qml"
        wanted: screenState.showsJoker && page.visible
        properties: () => ({
            parent: root,
            model: Qt.binding(() => root.model),
            visible: Qt.binding(() => screenState.showsJoker && page.visible),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: jokerSlot.item

            function onClosed(): void {
                screenState.showsJoker = false;
            }
        }
    }

    MVFirstUse {
        id: sickSlot

        view: "qrc:/qt/qml/Morvane/Settings/SickSheet.qml"
        wanted: screenState.showsSick && page.visible
        properties: () => ({
            objectName: "sickSheet",
            parent: root,
            visible: Qt.binding(() => screenState.showsSick && page.visible),
            options: Qt.binding(() => screenState.sickOptions),
            action: since => screenState.reportSick(since),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: sickSlot.item

            function onClosed(): void {
                screenState.showsSick = false;
            }
        }
    }

    MVFirstUse {
        id: endSickSlot

        view: "qrc:/qt/qml/Morvane/Brand/ConfirmSheet.qml"
        wanted: screenState.showsEndSick && page.visible
        properties: () => ({
            objectName: "endSickSheet",
            parent: root,
            visible: Qt.binding(() => screenState.showsEndSick && page.visible),
            title: "Wieder fit?",
            message: "Heute zählt dann wieder im Duell. Danach legst du dein Pack fest.",
            confirm: "Wieder fit",
            action: () => screenState.endSick(),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: endSickSlot.item

            function onClosed(): void {
                screenState.showsEndSick = false;
            }
        }
    }

    MVFirstUse {
        id: reviewSlot

        view: "qrc:/qt/qml/Morvane/TodayScreen/ReviewSheet.qml"
        wanted: screenState.showsReview && page.visible
        properties: () => ({
            parent: root,
            visible: Qt.binding(() => screenState.showsReview && page.visible),
            review: Qt.binding(() => screenState.pendingReview),
            dayKey: Qt.binding(() => screenState.dayKey),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale)
        })

        Connections {
            target: reviewSlot.item

            function onDismiss(): void {
                screenState.dismissReviewSheet();
            }
            function onClosed(): void {
                screenState.showsReview = false;
            }
        }
    }

    // The partner's proof that a notification asked to open.
    MVFirstUse {
        id: pushProofSlot

        view: "qrc:/qt/qml/Morvane/Proofs/ProofSheet.qml"
        wanted: screenState.pushProof !== null && screenState.pushProof !== undefined
        properties: () => ({
            parent: T.Overlay.overlay,
            viewing: Qt.binding(() => screenState.pushProof),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: pushProofSlot.item

            function onClosed(): void {
                screenState.clearPushProof();
            }
        }
    }
}
