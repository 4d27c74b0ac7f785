/*
 * Looks up icons in one fixed table and works out the size, vertical position and quiet colour of
 * an icon beside text. Names, cases and image URLs come from that table, either by index or by a
 * scan over its rows. For alignment, a role leads to a font name, the font name to a cap ratio and
 * the ratio to a cap height, from which the baseline offset can be computed. Measured ratios sit
 * in a process-wide cache behind a mutex, the only state shared between calls here.
 */
#include "DesignKit/Foundation/Icons.h"

#include "DesignKit/Foundation/Bundle.h"
#include "DesignKit/Foundation/Fonts.h"
#include "DesignKit/Foundation/TokenColors.h"
#include "DesignTokens/Tokens.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignKit {

namespace {

struct IconEntry
{
    DKKitIcon::Icon icon;
    QStringView caseName;
    QStringView rawValue;
};

// In declaration order. The trend icons carry "arrow-" in their image names.
constexpr std::array<IconEntry, 27> icons{{
    {DKKitIcon::CircleDashed, u"circleDashed", u"ni-circle-dashed"},
    {DKKitIcon::CircleInfo, u"circleInfo", u"ni-circle-info"},
    {DKKitIcon::CircleCheck, u"circleCheck", u"ni-circle-check"},
    {DKKitIcon::TriangleWarning, u"triangleWarning", u"ni-triangle-warning"},
    {DKKitIcon::CircleXmark, u"circleXmark", u"ni-circle-xmark"},
    {DKKitIcon::Check, u"check", u"ni-check"},
    {DKKitIcon::Fire, u"fire", u"ni-fire"},
    {DKKitIcon::TrendUp, u"trendUp", u"ni-arrow-trend-up"},
    {DKKitIcon::TrendDown, u"trendDown", u"ni-arrow-trend-down"},
    {DKKitIcon::ArrowRight, u"arrowRight", u"ni-arrow-right"},
    {DKKitIcon::ChevronLeft, u"chevronLeft", u"ni-chevron-left"},
    {DKKitIcon::ChevronRight, u"chevronRight", u"ni-chevron-right"},
    {DKKitIcon::ChevronUpDown, u"chevronUpDown", u"ni-chevron-up-down"},
    {DKKitIcon::Xmark, u"xmark", u"ni-xmark"},
    {DKKitIcon::Plus, u"plus", u"ni-plus"},
    {DKKitIcon::Ellipsis, u"ellipsis", u"ni-ellipsis"},
    {DKKitIcon::Pencil, u"pencil", u"ni-pencil"},
    {DKKitIcon::Calendar, u"calendar", u"ni-calendar"},
    {DKKitIcon::Gear, u"gear", u"ni-gear"},
    {DKKitIcon::Archive, u"archive", u"ni-archive"},
    {DKKitIcon::Globe, u"globe", u"ni-globe"},
    {DKKitIcon::Play, u"play", u"ni-play"},
    {DKKitIcon::Document, u"document", u"ni-document"},
    {DKKitIcon::Checklist, u"checklist", u"ni-checklist"},
    {DKKitIcon::SplitView, u"splitView", u"ni-split-view"},
    {DKKitIcon::Magnifier, u"magnifier", u"ni-magnifier"},
    {DKKitIcon::ExternalLink, u"externalLink", u"ni-external-link"},
}};

// The enum number is the row index, so the table must keep the enum's order: TrendUp is 7 and
// finds the eighth row. None (-1) and numbers past the end give a null pointer, which callers must
// check.
const IconEntry *entry(DKKitIcon::Icon icon)
{
    const int index = int(icon);
    return index >= 0 && index < int(icons.size()) ? &icons[size_t(index)] : nullptr;
}

// Ratios of the fonts measured so far, by font name. Only grows.
QMutex capRatioLock;
// Built on the first call. Hold capRatioLock around every use, because a QHash must not be read
// while another thread inserts.
QHash<QString, double> &capRatios()
{
    static QHash<QString, double> cache;
    return cache;
}

// Also stands in when a font resolves but its measured ratio is zero, negative or not finite.
constexpr double fallbackCapRatio = 0.7;

} // namespace

// ---- DKKitIcon --------------------------------------------------------------------------------------

QList<DKKitIcon::Icon> DKKitIcon::allCases()
{
    QList<Icon> all;
    for (const IconEntry &e : icons)
        all.append(e.icon);
    return all;
}

QString DKKitIcon::rawValue(Icon icon)
{
    const IconEntry *e = entry(icon);
    return e ? e->rawValue.toString() : QString();
}

std::optional<DKKitIcon::Icon> DKKitIcon::fromRawValue(const QString &raw)
{
    // The comparison is case-sensitive, so "NI-CHECK" finds nothing.
    for (const IconEntry &e : icons) {
        if (e.rawValue == raw)
            return e.icon;
    }
    return std::nullopt;
}

QString DKKitIcon::caseName(Icon icon)
{
    const IconEntry *e = entry(icon);
    return e ? e->caseName.toString() : QString();
}

std::optional<DKKitIcon::Icon> DKKitIcon::fromCaseName(const QString &name)
{
    for (const IconEntry &e : icons) {
        if (e.caseName == name)
            return e.icon;
    }
    return std::nullopt;
}

QUrl DKKitIcon::imageUrl(Icon icon)
{
    const std::optional<ResourceBundle> &kit = bundle();
    // Stops here for None or a number outside the table, whose raw value would be an empty file
    // name.
    if (!kit || !entry(icon))
        return {};
    const std::optional<QString> path = kit->path(rawValue(icon), u"svg"_s, u"Icons"_s);
    if (!path)
        return {};
    // ":/…" in the resources is "qrc:/…" as a URL.
    return path->startsWith(u':') ? QUrl(u"qrc"_s + *path) : QUrl::fromLocalFile(*path);
}

// ---- DKIconSize -------------------------------------------------------------------------------------

double DKIconSize::points(Size size)
{
    // One step above the size tokens of the same letter.
    switch (size) {
    case Lg: return DesignTokens::Size::iconSizeXl;
    case Md: return DesignTokens::Size::iconSizeLg;
    case Sm: return DesignTokens::Size::iconSizeMd;
    }
    // Reached only by a number outside the enum, which then counts as Sm.
    return DesignTokens::Size::iconSizeMd;
}

double DKIconSize::largestSide(Size size)
{
    // For Lg this is 24 * 1.5 = 36.
    return points(size) * 1.5;
}

double DKIconSize::side(Size size, double textScale)
{
    const double scale = std::isfinite(textScale) && textScale > 0 ? textScale : 1.0;
    // Lg at scale 1.2 gives 28.8, while at scale 2 the 48 is cut to 36. There is no lower limit,
    // so a scale below 1 shrinks the icon.
    return std::min(points(size) * scale, largestSide(size));
}

// ---- DKIconAlignment --------------------------------------------------------------------------------

QString DKIconAlignment::fontName(DKTypography::Role role, const DKFontFamilies &families)
{
    const DKTypography::Face face = DKTypography::face(role, false, false);
    DKFontFamilies::Field own;
    DKFontFamilies::Field group;
    // Only the light text face and the regular and medium UI faces have an override of their own.
    // The other cases leave `own` empty and go straight to the group's font.
    switch (face) {
    case DKTypography::ContentLight:
    case DKTypography::ContentRegular: group = families.content; break;
    case DKTypography::TextLight: own = families.textLight; group = families.text; break;
    case DKTypography::TextRegular:
    case DKTypography::TextMedium:
    case DKTypography::TextSemiBold: group = families.text; break;
    case DKTypography::UiRegular: own = families.uiRegular; group = families.ui; break;
    case DKTypography::UiMedium: own = families.uiMedium; group = families.ui; break;
    case DKTypography::UiSemiBold: group = families.ui; break;
    }
    // The order sets the priority: UiMedium with only `ui` set takes `ui`, but once `uiMedium` is
    // set as well, that one wins.
    if (own)
        return *own;
    if (group)
        return *group;
    return DKTypography::postScriptName(face);
}

double DKIconAlignment::capRatio(const QString &fontName)
{
    {
        // The braces end this lock before the measuring starts. Without them the second locker
        // below would wait forever, since a QMutex is not recursive.
        const QMutexLocker locker(&capRatioLock);
        const auto found = capRatios().constFind(fontName);
        if (found != capRatios().constEnd())
            return *found;
    }
    // Measured outside the lock: two threads may measure one new name, and both store the same value.
    if (!fontResolves(fontName))
        return fallbackCapRatio;
    // Measured at size 100 so that dividing by 100 gives the ratio: a cap height of 71 becomes
    // 0.71.
    const QFont font = DKTypography::font(fontName, 100, QFont::Normal, false, false);
    const double ratio = QFontMetricsF(font).capHeight() / 100.0;
    // This fallback is not stored either, so the next call measures the font again.
    if (!std::isfinite(ratio) || ratio <= 0)
        return fallbackCapRatio;
    const QMutexLocker locker(&capRatioLock);
    capRatios().insert(fontName, ratio);
    return ratio;
}

double DKIconAlignment::capHeight(DKTypography::Role role, DKDensity::Value density, double typeScale,
                                  const DKFontFamilies &families)
{
    const double scale = std::isfinite(typeScale) ? typeScale : 1.0;
    // With scale 1.5, a role size of 16 and a ratio of 0.7 the result is 16.8. Only a scale that
    // is not finite is replaced by 1.
    return scale * DKTypography::size(role, density == DKDensity::Child) * capRatio(fontName(role, families));
}

double DKIconAlignment::baselineOffset(double viewHeight, double capHeight)
{
    if (!std::isfinite(viewHeight) || !std::isfinite(capHeight))
        return 0;
    // A view 24 high with a cap height of 14 gives 24 - 5 = 19: the capitals span 5 to 19, centred
    // on 12. When the cap height exceeds the view's height, the result lies below the view's
    // bottom.
    return viewHeight - (viewHeight - capHeight) / 2;
}

const DesignTokens::ColorToken *DKIconAlignment::quietColor(DKTypography::Role role,
                                                            std::optional<DKTextTone::Tone> tone, bool quiet)
{
    using Tone = DKTextTone::Tone;
    if (!quiet)
        return nullptr;
    // SmallLabel without a tone is settled before the default tone is looked up, so its quiet
    // colour does not depend on that default. A tone that is given goes through the switch for
    // this role too.
    if (!tone) {
        if (role == DKTypography::SmallLabel)
            return &DesignTokens::Palette::textTertiary;
        tone = DKTypography::defaultTone(role);
    }
    switch (*tone) {
    case Tone::Primary: return &DesignTokens::Palette::textTertiary;
    case Tone::Secondary:
    case Tone::Tertiary: return &DesignTokens::Palette::textMuted;
    // An icon in one of these tones keeps its colour even when quiet.
    case Tone::Custom:
    case Tone::OnSignal:
    case Tone::Positive:
    case Tone::Negative:
    case Tone::Warning: return nullptr;
    }
    return nullptr;
}

QString DKIconAlignment::quietColorToken(DKTypography::Role role, const QVariant &tone, bool quiet) const
{
    // Stays empty for undefined, null, text that is not a number and numbers outside the range, so
    // each of these falls back to the role's own tone.
    std::optional<DKTextTone::Tone> given;
    if (tone.isValid() && !tone.isNull()) {
        bool ok = false;
        const int number = tone.toInt(&ok);
        // The test takes Custom as the lowest tone and Warning as the highest; a tone added
        // outside these two would be ignored here.
        if (ok && number >= int(DKTextTone::Tone::Custom) && number <= int(DKTextTone::Tone::Warning))
            given = DKTextTone::Tone(number);
    }
    return DKPalette::name(quietColor(role, given, quiet));
}

} // namespace DesignKit
