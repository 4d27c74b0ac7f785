import QtQuick
import QtQuick.Layouts
import DesignKit

// Internal to the sidebar kit: one entry drawn as a row (icon, title, count) that shrinks a little while
// pressed. Selection wins over hover in its colours; the kit's focus ring shows on it when asked to.
DKPressButton {
    id: root

    property dkSidebarItem item
    property bool isSelected: false
    property bool showsFocusRing: false

    readonly property dkSidebarRowLook look: DKSidebar.rowLook(isSelected, hovered)
    readonly property string countText: DKAppShellMetrics.countText(item.count)

    focusPolicy: Qt.NoFocus
    implicitWidth: contentItem.implicitWidth
    implicitHeight: contentItem.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: DKSidebar.accessibleLabel(item.title, item.count)
    Accessible.selected: isSelected
    Accessible.selectable: true

    contentItem: Rectangle { // qmllint disable deferred-property-id
        objectName: "sidebarRowBackground"
        implicitWidth: row.implicitWidth + 24
        implicitHeight: Math.max(32, row.implicitHeight + 8)
        radius: 8
        readonly property color fill: DKShell.colors.color(root.look.fill)
        // The look scales the fill's own alpha; the row's content stays opaque.
        color: Qt.rgba(fill.r, fill.g, fill.b, fill.a * root.look.fillOpacity)

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            spacing: 10

            DKIcon {
                objectName: "sidebarRowIcon"
                kit: DKKitIcon.named(root.item.icon)
                size: DKIconSize.Md
                color: DKShell.colors.color(root.look.icon)
            }

            DKShellText {
                objectName: "sidebarRowTitle"
                text: root.item.title
                strong: root.look.strong
                shellColor: DKShell.colors.color(root.look.title)
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            DKShellText {
                objectName: "sidebarRowCount"
                visible: root.countText.length > 0
                text: root.countText
                numeric: true
                shellColor: DKShell.colors.textSecondary
                Layout.minimumWidth: implicitWidth
            }
        }

        DKFocusRing {
            objectName: "focusRing"
            focused: (root.showsFocusRing && root.isSelected) || root.activeFocus
            cornerRadius: 8
            ringColor: DKShell.colors.textAccentDisplay
        }
    }
}
