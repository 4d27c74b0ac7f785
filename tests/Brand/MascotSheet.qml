import QtQuick
import Morvane.Brand

// All mascot pictures on the page background (rendered by Brand.Gallery).
Rectangle {
    id: sheet

    property int colorScheme: Brand.Light

    color: Brand.colors(colorScheme).bg

    Column {
        x: 24
        y: 24
        spacing: 24

        Row {
            spacing: 24
            Repeater {
                model: ["trio-wave", "trio-cheer", "trio-sleep", "trio-trophy"]
                delegate: TrioImage {
                    required property string modelData
                    asset: modelData
                    size: 220
                }
            }
        }
        Repeater {
            model: [Brand.One, Brand.Two, Brand.Three]
            delegate: Row {
                id: buddyRow
                required property int modelData
                spacing: 24
                Repeater {
                    model: ["waiting", "done", "thumbs", "point"]
                    delegate: BuddyImage {
                        required property string modelData
                        slot: buddyRow.modelData
                        pose: modelData
                        size: 120
                    }
                }
                Repeater {
                    model: ["waiting", "done", "thumbs", "point"]
                    delegate: BuddyImage {
                        required property string modelData
                        anchors.bottom: parent.bottom
                        slot: buddyRow.modelData
                        pose: modelData
                        size: 56
                    }
                }
            }
        }
        Row {
            spacing: 24
            Image { source: "qrc:/Morvane/Images/AppIcon.svg"; sourceSize: Qt.size(160, 160) }
            Image { source: "qrc:/Morvane/Images/AppIcon.svg"; sourceSize: Qt.size(48, 48); anchors.bottom: parent.bottom }
            Rectangle {
                width: 72; height: 72; radius: 12; color: "#333333"
                Image { anchors.centerIn: parent; source: "qrc:/Morvane/Images/MenuIcon.png"; width: 36; height: 36 }
            }
        }
    }
}
