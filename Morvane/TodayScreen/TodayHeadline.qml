import QtQuick
import DesignKit
import Morvane.Brand

// The headline of the day, and the day's points under "Alles geschafft".
Column {
    id: root

    property string headline
    // The points line, or null.
    property var pointsLine: null
    property int alignment: Text.AlignHCenter
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1

    spacing: 4

    DisplayTitleModifier {
        objectName: "headline"
        width: root.width
        text: root.headline
        horizontalAlignment: root.alignment
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
    Text {
        objectName: "headlinePoints"
        DKSpoken.role: Accessible.StaticText
        width: root.width
        visible: root.pointsLine !== null && root.pointsLine !== undefined
        text: visible ? String(root.pointsLine) : ""
        textFormat: Text.PlainText
        horizontalAlignment: root.alignment
        font: Brand.font(Brand.Body, root.textScale)
        color: Brand.colors(root.colorScheme).inkMuted
    }
}
