/*
 * Decides the colours, offsets and opacity of buttons from their kind and their hover, press and
 * enabled state. The namespaces hold pure functions on typed values; ChunkyButtonRules offers them
 * to QML, turning the kind and scheme ints into enums and a colour set first. A caller works out
 * lifted() once and passes the result to the face, highlight and offset functions, so that these
 * agree with each other. Nothing is stored between calls.
 */
#include "Morvane/Brand/ChunkyButtonStyle.h"

#include <algorithm>

namespace ChunkyButtonStyle {

// A press cancels the lift even though the pointer is still over the button, so hover colours and
// highlight go away while it is held down.
bool lifted(bool hovered, bool pressed)
{
    return hovered && !pressed;
}

QColor faceColor(Kind kind, bool lifted, const MVPlayerPalette &palette, const Brand::Colors &colors)
{
    // Hover replaces the face colour for the other kinds, Light included. Primary keeps its
    // palette fill and shows its hover through showsHighlight() instead, so the two conditions
    // have to stay complementary.
    if (lifted && kind != Kind::Primary)
        return colors.surface2;
    switch (kind) {
    case Kind::Light:
        return colors.white;
    case Kind::Secondary:
    case Kind::Destructive:
        return colors.surface;
    case Kind::Primary:
        break;
    }
    return palette.fill;
}

bool showsHighlight(Kind kind, bool lifted)
{
    return lifted && kind == Kind::Primary;
}

QColor labelColor(Kind kind, const MVPlayerPalette &palette, const Brand::Colors &colors)
{
    switch (kind) {
    case Kind::Primary:
        return palette.onFill;
    case Kind::Secondary:
        return colors.ink;
    case Kind::Destructive:
        return colors.dangerEdge;
    case Kind::Light:
        return colors.inkOnColor;
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets
    // compilers warn when a new kind is not handled.
    return colors.ink;
}

QColor edgeColor(Kind kind, const MVPlayerPalette &palette, const Brand::Colors &colors)
{
    switch (kind) {
    case Kind::Secondary:
        return colors.edgeNeutral;
    case Kind::Primary:
        // Derived from the same fill as the face, so the edge follows the player's palette without
        // a colour of its own.
        return darkened(palette.fill, colors.black);
    case Kind::Destructive:
        return darkened(colors.dangerEdge, colors.black);
    case Kind::Light:
        return darkened(colors.white, colors.black);
    }
    return colors.edgeNeutral;
}

bool hasOutline(Kind kind)
{
    return kind == Kind::Secondary || kind == Kind::Destructive;
}

qreal outlineStop(qreal faceHeight)
{
    // The fraction of the face's height at which the outline begins: a face four times as high as
    // the outline is wide gives 0.75. The height counts as at least 1, which avoids a division by
    // zero before layout, and a face thinner than the outline gives 0 instead of a negative stop.
    return std::max<qreal>(0, 1 - outlineWidth / std::max<qreal>(faceHeight, 1));
}

qreal pressOffset(bool pressed, bool lifted)
{
    // Tested first, so a press wins even if the caller passes `lifted` as true. Positive values
    // move the face down by the edge's height, and -1 raises it by one.
    if (pressed)
        return edgeHeight;
    return lifted ? -1 : 0;
}

QColor darkened(const QColor &base, const QColor &black)
{
    constexpr float fraction = 0.65f;
    // Keeps 65% of the base and takes 35% from `black`: a channel of 1.0 over 0 becomes 0.65.
    // Alpha is mixed the same way, so two opaque colours give an opaque result.
    const auto mix = [&](float from, float to) { return from + (to - from) * fraction; };
    return QColor::fromRgbF(mix(black.redF(), base.redF()), mix(black.greenF(), base.greenF()),
                            mix(black.blueF(), base.blueF()), mix(black.alphaF(), base.alphaF()));
}

} // namespace ChunkyButtonStyle

namespace GhostButtonStyle {

QColor background(bool hovered, const Brand::Colors &colors)
{
    return hovered ? colors.surface2 : QColor(Qt::transparent);
}

qreal opacity(bool enabled, bool pressed)
{
    // Disabled wins over pressed, so a button disabled while held down shows 0.5 and not 0.6.
    if (!enabled)
        return 0.5;
    return pressed ? 0.6 : 1;
}

} // namespace GhostButtonStyle

namespace {

// An int that names no kind is treated as Primary, which keeps the switches above from meeting an
// undefined value.
ChunkyButtonStyle::Kind kindOf(int kind)
{
    using ChunkyButtonStyle::Kind;
    switch (kind) {
    case int(Kind::Secondary):
        return Kind::Secondary;
    case int(Kind::Destructive):
        return Kind::Destructive;
    case int(Kind::Light):
        return Kind::Light;
    default:
        return Kind::Primary;
    }
}

const Brand::Colors &colorsOf(int scheme)
{
    return Brand::colors(scheme == int(Brand::ColorScheme::Dark) ? Brand::ColorScheme::Dark
                                                                  : Brand::ColorScheme::Light);
}

} // namespace

ChunkyButtonRules::ChunkyButtonRules(QObject *parent)
    : QObject(parent)
{
}

bool ChunkyButtonRules::lifted(bool hovered, bool pressed) const
{
    return ChunkyButtonStyle::lifted(hovered, pressed);
}

// `lifted` is the answer of lifted(), not the raw hover state; passing hover directly would keep
// the hover face during a press.
QColor ChunkyButtonRules::faceColor(int kind, bool lifted, const MVPlayerPalette &palette, int scheme) const
{
    return ChunkyButtonStyle::faceColor(kindOf(kind), lifted, palette, colorsOf(scheme));
}

bool ChunkyButtonRules::showsHighlight(int kind, bool lifted) const
{
    return ChunkyButtonStyle::showsHighlight(kindOf(kind), lifted);
}

QColor ChunkyButtonRules::labelColor(int kind, const MVPlayerPalette &palette, int scheme) const
{
    return ChunkyButtonStyle::labelColor(kindOf(kind), palette, colorsOf(scheme));
}

QColor ChunkyButtonRules::edgeColor(int kind, const MVPlayerPalette &palette, int scheme) const
{
    return ChunkyButtonStyle::edgeColor(kindOf(kind), palette, colorsOf(scheme));
}

bool ChunkyButtonRules::hasOutline(int kind) const
{
    return ChunkyButtonStyle::hasOutline(kindOf(kind));
}

qreal ChunkyButtonRules::outlineStop(qreal faceHeight) const
{
    return ChunkyButtonStyle::outlineStop(faceHeight);
}

qreal ChunkyButtonRules::pressOffset(bool pressed, bool lifted) const
{
    return ChunkyButtonStyle::pressOffset(pressed, lifted);
}

// The ghost button has no kind or palette; its background depends on hover and scheme alone, and a
// press shows only in ghostOpacity().
QColor ChunkyButtonRules::ghostBackground(bool hovered, int scheme) const
{
    return GhostButtonStyle::background(hovered, colorsOf(scheme));
}

qreal ChunkyButtonRules::ghostOpacity(bool enabled, bool pressed) const
{
    return GhostButtonStyle::opacity(enabled, pressed);
}
