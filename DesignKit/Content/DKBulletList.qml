pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import DesignKit

// Items in a column, each after a bullet and wrapping in the width left beside it. Rows go by
// position, so equal items all show.
ColumnLayout {
    id: root

    property list<string> items

    spacing: 6

    Repeater {
        model: root.items

        delegate: RowLayout {
            id: row

            required property string modelData

            spacing: 8
            Layout.fillWidth: true

            DKText {
                role: DKTypography.Body
                text: "•"
                Layout.alignment: Qt.AlignLeft | Qt.AlignBaseline
                Accessible.ignored: true
            }

            DKText {
                role: DKTypography.Body
                text: row.modelData
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignBaseline
            }
        }
    }
}
