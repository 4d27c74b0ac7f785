pragma ComponentBehavior: Bound

import QtQuick
import Morvane.Brand
import Morvane.Week

// The "Woche" page: the duel stage with the week's points and the month's score, the note on
// days that do not count, a notice while the data shown is stale, the streaks and the history.
// It loads the week when it comes and on F5 or Ctrl+R; a load asked for while one runs joins it.
// On wide pages the history stands in a second column.
Item {
    id: root

    required property QtObject client   // APIClient
    property int widthClass: BrandLayout.widthClass(width)
    property real pageWidth: width
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property WeekScreenState screen: screenState
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool accessibilitySize: StageRules.accessibilitySize(textScale)

    objectName: "weekView"

    WeekScreenState {
        id: screenState

        client: root.client
    }

    Component.onCompleted: screenState.load()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible
        onActivated: screenState.load()
    }

    MVEmptyState {
        objectName: "weekEmptyState"
        anchors.fill: parent
        visible: !screenState.hasValue
        asset: "trio-sleep"
        size: 140
        error: screenState.error
        retry: () => screenState.load()
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
    }

    ScreenModifier {
        objectName: "weekScroller"
        anchors.fill: parent
        visible: screenState.hasValue
        widthClass: root.widthClass
        pageWidth: root.pageWidth
        colorScheme: root.colorScheme

        // One column; on wide pages the stage and streaks under "Diese Woche" on 7 grid columns
        // and the history on the other 5.
        Item {
            id: content

            readonly property bool wide: root.widthClass === BrandLayout.Wide

            width: parent.width
            height: wide ? Math.max(thisWeek.height, history.height) : thisWeek.height + 32 + history.height

            Column {
                id: thisWeek

                width: content.wide ? BrandLayout.spanWidth(7, root.widthClass, content.width) : content.width
                spacing: 12

                SectionTitleModifier {
                    width: parent.width
                    visible: content.wide
                    text: "Diese Woche"
                    widthClass: root.widthClass
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Column {
                    width: parent.width
                    spacing: 32

                    StageView {
                        width: parent.width
                        visible: screenState.hasValue
                        duel: screenState.duel
                        points: StageRules.Week
                        unit: "Punkte diese Woche"
                        mascotAsset: "trio-trophy"
                        bar: screenState.monthBar
                        loader: root.loader
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                        reduceMotion: root.reduceMotion
                        accessibilitySize: root.accessibilitySize
                    }
                    Text {
                        objectName: "unscoredNote"
                        width: parent.width
                        visible: screenState.unscoredNote !== null && screenState.unscoredNote !== undefined
                        text: visible ? screenState.unscoredNote : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Footnote, root.textScale)
                        color: root.colors.inkMuted
                        Accessible.name: visible ? screenState.unscoredNoteLong : ""
                    }
                    MVNotice {
                        objectName: "staleNotice"
                        width: parent.width
                        visible: screenState.staleMessage !== null && screenState.staleMessage !== undefined
                        title: "Gerade offline"
                        message: screenState.staleMessage
                        tone: MVNotice.Warn
                        widthClass: root.widthClass
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                    }
                    StreaksCard {
                        width: parent.width
                        tiles: screenState.streakTiles
                        widthClass: root.widthClass
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                        accessibilitySize: root.accessibilitySize
                    }
                }
            }
            HistorySection {
                id: history

                x: content.wide ? content.width - width : 0
                y: content.wide ? 0 : thisWeek.height + 32
                width: content.wide ? BrandLayout.spanWidth(5, root.widthClass, content.width) : content.width
                screen: screenState
                widthClass: root.widthClass
                colorScheme: root.colorScheme
                textScale: root.textScale
                accessibilitySize: root.accessibilitySize
            }
        }
    }
}
