import QtQuick
import Morvane.Brand

// A separator line 2 high, as wide as it is given. Decorative.
Rectangle {
    property int colorScheme: MVEnvironment.colorScheme

    implicitHeight: 2
    height: 2
    color: Brand.colors(colorScheme).line
    Accessible.ignored: true
}
