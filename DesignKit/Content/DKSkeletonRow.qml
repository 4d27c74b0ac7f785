pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import DesignKit

// A placeholder row: an optional 40-point square and `lines` bars (at least one), the first 70 %
// and the others 40 % of the width beside the square, centred in a row `rowHeight` high.
Item {
    id: root

    property int lines: 2
    property bool thumbnail: false
    property real rowHeight: 56

    implicitHeight: DKContent.length(rowHeight)
    Layout.fillWidth: true

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        DKSkeleton {
            objectName: "thumbnail"
            visible: root.thumbnail
            barHeight: 40
            Layout.fillWidth: false
            Layout.preferredWidth: 40
        }

        Column {
            id: bars

            spacing: 8
            Layout.fillWidth: true

            Repeater {
                model: DKSkeletonStyle.lines(root.lines)

                delegate: DKSkeleton {
                    required property int index

                    objectName: "line"
                    barHeight: 10
                    width: DKSkeletonStyle.widthFor(bars.width, DKSkeletonStyle.fractionOf(index))
                }
            }
        }
    }
}
