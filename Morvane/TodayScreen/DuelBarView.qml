import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// The week's duel on the Today page: both players' tiles, the week's points with a border split
// in the players' colours by their share, the cheering mascot, the note pills; under the card
// the nudge button, the partner's pack while it is unfolded, and the week card where the layout
// puts it inside the bar. The bar keeps two pieces of its own state: whether the partner's pack
// is unfolded, and (in its DuelBarState) the partner tile's short highlight.
Column {
    id: root

    required property TodayScreenState screen
    // The full week card inside the bar (the compact page without a pack), made by the page.
    property bool showsWeek: false
    property Component weekCard: null
    property int widthClass: BrandLayout.Compact
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    // The partner's pack is unfolded; flipped by the partner's tile, never reset.
    // Kept by the screen, so that a layout change leaves it unfolded.
    readonly property bool expanded: screen.duelBarExpanded

    readonly property DuelBarState bar: barState
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool compact: widthClass === BrandLayout.Compact
    readonly property bool hasRight: barState.right !== null && barState.right !== undefined
    readonly property var rightTile: hasRight ? barState.right
                                              : ({ name: "", slot: "b", status: "", streak: 0, isPartner: false,
                                                   isButton: false, accessibleName: "", hint: "" })

    objectName: "duelBar"
    spacing: 16

    DuelBarState {
        id: barState

        model: root.screen.model
    }

    Item {
        id: card

        objectName: "duelCard"
        width: parent.width
        height: cardContent.height + 2 * cardContent.y + 4

        Rectangle {
            objectName: "duelCardEdge"
            y: 4
            width: parent.width
            height: parent.height - 4
            radius: 24
            color: root.colors.edgeCard
        }
        Rectangle {
            id: shareBorder

            objectName: "shareBorder"
            width: parent.width
            height: parent.height - 4
            radius: 24
            visible: root.hasRight
            Accessible.ignored: true

            property real split: barState.share

            DuelMotion on split {
                curve: DKMotion.spring(0.5, 0.8)
                reduceMotion: root.reduceMotion
            }
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop { position: 0; color: root.colors.playerA }
                GradientStop { position: Math.max(0, Math.min(1, shareBorder.split)); color: root.colors.playerA }
                GradientStop { position: Math.max(0, Math.min(1, shareBorder.split + 0.0001)); color: root.colors.playerB }
                GradientStop { position: 1; color: root.colors.playerB }
            }
        }
        Rectangle {
            objectName: "duelCardFace"
            x: root.hasRight ? 3 : 0
            y: x
            width: parent.width - 2 * x
            height: parent.height - 4 - 2 * x
            radius: 24 - x
            color: root.colors.surface
        }

        Column {
            id: cardContent

            x: root.compact ? 16 : 12
            y: x
            width: parent.width - 2 * x
            spacing: 16

            // --- Score row ---
            Item {
                id: scoreRow

                objectName: "scoreRow"

                readonly property real blockWidth: scoreBlock.implicitWidth
                // Compact pages take the first arrangement that fits: tiles in rows, stacked
                // tiles beside the score, or the score above two stacked tiles.
                readonly property int arrangement: barState.arrangementFor(root.hasRight, root.compact, width, blockWidth,
                                                                            leftTile.rowWidth, leftTile.stackedWidth,
                                                                            rightTile.rowWidth, rightTile.stackedWidth)
                readonly property real tileWidth: arrangement === DuelBarState.ScoreAbove ? (width - 12) / 2 : (width - blockWidth - 16) / 2

                width: parent.width
                height: arrangement === DuelBarState.Alone ? leftTile.implicitHeight
                      : arrangement === DuelBarState.ScoreAbove ? scoreBlock.implicitHeight + 12 + Math.max(leftTile.implicitHeight, rightTile.implicitHeight)
                      : Math.max(leftTile.implicitHeight, rightTile.implicitHeight, scoreBlock.implicitHeight)

                Accessible.role: scoreRow.arrangement === DuelBarState.Alone ? Accessible.StaticText : Accessible.Grouping
                Accessible.name: scoreRow.arrangement === DuelBarState.Alone ? barState.summary : ""

                DuelSideTile {
                    id: leftTile

                    objectName: "leftTile"
                    x: 0
                    y: scoreRow.arrangement === DuelBarState.ScoreAbove ? scoreBlock.implicitHeight + 12
                       : (scoreRow.height - height) / 2
                    width: scoreRow.arrangement === DuelBarState.Alone ? scoreRow.width : scoreRow.tileWidth
                    height: implicitHeight
                    tile: barState.left
                    leading: true
                    stacked: scoreRow.arrangement >= DuelBarState.Stacked
                    nameLines: scoreRow.arrangement === DuelBarState.ScoreAbove ? 2 : 1
                    silent: true
                    expanded: root.expanded
                    highlighted: barState.highlighted
                    widthClass: root.widthClass
                    loader: root.loader
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onToggled: root.screen.duelBarExpanded = !root.expanded
                }

                Row {
                    id: scoreBlock

                    objectName: "scoreBlock"
                    visible: root.hasRight
                    x: scoreRow.arrangement === DuelBarState.ScoreAbove ? (scoreRow.width - implicitWidth) / 2 : scoreRow.tileWidth + 8
                    y: scoreRow.arrangement === DuelBarState.ScoreAbove ? 0 : (scoreRow.height - height) / 2
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: barState.summary

                    CheerMascot {
                        objectName: "cheerMascotSide"
                        anchors.verticalCenter: parent.verticalCenter
                        shown: barState.cheer && !root.compact
                        size: 40
                        reduceMotion: root.reduceMotion
                        textScale: root.textScale
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true

                        CheerMascot {
                            objectName: "cheerMascotTop"
                            anchors.horizontalCenter: parent.horizontalCenter
                            shown: barState.cheer && root.compact
                            size: 56
                            reduceMotion: root.reduceMotion
                            textScale: root.textScale
                        }
                        Item {
                            id: scoreLine

                            objectName: "scoreLine"
                            anchors.horizontalCenter: parent.horizontalCenter

                            readonly property font fullFont: Brand.font(root.compact ? Brand.LargeTitle : Brand.Title2, root.textScale)
                            // One line that shrinks down to half its size when the card is too narrow.
                            readonly property real factor: barState.scoreFactorFor(fullWidth.advanceWidth, scoreRow.width)
                            readonly property font scoreFont: Qt.font({
                                family: fullFont.family,
                                weight: fullFont.weight,
                                pixelSize: barState.scorePixelSizeFor(fullFont.pixelSize, factor)
                            })
                            // The numbers count when the week's sum changes (a spring); else they
                            // change at once.
                            property string leftText
                            property string rightText
                            property int sum: 0
                            property dkMotionCurve counting: DKMotion.none()

                            function show(): void {
                                const next = barState.leftWeek + barState.rightWeek;
                                scoreLine.counting = next !== scoreLine.sum && !root.reduceMotion
                                    ? DKMotion.spring(0.6, 0.9) : DKMotion.none();
                                scoreLine.sum = next;
                                scoreLine.leftText = String(barState.leftWeek);
                                scoreLine.rightText = String(barState.rightWeek);
                            }

                            width: numbers.implicitWidth
                            height: numbers.implicitHeight
                            Component.onCompleted: show()

                            Connections {
                                target: barState

                                function onChanged() {
                                    scoreLine.show();
                                }
                            }
                            TextMetrics {
                                id: fullWidth

                                font: scoreLine.fullFont
                                text: scoreLine.leftText + " : " + scoreLine.rightText
                            }
                            Row {
                                id: numbers

                                spacing: 4

                                DKNumericText {
                                    objectName: "leftWeek"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: scoreLine.leftText
                                    font: scoreLine.scoreFont
                                    color: root.colors.ink
                                    curve: scoreLine.counting
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: ":"
                                    textFormat: Text.PlainText
                                    font: scoreLine.scoreFont
                                    color: root.colors.inkMuted
                                }
                                DKNumericText {
                                    objectName: "rightWeek"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: scoreLine.rightText
                                    font: scoreLine.scoreFont
                                    color: root.colors.ink
                                    curve: scoreLine.counting
                                }
                            }
                        }
                        Text {
                            objectName: "weekCaption"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Woche"
                            textFormat: Text.PlainText
                            font: Brand.font(Brand.Footnote, root.textScale)
                            color: root.colors.inkMuted
                        }
                    }
                }

                DuelSideTile {
                    id: rightTile

                    objectName: "rightTile"
                    visible: root.hasRight
                    x: scoreRow.arrangement === DuelBarState.ScoreAbove ? scoreRow.tileWidth + 12 : scoreRow.width - width
                    y: leftTile.y
                    width: scoreRow.tileWidth
                    height: implicitHeight
                    tile: root.rightTile
                    leading: false
                    stacked: scoreRow.arrangement >= DuelBarState.Stacked
                    nameLines: scoreRow.arrangement === DuelBarState.ScoreAbove ? 2 : 1
                    silent: true
                    expanded: root.expanded
                    highlighted: barState.highlighted
                    widthClass: root.widthClass
                    loader: root.loader
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onToggled: root.screen.duelBarExpanded = !root.expanded
                }
            }

            // --- Note pills; the summary says the same ---
            FlowLayout {
                objectName: "duelNotes"
                width: parent.width
                visible: barState.notes.length > 0
                spacing: 8
                Accessible.ignored: true

                Repeater {
                    model: barState.notes

                    delegate: MVPill {
                        required property var modelData

                        text: modelData.text
                        colorScheme: root.colorScheme // qmllint disable unqualified
                        textScale: root.textScale // qmllint disable unqualified
                        Accessible.name: modelData.accessibleName
                    }
                }
            }
        }
    }

    GhostButtonStyle {
        objectName: "nudgeButton"
        width: parent.width
        visible: barState.nudge !== null && barState.nudge !== undefined
        text: visible ? barState.nudge.label : ""
        enabled: visible && barState.nudge.enabled
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        Accessible.name: visible ? barState.nudge.accessibleName : ""
        Accessible.description: visible ? barState.nudge.value : ""
        onClicked: barState.nudgePartner()
    }

    PartnerRows {
        objectName: "partnerRows"
        x: 4
        width: parent.width - 8
        readonly property bool shown: root.expanded && barState.hasPartnerPlan
        visible: opacity > 0
        opacity: shown ? 1 : 0
        items: root.screen.partnerItems
        partnerName: barState.packOwner
        colorScheme: root.colorScheme
        textScale: root.textScale
        onProofRequested: id => root.screen.requestProof(id)

        BrandAnimationModifier on opacity {
            reduceMotion: root.reduceMotion
            carriesOpacity: true
            duration: 200
        }
    }

    Loader {
        objectName: "weekCardSlot"
        width: parent.width
        active: root.showsWeek && root.weekCard !== null
        visible: active
        sourceComponent: root.weekCard
    }

    // The cheering mascot: it enters and leaves with a fade and a scale from 85 % about its centre,
    // on the bar's spring for `cheer`; under reduce motion it only fades.
    component CheerMascot: TrioImage {
        id: mascot

        property bool shown: false
        property bool reduceMotion: false

        visible: opacity > 0
        opacity: shown ? 1 : 0
        scale: shown || reduceMotion ? 1 : 0.85
        asset: "trio-cheer"

        DuelMotion on opacity {
            curve: DKMotion.spring(0.4, 0.85)
            carriesOpacity: true
            reduceMotion: mascot.reduceMotion
        }
        // The scale is motion: under reduce motion the mascot stands at its size and only fades.
        DuelMotion on scale {
            curve: DKMotion.spring(0.4, 0.85)
            reduceMotion: mascot.reduceMotion
        }
    }
}
