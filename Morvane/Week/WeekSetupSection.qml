pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Templates as T
import QtQuick.Layouts
import DesignKit
import Morvane.Brand
import Morvane.Week

// The week questions of the plan: for each one the server asks, propose or decline ("Festlegen",
// "Ohne") or answer the partner's proposal ("Annehmen", "Ablehnen"). Answers go into the Today
// model's draft; the host keeps focus and shake state and asks for the open rings.
ColumnLayout {
    id: root

    required property var model   // TodayModel
    required property var setup   // WeekSetup
    property bool flagged: false
    property var shakes: ({})     // "week:stake" → count
    property int focusKind: -1    // keyboard focus of the host: the kind whose field has it
    property int accessibilityFocusKind: -1
    property bool showsHeader: false
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property var entries: WeekSetupTexts.entries(setup)
    // Wide pages lay every row out alike: side by side only when every row fits.
    readonly property bool allRowsFit: {
        for (let i = 0; i < rows.count; ++i) {
            const r = rows.itemAt(i);
            if (r && !r.fits)
                return false;
        }
        return true;
    }

    // The user asks to focus a row's field (a click into its box).
    signal focusRequested(int kind)

    spacing: 8

    MVSectionHeader {
        Layout.fillWidth: true
        visible: root.showsHeader
        title: "Diese Woche"
        meta: root.entries.length + " offen"
        prominent: root.widthClass === BrandLayout.Wide
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    CardModifier {
        Layout.fillWidth: true
        fill: root.colors.surface
        edge: root.colors.edgeCard
        colorScheme: root.colorScheme

        ColumnLayout {
            width: parent.width
            spacing: 12

            Repeater {
                id: rows
                model: root.entries
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property int kind: modelData.kind
                    readonly property var question: modelData.question
                    readonly property var state: WeekSetupTexts.rowState(kind, question, root.model.draft,
                                                                         root.model.unansweredWeekKinds)
                    readonly property bool proposing: state.proposing
                    readonly property bool open: state.open
                    readonly property bool fits: width >= header.implicitWidth + 12 + control.implicitWidth
                    readonly property bool sideBySide: root.widthClass === BrandLayout.Wide ? root.allRowsFit : fits
                    property real shakeProgress: Number(root.shakes[WeekSetupTexts.shakeKey(kind)] ?? 0)
                    objectName: "weekRow" + kind
                    Layout.fillWidth: true
                    implicitHeight: rowColumn.implicitHeight
                    transform: Translate { x: 8 * Math.sin(6 * Math.PI * row.shakeProgress) }
                    Behavior on shakeProgress { enabled: !root.reduceMotion; NumberAnimation { duration: 400 } }
                    Accessible.role: Accessible.Grouping

                    ColumnLayout {
                        id: rowColumn
                        width: parent.width
                        spacing: 12

                        MVHairline {
                            Layout.fillWidth: true
                            visible: row.index > 0
                            colorScheme: root.colorScheme
                        }
                        GridLayout {
                            Layout.fillWidth: true
                            columns: row.sideBySide ? 2 : 1
                            columnSpacing: 12
                            rowSpacing: 8

                            ColumnLayout {
                                id: header
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    id: titleText
                                    Layout.fillWidth: true
                                    text: WeekSetupTexts.title(row.kind)
                                    textFormat: Text.PlainText
                                    color: root.colors.ink
                                    font: Brand.font(Brand.BodyExtraBold, root.textScale)
                                    Accessible.role: Accessible.Heading
                                    Accessible.name: text
                                    activeFocusOnTab: root.accessibilityFocusKind === row.kind
                                }
                                Text {
                                    DKSpoken.role: Accessible.StaticText
                                    Layout.fillWidth: true
                                    visible: row.question.kind === 1 /* answer */
                                    text: WeekSetupTexts.proposalLine(row.question)
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    color: root.colors.ink
                                    font: Brand.font(Brand.Footnote, root.textScale)
                                }
                                Text {
                                    DKSpoken.role: Accessible.StaticText
                                    Layout.fillWidth: true
                                    text: WeekSetupTexts.caption(row.kind, row.question, root.model.today)
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    color: root.colors.inkMuted
                                    font: Brand.font(Brand.Footnote, root.textScale)
                                }
                            }

                            Rectangle {
                                id: control
                                implicitWidth: options.implicitWidth
                                implicitHeight: options.implicitHeight
                                radius: 16
                                color: "transparent"
                                border.width: 2
                                border.color: root.colors.line
                                clip: true

                                Row {
                                    id: options
                                    Repeater {
                                        model: WeekSetupTexts.options(row.question)
                                        delegate: T.AbstractButton {
                                            id: option
                                            required property var modelData
                                            readonly property bool selected: WeekSetupTexts.selected(row.kind, root.model.draft,
                                                                                                     modelData.choice)
                                            objectName: "weekOption" + row.kind + modelData.raw
                                            implicitWidth: Math.max(44, optionText.implicitWidth + 24)
                                            implicitHeight: 44
                                            Accessible.name: WeekSetupTexts.title(row.kind) + ": " + modelData.title
                                            Accessible.checkable: true
                                            Accessible.onPressAction: if (enabled) clicked()
                                            checkable: true
                                            checked: selected
                                            onClicked: {
                                                root.model.setWeekChoice(row.kind, modelData.choice)
                                                // A click flips `checked` by itself; it follows the choice again.
                                                checked = Qt.binding(() => option.selected)
                                            }
                                            background: Rectangle {
                                                radius: 14
                                                color: option.selected ? root.playerPalette.fill
                                                     : optionPointer.shown ? root.colors.surface2 : "transparent"
                                            }
                                            contentItem: Item {}
                                            Text {
                                                id: optionText
                                                anchors.centerIn: parent
                                                text: option.modelData.title
                                                textFormat: Text.PlainText
                                                color: option.selected ? root.playerPalette.onFill : root.colors.ink
                                                font: Brand.font(Brand.BodyBold, root.textScale)
                                            }
                                            MVPointerArea {
                                                id: optionPointer
                                                anchors.fill: parent
                                                isEnabled: option.enabled
                                            }
                                            MVFocusRing {
                                                anchors.fill: parent
                                                color: root.colors.ink
                                                visible: option.visualFocus
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        PlainFieldModifier {
                            id: box
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(56, weekField.implicitHeight)
                            visible: row.proposing
                            ring: root.colors.ink
                            hasRing: true
                            focusGiven: true
                            focused: root.focusKind === row.kind
                            field: weekField
                            activate: () => root.focusRequested(row.kind)

                            Rectangle {
                                anchors.fill: parent
                                radius: 16
                                color: root.colors.surface
                                border.width: 2
                                border.color: root.colors.inkMuted
                            }
                            QQC2.TextField {
                                id: weekField
                                objectName: "weekField" + row.kind
                                anchors.fill: parent
                                leftPadding: 16
                                rightPadding: 16
                                verticalAlignment: TextInput.AlignVCenter
                                placeholderText: WeekSetupTexts.placeholder(row.kind)
                                placeholderTextColor: root.colors.inkMuted
                                color: root.colors.ink
                                font: Brand.font(Brand.BodyBold, root.textScale)
                                background: null
                                text: row.state.text
                                Accessible.name: WeekSetupTexts.title(row.kind)
                                onTextEdited: root.model.setWeekText(row.kind, text)
                                onActiveFocusChanged: if (activeFocus) root.focusRequested(row.kind)
                                // Return is the field's own: it does nothing here.
                                onAccepted: {}
                                Connections {
                                    target: root
                                    function onFocusKindChanged() {
                                        if (root.focusKind === row.kind && row.proposing)
                                            weekField.forceActiveFocus();
                                    }
                                }
                            }
                        }
                    }

                    // The open ring after a blocked attempt to go on.
                    Rectangle {
                        objectName: "openRing" + row.kind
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
