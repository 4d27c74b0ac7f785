import QtQuick
import QtQuick.Templates as T
import Morvane.Brand
import Morvane.Planning

// The plain text button of the planning views: the title in bold ink without any box, at least
// 44 high, underlined while the pointer is over it (pointing hand while enabled). Pressing
// emits `clicked`.
//     MVTextButton { title: "Behalten"; onClicked: model.keepStale(slot) }
T.AbstractButton {
    id: root

    // Shown as given.
    property string title
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool underlined: pointer.shown

    text: title
    implicitWidth: label.implicitWidth
    implicitHeight: Math.max(44, label.implicitHeight)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0

    Accessible.role: Accessible.Button
    Accessible.name: title
    // A screen reader's "press" does what a click does (Qt Quick Controls answer it and do nothing).
    Accessible.onPressAction: if (enabled) clicked()

    MVPointerArea {
        id: pointer
        anchors.fill: parent
        isEnabled: root.enabled
        reduceMotion: root.reduceMotion
    }

    Text {
        id: label
        anchors.fill: parent
        objectName: "label"
        text: root.title
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font: PlanningRules.underlined(Brand.font(Brand.BodyBold, root.textScale), root.underlined)
        color: root.colors.ink
        Accessible.ignored: true
    }

    MVFocusRing {
        anchors.fill: parent
        color: root.colors.ink
        visible: root.visualFocus
    }
}
