pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand
import Morvane.Planning

// The wide page's suggestion panel beside the fields: a search over what is due, the stuck hint,
// the groups of suggestions and the reminders notice.
Rectangle {
    id: panel

    required property PlanFormState formState
    // Opens the place where reminders are connected, or null.
    property var openSettings: null
    property brandColors colors
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    // A tap on a row: the form puts `title` into the first empty field.
    signal take(string title)

    objectName: "suggestionPanel"
    color: panel.colors.surface2
    radius: 24
    clip: true

    Flickable {
        id: panelScroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: panelColumn.height + 48
        boundsBehavior: Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar { policy: QQC2.ScrollBar.AsNeeded }

        Column {
            id: panelColumn
            x: 24
            y: 24
            width: panelScroller.width - 48
            spacing: 16

            MVSectionHeader {
                width: parent.width
                title: "Was ansteht"
                prominent: true
                widthClass: panel.widthClass
                colorScheme: panel.colorScheme
                textScale: panel.textScale
            }

            PlainFieldModifier {
                width: parent.width
                height: searchField.implicitHeight
                ring: panel.colors.ink
                hasRing: true
                field: searchField

                MVField {
                    id: searchField
                    objectName: "panelSearchField"
                    anchors.fill: parent
                    leftPadding: 16 + 24
                    placeholderText: "Suchen"
                    inputMethodHints: Qt.ImhNoPredictiveText
                    colorScheme: panel.colorScheme
                    textScale: panel.textScale
                    text: panel.formState.query
                    Accessible.name: "Was ansteht durchsuchen"
                    onTextEdited: panel.formState.query = text
                }
                DKIcon {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    kit: DKKitIcon.Magnifier
                    size: DKIconSize.Sm
                    color: panel.colors.inkMuted
                }
            }

            PlanFormStuckHint {
                width: parent.width
                formState: panel.formState
                widthClass: panel.widthClass
                colorScheme: panel.colorScheme
                textScale: panel.textScale
            }

            Text {
                objectName: "panelEmptyText"
                DKSpoken.role: Accessible.StaticText
                width: parent.width
                visible: panel.formState.panelEmptyText !== null
                text: panel.formState.panelEmptyText ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Brand.font(Brand.Body, panel.textScale)
                color: panel.colors.inkMuted
            }

            Repeater {
                model: panel.formState.groups
                Column {
                    id: group
                    required property var modelData
                    width: panelColumn.width
                    spacing: 8

                    Text {
                        width: parent.width
                        text: group.modelData.heading
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.CaptionExtraBold, panel.textScale)
                        color: panel.colors.inkMuted
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Repeater {
                        model: group.modelData.entries
                        PlanFormPanelRow {
                            width: group.width
                            colors: panel.colors
                            textScale: panel.textScale
                            reduceMotion: panel.reduceMotion
                            onTake: title => panel.take(title)
                        }
                    }
                }
            }

            PlanFormRemindersNotice {
                width: parent.width
                formState: panel.formState
                openSettings: panel.openSettings
                colors: panel.colors
                textScale: panel.textScale
                reduceMotion: panel.reduceMotion
            }
        }
    }
}
