import QtQuick
import QtQuick.Layouts
import DesignKit

// The kit's inline notice: a tinted, bordered box with the tone's icon, a bold title and an
// optional message. It fills the width it is offered; the message wraps, never truncates.
Rectangle {
    id: root

    property int tone: DKTone.Neutral
    property string title
    // Empty: no message.
    property string message

    readonly property color toneColor: tokens.color(DKTone.color(tone))

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 32
    color: tokens.color(DKTone.tint(tone))
    radius: 10
    border.width: 1
    border.color: tokens.color("borderDefault")
    Accessible.role: Accessible.StaticText
    Accessible.name: message.length > 0 ? title + ". " + message : title

    DKTokenColors {
        id: tokens
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        DKIcon {
            kit: DKTone.icon(root.tone)
            size: DKIconSize.Sm
            color: root.toneColor
            alignedTo: DKTypography.Small
            // On the title's first line.
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: titleText.y + titleText.baselineOffset - baselineOffset
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            DKText {
                id: titleText

                text: root.title
                role: DKTypography.Small
                strong: true
                tone: DKTextTone.Custom
                customColor: root.toneColor
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }

            DKText {
                objectName: "message"
                visible: root.message.length > 0
                text: root.message
                role: DKTypography.Small
                tone: DKTextTone.Primary
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
    }
}
