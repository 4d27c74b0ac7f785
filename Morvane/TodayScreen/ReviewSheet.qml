import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// The weekly review as a sheet: the review card in the sheet's scroll view.
SheetFrame {
    id: root

    property var review: null
    property string dayKey
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1

    signal dismiss()

    objectName: "reviewSheet"
    maximumWidth: 728

    Loader {
        width: parent.width
        active: root.visible
        sourceComponent: ReviewCard {
            review: root.review
            dayKey: root.dayKey
            widthClass: BrandLayout.Compact
            colorScheme: root.colorScheme
            playerPalette: root.playerPalette
            textScale: root.textScale
            onDismiss: root.dismiss()
        }
    }
}
