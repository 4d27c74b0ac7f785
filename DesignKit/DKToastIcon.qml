import QtQuick
import DesignKit

// The tone mark of a toast: an icon for info and warning, a filled round badge for available and
// danger, nothing for neutral.
Item {
    id: root

    property int tone: DKTone.Neutral

    readonly property int kind: DKToastStyle.iconKindFor(tone)

    visible: kind !== DKToastStyle.NoIcon
    implicitWidth: kind === DKToastStyle.Badge ? 16 : 14
    implicitHeight: implicitWidth
    Accessible.ignored: true

    DKIconStandIn {
        anchors.centerIn: parent
        visible: root.kind === DKToastStyle.ToneIcon
        name: DKToastStyle.iconFor(root.tone)
        color: DKTokenStandIns.color(DKToastStyle.iconColorFor(root.tone))
    }

    Rectangle {
        anchors.fill: parent
        visible: root.kind === DKToastStyle.Badge
        radius: width / 2
        color: DKTokenStandIns.color(DKToastStyle.iconColorFor(root.tone))

        DKIconStandIn {
            anchors.centerIn: parent
            name: DKToastStyle.iconFor(root.tone)
            size: 12
            color: DKTokenStandIns.color("surfaceElevated")
        }
    }
}
