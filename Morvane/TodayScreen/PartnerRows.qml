pragma ComponentBehavior: Bound
import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// The partner's pack, one row per item, keyed by item id: done or open, the title, the joker and
// carried-day marks and, for a done item, its proof note. The partner's proof control comes with
// the proof views; `proofRequested` is what it will report.
Column {
    id: root

    required property PlanItemListModel items
    property string partnerName
    property int colorScheme: Brand.Light
    property real textScale: 1

    readonly property brandColors colors: Brand.colors(colorScheme)

    signal proofRequested(int itemID)

    spacing: 8

    Repeater {
        model: root.items

        delegate: Column {
            id: entry

            required property int itemID
            required property string title
            required property bool done
            required property bool joker
            required property var carriedDay
            required property var carriedText
            required property var note

            objectName: "partnerRow-" + itemID
            width: root.width
            spacing: 4

            Row {
                width: parent.width
                spacing: 8

                Accessible.role: Accessible.StaticText
                Accessible.name: entry.title + (entry.joker ? ", Joker" : "")
                                 + (entry.carriedDay !== null && entry.carriedDay !== undefined
                                        ? ", seit " + entry.carriedDay + " Tagen offen" : "")
                Accessible.description: entry.done ? "erledigt" : "offen"

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.done ? "✔" : "○"
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.Body, root.textScale)
                    color: entry.done ? root.colors.good : root.colors.inkMuted
                    Accessible.ignored: true
                }
                Text {
                    objectName: "title"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.width - 32)
                    text: entry.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.ink
                    Accessible.ignored: true
                }
                MVPill {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: entry.joker
                    text: "Joker"
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    Accessible.ignored: true
                }
                MVPill {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: entry.carriedText !== null && entry.carriedText !== undefined
                    text: visible ? String(entry.carriedText) : ""
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    Accessible.ignored: true
                }
            }
            Text {
                objectName: "note"
                x: 32
                width: parent.width - 32
                visible: entry.note !== null && entry.note !== undefined
                text: visible ? String(entry.note) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.name: "Nachweis von " + root.partnerName + ": " + entry.title
                Accessible.description: text
            }
        }
    }
}
