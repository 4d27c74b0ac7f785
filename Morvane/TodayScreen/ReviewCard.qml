pragma ComponentBehavior: Bound
import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// The weekly review: the result and the stake, what kept wandering, the best day and the week's
// points, then "Weiter", which reports `dismiss`.
Item {
    id: root

    // A WeekReview.
    required property var review
    property string dayKey
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property var content: TodayScreenTexts.reviewCard(review, dayKey)
    readonly property brandColors colors: Brand.colors(colorScheme)

    signal dismiss()

    function present(value: var): bool {
        return value !== null && value !== undefined
    }

    implicitHeight: card.implicitHeight

    CardModifier {
        id: card

        width: root.widthClass === BrandLayout.Compact ? root.width : Math.min(root.width, 680)
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme

        Column {
            width: parent.width
            spacing: 16

            Text {
                width: parent.width
                text: "Deine Woche"
                textFormat: Text.PlainText
                font: Brand.font(Brand.Headline, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "resultLine"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                visible: root.present(root.content.resultLine)
                text: visible ? String(root.content.resultLine) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                color: root.colors.ink
            }
            Text {
                objectName: "stakeLine"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                visible: root.present(root.content.stakeLine)
                text: visible ? String(root.content.stakeLine) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.ink
            }
            Text {
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                text: root.content.wanderedLines.length > 0 ? "Immer wieder gewandert:" : "Kein Punkt ist diese Woche gewandert."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: root.content.wanderedLines.length > 0 ? Brand.font(Brand.BodyBold, root.textScale)
                                                              : Brand.font(Brand.Body, root.textScale)
                color: root.colors.ink
            }
            Repeater {
                model: root.content.wanderedLines

                delegate: Text {
                    required property string modelData
                    DKSpoken.role: Accessible.StaticText

                    width: parent.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.ink
                }
            }
            Text {
                objectName: "bestDayLine"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                visible: root.present(root.content.bestDayLine)
                // Built from escaped pieces; the day's name is the bold part.
                text: visible ? String(root.content.bestDayLine) : ""
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.ink
            }
            Text {
                objectName: "weekPointsLine"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                visible: root.present(root.content.pointsLine)
                text: visible ? String(root.content.pointsLine) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.ink
            }
            ChunkyButtonStyle {
                objectName: "reviewContinue"
                width: parent.width
                text: "Weiter"
                kind: ChunkyButtonStyle.Secondary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.dismiss()
            }
        }
    }
}
