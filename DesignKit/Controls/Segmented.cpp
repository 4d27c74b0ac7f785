/*
 * Works out segment widths, selection and colours, and lays child items out in equal cells.
 * Property setters, child changes and resizes only request a polish; updatePolish() then measures
 * the children, publishes the implicit size and places them by the actual width. The size asked
 * for and the size used are separate: the offer shapes only the implicit size, and the cells share
 * whatever width the item really has.
 */
#include "DesignKit/Controls/Segmented.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignKit {

namespace DKEqualWidth {

qreal cellWidth(const QList<qreal> &idealWidths, qreal minimumWidth, Mode mode, std::optional<qreal> proposedWidth)
{
    qreal widest = 0;
    for (qreal w : idealWidths)
        widest = std::max(widest, w);
    const qreal base = widest > minimumWidth ? widest : minimumWidth;
    const qsizetype n = idealWidths.size();
    // Without a finite offer the content decides; testing the count here also keeps the division
    // below from dividing by zero.
    if (!proposedWidth || !std::isfinite(*proposedWidth) || n < 1)
        return base;
    const qreal share = *proposedWidth / qreal(n);
    if (mode == Mode::Fill)
        return share;
    // Ideals 50 and 80 with minimum 64 give base 80. An offer of 200 makes the share 100, so Fit
    // keeps 80 and Fill takes 100; an offer of 120 gives both 60, below the minimum.
    return share < base ? share : base;
}

QList<qreal> cellOrigins(qreal width, qsizetype count, bool rightToLeft)
{
    QList<qreal> origins;
    if (count <= 0)
        return origins;
    const qreal cell = width / qreal(count);
    for (qsizetype i = 0; i < count; ++i) {
        // Width 300 with three cells gives origins 0, 100, 200, or 200, 100, 0 from right to left;
        // the list stays in item order.
        const qsizetype slot = rightToLeft ? count - 1 - i : i;
        origins.append(cell * qreal(slot));
    }
    return origins;
}

} // namespace DKEqualWidth

DKSegmented::Presentation DKSegmented::presentation(qsizetype optionCount, bool accessibilityTextSize)
{
    if (optionCount < 2)
        return Nothing;
    return accessibilityTextSize ? Menu : Row;
}

int DKSegmented::selectedIndex(const QVariantList &values, const QVariant &selection)
{
    for (int i = 0; i < values.size(); ++i) {
        // With duplicate values the first one wins.
        if (values[i] == selection)
            return i;
    }
    return -1;
}

int DKSegmented::slot(const QVariantList &values, const QVariant &selection)
{
    // Also 0 for an empty list, where it is no valid index.
    return std::max(selectedIndex(values, selection), 0);
}

std::optional<int> DKSegmented::stepped(const QVariantList &values, const QVariant &selection, int step)
{
    // With no match the step starts from slot 0: +1 reaches index 1 and skips the first option, -1
    // yields nothing.
    const int target = slot(values, selection) + step;
    if (target < 0 || target >= values.size())
        return std::nullopt;
    return target;
}

DKIndicatorLook DKSegmented::indicator(Emphasis emphasis, bool increasedContrast)
{
    if (emphasis == Neutral)
        return {u"surfaceElevated"_s, u"textPrimary"_s, u"borderDefault"_s};
    if (increasedContrast)
        return {u"buttonPrimaryFill"_s, u"buttonPrimaryLabel"_s, QString()};
    return {u"accent"_s, u"accentInk"_s, QString()};
}

QString DKSegmented::accessibilityValue(const QStringList &titles, const QVariantList &values,
                                        const QVariant &selection)
{
    const int index = selectedIndex(values, selection);
    // The bound on titles covers a title list shorter than the values.
    return index >= 0 && index < titles.size() ? titles[index] : QString();
}

qreal DKSegmented::controlHeight(qreal textScale)
{
    // A scale of 1.5 gives 48; 0.8 gives 25.6, which is raised to 32; NaN or infinity counts as 1.
    const qreal scaled = 32 * (std::isfinite(textScale) ? textScale : 1);
    return std::max<qreal>(scaled, 32);
}

DKEqualWidthLayout::DKEqualWidthLayout(QQuickItem *parent) : QQuickItem(parent) {}

void DKEqualWidthLayout::setMinimumWidth(qreal width)
{
    if (m_minimumWidth == width)
        return;
    m_minimumWidth = width;
    Q_EMIT minimumWidthChanged();
    polish();
}

void DKEqualWidthLayout::setMode(DKSegmented::Width mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
    polish();
}

void DKEqualWidthLayout::setRightToLeft(bool rightToLeft)
{
    if (m_rightToLeft == rightToLeft)
        return;
    m_rightToLeft = rightToLeft;
    Q_EMIT rightToLeftChanged();
    polish();
}

void DKEqualWidthLayout::setProposedWidth(qreal width)
{
    // NaN never equals itself, so without the second test each repeated NaN would signal and
    // polish again.
    if (m_proposedWidth == width || (std::isnan(m_proposedWidth) && std::isnan(width)))
        return;
    m_proposedWidth = width;
    Q_EMIT proposedWidthChanged();
    polish();
}

qreal DKEqualWidthLayout::cellWidth() const
{
    const qsizetype n = cells().size();
    return n > 0 ? width() / qreal(n) : 0;
}

QList<QQuickItem *> DKEqualWidthLayout::cells() const
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : childItems()) {
        // A Repeater sits among the children without being a cell.
        if (child->inherits("QQuickRepeater"))
            continue;
        out.append(child);
    }
    return out;
}

void DKEqualWidthLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange && data.item) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && data.item) {
        // Otherwise a child moved to another parent would keep triggering polishes here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void DKEqualWidthLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        // cellWidth() is computed from the current width, so it has already changed before the
        // polish runs.
        Q_EMIT cellWidthChanged();
    }
}

void DKEqualWidthLayout::measure()
{
    const QList<QQuickItem *> items = cells();
    QList<qreal> ideal;
    qreal tallest = 0;
    for (QQuickItem *item : items) {
        // Implicit sizes are read because updatePolish() overwrites the actual ones; measuring
        // those would feed the last layout back in.
        ideal.append(item->implicitWidth());
        tallest = std::max(tallest, item->implicitHeight());
    }
    std::optional<qreal> offer;
    if (std::isfinite(m_proposedWidth) && m_proposedWidth >= 0)
        offer = m_proposedWidth;
    const qreal cell = DKEqualWidth::cellWidth(
        ideal, m_minimumWidth, m_mode == DKSegmented::Fill ? DKEqualWidth::Mode::Fill : DKEqualWidth::Mode::Fit,
        offer);
    setImplicitSize(cell * qreal(items.size()), tallest);
}

void DKEqualWidthLayout::updatePolish()
{
    // Must come before width() is read: setting the implicit size also resizes an item that has no
    // explicit width.
    measure();
    const QList<QQuickItem *> items = cells();
    const QList<qreal> origins = DKEqualWidth::cellOrigins(width(), items.size(), m_rightToLeft);
    const qreal cell = items.isEmpty() ? 0 : width() / qreal(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setPosition(QPointF(origins[i], 0));
        items[i]->setSize(QSizeF(cell, height()));
    }
    // Adding or removing a child can change the cell width while the item's size stays the same,
    // which geometryChange() would not report.
    Q_EMIT cellWidthChanged();
}

} // namespace DesignKit
