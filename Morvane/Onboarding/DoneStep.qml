import QtQuick
import Morvane.Onboarding

// The closing page: launch at login, and the end of the flow.
StepLayout {
    id: root

    required property OnboardingModel model


    Component.onCompleted: root.model.prepareLaunchAtLogin()

    Heading {
        width: parent.width
        text: "Alles bereit."
    }
    Item {
        id: toggleBox
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: toggle.implicitWidth
        implicitHeight: toggle.implicitHeight
        width: implicitWidth
        height: implicitHeight
        opacity: rise.opacity
        transform: Translate { y: rise.dy }

        Appear {
            id: rise
            delay: 0.3
            offset: 16
        }
        BrandSwitchRow {
            id: toggle
            objectName: "launchAtLogin"
            anchors.fill: parent
            label: "Beim Anmelden starten"
            checked: root.model.launchAtLogin
            outline: Qt.rgba(1, 1, 1, 0.8)
            offFill: Qt.rgba(1, 1, 1, 0.25)
            font.family: "Nunito"
            font.weight: Font.DemiBold
            font.pixelSize: 26 * root.s
            onToggled: value => root.model.launchAtLogin = value
            onClicked: root.model.playSound("tap")
        }
        FocusRing {
            focused: root.model.focus === OnboardingModel.Toggle
            cornerRadius: 20
        }
        FocusPress {
            model: root.model
            control: OnboardingModel.Toggle
            active: toggleBox.enabled
            onPressed: root.model.launchAtLogin = !root.model.launchAtLogin
        }
    }

    actions: [
        PrimaryButton {
            title: root.model.busy ? "Einen Moment …" : "Los geht's"
            disabled: root.model.busy
            delay: 0.5
            onActivated: root.model.finish()
        }
    ]
}
