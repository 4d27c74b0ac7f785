import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// What the review sheet shows for one presentation: the review card, compact.
ReviewCard {
    id: card

    required property ReviewSheet sheet

    review: card.sheet.review
    dayKey: card.sheet.dayKey
    widthClass: BrandLayout.Compact
    colorScheme: card.sheet.colorScheme
    playerPalette: card.sheet.playerPalette
    textScale: card.sheet.textScale
    onDismiss: card.sheet.dismiss()
}
