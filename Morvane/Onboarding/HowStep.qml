import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Onboarding

// How the routine works, in three lines.
StepLayout {
    id: root

    required property OnboardingModel model
    readonly property brandColors colors: Brand.colors(Brand.Light)


    Heading {
        width: parent.width
        text: "So funktioniert's"
    }
    Column {
        id: rows
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(760, parent.width)
        spacing: 20 * root.s

        Repeater {
            model: root.model.howRows

            Row {
                id: line
                required property string modelData
                required property int index
                spacing: 16 * root.s // qmllint disable unqualified
                width: rows.width // qmllint disable unqualified
                opacity: rise.opacity
                transform: Translate { y: rise.dy }

                Appear {
                    id: rise
                    delay: 0.2 + 0.12 * line.index
                    offset: 20
                }
                Rectangle {
                    y: 6 * root.s // qmllint disable unqualified
                    width: 16 * root.s // qmllint disable unqualified
                    height: width
                    radius: width / 2
                    color: line.index === 0 ? root.colors.buddy1 : line.index === 1 ? root.colors.buddy2 : root.colors.buddy3 // qmllint disable unqualified
                }
                Text {
                    DKSpoken.role: Accessible.StaticText
                    width: line.width - 32 * root.s // qmllint disable unqualified
                    text: line.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: "Nunito"
                    font.weight: Font.Medium
                    font.pixelSize: 26 * root.s // qmllint disable unqualified
                    color: "white"
                }
            }
        }
    }

    actions: [
        PrimaryButton {
            title: root.model.busy ? "Einen Moment …" : "Weiter"
            disabled: root.model.busy
            delay: 0.65
            onActivated: root.model.pressDefault()
        }
    ]
}
