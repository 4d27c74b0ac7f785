pragma ComponentBehavior: Bound
import QtQuick
import Morvane.Brand
import Morvane.Planning

// The week's duel in one line: a pill per player with today's points in the player's colours
// (slot a first), then "Woche 12 : 9". When that does not fit the width it is given, the week
// score goes; when even the pills do not fit, nothing shows. Read as one element.
//     DuelLine { duel: model.today.duel; width: 400 }
Item {
    id: root

    // The day reply's Duel.
    property var duel: null
    property int colorScheme: Brand.Light
    property real textScale: 1

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var sides: root.duel ? PlanningRules.duelSides(root.duel) : []
    readonly property string weekScore: root.duel ? PlanningRules.duelWeekScore(root.duel) : ""
    readonly property real pillsWidth: pills.implicitWidth
    readonly property real fullWidth: pillsWidth + (weekScore.length > 0 ? 12 + scoreText.implicitWidth : 0)
    // 2: the full row, 1: without the week score, 0: nothing.
    readonly property int shown: fullWidth <= width ? 2 : pillsWidth <= width ? 1 : 0

    implicitWidth: fullWidth
    implicitHeight: shown > 0 ? Math.max(pills.implicitHeight, scoreText.implicitHeight) : 0
    // For rows aligned on the first text baseline.
    baselineOffset: scoreText.y + scoreText.baselineOffset

    Accessible.role: Accessible.StaticText
    Accessible.name: root.duel ? PlanningRules.duelLabel(root.duel) : ""

    Row {
        id: line
        objectName: "line"
        visible: root.shown > 0
        height: root.height
        spacing: 12

        Row {
            id: pills
            spacing: 12
            anchors.verticalCenter: parent.verticalCenter

            Repeater {
                model: root.sides
                Rectangle {
                    id: pill
                    required property var modelData
                    readonly property mvPlayerPalette palette: modelData.slotB ? root.colors.paletteB : root.colors.paletteA
                    objectName: "pill"
                    width: pillText.implicitWidth + 24
                    height: pillText.implicitHeight + 8
                    radius: height / 2
                    color: palette.fill
                    Accessible.ignored: true

                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: pill.modelData.text
                        textFormat: Text.PlainText
                        font: Brand.font(Brand.BodyExtraBold, root.textScale)
                        color: pill.palette.onFill
                        Accessible.ignored: true
                    }
                }
            }
        }

        Text {
            id: scoreText
            objectName: "weekScore"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shown === 2 && root.weekScore.length > 0
            text: root.weekScore
            textFormat: Text.PlainText
            font: Brand.font(Brand.Footnote, root.textScale)
            color: root.colors.inkMuted
            Accessible.ignored: true
        }
    }
}
