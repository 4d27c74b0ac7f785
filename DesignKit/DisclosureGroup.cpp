/*
 * Supplies a disclosure's German accessibility value and its motions: under reduced motion the
 * chevron gets none, while the content still animates, with 0.15 instead of 0.2.
 */
#include "DisclosureGroup.h"

using namespace Qt::StringLiterals;

namespace DesignKit {

QString DKDisclosure::accessibilityValue(bool expanded)
{
    return expanded ? u"ausgeklappt"_s : u"eingeklappt"_s;
}

DKMotionSpec DKDisclosure::chevronAnimation(bool reduceMotion)
{
    return reduceMotion ? DKMotionSpec::none() : DKMotionSpec::standard(0.2);
}

DKMotionSpec DKDisclosure::contentAnimation(bool reduceMotion)
{
    return DKMotionSpec::standard(reduceMotion ? 0.15 : 0.2);
}

} // namespace DesignKit
