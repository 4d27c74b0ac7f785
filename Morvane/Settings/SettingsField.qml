import QtQuick
import Morvane.Brand

// The single-line input of the settings (e-mail, token): bold ink on the surface in the rounded
// input border, at least 56 high, with the focus ring while it has focus and a click anywhere on
// the box focusing it. `secret` masks the text and turns off prediction; `marked` draws the border
// in the danger colour. It shows `text` and reports the user's typing as `edited(text)`.
Item {
    id: root

    property string text
    property bool secret: false
    property string accessibleName
    property int inputHints: Qt.ImhNone
    property bool marked: false
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property alias input: input

    signal edited(string text)

    implicitWidth: 320
    implicitHeight: Math.max(56, input.implicitHeight + 24)

    PlainFieldModifier {
        anchors.fill: parent
        hasRing: true
        ring: root.colors.ink
        field: input

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: root.colors.surface
        }
        InputFieldBorder {
            anchors.fill: parent
            colorScheme: root.colorScheme
            border.color: root.marked ? root.colors.dangerEdge : root.colors.inputEdge
        }
        TextInput {
            id: input
            objectName: "input"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            text: root.text
            echoMode: root.secret ? TextInput.Password : TextInput.Normal
            inputMethodHints: root.secret ? (Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                                          : (root.inputHints | Qt.ImhNoPredictiveText)
            font: Brand.font(Brand.BodyBold, root.textScale)
            color: root.colors.ink
            selectByMouse: true
            // A plain text input is no Tab stop of its own.
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: root.accessibleName
            onTextEdited: root.edited(text)
        }
    }
}
