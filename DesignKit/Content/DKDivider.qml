import QtQuick
import QtQuick.Layouts
import DesignKit

// A hairline across the width it is offered. Not read by assistive technologies.
Rectangle {
    implicitHeight: 1
    Layout.fillWidth: true
    color: tokens.color("borderSubtle")
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }
}
