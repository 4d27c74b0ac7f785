import QtQuick

// A screen that is not there yet: its title, centred.
Rectangle {
    id: root

    required property string title

    color: "#ffffff"

    Text {
        anchors.centerIn: parent
        text: root.title
        font.family: "Nunito"
        font.pixelSize: 28
        font.bold: true
        color: "#2b2633"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
