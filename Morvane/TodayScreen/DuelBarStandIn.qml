import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// Stand-in for the duel bar, which comes with the duel: both sides' points of the day and the
// partner's pack in the partner rows, and the week card inside it where the layout asks so.
CardModifier {
    id: root

    required property TodayScreenState screen
    // The full week card inside the bar (the compact page without a pack).
    property bool showsWeek: false
    property real textScale: 1

    objectName: "duelBar"
    fill: Brand.colors(colorScheme).surface
    edge: Brand.colors(colorScheme).edgeCard

    Column {
        width: parent.width
        spacing: 12

        Text {
            objectName: "duelLine"
            width: parent.width
            text: root.screen.duelLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Brand.font(Brand.BodyExtraBold, root.textScale)
            color: Brand.colors(root.colorScheme).ink
        }
        PartnerRows {
            objectName: "partnerRows"
            width: parent.width
            visible: root.screen.hasPartnerPlan
            items: root.screen.partnerItems
            partnerName: root.screen.partnerName
            colorScheme: root.colorScheme
            textScale: root.textScale
            onProofRequested: id => root.screen.requestProof(id)
        }
        WeekCardStandIn {
            width: parent.width
            visible: root.showsWeek
            colorScheme: root.colorScheme
        }
    }
}
