import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// A sheet of the Today page: a modal popup of the window, centred on the page, with the page
// background and its content scrolling inside, 24 in from every edge. Sheets put a Loader that
// is active while they are visible in it, so each presentation starts afresh.
QQC2.Popup {
    id: root

    property int colorScheme: Brand.Light
    property real maximumWidth: 560
    default property alias content: holder.data

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    // The keyboard belongs to the sheet while it is open, not to the field behind it.
    focus: true
    readonly property SheetFocus focusReturn: SheetFocus { popup: root }
    dim: true
    padding: 0
    width: parent ? Math.min(parent.width - 32, maximumWidth) : maximumWidth
    height: parent ? Math.min(holder.height + 48, parent.height - 32) : holder.height + 48

    background: Rectangle {
        color: Brand.colors(root.colorScheme).bg
        radius: 24
    }
    contentData: Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: holder.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        MVFollowFocus {
            flickable: flick
        }

        Item {
            id: holder

            x: 24
            y: 24
            width: parent.width - 48
            height: childrenRect.height
        }
    }
}
