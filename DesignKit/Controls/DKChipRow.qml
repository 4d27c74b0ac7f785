import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit

// Chips in one horizontally scrolling line, `margin` points from either end of the content.
Flickable {
    id: root

    property real margin: 16
    default property alias chips: row.data

    implicitHeight: row.implicitHeight
    contentWidth: row.implicitWidth + 2 * margin
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    QQC2.ScrollIndicator.horizontal: QQC2.ScrollIndicator {}

    Row {
        id: row

        x: root.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
