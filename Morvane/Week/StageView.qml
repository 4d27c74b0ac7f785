pragma ComponentBehavior: Bound

import QtQuick
import Morvane.Brand
import Morvane.Week

// The duel stage: both players' figures, names and points on their halves of a diagonally split
// card (slot a left), the unit between them, a bar comparing two numbers and a mascot below. On
// first appearance the figures slide in, the numbers roll up from 0 and the bar swings from the
// middle to its share; under reduce motion everything stands at once.
Item {
    id: root

    property var duel: null                  // Duel
    property int points: StageRules.Week
    property string unit
    property string mascotAsset: "trio-trophy"
    property var buddies: null               // [{slot, done}] in place of the trio
    property var bar: null                   // {label, left, right}; null: the week's points
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    property bool accessibilitySize: StageRules.accessibilitySize(textScale)

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var stage: StageRules.layout(duel, points, unit, bar)
    readonly property real mascotHeight: 96 * textScale
    property bool entered: false
    readonly property real shownShare: entered ? stage.share : 0.5

    objectName: "stageView"
    implicitHeight: card.height + 4
    Accessible.role: Accessible.StaticText
    Accessible.name: stage.accessibleName

    Component.onCompleted: entered = true

    // The hard shadow 4 below.
    Rectangle {
        y: 4
        width: root.width
        height: card.height
        radius: 24
        color: root.colors.shadowSoft
    }

    Rectangle {
        id: card

        width: root.width
        height: stack.height + 16
        radius: 24
        color: root.colors.playerB

        DiagonalSplitShape {
            objectName: "diagonal"
            anchors.fill: parent
            radius: 24
            color: root.colors.playerA
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            gradient: Gradient {
                GradientStop { position: 0; color: root.colors.shine }
                GradientStop { position: 0.5; color: "transparent" }
            }
        }
        Column {
            id: stack

            width: parent.width
            Accessible.ignored: true

            // Header: wide row when it fits and the text is not at an accessibility size.
            Item {
                id: header

                readonly property bool wideRow: !root.accessibilitySize
                    && leftColumn.naturalWidth + rightColumn.naturalWidth + unitPill.implicitWidth + 32 + 32 <= width

                width: parent.width
                height: (wideRow ? Math.max(leftColumn.height, rightColumn.height, unitPill.height + 24)
                                 : Math.max(leftColumn.height, rightColumn.height) + 12 + unitPill.height) + 32

                StagePlayerColumn {
                    id: leftColumn

                    entered: root.entered
                    loader: root.loader
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    x: 16
                    y: 16
                    width: header.wideRow ? (header.width - 32 - 32 - unitPill.width) / 2 : (header.width - 32 - 8) / 2
                    side: root.stage.left
                    leftSide: true
                }
                StagePill {
                    id: unitPill

                    maxWidth: root.width - 32
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    objectName: "unitPill"
                    x: header.wideRow ? leftColumn.x + leftColumn.width + 16 : (header.width - width) / 2
                    y: header.wideRow ? 16 + 24 : 16 + Math.max(leftColumn.height, rightColumn.height) + 12
                    text: root.unit
                }
                StagePlayerColumn {
                    id: rightColumn

                    entered: root.entered
                    loader: root.loader
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    x: header.width - 16 - width
                    y: 16
                    width: leftColumn.width
                    side: root.stage.right
                    leftSide: false
                }
            }

            // The bar and its caption.
            Column {
                x: 24
                width: parent.width - 48
                spacing: 4

                Rectangle {
                    objectName: "bar"
                    width: parent.width
                    height: 12
                    radius: 6
                    color: root.colors.scrimLight
                    clip: true

                    Rectangle {
                        objectName: "barFill"
                        width: parent.width * root.shownShare
                        height: parent.height
                        radius: 6
                        color: root.colors.white

                        Behavior on width {
                            enabled: !root.reduceMotion
                            SpringAnimation { spring: 3; damping: 0.35; epsilon: 0.25 }
                        }
                    }
                }
                StagePill {
                    objectName: "barCaption"
                    maxWidth: root.width - 32
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.stage.caption
                }
            }

            // The mascot, 12 below the bar.
            Item {
                width: parent.width
                height: 12 + (root.buddies ? buddyRow.height : root.mascotHeight)

                TrioImage {
                    objectName: "stageMascot"
                    visible: !root.buddies
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    asset: root.mascotAsset
                    size: 96
                    textScale: root.textScale
                }
                Row {
                    id: buddyRow

                    visible: !!root.buddies
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    spacing: 8

                    Repeater {
                        model: root.buddies ?? []

                        delegate: BuddyImage {
                            required property var modelData

                            slot: modelData.slot
                            pose: modelData.done ? "done" : "waiting"
                            size: 56
                            breathes: true
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                    }
                }
            }
        }
    }
}
