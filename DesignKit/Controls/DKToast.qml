import QtQuick
import QtQuick.Layouts
import DesignKit

// One toast: tone mark, one-line title and description, and an action button, or a spinner while
// the toast is busy with its action.
Rectangle {
    id: root

    property int tone: DKTone.Neutral
    property string title
    property string description
    property bool hasDescription: description.length > 0
    property string actionLabel
    property bool hasAction: false
    property bool isBusy: false
    readonly property int accessory: DKToastStyle.accessoryFor(isBusy, hasAction)

    // The action button was clicked (the host runs the action and what follows it).
    signal actionTriggered()

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24
    color: tokens.color("surfaceElevated")
    radius: 10
    border.width: 1
    border.color: tokens.color("borderDefault")
    Accessible.role: hasAction ? Accessible.Grouping : Accessible.StaticText
    Accessible.name: hasDescription && description.length > 0 ? title + ". " + description : title

    DKTokenColors {
        id: tokens
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        DKToastIcon {
            tone: root.tone
            visible: root.tone !== DKTone.Neutral
        }

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true

            DKText {
                objectName: "title"
                text: root.title
                role: DKTypography.Small
                tone: DKTextTone.Primary
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            DKText {
                objectName: "description"
                visible: root.hasDescription
                text: root.description
                role: DKTypography.Small
                tone: DKTextTone.Secondary
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }

        Item {
            objectName: "spinner"
            visible: root.accessory === DKToastStyle.Spinner
            implicitWidth: 32
            implicitHeight: 32

            DKSpinner {
                anchors.centerIn: parent
                running: parent.visible
            }
        }

        Item {
            // Takes 32 points of the row; the button's clicks reach beyond it.
            visible: root.accessory === DKToastStyle.ActionButton
            implicitWidth: action.implicitWidth
            implicitHeight: 32

            DKToastActionButton {
                id: action

                objectName: "action"
                anchors.centerIn: parent
                text: root.actionLabel
                onClicked: root.actionTriggered()
            }
        }
    }
}
