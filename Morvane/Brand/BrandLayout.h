#pragma once

#include <QObject>
#include <QtQmlIntegration>

// Page layout: the three width classes with their column grids, the page frame and the medium
// column. Plain arithmetic on points (logical pixels); nothing is rounded.
namespace Brand {
namespace Layout {
Q_NAMESPACE

enum class WidthClass { Compact, Medium, Wide };
Q_ENUM_NS(WidthClass)

// wide from 1100, medium from 600, compact below (and for a width that is not a number).
WidthClass widthClass(qreal width);

int columns(WidthClass c);        // 4, 8, 12
qreal gutter(WidthClass c);       // 16, 16, 24
qreal padding(WidthClass c);      // horizontal page padding on each side: 16, 32, 48
qreal totalPadding(WidthClass c); // both sides: 32, 64, 96
qreal maxContentWidth(WidthClass c); // page frame limit: 608, 1200, 1200

// Width of a block covering `span` columns of the class's grid laid over `available` points.
// A span larger than the grid gives a block wider than `available`; a span of 0 (or a grid too
// narrow for its gutters) gives 0, never a negative width.
qreal spanWidth(int span, WidthClass c, qreal available);

// The medium column: six of the eight medium columns of the page width less the page padding,
// or no limit (a negative answer) unless the class is medium and a page width was measured.
qreal mediumColumnWidth(WidthClass c, qreal pageWidth);

// Width of a page's content inside the page frame, for the frame's available width.
qreal pageContentWidth(WidthClass c, qreal pageWidth, qreal available);

inline constexpr qreal verticalPagePadding = 16;

// Text scales from this one on count as accessibility sizes (pages then stack their columns).
inline constexpr double accessibilityTextScale = 1.6;
bool isAccessibilitySize(double textScale);

} // namespace Layout
} // namespace Brand
