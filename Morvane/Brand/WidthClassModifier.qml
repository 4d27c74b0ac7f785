import QtQuick
import Morvane.Brand

// Measures the page and publishes its width class and width to everything below it
// (MVEnvironment.widthClass and pageWidth), which the brand views read unless told otherwise:
//     WidthClassModifier { anchors.fill: parent
//         TodayView { anchors.fill: parent } }
// Before the first layout the page sees compact and 0.
Item {
    id: root

    readonly property int widthClass: BrandLayout.widthClass(width)
    readonly property real pageWidth: width

    MVEnvironment.widthClass: widthClass
    MVEnvironment.pageWidth: pageWidth
}
