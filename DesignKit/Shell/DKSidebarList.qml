pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// The sidebar's list of entries, one keyboard-focusable element: a click selects an entry and focuses the
// list; Up and Down move the selection (no wrap-around), and only then does the kit's focus ring show on
// the selected row.
//
//   DKSidebarList {
//       items: [DKSidebar.item("heute", "Heute", "checklist"), DKSidebar.item("woche", "Woche", "calendar")]
//       selection: session.selectedTab
//       onActivated: id => session.selectedTab = id
//   }
Item {
    id: root

    // DKSidebarItem values, top to bottom.
    property var items: []
    // The caller's selection; written here only by a click or an arrow key (activated follows each).
    property var selection
    readonly property bool listFocused: activeFocus
    // The selection was last moved by an arrow key.
    property bool keyboardActive: false

    readonly property var ids: DKSidebar.ids(items)

    signal activated(var id)

    function select(id: var): void {
        DKTwoWay.write(root, "selection", id);
        root.activated(id);
    }

    function clicked(index: int): void {
        root.select(root.ids[index]);
        root.keyboardActive = false;
        root.forceActiveFocus(Qt.MouseFocusReason);
    }

    function stepped(step: int): bool {
        const target = DKSidebar.listTargetIndex(root.ids, root.selection, step);
        if (target < 0)
            return false;
        root.keyboardActive = true;
        root.select(root.ids[target]);
        // The rows take no focus of their own: a reader hears which one the arrow chose.
        DKAnnouncer.announce(DKSidebar.accessibleLabel(root.items[target].title, root.items[target].count));
        return true;
    }

    activeFocusOnTab: true
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.List
    Accessible.name: DKSidebar.listLabel
    Keys.onUpPressed: event => event.accepted = root.stepped(-1)
    Keys.onDownPressed: event => event.accepted = root.stepped(1)
    onActiveFocusChanged: {
        if (!activeFocus)
            root.keyboardActive = false;
    }

    Column {
        id: column

        width: root.width
        spacing: 4

        Repeater {
            model: root.items

            DKSidebarRow {
                required property var modelData
                required property int index

                objectName: "sidebarRow" + index
                width: column.width
                item: modelData
                isSelected: root.ids[index] === root.selection
                showsFocusRing: root.listFocused && root.keyboardActive
                onClicked: root.clicked(index)
            }
        }
    }
}
