import QtQuick
import DesignKit

// A content column. When its content publishes a header (DKPublish.columnHeader), the header sits in a
// 48-point row over the column's top, with a hairline below, and the content starts under it. A divider
// can close the column at its trailing edge.
Item {
    id: root

    property bool divider: false
    default property alias content: holder.data

    readonly property bool hasHeader: header.present

    DKPublishedValue {
        id: header

        channel: DKPublishedValue.ColumnHeader
        scope: holder
    }

    DKBarRow {
        objectName: "columnHeader"
        visible: root.hasHeader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: DKAppShellMetrics.columnHeaderHeight
        z: 1
        rowHeight: DKAppShellMetrics.columnHeaderHeight
        isAreaBar: false
        DKProbe.name: root.hasHeader ? "columnHeader" : ""

        Loader {
            objectName: "columnHeaderContent"
            active: root.hasHeader
            sourceComponent: header.value
        }
    }

    Item {
        id: holder

        objectName: "columnContent"
        anchors.fill: parent
        anchors.topMargin: root.hasHeader ? DKAppShellMetrics.columnHeaderHeight : 0
    }

    Rectangle {
        objectName: "columnDivider"
        visible: root.divider
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        z: 2
        color: DKShell.increasedContrast ? DKShell.colors.borderControl : DKShell.colors.borderDefault
        enabled: false
    }
}
