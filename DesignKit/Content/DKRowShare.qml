import QtQuick
import QtQuick.Layouts
import DesignKit

// A row with its share as the background: `surfaceShare` over the fraction `share` of the width
// from the reading-start edge, with a hard edge, behind the row (the children, stacked). Shares up
// to 0 (and not-a-number) fill nothing, above 1 the whole row.
//
//   DKRowShare { share: 0.25; DKSettingsRow { title: "Anna" } }
Item {
    id: root

    property real share: 0
    readonly property real filled: DKSurfaces.share(share)
    default property alias content: holder.data

    implicitWidth: holder.implicitWidth
    implicitHeight: holder.implicitHeight
    Layout.fillWidth: true

    DKTokenColors {
        id: tokens
    }

    Rectangle {
        objectName: "shareFill"
        width: root.width * root.filled
        height: root.height
        x: root.LayoutMirroring.enabled ? root.width - width : 0
        color: tokens.color("surfaceShare")
        Accessible.ignored: true
    }

    ColumnLayout {
        id: holder

        width: root.width
        spacing: 0
    }
}
