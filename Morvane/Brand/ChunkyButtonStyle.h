#pragma once

#include "Morvane/Brand/Brand.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

// Colour and geometry rules of the two brand button looks. The QML styles
// (ChunkyButtonStyle.qml, GhostButtonStyle.qml) draw with these.
namespace ChunkyButtonStyle {

enum class Kind { Primary, Secondary, Destructive, Light };

inline constexpr qreal minHeight = 56; // scaled with the text size
inline constexpr qreal edgeHeight = 4;
inline constexpr qreal outlineWidth = 2;
inline constexpr qreal cornerRadius = 16;
inline constexpr qreal horizontalPadding = 24;

// Lifted: hovered and not pressed (pressing wins).
bool lifted(bool hovered, bool pressed);
QColor faceColor(Kind kind, bool lifted, const MVPlayerPalette &palette, const Brand::Colors &colors);
// The white highlight over the face: only a lifted primary button shows it.
bool showsHighlight(Kind kind, bool lifted);
QColor labelColor(Kind kind, const MVPlayerPalette &palette, const Brand::Colors &colors);
QColor edgeColor(Kind kind, const MVPlayerPalette &palette, const Brand::Colors &colors);
bool hasOutline(Kind kind);
// Location of the outline gradient's colour step for a face `faceHeight` high: Brand.line above,
// the edge colour in the lowest outline width.
qreal outlineStop(qreal faceHeight);
// Vertical offset of the face: 4 down while pressed, 1 up while lifted.
qreal pressOffset(bool pressed, bool lifted);
// `base` mixed with `black`: 65 % base, 35 % black, on the encoded components.
QColor darkened(const QColor &base, const QColor &black);

} // namespace ChunkyButtonStyle

namespace GhostButtonStyle {

inline constexpr qreal minHeight = 44; // fixed
QColor background(bool hovered, const Brand::Colors &colors);
qreal opacity(bool enabled, bool pressed);

} // namespace GhostButtonStyle

// QML face of the button rules; `kind` is ChunkyButtonStyle.Primary ... of the QML style.
class ChunkyButtonRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChunkyButtonRules(QObject *parent = nullptr);

    Q_INVOKABLE bool lifted(bool hovered, bool pressed) const;
    Q_INVOKABLE QColor faceColor(int kind, bool lifted, const MVPlayerPalette &palette, int scheme) const;
    Q_INVOKABLE bool showsHighlight(int kind, bool lifted) const;
    Q_INVOKABLE QColor labelColor(int kind, const MVPlayerPalette &palette, int scheme) const;
    Q_INVOKABLE QColor edgeColor(int kind, const MVPlayerPalette &palette, int scheme) const;
    Q_INVOKABLE bool hasOutline(int kind) const;
    Q_INVOKABLE qreal outlineStop(qreal faceHeight) const;
    Q_INVOKABLE qreal pressOffset(bool pressed, bool lifted) const;
    Q_INVOKABLE QColor ghostBackground(bool hovered, int scheme) const;
    Q_INVOKABLE qreal ghostOpacity(bool enabled, bool pressed) const;
};
