import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// The calm page's links: the partner's open proposals for the week, then the weekly review.
Column {
    id: root

    required property TodayScreenState screen
    property int colorScheme: Brand.Light
    property real textScale: 1

    spacing: 0

    LinkRow {
        objectName: "weekSetupPrompt"
        width: root.width
        visible: root.screen.weekSetupPrompt !== null && root.screen.weekSetupPrompt !== undefined
        text: visible ? String(root.screen.weekSetupPrompt) : ""
        colorScheme: root.colorScheme
        textScale: root.textScale
        onClicked: root.screen.showsComposer = true
    }
    LinkRow {
        objectName: "reviewPrompt"
        width: root.width
        visible: root.screen.reviewBanner !== null && root.screen.reviewBanner !== undefined
        text: visible ? String(root.screen.reviewBanner) : ""
        colorScheme: root.colorScheme
        textScale: root.textScale
        onClicked: root.screen.showsReview = true
    }
}
