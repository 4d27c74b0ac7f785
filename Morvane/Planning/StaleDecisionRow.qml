pragma ComponentBehavior: Bound
import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Planning

// The question under a field that holds a task open for days, with its three answers:
// "Aufteilen", "Streichen", "Behalten". The row changes nothing itself; the host binds the three
// signals to the draft's operations. It speaks the question each time it comes into view. At
// accessibility text sizes the answers stack in a column (the same buttons, rearranged).
//     StaleDecisionRow { title: spot.title; days: spot.days
//         onSplit: model.splitMain(slot); onDrop: model.dropMain(slot); onKeep: model.keepStale(slot) }
Item {
    id: root

    // The stale task's title and day count as the server sent them; shown as given.
    property string title
    property int days: 0
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    signal split()
    signal drop()
    signal keep()

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool stacked: DKContent.accessibilityTextSize(textScale)

    implicitWidth: Math.max(question.implicitWidth, answers.implicitWidth)
    implicitHeight: column.implicitHeight

    Accessible.role: Accessible.Grouping
    Accessible.name: PlanningRules.staleAnnouncement(title, days)

    Column {
        id: column
        width: root.width
        spacing: 4

        Text {
            id: question
            objectName: "question"
            width: parent.width
            text: PlanningRules.staleQuestion(root.days)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Brand.font(Brand.Body, root.textScale)
            color: root.colors.ink
        }

        Grid {
            id: answers
            objectName: "answers"
            columns: root.stacked ? 1 : 3
            columnSpacing: root.stacked ? 0 : 24
            rowSpacing: 0
            verticalItemAlignment: Grid.AlignVCenter

            Repeater {
                model: [PlanningRules.Split, PlanningRules.Drop, PlanningRules.Keep]

                MVTextButton {
                    required property int modelData

                    objectName: ["splitButton", "dropButton", "keepButton"][modelData]
                    title: PlanningRules.staleButtonTitle(modelData)
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    Accessible.name: PlanningRules.staleButtonLabel(modelData, root.title)
                    onClicked: {
                        if (modelData === PlanningRules.Split)
                            root.split()
                        else if (modelData === PlanningRules.Drop)
                            root.drop()
                        else
                            root.keep()
                    }
                }
            }
        }
    }

    Announcing {
        text: PlanningRules.staleAnnouncement(root.title, root.days)
        shown: root.visible
    }
}
