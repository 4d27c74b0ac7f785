import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// A sheet of the Today page: a modal popup in the window's overlay, centred, with the page
// background and its content scrolling inside, 24 in from every edge. Its content is made anew
// for each presentation and goes when it closes.
QQC2.Popup {
    id: root

    property Component content: null
    property int colorScheme: Brand.Light
    property real maximumWidth: 560
    readonly property Item contentItemLoaded: loader.item

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    dim: true
    padding: 0
    width: parent ? Math.min(parent.width - 32, maximumWidth) : maximumWidth
    height: parent ? Math.min(loader.implicitHeight + 48, parent.height - 32) : loader.implicitHeight + 48

    background: Rectangle {
        color: Brand.colors(root.colorScheme).bg
        radius: 24
    }
    contentItem: Flickable {
        contentWidth: width
        contentHeight: loader.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        Loader {
            id: loader

            x: 24
            y: 24
            width: parent.width - 48
            active: root.opened || root.visible
            sourceComponent: root.content
        }
    }
}
