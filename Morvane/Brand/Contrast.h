#pragma once

#include "Morvane/Brand/Brand.h"

#include <QColor>

namespace Brand {

// The contrast ratio of two colours as WCAG 2 defines it: from 1 (the same) to 21 (black on white).
// Alpha is not looked at: blend a translucent colour onto its background first.
double contrastRatio(const QColor &a, const QColor &b);

// The least ratio text needs: 4.5, or 3 for large text (at least 24 px, or 18.66 px bold).
double requiredContrast(bool largeText);

// Of two text colours, the one more readable on `fill`: `preferred` unless `other` stands out
// more.
QColor readableInk(const QColor &fill, const QColor &preferred, const QColor &other);

// `from` moved `fraction` of the way to `to`, in every channel and the alpha.
QColor mixed(const QColor &from, const QColor &to, double fraction);
// A coloured card's ledge under its face: the fill 65 % of the way to the scheme's black.
QColor cardLedge(const QColor &fill, const Colors &colors);

// An item card's fill: its slot's tint over the card surface, paler once done.
QColor itemCardFill(const QColor &tint, const QColor &surface, bool done);
// The colour of an item card's texts and symbols in `colors`: the ink or the ink on colour,
// whichever reads on the card's fill (in dark mode the open cards are too light for light ink and
// the done ones too dark for dark ink).
QColor itemCardInk(const QColor &tint, bool done, const Colors &colors);

} // namespace Brand
