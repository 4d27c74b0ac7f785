import QtQuick
import QtQuick.Layouts
import Morvane.Brand

// Stand-in for the planning module's stale decision row until it lands: the long-open title,
// its day count and the three decisions.
ColumnLayout {
    id: root

    property string title
    property int days: 0
    property var split: null
    property var drop: null
    property var keep: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property brandColors colors: Brand.colors(colorScheme)

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: "„" + root.title + "“ ist seit " + root.days + " Tagen offen."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: root.colors.ink
        font: Brand.font(Brand.BodyBold, root.textScale)
    }
    RowLayout {
        spacing: 8
        GhostButtonStyle { objectName: "staleSplit"; text: "Kleiner machen"; colorScheme: root.colorScheme; textScale: root.textScale; onClicked: if (root.split) root.split() }
        GhostButtonStyle { objectName: "staleDrop"; text: "Streichen"; colorScheme: root.colorScheme; textScale: root.textScale; onClicked: if (root.drop) root.drop() }
        GhostButtonStyle { objectName: "staleKeep"; text: "Behalten"; colorScheme: root.colorScheme; textScale: root.textScale; onClicked: if (root.keep) root.keep() }
    }
}
