import QtQuick
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// The duel share sheet as a popup of the window, open while the share state holds a clip.
SheetFrame {
    id: sheet
    DKSpokenDialog.name: "Video teilen"

    required property DuelShareState share
    property bool presents: true
    property real textScale: 1
    property bool reduceMotion: false

    objectName: "shareSheet"
    parent: T.Overlay.overlay
    visible: presents && share.hasClip
    maximumWidth: 440
    onClosed: share.closeSheet()

    Loader {
        width: parent.width
        active: sheet.visible
        sourceComponent: DuelShareSheet {
            clip: sheet.share.clip // qmllint disable unqualified
            colorScheme: sheet.colorScheme // qmllint disable unqualified
            textScale: sheet.textScale // qmllint disable unqualified
            reduceMotion: sheet.reduceMotion // qmllint disable unqualified
        }
    }
}
