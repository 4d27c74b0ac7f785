import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// The look of a scrolling page: the page background up to the window edges, a vertical scroll
// view that follows the keyboard's focus, and the page frame inside it. The page content itself does not scroll. Width class, page
// width and colour scheme come from the environment unless told, and the content sees the same.
//     ScreenModifier { anchors.fill: parent
//         ColumnLayout { width: parent.width; ... } }
Rectangle {
    id: root

    property int widthClass: MVEnvironment.widthClass
    property real pageWidth: MVEnvironment.pageWidth
    property int colorScheme: MVEnvironment.colorScheme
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
        MVEnvironment.colorScheme: root.colorScheme
        MVEnvironment.widthClass: root.widthClass
        MVEnvironment.pageWidth: root.pageWidth

        // What takes the keyboard scrolls into view.
        MVFollowFocus {
            flickable: flick
        }

        PageFrameModifier {
            id: frame
            width: flick.width
            widthClass: root.widthClass
            pageWidth: root.pageWidth
        }
    }
}
