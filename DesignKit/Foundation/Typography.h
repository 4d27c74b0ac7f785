#pragma once

#include "DesignTokens/Palette.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// The text tones of the kit. QML reads them as `DKTextTone.Primary` ...
namespace DKTextTone {
Q_NAMESPACE
QML_ELEMENT

enum class Tone { Custom, Primary, Secondary, Tertiary, OnSignal, Positive, Negative, Warning };
Q_ENUM_NS(Tone)

// The tone's colour token; Custom carries a colour of its own and has none.
const DesignTokens::ColorToken *token(Tone tone);

} // namespace DKTextTone

// The system text styles a relative font scales with.
enum class DKTextStyle { LargeTitle, Title, Title2, Title3, Body, Callout, Caption };

// The system's text-size steps, for a ceiling on the text scale.
enum class DKDynamicTypeSize { XSmall, Small, Medium, Large, XLarge, XXLarge, XXXLarge, Accessibility1, Accessibility2,
                               Accessibility3, Accessibility4, Accessibility5 };

// The eleven type roles of the kit, their faces and how a role becomes a font. Enumeration keys
// begin with a capital because QML reads only such keys (`DKTypography.Body`).
class DKTypography : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Role { Hero, Display, Section, Title, Lead, Body, Small, Micro, BodyStrong, SmallText, SmallLabel };
    Q_ENUM(Role)

    enum Face { ContentLight, ContentRegular, TextLight, TextRegular, TextMedium, TextSemiBold, UiRegular, UiMedium,
                UiSemiBold };
    Q_ENUM(Face)

    static constexpr Role allRoles[] = {Hero, Display, Section, Title, Lead, Body, Small, Micro, BodyStrong, SmallText,
                                        SmallLabel};

    // Family overrides, each absent unless set: content (both content faces), uiRegular, uiMedium,
    // textLight (single faces), text (the text faces, and light without textLight), ui (semibold,
    // and regular or medium without their own field).
    struct FamilyOverrides
    {
        std::optional<QString> content;
        std::optional<QString> uiRegular;
        std::optional<QString> uiMedium;
        std::optional<QString> textLight;
        std::optional<QString> text;
        std::optional<QString> ui;
        friend bool operator==(const FamilyOverrides &, const FamilyOverrides &) = default;
    };

    // A resolved role: a PostScript name or a family override as it was set, whether to draw
    // with a synthesised bold, and the weight to apply when a family stands in for the face.
    struct Resolution
    {
        QString postScriptName;
        bool syntheticBold = false;
        std::optional<QFont::Weight> weight;
        friend bool operator==(const Resolution &, const Resolution &) = default;
    };

    // What the typography reads from the view tree: bold-text setting, density, type scale and
    // family overrides.
    struct Environment
    {
        FamilyOverrides families;
        bool boldText = false;
        bool childDensity = false;
        double typeScale = 1;
    };

    // A role set for a view: the font and the measures to draw it with.
    struct Styled
    {
        QFont font;
        QString name;        // the resolution's name
        bool resolves = false;
        double size = 0;       // points
        double lineHeight = 0; // points, exact
        double capHeight = 0;
        // Moves the glyphs down so the cap height sits in the middle of the line box; Qt puts the
        // first baseline at the font's ascent inside a fixed-height line.
        double offset = 0;
    };

    static double size(Role role, bool childDensity);
    static double lineHeight(Role role); // multiple of the size
    static double tracking(Role role);   // points
    static DKTextStyle textStyle(Role role);
    static DKTextTone::Tone defaultTone(Role role);
    static Face face(Role role, bool strong, bool numeric);
    static std::optional<Face> bolder(Face face);
    static QString postScriptName(Face face);
    static QFont::Weight weight(Face face);

    static Resolution resolve(const FamilyOverrides &families, bool legibilityBold, bool strong, bool numeric, Role role);

    // The colour token of a text: the tone's, else primary for strong text and small labels, else
    // the role's default tone. Nothing for a custom tone (its colour is its own).
    static const DesignTokens::ColorToken *textColor(Role role, bool strong, std::optional<DKTextTone::Tone> tone);

    // The font for a name: the face with that PostScript name; else, when the name is a family,
    // that family at the weight; else the system font at the weight.
    static QFont font(const QString &name, double pixelSize, QFont::Weight weight, bool applyWeight, bool syntheticBold);

    // dkTypography: fixed size (role size × type scale), exact line height, centred cap height.
    // Made once per combination of its arguments and set of available faces.
    static Styled style(Role role, bool strong, bool numeric, const Environment &environment);
    // Text.dk: the kit's own face without the environment, relative to the role's text style.
    static QFont textFont(Role role, bool strong, bool numeric, double scale, double systemTextScale);
    // A role's font at a given size: fixed, or relative to a text style (the role's by default).
    static QFont fontAt(Role role, double size, bool fixed, const Environment &environment, double systemTextScale);

    // The system text scale limited to a text-size step (dkTypeCeiling).
    static double ceilingScale(double systemTextScale, DKDynamicTypeSize ceiling);

    using QObject::QObject;

private:
    static Styled makeStyle(Role role, bool strong, bool numeric, const Environment &environment);

public:
    Q_INVOKABLE double roleSize(DesignKit::DKTypography::Role role, bool childDensity) const { return size(role, childDensity); }
    Q_INVOKABLE double roleLineHeight(DesignKit::DKTypography::Role role) const { return lineHeight(role); }
    // Text.dk for QML, at the system text scale 1.
    Q_INVOKABLE QFont kitFont(DesignKit::DKTypography::Role role, bool strong, bool numeric, double scale) const
    {
        return textFont(role, strong, numeric, scale, 1);
    }
};

} // namespace DesignKit
