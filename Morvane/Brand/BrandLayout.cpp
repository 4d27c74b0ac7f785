/*
 * Computes the page grid from a width class: columns, gutters, padding and the resulting content
 * widths. widthClass() picks the class from a width, and the other measures take it as their
 * argument.
 */
#include "Morvane/Brand/BrandLayout.h"

#include <algorithm>
#include <cmath>

namespace Brand::Layout {

namespace {
int index(WidthClass c)
{
    return static_cast<int>(c);
}
} // namespace

WidthClass widthClass(qreal width)
{
    if (std::isnan(width))
        return WidthClass::Compact;
    if (width >= 1100)
        return WidthClass::Wide;
    if (width >= 600)
        return WidthClass::Medium;
    return WidthClass::Compact;
}

// Enumerator values 0, 1 and 2 give 4, 8 and 12 columns, so reordering WidthClass changes the grid
// and the padding tables.
int columns(WidthClass c)
{
    return 4 * (index(c) + 1);
}

qreal gutter(WidthClass c)
{
    return c == WidthClass::Wide ? 24 : 16;
}

qreal padding(WidthClass c)
{
    static constexpr qreal table[] = {16, 32, 48};
    return table[index(c)];
}

qreal totalPadding(WidthClass c)
{
    static constexpr qreal table[] = {32, 64, 96};
    return table[index(c)];
}

qreal maxContentWidth(WidthClass c)
{
    return c == WidthClass::Compact ? 608 : 1200;
}

// With 8 columns, gutter 16 and 704 available, a column is 74 wide, so a span of 6 is 5 * 16 + 6 *
// 74 = 524.
qreal spanWidth(int span, WidthClass c, qreal available)
{
    const qreal g = gutter(c);
    const int n = columns(c);
    const qreal k = (available - g * (n - 1)) / n;
    return std::max<qreal>(0, g * (span - 1) + k * span);
}

// Returns -1 for "no limit"; the negated comparison also catches a NaN page width.
qreal mediumColumnWidth(WidthClass c, qreal pageWidth)
{
    if (c != WidthClass::Medium || !(pageWidth > 0))
        return -1;
    return spanWidth(6, WidthClass::Medium, pageWidth - totalPadding(WidthClass::Medium));
}

qreal pageContentWidth(WidthClass c, qreal pageWidth, qreal available)
{
    qreal width = std::min(std::max<qreal>(0, available - 2 * padding(c)), maxContentWidth(c));
    if (const qreal column = mediumColumnWidth(c, pageWidth); column >= 0)
        width = std::min(width, column);
    return width;
}

bool isAccessibilitySize(double textScale) { return textScale >= accessibilityTextScale; }

} // namespace Brand::Layout
