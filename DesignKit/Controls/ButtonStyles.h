#pragma once

// The kit's one style for ordinary buttons: from a kind, the icon-only flag and the button's
// state it decides fill, label and border colours (as palette token names), the structure of the
// label, the hit area, the press scale and the dimming.

#include "DesignKit/Controls/Metrics.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKButtonLook
{
    Q_GADGET
    QML_VALUE_TYPE(dkButtonLook)
    Q_PROPERTY(int effectiveKind MEMBER effectiveKind CONSTANT)
    Q_PROPERTY(int structure MEMBER structure CONSTANT)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString border MEMBER border CONSTANT)
    Q_PROPERTY(QString underline MEMBER underline CONSTANT)
    Q_PROPERTY(bool hovered MEMBER hovered CONSTANT)
    Q_PROPERTY(qreal opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(qreal scale MEMBER scale CONSTANT)
    Q_PROPERTY(qreal minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(qreal minimumWidth MEMBER minimumWidth CONSTANT)
    Q_PROPERTY(bool ringFocused MEMBER ringFocused CONSTANT)

public:
    int effectiveKind = 0; // DKButtonStyle::Kind
    int structure = 0;     // DKButtonStyle::Structure
    QString fill;          // empty: no fill layer
    QString label;
    QString border;        // empty: no border layer
    QString underline;     // links only
    bool hovered = false;
    qreal opacity = 1;
    qreal scale = 1;
    qreal minimumHeight = 0; // the hit area
    qreal minimumWidth = 0;
    bool ringFocused = false;

    bool operator==(const DKButtonLook &) const = default;
};

class DKButtonStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Drawn measures shared by every structure but the link.
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal iconFrame READ iconFrame CONSTANT)
    Q_PROPERTY(qreal contentMinimumHeight READ contentMinimumHeight CONSTANT)
    Q_PROPERTY(qreal horizontalPadding READ horizontalPadding CONSTANT)
    Q_PROPERTY(qreal verticalPadding READ verticalPadding CONSTANT)
    Q_PROPERTY(qreal pairSpacing READ pairSpacing CONSTANT)

public:
    enum Kind { Primary, Secondary, Signal, Ghost, Destructive, DestructiveQuiet, Link };
    Q_ENUM(Kind)
    enum Structure { LinkLabel, IconOnlyLabel, TextLabel };
    Q_ENUM(Structure)

    struct State
    {
        Kind kind = Primary;
        bool iconOnly = false;
        bool enabled = true;
        bool pointerOver = false;
        bool pressed = false;
        bool focused = false;
        bool focusEffectEnabled = true;
        bool reduceMotion = false;
        bool increasedContrast = false;
        qreal minimumTapTarget = 44;
    };

    using QObject::QObject;

    static Kind effectiveKind(Kind kind, bool increasedContrast);
    static DKButtonLook resolve(const State &state);
    // A button pair stacks its buttons at accessibility text sizes.
    static bool pairStacks(bool accessibilityTextSize) { return accessibilityTextSize; }

    Q_INVOKABLE DesignKit::DKButtonLook look(DesignKit::DKButtonStyle::Kind kind, bool iconOnly, bool enabled,
                                             bool pointerOver, bool pressed, bool focused, bool reduceMotion,
                                             bool increasedContrast, qreal minimumTapTarget) const;
    Q_INVOKABLE bool stacksPair(bool accessibilityTextSize) const { return pairStacks(accessibilityTextSize); }
    Q_INVOKABLE DesignKit::DKCurveTiming pressAnimation(bool reduceMotion) const
    {
        return DKPressStyle::pressAnimation(reduceMotion);
    }

    qreal cornerRadius() const { return 8; }
    qreal iconFrame() const { return 32; }
    qreal contentMinimumHeight() const { return 32; }
    qreal horizontalPadding() const { return 12; }
    qreal verticalPadding() const { return 8; }
    qreal pairSpacing() const { return 8; }
};

} // namespace DesignKit
