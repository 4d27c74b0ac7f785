import QtQuick
import DesignKit

// The tone mark of a toast: the tone's icon for info and warning, a filled round badge for
// available and danger, nothing for neutral.
Item {
    id: root

    property int tone: DKTone.Neutral

    readonly property int kind: DKToastStyle.iconKindFor(tone)
    readonly property int kit: DKKitIcon.named(DKToastStyle.iconFor(tone))

    visible: kind !== DKToastStyle.NoIcon
    implicitWidth: kind === DKToastStyle.Badge ? 16 : icon.implicitWidth
    implicitHeight: implicitWidth
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }

    DKIcon {
        id: icon

        objectName: "toneIcon"
        anchors.centerIn: parent
        visible: root.kind === DKToastStyle.ToneIcon
        kit: root.kit
        size: DKIconSize.Sm
        color: tokens.color(DKToastStyle.iconColorFor(root.tone))
    }

    Rectangle {
        objectName: "badge"
        anchors.fill: parent
        visible: root.kind === DKToastStyle.Badge
        radius: width / 2
        color: tokens.color(DKToastStyle.iconColorFor(root.tone))

        DKTemplateImage {
            anchors.centerIn: parent
            width: 12
            height: 12
            source: DKKitIcon.url(root.kit)
            color: tokens.color("surfaceElevated")
        }
    }
}
