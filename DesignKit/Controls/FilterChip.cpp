/*
 * Derives a filter chip's look, selection timing and spoken name from the arguments alone.
 * Selecting changes the check mark's opacity and width together with the colours, so a view must
 * apply the whole look at once.
 */
#include "DesignKit/Controls/FilterChip.h"

using namespace Qt::StringLiterals;

namespace DesignKit {

DKFilterChipLook DKFilterChipStyle::look(bool selected, bool reduceMotion, bool addsSelectedTrait,
                                         qreal minimumTapTarget)
{
    DKFilterChipLook look;
    look.checkOpacity = selected ? 1 : 0;
    // Under reduce motion the hidden check mark already has full size, so selecting does not scale
    // it.
    look.checkScale = selected || reduceMotion ? 1 : 0.8;
    look.checkWidth = selected ? 14 : 0;
    look.checkTrailingPadding = selected ? 0 : -6;
    look.text = selected ? u"textPrimary"_s : u"textSecondary"_s;
    look.icon = selected ? u"textPrimary"_s : u"textSecondary"_s;
    look.outline = selected ? u"textTertiary"_s : u"borderSubtle"_s;
    look.minimumHeight = minimumTapTarget;
    look.selectedTrait = addsSelectedTrait && selected;
    return look;
}

DKCurveTiming DKFilterChipStyle::selectionAnimation(bool reduceMotion)
{
    return reduceMotion ? DKCurveTiming::none() : DKCurveTiming::enter(0.15);
}

QString DKFilterChipStyle::accessibleName(const QString &label, const QString &detail, const QString &labelOverride)
{
    // An override replaces the detail as well as the label.
    if (!labelOverride.isEmpty())
        return labelOverride;
    return detail.isEmpty() ? label : label + u", "_s + detail;
}

} // namespace DesignKit
