import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand
import Morvane.PackFlow
import Morvane.Planning

// A main step's slot row on the slot's colour: the mascot (pointing while the field is focused,
// waiting while it is empty, thumbs up once it holds text) and the slot's text field. The row
// shakes whenever `shakes` rises.
Item {
    id: root

    required property PackFlowState flow
    property int slot: 0
    property string text
    property string placeholder
    property int shakes: 0
    property real buddySize: 72
    property bool wide: false
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property alias field: field
    readonly property color slotColor: [colors.buddy1, colors.buddy2, colors.buddy3][Math.min(slot, 2)]
    readonly property string pose: field.activeFocus ? "point" : (root.text.length === 0 ? "waiting" : "thumbs")
    property real shakeProgress: shakes

    implicitHeight: card.implicitHeight
    transform: ShakeEffect { progress: root.shakeProgress }
    Behavior on shakeProgress { NumberAnimation { duration: 400; easing.type: Easing.Linear } }

    CardModifier {
        id: card
        width: parent.width
        fill: root.slotColor
        edge: Qt.tint(root.slotColor, Qt.rgba(0, 0, 0, 0.65))
        colorScheme: root.colorScheme

        Item {
            width: parent.width
            implicitHeight: Math.max(root.buddySize, box.height)

            BuddyImage {
                id: buddy
                width: root.buddySize
                height: root.buddySize
                anchors.verticalCenter: parent.verticalCenter
                slot: [Brand.One, Brand.Two, Brand.Three][Math.min(root.slot, 2)]
                pose: root.pose
                size: 72
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                breathes: false
            }

            PlainFieldModifier {
                id: box
                x: buddy.width + 12
                width: parent.width - x
                height: Math.max(root.wide ? root.buddySize : 56, field.implicitHeight)
                anchors.verticalCenter: parent.verticalCenter
                field: field

                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: root.colors.white
                    border.width: field.activeFocus ? 4 : 2
                    border.color: root.colors.inkOnColor
                }
                QQC2.TextArea {
                    id: field
                    objectName: "slotField" + root.slot
                    anchors.fill: parent
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    bottomPadding: 8
                    verticalAlignment: TextEdit.AlignVCenter
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    placeholderText: root.placeholder
                    placeholderTextColor: root.colors.inkMuted
                    color: root.colors.inkOnColor
                    selectionColor: root.colors.inkOnColor
                    selectedTextColor: root.colors.white
                    font: Brand.font(root.wide ? Brand.Title3Bold : Brand.BodyBold, root.textScale)
                    background: null
                    text: root.text
                    Accessible.name: "Punkt " + (root.slot + 1)
                    // Return is the field's: the flow turns a line break into continue.
                    onTextChanged: if (text !== root.text) root.flow.editMain(root.slot, text)
                    // Tab moves on, as in a one-line field; the flow makes pasted tabs spaces.
                    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    onActiveFocusChanged: root.flow.fieldFocused = activeFocus
                }
            }
        }
    }
}
