/*
 * Sorts a page width into one of four classes and reads that class's measures from the design
 * tokens. A caller that has only a width goes through widthClass first and hands the result to
 * measures, as marginFor does. Nothing is stored here; among the gaps and radii, which are read
 * from the tokens on each call, only nestedRadius does arithmetic.
 */
#include "DesignKit/Content/Layout.h"

#include "DesignTokens/Tokens.h"

#include <cmath>

namespace DesignKit {

namespace Size = DesignTokens::Size;
namespace Number = DesignTokens::Number;

// The thresholds are tested from widest to narrowest, because a width that reaches the Xl one
// passes the lower ones too. With Tablet tested first, no page would come out as Desktop or Xl.
DKLayout::WidthClass DKLayout::widthClass(double width)
{
    // NaN compares false everywhere and falls through to the phone.
    if (width >= Size::layoutClassXlMin)
        return Xl;
    if (width >= Size::layoutClassDesktopMin)
        return Desktop;
    if (width >= Size::layoutClassTabletMin)
        return Tablet;
    return Phone;
}

DKLayout::Measures DKLayout::measures(WidthClass widthClass)
{
    switch (widthClass) {
    case Phone:
        return {Size::layoutClassPhoneMin, Size::layoutClassPhoneMargin, Size::layoutClassPhoneGutter,
                Size::layoutClassPhoneBlockGap, int(Number::layoutClassPhoneColumns)};
    case Tablet:
        return {Size::layoutClassTabletMin, Size::layoutClassTabletMargin, Size::layoutClassTabletGutter,
                Size::layoutClassTabletBlockGap, int(Number::layoutClassTabletColumns)};
    case Desktop:
        return {Size::layoutClassDesktopMin, Size::layoutClassDesktopMargin, Size::layoutClassDesktopGutter,
                Size::layoutClassDesktopBlockGap, int(Number::layoutClassDesktopColumns)};
    case Xl:
        return {Size::layoutClassXlMin, Size::layoutClassXlMargin, Size::layoutClassXlGutter,
                Size::layoutClassXlBlockGap, int(Number::layoutClassXlColumns)};
    }
    // Reached only by a value outside the enumeration, such as a number cast to it.
    return measures(Phone);
}

double DKLayout::contentMax() { return Size::layoutContentMax; }
double DKLayout::textMax() { return Size::layoutTextMax; }
double DKLayout::sidebar() { return Size::layoutSidebar; }

double DKSpacing::item() { return Size::space3; }
double DKSpacing::screenPadding() { return Size::sizeScreenPadding; }
double DKSpacing::section() { return Size::rhythmBlockSection; }
double DKSpacing::block() { return Size::space7; }
double DKSpacing::dense() { return Size::space5; }
double DKSpacing::headingLead() { return Size::rhythmHeadingLead; }
double DKSpacing::text() { return Size::space2; }
double DKSpacing::cardPadding() { return Size::sizeCardPadding; }

double DKRadius::small() { return Size::radiusChip; }
double DKRadius::control() { return Size::radiusButton; }
double DKRadius::large() { return Size::radiusCard; }

double DKRadius::nestedRadius(double outer, double inset)
{
    const double inner = outer - inset;
    // An outer radius of 16 inset by 4 gives 12; 8 inset by 12 gives -4 and so a square corner.
    // NaN needs the isfinite test, since it is not less than 0.
    if (!std::isfinite(inner) || inner < 0)
        return 0;
    return inner;
}

} // namespace DesignKit
