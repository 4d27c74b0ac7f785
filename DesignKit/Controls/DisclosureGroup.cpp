/*
 * Supplies the fixed German words for the open and closed state and two timings; under reduce
 * motion the chevron jumps while the content still animates.
 */
#include "DesignKit/Controls/DisclosureGroup.h"

using namespace Qt::StringLiterals;

namespace DesignKit {

QString DKDisclosure::accessibilityValue(bool expanded)
{
    return expanded ? u"ausgeklappt"_s : u"eingeklappt"_s;
}

DKCurveTiming DKDisclosure::chevronAnimation(bool reduceMotion)
{
    return reduceMotion ? DKCurveTiming::none() : DKCurveTiming::standard(0.2);
}

DKCurveTiming DKDisclosure::contentAnimation(bool reduceMotion)
{
    return DKCurveTiming::standard(reduceMotion ? 0.15 : 0.2);
}

} // namespace DesignKit
