#pragma once

#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/BrandLayout.h"

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

// QML face of the brand constants: `Brand.light.ink`, `Brand.colors(scheme).bg`,
// `Brand.bodyFont`, `Brand.font(Brand.Body, textScale)`, `Brand.Dark`, `Brand.Two` ...
class BrandObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Brand)
    QML_SINGLETON
    Q_PROPERTY(Brand::Colors light READ light CONSTANT)
    Q_PROPERTY(Brand::Colors dark READ dark CONSTANT)
    Q_PROPERTY(QFont largeTitleFont READ largeTitleFont CONSTANT)
    Q_PROPERTY(QFont title2Font READ title2Font CONSTANT)
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont bodyExtraBoldFont READ bodyExtraBoldFont CONSTANT)
    Q_PROPERTY(QFont bodyBoldFont READ bodyBoldFont CONSTANT)
    Q_PROPERTY(QFont footnoteFont READ footnoteFont CONSTANT)
    Q_PROPERTY(QFont captionExtraBoldFont READ captionExtraBoldFont CONSTANT)
    Q_PROPERTY(QFont title3Font READ title3Font CONSTANT)
    Q_PROPERTY(QFont footnoteExtraBoldFont READ footnoteExtraBoldFont CONSTANT)
    Q_PROPERTY(QFont title3BoldFont READ title3BoldFont CONSTANT)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
    Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)
    Q_PROPERTY(QEasingCurve easeOut READ easeOut CONSTANT)
    // The application is the active one (its window has focus): the scene phase "active".
    Q_PROPERTY(bool applicationActive READ applicationActive NOTIFY applicationActiveChanged)

public:
    // The C++ enumerations again, for QML (an extension namespace on a singleton resolves its
    // enumerations only once the singleton exists, so they are declared here).
    enum ColorScheme { Light = int(Brand::ColorScheme::Light), Dark = int(Brand::ColorScheme::Dark) };
    Q_ENUM(ColorScheme)
    enum FontRole {
        LargeTitle = int(Brand::FontRole::LargeTitle),
        Title2 = int(Brand::FontRole::Title2),
        Headline = int(Brand::FontRole::Headline),
        Body = int(Brand::FontRole::Body),
        BodyExtraBold = int(Brand::FontRole::BodyExtraBold),
        BodyBold = int(Brand::FontRole::BodyBold),
        Footnote = int(Brand::FontRole::Footnote),
        CaptionExtraBold = int(Brand::FontRole::CaptionExtraBold),
        Title3 = int(Brand::FontRole::Title3),
        FootnoteExtraBold = int(Brand::FontRole::FootnoteExtraBold),
        Title3Bold = int(Brand::FontRole::Title3Bold),
    };
    Q_ENUM(FontRole)
    enum BuddySlot { One = int(Brand::BuddySlot::One), Two = int(Brand::BuddySlot::Two), Three = int(Brand::BuddySlot::Three) };
    Q_ENUM(BuddySlot)
    enum AnimationChoice {
        Normal = int(Brand::AnimationChoice::Normal),
        Fade = int(Brand::AnimationChoice::Fade),
        None = int(Brand::AnimationChoice::None),
    };
    Q_ENUM(AnimationChoice)

    explicit BrandObject(QObject *parent = nullptr);

    Brand::Colors light() const { return Brand::colors(Brand::ColorScheme::Light); }
    Brand::Colors dark() const { return Brand::colors(Brand::ColorScheme::Dark); }
    QFont largeTitleFont() const { return Brand::font(Brand::FontRole::LargeTitle); }
    QFont title2Font() const { return Brand::font(Brand::FontRole::Title2); }
    QFont headlineFont() const { return Brand::font(Brand::FontRole::Headline); }
    QFont bodyFont() const { return Brand::font(Brand::FontRole::Body); }
    QFont bodyExtraBoldFont() const { return Brand::font(Brand::FontRole::BodyExtraBold); }
    QFont bodyBoldFont() const { return Brand::font(Brand::FontRole::BodyBold); }
    QFont footnoteFont() const { return Brand::font(Brand::FontRole::Footnote); }
    QFont captionExtraBoldFont() const { return Brand::font(Brand::FontRole::CaptionExtraBold); }
    QFont title3Font() const { return Brand::font(Brand::FontRole::Title3); }
    QFont footnoteExtraBoldFont() const { return Brand::font(Brand::FontRole::FootnoteExtraBold); }
    QFont title3BoldFont() const { return Brand::font(Brand::FontRole::Title3Bold); }
    int fadeDuration() const { return Brand::fadeAnimation().durationMs; }
    int hoverDuration() const { return Brand::hoverAnimation().durationMs; }
    QEasingCurve easeOut() const { return Brand::easeOut(); }
    bool applicationActive() const { return m_applicationActive; }

    // scheme: Brand.Light or Brand.Dark.
    Q_INVOKABLE Brand::Colors colors(int scheme) const;
    // An item card's fill and the colour of its texts, for the slot's `tint` in `scheme`.
    Q_INVOKABLE QColor itemCardFill(const QColor &tint, const QColor &surface, bool done) const;
    Q_INVOKABLE QColor itemCardInk(const QColor &tint, bool done, int scheme) const;
    // A coloured card's ledge for its `fill` in `scheme`.
    Q_INVOKABLE QColor cardLedge(const QColor &fill, int scheme) const;
    // slot: the player's slot text ("a" or "b").
    Q_INVOKABLE MVPlayerPalette palette(const QString &slot, int scheme) const;
    // A brand palette (A or B, of either scheme) in `scheme`; any other palette as it is.
    Q_INVOKABLE MVPlayerPalette paletteIn(const MVPlayerPalette &palette, int scheme) const;
    // role: one of Brand.LargeTitle ... Brand.Title3Bold.
    Q_INVOKABLE QFont font(int role, qreal textScale) const;
    Q_INVOKABLE QFont face(const QString &postScriptName, qreal pointSize, qreal textScale) const;
    // Answers Brand.Normal, Brand.Fade or Brand.None.
    Q_INVOKABLE int animationChoice(bool reduceMotion, bool carriesOpacity) const;
    // message: a text, or null/undefined for none.
    Q_INVOKABLE QString noticeAnnouncement(const QString &title, const QVariant &message) const;
    Q_INVOKABLE QString avatarInitial(const QString &name) const;
    Q_INVOKABLE QUrl pictureUrl(const QString &name) const;
    // slot: Brand.One, Brand.Two or Brand.Three (BuddySlot).
    Q_INVOKABLE QString buddyPictureName(int slot, const QString &pose) const;
    Q_INVOKABLE int fittingPixelSize(const QString &text, const QFont &font, qreal width, int maxLines,
                                     qreal minimumScale) const;
    Q_INVOKABLE qreal cardFaceOffset(bool pressed, bool hovered) const;
    Q_INVOKABLE bool cardShowsHighlight(bool pressed, bool hovered) const;

Q_SIGNALS:
    void applicationActiveChanged();

private:
    bool m_applicationActive = false;
};

// QML face of the page layout: `BrandLayout.Wide`, `BrandLayout.widthClass(width)` ...
class BrandLayoutObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandLayout)
    QML_SINGLETON
    Q_PROPERTY(qreal verticalPagePadding READ verticalPagePadding CONSTANT)

public:
    enum WidthClass {
        Compact = int(Brand::Layout::WidthClass::Compact),
        Medium = int(Brand::Layout::WidthClass::Medium),
        Wide = int(Brand::Layout::WidthClass::Wide),
    };
    Q_ENUM(WidthClass)

    explicit BrandLayoutObject(QObject *parent = nullptr);

    qreal verticalPagePadding() const { return Brand::Layout::verticalPagePadding; }

    Q_INVOKABLE int widthClass(qreal width) const;
    Q_INVOKABLE int columns(int widthClass) const;
    Q_INVOKABLE qreal gutter(int widthClass) const;
    Q_INVOKABLE qreal padding(int widthClass) const;
    Q_INVOKABLE qreal maxContentWidth(int widthClass) const;
    Q_INVOKABLE qreal spanWidth(int span, int widthClass, qreal available) const;
    // Negative when the medium column does not limit the content.
    Q_INVOKABLE qreal mediumColumnWidth(int widthClass, qreal pageWidth) const;
    Q_INVOKABLE qreal pageContentWidth(int widthClass, qreal pageWidth, qreal available) const;
};

// Where the brand views post their accessibility announcements. Qt 6.4 has no announcement
// event; each one goes on to the kit's announcer, whose live region in every window speaks it.
class BrandAnnouncer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static BrandAnnouncer *instance();
    static BrandAnnouncer *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void announce(const QString &text);

Q_SIGNALS:
    void announced(const QString &text);

private:
    BrandAnnouncer() = default;
};
