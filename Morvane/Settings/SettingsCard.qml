import QtQuick
import Morvane.Brand

// A card of the settings screen: its title as a heading, then its rows 16 apart (or `spacing`),
// on the brand card. Rows take `width: parent.width`.
//     SettingsCard { title: "Töne"; SettingsSwitch { ... } }
CardModifier {
    id: root

    property string title
    property real spacing: 16
    property int widthClass: MVEnvironment.widthClass
    property real textScale: MVEnvironment.textScale
    default property alias rows: column.data

    fill: colors.surface
    edge: colors.edgeCard

    Column {
        id: column

        width: parent.width
        spacing: root.spacing

        SectionTitleModifier {
            width: parent.width
            text: root.title
            widthClass: root.widthClass
            colorScheme: root.colorScheme
            textScale: root.textScale
        }
    }
}
