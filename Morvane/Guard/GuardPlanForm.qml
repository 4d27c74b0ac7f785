import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand
import Morvane.Guard

// The guard's planning page: the heading, the three main items of the draft, the save button and
// the ways out. Every answer goes into the Today model's draft at once; only "Pack festlegen" saves.
Flickable {
    id: root

    required property GuardPlanView view
    property mvPlayerPalette playerPalette
    property int widthClass: BrandLayout.Compact
    property var sickOptions: []

    signal freiRequested()
    signal sickRequested()

    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property var model: view.model
    readonly property bool submitting: model ? model.isSubmitting : false
    readonly property bool locked: submitting || view.skipping || view.busy

    contentWidth: width
    contentHeight: column.height + 64
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

    Column {
        id: column
        width: Math.min(root.width - 2 * BrandLayout.padding(root.widthClass), 608)
        x: (root.width - width) / 2
        y: Math.max(32, (root.height - height) / 3)
        spacing: 24

        SectionTitleModifier {
            id: heading
            objectName: "heading"
            width: parent.width
            text: "Was packst du heute?"
            wrapMode: Text.Wrap
            widthClass: root.widthClass
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        MVNotice {
            objectName: "errorNotice"
            width: parent.width
            visible: root.model !== null && root.model.actionError !== null
            title: "Das hat nicht geklappt"
            message: root.model ? root.model.actionError : null
            tone: MVNotice.Danger
            widthClass: root.widthClass
        }

        Repeater {
            id: fields
            model: 3
            delegate: QQC2.TextField {
                required property int index
                objectName: "main" + index
                width: column.width
                focus: index === 0
                enabled: !root.locked
                placeholderText: index === 0 ? "Das Wichtigste zuerst" : "Noch etwas"
                font: Brand.font(Brand.Body, 1)
                color: root.colors.ink
                text: root.model && root.model.draft.mains.length > index ? root.model.draft.mains[index] : ""
                onTextEdited: root.model.setMain(index, text)
                Accessible.name: "Punkt " + (index + 1)
                Keys.onReturnPressed: submitOrNext()
                Keys.onEnterPressed: submitOrNext()
                function submitOrNext(): void {
                    if (index < 2)
                        fields.itemAt(index + 1).forceActiveFocus()
                    else
                        root.view.submitTapped()
                }
                background: Rectangle {
                    implicitHeight: 52
                    radius: 16
                    color: root.colors.surface
                    border.width: 2
                    border.color: parent.activeFocus ? root.playerPalette.fill : root.colors.inputEdge
                }
                leftPadding: 16
                rightPadding: 16
            }
        }

        Column {
            width: parent.width
            spacing: 8

            ChunkyButtonStyle {
                objectName: "saveButton"
                width: parent.width
                text: root.submitting ? "Speichert …" : "Pack festlegen"
                kind: ChunkyButtonStyle.Primary
                playerPalette: root.playerPalette
                enabled: !root.locked
                onClicked: root.view.submitTapped()
            }

            GhostButtonStyle {
                objectName: "freiButton"
                width: parent.width
                text: "Heute frei"
                enabled: !root.locked
                onClicked: root.freiRequested()
            }

            GhostButtonStyle {
                objectName: "sickButton"
                width: parent.width
                visible: root.sickOptions.length > 0
                text: "Krank melden"
                enabled: !root.locked
                onClicked: root.sickRequested()
            }

            // Keeps its place while hidden, so nothing jumps when it appears.
            Column {
                objectName: "skipBlock"
                width: parent.width
                spacing: 4
                opacity: root.view.skipVisible ? 1 : 0
                enabled: root.view.skipVisible
                Accessible.ignored: !root.view.skipVisible
                Behavior on opacity {
                    NumberAnimation {
                        duration: Brand.animationChoice(root.view.reduceMotion, true) === Brand.Normal ? 300 : 150
                        easing: Brand.easeOut
                    }
                }

                ChunkyButtonStyle {
                    objectName: "skipButton"
                    width: parent.width
                    text: root.view.skipLabel
                    kind: ChunkyButtonStyle.Secondary
                    playerPalette: root.playerPalette
                    enabled: root.view.skipVisible && !root.view.skipping
                    onClicked: root.view.skipTapped()
                }
                Text {
                    width: parent.width
                    visible: root.view.skipCaption.length > 0
                    text: root.view.skipCaption
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Footnote, 1)
                    color: root.colors.inkMuted
                }
            }
        }
    }
}
