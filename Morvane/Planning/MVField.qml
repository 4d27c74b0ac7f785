import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// The one look of single-line text inputs: bold ink text 16 in from either side, at least 56
// high (larger text grows it), on the surface colour in a rounded box framed by the input
// border. Plain and password fields look the same (`echoMode`). Placeholder, focus, Return and
// the rest are the caller's, as on any text field.
//     MVField { placeholderText: "Suchen"; colorScheme: page.colorScheme }
QQC2.TextField {
    id: root

    property int colorScheme: Brand.Light
    property real textScale: 1

    readonly property brandColors colors: Brand.colors(colorScheme)

    font: Brand.font(Brand.BodyBold, textScale)
    color: colors.ink
    placeholderTextColor: colors.inkMuted
    selectionColor: colors.ink
    selectedTextColor: colors.surface
    leftPadding: 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    implicitHeight: Math.max(56, contentHeight + 16)

    background: Rectangle {
        objectName: "fieldBackground"
        radius: 16
        color: root.colors.surface

        InputFieldBorder {
            anchors.fill: parent
            colorScheme: root.colorScheme
        }
    }
}
