import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand
import Morvane.PackFlow

// The flow's last screen: the partner's pack in the page frame and a bar with "Los geht's",
// which Return also presses.
Item {
    id: root

    required property PackFlowState flow
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    property int widthClass: BrandLayout.Compact
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    readonly property brandColors colors: Brand.colors(colorScheme)

    focus: true
    Keys.onReturnPressed: root.flow.finishReveal()
    Keys.onEnterPressed: root.flow.finishReveal()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        QQC2.ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: frame.implicitHeight
            QQC2.ScrollBar.vertical.policy: QQC2.ScrollBar.AsNeeded

            PageFrameModifier {
                id: frame
                width: scroll.availableWidth
                implicitHeight: reveal.implicitHeight + 2 * BrandLayout.verticalPagePadding
                widthClass: root.widthClass
                pageWidth: root.width

                PackReveal {
                    id: reveal
                    objectName: "packReveal"
                    width: parent.width
                    partnerName: root.flow.partnerName
                    items: root.flow.revealItems
                    playsSound: !root.flow.guardMode
                    staggers: !root.reduceMotion
                    voiceOver: root.flow.screenReaderActive
                    compact: false
                    showsHeading: true
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 24
            color: root.colors.surface
            MVHairline { anchors.top: parent.top; width: parent.width; colorScheme: root.colorScheme }

            MediumColumnModifier {
                id: bar
                x: 16
                y: 12
                width: parent.width - 32
                implicitHeight: goButton.implicitHeight
                widthClass: root.widthClass
                pageWidth: root.width

                ChunkyButtonStyle {
                    id: goButton
                    objectName: "revealDoneButton"
                    width: parent.width
                    text: "Los geht's"
                    kind: ChunkyButtonStyle.Primary
                    playerPalette: root.playerPalette
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: root.flow.finishReveal()
                }
            }
        }
    }
}
