#pragma once

// The segmented control's rules: equal-width cells, the selected slot, arrow-key selection,
// indicator colours and the spoken value; and the layout item that places the cells.

#include "DesignKit/Controls/Metrics.h"

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

namespace DKEqualWidth {
enum class Mode { Fit, Fill };

// Width of every cell: the widest ideal width (at least `minimumWidth`); with a finite offer
// `fill` shares the offer and `fit` shares it only when that is narrower.
qreal cellWidth(const QList<qreal> &idealWidths, qreal minimumWidth, Mode mode, std::optional<qreal> proposedWidth);
// Left edges of the cells when `width` is divided evenly; right-to-left mirrors the order.
QList<qreal> cellOrigins(qreal width, qsizetype count, bool rightToLeft);
} // namespace DKEqualWidth

class DKIndicatorLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkIndicatorLook)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString stroke MEMBER stroke CONSTANT)

public:
    QString fill, label;
    QString stroke; // empty: none
    bool operator==(const DKIndicatorLook &) const = default;
};

class DKSegmented : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Size { Regular, Compact };
    Q_ENUM(Size)
    enum Emphasis { Accent, Neutral };
    Q_ENUM(Emphasis)
    enum Width { Fit, Fill };
    Q_ENUM(Width)
    enum Presentation { Nothing, Menu, Row };
    Q_ENUM(Presentation)

    using QObject::QObject;

    static Presentation presentation(qsizetype optionCount, bool accessibilityTextSize);
    // Index of the first option whose value equals the selection, or -1.
    static int selectedIndex(const QVariantList &values, const QVariant &selection);
    // The indicator's slot: the selected index, or 0 when nothing matches.
    static int slot(const QVariantList &values, const QVariant &selection);
    // The option an arrow key moves to (-1 left, +1 right), or nothing at either end.
    static std::optional<int> stepped(const QVariantList &values, const QVariant &selection, int step);
    static DKIndicatorLook indicator(Emphasis emphasis, bool increasedContrast);
    // The title of the selected option, or empty when none matches.
    static QString accessibilityValue(const QStringList &titles, const QVariantList &values,
                                      const QVariant &selection);
    // 32, or more with larger text.
    static qreal controlHeight(qreal textScale);

    Q_INVOKABLE DesignKit::DKSegmented::Presentation presentationFor(int optionCount,
                                                                     bool accessibilityTextSize) const
    {
        return presentation(optionCount, accessibilityTextSize);
    }
    Q_INVOKABLE int indexOf(const QVariantList &values, const QVariant &selection) const
    {
        return selectedIndex(values, selection);
    }
    Q_INVOKABLE int slotOf(const QVariantList &values, const QVariant &selection) const
    {
        return slot(values, selection);
    }
    // -1 when nothing moves.
    Q_INVOKABLE int step(const QVariantList &values, const QVariant &selection, int step) const
    {
        return stepped(values, selection, step).value_or(-1);
    }
    Q_INVOKABLE DesignKit::DKIndicatorLook indicatorFor(DesignKit::DKSegmented::Emphasis emphasis,
                                                        bool increasedContrast) const
    {
        return indicator(emphasis, increasedContrast);
    }
    Q_INVOKABLE QString spokenValue(const QStringList &titles, const QVariantList &values,
                                    const QVariant &selection) const
    {
        return accessibilityValue(titles, values, selection);
    }
    Q_INVOKABLE qreal height(qreal textScale) const { return controlHeight(textScale); }
    // Every change of the selection: the standard curve over 0.2 s, or 0.15 s under reduce motion.
    Q_INVOKABLE DesignKit::DKCurveTiming selectionMotion(bool reduceMotion) const
    {
        return DKCurveTiming::standard(reduceMotion ? 0.15 : 0.2);
    }
};

// Lays its children out in equally wide cells. Its implicit width is the size that fits its
// offer (`proposedWidth`, absent when negative or not finite); the cells divide its actual width.
class DKEqualWidthLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal minimumWidth READ minimumWidth WRITE setMinimumWidth NOTIFY minimumWidthChanged)
    Q_PROPERTY(DesignKit::DKSegmented::Width mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    Q_PROPERTY(qreal proposedWidth READ proposedWidth WRITE setProposedWidth NOTIFY proposedWidthChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth NOTIFY cellWidthChanged)

public:
    explicit DKEqualWidthLayout(QQuickItem *parent = nullptr);

    qreal minimumWidth() const { return m_minimumWidth; }
    void setMinimumWidth(qreal width);
    DKSegmented::Width mode() const { return m_mode; }
    void setMode(DKSegmented::Width mode);
    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft);
    qreal proposedWidth() const { return m_proposedWidth; }
    void setProposedWidth(qreal width);
    // Width of one cell as placed (the actual width divided evenly).
    qreal cellWidth() const;

Q_SIGNALS:
    void minimumWidthChanged();
    void modeChanged();
    void rightToLeftChanged();
    void proposedWidthChanged();
    void cellWidthChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> cells() const;
    void measure();

    qreal m_minimumWidth = 64;
    DKSegmented::Width m_mode = DKSegmented::Fit;
    bool m_rightToLeft = false;
    qreal m_proposedWidth = -1;
};

} // namespace DesignKit
