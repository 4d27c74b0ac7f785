/*
 * Measures how well two colours stand apart and derives card colours from that. The ratio rests on
 * luminance, which works on linearised channels; readableInk compares two ratios, and itemCardInk
 * feeds it the same fill that itemCardFill yields.
 */
#include "Contrast.h"

#include <QtMath>

namespace Brand {

namespace {

double channel(double c)
{
    // The luminance weights hold for linear light, so the sRGB encoding is undone first.
    return c <= 0.04045 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger over the smaller makes the argument order irrelevant. White and black give
    // 1.05 / 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

double requiredContrast(bool largeText)
{
    return largeText ? 3.0 : 4.5;
}

QColor readableInk(const QColor &fill, const QColor &preferred, const QColor &other)
{
    // The strict comparison keeps `preferred` on a tie.
    return contrastRatio(other, fill) > contrastRatio(preferred, fill) ? other : preferred;
}

QColor mixed(const QColor &from, const QColor &to, double fraction)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto mix = [fraction](double x, double y) { return x + (y - x) * fraction; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

QColor cardLedge(const QColor &fill, const Colors &colors) { return mixed(fill, colors.black, 0.65); }

QColor itemCardFill(const QColor &tint, const QColor &surface, bool done)
{
    // A done card keeps 45 % of the tint, an open one 78 %.
    return mixed(tint, surface, done ? 0.55 : 0.22);
}

QColor itemCardInk(const QColor &tint, bool done, const Colors &colors)
{
    const QColor fill = itemCardFill(tint, colors.surface, done);
    return done ? readableInk(fill, colors.inkOnColor, colors.ink) : readableInk(fill, colors.ink, colors.inkOnColor);
}

} // namespace Brand
