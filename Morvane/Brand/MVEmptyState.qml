import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// The content of a page that has nothing to show yet: the mascot trio with a spinner while it
// loads, or the offline notice and "Nochmal versuchen" when loading failed. Fills its parent
// with the page background.
//     MVEmptyState { asset: "trio-wave"; size: 220; error: model.loadError; retry: () => model.refresh() }
Rectangle {
    id: root

    property string asset
    property real size: 0
    // The failure text, or null while loading.
    property var error: null
    // Run by "Nochmal versuchen" (each press runs it once more).
    property var retry: null
    property int widthClass: MVEnvironment.widthClass
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool failed: error !== null && error !== undefined

    color: colors.bg

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 48
        clip: true
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        Column {
            id: column
            width: Math.min(640, parent.width) - 48
            x: (parent.width - width) / 2
            y: 24
            spacing: 16

            TrioImage {
                anchors.horizontalCenter: parent.horizontalCenter
                asset: root.asset
                size: root.size
                textScale: root.textScale
            }

            QQC2.BusyIndicator {
                objectName: "loading"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.failed
                running: visible
                palette.dark: root.colors.ink
                Accessible.name: "Lädt"
            }

            MVNotice {
                objectName: "offlineNotice"
                width: parent.width
                visible: root.failed
                title: "Gerade offline"
                message: root.failed ? String(root.error) : null
                tone: MVNotice.Warn
                widthClass: root.widthClass
                colorScheme: root.colorScheme
                textScale: root.textScale
            }

            ChunkyButtonStyle {
                objectName: "retryButton"
                width: parent.width
                visible: root.failed
                text: "Nochmal versuchen"
                kind: ChunkyButtonStyle.Secondary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: if (root.retry) root.retry() // qmllint disable type
            }
        }
    }
}
