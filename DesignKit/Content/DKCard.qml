import QtQuick
import QtQuick.Layouts
import DesignKit

// A card: its children stacked in a column with 16 points all round, as wide as it is offered, on
// the card background with a `borderDefault` ring.
Item {
    id: root

    default property alias content: column.data

    implicitWidth: column.implicitWidth + 2 * DKSurfaces.cardPadding
    implicitHeight: column.implicitHeight + 2 * DKSurfaces.cardPadding
    Layout.fillWidth: true

    DKTokenColors {
        id: tokens
    }

    DKCardBackground {
        ring: tokens.color("borderDefault")
    }

    ColumnLayout {
        id: column

        x: DKSurfaces.cardPadding
        y: DKSurfaces.cardPadding
        width: root.width - 2 * DKSurfaces.cardPadding
        spacing: 0
    }
}
