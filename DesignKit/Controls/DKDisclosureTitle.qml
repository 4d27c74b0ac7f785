import QtQuick
import DesignKit

// The standard header of a disclosure group: a bold small text.
DKText {
    role: DKTypography.Small
    strong: true
    wrapMode: Text.Wrap
}
