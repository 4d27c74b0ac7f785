import QtQuick
import DesignKit

// A glyph in a filled accent circle, 32 points across with a 16-point glyph, both growing with the
// text size without limit. On an accent surface (`onAccent`) glyph and circle swap colours. With
// `label` it is one image element; without it is hidden from assistive technologies.
Rectangle {
    id: root

    property int kit: DKKitIcon.None
    // Any local image, used when `kit` is None.
    property url source
    // Empty: decorative.
    property string label
    property bool onAccent: false
    readonly property real diameter: DKPrimitives.diameter(DKEnvironment.textScale)
    readonly property real glyphSize: DKPrimitives.glyphSize(DKEnvironment.textScale)

    implicitWidth: diameter
    implicitHeight: diameter
    radius: width / 2
    color: tokens.color(DKPrimitives.circleColor(onAccent))
    Accessible.role: Accessible.Graphic
    Accessible.name: label
    Accessible.ignored: label.length === 0

    DKTokenColors {
        id: tokens
    }

    DKTemplateImage {
        objectName: "glyph"
        anchors.centerIn: parent
        width: root.glyphSize
        height: root.glyphSize
        source: root.kit !== DKKitIcon.None ? DKKitIcon.url(root.kit) : root.source
        color: tokens.color(DKPrimitives.glyphColor(root.onAccent))
    }
}
