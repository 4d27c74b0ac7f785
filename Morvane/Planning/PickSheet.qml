pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit
import Morvane.Brand
import Morvane.Planning

// The sheet in which the user picks one title for the pack from a long list, with a search that
// ignores case and accents. It lives inside the window that opens it (a popup, never a window of
// its own), so over the guard it stays on the overlay. A tap on a row emits `pick` and leaves the
// sheet open; the host decides whether to close it. "Fertig", Escape and a click outside close it.
// The search starts empty each time the sheet opens.
//     PickSheet { id: sheet; title: "Alle Todos"; titles: list; sources: reasons
//                 onPick: title => model.fillFirstEmptyMain(title) }
//     sheet.open()
QQC2.Popup {
    id: root
    DKSpokenDialog.name: root.title

    // The heading, and the subject of the search field's name. Shown as given.
    property string title
    // The candidate titles, in the order shown.
    property var titles: []
    // No free field: every row is disabled and the subline says so.
    property bool isFull: false
    // The subline when not full, or null for the default line.
    property var prompt: null
    // One secondary line per title at the same position, or null for none. A title past the end
    // of a shorter list shows without one.
    property var sources: null
    // Shows the search field whatever the number of titles.
    property bool alwaysSearches: false
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    // The search text; view state.
    property string query

    signal pick(string title)

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var rows: PlanningRules.pickRows(root.titles, root.sources, root.query)
    readonly property bool searches: PlanningRules.pickShowsSearchField(root.alwaysSearches, root.titles.length)

    function dismiss(): void {
        close()
    }

    onAboutToShow: root.query = ""
    onClosed: root.query = ""

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(parent.width - 32, 640) : 640
    height: parent ? Math.max(0, parent.height - 32) : 640
    modal: true
    dim: true
    focus: true
    readonly property SheetFocus focusReturn: SheetFocus { popup: root }
    padding: 0
    closePolicy: QQC2.Popup.CloseOnEscape | QQC2.Popup.CloseOnPressOutside

    background: Rectangle {
        color: root.colors.bg
        radius: 24
    }

    FocusScope {
        objectName: "content"
        anchors.fill: parent
        focus: true
        // Return belongs to "Fertig" unless the search field owns it.
        Keys.onReturnPressed: root.dismiss()
        Keys.onEnterPressed: root.dismiss()

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            Text {
                objectName: "heading"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Title2, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                objectName: "subline"
                DKSpoken.role: Accessible.StaticText
                Layout.fillWidth: true
                text: PlanningRules.pickSubline(root.isFull, root.prompt)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
            }

            PlainFieldModifier {
                id: searchBox
                objectName: "searchBox"
                Layout.fillWidth: true
                Layout.preferredHeight: searchField.implicitHeight
                visible: root.searches
                ring: root.colors.ink
                hasRing: true
                field: searchField

                MVField {
                    id: searchField
                    objectName: "searchField"
                    anchors.fill: parent
                    placeholderText: "Suchen"
                    inputMethodHints: Qt.ImhNoPredictiveText
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    text: root.query
                    Accessible.name: root.title + " durchsuchen"
                    onTextEdited: root.query = text
                    Keys.onReturnPressed: event => event.accepted = true
                    Keys.onEnterPressed: event => event.accepted = true
                }
            }

            ListView {
                id: list
                objectName: "list"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                model: root.rows
                onMovementStarted: searchField.focus = false
                QQC2.ScrollBar.vertical: QQC2.ScrollBar { policy: QQC2.ScrollBar.AsNeeded }

                MVFollowFocus {
                    flickable: list
                }

                delegate: PickRow {}

                Text {
                    objectName: "nothingFound"
                    DKSpoken.role: Accessible.StaticText
                    width: list.width
                    visible: list.count === 0
                    text: "Nichts gefunden."
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.inkMuted
                }
            }

            ChunkyButtonStyle {
                objectName: "doneButton"
                Layout.fillWidth: true
                text: "Fertig"
                kind: ChunkyButtonStyle.Primary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.dismiss()
            }
        }
    }

    component PickRow: QQC2.AbstractButton {
        id: row

        required property var modelData
        required property int index

        objectName: "row" + index
        width: ListView.view.width
        enabled: !root.isFull
        hoverEnabled: true
        padding: 0
        implicitHeight: Math.max(44, labels.implicitHeight + 16)
        opacity: enabled ? 1 : 0.5

        Accessible.role: Accessible.Button
        Accessible.name: row.modelData.accessibleName
        Accessible.onPressAction: if (enabled) clicked()

        onClicked: root.pick(row.modelData.title)

        MVPointerArea {
            id: rowPointer
            anchors.fill: parent
            isEnabled: row.enabled
            reduceMotion: root.reduceMotion
        }
        // Inside the row: the list clips at its edges.
        MVFocusRing {
            anchors.fill: parent
            anchors.margins: 6
            color: root.colors.ink
            visible: row.visualFocus
        }

        background: Rectangle {
            radius: 16
            color: rowPointer.shown ? root.colors.surface2 : root.colors.surface
            border.width: 2
            border.color: root.colors.line
        }

        Column {
            id: labels
            x: 16
            y: Math.max(8, (row.height - height) / 2)
            width: row.width - 32
            spacing: 4

            Text {
                width: parent.width
                text: row.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.BodyBold, root.textScale)
                color: root.colors.ink
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                visible: row.modelData.source !== null
                text: row.modelData.source ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.ignored: true
            }
        }
    }
}
