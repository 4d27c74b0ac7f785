import QtQuick
import Morvane.Brand

// A screen that is not there yet: its title, centred.
Rectangle {
    id: root

    required property string title

    color: Brand.light.surface

    Text {
        anchors.centerIn: parent
        text: root.title
        font: Brand.font(Brand.Title2, 1)
        color: Brand.light.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
