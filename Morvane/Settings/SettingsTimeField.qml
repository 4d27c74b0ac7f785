import QtQuick
import Morvane.Brand

// A time of the reminder card: "Um" and the time in hours and minutes ("08:00"). It shows
// `text` and reports a finished edit as `edited(text)`; a text that is no time is not taken and
// the field shows the model's time again.
Row {
    id: root

    property string text
    // What the field is named to assistive technology: which time it sets.
    property string accessibleName: "Um"
    property int colorScheme: Brand.Light
    property real textScale: 1

    readonly property brandColors colors: Brand.colors(colorScheme)

    signal edited(string text)

    spacing: 12

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "Um"
        textFormat: Text.PlainText
        font: Brand.font(Brand.Body, root.textScale)
        color: root.colors.ink
        Accessible.ignored: true
    }
    SettingsField {
        id: field
        width: 96 * root.textScale
        text: root.text
        accessibleName: root.accessibleName
        inputHints: Qt.ImhTime
        colorScheme: root.colorScheme
        textScale: root.textScale
        input.inputMask: "99:99"
    }
    Connections {
        target: field.input
        function onEditingFinished(): void {
            root.edited(field.input.text)
            // Back to the model's time, whether it took the edit or not.
            field.input.text = Qt.binding(() => field.text)
        }
    }
}
