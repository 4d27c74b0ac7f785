import QtQuick
import Morvane.Brand

// Measures the page and publishes its width class and width to the content:
//     WidthClassModifier { id: page; anchors.fill: parent
//         TodayView { widthClass: page.widthClass; pageWidth: page.pageWidth } }
// Before the first layout the page sees compact and 0.
Item {
    id: root

    readonly property int widthClass: BrandLayout.widthClass(width)
    readonly property real pageWidth: width
}
