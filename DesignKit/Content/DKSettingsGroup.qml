pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import DesignKit

// Settings rows in one card with a `borderSubtle` ring, a hairline between each two (none above the
// first).
Item {
    id: root

    default property alias rows: column.data
    readonly property alias shownRows: column.visibleChildren

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    Layout.fillWidth: true

    DKTokenColors {
        id: tokens
    }

    DKCardBackground {
        ring: tokens.color("borderSubtle")
    }

    ColumnLayout {
        id: column

        width: root.width
        // Room for the hairline between rows.
        spacing: 1
    }

    Repeater {
        model: Math.max(0, root.shownRows.length - 1)

        delegate: DKDivider {
            required property int index

            objectName: "rowDivider"
            width: root.width
            y: root.shownRows[index + 1].y - 1
        }
    }
}
