import QtQuick
import Morvane.Brand

// Narrows the content of medium pages to six of the eight medium columns, centred. Children fill
// `width: parent.width` of the column.
Item {
    id: root

    property int widthClass: BrandLayout.Compact
    property real pageWidth: 0
    default property alias content: column.data

    readonly property real columnLimit: BrandLayout.mediumColumnWidth(widthClass, pageWidth)

    implicitWidth: column.childrenRect.width
    implicitHeight: column.childrenRect.height

    Item {
        id: column
        width: root.columnLimit >= 0 ? Math.min(root.width, root.columnLimit) : root.width
        height: childrenRect.height
        x: (root.width - width) / 2
    }
}
