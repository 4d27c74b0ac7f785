import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand
import Morvane.Onboarding

// A sign-in field on its white surface. The keyboard focus belongs to the model: the field takes
// it while `focused`, and a click into it moves the model's focus here. Typing reports the text
// through `edited`; Return in the name field moves on to the password, in the password field it
// signs in. Tab and Shift-Tab are the window's (they move the model's focus).
Item {
    id: root

    property int kind: OnboardingModel.Name
    property string placeholder
    property string text
    property bool focused: false
    property OnboardingModel model
    signal edited(string text)

    readonly property real s: OnboardingEnvironment.metrics.scale
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property color ink: Brand.colors(Brand.Light).onA

    implicitHeight: 56 * s

    // After the current update, once the field is in its window. Each call gets a function of
    // its own: Qt.callLater folds calls of one function into one, and both fields' `syncFocus`
    // count as the same, so the field that lost the focus would swallow the call of the other.
    function syncFocus() {
        if (focused && !field.activeFocus)
            field.forceActiveFocus()
    }
    onFocusedChanged: Qt.callLater(() => root.syncFocus()) // qmllint disable type
    Component.onCompleted: Qt.callLater(() => root.syncFocus()) // qmllint disable type

    Rectangle {
        anchors.fill: parent
        radius: 18 * root.s
        color: "white"
        border.color: Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.25)
        border.width: 2
    }
    Rectangle {
        anchors.fill: parent
        radius: 18 * root.s
        color: "transparent"
        border.color: root.ink
        border.width: 3
        opacity: root.focused ? 1 : 0
        scale: root.focused || root.reduceMotion ? 1 : 0.96
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }

    QQC2.TextField {
        id: field
        objectName: root.kind === OnboardingModel.Password ? "passwordField" : "nameField"
        anchors.fill: parent
        anchors.leftMargin: 18 * root.s
        anchors.rightMargin: 18 * root.s
        background: null
        padding: 0
        verticalAlignment: TextInput.AlignVCenter
        font.family: "Nunito"
        font.weight: Font.Medium
        font.pixelSize: 26 * root.s
        color: Qt.rgba(36 / 255, 27 / 255, 58 / 255, 1)
        placeholderText: root.placeholder
        placeholderTextColor: Qt.rgba(94 / 255, 85 / 255, 117 / 255, 1)
        echoMode: root.kind === OnboardingModel.Password ? TextInput.Password : TextInput.Normal
        inputMethodHints: Qt.ImhNoPredictiveText | (root.kind === OnboardingModel.Password ? Qt.ImhSensitiveData : Qt.ImhNone)
        selectByMouse: true
        text: root.text
        Accessible.name: root.placeholder
        // A Qt Quick Controls field marks itself a password edit when assistive technology comes
        // up, and Qt then hides its name; the field's echo mode still reports it as one.
        Accessible.onPasswordEditChanged: if (Accessible.passwordEdit) Accessible.passwordEdit = false

        onTextEdited: root.edited(text)
        onActiveFocusChanged: {
            if (activeFocus && root.model && root.model.focus !== root.kind)
                root.model.focus = root.kind
        }
        Keys.onReturnPressed: root.submit()
        Keys.onEnterPressed: root.submit()
    }

    function submit() {
        if (!model)
            return
        if (kind === OnboardingModel.Name) {
            if (model.focus !== OnboardingModel.Password)
                model.focus = OnboardingModel.Password
        } else {
            model.startLogin()
        }
    }
}
