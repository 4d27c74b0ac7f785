#pragma once

// The kit's page measures for layout code: page widths and responsive width classes (DKLayout),
// named gaps (DKSpacing) and corner radii (DKRadius). The values are the size tokens'.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// QML: DKLayout.contentMax, DKLayout.widthClass(width) === DKLayout.Tablet, DKLayout.margin(width).
class DKLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double contentMax READ contentMax CONSTANT)
    Q_PROPERTY(double textMax READ textMax CONSTANT)
    Q_PROPERTY(double sidebar READ sidebar CONSTANT)

public:
    enum WidthClass { Phone, Tablet, Desktop, Xl };
    Q_ENUM(WidthClass)

    struct Measures
    {
        double minWidth;
        double margin;
        double gutter;
        double blockGap;
        int columns;
        friend constexpr bool operator==(const Measures &, const Measures &) = default;
    };

    using QObject::QObject;

    static QList<WidthClass> allClasses() { return {Phone, Tablet, Desktop, Xl}; }
    // Each threshold belongs to the larger class; a width that is not a number is a phone's.
    static WidthClass widthClass(double width);
    static Measures measures(WidthClass widthClass);
    static double marginFor(double width) { return measures(widthClass(width)).margin; }

    static double contentMax();
    static double textMax();
    static double sidebar();

    Q_INVOKABLE DesignKit::DKLayout::WidthClass classFor(double width) const { return widthClass(width); }
    Q_INVOKABLE double margin(double width) const { return marginFor(width); }
    Q_INVOKABLE double minWidth(DesignKit::DKLayout::WidthClass c) const { return measures(c).minWidth; }
    Q_INVOKABLE double marginOf(DesignKit::DKLayout::WidthClass c) const { return measures(c).margin; }
    Q_INVOKABLE double gutter(DesignKit::DKLayout::WidthClass c) const { return measures(c).gutter; }
    Q_INVOKABLE double blockGap(DesignKit::DKLayout::WidthClass c) const { return measures(c).blockGap; }
    Q_INVOKABLE int columns(DesignKit::DKLayout::WidthClass c) const { return measures(c).columns; }
};

// QML: DKSpacing.item, … (points).
class DKSpacing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double item READ item CONSTANT)
    Q_PROPERTY(double screenPadding READ screenPadding CONSTANT)
    Q_PROPERTY(double section READ section CONSTANT)
    Q_PROPERTY(double block READ block CONSTANT)
    Q_PROPERTY(double dense READ dense CONSTANT)
    Q_PROPERTY(double headingLead READ headingLead CONSTANT)
    Q_PROPERTY(double text READ text CONSTANT)
    Q_PROPERTY(double cardPadding READ cardPadding CONSTANT)

public:
    using QObject::QObject;

    static double item();
    static double screenPadding();
    static double section();
    static double block();
    static double dense();
    static double headingLead();
    static double text();
    static double cardPadding();
};

// QML: DKRadius.large, DKRadius.nested(outer, inset) (points).
class DKRadius : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double small READ small CONSTANT)
    Q_PROPERTY(double control READ control CONSTANT)
    Q_PROPERTY(double large READ large CONSTANT)

public:
    using QObject::QObject;

    static double small();
    static double control();
    static double large();
    // The radius of a shape inset into another: outer − inset, never negative. A result that is
    // not a finite number is 0.
    static double nestedRadius(double outer, double inset);

    Q_INVOKABLE double nested(double outer, double inset) const { return nestedRadius(outer, inset); }
};

} // namespace DesignKit
