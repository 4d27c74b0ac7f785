#pragma once

// QML: FlowLayout { spacing: 8; MVPill { text: "…" } … } places its visible children in rows
// that wrap at its width (unlimited while nobody gives it one), each at its implicit size but
// never wider than the layout.

#include <QQuickItem>
#include <QtQmlIntegration>

namespace Morvane {

class FlowLayoutItem : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FlowLayout)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowLayoutItem(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

Q_SIGNALS:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    qreal m_spacing = 0;
};

} // namespace Morvane
