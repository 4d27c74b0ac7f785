import QtQuick
import DesignKit

// An overline label: the title in capitals with wide letter spacing (micro, strong, tertiary).
// Assistive technologies read the title as written.
DKText {
    id: root

    property string title

    role: DKTypography.Micro
    strong: true
    tone: DKTextTone.Tertiary
    caseSensitive: true
    text: title
    font: DKPrimitives.kicker(modifier.font)
    Accessible.role: Accessible.StaticText
    Accessible.name: title
}
