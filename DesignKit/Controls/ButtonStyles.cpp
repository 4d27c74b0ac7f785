/*
 * Resolves a button's state into everything a view needs to draw it. look() packs the arguments
 * from QML into a State and hands it to resolve(), which settles the effective kind first, because
 * colours, structure, disabled treatment and minimum width all follow from that kind and not from
 * the requested one. Nothing is kept between calls, so a changed input needs a new call.
 */
#include "DesignKit/Controls/ButtonStyles.h"

using namespace Qt::StringLiterals;

namespace DesignKit {
namespace {

// Palette token names for one kind. Fill and label have a hover variant; the border is the same in
// both states.
struct KindColours
{
    QString fillRest, fillHover, labelRest, labelHover, border;
};

KindColours colours(DKButtonStyle::Kind kind)
{
    switch (kind) {
    case DKButtonStyle::Primary:
        return {u"buttonPrimaryFill"_s, u"buttonPrimaryFillHover"_s, u"buttonPrimaryLabel"_s, u"buttonPrimaryLabel"_s,
                u"clear"_s};
    case DKButtonStyle::Secondary:
        return {u"buttonSecondaryFill"_s, u"buttonSecondaryFillHover"_s, u"textPrimary"_s, u"textPrimary"_s,
                u"borderDefault"_s};
    case DKButtonStyle::Signal:
        return {u"accent"_s, u"buttonSignalFillHover"_s, u"accentInk"_s, u"accentInk"_s, u"clear"_s};
    case DKButtonStyle::Ghost:
        return {u"clear"_s, u"buttonGhostFillHover"_s, u"textSecondary"_s, u"textPrimary"_s, u"clear"_s};
    case DKButtonStyle::Destructive:
        return {u"semanticDanger"_s, u"buttonDestructiveFillHover"_s, u"buttonPrimaryLabel"_s,
                u"buttonPrimaryLabel"_s, u"clear"_s};
    case DKButtonStyle::DestructiveQuiet:
        return {u"semanticDangerTint"_s, u"buttonDestructiveQuietFillHover"_s, u"semanticDangerText"_s,
                u"semanticDangerText"_s, u"clear"_s};
    case DKButtonStyle::Link:
        // Empty names mean no fill or border layer at all, unlike "clear", which is itself passed
        // on as a token name.
        return {QString(), QString(), u"textPrimary"_s, u"textPrimary"_s, QString()};
    }
    // Reached only by a value outside the enum, which gets empty names throughout.
    return {};
}

// Tells which kinds swap to neutral colours when disabled; the others keep their own colours and
// are dimmed instead. Expects the effective kind, so a Signal button shown as Primary is judged as
// Primary.
bool switchesToDisabledColours(DKButtonStyle::Kind effective)
{
    return effective == DKButtonStyle::Primary || effective == DKButtonStyle::Signal
        || effective == DKButtonStyle::Destructive;
}

} // namespace

DKButtonStyle::Kind DKButtonStyle::effectiveKind(Kind kind, bool increasedContrast)
{
    return kind == Signal && increasedContrast ? Primary : kind;
}

DKButtonLook DKButtonStyle::resolve(const State &state)
{
    const Kind kind = effectiveKind(state.kind, state.increasedContrast);
    // A disabled button does not look hovered even with the pointer on it.
    const bool hovered = state.pointerOver && state.enabled;
    const bool disabledColours = !state.enabled && switchesToDisabledColours(kind);
    const KindColours c = colours(kind);

    DKButtonLook look;
    look.effectiveKind = kind;
    look.hovered = hovered;
    if (kind == Link)
        look.structure = LinkLabel;
    else
        look.structure = state.iconOnly ? IconOnlyLabel : TextLabel;

    if (disabledColours) {
        look.fill = u"surfaceInset"_s;
        look.label = u"textTertiary"_s;
    } else {
        look.fill = hovered ? c.fillHover : c.fillRest;
        look.label = hovered ? c.labelHover : c.labelRest;
    }
    // Needs no disabled variant: the three kinds that swap colours have a "clear" border anyway.
    look.border = c.border;
    if (kind == Link)
        look.underline = u"accent"_s;

    look.ringFocused = state.focused && state.focusEffectEnabled;
    look.minimumHeight = state.minimumTapTarget;
    // With a tap target of 44, an icon-only Ghost button is at least 44 by 44, while an icon-only
    // Link is at least 44 high with no minimum width.
    look.minimumWidth = state.iconOnly && kind != Link ? state.minimumTapTarget : 0;
    look.scale = DKPressStyle::pressScale(state.pressed, state.enabled, state.reduceMotion);
    // Dimming and disabled colours exclude each other: a disabled Primary stays at 1.0 in neutral
    // colours, a disabled Secondary drops to 0.4.
    look.opacity = disabledColours || state.enabled ? 1.0 : 0.4;
    return look;
}

DKButtonLook DKButtonStyle::look(Kind kind, bool iconOnly, bool enabled, bool pointerOver, bool pressed,
                                 bool focused, bool reduceMotion, bool increasedContrast,
                                 qreal minimumTapTarget) const
{
    // focusEffectEnabled is not among the arguments, so it keeps its default of true and the ring
    // follows focus alone.
    State state;
    state.kind = kind;
    state.iconOnly = iconOnly;
    state.enabled = enabled;
    state.pointerOver = pointerOver;
    state.pressed = pressed;
    state.focused = focused;
    state.reduceMotion = reduceMotion;
    state.increasedContrast = increasedContrast;
    state.minimumTapTarget = minimumTapTarget;
    return resolve(state);
}

} // namespace DesignKit
