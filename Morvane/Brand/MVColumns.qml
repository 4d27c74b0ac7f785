import QtQuick
import Morvane.Brand

// Lays out its children on the column grid of the page's width class: `spans` columns each.
//     MVColumns { spans: [8, 4]; Main {} Side {} }   // the width class from the environment
ColumnsLayout {
    property int widthClass: MVEnvironment.widthClass

    grid: widthClass
}
