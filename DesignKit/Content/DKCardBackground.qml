import QtQuick
import DesignKit

// The background that cards, settings groups and metric tiles share: the elevated fill with the
// sheen, in a rounded rectangle of radius 10, outlined with `ring`. Fills its parent.
Item {
    id: root

    property color ring: tokens.color("borderDefault")

    anchors.fill: parent
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }

    Rectangle {
        objectName: "cardFill"
        anchors.fill: parent
        radius: DKSurfaces.cornerRadius
        color: tokens.color("surfaceElevated")
    }

    DKSheen {
        objectName: "sheen"
        radius: DKSurfaces.cornerRadius
    }

    Rectangle {
        objectName: "cardRing"
        anchors.fill: parent
        radius: DKSurfaces.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: root.ring
    }
}
