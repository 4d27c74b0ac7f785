#pragma once

// Which of the four layouts the Today page takes, and where its pack action row goes.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Brand/BrandLayout.h"

namespace Morvane::TodayLayout {

enum class Kind {
    calm,        // no pack yet on a medium or wide page: the hero in the middle
    wide,        // two columns
    column,      // one column
    compactCalm, // no pack yet on a narrow page
};

using WidthClass = Brand::Layout::WidthClass;


Kind choose(WidthClass width, DayCard::Kind card, bool accessibilitySize);
// The row sits in the bottom bar (compact pages at ordinary text sizes).
bool rowInBottomBar(WidthClass width, bool accessibilitySize);
// The row sits in the bottom inset (medium pages with a pack or a day off, ordinary sizes).
bool rowInBottomInset(WidthClass width, DayCard::Kind card, bool accessibilitySize);

} // namespace Morvane::TodayLayout
