pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import DesignKit
import Morvane.Brand
import Morvane.Planning

// Yesterday's items that can still be ticked: how many are open, which were ticked from the
// reminders or Tembro, and the Berlin deadline. Each tick goes through the Today model.
ColumnLayout {
    id: root

    required property var model   // TodayModel
    required property var catchUp // CatchUp
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real firstLineInset: 10 * textScale
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property int openCount: CatchUpRules.openCount(catchUp)
    readonly property var autoTickedTitles: CatchUpRules.autoTickedTitles(catchUp)
    property var _announcedTitles: null

    spacing: 16
    Accessible.role: Accessible.Grouping

    // New automatic ticks are announced; those present when the section appears are not.
    Component.onCompleted: _announcedTitles = autoTickedTitles
    onAutoTickedTitlesChanged: {
        if (_announcedTitles === null)
            return;
        for (const title of CatchUpRules.newTitles(_announcedTitles, autoTickedTitles))
            BrandAnnouncer.announce("Automatisch abgehakt: " + title);
        _announcedTitles = autoTickedTitles;
    }

    Text {
        objectName: "allDoneText"
        DKSpoken.role: Accessible.StaticText
        Layout.fillWidth: true
        visible: root.openCount === 0
        text: "Gestern: alles abgehakt."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: root.colors.inkMuted
        font: Brand.font(Brand.Footnote, root.textScale)
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.openCount > 0
        spacing: 8
        MVSectionHeader {
            objectName: "catchUpHeader"
            Layout.fillWidth: true
            title: "Schon geschafft?"
            meta: root.openCount + " offen"
            prominent: false
            colorScheme: root.colorScheme
            textScale: root.textScale
        }
        Text {
            DKSpoken.role: Accessible.StaticText
            Layout.fillWidth: true
            text: "Hak ab, was gestern geklappt hat."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: root.colors.inkMuted
            font: Brand.font(Brand.Footnote, root.textScale)
        }
    }

    CardModifier {
        Layout.fillWidth: true
        visible: root.openCount > 0
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme

        ColumnLayout {
            width: parent.width
            spacing: 0

            Repeater {
                // Keyed by item id: a tick updates its row, never rebuilds the others.
                model: CatchUpListModel { catchUp: root.catchUp }
                delegate: ColumnLayout {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property var label: CatchUpRules.sourceLabel(modelData.done, modelData.doneSource)
                    Layout.fillWidth: true
                    spacing: 0

                    MVHairline {
                        Layout.fillWidth: true
                        visible: row.index > 0
                        colorScheme: root.colorScheme
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        Layout.minimumHeight: 44
                        spacing: 12

                        T.AbstractButton {
                            id: tick
                            objectName: "tick" + row.modelData.id
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 44
                            implicitHeight: 44
                            // The control's own state: assistive technology hears a check box and whether it is ticked.
                            checkable: true
                            checked: row.modelData.done
                            Accessible.checkable: true
                            Accessible.onPressAction: if (enabled) clicked()
                            Accessible.name: row.modelData.title
                            Accessible.description: !row.modelData.done ? "offen" : (row.label ?? "erledigt")
                            onClicked: {
                                root.model.toggleCatchUpItem(row.modelData.id)
                                // A click flips `checked` by itself; it follows the model again.
                                checked = Qt.binding(() => row.modelData.done)
                            }
                            background: Rectangle {
                                x: 4
                                y: 4
                                width: 36
                                height: 36
                                radius: 18
                                color: tickPointer.shown ? root.colors.surface2 : root.colors.surface
                            }
                            contentItem: Item {}
                            // The check circle: filled in the player colour when done.
                            Rectangle {
                                anchors.centerIn: parent
                                width: 24
                                height: 24
                                radius: 12
                                color: row.modelData.done ? root.playerPalette.fill : "transparent"
                                border.width: row.modelData.done ? 0 : 2
                                border.color: root.colors.inkMuted
                                Text {
                                    anchors.centerIn: parent
                                    visible: row.modelData.done
                                    text: "✓"
                                    textFormat: Text.PlainText
                                    color: root.playerPalette.onFill
                                    font.pixelSize: 16
                                    font.bold: true
                                }
                            }
                            MVPointerArea {
                                id: tickPointer
                                anchors.fill: parent
                                isEnabled: tick.enabled
                            }
                            MVFocusRing {
                                anchors.fill: parent
                                color: root.colors.ink
                                visible: tick.visualFocus
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: root.firstLineInset
                            spacing: 2
                            Accessible.ignored: true
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                color: root.colors.ink
                                font: Brand.font(Brand.BodyExtraBold, root.textScale)
                            }
                            Text {
                                objectName: "sourceLabel" + row.modelData.id
                                Layout.fillWidth: true
                                visible: row.label !== null && row.label !== undefined
                                text: row.label ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                color: root.colors.inkMuted
                                font: Brand.font(Brand.Footnote, root.textScale)
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "deadlineNote"
        DKSpoken.role: Accessible.StaticText
        Layout.fillWidth: true
        visible: root.openCount > 0
        text: "Gestern zählt, bis du dein Pack festlegst, spätestens bis "
              + (root.catchUp ? CatchUpRules.deadlineText(root.catchUp.deadline) : "") + "."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: root.colors.inkMuted
        font: Brand.font(Brand.Footnote, root.textScale)
    }
}
