#pragma once

#include "Morvane/Brand/BrandLayout.h"

#include <QList>
#include <QQuickItem>
#include <QtQmlIntegration>

// Puts its children side by side on the column grid of a width class: child i covers spans[i]
// columns, children sit in one top-aligned row with the grid's gutter between them, and the
// layout is as tall as its tallest child. Children beyond the spans are left where they are.
// Hidden children and repeaters take no span (in QML they stand for views that are absent).
class ColumnsLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<int> spans READ spans WRITE setSpans NOTIFY spansChanged)
    Q_PROPERTY(int grid READ grid WRITE setGrid NOTIFY gridChanged)

public:
    explicit ColumnsLayout(QQuickItem *parent = nullptr);

    QList<int> spans() const { return m_spans; }
    void setSpans(const QList<int> &spans);
    // A BrandLayout width class (BrandLayout.Compact, .Medium, .Wide).
    int grid() const { return int(m_grid); }
    void setGrid(int grid);

    // The widths of the first min(children, spans) children for an available width.
    static QList<qreal> blockWidths(const QList<int> &spans, Brand::Layout::WidthClass grid, qreal available,
                                    qsizetype childCount);

    // The width the layout takes when nobody gives it one.
    static constexpr qreal unproposedWidth = 1200;

Q_SIGNALS:
    void spansChanged();
    void gridChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> laidOutChildren() const;

    QList<int> m_spans;
    Brand::Layout::WidthClass m_grid = Brand::Layout::WidthClass::Compact;
};
