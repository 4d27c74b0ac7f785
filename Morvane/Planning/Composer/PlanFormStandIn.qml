pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand

// Stand-in for the planning module's plan form until it lands: the three slot fields of the
// draft. A rising `openAttempt` focuses the first empty one.
ColumnLayout {
    id: root

    property var model: null      // TodayModel
    property var reminders: null
    property int openAttempt: 0
    property var openSettings: null
    property bool focusesFirstEmpty: false
    property var onSubmitLastAction: null
    property Component actions: null
    property Component wideHeader: null
    property var editWeek: null
    property bool showsSuggestions: true
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property brandColors colors: Brand.colors(colorScheme)

    spacing: 12

    onOpenAttemptChanged: {
        for (let i = 0; i < fields.count; ++i) {
            const f = fields.itemAt(i);
            if (f && f.text.trim().length === 0) {
                f.forceActiveFocus();
                return;
            }
        }
    }

    Repeater {
        id: fields
        model: 3
        delegate: QQC2.TextField {
            id: field
            required property int index
            objectName: "formField" + index
            Layout.fillWidth: true
            implicitHeight: 56
            leftPadding: 16
            text: root.model ? root.model.draft.mains[index] : ""
            placeholderText: "Punkt " + (index + 1)
            color: root.colors.ink
            font: Brand.font(Brand.BodyBold, root.textScale)
            Accessible.name: "Punkt " + (index + 1)
            onTextEdited: if (root.model) root.model.setMain(index, text)
            background: Rectangle {
                radius: 16
                color: root.colors.surface
                border.width: field.activeFocus ? 3 : 2
                border.color: field.activeFocus ? root.colors.ink : root.colors.inputEdge
            }
        }
    }
}
