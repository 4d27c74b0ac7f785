pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Week

// The week agreements in the planning summary: one row per week question asked, with the answer
// given so far in the draft; a click on a row goes back to where it is edited (`edit`).
Column {
    id: root

    required property var model   // TodayModel
    required property var setup   // WeekSetup
    property bool flagged: false
    property var shakes: ({})     // "week:stake" → count
    property int accessibilityFocusKind: -1
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var rows: WeekSummaryRules.rows(setup, model ? model.draft : null)

    // The row of `kind` was clicked.
    signal edit(int kind)

    objectName: "weekSummaryRows"
    spacing: 8

    MVSectionHeader {
        width: parent.width
        title: "Diese Woche"
        prominent: root.widthClass === BrandLayout.Wide
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    CardModifier {
        width: parent.width
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme

        Column {
            width: parent.width
            spacing: 12

            Repeater {
                model: root.rows

                delegate: Column {
                    id: row

                    required property var modelData
                    required property int index
                    readonly property bool open: WeekSetupTexts.isOpen(modelData.kind, root.model.unansweredWeekKinds)
                    property real shakeProgress: Number(root.shakes[WeekSetupTexts.shakeKey(modelData.kind)] ?? 0)

                    objectName: "summaryRow" + modelData.kind
                    width: parent.width
                    spacing: 12
                    transform: Translate { x: 8 * Math.sin(6 * Math.PI * row.shakeProgress) }

                    Behavior on shakeProgress {
                        enabled: !root.reduceMotion
                        NumberAnimation { duration: 400 }
                    }

                    MVHairline {
                        width: parent.width
                        visible: row.index > 0
                        colorScheme: root.colorScheme
                    }
                    Item {
                        width: parent.width
                        height: button.height

                        MouseArea {
                            id: button

                            objectName: "summaryButton" + row.modelData.kind
                            width: parent.width
                            height: Math.max(44, line.naturalHeight)
                            cursorShape: Qt.PointingHandCursor
                            hoverEnabled: true
                            activeFocusOnTab: true
                            focus: root.accessibilityFocusKind === row.modelData.kind
                            Accessible.role: Accessible.Button
                            Accessible.name: row.modelData.accessibleName
                            Accessible.description: "Ändern"
                            Accessible.onPressAction: root.edit(row.modelData.kind)
                            Keys.onSpacePressed: root.edit(row.modelData.kind)
                            onClicked: root.edit(row.modelData.kind)

                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: button.containsMouse ? root.colors.surface2 : "transparent"
                            }
                            Item {
                                id: line

                                readonly property real naturalHeight: Math.max(titleText.implicitHeight, pill.height)

                                anchors.fill: parent

                                Text {
                                    id: titleText

                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    font: Brand.font(Brand.BodyExtraBold, root.textScale)
                                    color: root.colors.ink
                                }
                                Rectangle {
                                    id: pill

                                    readonly property int look: row.modelData.look

                                    objectName: "summaryPill" + row.modelData.kind
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.right: chevron.left
                                    anchors.rightMargin: 12
                                    width: Math.min(pillText.implicitWidth + 24, 200,
                                                    Math.max(0, parent.width - titleText.width - 8 - 12 - chevron.width - 12))
                                    height: pillText.implicitHeight + 8
                                    radius: height / 2
                                    color: look === WeekSummaryRules.Filled ? root.playerPalette.fill
                                         : look === WeekSummaryRules.Muted ? root.colors.surface2 : "transparent"
                                    border.width: look === WeekSummaryRules.Open ? 2 : 0
                                    border.color: root.playerPalette.fill

                                    Text {
                                        id: pillText

                                        objectName: "summaryLabel" + row.modelData.kind
                                        x: 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 24
                                        text: row.modelData.label
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        horizontalAlignment: Text.AlignRight
                                        font: Brand.face("Nunito-Bold", 15, root.textScale)
                                        color: pill.look === WeekSummaryRules.Filled ? root.playerPalette.onFill
                                             : pill.look === WeekSummaryRules.Muted ? root.colors.inkMuted : root.colors.ink
                                    }
                                }
                                DKTemplateImage {
                                    id: chevron

                                    anchors.right: parent.right
                                    anchors.rightMargin: 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 14 * root.textScale
                                    height: width
                                    source: DKKitIcon.url(DKKitIcon.ChevronRight)
                                    color: root.colors.inkMuted
                                    Accessible.ignored: true
                                }
                            }
                        }
                        // The open ring after a blocked attempt to go on.
                        Rectangle {
                            objectName: "summaryRing" + row.modelData.kind
                            anchors.fill: parent
                            anchors.margins: -6
                            visible: root.flagged && row.open
                            radius: 22
                            color: "transparent"
                            border.width: 3
                            border.color: root.playerPalette.fill
                        }
                    }
                }
            }
        }
    }
}
