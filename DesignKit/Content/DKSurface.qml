import QtQuick
import QtQuick.Layouts
import DesignKit

// A full-bleed background: the ground fill with the sheen, behind its children. It takes all the
// space its container offers.
Item {
    id: root

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Layout.fillWidth: true
    Layout.fillHeight: true

    DKTokenColors {
        id: tokens
    }

    Rectangle {
        objectName: "groundFill"
        anchors.fill: parent
        color: tokens.color("surfaceGround")
    }

    DKSheen {
        objectName: "sheen"
    }

    Item {
        id: holder

        anchors.fill: parent
    }
}
