import QtQuick
import DesignKit
import Morvane.Brand

// A time of the reminder card: "Um" and the time in hours and minutes ("08:00"). It shows
// `text`, reports every edit as `edited(text)` and the end of an edit as `finished()`; the model
// keeps a text that is no time and gives `hint`, shown under the marked field.
Column {
    id: root

    property string text
    property string hint
    // What the field is named to assistive technology: which time it sets.
    property string accessibleName: "Um"
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)

    signal edited(string text)
    signal finished()

    spacing: 6

    Row {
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
            marked: root.hint.length > 0
            colorScheme: root.colorScheme
            textScale: root.textScale
            input.inputMask: "99:99"
            onEdited: text => root.edited(text)
        }
    }
    Text {
        objectName: "timeHint"
        visible: root.hint.length > 0
        text: root.hint
        textFormat: Text.PlainText
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.ink
        DKSpoken.role: Accessible.StaticText
    }
    Connections {
        target: field.input
        function onEditingFinished(): void {
            root.finished()
            // Back to the model's text, which keeps what it could not take.
            field.input.text = Qt.binding(() => field.text)
        }
    }
}
