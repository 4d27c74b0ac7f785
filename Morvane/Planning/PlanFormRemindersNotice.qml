pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane.Brand
import Morvane.Planning

// The plan form's notice that reminders are not connected on this computer; a tap opens the
// place where they are connected.
T.AbstractButton {
    id: notice

    required property PlanFormState formState
    // Opens the place where reminders are connected, or null.
    property var openSettings: null
    property brandColors colors
    property real textScale: 1
    property bool reduceMotion: false

    objectName: "remindersNotice"
    width: parent ? parent.width : 0
    visible: notice.formState.showsRemindersNotice
    implicitHeight: Math.max(44, noticeText.implicitHeight)
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.name: noticeText.text
    onClicked: {
        if (typeof notice.openSettings === "function")
            notice.openSettings.call(null)
    }

    MVPointerArea {
        id: noticePointer
        anchors.fill: parent
        isEnabled: notice.enabled
        reduceMotion: notice.reduceMotion
    }
    Text {
        id: noticeText
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        text: "Erinnerungen sind auf diesem Computer nicht verbunden. In den Einstellungen verbinden"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: PlanningRules.underlined(Brand.font(Brand.Footnote, notice.textScale), noticePointer.shown)
        color: notice.colors.inkMuted
        Accessible.ignored: true
    }
}
