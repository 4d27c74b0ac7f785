import QtQuick
import QtQuick.Layouts
import DesignKit

// Internal to the shell: the row an app bar and a column header share. Its items sit in a row, spacing 8,
// vertically centred; an area bar leaves room for the window buttons on their side (on the left only while
// the sidebar is collapsed). Any empty part of it drags the window; a hairline closes it at the bottom.
Item {
    id: root

    property real rowHeight: DKAppShellMetrics.barHeight
    property bool isAreaBar: true
    default property alias content: row.data

    property real leadingInset: DKAppShellMetrics.barLeadingInset(isAreaBar, DKShell.sidebarCollapsed, DKShell.fullScreen,
                                                                  DKWindowActions.leftButtons.length)
    property real trailingInset: DKAppShellMetrics.barTrailingInset(isAreaBar, DKShell.fullScreen,
                                                                    DKWindowActions.rightButtons.length)
    property real topInset: DKAppShellMetrics.barTopInset(isAreaBar, DKShell.sidebarCollapsed)
    Behavior on leadingInset { DKAnimation { kind: DKTransitionKind.Section } }
    Behavior on topInset { DKAnimation { kind: DKTransitionKind.Section } }

    implicitHeight: topInset + rowHeight

    DKWindowDragArea {
        anchors.fill: parent
    }

    RowLayout {
        id: row

        objectName: "barRowItems"
        x: root.leadingInset
        y: root.topInset
        width: Math.max(0, root.width - root.leadingInset - root.trailingInset)
        height: root.rowHeight
        spacing: 8
    }

    Rectangle {
        objectName: "barLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: DKShell.colors.borderDefault
        enabled: false
    }
}
