import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// The look of a scrolling page: the page background up to the window edges, a vertical scroll
// view, and the page frame inside it. The page content itself does not scroll.
//     ScreenModifier { anchors.fill: parent; widthClass: page.widthClass; pageWidth: page.pageWidth
//         ColumnLayout { width: parent.width; ... } }
Rectangle {
    id: root

    property int widthClass: BrandLayout.Compact
    property real pageWidth: 0
    property int colorScheme: Brand.Light
    default property alias content: frame.content
    readonly property alias flickable: flick

    color: Brand.colors(colorScheme).bg

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: frame.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        PageFrameModifier {
            id: frame
            width: flick.width
            widthClass: root.widthClass
            pageWidth: root.pageWidth
        }
    }
}
