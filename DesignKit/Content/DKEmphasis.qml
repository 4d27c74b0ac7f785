import QtQuick
import DesignKit

// Emphasised text: bold, in `textPrimary`, with an accent bar under every line as wide as that
// line. It wraps at its width. `role` sets the size and face (bold under the bold-text setting).
DKEmphasisText {
    id: root

    property int role: DKTypography.Body

    font: DKPrimitives.emphasis(style.font)
    color: tokens.color("textPrimary")
    barColor: tokens.color("accent")
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    DKTokenColors {
        id: tokens
    }

    DKTypographyStyle {
        id: style

        role: root.role
        // The bold-text setting is in force for emphasised text.
        boldText: true
    }
}
