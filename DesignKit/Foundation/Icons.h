#pragma once

// The kit's 27 icons, its three icon sizes and the rules that place an icon beside text.

#include "DesignKit/Foundation/EnvironmentValues.h"
#include "DesignKit/Foundation/Typography.h"
#include "DesignTokens/Palette.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// QML: DKKitIcon.TrendUp, DKKitIcon.rawValue(icon), DKKitIcon.named("trendUp").
class DKKitIcon : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Declaration order is the order of allCases(); None is no icon.
    enum Icon { None = -1, CircleDashed, CircleInfo, CircleCheck, TriangleWarning, CircleXmark, Check, Fire, TrendUp,
                TrendDown, ArrowRight, ChevronLeft, ChevronRight, ChevronUpDown, Xmark, Plus, Ellipsis, Pencil,
                Calendar, Gear, Archive, Globe, Play, Document, Checklist, SplitView, Magnifier, ExternalLink };
    Q_ENUM(Icon)

    using QObject::QObject;

    static QList<Icon> allCases();
    // The name of the icon's image in the bundle ("ni-arrow-trend-up"); empty for None.
    static QString rawValue(Icon icon);
    // Exact match of one of the 27 raw values; anything else is no icon.
    static std::optional<Icon> fromRawValue(const QString &raw);
    // The icon's name as the kit's code spells it ("trendUp"), for views that pass icons by name.
    static QString caseName(Icon icon);
    static std::optional<Icon> fromCaseName(const QString &name);
    // The image in the kit's resource bundle; empty when there is no such icon or no bundle.
    static QUrl imageUrl(Icon icon);

    Q_INVOKABLE QString raw(DesignKit::DKKitIcon::Icon icon) const { return rawValue(icon); }
    Q_INVOKABLE DesignKit::DKKitIcon::Icon fromRaw(const QString &raw) const { return fromRawValue(raw).value_or(None); }
    Q_INVOKABLE DesignKit::DKKitIcon::Icon named(const QString &name) const { return fromCaseName(name).value_or(None); }
    Q_INVOKABLE QUrl url(DesignKit::DKKitIcon::Icon icon) const { return imageUrl(icon); }
};

// QML: DKIconSize.Lg, .Md, .Sm; DKIconSize.side(size, textScale).
class DKIconSize : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Size { Lg, Md, Sm };
    Q_ENUM(Size)

    using QObject::QObject;

    static QList<Size> allCases() { return {Lg, Md, Sm}; }
    // The base side in points (24, 20, 16).
    static double points(Size size);
    // The cap: one and a half times the base side.
    static double largestSide(Size size);
    // The drawn side: the base side scaled by the user's text size, up to the cap. A scale that is
    // not a finite positive number counts as 1.
    static double side(Size size, double textScale);

    Q_INVOKABLE double pointsOf(DesignKit::DKIconSize::Size size) const { return points(size); }
    Q_INVOKABLE double sideOf(DesignKit::DKIconSize::Size size, double textScale) const { return side(size, textScale); }
};

// dkIconAligned: an icon beside text sits centred on the capital letters of the text's first line and
// can be dimmed ("quiet").
class DKIconAlignment : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The font name whose cap height a role's text has: the face's own override, else its group's, else
    // the kit's face (strong and numeric off).
    static QString fontName(DKTypography::Role role, const DKFontFamilies &families);
    // Cap height over size of the named font, measured once per name that resolves; 0.7 for a name that
    // does not resolve (not remembered, so it is tried again next time). Thread-safe.
    static double capRatio(const QString &fontName);
    // Type scale × the role's size at the density × the cap ratio of the role's font.
    static double capHeight(DKTypography::Role role, DKDensity::Value density, double typeScale,
                            const DKFontFamilies &families);
    // From the view's top: its bottom less half of what its height exceeds the cap height by.
    static double baselineOffset(double viewHeight, double capHeight);
    // The colour a quiet icon takes, or nothing when it keeps the colour it inherits.
    static const DesignTokens::ColorToken *quietColor(DKTypography::Role role, std::optional<DKTextTone::Tone> tone,
                                                       bool quiet);

    Q_INVOKABLE double capHeightOf(DesignKit::DKTypography::Role role, DesignKit::DKDensity::Value density,
                                   double typeScale, const DesignKit::DKFontFamilies &families) const
    {
        return capHeight(role, density, typeScale, families);
    }
    Q_INVOKABLE double baselineOffsetOf(double viewHeight, double capHeight) const
    {
        return baselineOffset(viewHeight, capHeight);
    }
    // The token name of the quiet colour, or "" to keep the inherited colour. `tone` is a DKTextTone
    // value or undefined.
    Q_INVOKABLE QString quietColorToken(DesignKit::DKTypography::Role role, const QVariant &tone, bool quiet) const;
};

} // namespace DesignKit
