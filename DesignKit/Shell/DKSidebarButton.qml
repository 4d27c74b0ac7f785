import QtQuick
import DesignKit

// A stand-alone sidebar entry for a sidebar's footer: looks and reacts like a list row, never shows the
// focus ring and takes no part in the list's arrow keys.
//
//   DKSidebarButton { title: "Einstellungen"; kitIcon: "gear"; isSelected: tab === "einstellungen"; onClicked: … }
DKSidebarRow {
    id: root

    property string title
    property string kitIcon

    item: DKSidebar.item(root.title, root.title, root.kitIcon)
    showsFocusRing: false
}
