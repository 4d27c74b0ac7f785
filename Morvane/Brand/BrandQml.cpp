/*
 * Adapts the Brand functions to QML, which hands enumerations over as plain ints and optional
 * texts as variants. An incoming enum int is first checked and mapped to a fixed fallback when it
 * is unknown, then the call goes on to the Brand or Brand::Layout function, and enum answers go
 * back as ints. The layout calls chain: the number from widthClass() is what the other layout
 * methods take. The state held here is the active flag, which follows the application's state
 * signal, and one announcer shared by C++ and QML.
 */
#include "Morvane/Brand/BrandQml.h"

#include "Morvane/Brand/Contrast.h"
#include "Morvane/Brand/MVEnvironment.h"

#include "DesignKit/Foundation/Announcer.h"

#include <QGuiApplication>

namespace {

// Compares with Dark instead of casting, so an int that names no scheme gives Light and no invalid
// enum value is passed on.
Brand::ColorScheme schemeOf(int scheme)
{
    return scheme == int(Brand::ColorScheme::Dark) ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light;
}

// An unknown int becomes Compact, the same class the layout gives a width that is not a number.
Brand::Layout::WidthClass classOf(int widthClass)
{
    switch (widthClass) {
    case int(Brand::Layout::WidthClass::Medium):
        return Brand::Layout::WidthClass::Medium;
    case int(Brand::Layout::WidthClass::Wide):
        return Brand::Layout::WidthClass::Wide;
    default:
        return Brand::Layout::WidthClass::Compact;
    }
}

} // namespace

BrandObject::BrandObject(QObject *parent)
    : QObject(parent)
{
    // Read before connecting, because the signal reports later changes only: an object created
    // while the application is already active would otherwise answer false until the next change.
    m_applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        // Inactive, hidden and suspended all count as not active, so going from inactive to hidden
        // emits nothing.
        if (active == m_applicationActive)
            return;
        m_applicationActive = active;
        Q_EMIT applicationActiveChanged();
    });
}

Brand::Colors BrandObject::colors(int scheme) const
{
    return Brand::colors(schemeOf(scheme));
}

// The scheme enters only through `surface`, so the caller has to pass the surface of the scheme it
// also gives to itemCardInk().
QColor BrandObject::itemCardFill(const QColor &tint, const QColor &surface, bool done) const
{
    return Brand::itemCardFill(tint, surface, done);
}

QColor BrandObject::itemCardInk(const QColor &tint, bool done, int scheme) const
{
    return Brand::itemCardInk(tint, done, Brand::colors(schemeOf(scheme)));
}

QColor BrandObject::cardLedge(const QColor &fill, int scheme) const
{
    return Brand::cardLedge(fill, Brand::colors(schemeOf(scheme)));
}

MVPlayerPalette BrandObject::palette(const QString &slot, int scheme) const
{
    return Brand::palette(slot, schemeOf(scheme));
}

MVPlayerPalette BrandObject::paletteIn(const MVPlayerPalette &palette, int scheme) const
{
    return Brand::paletteIn(palette, schemeOf(scheme));
}

QFont BrandObject::font(int role, qreal textScale) const
{
    // Relies on LargeTitle having the lowest value and Title3Bold the highest, without gaps. A
    // role added after Title3Bold would come out as Body until the upper bound moves with it.
    if (role < int(Brand::FontRole::LargeTitle) || role > int(Brand::FontRole::Title3Bold))
        role = int(Brand::FontRole::Body);
    return Brand::font(Brand::FontRole(role), textScale);
}

QFont BrandObject::face(const QString &postScriptName, qreal pointSize, qreal textScale) const
{
    return Brand::face(postScriptName, pointSize, textScale);
}

int BrandObject::animationChoice(bool reduceMotion, bool carriesOpacity) const
{
    return int(Brand::animationChoice(reduceMotion, carriesOpacity));
}

QString BrandObject::noticeAnnouncement(const QString &title, const QVariant &message) const
{
    // Undefined arrives as an invalid variant and null as a null one, and both leave the optional
    // unset. An empty string is still passed on as a text.
    std::optional<QString> text;
    if (message.isValid() && !message.isNull())
        text = message.toString();
    return Brand::noticeAnnouncement(title, text);
}

QString BrandObject::avatarInitial(const QString &name) const
{
    return Brand::avatarInitial(name);
}

QUrl BrandObject::pictureUrl(const QString &name) const
{
    return Brand::pictureUrl(name);
}

QString BrandObject::buddyPictureName(int slot, const QString &pose) const
{
    const auto s = slot == int(Brand::BuddySlot::Two)     ? Brand::BuddySlot::Two
                   : slot == int(Brand::BuddySlot::Three) ? Brand::BuddySlot::Three
                                                          : Brand::BuddySlot::One;
    return Brand::buddyPictureName(s, pose);
}

int BrandObject::fittingPixelSize(const QString &text, const QFont &font, qreal width, int maxLines,
                                  qreal minimumScale) const
{
    return Brand::fittingPixelSize(text, font, width, maxLines, minimumScale);
}

qreal BrandObject::cardFaceOffset(bool pressed, bool hovered) const
{
    return Brand::cardFaceOffset(pressed, hovered);
}

bool BrandObject::cardShowsHighlight(bool pressed, bool hovered) const
{
    return Brand::cardShowsHighlight(pressed, hovered);
}

BrandLayoutObject::BrandLayoutObject(QObject *parent)
    : QObject(parent)
{
}

// For example, a width of 700 gives Medium, and that number passed to columns() gives 8 and to
// padding() gives 32.
int BrandLayoutObject::widthClass(qreal width) const
{
    return int(Brand::Layout::widthClass(width));
}

int BrandLayoutObject::columns(int widthClass) const
{
    return Brand::Layout::columns(classOf(widthClass));
}

qreal BrandLayoutObject::gutter(int widthClass) const
{
    return Brand::Layout::gutter(classOf(widthClass));
}

qreal BrandLayoutObject::padding(int widthClass) const
{
    return Brand::Layout::padding(classOf(widthClass));
}

qreal BrandLayoutObject::maxContentWidth(int widthClass) const
{
    return Brand::Layout::maxContentWidth(classOf(widthClass));
}

qreal BrandLayoutObject::spanWidth(int span, int widthClass, qreal available) const
{
    return Brand::Layout::spanWidth(span, classOf(widthClass), available);
}

qreal BrandLayoutObject::mediumColumnWidth(int widthClass, qreal pageWidth) const
{
    return Brand::Layout::mediumColumnWidth(classOf(widthClass), pageWidth);
}

qreal BrandLayoutObject::pageContentWidth(int widthClass, qreal pageWidth, qreal available) const
{
    return Brand::Layout::pageContentWidth(classOf(widthClass), pageWidth, available);
}

BrandAnnouncer *BrandAnnouncer::instance()
{
    // Created on the first call and not deleted here, so the pointer stays usable for C++ callers
    // whatever happens to a QML engine.
    static BrandAnnouncer *announcer = new BrandAnnouncer;
    return announcer;
}

BrandAnnouncer *BrandAnnouncer::create(QQmlEngine *, QJSEngine *engine)
{
    BrandAnnouncer *announcer = instance();
    // The engine would otherwise own the singleton and delete it on its own destruction, leaving
    // the static pointer in instance() dangling.
    engine->setObjectOwnership(announcer, QJSEngine::CppOwnership);
    return announcer;
}

void BrandAnnouncer::announce(const QString &text)
{
    // One voice for the whole application: the kit's announcer and its live region in every window.
    if (DesignKit::DKAnnouncer *kit = DesignKit::DKAnnouncer::instance())
        kit->announce(text);
    // Emitted whether or not the kit has an announcer, so listeners hear each text even when
    // nothing speaks it.
    Q_EMIT announced(text);
}
