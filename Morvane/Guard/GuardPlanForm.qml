import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand
import Morvane.Guard
import Morvane.Planning
import Morvane.PackFlow

// The guard's summary, the pack flow's last step: the back link, the heading, the three main
// items of the draft (until the plan form stands), the save button and the ways out. Every answer goes into the Today model's draft at once; only "Pack festlegen" saves.
Flickable {
    id: root

    required property GuardPlanView view
    property mvPlayerPalette playerPalette
    property int widthClass: BrandLayout.Compact
    property var sickOptions: []

    // The pack flow's hooks, when this is the flow's last step.
    property var hooks: null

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

        PackBackLink {
            visible: root.hooks !== null
            title: "Zurück"
            shortcut: true
            action: () => root.hooks.back()
        }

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

        // Tasks held open for days, named in a field: split, drop or keep.
        Repeater {
            model: root.model ? root.model.staleSpots : []
            delegate: StaleDecisionRow {
                required property var modelData
                width: column.width
                title: modelData.task.title
                days: modelData.task.day
                onSplit: root.model.splitMain(modelData.index)
                onDrop: root.model.dropMain(modelData.index)
                onKeep: root.model.keepStale(modelData.index)
            }
        }

        // The week's own questions, answered all at once with "nothing this week".
        GhostButtonStyle {
            id: skipWeek
            objectName: "skipWeekButton"
            width: parent.width
            visible: root.model !== null && root.model.canSkipWeek
            text: "Diese Woche ohne alles"
            enabled: !root.locked
            onClicked: root.model.skipWeek()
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

            GuardExitOptions {
                width: parent.width
                view: root.view
                playerPalette: root.playerPalette
                sickOptions: root.sickOptions
            }
        }
    }
}
