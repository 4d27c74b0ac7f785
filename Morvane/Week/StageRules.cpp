/*
 * Turns a duel into the map the stage draws, and paints the slanted part of its background.
 * layout() unpacks the loosely typed QML arguments, lets the WeekScreen rules choose the sides,
 * the bar and the label, and packs the results into a map. The shape's setters store the new value
 * and schedule a repaint; paint() builds the path anew from the current size, radius and colour.
 */
#include "Morvane/Week/StageRules.h"

#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/Duel/DiagonalSplit.h"
#include "Morvane/Week/WeekScreenRules.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

QVariant sideData(const std::optional<DuelSide> &side, WeekScreen::Points points)
{
    // An absent side becomes an empty variant, as do an absent photo or blob below.
    if (!side)
        return {};
    return QVariantMap{{u"name"_s, side->name},
                       {u"slot"_s, side->slot == PlayerSlot::b ? u"b"_s : u"a"_s},
                       {u"photo"_s, side->photo ? QVariant(*side->photo) : QVariant()},
                       {u"blob"_s, side->blob ? QVariant(*side->blob) : QVariant()},
                       {u"points"_s, WeekScreen::shownPoints(*side, points)}};
}

} // namespace

QVariantMap StageRulesQml::layout(const QVariant &duelValue, int points, const QString &unit, const QVariant &barValue) const
{
    // Only an exact Duel is read; a value of another type gives a default Duel instead of being
    // converted.
    const Duel duel = duelValue.metaType() == QMetaType::fromType<Duel>() ? duelValue.value<Duel>() : Duel{};
    // A number other than Today counts as the week.
    const WeekScreen::Points which = points == Today ? WeekScreen::Points::today : WeekScreen::Points::week;
    std::optional<WeekScreen::Bar> given;
    // null and an empty map both leave `given` unset, so WeekScreen::bar() has only the duel to go
    // by; a missing key reads as empty text or 0.
    if (barValue.canConvert<QVariantMap>() && !barValue.isNull()) {
        const QVariantMap map = barValue.toMap();
        if (!map.isEmpty())
            given = WeekScreen::Bar{map.value(u"label"_s).toString(), map.value(u"left"_s).toLongLong(),
                                    map.value(u"right"_s).toLongLong()};
    }
    const WeekScreen::Bar bar = WeekScreen::bar(duel, given);
    const WeekScreen::Sides sides = WeekScreen::sides(duel);
    return {{u"left"_s, sideData(sides.left, which)},
            {u"right"_s, sideData(sides.right, which)},
            {u"caption"_s, bar.caption()},
            {u"share"_s, WeekScreen::share(bar.left, bar.right)},
            {u"accessibleName"_s, WeekScreen::stageLabel(duel, which, unit, bar)}};
}

bool StageRulesQml::accessibilitySize(qreal textScale) const
{
    return Brand::Layout::isAccessibilitySize(textScale);
}

DiagonalSplitShape::DiagonalSplitShape(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DiagonalSplitShape::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void DiagonalSplitShape::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void DiagonalSplitShape::paint(QPainter *painter)
{
    const QRectF rect(0, 0, width(), height());
    QPainterPath card;
    card.addRoundedRect(rect, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    // Intersecting with the card's rounded outline keeps the slanted part off the corners; filled
    // alone, it could paint outside them.
    painter->fillPath(diagonalSplit(rect).intersected(card), m_color);
}

} // namespace Morvane
