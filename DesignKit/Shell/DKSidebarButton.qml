import QtQuick
import DesignKit

// A stand-alone sidebar entry for a sidebar's footer: looks and reacts like a list row and takes no part
// in the list's arrow keys; it is a Tab stop of its own, with the kit's ring under keyboard focus.
//
//   DKSidebarButton { title: "Einstellungen"; kitIcon: "gear"; isSelected: tab === "einstellungen"; onClicked: … }
DKSidebarRow {
    id: root

    property string title
    property string kitIcon

    item: DKSidebar.item(root.title, root.title, root.kitIcon)
    showsFocusRing: false
    focusPolicy: Qt.StrongFocus
}
