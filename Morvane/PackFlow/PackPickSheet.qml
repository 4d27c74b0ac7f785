pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand

// Stand-in for the planning module's pick sheet until it lands: "Alle Todos" in a popup of the
// window, a search field and the titles with their sources.
QQC2.Popup {
    id: root

    property string title: "Alle Todos"
    property var titles: []
    property var sources: []
    property var pickAction: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var shownIndexes: {
        const q = search.text.trim().toLocaleLowerCase();
        const out = [];
        for (let i = 0; i < titles.length; ++i) {
            if (q.length === 0 || String(titles[i]).toLocaleLowerCase().indexOf(q) >= 0)
                out.push(i);
        }
        return out;
    }

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(520, (parent ? parent.width : 520) - 32)
    height: Math.min(560, (parent ? parent.height : 560) - 32)
    padding: 16
    onOpened: search.forceActiveFocus()
    background: Rectangle { radius: 24; color: root.colors.surface }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Text {
            text: root.title
            textFormat: Text.PlainText
            color: root.colors.ink
            font: Brand.font(Brand.Title2, root.textScale)
            Accessible.role: Accessible.Heading
        }
        QQC2.TextField {
            id: search
            objectName: "pickSearch"
            Layout.fillWidth: true
            placeholderText: "Suchen"
            font: Brand.font(Brand.BodyBold, root.textScale)
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.shownIndexes
            delegate: QQC2.ItemDelegate {
                id: row
                required property var modelData
                width: ListView.view.width
                text: String(root.titles[modelData])
                Accessible.name: text + ", " + String(root.sources[modelData] ?? "")
                onClicked: if (root.pickAction) root.pickAction(text)
            }
        }
        QQC2.Button {
            text: "Abbrechen"
            onClicked: root.close()
        }
    }
}
