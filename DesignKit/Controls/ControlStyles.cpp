/*
 * Maps the state of switches, checkboxes, progress views and text fields to token names, measures
 * and timings. Each function works from its arguments alone, and QML reaches them through the
 * header's thin wrappers, except for field(), which first converts its height argument. A progress
 * fraction takes two separate paths, one for the drawn bar and one for the spoken text, and they
 * treat values outside 0 to 1 differently.
 */
#include "DesignKit/Controls/ControlStyles.h"

#include "DesignKit/Controls/Numbers.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignKit {

qint64 roundedPercent(double fraction)
{
    return std::isfinite(fraction) ? saturatingRound(fraction * 100) : 0;
}

DKSwitchLook DKControlStyles::switchLook(bool isOn, bool enabled)
{
    DKSwitchLook look;
    look.track = isOn ? u"buttonPrimaryFill"_s : u"surfaceInset"_s;
    look.knob = isOn ? u"buttonPrimaryLabel"_s : u"textSecondary"_s;
    look.border = u"borderDefault"_s;
    // The knob is 16 wide and keeps a gap of 4: when on, its left edge is at 20 and its right edge
    // at 36 of 40.
    look.knobX = isOn ? 40 - 4 - 16 : 4;
    look.opacity = enabled ? 1 : 0.4;
    return look;
}

DKCheckboxLook DKControlStyles::checkboxLook(bool isOn, bool hovered, bool enabled)
{
    DKCheckboxLook look;
    look.fill = isOn ? u"buttonPrimaryFill"_s : u"surfaceElevated"_s;
    // The on state wins over hover, and a disabled box that is off ignores the pointer.
    if (isOn)
        look.border = u"buttonPrimaryFill"_s;
    else if (hovered && enabled)
        look.border = u"textTertiary"_s;
    else
        look.border = u"borderControl"_s;
    if (isOn)
        look.check = u"buttonPrimaryLabel"_s;
    look.opacity = enabled ? 1 : 0.4;
    return look;
}

qreal DKControlStyles::checkboxRowHeight(qreal typeScale, qreal smallFontSize)
{
    // A small size of 12 gives 17.4 at type scale 1, so 18 applies; at scale 1.5 it gives 26.1.
    return std::max<qreal>(18, typeScale * smallFontSize * 1.45);
}

DKCurveTiming DKControlStyles::toggleAnimation(bool reduceMotion)
{
    return reduceMotion ? DKCurveTiming::none() : DKCurveTiming::enter(0.15);
}

double DKControlStyles::barFraction(double fraction)
{
    // Must come before the clamp, which would let NaN through and turn infinity into a full bar.
    if (!std::isfinite(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

QString DKControlStyles::progressAccessibilityValue(double fraction)
{
    // A fraction of 1.2 is spoken as "120 %" although the bar is drawn just full.
    return QString::number(roundedPercent(fraction)) + u" %"_s;
}

DKCurveTiming DKControlStyles::progressAnimation(bool reduceMotion)
{
    return reduceMotion ? DKCurveTiming::none() : DKCurveTiming::standard(0.2);
}

DKFieldLook DKControlStyles::fieldLook(bool invalid, bool multiline, std::optional<qreal> minimumHeight, bool enabled,
                                       qreal minimumTapTarget)
{
    DKFieldLook look;
    look.cornerRadius = multiline ? 10 : 8;
    look.horizontalPadding = 12;
    look.verticalPadding = multiline ? 10 : 0;
    // The requested height can only raise the result: 20 with a tap target of 28 gives 32, and 60
    // with a target of 44 gives 60.
    look.minimumHeight = std::max({minimumHeight.value_or(0), qreal(32), minimumTapTarget});
    look.fill = u"surfaceField"_s;
    look.border = invalid ? u"semanticDangerText"_s : u"borderControlRest"_s;
    look.ring = invalid ? u"semanticDangerText"_s : u"textAccentDisplay"_s;
    look.tint = u"accent"_s;
    look.opacity = enabled ? 1 : 0.4;
    return look;
}

DKFieldLook DKControlStyles::field(bool invalid, bool multiline, qreal minimumHeight, bool enabled,
                                   qreal minimumTapTarget) const
{
    std::optional<qreal> height;
    // A height of 0 passes as a real request, but the floor of 32 makes it equal to none.
    if (std::isfinite(minimumHeight) && minimumHeight >= 0)
        height = minimumHeight;
    return fieldLook(invalid, multiline, height, enabled, minimumTapTarget);
}

QString DKControlStyles::controlTint() const { return u"buttonPrimaryFill"_s; }

QString DKControlStyles::textSelectionTint() const { return u"accent"_s; }

} // namespace DesignKit
