import QtQuick
import DesignKit

// A metric tile with a label and a value, and the caption (if any) as a neutral note.
DKMetricTile {
    id: root

    // Empty: no note.
    property string caption

    note: caption.length > 0 ? DKMetric.note(caption, DKTone.Neutral) : DKMetric.noNote()
}
