import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Templates as T
import Morvane.Brand

// The frame of a proof sheet: a modal popup in the window's overlay, centred, on the page
// background, at least `minimumWidth` by `minimumHeight`, its content inset 16 all round.
QQC2.Popup {
    id: root

    property int colorScheme: Brand.Light
    property real minimumWidth: 320
    property real minimumHeight: 320
    property real maximumWidth: 520
    // The height the content asks for (without the insets).
    property real contentHeightWanted: 0
    default property alias content: holder.data

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    // The keyboard belongs to the sheet while it is open, not to the field behind it.
    focus: true
    readonly property SheetFocus focusReturn: SheetFocus { popup: root }
    dim: true
    padding: 16
    width: parent ? Math.max(Math.min(parent.width - 32, maximumWidth), Math.min(minimumWidth, parent.width)) : minimumWidth
    height: parent ? Math.max(Math.min(contentHeightWanted + 32, parent.height - 32), Math.min(minimumHeight, parent.height))
                   : minimumHeight

    background: Rectangle {
        color: Brand.colors(root.colorScheme).bg
        radius: 24
    }
    contentItem: Item { // qmllint disable deferred-property-id
        id: holder
    }
}
