/*
 * Offers six environment values as attached properties, each backed by one key. Getters, setters
 * and resets all go through that key, and the setters emit nothing themselves: a change comes back
 * through environmentValueChanged, which matches the key's id to a signal. The static readers use
 * the same keys for an arbitrary object, and the colour scheme is translated between the kit's
 * enum and the brand's on the way.
 */
#include "Morvane/Brand/MVEnvironment.h"

#include "DesignKit/Foundation/Appearance.h"
#include "DesignKit/Foundation/EnvironmentValues.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcBrandEnvironment, "morvane.brand.environment", QtWarningMsg)

namespace Brand {

const DesignKit::EnvironmentKey<Layout::WidthClass> &widthClassKey()
{
    // The function-local static is built on the first call and shared by all callers, so reads,
    // writes and the id comparison in environmentValueChanged refer to the same key.
    static const DesignKit::EnvironmentKey<Layout::WidthClass> key("widthClass", Layout::WidthClass::Compact);
    return key;
}

const DesignKit::EnvironmentKey<double> &pageWidthKey()
{
    static const DesignKit::EnvironmentKey<double> key("pageWidth", 0.0);
    return key;
}

const DesignKit::EnvironmentKey<MVPlayerPalette> &playerPaletteKey()
{
    // The default names the light scheme's palette A whatever scheme the reader is in. A dark view
    // gets its own variant by passing the palette through paletteIn.
    static const DesignKit::EnvironmentKey<MVPlayerPalette> key(
        "playerPalette", std::function<MVPlayerPalette()>([] { return colors(ColorScheme::Light).paletteA; }));
    return key;
}

MVPlayerPalette paletteIn(const MVPlayerPalette &palette, ColorScheme scheme)
{
    // A palette carries no mark of its origin, so it is recognised by comparing both of its
    // colours with the brand's. The dark palette B, asked for in light, matches on the second turn
    // and returns the light palette B. A custom palette with exactly the same colours would be
    // converted too.
    for (ColorScheme from : {ColorScheme::Light, ColorScheme::Dark}) {
        const Colors &c = colors(from);
        if (palette == c.paletteA)
            return colors(scheme).paletteA;
        if (palette == c.paletteB)
            return colors(scheme).paletteB;
    }
    return palette;
}

} // namespace Brand

namespace {

Brand::ColorScheme brandScheme(DesignKit::DKAppearance::ColorScheme scheme)
{
    return scheme == DesignKit::DKAppearance::Dark ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light;
}

bool finite(double v, const char *what)
{
    // Stops NaN and infinity, which a QML binding can produce by dividing by zero. Zero and
    // negative numbers pass.
    if (std::isfinite(v))
        return true;
    qCWarning(lcBrandEnvironment) << what << "must be a finite number; ignored";
    return false;
}

} // namespace

int MVEnvironment::colorScheme() const
{
    return int(brandScheme(read(DesignKit::colorSchemeKey())));
}

void MVEnvironment::setColorScheme(int scheme)
{
    // Any number other than Dark is stored as Light, whereas setWidthClass refuses unknown
    // numbers.
    write(DesignKit::colorSchemeKey(),
          scheme == int(Brand::ColorScheme::Dark) ? DesignKit::DKAppearance::Dark : DesignKit::DKAppearance::Light);
}

void MVEnvironment::resetColorScheme()
{
    reset(DesignKit::colorSchemeKey());
}

double MVEnvironment::textScale() const
{
    return read(DesignKit::textScaleKey());
}

void MVEnvironment::setTextScale(double factor)
{
    // A refused factor leaves the value in force as it was, and no write takes place.
    if (finite(factor, "MVEnvironment.textScale"))
        write(DesignKit::textScaleKey(), factor);
}

void MVEnvironment::resetTextScale()
{
    reset(DesignKit::textScaleKey());
}

bool MVEnvironment::reduceMotion() const
{
    return read(DesignKit::reduceMotionKey());
}

void MVEnvironment::setReduceMotion(bool on)
{
    write(DesignKit::reduceMotionKey(), on);
}

void MVEnvironment::resetReduceMotion()
{
    reset(DesignKit::reduceMotionKey());
}

int MVEnvironment::widthClass() const
{
    return int(read(Brand::widthClassKey()));
}

void MVEnvironment::setWidthClass(int widthClass)
{
    using Brand::Layout::WidthClass;
    // The range check relies on Compact being the lowest enumerator and Wide the highest, with no
    // gaps between. It has to come before the cast below, which would accept any number.
    if (widthClass < int(WidthClass::Compact) || widthClass > int(WidthClass::Wide)) {
        qCWarning(lcBrandEnvironment) << "MVEnvironment.widthClass must be a BrandLayout width class, not"
                                      << widthClass << "; ignored";
        return;
    }
    write(Brand::widthClassKey(), WidthClass(widthClass));
}

void MVEnvironment::resetWidthClass()
{
    reset(Brand::widthClassKey());
}

double MVEnvironment::pageWidth() const
{
    return read(Brand::pageWidthKey());
}

void MVEnvironment::setPageWidth(double width)
{
    if (finite(width, "MVEnvironment.pageWidth"))
        write(Brand::pageWidthKey(), width);
}

void MVEnvironment::resetPageWidth()
{
    reset(Brand::pageWidthKey());
}

MVPlayerPalette MVEnvironment::playerPalette() const
{
    return read(Brand::playerPaletteKey());
}

void MVEnvironment::setPlayerPalette(const MVPlayerPalette &palette)
{
    write(Brand::playerPaletteKey(), palette);
}

void MVEnvironment::resetPlayerPalette()
{
    reset(Brand::playerPaletteKey());
}

Brand::ColorScheme MVEnvironment::colorSchemeOf(const QObject *object)
{
    // Reads the environment directly, so the object needs no MVEnvironment attached to it.
    return brandScheme(DesignKit::Environment::value(object, DesignKit::colorSchemeKey()));
}

Brand::Layout::WidthClass MVEnvironment::widthClassOf(const QObject *object)
{
    return DesignKit::Environment::value(object, Brand::widthClassKey());
}

double MVEnvironment::pageWidthOf(const QObject *object)
{
    return DesignKit::Environment::value(object, Brand::pageWidthKey());
}

MVPlayerPalette MVEnvironment::playerPaletteOf(const QObject *object)
{
    return DesignKit::Environment::value(object, Brand::playerPaletteKey());
}

void MVEnvironment::environmentValueChanged(int key)
{
    // The ids come from function calls, not constants, so a switch cannot be used. A new property
    // needs its own branch here, or bindings to it would not update; keys without a branch are
    // ignored.
    if (key == DesignKit::colorSchemeKey().id())
        Q_EMIT colorSchemeChanged();
    else if (key == DesignKit::textScaleKey().id())
        Q_EMIT textScaleChanged();
    else if (key == DesignKit::reduceMotionKey().id())
        Q_EMIT reduceMotionChanged();
    else if (key == Brand::widthClassKey().id())
        Q_EMIT widthClassChanged();
    else if (key == Brand::pageWidthKey().id())
        Q_EMIT pageWidthChanged();
    else if (key == Brand::playerPaletteKey().id())
        Q_EMIT playerPaletteChanged();
}
