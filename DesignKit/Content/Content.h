#pragma once

// Rules of the kit's read-only content views: chips, metric tiles, empty states, avatars and
// loading skeletons. The views themselves are QML (DKChip.qml, DKMetricTile.qml, …).

#include "DesignKit/Foundation/Environment.h"
#include "DesignKit/Controls/Tone.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// The comparison's enumerations, for QML as DKMetricComparison.Up, DKMetricComparison.Positive.
// They live apart from the value type so that QML tooling sees one type per C++ name.
namespace DKMetricComparisonEnums {
Q_NAMESPACE
QML_NAMED_ELEMENT(DKMetricComparison)
enum Direction { Up, Down, Flat };
Q_ENUM_NS(Direction)
enum Sentiment { Positive, Negative, Neutral };
Q_ENUM_NS(Sentiment)
} // namespace DKMetricComparisonEnums

// How a metric compares with before. QML: DKMetric.comparison(text, DKMetricComparison.Up,
// DKMetricComparison.Positive); a default value is no comparison.
class DKMetricComparison
{
    Q_GADGET
    QML_VALUE_TYPE(dkMetricComparison)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    // As plain numbers: Qt 6.4's compiled bindings fail to read enum members of a value type.
    Q_PROPERTY(int direction READ directionValue CONSTANT)
    Q_PROPERTY(int sentiment READ sentimentValue CONSTANT)
    // The direction's kit icon and the sentiment's colour token.
    Q_PROPERTY(int icon READ icon CONSTANT)
    Q_PROPERTY(QString colorToken READ colorToken CONSTANT)

public:
    using Direction = DKMetricComparisonEnums::Direction;
    using enum DKMetricComparisonEnums::Direction;
    using Sentiment = DKMetricComparisonEnums::Sentiment;
    using enum DKMetricComparisonEnums::Sentiment;

    bool present = false;
    QString text;
    Direction direction = Flat;
    Sentiment sentiment = Neutral;

    int icon() const;
    QString colorToken() const;
    int directionValue() const { return direction; }
    int sentimentValue() const { return sentiment; }

    bool operator==(const DKMetricComparison &) const = default;
};

// A short note under a metric, in a tone. QML: DKMetric.note(text, DKTone.Warning); a default
// value is no note.
class DKMetricNote
{
    Q_GADGET
    QML_VALUE_TYPE(dkMetricNote)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(DesignKit::DKTone::Tone tone MEMBER tone CONSTANT)
    // The tone's kit icon (none for neutral) and colour token.
    Q_PROPERTY(int icon READ icon CONSTANT)
    Q_PROPERTY(QString colorToken READ colorToken CONSTANT)

public:
    bool present = false;
    QString text;
    DKTone::Tone tone = DKTone::Neutral;

    int icon() const;
    QString colorToken() const;

    bool operator==(const DKMetricNote &) const = default;
};

class DKMetric : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    struct Tile
    {
        QString label;
        std::optional<QString> value;
        std::optional<QString> unit;
        bool isLoading = false;
        std::optional<DKMetricComparison> comparison;
        std::optional<DKMetricNote> note;
    };

    // What assistive technologies read for a tile: label; "lädt", the value (with its unit) and
    // comparison, or "keine Daten"; the note.
    static QString summary(const Tile &tile);
    // The comparison row shows only with a value, and never while loading.
    static bool showsComparison(const Tile &tile);
    static DKKitIcon::Icon directionIcon(DKMetricComparison::Direction direction);
    // The row's colour: the sentiment's token.
    static const DesignTokens::ColorToken &sentimentColor(DKMetricComparison::Sentiment sentiment);
    // Neutral notes carry no icon.
    static DKKitIcon::Icon noteIcon(DKTone::Tone tone);

    // QML: optional strings are empty when absent.
    Q_INVOKABLE DesignKit::DKMetricComparison comparison(const QString &text, DesignKit::DKMetricComparisonEnums::Direction direction,
                                                        DesignKit::DKMetricComparisonEnums::Sentiment sentiment) const
    {
        return {true, text, direction, sentiment};
    }
    Q_INVOKABLE DesignKit::DKMetricNote note(const QString &text, DesignKit::DKTone::Tone tone) const
    {
        return {true, text, tone};
    }
    Q_INVOKABLE DesignKit::DKMetricNote noNote() const { return {}; }
    Q_INVOKABLE QString summaryOf(const QString &label, const QString &value, const QString &unit, bool isLoading,
                                  const DesignKit::DKMetricComparison &comparison,
                                  const DesignKit::DKMetricNote &note) const;
    // A metric tile group stacks its tiles at accessibility text sizes.
    Q_INVOKABLE bool groupStacks(double textScale) const;
};

class DKContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A chip is read as its title, or as "prefix: title".
    static QString chipLabel(const QString &title, const std::optional<QString> &accessibilityPrefix);
    // The first letters of the first two words (split at spaces only), upper case.
    static QString initials(const QString &name);
    // The text sizes from the first accessibility step on (the system's text scale).
    static bool isAccessibilityTextSize(double textScale);
    // A length for a frame: a number that is not finite, or is negative, is 0.
    static double finiteLength(double length);

    Q_INVOKABLE QString chipAccessibleName(const QString &title, const QString &prefix) const
    {
        return chipLabel(title, prefix.isEmpty() ? std::nullopt : std::optional<QString>(prefix));
    }
    Q_INVOKABLE QString initialsOf(const QString &name) const { return initials(name); }
    Q_INVOKABLE bool accessibilityTextSize(double textScale) const { return isAccessibilityTextSize(textScale); }
    Q_INVOKABLE double length(double length) const { return finiteLength(length); }
};

// Set by a metric tile group for everything inside it, so its tiles draw no card of their own.
const EnvironmentKey<bool> &dkMetricTileJoinedKey();

// QML: DKContentEnvironment.metricTileJoined (the group sets it; tiles read it).
class DKContentEnvironment : public EnvironmentAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKContentEnvironment is an attached type")
    QML_ATTACHED(DesignKit::DKContentEnvironment)
    Q_PROPERTY(bool metricTileJoined READ metricTileJoined WRITE setMetricTileJoined RESET resetMetricTileJoined
                   NOTIFY metricTileJoinedChanged)

public:
    using EnvironmentAttached::EnvironmentAttached;
    static DKContentEnvironment *qmlAttachedProperties(QObject *object) { return new DKContentEnvironment(object); }

    bool metricTileJoined() const { return read(dkMetricTileJoinedKey()); }
    void setMetricTileJoined(bool v) { write(dkMetricTileJoinedKey(), v); }
    void resetMetricTileJoined() { reset(dkMetricTileJoinedKey()); }

Q_SIGNALS:
    void metricTileJoinedChanged();

protected:
    void environmentValueChanged(int key) override
    {
        if (key == dkMetricTileJoinedKey().id())
            Q_EMIT metricTileJoinedChanged();
    }
};

// The pulse of loading placeholders. Every skeleton computes its opacity from the same wall clock,
// so all pulse in step without shared state.
class DKSkeletonStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString label READ label CONSTANT)

public:
    using QObject::QObject;

    // Seconds since 1 January 2001, 00:00 UTC, of a moment given in milliseconds since 1970.
    static double secondsSinceReference(qint64 msecsSinceEpoch);
    // Between 0.12 and 0.34 with a period of 4 s; a steady 0.2 under reduce motion.
    static double opacity(double secondsSinceReference, bool reduceMotion);
    // The width of line `index` of a placeholder row as a fraction of the row: 0.7, then 0.4.
    static double lineFraction(int index) { return index == 0 ? 0.7 : 0.4; }
    // A row draws at least one line; a list at least no rows.
    static int lineCount(int lines) { return std::max(lines, 1); }
    static int rowCount(int rows) { return std::max(rows, 0); }
    // FractionalWidth: the proposed width (0 when unspecified) times the fraction. A product that is
    // not a finite number is 0.
    static double fractionalWidth(std::optional<double> proposedWidth, double fraction);

    QString label() const;
    Q_INVOKABLE double opacityNow(bool reduceMotion) const;
    Q_INVOKABLE double fractionOf(int index) const { return lineFraction(index); }
    Q_INVOKABLE int lines(int lines) const { return lineCount(lines); }
    Q_INVOKABLE int rows(int rows) const { return rowCount(rows); }
    Q_INVOKABLE double widthFor(double proposedWidth, double fraction) const
    {
        return fractionalWidth(proposedWidth, fraction);
    }
};

// A skeleton's share of the one pulse clock: while `running`, `opacity` follows the wall clock
// frame by frame. Every running pulse reads the same clock, which ticks with the animation driver
// only while at least one pulse runs; nothing ticks for hidden skeletons or under reduce motion.
class DKSkeletonPulse : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)

public:
    explicit DKSkeletonPulse(QObject *parent = nullptr);
    ~DKSkeletonPulse() override;

    bool running() const { return m_running; }
    void setRunning(bool running);
    double opacity() const { return m_opacity; }

    // Whether the shared clock ticks, and how many pulses it drives (for tests).
    static bool clockRunning();
    static int clockSubscribers();

Q_SIGNALS:
    void runningChanged();
    void opacityChanged();

private:
    friend class SkeletonClock;
    void tick(double opacity);

    bool m_running = false;
    double m_opacity;
};

} // namespace DesignKit
