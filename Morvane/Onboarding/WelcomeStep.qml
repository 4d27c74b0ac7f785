import QtQuick
import Morvane.Onboarding

// The first page of a first run.
StepLayout {
    id: root

    required property OnboardingModel model

    Heading {
        width: parent.width
        text: "Morvane für den Computer"
    }
    Subline {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Jeden Werktag zuerst dein Pack, dann der Rest."
        delay: 0.4
    }

    actions: [
        PrimaryButton {
            title: "Los geht's"
            delay: 0.65
            onActivated: root.model.pressDefault()
        }
    ]
}
