/*
 * Holds a fixed set of design values twice over: as compile-time constants in nested namespaces
 * for C++, and as read-only properties on four QObject classes for QML. A QML read goes through
 * the property to a getter of the same name, which returns the namespace constant, so the number
 * or string is written down in one place. The classes keep no data of their own, need no set-up
 * and can be read in whatever order. C++ code can skip them and use the constants directly. A new
 * token takes three matching additions: the constant, the Q_PROPERTY line and the getter.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

// The kit's measures: lengths in points (Size), plain numbers (Number), times in seconds
// (Duration), font families and weights (Typography). Compile-time constants; the QML singletons
// below only read them, e.g. `DesignTokens.Size.space7`. Import the module qualified
// (`import DesignTokens as DesignTokens`): unqualified, its singletons Number and Palette would hide
// JavaScript's Number and Qt Quick's Palette.
namespace DesignTokens {

namespace Size {
// The number in a space name is a position on the scale, not a length: space1 is 4 and space7 is
// 16. Steps widen as the scale climbs, by 2 up to space7, then by 4, 8, 16 and finally 32, so a
// value can't be worked out from its index. The numbering goes from space16 straight to space18.
inline constexpr double space1 = 4.0;
inline constexpr double space2 = 6.0;
inline constexpr double space3 = 8.0;
inline constexpr double space4 = 10.0;
inline constexpr double space5 = 12.0;
inline constexpr double space6 = 14.0;
inline constexpr double space7 = 16.0;
inline constexpr double space8 = 20.0;
inline constexpr double space9 = 24.0;
inline constexpr double space10 = 32.0;
inline constexpr double space11 = 40.0;
inline constexpr double space12 = 48.0;
inline constexpr double space13 = 56.0;
inline constexpr double space14 = 64.0;
inline constexpr double space15 = 80.0;
inline constexpr double space16 = 96.0;
inline constexpr double space18 = 128.0;
// Tracking is an absolute length, not a fraction of the font size, so it doesn't follow when a
// size changes. Hero is -1.4 at size 56, a ratio of -0.025; Display is -0.48 at 32, or -0.015;
// Section is -0.26 at 26, or -0.01. To keep the same look after editing one of those sizes,
// recompute its tracking: Hero at 60 would need -1.5.
inline constexpr double fontTrackingDefault = 0.0;
inline constexpr double fontTrackingHeading = -0.52;
inline constexpr double fontTrackingHero = -1.4;
inline constexpr double fontTrackingDisplay = -0.48;
inline constexpr double fontTrackingSection = -0.26;
inline constexpr double fontTrackingLabel = 1.04;
// The sizes run strictly downwards from Hero to Micro. Some have partners elsewhere that are tuned
// separately: a tracking value above, and a line height in the Number namespace. Check those when
// changing a size here.
inline constexpr double fontSizeHero = 56.0;
inline constexpr double fontSizeDisplay = 32.0;
inline constexpr double fontSizeSection = 26.0;
inline constexpr double fontSizeTitle = 20.0;
inline constexpr double fontSizeLead = 18.0;
inline constexpr double fontSizeBody = 15.0;
inline constexpr double fontSizeSmall = 13.0;
inline constexpr double fontSizeMicro = 11.0;
// Stroke widths are separate from the icon sizes below and are not scaled with them. At 1.5 points
// a line takes up a larger share of a 14-point icon than of a 24-point one, unless the drawing
// code scales it itself.
inline constexpr double iconStroke = 1.5;
inline constexpr double iconIndicatorThickness = 2.0;
inline constexpr double iconSpinnerStroke = 2.0;
inline constexpr double iconSizeSm = 14.0;
inline constexpr double iconSizeMd = 16.0;
inline constexpr double iconSizeLg = 20.0;
inline constexpr double iconSizeXl = 24.0;
// This is larger than the 32-point control heights further down. A control drawn at 32 and centred
// in a 44-point touch area needs 6 extra points on each side, since (44 - 32) / 2 = 6. Setting a
// control's height does not by itself reach this measure.
inline constexpr double a11yTapTarget = 44.0;
inline constexpr double a11yFocusRingWidth = 2.0;
// With the gap measured from the control's edge to the inside of the ring, gap and ring together
// reach 2 + 2 = 4 points beyond the control. A parent that clips closer than that would cut the
// ring off.
inline constexpr double a11yFocusRingOffset = 2.0;
inline constexpr double rhythmHeadingLead = 12.0;
inline constexpr double rhythmBlockSection = 32.0;
// The Min values are lower bounds on width and must stay in ascending order: 0, 600, 1024, 1440. A
// width belongs to the class with the largest Min that does not exceed it, so 599 is Phone, 600 is
// Tablet and 1023 is still Tablet. Starting at 0 leaves no width without a class.
inline constexpr double layoutClassPhoneMin = 0.0;
inline constexpr double layoutClassPhoneMargin = 24.0;
inline constexpr double layoutClassPhoneGutter = 12.0;
inline constexpr double layoutClassPhoneBlockGap = 32.0;
// Margin, gutter and the column count in Number together fix the column width. At exactly 600 with
// a margin on both sides, 600 - 2 * 32 leaves 536; seven gutters of 16 take 112; the remaining 424
// over 8 columns gives 53 points each. Changing one of the three shifts the result for the whole
// class.
inline constexpr double layoutClassTabletMin = 600.0;
inline constexpr double layoutClassTabletMargin = 32.0;
inline constexpr double layoutClassTabletGutter = 16.0;
inline constexpr double layoutClassTabletBlockGap = 32.0;
inline constexpr double layoutClassDesktopMin = 1024.0;
inline constexpr double layoutClassDesktopMargin = 48.0;
inline constexpr double layoutClassDesktopGutter = 24.0;
inline constexpr double layoutClassDesktopBlockGap = 40.0;
// Apart from this threshold, Xl repeats the Desktop margin, gutter, block gap and column count.
// They are separate literals, so an edit to the Desktop values does not carry over to Xl.
inline constexpr double layoutClassXlMin = 1440.0;
inline constexpr double layoutClassXlMargin = 48.0;
inline constexpr double layoutClassXlGutter = 24.0;
inline constexpr double layoutClassXlBlockGap = 40.0;
// With the 48-point margins on both sides, content reaches this cap at a width of 1200 + 2 * 48 =
// 1296. That lies inside the Desktop class, below the Xl threshold of 1440, so a layout honouring
// the cap stops widening before Xl begins.
inline constexpr double layoutContentMax = 1200.0;
inline constexpr double layoutTextMax = 680.0;
inline constexpr double layoutSidebar = 280.0;
// This inset and the next are plain literals, not sums of the card padding, icon sizes or spacing
// above. Changing one of those leaves 52 and 76 as they are, and text lined up by them has to be
// checked by hand.
inline constexpr double layoutCardTextAfterIcon = 52.0;
inline constexpr double layoutCardTextAfterMedia = 76.0;
// The icon button and both control heights share the value 32 but are independent constants.
// Changing one alone makes controls that line up in a row differ in height.
inline constexpr double sizeIconButton = 32.0;
inline constexpr double sizeScreenPadding = 24.0;
inline constexpr double sizeCardPadding = 16.0;
inline constexpr double sizeControlHeight = 32.0;
inline constexpr double sizeControlHeightSm = 32.0;
inline constexpr double sizeCheck = 18.0;
// A Qt Quick Rectangle caps its corner radius at half its shorter side. On a 32-point control that
// cap is 16, so radiusButton at 8 leaves a straight edge between the corners, while radiusFloating
// at 16 would already round the ends fully.
inline constexpr double radiusCard = 10.0;
inline constexpr double radiusTcard = 14.0;
inline constexpr double radiusButton = 8.0;
inline constexpr double radiusMedia = 10.0;
inline constexpr double radiusChip = 6.0;
inline constexpr double radiusFloating = 16.0;
// Deliberately far larger than half of any control height here, so the cap decides the shape: a
// Rectangle 32 points high gets an effective radius of 16 and fully round ends. It is not a length
// to measure or add to others.
inline constexpr double radiusPill = 999.0;
inline constexpr double radiusCheck = 5.0;
} // namespace Size

namespace Number {
// The constants in this namespace share a type but not a meaning: angles, multipliers, opacities,
// scale factors and column counts sit side by side. Unlike the Size values they are not lengths,
// so scaling the whole group by a display factor would corrupt it.
inline constexpr double sheenAngleGround = 160.0;
inline constexpr double sheenAngleCard = 135.0;
// These are multipliers. Applied to the font size, Body gives 1.5 * 15 = 22.5 points and Title
// gives 1.3 * 20 = 26. Qt Quick's Text in its default proportional mode multiplies the font's
// natural line spacing instead, which usually comes out taller; to get the figures above, use
// fixed mode with the product.
inline constexpr double fontLineHeightDisplay = 1.1;
inline constexpr double fontLineHeightSection = 1.25;
inline constexpr double fontLineHeightTitle = 1.3;
inline constexpr double fontLineHeightBody = 1.5;
inline constexpr double fontLineHeightSmall = 1.45;
// The two ends of one opacity range, both within 0 to 1. Min has to stay below Max or the range
// turns over; its midpoint is 0.23, with a swing of 0.11 either way.
inline constexpr double motionBreathingOpacityMin = 0.12;
inline constexpr double motionBreathingOpacityMax = 0.34;
// Factors relative to full size, where 1 means unchanged. All three are slightly below 1, so they
// shrink: a 32-point control at 0.97 is drawn 31.04 points high.
inline constexpr double motionPressScale = 0.97;
inline constexpr double motionDialogScale = 0.95;
inline constexpr double motionPopoverScale = 0.97;
inline constexpr double opacityDisabled = 0.4;
// Column counts are whole numbers stored as double like the rest of the group, so C++ code that
// needs an integer, for a loop bound or an index, has to convert explicitly.
inline constexpr double layoutClassPhoneColumns = 4.0;
inline constexpr double layoutClassTabletColumns = 8.0;
inline constexpr double layoutClassDesktopColumns = 12.0;
inline constexpr double layoutClassXlColumns = 12.0;
// The list and detail shares add up to 5 + 7 = 12, the column count of Desktop and Xl. Change them
// as a pair to keep the row full; they do not fit the 8 columns of Tablet or the 4 of Phone.
inline constexpr double layoutDetailListColumns = 5.0;
inline constexpr double layoutDetailDetailColumns = 7.0;
} // namespace Number

namespace Duration {
inline constexpr double motionDurationFast = 0.15;
inline constexpr double motionDurationFastExit = 0.11;
inline constexpr double motionDurationBase = 0.2;
inline constexpr double motionDurationBaseExit = 0.15;
inline constexpr double motionDurationMedium = 0.3;
inline constexpr double motionDurationMediumExit = 0.22;
inline constexpr double motionDurationSlow = 0.45;
inline constexpr double motionDurationReveal = 0.6;
inline constexpr double motionLoopPulse = 2.4;
inline constexpr double motionLoopBreathing = 4.0;
inline constexpr double motionLoopStepFill = 7.0;
// These are times, not speeds, so Fast is the smaller number: the same distance covered in 32
// seconds instead of 60 moves nearly twice as quickly.
inline constexpr double motionLoopTickerFast = 32.0;
inline constexpr double motionLoopTickerSlow = 60.0;
inline constexpr double motionTooltipDelay = 0.5;
inline constexpr double motionSpinDuration = 0.6;
// Equal to motionDurationBase but a literal of its own, so retuning Base does not move it.
inline constexpr double motionDuration = 0.2;
} // namespace Duration

// contentFamily is a family name; uiFamily and textFamily are PostScript names of single faces.
// Weights are on the 100...900 scale.
namespace Typography {
// A QStringView only points at its characters and does not own them. That is sound here because a
// string literal lives for the whole program, and it lets the names be constexpr with no
// allocation at start-up. The u prefix is required, as the view is over UTF-16 text. If no loaded
// font matches a name, Qt substitutes another face rather than failing.
inline constexpr QStringView contentFamily = u"Colaborate";
inline constexpr QStringView uiFamily = u"CalSansUI-UIRegular";
inline constexpr QStringView textFamily = u"CalSansUI-TextRegular";
inline constexpr QStringView monoFamily = u"SF Mono";
// The names do not follow the numeric order: Content at 300 is the lightest, then Regular, Heading
// at 500, and Strong at 600 is the heaviest. Qt 6 uses this same scale for font.weight, so the
// integers can be assigned without conversion.
inline constexpr int fontWeightRegular = 400;
inline constexpr int fontWeightStrong = 600;
inline constexpr int fontWeightHeading = 500;
inline constexpr int fontWeightContent = 300;
} // namespace Typography

// QML sees this class as Size; the C++ name differs because the enclosing namespace already has a
// nested namespace Size. The QML engine creates the singleton itself, which works because the
// class can be constructed without arguments. CONSTANT promises that a value stays the same for
// the object's lifetime, so the properties have no change signal and bindings would not update if
// a getter began returning varying values. A token without a Q_PROPERTY line reads as undefined in
// QML, while a property without its getter stops the build.
class SizeTokens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Size)
    QML_SINGLETON
    Q_PROPERTY(double space1 READ space1 CONSTANT)
    Q_PROPERTY(double space2 READ space2 CONSTANT)
    Q_PROPERTY(double space3 READ space3 CONSTANT)
    Q_PROPERTY(double space4 READ space4 CONSTANT)
    Q_PROPERTY(double space5 READ space5 CONSTANT)
    Q_PROPERTY(double space6 READ space6 CONSTANT)
    Q_PROPERTY(double space7 READ space7 CONSTANT)
    Q_PROPERTY(double space8 READ space8 CONSTANT)
    Q_PROPERTY(double space9 READ space9 CONSTANT)
    Q_PROPERTY(double space10 READ space10 CONSTANT)
    Q_PROPERTY(double space11 READ space11 CONSTANT)
    Q_PROPERTY(double space12 READ space12 CONSTANT)
    Q_PROPERTY(double space13 READ space13 CONSTANT)
    Q_PROPERTY(double space14 READ space14 CONSTANT)
    Q_PROPERTY(double space15 READ space15 CONSTANT)
    Q_PROPERTY(double space16 READ space16 CONSTANT)
    Q_PROPERTY(double space18 READ space18 CONSTANT)
    Q_PROPERTY(double fontTrackingDefault READ fontTrackingDefault CONSTANT)
    Q_PROPERTY(double fontTrackingHeading READ fontTrackingHeading CONSTANT)
    Q_PROPERTY(double fontTrackingHero READ fontTrackingHero CONSTANT)
    Q_PROPERTY(double fontTrackingDisplay READ fontTrackingDisplay CONSTANT)
    Q_PROPERTY(double fontTrackingSection READ fontTrackingSection CONSTANT)
    Q_PROPERTY(double fontTrackingLabel READ fontTrackingLabel CONSTANT)
    Q_PROPERTY(double fontSizeHero READ fontSizeHero CONSTANT)
    Q_PROPERTY(double fontSizeDisplay READ fontSizeDisplay CONSTANT)
    Q_PROPERTY(double fontSizeSection READ fontSizeSection CONSTANT)
    Q_PROPERTY(double fontSizeTitle READ fontSizeTitle CONSTANT)
    Q_PROPERTY(double fontSizeLead READ fontSizeLead CONSTANT)
    Q_PROPERTY(double fontSizeBody READ fontSizeBody CONSTANT)
    Q_PROPERTY(double fontSizeSmall READ fontSizeSmall CONSTANT)
    Q_PROPERTY(double fontSizeMicro READ fontSizeMicro CONSTANT)
    Q_PROPERTY(double iconStroke READ iconStroke CONSTANT)
    Q_PROPERTY(double iconIndicatorThickness READ iconIndicatorThickness CONSTANT)
    Q_PROPERTY(double iconSpinnerStroke READ iconSpinnerStroke CONSTANT)
    Q_PROPERTY(double iconSizeSm READ iconSizeSm CONSTANT)
    Q_PROPERTY(double iconSizeMd READ iconSizeMd CONSTANT)
    Q_PROPERTY(double iconSizeLg READ iconSizeLg CONSTANT)
    Q_PROPERTY(double iconSizeXl READ iconSizeXl CONSTANT)
    Q_PROPERTY(double a11yTapTarget READ a11yTapTarget CONSTANT)
    Q_PROPERTY(double a11yFocusRingWidth READ a11yFocusRingWidth CONSTANT)
    Q_PROPERTY(double a11yFocusRingOffset READ a11yFocusRingOffset CONSTANT)
    Q_PROPERTY(double rhythmHeadingLead READ rhythmHeadingLead CONSTANT)
    Q_PROPERTY(double rhythmBlockSection READ rhythmBlockSection CONSTANT)
    Q_PROPERTY(double layoutClassPhoneMin READ layoutClassPhoneMin CONSTANT)
    Q_PROPERTY(double layoutClassPhoneMargin READ layoutClassPhoneMargin CONSTANT)
    Q_PROPERTY(double layoutClassPhoneGutter READ layoutClassPhoneGutter CONSTANT)
    Q_PROPERTY(double layoutClassPhoneBlockGap READ layoutClassPhoneBlockGap CONSTANT)
    Q_PROPERTY(double layoutClassTabletMin READ layoutClassTabletMin CONSTANT)
    Q_PROPERTY(double layoutClassTabletMargin READ layoutClassTabletMargin CONSTANT)
    Q_PROPERTY(double layoutClassTabletGutter READ layoutClassTabletGutter CONSTANT)
    Q_PROPERTY(double layoutClassTabletBlockGap READ layoutClassTabletBlockGap CONSTANT)
    Q_PROPERTY(double layoutClassDesktopMin READ layoutClassDesktopMin CONSTANT)
    Q_PROPERTY(double layoutClassDesktopMargin READ layoutClassDesktopMargin CONSTANT)
    Q_PROPERTY(double layoutClassDesktopGutter READ layoutClassDesktopGutter CONSTANT)
    Q_PROPERTY(double layoutClassDesktopBlockGap READ layoutClassDesktopBlockGap CONSTANT)
    Q_PROPERTY(double layoutClassXlMin READ layoutClassXlMin CONSTANT)
    Q_PROPERTY(double layoutClassXlMargin READ layoutClassXlMargin CONSTANT)
    Q_PROPERTY(double layoutClassXlGutter READ layoutClassXlGutter CONSTANT)
    Q_PROPERTY(double layoutClassXlBlockGap READ layoutClassXlBlockGap CONSTANT)
    Q_PROPERTY(double layoutContentMax READ layoutContentMax CONSTANT)
    Q_PROPERTY(double layoutTextMax READ layoutTextMax CONSTANT)
    Q_PROPERTY(double layoutSidebar READ layoutSidebar CONSTANT)
    Q_PROPERTY(double layoutCardTextAfterIcon READ layoutCardTextAfterIcon CONSTANT)
    Q_PROPERTY(double layoutCardTextAfterMedia READ layoutCardTextAfterMedia CONSTANT)
    Q_PROPERTY(double sizeIconButton READ sizeIconButton CONSTANT)
    Q_PROPERTY(double sizeScreenPadding READ sizeScreenPadding CONSTANT)
    Q_PROPERTY(double sizeCardPadding READ sizeCardPadding CONSTANT)
    Q_PROPERTY(double sizeControlHeight READ sizeControlHeight CONSTANT)
    Q_PROPERTY(double sizeControlHeightSm READ sizeControlHeightSm CONSTANT)
    Q_PROPERTY(double sizeCheck READ sizeCheck CONSTANT)
    Q_PROPERTY(double radiusCard READ radiusCard CONSTANT)
    Q_PROPERTY(double radiusTcard READ radiusTcard CONSTANT)
    Q_PROPERTY(double radiusButton READ radiusButton CONSTANT)
    Q_PROPERTY(double radiusMedia READ radiusMedia CONSTANT)
    Q_PROPERTY(double radiusChip READ radiusChip CONSTANT)
    Q_PROPERTY(double radiusFloating READ radiusFloating CONSTANT)
    Q_PROPERTY(double radiusPill READ radiusPill CONSTANT)
    Q_PROPERTY(double radiusCheck READ radiusCheck CONSTANT)

public:
    using QObject::QObject;

    // The Size:: qualifier is needed in these getters. Inside the class the bare name space1 finds
    // the member function first, not the constant, and returning that would not compile. The path
    // for DesignTokens.Size.space7 is property, then space7(), then Size::space7, giving 16.
    double space1() const { return Size::space1; }
    double space2() const { return Size::space2; }
    double space3() const { return Size::space3; }
    double space4() const { return Size::space4; }
    double space5() const { return Size::space5; }
    double space6() const { return Size::space6; }
    double space7() const { return Size::space7; }
    double space8() const { return Size::space8; }
    double space9() const { return Size::space9; }
    double space10() const { return Size::space10; }
    double space11() const { return Size::space11; }
    double space12() const { return Size::space12; }
    double space13() const { return Size::space13; }
    double space14() const { return Size::space14; }
    double space15() const { return Size::space15; }
    double space16() const { return Size::space16; }
    double space18() const { return Size::space18; }
    double fontTrackingDefault() const { return Size::fontTrackingDefault; }
    double fontTrackingHeading() const { return Size::fontTrackingHeading; }
    double fontTrackingHero() const { return Size::fontTrackingHero; }
    double fontTrackingDisplay() const { return Size::fontTrackingDisplay; }
    double fontTrackingSection() const { return Size::fontTrackingSection; }
    double fontTrackingLabel() const { return Size::fontTrackingLabel; }
    double fontSizeHero() const { return Size::fontSizeHero; }
    double fontSizeDisplay() const { return Size::fontSizeDisplay; }
    double fontSizeSection() const { return Size::fontSizeSection; }
    double fontSizeTitle() const { return Size::fontSizeTitle; }
    double fontSizeLead() const { return Size::fontSizeLead; }
    double fontSizeBody() const { return Size::fontSizeBody; }
    double fontSizeSmall() const { return Size::fontSizeSmall; }
    double fontSizeMicro() const { return Size::fontSizeMicro; }
    double iconStroke() const { return Size::iconStroke; }
    double iconIndicatorThickness() const { return Size::iconIndicatorThickness; }
    double iconSpinnerStroke() const { return Size::iconSpinnerStroke; }
    double iconSizeSm() const { return Size::iconSizeSm; }
    double iconSizeMd() const { return Size::iconSizeMd; }
    double iconSizeLg() const { return Size::iconSizeLg; }
    double iconSizeXl() const { return Size::iconSizeXl; }
    double a11yTapTarget() const { return Size::a11yTapTarget; }
    double a11yFocusRingWidth() const { return Size::a11yFocusRingWidth; }
    double a11yFocusRingOffset() const { return Size::a11yFocusRingOffset; }
    double rhythmHeadingLead() const { return Size::rhythmHeadingLead; }
    double rhythmBlockSection() const { return Size::rhythmBlockSection; }
    // QML can choose a layout class by testing the Min values from the largest down: a width of
    // 800 fails 1440 and 1024, then passes 600 and is Tablet. Testing upwards from 0 would match
    // Phone at once for every width.
    double layoutClassPhoneMin() const { return Size::layoutClassPhoneMin; }
    double layoutClassPhoneMargin() const { return Size::layoutClassPhoneMargin; }
    double layoutClassPhoneGutter() const { return Size::layoutClassPhoneGutter; }
    double layoutClassPhoneBlockGap() const { return Size::layoutClassPhoneBlockGap; }
    double layoutClassTabletMin() const { return Size::layoutClassTabletMin; }
    double layoutClassTabletMargin() const { return Size::layoutClassTabletMargin; }
    double layoutClassTabletGutter() const { return Size::layoutClassTabletGutter; }
    double layoutClassTabletBlockGap() const { return Size::layoutClassTabletBlockGap; }
    double layoutClassDesktopMin() const { return Size::layoutClassDesktopMin; }
    double layoutClassDesktopMargin() const { return Size::layoutClassDesktopMargin; }
    double layoutClassDesktopGutter() const { return Size::layoutClassDesktopGutter; }
    double layoutClassDesktopBlockGap() const { return Size::layoutClassDesktopBlockGap; }
    double layoutClassXlMin() const { return Size::layoutClassXlMin; }
    double layoutClassXlMargin() const { return Size::layoutClassXlMargin; }
    double layoutClassXlGutter() const { return Size::layoutClassXlGutter; }
    double layoutClassXlBlockGap() const { return Size::layoutClassXlBlockGap; }
    double layoutContentMax() const { return Size::layoutContentMax; }
    double layoutTextMax() const { return Size::layoutTextMax; }
    double layoutSidebar() const { return Size::layoutSidebar; }
    double layoutCardTextAfterIcon() const { return Size::layoutCardTextAfterIcon; }
    double layoutCardTextAfterMedia() const { return Size::layoutCardTextAfterMedia; }
    double sizeIconButton() const { return Size::sizeIconButton; }
    double sizeScreenPadding() const { return Size::sizeScreenPadding; }
    double sizeCardPadding() const { return Size::sizeCardPadding; }
    double sizeControlHeight() const { return Size::sizeControlHeight; }
    double sizeControlHeightSm() const { return Size::sizeControlHeightSm; }
    double sizeCheck() const { return Size::sizeCheck; }
    double radiusCard() const { return Size::radiusCard; }
    double radiusTcard() const { return Size::radiusTcard; }
    double radiusButton() const { return Size::radiusButton; }
    double radiusMedia() const { return Size::radiusMedia; }
    double radiusChip() const { return Size::radiusChip; }
    double radiusFloating() const { return Size::radiusFloating; }
    double radiusPill() const { return Size::radiusPill; }
    double radiusCheck() const { return Size::radiusCheck; }
};

// Follows the same pattern as SizeTokens, with unitless values. C++ code keeps two names apart:
// Number is the namespace of constants, NumberTokens the QObject type registered with QML.
class NumberTokens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Number)
    QML_SINGLETON
    Q_PROPERTY(double sheenAngleGround READ sheenAngleGround CONSTANT)
    Q_PROPERTY(double sheenAngleCard READ sheenAngleCard CONSTANT)
    Q_PROPERTY(double fontLineHeightDisplay READ fontLineHeightDisplay CONSTANT)
    Q_PROPERTY(double fontLineHeightSection READ fontLineHeightSection CONSTANT)
    Q_PROPERTY(double fontLineHeightTitle READ fontLineHeightTitle CONSTANT)
    Q_PROPERTY(double fontLineHeightBody READ fontLineHeightBody CONSTANT)
    Q_PROPERTY(double fontLineHeightSmall READ fontLineHeightSmall CONSTANT)
    Q_PROPERTY(double motionBreathingOpacityMin READ motionBreathingOpacityMin CONSTANT)
    Q_PROPERTY(double motionBreathingOpacityMax READ motionBreathingOpacityMax CONSTANT)
    Q_PROPERTY(double motionPressScale READ motionPressScale CONSTANT)
    Q_PROPERTY(double motionDialogScale READ motionDialogScale CONSTANT)
    Q_PROPERTY(double motionPopoverScale READ motionPopoverScale CONSTANT)
    Q_PROPERTY(double opacityDisabled READ opacityDisabled CONSTANT)
    Q_PROPERTY(double layoutClassPhoneColumns READ layoutClassPhoneColumns CONSTANT)
    Q_PROPERTY(double layoutClassTabletColumns READ layoutClassTabletColumns CONSTANT)
    Q_PROPERTY(double layoutClassDesktopColumns READ layoutClassDesktopColumns CONSTANT)
    Q_PROPERTY(double layoutClassXlColumns READ layoutClassXlColumns CONSTANT)
    Q_PROPERTY(double layoutDetailListColumns READ layoutDetailListColumns CONSTANT)
    Q_PROPERTY(double layoutDetailDetailColumns READ layoutDetailDetailColumns CONSTANT)

public:
    using QObject::QObject;

    double sheenAngleGround() const { return Number::sheenAngleGround; }
    double sheenAngleCard() const { return Number::sheenAngleCard; }
    double fontLineHeightDisplay() const { return Number::fontLineHeightDisplay; }
    double fontLineHeightSection() const { return Number::fontLineHeightSection; }
    double fontLineHeightTitle() const { return Number::fontLineHeightTitle; }
    double fontLineHeightBody() const { return Number::fontLineHeightBody; }
    double fontLineHeightSmall() const { return Number::fontLineHeightSmall; }
    double motionBreathingOpacityMin() const { return Number::motionBreathingOpacityMin; }
    double motionBreathingOpacityMax() const { return Number::motionBreathingOpacityMax; }
    double motionPressScale() const { return Number::motionPressScale; }
    double motionDialogScale() const { return Number::motionDialogScale; }
    double motionPopoverScale() const { return Number::motionPopoverScale; }
    double opacityDisabled() const { return Number::opacityDisabled; }
    // The double arrives in QML as an ordinary JavaScript number, so 4.0 compares equal to 4 and
    // can be used directly as a count there.
    double layoutClassPhoneColumns() const { return Number::layoutClassPhoneColumns; }
    double layoutClassTabletColumns() const { return Number::layoutClassTabletColumns; }
    double layoutClassDesktopColumns() const { return Number::layoutClassDesktopColumns; }
    double layoutClassXlColumns() const { return Number::layoutClassXlColumns; }
    double layoutDetailListColumns() const { return Number::layoutDetailListColumns; }
    double layoutDetailDetailColumns() const { return Number::layoutDetailDetailColumns; }
};

// Values reach QML in seconds, while Qt Quick animations and Timer take whole milliseconds.
// Multiply at the point of use: motionDurationFast * 1000 gives 150. Bound directly to an integer
// duration, 0.15 would end up as 0 and the animation would finish at once.
class DurationTokens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Duration)
    QML_SINGLETON
    Q_PROPERTY(double motionDurationFast READ motionDurationFast CONSTANT)
    Q_PROPERTY(double motionDurationFastExit READ motionDurationFastExit CONSTANT)
    Q_PROPERTY(double motionDurationBase READ motionDurationBase CONSTANT)
    Q_PROPERTY(double motionDurationBaseExit READ motionDurationBaseExit CONSTANT)
    Q_PROPERTY(double motionDurationMedium READ motionDurationMedium CONSTANT)
    Q_PROPERTY(double motionDurationMediumExit READ motionDurationMediumExit CONSTANT)
    Q_PROPERTY(double motionDurationSlow READ motionDurationSlow CONSTANT)
    Q_PROPERTY(double motionDurationReveal READ motionDurationReveal CONSTANT)
    Q_PROPERTY(double motionLoopPulse READ motionLoopPulse CONSTANT)
    Q_PROPERTY(double motionLoopBreathing READ motionLoopBreathing CONSTANT)
    Q_PROPERTY(double motionLoopStepFill READ motionLoopStepFill CONSTANT)
    Q_PROPERTY(double motionLoopTickerFast READ motionLoopTickerFast CONSTANT)
    Q_PROPERTY(double motionLoopTickerSlow READ motionLoopTickerSlow CONSTANT)
    Q_PROPERTY(double motionTooltipDelay READ motionTooltipDelay CONSTANT)
    Q_PROPERTY(double motionSpinDuration READ motionSpinDuration CONSTANT)
    Q_PROPERTY(double motionDuration READ motionDuration CONSTANT)

public:
    using QObject::QObject;

    double motionDurationFast() const { return Duration::motionDurationFast; }
    double motionDurationFastExit() const { return Duration::motionDurationFastExit; }
    double motionDurationBase() const { return Duration::motionDurationBase; }
    double motionDurationBaseExit() const { return Duration::motionDurationBaseExit; }
    double motionDurationMedium() const { return Duration::motionDurationMedium; }
    double motionDurationMediumExit() const { return Duration::motionDurationMediumExit; }
    double motionDurationSlow() const { return Duration::motionDurationSlow; }
    double motionDurationReveal() const { return Duration::motionDurationReveal; }
    double motionLoopPulse() const { return Duration::motionLoopPulse; }
    double motionLoopBreathing() const { return Duration::motionLoopBreathing; }
    double motionLoopStepFill() const { return Duration::motionLoopStepFill; }
    double motionLoopTickerFast() const { return Duration::motionLoopTickerFast; }
    double motionLoopTickerSlow() const { return Duration::motionLoopTickerSlow; }
    // For a Timer interval or a tooltip delay in milliseconds this becomes 0.5 * 1000 = 500.
    double motionTooltipDelay() const { return Duration::motionTooltipDelay; }
    double motionSpinDuration() const { return Duration::motionSpinDuration; }
    double motionDuration() const { return Duration::motionDuration; }
};

// Unlike the other three singletons this one mixes types: family names are exposed as QString and
// weights as int. The property type is QString although the constants are views, so QML receives
// an ordinary string.
class TypographyTokens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Typography)
    QML_SINGLETON
    Q_PROPERTY(QString contentFamily READ contentFamily CONSTANT)
    Q_PROPERTY(QString uiFamily READ uiFamily CONSTANT)
    Q_PROPERTY(QString textFamily READ textFamily CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)
    Q_PROPERTY(int fontWeightRegular READ fontWeightRegular CONSTANT)
    Q_PROPERTY(int fontWeightStrong READ fontWeightStrong CONSTANT)
    Q_PROPERTY(int fontWeightHeading READ fontWeightHeading CONSTANT)
    Q_PROPERTY(int fontWeightContent READ fontWeightContent CONSTANT)

public:
    using QObject::QObject;

    // toString() copies the characters into a new QString on each call, so the caller owns the
    // result independently of the literal. The copy costs an allocation; C++ code that only
    // compares or inspects a name can use the view in the namespace instead.
    QString contentFamily() const { return Typography::contentFamily.toString(); }
    QString uiFamily() const { return Typography::uiFamily.toString(); }
    QString textFamily() const { return Typography::textFamily.toString(); }
    QString monoFamily() const { return Typography::monoFamily.toString(); }
    int fontWeightRegular() const { return Typography::fontWeightRegular; }
    int fontWeightStrong() const { return Typography::fontWeightStrong; }
    int fontWeightHeading() const { return Typography::fontWeightHeading; }
    int fontWeightContent() const { return Typography::fontWeightContent; }
};

} // namespace DesignTokens
