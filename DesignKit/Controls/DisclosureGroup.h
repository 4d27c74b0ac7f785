#pragma once

// The disclosure group's rules: spoken state, chevron turn and its animation.

#include "DesignKit/Controls/Metrics.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKDisclosure : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal headerMinimumHeight READ headerMinimumHeight CONSTANT)
    Q_PROPERTY(qreal spacing READ spacing CONSTANT)

public:
    using QObject::QObject;

    static QString accessibilityValue(bool expanded);
    // A quarter turn (pointing down) while expanded.
    static qreal chevronRotation(bool expanded) { return expanded ? 90 : 0; }
    // The turn: the standard curve over 0.2 s, not animated under reduce motion.
    static DKCurveTiming chevronAnimation(bool reduceMotion);
    // Expanding and collapsing the content: the content motion (0.2 s, or 0.15 s under reduce motion).
    static DKCurveTiming contentAnimation(bool reduceMotion);

    Q_INVOKABLE QString spokenValue(bool expanded) const { return accessibilityValue(expanded); }
    Q_INVOKABLE qreal rotation(bool expanded) const { return chevronRotation(expanded); }
    Q_INVOKABLE DesignKit::DKCurveTiming chevronMotion(bool reduceMotion) const
    {
        return chevronAnimation(reduceMotion);
    }
    Q_INVOKABLE DesignKit::DKCurveTiming contentMotion(bool reduceMotion) const
    {
        return contentAnimation(reduceMotion);
    }

    qreal headerMinimumHeight() const { return 32; }
    qreal spacing() const { return 8; }
};

} // namespace DesignKit
