#pragma once

// The filter chip's rules: the check mark, colours, outline, height and accessibility traits.

#include "DesignKit/Controls/Metrics.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKFilterChipLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkFilterChipLook)
    Q_PROPERTY(qreal checkOpacity MEMBER checkOpacity CONSTANT)
    Q_PROPERTY(qreal checkScale MEMBER checkScale CONSTANT)
    Q_PROPERTY(qreal checkWidth MEMBER checkWidth CONSTANT)
    Q_PROPERTY(qreal checkTrailingPadding MEMBER checkTrailingPadding CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString outline MEMBER outline CONSTANT)
    Q_PROPERTY(qreal minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(bool selectedTrait MEMBER selectedTrait CONSTANT)

public:
    qreal checkOpacity = 0;
    qreal checkScale = 0.8;
    qreal checkWidth = 0;
    qreal checkTrailingPadding = -6; // takes back the spacing after the hidden check mark
    QString text, icon, outline;
    qreal minimumHeight = 44;
    bool selectedTrait = false;
    bool operator==(const DKFilterChipLook &) const = default;
};

class DKFilterChipStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static DKFilterChipLook look(bool selected, bool reduceMotion, bool addsSelectedTrait, qreal minimumTapTarget);
    // Selection changes: the enter curve over 0.15 s; immediate under reduce motion.
    static DKCurveTiming selectionAnimation(bool reduceMotion);
    // The accessible name: the override when given, else label and detail.
    static QString accessibleName(const QString &label, const QString &detail, const QString &labelOverride);

    Q_INVOKABLE DesignKit::DKFilterChipLook lookFor(bool selected, bool reduceMotion, bool addsSelectedTrait,
                                                    qreal minimumTapTarget) const
    {
        return look(selected, reduceMotion, addsSelectedTrait, minimumTapTarget);
    }
    Q_INVOKABLE DesignKit::DKCurveTiming motion(bool reduceMotion) const { return selectionAnimation(reduceMotion); }
    Q_INVOKABLE QString name(const QString &label, const QString &detail, const QString &labelOverride) const
    {
        return accessibleName(label, detail, labelOverride);
    }
};

} // namespace DesignKit
