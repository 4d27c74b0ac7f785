import QtQuick
import DesignKit
import Morvane.Onboarding

// Asks to read the calendar's all-day events; after a refusal it leads to where that is changed.
StepLayout {
    id: root

    required property OnboardingModel model


    Heading {
        width: parent.width
        text: "Gemeinsam frei"
    }
    Subline {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Mit deinem Kalender erkennt Morvane ganztägige Termine wie Urlaub. Es sendet nur Fingerabdrücke, keine Titel. Haben beide denselben Termin, bleibt der Computer frei."
        delay: 0.25
    }
    Item {
        id: result
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.model.calendarResult !== null
        width: Math.min(760, resultText.implicitWidth + 32 * root.s, parent.width)
        height: resultText.implicitHeight + 16 * root.s

        Rectangle {
            anchors.fill: parent
            radius: 14 * root.s
            color: root.model.calendarDenied ? Qt.rgba(0, 0, 0, 0.35) : "transparent"
        }
        Text {
            id: resultText
            objectName: "calendarResult"
            DKSpoken.role: Accessible.StaticText
            x: 16 * root.s
            y: 8 * root.s
            width: result.width - 32 * root.s
            text: root.model.calendarResult !== null ? root.model.calendarResult : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: "Nunito"
            font.weight: Font.Bold
            font.pixelSize: 20.8 * root.s
            color: "white"
        }
    }

    actions: [
        PrimaryButton {
            // A new button when the page changes its offer, so it appears with its own delay.
            visible: !root.model.calendarDenied
            title: "Kalender erlauben"
            delay: 0.55
            onActivated: root.model.startRequestCalendar()
        },
        PrimaryButton {
            visible: root.model.calendarDenied
            title: "Systemeinstellungen öffnen"
            delay: 0.1
            onActivated: root.model.openCalendarSettings()
        },
        SecondaryButton {
            title: "Später"
            delay: 0.55
            onActivated: root.model.goTo(4)
        }
    ]
}
