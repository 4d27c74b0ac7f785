import QtQuick
import DesignKit
import Morvane.Brand

// One card of the week card's attention section: the figure's avatar, a caption over the main
// text, and the button that answers, ticks or thanks. The proposals sit on the neutral card
// surface on medium and wide pages; everything else is coloured in the figure's palette.
Item {
    id: root

    required property var card   // {name, slot, photo, blob, caption, text, button, proposal}
    property bool busy: false
    property int widthClass: BrandLayout.Compact
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property mvPlayerPalette palette: Brand.palette(card.slot, colorScheme)
    readonly property bool coloured: !card.proposal || widthClass === BrandLayout.Compact
    readonly property color textColor: coloured ? palette.onFill : colors.ink
    readonly property color captionColor: coloured ? palette.onFill : colors.inkMuted
    readonly property color ledgeColor: Brand.cardLedge(palette.fill, colorScheme)
    readonly property real sideInset: coloured ? 24 : 16
    readonly property real topInset: 16

    signal pressed()

    implicitHeight: coloured ? line.height + 2 * topInset + 5 : line.height + 32 + 4
    Accessible.role: Accessible.Grouping
    Accessible.name: card.caption

    // Coloured surface: the face over its ledge 5 lower.
    Rectangle {
        visible: root.coloured
        y: 5
        width: root.width
        height: root.height - 5
        radius: 24
        color: root.ledgeColor
    }
    Rectangle {
        visible: root.coloured
        width: root.width
        height: root.height - 5
        radius: 24
        color: root.palette.fill
    }
    // Neutral surface: the brand card.
    CardModifier {
        visible: !root.coloured
        anchors.fill: parent
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme
    }

    Item {
        id: line

        x: root.sideInset
        y: root.topInset
        width: root.width - 2 * root.sideInset
        height: Math.max(avatar.height, content.height)

        WeekFigure {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            figure: root.card
            size: 56
            loader: root.loader
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
        }

        Item {
            id: content

            readonly property real available: line.width - avatar.width - 12
            readonly property bool fits: header.naturalWidth + 12 + button.implicitWidth <= available

            x: avatar.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: available
            height: fits ? Math.max(header.height, button.height) : header.height + 12 + button.height

            Column {
                id: header

                readonly property real naturalWidth: Math.max(captionText.implicitWidth, mainText.implicitWidth)

                width: content.fits ? content.width - 12 - button.width : content.width
                y: content.fits ? (content.height - height) / 2 : 0
                spacing: 4

                Text {
                    id: captionText

                    objectName: "cardCaption"
                    width: parent.width
                    text: root.card.caption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.CaptionExtraBold, root.textScale)
                    color: root.captionColor
                }
                Text {
                    id: mainText
                    DKSpoken.role: Accessible.StaticText

                    objectName: "cardText"
                    width: parent.width
                    text: root.card.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Title3, root.textScale)
                    color: root.textColor
                }
            }
            ChunkyButtonStyle {
                id: button

                objectName: "cardButton"
                x: content.fits ? content.width - width : 0
                y: content.fits ? (content.height - height) / 2 : header.height + 12
                width: implicitWidth
                text: root.card.button
                // Proposals answer in the secondary look on the neutral surface.
                kind: root.card.proposal && !root.coloured ? ChunkyButtonStyle.Secondary : ChunkyButtonStyle.Light
                enabled: !root.busy
                playerPalette: root.palette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.pressed()
            }
        }
    }
}
