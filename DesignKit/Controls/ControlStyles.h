#pragma once

// The kit's restyled platform controls: switch, checkbox, slider and progress view, and the
// look of its text fields. Colours are palette token names; views resolve them.

#include "DesignKit/Controls/Metrics.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

class DKSwitchLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkSwitchLook)
    Q_PROPERTY(QString track MEMBER track CONSTANT)
    Q_PROPERTY(QString knob MEMBER knob CONSTANT)
    Q_PROPERTY(QString border MEMBER border CONSTANT)
    Q_PROPERTY(qreal knobX MEMBER knobX CONSTANT)
    Q_PROPERTY(qreal opacity MEMBER opacity CONSTANT)

public:
    QString track, knob, border;
    qreal knobX = 4; // left edge of the knob inside the 40-wide track
    qreal opacity = 1;
    bool operator==(const DKSwitchLook &) const = default;
};

class DKCheckboxLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkCheckboxLook)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString border MEMBER border CONSTANT)
    Q_PROPERTY(QString check MEMBER check CONSTANT)
    Q_PROPERTY(qreal opacity MEMBER opacity CONSTANT)

public:
    QString fill, border;
    QString check; // empty: no check mark
    qreal opacity = 1;
    bool operator==(const DKCheckboxLook &) const = default;
};

class DKFieldLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkFieldLook)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius CONSTANT)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding CONSTANT)
    Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding CONSTANT)
    Q_PROPERTY(qreal minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString border MEMBER border CONSTANT)
    Q_PROPERTY(QString ring MEMBER ring CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(qreal opacity MEMBER opacity CONSTANT)

public:
    qreal cornerRadius = 8;
    qreal horizontalPadding = 12;
    qreal verticalPadding = 0;
    qreal minimumHeight = 44;
    QString fill, border, ring, tint;
    qreal opacity = 1;
    bool operator==(const DKFieldLook &) const = default;
};

class DKControlStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString controlTint READ controlTint CONSTANT)
    Q_PROPERTY(QString textSelectionTint READ textSelectionTint CONSTANT)

public:
    using QObject::QObject;

    static DKSwitchLook switchLook(bool isOn, bool enabled);
    static DKCheckboxLook checkboxLook(bool isOn, bool hovered, bool enabled);
    // Height of the checkbox row's first line: max(18, type scale × size of "small" × 1.45).
    static qreal checkboxRowHeight(qreal typeScale, qreal smallFontSize);
    // Changes of a switch or checkbox: the enter curve over 0.15 s, none under reduce motion.
    static DKCurveTiming toggleAnimation(bool reduceMotion);

    // A progress fraction as drawn: clamped to 0...1; a fraction that is not finite draws as 0.
    static double barFraction(double fraction);
    // The spoken value of a determinate progress view: round(f × 100), unclamped, then " %".
    static QString progressAccessibilityValue(double fraction);
    static DKCurveTiming progressAnimation(bool reduceMotion);

    static DKFieldLook fieldLook(bool invalid, bool multiline, std::optional<qreal> minimumHeight, bool enabled,
                                 qreal minimumTapTarget);

    Q_INVOKABLE DesignKit::DKSwitchLook switchStyle(bool isOn, bool enabled) const { return switchLook(isOn, enabled); }
    Q_INVOKABLE DesignKit::DKCheckboxLook checkboxStyle(bool isOn, bool hovered, bool enabled) const
    {
        return checkboxLook(isOn, hovered, enabled);
    }
    Q_INVOKABLE qreal checkboxRow(qreal typeScale, qreal smallFontSize) const
    {
        return checkboxRowHeight(typeScale, smallFontSize);
    }
    Q_INVOKABLE DesignKit::DKCurveTiming toggleMotion(bool reduceMotion) const { return toggleAnimation(reduceMotion); }
    Q_INVOKABLE double progressFraction(double fraction) const { return barFraction(fraction); }
    Q_INVOKABLE QString progressValueText(double fraction) const { return progressAccessibilityValue(fraction); }
    Q_INVOKABLE DesignKit::DKCurveTiming progressMotion(bool reduceMotion) const
    {
        return progressAnimation(reduceMotion);
    }
    // `minimumHeight` below 0 or not finite stands for "none".
    Q_INVOKABLE DesignKit::DKFieldLook field(bool invalid, bool multiline, qreal minimumHeight, bool enabled,
                                             qreal minimumTapTarget) const;

    QString controlTint() const;
    QString textSelectionTint() const;
};

// Rounds a finite number to the nearest whole number, halves away from zero, saturated to the
// 64-bit range; a value that is not finite gives 0.
qint64 roundedPercent(double fraction);

} // namespace DesignKit
