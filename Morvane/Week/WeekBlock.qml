pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Morvane.Brand
import Morvane.Week

// The week card of the Today screen, drawn from one day reply: a chip row of what stands (an
// accepted stake, a finished shared task, own proposals waiting, stakes the user owes) and an
// attention card for each thing waiting for the user. Its dialogs confirm before an answer, a
// withdrawal or a take-back; every change leaves as a signal for the host's Today model. The
// card draws no background of its own.
//     WeekBlock { today: model.today; busy: model.isSubmitting; onAnswer: (k, a) => model.answerProposal(k, a) }
Column {
    id: root

    property var today: null          // TodayResponse
    property bool busy: false
    property bool quietChipsOnly: false
    property int widthClass: BrandLayout.Compact
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property WeekBlockState state: blockState
    readonly property brandColors colors: Brand.colors(colorScheme)

    signal answer(int kind, bool accept)
    signal toggleShared()
    signal thanks(var stakeID)
    signal withdrawStake()
    signal withdrawSharedTask()

    objectName: quietChipsOnly ? "weekChips" : "weekCard"
    spacing: 16

    WeekBlockState {
        id: blockState

        today: root.today
        busy: root.busy
        quietChipsOnly: root.quietChipsOnly
        onAnswerRequested: (kind, accept) => root.answer(kind, accept)
        onToggleSharedRequested: root.toggleShared()
        onThanksRequested: stakeID => root.thanks(stakeID)
        onWithdrawStakeRequested: root.withdrawStake()
        onWithdrawSharedTaskRequested: root.withdrawSharedTask()
    }

    // --- Chip row ---

    // Medium and wide pages: one centred row when it fits, else a centred column.
    Item {
        id: settledChips

        readonly property real rowWidth: {
            let sum = 0;
            for (let i = 0; i < wideChips.count; ++i) {
                const chip = wideChips.itemAt(i);
                if (chip)
                    sum += chip.implicitWidth + (i > 0 ? 8 : 0);
            }
            return sum;
        }

        objectName: "chipRow"
        width: parent.width
        height: chipGrid.height
        visible: blockState.hasChips && root.widthClass !== BrandLayout.Compact

        Grid {
            id: chipGrid

            anchors.horizontalCenter: parent.horizontalCenter
            columns: settledChips.rowWidth <= settledChips.width ? Math.max(1, wideChips.count) : 1
            spacing: 8
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            Repeater {
                id: wideChips

                model: root.widthClass !== BrandLayout.Compact ? blockState.chips : null

                delegate: WeekChip {
                    required property var row
                    required property string key

                    objectName: "chip-" + key
                    chip: row
                    busy: root.busy
                    maxWidth: settledChips.width
                    loader: root.loader
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: blockState.pressChip(key)
                }
            }
        }
    }

    // Compact pages: a row that scrolls sideways, reaching 16 beyond the card on each side, with
    // fades where more chips lie beyond an edge.
    Item {
        id: scrollingChips

        readonly property real margin: 16
        // Before the first geometry report the trailing fade shows.
        property bool leading: false
        property bool trailing: true

        function measure(): void {
            const x = chipFlick.contentX;
            const w = chipFlick.width;
            const c = chipFlick.contentWidth;
            leading = x + margin > 1;
            trailing = x + w < c + margin - 1;
        }

        objectName: "chipScroller"
        x: -margin
        width: parent.width + 2 * margin
        height: chipLine.height
        visible: blockState.hasChips && root.widthClass === BrandLayout.Compact

        Flickable {
            id: chipFlick

            anchors.fill: parent
            contentWidth: chipLine.width
            contentHeight: height
            leftMargin: scrollingChips.margin
            rightMargin: scrollingChips.margin
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onContentXChanged: scrollingChips.measure()
            onWidthChanged: scrollingChips.measure()
            onContentWidthChanged: scrollingChips.measure()

            MVFollowFocus {
                flickable: chipFlick
            }

            Row {
                id: chipLine

                spacing: 8

                Repeater {
                    model: root.widthClass === BrandLayout.Compact ? blockState.chips : null

                    delegate: WeekChip {
                        required property var row
                        required property string key

                        objectName: "chip-" + key
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        chip: row
                        busy: root.busy
                        loader: root.loader
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                        reduceMotion: root.reduceMotion
                        onClicked: blockState.pressChip(key)
                    }
                }
            }
        }
        // The fades, in the page's colour over the row's ends.
        Rectangle {
            objectName: "leadingFade"
            width: scrollingChips.leading ? 32 : 0
            height: parent.height
            visible: width > 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.colors.bg }
                GradientStop { position: 1; color: "transparent" }
            }
            Behavior on width {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 200; easing: Brand.easeOut }
            }
        }
        Rectangle {
            objectName: "trailingFade"
            anchors.right: parent.right
            width: scrollingChips.trailing ? 32 : 0
            height: parent.height
            visible: width > 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: root.colors.bg }
            }
            Behavior on width {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 200; easing: Brand.easeOut }
            }
        }
    }

    // --- Attention section ---

    Column {
        objectName: "attention"
        width: parent.width
        spacing: 12
        visible: blockState.needsAttention

        Repeater {
            model: blockState.cards

            delegate: WeekAttentionCard {
                required property var row
                required property string key

                objectName: "card-" + key
                width: parent.width
                card: row
                busy: root.busy
                widthClass: root.widthClass
                loader: root.loader
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onPressed: blockState.pressCard(key)
            }
        }
    }

    // Made when the card first asks for a confirmation.
    MVFirstUse {
        view: "qrc:/qt/qml/Morvane/Week/WeekDialog.qml"
        wanted: blockState.dialog !== WeekBlockState.NoDialog
        properties: () => ({
            parent: T.Overlay.overlay,
            state: blockState,
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })
    }
}
