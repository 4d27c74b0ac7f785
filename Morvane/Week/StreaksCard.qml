pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Week

// The streaks of the week screen: the user's tile first, the partner's beside it.
CardModifier {
    id: root

    required property var tiles   // [{name, days, accessibleName}]
    property int widthClass: BrandLayout.Compact
    property real textScale: 1
    property bool accessibilitySize: false

    objectName: "streaksCard"
    fill: colors.surface
    edge: colors.edgeCard

    Column {
        width: parent.width
        spacing: 12

        SectionTitleModifier {
            width: parent.width
            text: "Serien"
            widthClass: root.widthClass
            colorScheme: root.colorScheme
            textScale: root.textScale
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Grid {
            id: tileGrid

            width: parent.width
            columns: root.accessibilitySize ? 1 : Math.max(1, root.tiles.length)
            columnSpacing: 32
            rowSpacing: 32

            Repeater {
                model: root.tiles

                delegate: Column {
                    id: tile

                    required property var modelData
                    required property int index

                    objectName: "streakTile" + index
                    width: (tileGrid.width - (tileGrid.columns - 1) * 32) / tileGrid.columns
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.accessibleName

                    DKTemplateImage {
                        objectName: "flame"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 34 * root.textScale
                        height: width
                        source: Brand.pictureUrl("flame")
                        color: tile.modelData.days >= 1 ? root.colors.warn : root.colors.inkMuted
                        Accessible.ignored: true
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: String(tile.modelData.days)
                        textFormat: Text.PlainText
                        font: Brand.font(Brand.LargeTitle, root.textScale)
                        color: root.colors.ink
                        Accessible.ignored: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Footnote, root.textScale)
                        color: root.colors.ink
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
