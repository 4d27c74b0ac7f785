import QtQml
import DesignKit

// The palette's colours as the surrounding view sees them: its colour scheme and high contrast come
// from the environment of the object this one is declared in. Bindings that call color() follow
// appearance changes.
//
//   DKTokenColors { id: tokens }
//   Rectangle { color: tokens.color("surfaceElevated") }
QtObject {
    readonly property int colorScheme: DKEnvironment.colorScheme
    readonly property bool highContrast: DKEnvironment.highContrast

    // "clear", "" and unknown names are transparent.
    function color(token: string): color {
        return DKPalette.color(token, colorScheme, highContrast);
    }
}
