/*
 * Picks the page layout and the place of the action row from width, card kind and text size; in
 * choose() the first match wins.
 */
#include "Morvane/TodayScreen/TodayLayout.h"

namespace Morvane::TodayLayout {

Kind choose(WidthClass width, DayCard::Kind card, bool accessibilitySize)
{
    if (width != WidthClass::Compact && card == DayCard::Kind::none)
        return Kind::calm;
    if (width == WidthClass::Wide)
        return Kind::wide;
    if (card != DayCard::Kind::none || accessibilitySize)
        return Kind::column;
    return Kind::compactCalm;
}

// This and rowInBottomInset() exclude each other, and a wide page gets neither.
bool rowInBottomBar(WidthClass width, bool accessibilitySize)
{
    return width == WidthClass::Compact && !accessibilitySize;
}

bool rowInBottomInset(WidthClass width, DayCard::Kind card, bool accessibilitySize)
{
    return width == WidthClass::Medium && !accessibilitySize && card != DayCard::Kind::none;
}

} // namespace Morvane::TodayLayout
