import QtQuick
import Morvane.Brand

// Narrows the content of medium pages to six of the eight medium columns, centred. Children fill
// `width: parent.width` of the column and see its width class and page width.
Item {
    id: root

    property int widthClass: MVEnvironment.widthClass
    property real pageWidth: MVEnvironment.pageWidth
    default property alias content: column.data

    readonly property real columnLimit: BrandLayout.mediumColumnWidth(widthClass, pageWidth)

    implicitWidth: column.childrenRect.width
    implicitHeight: column.childrenRect.height

    Item {
        id: column
        MVEnvironment.widthClass: root.widthClass
        MVEnvironment.pageWidth: root.pageWidth
        width: root.columnLimit >= 0 ? Math.min(root.width, root.columnLimit) : root.width
        height: childrenRect.height
        x: (root.width - width) / 2
    }
}
