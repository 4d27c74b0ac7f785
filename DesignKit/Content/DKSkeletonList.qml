pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import DesignKit

// `rows` copies of the placeholder `row` (none for 0 or fewer) stacked without gaps; read as one
// element "Lädt".
//
//   DKSkeletonList { rows: 3; row: Component { DKSkeletonRow { thumbnail: true } } }
Column {
    id: root

    property int rows: 3
    required property Component row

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
