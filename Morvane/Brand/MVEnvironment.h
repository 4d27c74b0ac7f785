#pragma once

#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/Brand/MVPlayerPalette.h"

#include "DesignKit/Foundation/Environment.h"

#include <QVariant>
#include <QtQmlIntegration>

// The brand's values handed down the view tree, on the kit's environment (DKEnvironment): a container
// sets a value once and every brand view below follows it; a view that is told a value keeps it.
//
//   Item {
//       MVEnvironment.playerPalette: Brand.palette(me.slot, MVEnvironment.colorScheme)
//       ConfirmSheet { ... }      // its buttons wear that palette
//   }
//
// `colorScheme`, `textScale` and `reduceMotion` are the kit's own values (the desktop's settings unless
// a container sets them), in the brand's terms: setting one here sets it for the kit's views too.
// `widthClass` and `pageWidth` come from WidthClassModifier (compact and 0 above it). `playerPalette`
// is palette A while nobody sets one; a view resolves a brand palette in its own colour scheme
// (Brand.paletteIn), as the asset colours do.
class MVEnvironment : public DesignKit::EnvironmentAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MVEnvironment is an attached type")
    QML_ATTACHED(MVEnvironment)
    Q_PROPERTY(int colorScheme READ colorScheme WRITE setColorScheme RESET resetColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale RESET resetTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion NOTIFY
                   reduceMotionChanged)
    Q_PROPERTY(int widthClass READ widthClass WRITE setWidthClass RESET resetWidthClass NOTIFY widthClassChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth RESET resetPageWidth NOTIFY pageWidthChanged)
    Q_PROPERTY(MVPlayerPalette playerPalette READ playerPalette WRITE setPlayerPalette RESET resetPlayerPalette
                   NOTIFY playerPaletteChanged)

public:
    using EnvironmentAttached::EnvironmentAttached;
    static MVEnvironment *qmlAttachedProperties(QObject *object) { return new MVEnvironment(object); }

    // Brand.Light or Brand.Dark.
    int colorScheme() const;
    void setColorScheme(int scheme);
    void resetColorScheme();

    double textScale() const;
    void setTextScale(double factor);
    void resetTextScale();

    bool reduceMotion() const;
    void setReduceMotion(bool on);
    void resetReduceMotion();

    // BrandLayout.Compact, Medium or Wide.
    int widthClass() const;
    void setWidthClass(int widthClass);
    void resetWidthClass();

    double pageWidth() const;
    void setPageWidth(double width);
    void resetPageWidth();

    MVPlayerPalette playerPalette() const;
    void setPlayerPalette(const MVPlayerPalette &palette);
    void resetPlayerPalette();

    // The values `object` sees, for C++ readers and tests.
    static Brand::ColorScheme colorSchemeOf(const QObject *object);
    static Brand::Layout::WidthClass widthClassOf(const QObject *object);
    static double pageWidthOf(const QObject *object);
    static MVPlayerPalette playerPaletteOf(const QObject *object);

Q_SIGNALS:
    void colorSchemeChanged();
    void textScaleChanged();
    void reduceMotionChanged();
    void widthClassChanged();
    void pageWidthChanged();
    void playerPaletteChanged();

protected:
    void environmentValueChanged(int key) override;
};

namespace Brand {

// The brand's own keys (the colour scheme, text scale and reduce motion are the kit's keys).
const DesignKit::EnvironmentKey<Layout::WidthClass> &widthClassKey();
const DesignKit::EnvironmentKey<double> &pageWidthKey();
const DesignKit::EnvironmentKey<MVPlayerPalette> &playerPaletteKey();

// A brand palette (A or B, of either scheme) in `scheme`; any other palette as it is.
MVPlayerPalette paletteIn(const MVPlayerPalette &palette, ColorScheme scheme);

} // namespace Brand
