pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Week

// The history of the week screen: the heading "Letzte Wochen", the record ("Bilanz") and one row
// per finished week, or a friendly empty card before the first week has finished.
Column {
    id: root

    required property WeekScreenState screen
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool accessibilitySize: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var record: screen.record

    objectName: "historySection"
    spacing: 12

    SectionTitleModifier {
        width: parent.width
        text: "Letzte Wochen"
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    CardModifier {
        objectName: "emptyHistory"
        width: parent.width
        visible: !root.screen.hasFinishedWeeks
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme

        Column {
            width: parent.width
            spacing: 12

            TrioImage {
                anchors.horizontalCenter: parent.horizontalCenter
                asset: "trio-sleep"
                size: 120
                textScale: root.textScale
            }
            Text {
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Noch keine fertige Woche."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, root.textScale)
                color: root.colors.inkMuted
            }
        }
    }

    // The record.
    CardModifier {
        objectName: "recordCard"
        width: parent.width
        visible: root.screen.hasFinishedWeeks
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme
        Accessible.role: Accessible.StaticText
        Accessible.name: root.record.accessibleName ?? ""

        Column {
            width: parent.width
            spacing: 4
            Accessible.ignored: true

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Bilanz"
                textFormat: Text.PlainText
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
            }
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: root.accessibilitySize ? 1 : 3
                columnSpacing: 12
                rowSpacing: 4
                horizontalItemAlignment: Grid.AlignHCenter
                verticalItemAlignment: Grid.AlignVCenter

                Text {
                    text: root.record.leftName ?? ""
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.BodyExtraBold, root.textScale)
                    color: root.colors.ink
                }
                Text {
                    objectName: "recordScore"
                    text: (root.record.leftCount ?? 0) + " : " + (root.record.rightCount ?? 0)
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.Title2, root.textScale)
                    color: root.colors.ink
                }
                Text {
                    text: root.record.rightName ?? ""
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.BodyExtraBold, root.textScale)
                    color: root.colors.ink
                }
            }
            Text {
                objectName: "recordDraws"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: (root.record.draws ?? 0) >= 1
                text: (root.record.draws ?? 0) + " unentschieden"
                textFormat: Text.PlainText
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
            }
        }
    }

    // One row per finished week, built as they scroll into view.
    CardModifier {
        objectName: "weekRows"
        width: parent.width
        visible: root.screen.hasFinishedWeeks
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme

        Column {
            width: parent.width

            Repeater {
                model: root.screen.history

                delegate: Column {
                    id: weekRow

                    required property var row
                    required property string key

                    objectName: "weekRow-" + key
                    width: parent.width
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.accessibleName

                    Grid {
                        id: rowLine

                        readonly property Text template: Text {
                            text: "00.00.–00.00."
                            textFormat: Text.PlainText
                            font: Brand.font(Brand.Footnote, root.textScale)
                        }
                        readonly property Text scoreTemplate: Text {
                            text: "00"
                            textFormat: Text.PlainText
                            font: Brand.font(Brand.BodyExtraBold, root.textScale)
                        }

                        width: parent.width
                        topPadding: 8
                        bottomPadding: 8
                        columns: root.accessibilitySize ? 1 : 4
                        columnSpacing: 12
                        rowSpacing: 4
                        verticalItemAlignment: Grid.AlignVCenter
                        Accessible.ignored: true

                        Text {
                            width: Math.max(rowLine.template.implicitWidth, implicitWidth)
                            horizontalAlignment: root.accessibilitySize ? Text.AlignLeft : Text.AlignRight
                            text: weekRow.row.range
                            textFormat: Text.PlainText
                            font: Brand.font(Brand.Footnote, root.textScale)
                            color: root.colors.inkMuted
                        }
                        Row {
                            spacing: 4

                            Text {
                                width: Math.max(rowLine.scoreTemplate.implicitWidth, implicitWidth)
                                horizontalAlignment: Text.AlignRight
                                text: String(weekRow.row.leftScore)
                                textFormat: Text.PlainText
                                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                                color: root.colors.ink
                            }
                            Text {
                                text: ":"
                                textFormat: Text.PlainText
                                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                                color: root.colors.ink
                            }
                            Text {
                                width: Math.max(rowLine.scoreTemplate.implicitWidth, implicitWidth)
                                text: String(weekRow.row.rightScore)
                                textFormat: Text.PlainText
                                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                                color: root.colors.ink
                            }
                        }
                        // The gap that pushes the result to the trailing edge.
                        Item {
                            visible: !root.accessibilitySize
                            width: Math.max(0, rowLine.width - (rowLine.children[0] as Item).width
                                                - (rowLine.children[1] as Item).width - result.width - 36)
                            height: 1
                        }
                        Row {
                            id: result

                            spacing: 4

                            DKTemplateImage {
                                visible: weekRow.row.result === "winner"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18 * root.textScale
                                height: width
                                source: Brand.pictureUrl("trophy")
                                color: root.colors.warn
                                Accessible.ignored: true
                            }
                            Text {
                                objectName: "rowResult"
                                text: weekRow.row.result === "winner" ? weekRow.row.winner
                                    : weekRow.row.result === "unscored" ? "ohne Wertung" : "unentschieden"
                                textFormat: Text.PlainText
                                font: weekRow.row.result === "winner" ? Brand.font(Brand.BodyExtraBold, root.textScale)
                                                                     : Brand.font(Brand.Footnote, root.textScale)
                                color: weekRow.row.result === "winner" ? root.colors.ink : root.colors.inkMuted
                            }
                        }
                    }
                    MVHairline {
                        width: parent.width
                        visible: !weekRow.row.last
                        colorScheme: root.colorScheme
                    }
                }
            }
        }
    }
}
