pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand

// A row of the wide page's suggestion panel: a title, its detail and an arrow.
T.AbstractButton {
    id: panelRow

    required property var modelData
    property brandColors colors
    property real textScale: 1
    property bool reduceMotion: false

    // A tap: the form puts `title` into the first empty field.
    signal take(string title)

    objectName: "panelRow:" + modelData.title
    hoverEnabled: true
    padding: 0
    implicitHeight: Math.max(48, rowLabels.implicitHeight + 16)
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.name: modelData.accessibleName
    onClicked: panelRow.take(panelRow.modelData.title)

    MVPointerArea {
        id: rowPointer
        anchors.fill: parent
        isEnabled: panelRow.enabled
        reduceMotion: panelRow.reduceMotion
    }
    background: Rectangle {
        radius: 16
        color: rowPointer.shown ? panelRow.colors.surface2 : panelRow.colors.surface
        border.width: 2
        border.color: panelRow.colors.line
    }
    Column {
        id: rowLabels
        x: 16
        y: Math.max(8, (panelRow.height - height) / 2)
        width: panelRow.width - 32 - 12 - 8 - arrow.width
        spacing: 4
        Text {
            width: parent.width
            text: panelRow.modelData.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Brand.font(Brand.BodyBold, panelRow.textScale)
            color: panelRow.colors.ink
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            visible: panelRow.modelData.detail !== null
            text: panelRow.modelData.detail ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Brand.font(Brand.Footnote, panelRow.textScale)
            color: panelRow.colors.inkMuted
            Accessible.ignored: true
        }
    }
    DKIcon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        kit: DKKitIcon.ArrowRight
        size: DKIconSize.Md
        color: panelRow.colors.inkMuted
    }
}
