/*
 * Supplies the logic behind the kit's content views: metric summaries with their icons and
 * colours, chip and initials texts, size rules and the skeleton pulse. For the pulse,
 * DKSkeletonStyle derives an opacity from the wall clock, and a single SkeletonClock computes it
 * on each animation step and passes it to the subscribed DKSkeletonPulse objects through tick().
 * Pulses join and leave through setRunning(), and their destructor leaves too, since the clock
 * holds plain pointers to them.
 */
#include "DesignKit/Content/Content.h"

#include "DesignKit/Foundation/TokenColors.h"
#include "DesignKit/Foundation/Typography.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace DesignKit {

namespace {

// Turns empty text into absence, so summaryOf() can fill the optional fields of a Tile from plain
// strings.
std::optional<QString> present(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString firstCharacter(const QString &word)
{
    // Cuts at a grapheme boundary so that a letter with its combining accent, or an emoji of
    // several units, stays whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? word.left(end) : word.left(1);
}

} // namespace

// ---- Records -----------------------------------------------------------------------------------------

int DKMetricComparison::icon() const
{
    return DKMetric::directionIcon(direction);
}

QString DKMetricComparison::colorToken() const
{
    return DKPalette::name(&DKMetric::sentimentColor(sentiment));
}

int DKMetricNote::icon() const
{
    return DKMetric::noteIcon(tone);
}

QString DKMetricNote::colorToken() const
{
    return DKTone::colorTokenName(tone);
}

// ---- DKMetric ---------------------------------------------------------------------------------------

QString DKMetric::summary(const Tile &tile)
{
    // Builds the parts in spoken order: label "Umsatz", value "12", unit "€" and comparison "+3 %"
    // give "Umsatz, 12 €, +3 %". Loading wins over a value, and a note is added in every state.
    QStringList parts{tile.label};
    if (tile.isLoading) {
        parts.append(u"lädt"_s);
    } else if (tile.value) {
        QStringList value{*tile.value};
        if (tile.unit)
            value.append(*tile.unit);
        parts.append(value.join(u' '));
        if (tile.comparison)
            parts.append(tile.comparison->text);
    } else {
        parts.append(u"keine Daten"_s);
    }
    if (tile.note)
        parts.append(tile.note->text);
    return parts.join(u", "_s);
}

bool DKMetric::showsComparison(const Tile &tile)
{
    // The same condition under which summary() speaks the comparison; change both together, or the
    // shown and spoken tiles differ.
    return !tile.isLoading && tile.value && tile.comparison;
}

DKKitIcon::Icon DKMetric::directionIcon(DKMetricComparison::Direction direction)
{
    switch (direction) {
    case DKMetricComparison::Up: return DKKitIcon::TrendUp;
    case DKMetricComparison::Down: return DKKitIcon::TrendDown;
    case DKMetricComparison::Flat: return DKKitIcon::ArrowRight;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return DKKitIcon::ArrowRight;
}

const DesignTokens::ColorToken &DKMetric::sentimentColor(DKMetricComparison::Sentiment sentiment)
{
    switch (sentiment) {
    case DKMetricComparison::Positive: return DesignTokens::Palette::semanticAvailableText;
    case DKMetricComparison::Negative: return DesignTokens::Palette::semanticDangerText;
    case DKMetricComparison::Neutral: return DesignTokens::Palette::textSecondary;
    }
    return DesignTokens::Palette::textSecondary;
}

DKKitIcon::Icon DKMetric::noteIcon(DKTone::Tone tone)
{
    return tone == DKTone::Neutral ? DKKitIcon::None : DKTone::kitIcon(tone);
}

QString DKMetric::summaryOf(const QString &label, const QString &value, const QString &unit, bool isLoading,
                            const DKMetricComparison &comparison, const DKMetricNote &note) const
{
    Tile tile{label, present(value), present(unit), isLoading, std::nullopt, std::nullopt};
    // The records mark absence with their own flag, which is translated into the optionals that
    // summary() tests.
    if (comparison.present)
        tile.comparison = comparison;
    if (note.present)
        tile.note = note;
    return summary(tile);
}

bool DKMetric::groupStacks(double textScale) const
{
    return DKContent::isAccessibilityTextSize(textScale);
}

// ---- DKContent --------------------------------------------------------------------------------------

QString DKContent::chipLabel(const QString &title, const std::optional<QString> &accessibilityPrefix)
{
    // Prefix "Filter" and title "Neu" give "Filter: Neu".
    return accessibilityPrefix ? *accessibilityPrefix + u": "_s + title : title;
}

QString DKContent::initials(const QString &name)
{
    // Only U+0020 separates words; tabs and other white space stay inside a word.
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    QString letters;
    // Takes the first two words, not the first and last: "design kit team" gives "DK".
    // Upper-casing can lengthen the result, as "ß" becomes "SS".
    for (qsizetype i = 0; i < std::min<qsizetype>(words.size(), 2); ++i)
        letters += firstCharacter(words.at(i));
    return letters.toUpper();
}

bool DKContent::isAccessibilityTextSize(double textScale)
{
    // The first accessibility step's scale: the ceiling of an unlimited scale at that step.
    const double threshold =
        DKTypography::ceilingScale(std::numeric_limits<double>::max(), DKDynamicTypeSize::Accessibility1);
    return textScale >= threshold;
}

double DKContent::finiteLength(double length)
{
    // NaN, infinite, zero and negative lengths all become 0.
    return std::isfinite(length) && length > 0 ? length : 0;
}

const EnvironmentKey<bool> &dkMetricTileJoinedKey()
{
    static const EnvironmentKey<bool> key("dkMetricTileJoined", false);
    return key;
}

// ---- DKSkeletonStyle --------------------------------------------------------------------------------

double DKSkeletonStyle::secondsSinceReference(qint64 msecsSinceEpoch)
{
    constexpr qint64 referenceMsecs = 978307200000; // 2001-01-01T00:00:00Z
    // Subtracting as integers first keeps the milliseconds exact before the change to double.
    return double(msecsSinceEpoch - referenceMsecs) / 1000.0;
}

double DKSkeletonStyle::opacity(double secondsSinceReference, bool reduceMotion)
{
    constexpr double minimum = 0.12;
    constexpr double maximum = 0.34;
    // With reduced motion the opacity is steady and does not depend on the time.
    if (reduceMotion)
        return 0.2;
    // fmod of an infinite or NaN time is NaN, which would carry through to the opacity.
    if (!std::isfinite(secondsSinceReference))
        return minimum;
    // The remainder keeps the sign of t, as a truncating division does.
    const double p = std::fmod(secondsSinceReference, 4.0);
    // A cosine wave with a period of four seconds: 0.12 at 0 s, 0.23 at 1 s, 0.34 at 2 s and back
    // to 0.12 at 4 s. Cosine is even, so times before the reference date, with their negative
    // remainder, give the same curve.
    return minimum + (maximum - minimum) * (1 - std::cos(2 * std::numbers::pi * p / 4)) / 2;
}

double DKSkeletonStyle::fractionalWidth(std::optional<double> proposedWidth, double fraction)
{
    // A missing proposal counts as width 0, and a product that is not finite also gives 0.
    const double width = proposedWidth.value_or(0) * fraction;
    return std::isfinite(width) ? width : 0;
}

QString DKSkeletonStyle::label() const
{
    return u"Lädt"_s;
}

double DKSkeletonStyle::opacityNow(bool reduceMotion) const
{
    return opacity(secondsSinceReference(QDateTime::currentMSecsSinceEpoch()), reduceMotion);
}

// ---- DKSkeletonPulse ---------------------------------------------------------------------------------

// One animation for all skeletons: it runs on the animation driver (in step with the frames) while
// it has subscribers and hands each the same opacity.
class SkeletonClock final : public QAbstractAnimation
{
public:
    using QAbstractAnimation::QAbstractAnimation;

    static SkeletonClock *instance(bool create)
    {
        // The application owns the clock as its child. The QPointer becomes null when the clock is
        // destroyed with it, so pulses that outlive the application find no clock instead of a
        // dangling pointer.
        static QPointer<SkeletonClock> clock;
        if (!clock && create && QCoreApplication::instance())
            clock = new SkeletonClock(QCoreApplication::instance());
        return clock;
    }

    void subscribe(DKSkeletonPulse *pulse)
    {
        // The set counts a pulse once however often it subscribes, so one unsubscribe() is enough
        // to remove it.
        m_pulses.insert(pulse);
        if (state() != Running)
            start();
    }
    void unsubscribe(DKSkeletonPulse *pulse)
    {
        m_pulses.remove(pulse);
        // Stopping with the last subscriber ends the animation's work while no skeleton pulses.
        if (m_pulses.isEmpty())
            stop();
    }
    int subscribers() const { return int(m_pulses.size()); }

    // A duration of -1 is undefined in Qt's terms, so the animation runs until stop() is called.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override
    {
        // The animation's own time is ignored. Using the wall clock keeps the phase independent of
        // when the clock was started, and computing once gives each pulse the same value.
        const double opacity = DKSkeletonStyle::opacity(
            DKSkeletonStyle::secondsSinceReference(QDateTime::currentMSecsSinceEpoch()), false);
        // A pulse may unsubscribe while told: walk a copy.
        const QSet<DKSkeletonPulse *> pulses = m_pulses;
        for (DKSkeletonPulse *pulse : pulses)
            pulse->tick(opacity);
    }

private:
    QSet<DKSkeletonPulse *> m_pulses;
};

// Starts from the opacity of the present moment, so a new pulse is in phase before its first tick.
DKSkeletonPulse::DKSkeletonPulse(QObject *parent)
    : QObject(parent)
    , m_opacity(DKSkeletonStyle::opacity(DKSkeletonStyle::secondsSinceReference(QDateTime::currentMSecsSinceEpoch()),
                                         false))
{
}

DKSkeletonPulse::~DKSkeletonPulse()
{
    // Passing false keeps a destructor from creating a clock merely to leave it.
    if (SkeletonClock *clock = SkeletonClock::instance(false))
        clock->unsubscribe(this);
}

void DKSkeletonPulse::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    // A clock is created only when starting. Without an application object there is none, yet the
    // property still changes and is announced.
    if (SkeletonClock *clock = SkeletonClock::instance(running)) {
        if (running)
            clock->subscribe(this);
        else
            clock->unsubscribe(this);
    }
    Q_EMIT runningChanged();
}

void DKSkeletonPulse::tick(double opacity)
{
    // An unchanged opacity emits no signal, so bindings are not evaluated again for nothing.
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    Q_EMIT opacityChanged();
}

bool DKSkeletonPulse::clockRunning()
{
    // Asking about the clock must not create one, hence false; no clock counts as not running.
    const SkeletonClock *clock = SkeletonClock::instance(false);
    return clock && clock->state() == QAbstractAnimation::Running;
}

int DKSkeletonPulse::clockSubscribers()
{
    const SkeletonClock *clock = SkeletonClock::instance(false);
    return clock ? clock->subscribers() : 0;
}

} // namespace DesignKit
