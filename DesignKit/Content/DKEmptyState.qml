import QtQuick
import QtQuick.Layouts
import DesignKit

// A centred title (a heading), a message and an optional action (the children), 24 points from
// every edge, as wide as it is offered. Texts stay centred when they wrap.
Item {
    id: root

    property string title
    property string message
    default property alias action: actionSlot.data

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48
    Layout.fillWidth: true

    ColumnLayout {
        id: column

        x: 24
        y: 24
        width: root.width - 48
        spacing: 12

        DKText {
            objectName: "title"
            role: DKTypography.Title
            text: root.title
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }

        DKText {
            objectName: "message"
            role: DKTypography.Body
            text: root.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        Item {
            id: actionSlot

            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
