import QtQuick
import DesignKit

// The box behind a kit field: fill, border (red while invalid) and the focus ring.
Rectangle {
    id: root

    objectName: "fieldBackground"

    property dkFieldLook look
    property bool focused: false

    radius: look.cornerRadius
    color: tokens.color(look.fill)
    border.width: 1
    border.color: tokens.color(look.border)

    DKTokenColors {
        id: tokens
    }

    DKFocusRing {
        objectName: "focusRing"
        focused: root.focused
        cornerRadius: root.look.cornerRadius
        ringColor: tokens.color(root.look.ring)
    }
}
