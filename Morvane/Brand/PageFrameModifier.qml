import QtQuick
import Morvane.Brand

// The standard frame of a page: content at most 608 (compact) or 1200 wide and on medium pages
// in the medium column, centred, with the width class's side padding and 16 above and below.
// Children fill `width: parent.width` of the frame and see its width class and page width.
Item {
    id: root

    property int widthClass: MVEnvironment.widthClass
    property real pageWidth: MVEnvironment.pageWidth
    default property alias content: frame.data

    readonly property real contentWidth: BrandLayout.pageContentWidth(widthClass, pageWidth, width)

    implicitWidth: frame.childrenRect.width + 2 * BrandLayout.padding(widthClass)
    implicitHeight: frame.height + 2 * BrandLayout.verticalPagePadding

    Item {
        id: frame
        objectName: "pageFrameContent"
        MVEnvironment.widthClass: root.widthClass
        MVEnvironment.pageWidth: root.pageWidth
        width: root.contentWidth
        height: childrenRect.height
        x: (root.width - width) / 2
        y: BrandLayout.verticalPagePadding
    }
}
