import QtQuick
import QtQuick.Templates as T
import DesignKit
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
    property PictureLoader loader: null
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property DuelShareState share: shareState
    readonly property brandColors colors: Brand.colors(colorScheme)

    objectName: "duelShare"
    spacing: 8

    DuelShareState {
        id: shareState

        model: root.screen.model
        loader: root.loader
    }

    GhostButtonStyle {
        objectName: "shareButton"
        width: root.hugsLabel ? implicitWidth : root.width
        text: shareState.label
        enabled: shareState.progress === null && !shareState.rendererBusy
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: shareState.share()
    }

    MVNotice {
        objectName: "shareFailed"
        width: root.width
        visible: shareState.failed
        tone: MVNotice.Danger
        title: "Das hat nicht geklappt"
        message: "Das Video konnte nicht gebaut werden. Versuch es noch einmal."
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    SheetFrame {
        id: sheet
        DKSpokenDialog.name: "Video teilen"

        objectName: "shareSheet"
        parent: T.Overlay.overlay
        visible: shareState.hasClip
        colorScheme: root.colorScheme
        maximumWidth: 440
        onClosed: shareState.closeSheet()

        Loader {
            width: parent.width
            active: sheet.visible
            sourceComponent: DuelShareSheet {
                clip: shareState.clip // qmllint disable unqualified
                colorScheme: root.colorScheme // qmllint disable unqualified
                textScale: root.textScale // qmllint disable unqualified
                reduceMotion: root.reduceMotion // qmllint disable unqualified
            }
        }
    }
}
