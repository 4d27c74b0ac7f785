import QtQuick
import DesignKit

// The background of a sheet: `surfaceElevated`. Use it as a popup's or dialog's background.
Rectangle {
    color: tokens.color("surfaceElevated")

    DKTokenColors {
        id: tokens
    }
}
