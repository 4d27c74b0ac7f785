#pragma once

// A layout that sets its children in rows, each row centred, breaking before a child that would
// not fit with the gap before it. The first child of a row stays there however wide it is.

#include <QList>
#include <QQuickItem>
#include <QSizeF>

namespace Morvane {

class WrapLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)

public:
    struct Placed
    {
        qsizetype index;
        QSizeF size;
    };
    using Row = QList<Placed>;

    // The rows of `sizes` within `maxWidth` (infinite: one row).
    static QList<Row> rows(const QList<QSizeF> &sizes, double maxWidth, double spacing);
    // The size the rows take.
    static QSizeF sizeThatFits(const QList<QSizeF> &sizes, double maxWidth, double spacing, double lineSpacing);
    // Each child's top-left corner in bounds of `width`.
    static QList<QPointF> positions(const QList<QSizeF> &sizes, double width, double spacing, double lineSpacing);

    explicit WrapLayout(QQuickItem *parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double lineSpacing);

Q_SIGNALS:
    void spacingChanged();
    void lineSpacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> laidOut() const;

    double m_spacing = 0;
    double m_lineSpacing = 0;
};

} // namespace Morvane
