import QtQuick
import DesignKit
import Morvane.Onboarding

// The sign-in page: name and password, the last failure under them, the form shaking once per
// failed sign-in.
StepLayout {
    id: root

    required property OnboardingModel model
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    property real shakePhase: model.shakeCount


    // Once the page is shown (after the page change has cleared the focus).
    function focusName() {
        if (root.model.focus !== OnboardingModel.Name)
            root.model.focus = OnboardingModel.Name
    }
    Component.onCompleted: Qt.callLater(root.focusName) // qmllint disable type

    Behavior on shakePhase {
        enabled: !root.reduceMotion
        NumberAnimation { duration: 400; easing.type: Easing.OutQuad }
    }

    Heading {
        width: parent.width
        text: "Anmelden"
    }
    Subline {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.model.loggedOut
        text: "Du bist abgemeldet."
        delay: 0.2
    }
    Column {
        id: form
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        spacing: 16 * root.s
        opacity: rise.opacity
        transform: Translate {
            x: OnboardingRules.shakeOffset(root.shakePhase)
            y: rise.dy
        }

        Appear {
            id: rise
            delay: 0.25
            offset: 20
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(400 * root.s, parent.width)
            spacing: 12 * root.s

            LoginField {
                width: parent.width
                kind: OnboardingModel.Name
                placeholder: "Name"
                text: root.model.username
                focused: root.model.focus === OnboardingModel.Name
                model: root.model
                onEdited: text => root.model.username = text
            }
            LoginField {
                width: parent.width
                kind: OnboardingModel.Password
                placeholder: "Passwort"
                text: root.model.password
                focused: root.model.focus === OnboardingModel.Password
                model: root.model
                onEdited: text => root.model.password = text
            }
        }

        Item {
            id: errorBox
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property bool showing: root.model.error !== null
            property string shownText: ""
            width: Math.min(760, errorText.implicitWidth + 32 * root.s, parent.width)
            height: showing ? errorText.implicitHeight + 16 * root.s : 0
            opacity: showing ? 1 : 0
            clip: true
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            onShowingChanged: if (showing) shownText = root.model.error
            Connections {
                target: root.model
                function onErrorChanged() {
                    if (root.model.error !== null)
                        errorBox.shownText = root.model.error
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 14 * root.s
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Text {
                id: errorText
                objectName: "errorText"
                x: 16 * root.s
                y: 8 * root.s
                width: errorBox.width - 32 * root.s
                text: errorBox.shownText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.family: "Nunito"
                font.weight: Font.DemiBold
                font.pixelSize: 20.8 * root.s
                color: "white"
            }
        }
    }

    actions: [
        PrimaryButton {
            title: root.model.busy ? "Einen Moment …" : "Anmelden"
            disabled: root.model.primaryDisabled
            delay: 0.45
            onActivated: root.model.pressDefault()
        }
    ]
}
