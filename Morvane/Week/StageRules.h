#pragma once

// QML faces of the duel stage: its sides, bar and spoken label as one map, and the slot-a
// player's part of the split background, drawn by the diagonal the duel clip shares.

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class StageRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StageRules)
    QML_SINGLETON

public:
    enum PointsKind { Today, Week };
    Q_ENUM(PointsKind)

    using QObject::QObject;

    // duel: a Duel; bar: {label, left, right} or null for the week's points.
    // Gives {left, right (each {name, slot, photo, blob, points} or null), caption, share, accessibleName}.
    Q_INVOKABLE QVariantMap layout(const QVariant &duel, int points, const QString &unit, const QVariant &bar) const;
    // The text scale is one of the accessibility sizes: stacked headers and rows.
    Q_INVOKABLE bool accessibilitySize(qreal textScale) const;
};

// Fills the left player's part of its rectangle, whose edge leans 12 degrees from the vertical.
class DiagonalSplitShape : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged) // of the card it lies on

public:
    explicit DiagonalSplitShape(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();

private:
    QColor m_color;
    qreal m_radius = 0;
};

} // namespace Morvane
