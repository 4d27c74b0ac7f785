import QtQuick
import Morvane.Brand

// Lays out its children on the column grid of the page's width class: `spans` columns each.
//     MVColumns { widthClass: page.widthClass; spans: [8, 4]; Main {} Side {} }
ColumnsLayout {
    property int widthClass: BrandLayout.Compact

    grid: widthClass
}
