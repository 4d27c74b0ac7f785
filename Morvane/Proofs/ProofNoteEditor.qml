import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand
import Morvane.Proofs

// The sheet in which the user writes or changes the note of an own proof: the title, a growing
// field (3 to 8 lines, then it scrolls), the counter "12 von 500", "Sichern" and "Abbrechen".
// Each opening starts from `initial`; the text is held to 500 characters as the user sees them.
// "Sichern" reports the text unchanged and closes; it waits while the item's proof action runs
// (`busy`), so a note is never dropped.
ProofSheetFrame {
    id: root
    DKSpokenDialog.name: root.title

    property string title
    property bool hasImage: false
    property string initial
    property bool busy: false
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)

    // The finished text, to be saved.
    signal save(string text)

    objectName: "proofNoteEditor"
    minimumHeight: 320
    contentHeightWanted: body.implicitHeight

    // Made for each opening, from `initial`: a closed editor (one per proof control) holds no
    // views.
    Loader {
        id: body

        width: parent.width
        active: root.visible
        // qmllint disable unqualified
        sourceComponent: Column {
            spacing: 16

            Component.onCompleted: {
                field.text = ProofRules.cutNote(root.initial);
                field.cursorPosition = field.length;
                field.forceActiveFocus();
            }

            Text {
                objectName: "editorTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Brand.font(Brand.Headline, root.textScale)
                color: root.colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Rectangle {
                width: parent.width
                height: scroller.height + 24
                radius: 16
                color: root.colors.surface2

                QQC2.ScrollView {
                    id: scroller

                    readonly property real lineHeight: metrics.height

                    x: 12
                    y: 12
                    width: parent.width - 24
                    height: Math.min(Math.max(field.implicitHeight, 3 * lineHeight), 8 * lineHeight)
                    clip: true

                    QQC2.TextArea {
                        id: field

                        objectName: "noteField"
                        placeholderText: root.hasImage ? "Bildunterschrift (optional)" : "Was hast du geschafft?"
                        placeholderTextColor: root.colors.inkMuted
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font: Brand.font(Brand.Body, root.textScale)
                        color: root.colors.ink
                        selectByMouse: true
                        padding: 0
                        background: null
                        Accessible.name: root.title
                        // Tab moves on: the note is no place for a tab character.
                        Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                        // Held to the limit as the user types or pastes.
                        onTextChanged: {
                            const cut = ProofRules.cutNote(text);
                            if (cut !== text) {
                                const position = Math.min(cursorPosition, cut.length);
                                text = cut;
                                cursorPosition = position;
                            }
                        }
                    }
                }
                FontMetrics {
                    id: metrics

                    font: field.font
                }
            }
            Text {
                objectName: "noteCounter"
                width: parent.width
                text: ProofRules.noteLength(field.text) + " von " + ProofRules.noteLimit()
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.ignored: true
            }
            ChunkyButtonStyle {
                objectName: "saveNote"
                width: parent.width
                text: "Sichern"
                enabled: !root.busy
                kind: ChunkyButtonStyle.Primary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: {
                    root.save(field.text);
                    root.close();
                }
            }
            ChunkyButtonStyle {
                objectName: "cancelNote"
                width: parent.width
                text: "Abbrechen"
                kind: ChunkyButtonStyle.Secondary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.close()
            }
        }
        // qmllint enable unqualified
    }
}
