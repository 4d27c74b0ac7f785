import QtQuick
import Morvane.Onboarding

// A page's heading: heavy white words, 7.5 % of the width and at most 80 scaled, set in centred
// rows; the words rise into place one after another.
WrapLayout {
    id: root

    property string text
    property real delay: 0
    readonly property onboardingMetrics metrics: OnboardingEnvironment.metrics
    readonly property real fontSize: OnboardingRules.headingSize(metrics.width, metrics.height)

    spacing: 0.18 * fontSize
    lineSpacing: 0.05 * fontSize

    Accessible.role: Accessible.Heading
    Accessible.name: text

    Repeater {
        model: OnboardingRules.headingWords(root.text)

        Text {
            id: word
            required property string modelData
            required property int index
            text: modelData
            textFormat: Text.PlainText
            font.family: "Nunito"
            font.weight: Font.Black
            font.pixelSize: root.fontSize // qmllint disable unqualified
            color: "white"
            opacity: rise.opacity
            transform: Translate { y: rise.dy }
            Accessible.ignored: true

            Appear {
                id: rise
                delay: root.delay + 0.06 * word.index // qmllint disable unqualified
                offset: 40
            }
        }
    }
}
