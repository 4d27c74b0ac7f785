import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit

// The menu command that hides or shows the sidebar (Ctrl+Meta+S, shown as Super+Strg+S):
// "Seitenleiste einblenden" while the sidebar is collapsed, "Seitenleiste ausblenden" while it shows.
// Declared inside the window its shortcut works at once; a menu shows it with MenuItem { action: toggle.action }.
Item {
    id: root

    // The caller's flag; written here only by the command (toggled follows).
    property bool sidebarCollapsed: false
    readonly property alias action: action

    signal toggled(bool collapsed)

    function trigger(): void {
        const collapsed = !root.sidebarCollapsed;
        DKTwoWay.write(root, "sidebarCollapsed", collapsed);
        root.toggled(collapsed);
    }

    // Not drawn; it only holds the actions, whose shortcuts belong to its window.
    width: 0
    height: 0

    QQC2.Action {
        id: action

        objectName: "sidebarToggleCommand"
        text: DKAppShellMetrics.sidebarToggleLabel(root.sidebarCollapsed)
        shortcut: DKAppShellMetrics.sidebarToggleShortcut
        onTriggered: root.trigger()
    }
}
