import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit

// Internal to the shell: the first item of every app bar, which hides or shows the sidebar. Its 40-point
// frame is pulled 10 points towards the leading edge, so the glyph starts at the bar's leading inset.
DKButton {
    id: root

    kind: DKButtonStyle.Ghost
    iconOnly: true
    iconName: "splitView"
    text: DKAppShellMetrics.sidebarToggleLabel(DKShell.sidebarCollapsed)
    implicitWidth: 40
    Layout.preferredWidth: 40
    Layout.leftMargin: -DKAppShellMetrics.toggleInset
    Accessible.name: text
    readonly property string toolTipText: DKAppShellMetrics.sidebarToggleToolTip(DKShell.sidebarCollapsed)
    QQC2.ToolTip.text: toolTipText
    QQC2.ToolTip.visible: hovered
    QQC2.ToolTip.delay: 500
    onClicked: DKShell.toggleSidebar()
    // The button's own label colour follows the light token stand-ins; the icon keeps to the shell's.
    iconColor: hovered ? DKShell.colors.textPrimary : DKShell.colors.textSecondary
    iconProbe: "toggleGlyph"
}
