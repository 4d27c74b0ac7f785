pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import DesignKit

// `rows` placeholder rows (none for 0 or fewer) stacked without gaps; read as one element "Lädt".
Column {
    id: root

    property int rows: 3
    property Component row: DKSkeletonRow {}

    Layout.fillWidth: true
    Accessible.role: Accessible.StaticText
    Accessible.name: DKSkeletonStyle.label

    Repeater {
        model: DKSkeletonStyle.rows(root.rows)

        delegate: Loader {
            width: root.width
            sourceComponent: root.row
        }
    }
}
