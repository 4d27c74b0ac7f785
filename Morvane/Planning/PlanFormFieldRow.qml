pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand
import Morvane.Planning

// One of the plan form's three fields: the slot's card with its mascot and its text field, and the
// decision about the slot's long-open title below it. The form routes the keyboard focus; the row
// reports what the user does.
Column {
    id: fieldRow

    required property int index
    required property PlanFormState formState
    // The Today model: the row writes its slot's title and stale decisions into its draft.
    property var model: null
    // Shake counters by target key, as the form counts them.
    property var shakes: ({})
    property color slotColor
    property brandColors colors
    property int colorScheme: Brand.Light
    property real textScale: 1
    property real buddySize: 72
    property bool wide: false
    property bool reduceMotion: false

    // The row wants the keyboard: a tap on its card, a split of its stale title.
    signal focusRequested()
    // The row's text field took (true) or lost (false) the keyboard focus.
    signal fieldFocus(bool active)
    // Return in the row's text field.
    signal submitted()
    readonly property int slot: index
    readonly property string key: "main:" + slot
    readonly property color edgeColor: PlanningRules.mixed(slotColor, fieldRow.colors.black, 0.65)
    readonly property string staleTitle: fieldRow.formState.staleTitles[fieldRow.slot] ?? ""

    objectName: "fieldRow" + slot
    width: parent ? parent.width : 0
    spacing: 8
    readonly property Item textField: field

    CardModifier {
        id: card
        objectName: "fieldCard" + fieldRow.slot
        width: parent.width
        height: implicitHeight
        fill: fieldRow.slotColor
        edge: fieldRow.edgeColor
        colorScheme: fieldRow.colorScheme
        transform: ShakeEffect {
            progress: fieldRow.shakes[fieldRow.key] ?? 0
            Behavior on progress {
                enabled: !fieldRow.reduceMotion
                NumberAnimation { duration: 400; easing.type: Easing.Linear }
            }
        }

        TapHandler {
            onTapped: eventPoint => {
                fieldRow.focusRequested()
                FocusHelpers.focusNearestTextField(card, eventPoint.position)
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        RowLayout {
            width: parent.width
            spacing: 12

            Item {
                Layout.preferredWidth: fieldRow.buddySize
                Layout.preferredHeight: fieldRow.buddySize
                Layout.alignment: Qt.AlignVCenter

                BuddyImage {
                    id: buddy
                    objectName: "buddy" + fieldRow.slot
                    anchors.centerIn: parent
                    slot: [Brand.One, Brand.Two, Brand.Three][fieldRow.slot]
                    pose: shownPose
                    size: 72
                    textScale: fieldRow.textScale
                    breathes: false
                    reduceMotion: fieldRow.reduceMotion

                    readonly property string wantedPose: fieldRow.formState.buddyPose(field.activeFocus,
                                                                             fieldRow.formState.mains[fieldRow.slot] ?? "")
                    property string shownPose: wantedPose
                    // A new pose is a new picture: the old one fades out, the new one in.
                    onWantedPoseChanged: poseFade.restart()
                    SequentialAnimation {
                        id: poseFade
                        NumberAnimation { target: buddy; property: "opacity"; to: 0; duration: 75; easing: Brand.easeOut }
                        PropertyAction { target: buddy; property: "shownPose"; value: buddy.wantedPose }
                        NumberAnimation { target: buddy; property: "opacity"; to: 1; duration: 75; easing: Brand.easeOut }
                    }
                }
            }

            PlainFieldModifier {
                id: box
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(fieldRow.wide ? fieldRow.buddySize : 56, field.implicitHeight)
                Layout.alignment: Qt.AlignVCenter
                focusGiven: true
                focused: field.activeFocus
                field: field
                activate: () => fieldRow.focusRequested()

                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: fieldRow.colors.white
                    border.width: field.activeFocus ? 4 : 2
                    border.color: fieldRow.colors.inkOnColor
                }

                QQC2.TextField {
                    id: field
                    objectName: "field" + fieldRow.slot
                    anchors.fill: parent
                    leftPadding: 16
                    rightPadding: 16
                    verticalAlignment: TextInput.AlignVCenter
                    background: null
                    placeholderText: fieldRow.formState.placeholders[fieldRow.slot] ?? ""
                    placeholderTextColor: PlanningRules.mixed(fieldRow.colors.inkOnColor, fieldRow.colors.white, 0.45)
                    text: fieldRow.formState.mains[fieldRow.slot] ?? ""
                    font: Brand.font(fieldRow.wide ? Brand.Title3Bold : Brand.BodyBold, fieldRow.textScale)
                    color: fieldRow.colors.inkOnColor
                    selectionColor: fieldRow.edgeColor
                    selectedTextColor: fieldRow.colors.white
                    Accessible.name: fieldRow.formState.fieldLabels[fieldRow.slot] ?? ""

                    onTextEdited: {
                        if (!fieldRow.model)
                            return
                        fieldRow.model.setMain(fieldRow.slot, text)
                        // The model keeps at most 120 characters; show what it kept.
                        if (text !== fieldRow.formState.mains[fieldRow.slot])
                            text = Qt.binding(() => fieldRow.formState.mains[fieldRow.slot] ?? "")
                    }
                    onActiveFocusChanged: fieldRow.fieldFocus(activeFocus)
                    // The field owns Return: it moves on and never saves.
                    Keys.onReturnPressed: event => {
                        event.accepted = true
                        fieldRow.submitted()
                    }
                    Keys.onEnterPressed: event => {
                        event.accepted = true
                        fieldRow.submitted()
                    }
                }
            }
        }
    }

    StaleDecisionRow {
        objectName: "staleRow" + fieldRow.slot
        width: parent.width
        visible: fieldRow.staleTitle.length > 0
        title: fieldRow.staleTitle
        days: fieldRow.formState.staleDays[fieldRow.slot] ?? 0
        colorScheme: fieldRow.colorScheme
        textScale: fieldRow.textScale
        reduceMotion: fieldRow.reduceMotion
        onSplit: {
            fieldRow.model.splitMain(fieldRow.slot)
            fieldRow.focusRequested()
        }
        onDrop: fieldRow.model.dropMain(fieldRow.slot)
        onKeep: fieldRow.model.keepStale(fieldRow.slot)
    }
}
