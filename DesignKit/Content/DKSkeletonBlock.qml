import QtQuick
import QtQuick.Layouts
import DesignKit

// One placeholder block `blockHeight` points high; read as "Lädt".
Item {
    id: root

    property real blockHeight: 120

    implicitHeight: DKContent.length(blockHeight)
    Layout.fillWidth: true
    Accessible.role: Accessible.StaticText
    Accessible.name: DKSkeletonStyle.label

    DKSkeleton {
        anchors.fill: parent
        barHeight: root.blockHeight
    }
}
