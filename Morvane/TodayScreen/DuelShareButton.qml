import QtQuick
import QtQuick.Templates as T
import Morvane.Brand
import Morvane.TodayScreen

// "Duell teilen": builds today's duel as a 9-second portrait video, shows the progress in its
// label and then the share sheet (DuelShareSheet) as a popup of the window. A failed build shows
// a notice under the button until the next try.
Column {
    id: root

    required property TodayScreenState screen
    // Keep the label's width instead of taking the width on offer.
    property bool hugsLabel: false
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    // The screen's, so that it outlives this button when the page changes its layout.
    readonly property DuelShareState share: root.screen.share
    // False where the page presents the sheet itself, beside its changing layouts.
    property bool presentsSheet: true
    readonly property brandColors colors: Brand.colors(colorScheme)

    objectName: "duelShare"
    spacing: 8

    GhostButtonStyle {
        objectName: "shareButton"
        width: root.hugsLabel ? implicitWidth : root.width
        text: root.share.label
        enabled: root.share.progress === null && !root.share.rendererBusy
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: root.share.share()
    }

    MVNotice {
        objectName: "shareFailed"
        width: root.width
        visible: root.share.failed
        tone: MVNotice.Danger
        title: "Das hat nicht geklappt"
        message: "Das Video konnte nicht gebaut werden. Versuch es noch einmal."
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    // Made with the first clip, and only where this button presents the sheet.
    MVFirstUse {
        view: "qrc:/qt/qml/Morvane/TodayScreen/DuelShareSheetFrame.qml"
        wanted: root.presentsSheet && root.share.hasClip
        properties: () => ({
            parent: T.Overlay.overlay,
            share: root.share,
            presents: Qt.binding(() => root.presentsSheet),
            colorScheme: Qt.binding(() => root.colorScheme),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })
    }
}
