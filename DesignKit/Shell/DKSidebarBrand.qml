import QtQuick
import QtQuick.Layouts
import DesignKit

// The brand line at the top of a sidebar: a 20-point picture (the logo with rounded corners, else the
// application's own icon) and the title. Not interactive; read as one heading.
Item {
    id: root

    property string title
    // A local or resource image; empty for the application's icon.
    property url logo

    implicitWidth: row.implicitWidth + 24
    // 32 for the line, 8 below it.
    implicitHeight: Math.max(32, row.implicitHeight + 8) + 8
    Accessible.role: Accessible.Heading
    Accessible.name: root.title

    RowLayout {
        id: row

        x: 12
        y: 4
        width: root.width - 24
        height: Math.max(32, implicitHeight + 8) - 8
        spacing: 10

        DKBrandImage {
            objectName: "brandImage"
            source: root.logo
            cornerRadius: String(root.logo).length > 0 ? 5 : 0
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Accessible.ignored: true
        }

        DKShellText {
            objectName: "brandTitle"
            text: root.title
            strong: true
            shellColor: DKShell.colors.textPrimary
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Accessible.ignored: true
        }
    }
}
