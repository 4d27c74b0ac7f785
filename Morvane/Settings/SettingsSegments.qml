import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// Two segments on a rounded track: "Alle" (false) and "Bestimmte Projekte" (true). It shows
// `value` and reports the user's pick as `picked(value)`; the owner decides what shows.
Item {
    id: root

    property bool value: false
    property string label
    property int colorScheme: MVEnvironment.colorScheme
    property color tint: Brand.colors(colorScheme).ink
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)

    signal picked(bool value)

    implicitWidth: 320
    implicitHeight: 36 * textScale
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.alpha(root.colors.ink, 0.08)
    }

    Row {
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            model: [{ title: "Alle", value: false }, { title: "Bestimmte Projekte", value: true }]
            delegate: T.AbstractButton {
                id: segment

                required property var modelData
                readonly property bool chosen: segment.modelData.value === root.value

                objectName: "segment-" + (modelData.value ? "projects" : "all")
                width: (root.width - 4) / 2 // qmllint disable unqualified
                height: root.height - 4 // qmllint disable unqualified
                enabled: root.enabled // qmllint disable unqualified
                // The control's own state: assistive technology hears a check box and whether it is chosen.
                checkable: true
                checked: chosen
                Accessible.name: modelData.title
                Accessible.checkable: true
                Accessible.onPressAction: if (enabled) clicked()
                onClicked: {
                    root.picked(segment.modelData.value) // qmllint disable unqualified
                    // A click flips `checked` by itself; it follows the model again.
                    checked = Qt.binding(() => segment.chosen)
                }

                background: Rectangle {
                    radius: height / 2
                    color: segment.chosen ? root.tint : "transparent" // qmllint disable unqualified
                }
                contentItem: Text {
                    text: segment.modelData.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font: Brand.font(Brand.BodyBold, root.textScale) // qmllint disable unqualified
                    color: segment.chosen ? root.colors.bg : root.colors.ink // qmllint disable unqualified
                }
                MVFocusRing {
                    anchors.fill: parent
                    color: root.colors.ink // qmllint disable unqualified
                    visible: segment.visualFocus
                }
            }
        }
    }
}
