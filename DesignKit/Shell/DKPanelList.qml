import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit

// A sectioned, scrolling selection list for a content column. The caller draws the rows (`row`, given the
// item and whether it is selected); the list adds section headers, the hover and selection background,
// the focus ring, click selection and arrow keys that skip rows `isSelectable` refuses and scroll to the
// row they select.
//
//   DKPanelList {
//       sections: [{ id: "offen", title: "Offen", items: openItems }, { id: "erledigt", title: "Erledigt", items: done }]
//       selection: model.selectedId
//       onActivated: id => model.selectedId = id
//       row: Component { Text { required property var item; required property bool isSelected; text: item.title; textFormat: Text.PlainText } }
//   }
FocusScope {
    id: root

    // Maps (or objects) with id, title (absent: no header) and items; every item has an id.
    property var sections: []
    // The selected item's id, or undefined for none; written here only by a click or an arrow key.
    property var selection
    // Kept equal to the list's keyboard focus in both directions.
    property bool isFocused: false
    property var isSelectable: function (item) { return true; }
    property Component row

    readonly property bool listFocused: view.activeFocus
    readonly property var entries: DKPanelListRules.entries(sections)
    readonly property var flatItems: DKPanelListRules.flatItems(sections)
    readonly property var flatIds: DKPanelListRules.flatIds(sections)
    readonly property alias view: view
    // The drawn entries, keyed by section and item id: a change of `sections` updates rows in place.
    readonly property DKPanelListModel listModel: DKPanelListModel {
        sections: root.sections
    }

    signal activated(var id)

    function select(id: var): void {
        DKTwoWay.write(root, "selection", id);
        root.activated(id);
    }

    function itemOf(entry: var): var {
        return root.sections[entry.section].items[entry.index];
    }

    function stepped(step: int): bool {
        const flags = root.flatItems.map(item => !!root.isSelectable(item));
        const target = DKPanelListRules.keyTargetIndex(root.flatIds, flags, root.selection, step);
        if (target < 0)
            return false;
        root.select(root.flatIds[target]);
        // The least scrolling that shows the row, at once.
        const entryIndex = root.listModel.entryOfRow(target);
        if (entryIndex >= 0) {
            view.positionViewAtIndex(entryIndex, ListView.Contain);
            // The rows take no focus of their own: a reader hears which one the arrow chose (what its
            // label says, else its title).
            if (view.itemAtIndex(entryIndex))
                DKAnnouncer.announce(root.listModel.spokenNameOfRow(target));
        }
        return true;
    }

    onListFocusedChanged: {
        if (root.isFocused !== root.listFocused) {
            DKTwoWay.write(root, "isFocused", root.listFocused);
        }
    }
    onIsFocusedChanged: {
        if (root.isFocused && !root.listFocused)
            view.forceActiveFocus();
        else if (!root.isFocused && root.listFocused)
            view.focus = false;
    }

    ListView {
        id: view

        objectName: "panelListView"
        anchors.fill: parent
        focus: true
        activeFocusOnTab: true
        clip: true
        spacing: 4
        topMargin: 8
        bottomMargin: 8
        leftMargin: 8
        rightMargin: 8
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false
        keyNavigationEnabled: false
        model: root.listModel
        Accessible.role: Accessible.List
        QQC2.ScrollBar.vertical: QQC2.ScrollBar { policy: QQC2.ScrollBar.AsNeeded }
        Keys.onUpPressed: event => event.accepted = root.stepped(-1)
        Keys.onDownPressed: event => event.accepted = root.stepped(1)

        delegate: Loader {
            id: entry

            required property int index
            required property bool header
            required property int section
            required property int itemIndex
            required property int row
            required property string title
            required property int topPadding
            required property var entryItem

            readonly property bool selectable: !header && !!root.isSelectable(entryItem) // qmllint disable unqualified
            readonly property bool isSelected: selectable && root.selection !== undefined && root.selection !== null // qmllint disable unqualified
                                               && root.flatIds[row] === root.selection
            // What the row's label says, for assistive technology; read again when the item changes.
            required property string spokenName

            function refreshSpokenName(): void {
                root.listModel.setSpokenName(entry.index, entry.selectable && entry.status === Loader.Ready // qmllint disable unqualified
                        ? DKPanelListRules.spokenText(entry.labelItem) : "");
            }
            property Item labelItem: null

            width: view.width - view.leftMargin - view.rightMargin // qmllint disable unqualified
            sourceComponent: header ? headerRow : selectable ? selectableRow : plainRow
            // Read once the label has settled; the timer dies with the row (a queued call would
            // run on a row the view already destroyed).
            readonly property Timer spokenNameLater: Timer {
                interval: 0
                onTriggered: entry.refreshSpokenName()
            }
            onEntryItemChanged: entry.spokenNameLater.restart()
            onLabelItemChanged: entry.spokenNameLater.restart()

            Component {
                id: headerRow

                Item {
                    implicitHeight: title.implicitHeight + entry.topPadding + 4 // qmllint disable unqualified
                    Accessible.role: Accessible.Heading
                    Accessible.name: entry.title // qmllint disable unqualified

                    DKShellText {
                        id: title

                        objectName: "panelListHeader"
                        x: 8
                        y: entry.topPadding // qmllint disable unqualified
                        width: parent.width - 16
                        text: entry.title // qmllint disable unqualified
                        shellColor: DKShell.colors.textSecondary
                    }
                }
            }

            Component {
                id: selectableRow

                DKPanelListRow {
                    objectName: "panelListRow"
                    isSelected: entry.isSelected // qmllint disable unqualified
                    showsFocusRing: root.listFocused // qmllint disable unqualified
                    Accessible.name: entry.spokenName // qmllint disable unqualified
                    onClicked: {
                        root.select(root.flatIds[entry.row]); // qmllint disable unqualified
                        view.forceActiveFocus(Qt.MouseFocusReason);
                    }

                    Loader {
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: root.row // qmllint disable unqualified
                        onLoaded: {
                            item.item = Qt.binding(() => entry.entryItem);
                            item.isSelected = Qt.binding(() => entry.isSelected);
                            entry.labelItem = item;
                        }
                    }
                }
            }

            Component {
                id: plainRow

                Item {
                    objectName: "panelListPlainRow"
                    implicitHeight: Math.max(32, label.height + 8)

                    Loader {
                        id: label

                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 16
                        sourceComponent: root.row // qmllint disable unqualified
                        onLoaded: {
                            item.item = Qt.binding(() => entry.entryItem);
                            item.isSelected = false;
                        }
                    }
                }
            }
        }
    }
}
