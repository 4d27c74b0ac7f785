import QtQuick
import DesignKit

// One of the kit's icons (`kit`) or any local image (`source`), drawn as a template in `color`, in a
// square of its size that grows with the text size up to one and a half times the base side. With
// `label` it is one image element with that name; without it is hidden from assistive technologies.
//
// Beside text, set `alignedTo` to the text's role: the icon's baseline then puts its centre on the
// middle of the capital letters of the first line (align the row on baselines). With `quiet` the
// icon is dimmed to the tone's quieter colour (`alignedTone`, else the role's own tone).
Item {
    id: root

    property int kit: DKKitIcon.None
    property url source
    property int size: DKIconSize.Md
    property color color: tokens.color("textPrimary")
    // Empty: decorative.
    property string label

    // A DKTypography role, or undefined: not aligned to text.
    property var alignedTo: undefined
    // A DKTextTone value, or undefined.
    property var alignedTone: undefined
    property bool quiet: false

    readonly property real side: DKIconSize.sideOf(size, DKEnvironment.textScale)
    readonly property bool aligned: alignedTo !== undefined && alignedTo !== null
    readonly property real capHeight: aligned ? DKIconAlignment.capHeightOf(alignedTo, DKEnvironment.density,
                                                                            DKEnvironment.typeScale,
                                                                            DKEnvironment.fontFamilies)
                                              : 0
    readonly property string quietToken: aligned ? DKIconAlignment.quietColorToken(alignedTo, alignedTone, quiet) : ""
    readonly property alias image: image

    implicitWidth: side
    implicitHeight: side
    baselineOffset: aligned ? DKIconAlignment.baselineOffsetOf(height, capHeight) : height
    Accessible.role: Accessible.Graphic
    Accessible.name: label
    Accessible.ignored: label.length === 0

    DKTokenColors {
        id: tokens
    }

    DKTemplateImage {
        id: image

        anchors.centerIn: parent
        width: root.side
        height: root.side
        source: root.kit !== DKKitIcon.None ? DKKitIcon.url(root.kit) : root.source
        color: root.quietToken.length > 0 ? tokens.color(root.quietToken) : root.color
    }
}
