import QtQuick
import Morvane.Brand

// Stand-in for the week card, which comes with the week agreements: it only marks its place.
Item {
    id: root

    property bool quietChipsOnly: false
    property int colorScheme: Brand.Light

    objectName: quietChipsOnly ? "weekChipsSlot" : "weekCardSlot"
    implicitHeight: 0
}
