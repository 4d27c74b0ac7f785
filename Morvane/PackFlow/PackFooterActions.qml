import QtQuick
import QtQuick.Layouts
import DesignKit
import Morvane.Brand
import Morvane.PackFlow

// The footer rows of the current step: "Diese Woche ohne alles" on week questions, "Nur das
// heute" on the second and third slot, "Heute frei" and "Krank melden" on the first when the
// host offers them (disabled while an action of the day runs).
ColumnLayout {
    id: root

    required property PackFlowState flow
    property var freiAction: null
    property var sickAction: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    readonly property brandColors colors: Brand.colors(colorScheme)

    spacing: 4

    GhostButtonStyle {
        objectName: "skipWeekButton"
        Layout.fillWidth: true
        visible: root.flow.showsSkipWeek
        text: "Diese Woche ohne alles"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: root.flow.skipWeekTapped()
    }
    GhostButtonStyle {
        objectName: "onlyTodayButton"
        Layout.fillWidth: true
        visible: root.flow.showsOnlyToday
        text: "Nur das heute"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: root.flow.goTo("summary")
    }
    Text {
        DKSpoken.role: Accessible.StaticText
        Layout.fillWidth: true
        visible: root.flow.showsOnlyToday
        horizontalAlignment: Text.AlignHCenter
        text: "Kein Volltreffer möglich"
        textFormat: Text.PlainText
        color: root.colors.inkMuted
        font: Brand.font(Brand.Footnote, root.textScale)
    }
    GhostButtonStyle {
        objectName: "freiButton"
        Layout.fillWidth: true
        visible: root.flow.showsFrei
        enabled: root.flow.dayActionsEnabled
        text: "Heute frei"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: if (root.freiAction) root.freiAction() // qmllint disable type
    }
    GhostButtonStyle {
        objectName: "sickButton"
        Layout.fillWidth: true
        visible: root.flow.showsSick
        enabled: root.flow.dayActionsEnabled
        text: "Krank melden"
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: if (root.sickAction) root.sickAction() // qmllint disable type
    }
}
