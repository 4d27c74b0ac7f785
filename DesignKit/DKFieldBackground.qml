import QtQuick
import DesignKit

// The box behind a kit field: fill, border (red while invalid) and the focus ring.
Rectangle {
    id: root

    objectName: "fieldBackground"

    property dkFieldLook look
    property bool focused: false

    radius: look.cornerRadius
    color: DKTokenStandIns.color(look.fill)
    border.width: 1
    border.color: DKTokenStandIns.color(look.border)

    DKFocusRing {
        objectName: "focusRing"
        focused: root.focused
        cornerRadius: root.look.cornerRadius
        ringColor: DKTokenStandIns.color(root.look.ring)
    }
}
