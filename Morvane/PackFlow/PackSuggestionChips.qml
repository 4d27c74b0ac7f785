pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Morvane.Brand
import Morvane.PackFlow

// The suggestion chips of a main step (Ctrl+1 … Ctrl+3 pick them) and "Alle <n>", which opens
// the pick sheet.
ColumnLayout {
    id: root

    required property PackFlowState flow
    property var chips: []        // Suggestion, at most three
    property int total: 0         // the whole ranked list, later reminders included
    property int slot: 0
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property brandColors colors: Brand.colors(colorScheme)

    spacing: 8

    Repeater {
        model: root.chips
        delegate: T.AbstractButton {
            id: chip
            required property var modelData
            required property int index
            objectName: "chip" + (index + 1)
            Layout.fillWidth: true
            implicitHeight: Math.max(44, chipText.implicitHeight + 16)
            Accessible.name: modelData.title + ", " + modelData.reason
            Accessible.onPressAction: if (enabled) clicked()
            onClicked: root.flow.pickSuggestion(modelData.title, root.slot)

            background: Rectangle {
                radius: height / 2
                color: chipPointer.shown ? root.colors.surface2 : root.colors.surface
                border.width: 2
                border.color: root.colors.line
            }
            contentItem: Item {}
            Text {
                id: chipText
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                text: chip.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: root.colors.ink
                font: Brand.font(Brand.BodyBold, root.textScale)
            }
            MVPointerArea {
                id: chipPointer
                anchors.fill: parent
                isEnabled: chip.enabled
            }
            MVFocusRing {
                anchors.fill: parent
                color: root.colors.ink
                visible: chip.visualFocus
            }
        }
    }

    T.AbstractButton {
        id: all
        objectName: "allButton"
        Accessible.onPressAction: if (enabled) clicked()
        implicitWidth: allText.implicitWidth
        implicitHeight: Math.max(44, allText.implicitHeight)
        text: "Alle " + root.total
        onClicked: root.flow.openPick(root.slot)
        contentItem: Item {}
        Text {
            id: allText
            anchors.verticalCenter: parent.verticalCenter
            text: all.text
            textFormat: Text.PlainText
            color: root.colors.ink
            font.family: Brand.font(Brand.BodyBold, root.textScale).family
            font.pixelSize: Brand.font(Brand.BodyBold, root.textScale).pixelSize
            font.weight: Brand.font(Brand.BodyBold, root.textScale).weight
            font.underline: allPointer.shown
        }
        MVPointerArea {
            id: allPointer
            anchors.fill: parent
            isEnabled: all.enabled
        }
        MVFocusRing {
            anchors.fill: parent
            color: root.colors.ink
            visible: all.visualFocus
        }
    }
}
